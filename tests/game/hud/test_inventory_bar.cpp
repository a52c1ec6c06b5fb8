// The bar: paging with the arrows (wrapping over every page in use), arming and
// disarming by tapping icons, the toggle button and the two tube combinations.
#include <gtest/gtest.h>

#include <vector>

#include "HudTestSupport.h"

namespace {

using hudtest::entry;
using hudtest::HudGame;

// The items are put into these slots in catalogue order, and a slot's page is slot / 6 + 1. The
// slots {18, 12} lie on pages 4 and 3, so the bar opens on page 3 and one tap to the right must
// lead to page 4.
struct PageCase {
    const char* name;
    std::vector<int> slots;  // held slots; the page of the last one is shown
    bool right;
    int expected;
};

class Paging : public HudGame, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Paging, ArrowsWrapOverThePagesInUse) {
    eng::Json list = eng::Json::array();
    for (std::size_t i = 0; i < GetParam().slots.size(); ++i)
        list.push_back(entry(itemCatalogue()[i].name, GetParam().slots[i]));
    enterPlay(list);
    openBar();
    mark();
    if (GetParam().right)
        tapRight();
    else
        tapLeft();
    EXPECT_EQ(inv().currentSet, GetParam().expected);
    EXPECT_EQ(played("ClickTiny"), 1);
    for (int n = 1; n <= bar().pagesMade(); ++n) {
        const bool shown = n == GetParam().expected;
        EXPECT_FLOAT_EQ(bar().pageIfAny(n)->alpha(), shown ? 1 : 0) << "page " << n;
        EXPECT_EQ(bar().pageIfAny(n)->touchable(), shown) << "page " << n;
    }
}

