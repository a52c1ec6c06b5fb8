// Where the ground floor's drawings put what the player must see or tap while the HUD is up.
// A pick-up opens the inventory bar, and the bar stays open until the player shuts it: what
// is needed next lies clear of the bar's strip and of the HUD's corners, and the pages read
// over a scene fit there whole. A small made-up drawing shows that the check finds a region
// that reaches under the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PuzzleCloseUpRig.h"
#include "kit/SceneChecks.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/InventoryBar.h"

namespace {

// The strip of the stage that the open bar covers.
eng::Rect openBarStrip() {
    return {Inventory::kBarX, Inventory::kBarOpenY, InventoryBar::kWidth,
            480 - Inventory::kBarOpenY};
}

std::vector<eng::Rect> hiddenByTheOpenBar() {
    std::vector<eng::Rect> out = {openBarStrip()};
    for (const kit::HudCorner& c : kit::hudCorners()) out.push_back(c.rect);
    return out;
}

// The share of a region's points that the open bar or a HUD corner hides.
float hiddenShare(const std::vector<eng::Point>& poly) {
    const auto pts = kit::pointsOf(poly);
    const auto covers = hiddenByTheOpenBar();
    const auto hidden = std::count_if(pts.begin(), pts.end(), [&](eng::Point p) {
        return std::any_of(covers.begin(), covers.end(),
                           [&](const eng::Rect& r) { return r.contains(p); });
    });
    return pts.empty() ? 1.f : float(hidden) / float(pts.size());
}

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct Needed {
    const char* scene;
    const char* region;  // what the player taps next
    const char* after;   // the pick-up that opened the bar
};

const Needed kNeeded[] = {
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
    for (const Needed& n : kNeeded) {
        SCOPED_TRACE(std::string(n.scene) + " " + n.region + ", after " + n.after);
        const SceneLayout l = gftest::drawingOf(n.scene);
        ASSERT_TRUE(l.hasRegion(n.region));
        EXPECT_LE(hiddenShare(l.region(n.region)), 0.05f);
    }
}

struct Page {
    const char* scene;
    const char* picture;
};

const Page kPages[] = {
    {"FrontDoor", "plate_newspaper_v001a004"},
    {"CoffeeTableCloseUp", "plate_planetBook_page_one_v001a002"},
    {"CoffeeTableCloseUp", "plate_planetBook_page_two_v001a002"},
};

TEST(GroundFloorDrawing, PagesReadOverAScenePassClearOfTheOpenBarAndTheCorners) {
    for (const Page& p : kPages) {
        SCOPED_TRACE(std::string(p.scene) + " " + p.picture);
        const auto place = gftest::drawingOf(p.scene).picture(p.picture);
        ASSERT_TRUE(place);
        const eng::Rect box{place->x, place->y, place->w, place->h};
        for (const eng::Rect& r : hiddenByTheOpenBar())
            EXPECT_FALSE(overlaps(box, r)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(GroundFloorDrawing, ARegionUnderTheOpenBarIsFound) {
    const SceneLayout l = SceneLayout::parse(R"({"pictures": {}, "regions": {
        "hit_clear": [[100,100],[300,100],[300,300],[100,300]],
        "hit_strip": [[100,350],[500,350],[500,420],[100,420]],
        "hit_floor": [[100,400],[500,400],[500,470],[100,470]]}})",
                                             "made up");
    EXPECT_EQ(hiddenShare(l.region("hit_clear")), 0.f);
    EXPECT_GT(hiddenShare(l.region("hit_strip")), 0.3f);
    EXPECT_EQ(hiddenShare(l.region("hit_floor")), 1.f);
}

}  // namespace
