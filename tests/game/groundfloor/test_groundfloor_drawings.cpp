// Where the ground floor's drawings put what the player must see or tap while the HUD is up.
// A pick-up opens the inventory bar, and the bar stays open until the player shuts it: what
// is needed next lies clear of the bar's strip and of the HUD's corners, and the pages read
// over a scene fit there whole. A small made-up drawing shows that the check finds a region
// that reaches under the bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/SceneChecks.h"

namespace {

const std::vector<kit::NeededAfterPickUp> kNeeded = {
    {"BirdHouse", "hit_BirdHouse_Closed_open", "the front-door key: the lid is shut again"},
    {"Bench", "hit_cover_open", "the rope: the lid is shut again"},
    {"CoffeeTableCloseUp", "hit_book", "the mask: the planet book"},
    {"LivingRoom", "hit_Masks", "the mask: the mask wall"},
    {"DiningTable", "hit_letter", "the calculator: the mayor's letter"},
    {"DiningTable", "hit_notepad", "the calculator: the note pad"},
    {"VantrelChair", "hit_notepad", "the dragonfly: the torn letter"},
    {"Masks", "hit_pos_1", "the mask: the slots it may hang on"},
    {"Masks", "hit_pos_3", "the mask: the slots it may hang on"},
    {"Masks", "hit_topmask_open", "the coin: the top mask shut again"},
};

TEST(GroundFloorDrawing, WhatIsNeededRightAfterAPickUpLiesClearOfTheOpenBar) {
    EXPECT_EQ(kit::hiddenWhenNeeded(kNeeded), std::vector<std::string>{});
}

const std::vector<kit::PageOverAScene> kPages = {
    {"FrontDoor", "plate_newspaper_v001a004", nullptr},
    {"CoffeeTableCloseUp", "plate_planetBook_page_one_v001a002", nullptr},
    {"CoffeeTableCloseUp", "plate_planetBook_page_two_v001a002", nullptr},
};

TEST(GroundFloorDrawing, PagesReadOverAScenePassClearOfTheOpenBarAndTheCorners) {
    EXPECT_EQ(kit::pagesUnderTheOpenBar(kPages), std::vector<std::string>{});
}

TEST(GroundFloorDrawing, ARegionUnderTheOpenBarIsFound) {
    const SceneLayout l = SceneLayout::parse(R"({"pictures": {}, "regions": {
        "hit_clear": [[100,100],[300,100],[300,300],[100,300]],
        "hit_strip": [[100,350],[500,350],[500,420],[100,420]],
        "hit_floor": [[100,400],[500,400],[500,470],[100,470]]}})",
                                             "made up");
    EXPECT_EQ(kit::hiddenShare(l.region("hit_clear")), 0.f);
    EXPECT_GT(kit::hiddenShare(l.region("hit_strip")), 0.3f);
    EXPECT_EQ(kit::hiddenShare(l.region("hit_floor")), 1.f);
    EXPECT_FALSE(kit::meetsTheOpenBar({100, 100, 200, 200}));
    EXPECT_TRUE(kit::meetsTheOpenBar({100, 300, 200, 100}));
}

}  // namespace