// Three pages can be turned even when they are empty: with slot 0 alone, or no item at all, the
// left arrow still wraps from 1 to 3. A fourth page counts once slot 18 is taken (18 / 6 + 1 = 4),
// and then 4 becomes the end at which both arrows wrap.
INSTANTIATE_TEST_SUITE_P(Inventory, Paging,
                         ::testing::Values(PageCase{"LeftFromOneToThree", {0}, false, 3},
                                           PageCase{"RightFromThreeToOne", {13}, true, 1},
                                           PageCase{"RightFromOne", {2}, true, 2},
                                           PageCase{"LeftFromTwo", {0, 8}, false, 1},
                                           PageCase{"EmptyBarStillPages", {}, false, 3},
                                           PageCase{"RightFromThreeToFour", {18, 12}, true, 4},
                                           PageCase{"RightFromFourToOne", {0, 18}, true, 1},
                                           PageCase{"LeftFromOneToFour", {18, 1}, false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudGame, ToggleButtonSlidesTheBarBothWays) {
    enterPlay();
    mark();
    tapCentre(*inv().toggleButton);
    d->advance(0.1);
    // After 0.1 s the bar must lie strictly between its two rest positions. The open position has
    // the smaller y, so y falls as the bar opens.
    const float partWay = bar().y();
    EXPECT_LT(partWay, Inventory::kBarClosedY);
    EXPECT_GT(partWay, Inventory::kBarOpenY);
    EXPECT_EQ(inv().getChildIndex(inv().toggleButton.get()), inv().numChildren() - 1);
    tapCentre(*inv().toggleButton);  // reverses from where the bar is
    // The state and the button's picture change with the tap itself, while the bar is given the
    // next 0.3 s to reach its closed position.
    EXPECT_FALSE(inv().barOpen());
    EXPECT_EQ(inv().toggleButton->texture()->name, Inventory::kToggleClosed);
    d->advance(0.3);
    EXPECT_FLOAT_EQ(bar().y(), Inventory::kBarClosedY);
    EXPECT_EQ(played("InvenOpen"), 2);
}

TEST_F(HudGame, TappingTheArmedIconDisarmsAndAgainArms) {
    enterPlay(eng::Json::array({entry("item_Rope", 0), entry("item_GoldKey", 3)}));
    openBar();
    mark();
    tapIcon("item_GoldKey");
    EXPECT_TRUE(inv().isArmed("item_GoldKey"));
    // Icons stand 70 apart, so the highlight for slot 3 is at 70 * 3 = 210, measured within the
    // page that is its parent.
    EXPECT_FLOAT_EQ(inv().armedHighlight->x(), 210);
    EXPECT_EQ(inv().armedHighlight->parent(), bar().Set_01.get());
    EXPECT_FLOAT_EQ(inv().detailIcon->alpha(), 1);
    EXPECT_EQ(inv().detailIcon->texture()->name, "element_GoldKey_inven_v001a001");
    EXPECT_FALSE(inv().closeUpOpen());  // arming by a tap opens no close-up

    tapIcon("item_GoldKey");
    EXPECT_FALSE(inv().armedItem);
    EXPECT_EQ(inv().armedHighlight->parent(), nullptr);
    EXPECT_FLOAT_EQ(inv().detailIcon->alpha(), 0);

    tapIcon("item_GoldKey");
    EXPECT_TRUE(inv().isArmed("item_GoldKey"));
    EXPECT_FALSE(inv().closeUpOpen());
    EXPECT_EQ(played("ClickTiny"), 3);

    tapIcon("item_Rope");  // arming another moves the highlight
    EXPECT_TRUE(inv().isArmed("item_Rope"));
    EXPECT_FLOAT_EQ(inv().armedHighlight->x(), 0);
}

// Slot 7 is on page 2, which is shown first because its entry is the last one. The highlight is a
// child of that page and so disappears with it when page 1 is shown; the item stays armed although
// nothing on the visible page says so.
TEST_F(HudGame, HighlightStaysWithItsPage) {
    enterPlay(eng::Json::array({entry("item_Rope", 0), entry("item_GoldKey", 7)}));
    openBar();
    tapIcon("item_GoldKey");
    tapLeft();
    EXPECT_EQ(inv().armedHighlight->parent(), bar().Set_02.get());
    EXPECT_FLOAT_EQ(bar().Set_02->alpha(), 0);
    EXPECT_TRUE(inv().isArmed("item_GoldKey"));
}

TEST_F(HudGame, TapOnTheBoxWithNothingArmedDoesNothing) {
    enterPlay(eng::Json::array({entry("item_Rope", 0)}));
    mark();
    tapBox();
    d->advance(0.6);
    EXPECT_FALSE(inv().closeUpOpen());
    EXPECT_EQ(played("PowmTwo"), 0);
}

struct ComboCase {
    const char* name;
    const char* armed;
    const char* tapped;
    const char* result;
    const char* puzzleKey;
};

class Combining : public HudGame, public ::testing::WithParamInterface<ComboCase> {};

// The armed item on page 1, the tapped one on page 2: the result takes the tapped item's
// slot whichever of the two is the lab tube.
TEST_P(Combining, ResultTakesTheTappedSlot) {
    const ComboCase& c = GetParam();
    // The tapped item's slot 9 is on page 2 and is the last entry, so the bar opens there. The
    // left arrow reaches the armed item and the right arrow comes back, because an icon's page
    // must be showing when it is tapped. The rope takes no part and has to keep slot 2.
    enterPlay(eng::Json::array({entry(c.armed, 1), entry("item_Rope", 2), entry(c.tapped, 9)}));
    openBar();
    tapLeft();
    tapIcon(c.armed);
    ASSERT_TRUE(inv().isArmed(c.armed));
    tapRight();
    mark();
    tapIcon(c.tapped);
    d->advance(0.6);

    EXPECT_EQ(inv().slotOf(c.result), 9);
    EXPECT_FALSE(inv().holds(c.armed));
    EXPECT_FALSE(inv().holds(c.tapped));
    EXPECT_FALSE(bar().field(c.armed)->get());
    EXPECT_FALSE(bar().field(c.tapped)->get());
    EXPECT_TRUE(inv().isArmed(c.result));
    EXPECT_EQ(inv().armedHighlight->parent(), bar().Set_02.get());
    // Slot 9 is the fourth on its page: 9 % 6 = 3, hence three steps of 70.
    EXPECT_FLOAT_EQ(inv().armedHighlight->x(), 70 * 3);
    EXPECT_FLOAT_EQ(inv().detailIcon->alpha(), 1);
    EXPECT_EQ(inv().detailIcon->texture()->name, findItem(c.result)->icon);
    EXPECT_EQ(played("ItemPickUp"), 1);
    EXPECT_TRUE(inv().closeUpOpen());
    EXPECT_EQ(closeUp().shownItem(), c.result);
    EXPECT_EQ(d->readoutText(), findItem(c.result)->description);

    // The comparison covers order and the whole list, so a leftover tube or a moved rope fails it.
    // The copy on disk must match without any further save.
    const eng::Json want = eng::Json::array({entry("item_Rope", 2), entry(c.result, 9)});
    EXPECT_EQ(saved(), want);
    EXPECT_EQ(savedOnDisk(), want);
    const eng::Json puzzle = d->storeOnDisk(Save::kProgressStore)["InvenPuzzle"];
    EXPECT_EQ(puzzle, eng::Json({{c.puzzleKey, "yes"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Inventory, Combining,
    ::testing::Values(ComboCase{"RedLabTubeArmed", "item_TubeRed", "item_RedTestTube",
                                "item_TubeRedFilled", "redTube"},
                      ComboCase{"RedTestTubeArmed", "item_RedTestTube", "item_TubeRed",
                                "item_TubeRedFilled", "redTube"},
                      ComboCase{"GreenLabTubeArmed", "item_TubeGreen", "item_GreenTestTube",
                                "item_TubeGreenFilled", "greenTube"},
                      ComboCase{"GreenTestTubeArmed", "item_GreenTestTube", "item_TubeGreen",
                                "item_TubeGreenFilled", "greenTube"}),
    [](const auto& info) { return std::string(info.param.name); });

// Red is combined with the lab tube armed and green with the test tube armed, and the results land
// in the tapped slots 1 and 2. The second combination has to add its key to the stored object;
// writing a new one would lose redTube.
TEST_F(HudGame, BothCombinationsKeepEachOthersFlag) {
    enterPlay(eng::Json::array({entry("item_TubeRed", 0), entry("item_RedTestTube", 1),
                                entry("item_TubeGreen", 2), entry("item_GreenTestTube", 3)}));
    openBar();
    tapIcon("item_TubeRed");
    tapIcon("item_RedTestTube");
    closeTheCloseUp();
    tapIcon("item_GreenTestTube");
    tapIcon("item_TubeGreen");
    EXPECT_EQ(d->store(Save::kProgressStore)["InvenPuzzle"],
              eng::Json({{"redTube", "yes"}, {"greenTube", "yes"}}));
    EXPECT_EQ(inv().slotOf("item_TubeRedFilled"), 1);
    EXPECT_EQ(inv().slotOf("item_TubeGreenFilled"), 2);
}

// Tapping an item that doesn't match the armed one is plain arming: the green tube becomes the
// armed item and the red one stays held. The puzzle key must be absent altogether, not present
// with no flags.
TEST_F(HudGame, MismatchedColoursDoNotCombine) {
    enterPlay(eng::Json::array({entry("item_RedTestTube", 0), entry("item_TubeGreen", 1)}));
    openBar();
    tapIcon("item_RedTestTube");
    mark();
    tapIcon("item_TubeGreen");
    EXPECT_TRUE(inv().isArmed("item_TubeGreen"));
    EXPECT_TRUE(inv().holds("item_RedTestTube"));
    EXPECT_EQ(played("ItemPickUp"), 0);
    EXPECT_FALSE(d->store(Save::kProgressStore).contains("InvenPuzzle"));
}

// A combination normally opens the close-up, but when the tap comes during its fade-out the
// close-up must still end closed and off the display, with no description left behind. The items
// themselves are combined as usual: the result takes slot 1, so the highlight is at 70.
TEST_F(HudGame, CombiningWhileTheCloseUpFadesOut) {
    enterPlay(eng::Json::array({entry("item_TubeRed", 0), entry("item_RedTestTube", 1)}));
    openBar();
    tapIcon("item_TubeRed");
    tapBox();
    d->advance(0.6);
    ASSERT_TRUE(inv().closeUpOpen());
    tapBox();  // starts the fade-out
    d->advance(0.1);
    ASSERT_TRUE(inv().closeUpFading());
    tapIcon("item_RedTestTube");
    d->advance(0.6);
    EXPECT_FALSE(inv().closeUpOpen());
    EXPECT_EQ(closeUp().parent(), nullptr);
    EXPECT_FALSE(d->readoutShown());
    EXPECT_TRUE(inv().isArmed("item_TubeRedFilled"));
    EXPECT_EQ(inv().armedHighlight->parent(), bar().Set_01.get());
    EXPECT_FLOAT_EQ(inv().armedHighlight->x(), 70);
}

// The new item takes over slot 1 and its place in the list, is armed, and opens the bar, which is
// closed when play starts.
TEST_F(HudGame, ReplacementKeepsTheSlot) {
    enterPlay(eng::Json::array({entry("item_Rope", 0), entry("item_Pipette", 1)}));
    inv().ChangeInventoryItem(inv().item_PipetteFilled, "item_PipetteFilled",
                              "element_pipette_filled_iven_v001a001", inv().item_Pipette,
                              "item_Pipette");
    EXPECT_EQ(saved(), eng::Json::array({entry("item_Rope", 0), entry("item_PipetteFilled", 1)}));
    EXPECT_TRUE(inv().isArmed("item_PipetteFilled"));
    EXPECT_EQ(inv().armedHighlight->parent(), bar().Set_01.get());
    EXPECT_FLOAT_EQ(inv().detailIcon->alpha(), 1);
    EXPECT_TRUE(inv().barOpen());

    // The item to be replaced is not held here, so the call must leave the list untouched and not
    // add the new item.
    const eng::Json before = saved();
    inv().ChangeInventoryItem(nullptr, "item_Pot", "element_pot_inven_v001a001",
                              inv().item_PotFilled, "item_PotFilled");  // not held
    EXPECT_EQ(saved(), before);
    EXPECT_FALSE(inv().holds("item_Pot"));
}

}  // namespace
