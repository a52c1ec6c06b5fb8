// Where the drawings of the rooms past the ground floor put what the player needs while the
// bar is open: after a pick-up the next tap (a drawer or a door to shut, a page to turn)
// lies clear of the bar's strip and of the HUD's corners, a puzzle worked with the bar open
// lies clear of it, and the pages and notes read over a scene fit there whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/SceneChecks.h"

namespace {

const std::vector<kit::NeededAfterPickUp> kNeeded = {
    {"KitchenDrawers", "hit_LeftDrawer_open", "the first battery: the drawer shut again"},
    {"KitchenDrawers", "hit_RightDrawer_open", "the second battery: the drawer shut again"},
    {"KitchenCabinet", "hit_RightDoor_open", "the amino acids: the door shut again"},
    {"Fridge", "hit_upperDoor_open", "the orange tincture: the door shut again"},
    {"Vanity", "hit_Drawer_open", "the clock hand: the coin, or the drawer shut again"},
    {"Vanity", "hit_Coin", "the clock hand: the coin beside it"},
    {"NightStand", "hit_OpenBook", "the silver key: the page turned"},
    {"Mirror", "hit_Door_open", "the hair pin: the cabinet shut again"},
    {"WallPics", "hit_PaintingTwo_open", "the diploma coin: the painting hung back"},
    {"KidsBox", "hit_Lid_open", "the key: the lid shut again"},
    {"Chest", "hit_Lid_open", "the gem: the lid shut again"},
    {"Desk", "hit_Lid_open", "the motherboard: the cover put back"},
    {"Coffin", "hit_Lid_open", "a coin: the other coin, or the lid shut again"},
    {"Arduino", "hit_Lid_open", "the screwdriver: the lid shut again"},
};

TEST(DrawingWithTheBarOpen, WhatIsNeededRightAfterAPickUpLiesClearOfTheBar) {
    EXPECT_EQ(kit::hiddenWhenNeeded(kNeeded), std::vector<std::string>{});
}

// A puzzle worked with the bar open: the life disc takes its coins from the bar, which stays
// open while they are laid, so every section and both discs lie clear of it.
const std::vector<kit::NeededAfterPickUp> kWorkedWithTheBarOpen = {
    {"LifeDisc", "hit_00", "a coin armed in the bar"},
    {"LifeDisc", "hit_01", "a coin armed in the bar"},
    {"LifeDisc", "hit_02", "a coin armed in the bar"},
    {"LifeDisc", "hit_03", "a coin armed in the bar"},
    {"LifeDisc", "hit_04", "a coin armed in the bar"},
    {"LifeDisc", "hit_05", "a coin armed in the bar"},
    {"LifeDisc", "hit_06", "a coin armed in the bar"},
    {"LifeDisc", "hit_07", "a coin armed in the bar"},
    {"LifeDisc", "hit_CenterDisc", "a coin armed in the bar"},
    {"LifeDisc", "hit_RightDisc", "a coin armed in the bar"},
};

TEST(DrawingWithTheBarOpen, APuzzleWorkedWithTheBarOpenLiesClearOfIt) {
    EXPECT_EQ(kit::hiddenWhenNeeded(kWorkedWithTheBarOpen), std::vector<std::string>{});
}

// Pages shown over the whole stage are checked by the regions that turn or shut them.
const std::vector<kit::PageOverAScene> kPages = {
    {"NightStand", "plate_openBedSideBook_page_two_v001a002", "hit_OpenBook"},
    {"Computer", "PageOne_v001a004", "hit_Windows"},
    {"Computer", "PageTwo_v001a002", "hit_Windows"},
    {"Computer", "PageThree_v001a002", "hit_Windows"},
    {"KidsRoom", nullptr, "hit_openBookNext"},
    {"KidsRoom", nullptr, "hit_openBookBack"},
    {"MagicDesk", nullptr, "hit_openLetter"},
    {"DeskDetail", nullptr, "hit_openLetter"},
};

TEST(DrawingWithTheBarOpen, PagesReadOverAScenePassClearOfTheBarAndTheCorners) {
    EXPECT_EQ(kit::pagesUnderTheOpenBar(kPages), std::vector<std::string>{});
}

}  // namespace
