// Slots, pages and the saved list: pickups fill the first free slot, removals leave a gap
// that the next pickup fills, and an item beyond the eighteenth gets a page of its own.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "HudTestSupport.h"

namespace {

using hudtest::entry;
using hudtest::HudGame;
using hudtest::iconOf;

// A case starts from an empty inventory and is checked once, after its last step. The list keeps
// the order of pickup while the number is the slot, so the two can disagree: an item that refills
// a gap stands last with a low slot.
struct SlotCase {
    const char* name;
    std::vector<std::string> steps;                 // "+item" gives, "-item" takes
    std::vector<std::pair<std::string, int>> list;  // the saved list afterwards, in order
};

class Slots : public HudGame, public ::testing::WithParamInterface<SlotCase> {};

// Checks one outcome from three sides: the list in memory, the list on disk and the icons on the
// bar. The body makes no save call of its own before it reads the disk.
TEST_P(Slots, FirstFreeSlotAndListOrder) {
    enterPlay();
    for (const std::string& step : GetParam().steps) {
        const std::string item = "item_" + step.substr(1);
        if (step[0] == '+')
            give(item, 0);
        else
            inv().removeItemFromInventory(*inv().field(item), item);
    }
    // The arrays compare element by element, so a right slot in the wrong position fails as well.
    eng::Json want = eng::Json::array();
    for (const auto& [item, slot] : GetParam().list) want.push_back(entry(item, slot));
    EXPECT_EQ(saved(), want);
    EXPECT_EQ(savedOnDisk(), want);
    for (const auto& [item, slot] : GetParam().list) {
        const auto& pic = *bar().field(item);
        ASSERT_TRUE(pic) << item;
        // The bar and the inventory each keep a field for the item, and both must refer to the
        // same icon.
        EXPECT_EQ(pic, *inv().field(item));
        // Six slots, 70 apart, make a page, and x restarts on the next one: slot 5 lies at 350,
        // slot 6 at 0 again.
        EXPECT_FLOAT_EQ(pic->x(), 70.0f * float(slot % 6)) << item;
        // Integer division with pages counted from 1: slot 5 gives page 1, slot 6 gives 6 / 6 + 1
        // = 2.
        EXPECT_EQ(pageHolding(*pic), slot / 6 + 1) << item;
    }
}

// In LowestGapFirst slots 0 and 2 fall free around the rope; the gem takes 0, the pot takes 2, and
// the rope, now the oldest entry, leads the list with slot 1. In SameItemAgain the key gets its
// old slot back but not its old place in the list.
INSTANTIATE_TEST_SUITE_P(
    Inventory, Slots,
    ::testing::Values(
        SlotCase{"InOrder",
                 {"+GoldKey", "+Rope", "+Mask"},
                 {{"item_GoldKey", 0}, {"item_Rope", 1}, {"item_Mask", 2}}},
        SlotCase{"GapRefilled",
                 {"+GoldKey", "+Rope", "+Mask", "-Rope", "+Gem"},
                 {{"item_GoldKey", 0}, {"item_Mask", 2}, {"item_Gem", 1}}},
        SlotCase{"LowestGapFirst",
                 {"+GoldKey", "+Rope", "+Mask", "-GoldKey", "-Mask", "+Gem", "+Pot"},
                 {{"item_Rope", 1}, {"item_Gem", 0}, {"item_Pot", 2}}},
        SlotCase{"LastRemoved",
                 {"+GoldKey", "+Rope", "-Rope", "+Gem"},
                 {{"item_GoldKey", 0}, {"item_Gem", 1}}},
        SlotCase{"EmptiedAndRefilled", {"+GoldKey", "-GoldKey", "+Gem"}, {{"item_Gem", 0}}},
        SlotCase{"SameItemAgain",
                 {"+GoldKey", "+Rope", "-GoldKey", "+GoldKey"},
                 {{"item_Rope", 1}, {"item_GoldKey", 0}}},
        SlotCase{"SeventhOnPageTwo",
                 {"+GoldKey", "+Rope", "+Mask", "+Gem", "+Pot", "+Bucket", "+Ladder"},
                 {{"item_GoldKey", 0},
                  {"item_Rope", 1},
                  {"item_Mask", 2},
                  {"item_Gem", 3},
                  {"item_Pot", 4},
                  {"item_Bucket", 5},
                  {"item_Ladder", 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudGame, FirstPickupOfANewGame) {
    enterPlay();
    EXPECT_FALSE(d->store(Save::kProgressStore).contains("Inventory"));
    mark();
    inv().AddItemToInventory(inv().item_GoldKey, "item_GoldKey", "element_GoldKey_inven_v001a001");
    // An entry holds the item, its icon's texture, the slot and the page: slot 0 gives page 1.
    EXPECT_EQ(saved(),
              eng::Json::parse(R"([["item_GoldKey","element_GoldKey_inven_v001a001",0,1]])"));
    EXPECT_EQ(played("ItemPickUp"), 1);
    EXPECT_EQ(played("InvenOpen"), 1);
    // A pickup arms the item at once; the checks from here to the read-out run before any time has
    // passed.
    EXPECT_TRUE(inv().armedItem == bar().item_GoldKey);
    EXPECT_TRUE(inv().isArmed("item_GoldKey"));
    EXPECT_EQ(inv().armedHighlight->parent(), bar().Set_01.get());
    // Child 0 lies behind the icon, so the highlight doesn't cover it.
    EXPECT_EQ(bar().Set_01->getChildIndex(inv().armedHighlight.get()), 0);
    EXPECT_FLOAT_EQ(inv().detailIcon->alpha(), 1);
    EXPECT_TRUE(inv().closeUpOpen());
    EXPECT_TRUE(d->readoutShown());
    EXPECT_EQ(d->readoutText(), "A golden key.");

    d->advance(0.6);
    EXPECT_FLOAT_EQ(bar().y(), Inventory::kBarOpenY);
    EXPECT_EQ(inv().toggleButton->texture()->name, Inventory::kToggleOpen);
    EXPECT_FLOAT_EQ(closeUp().alpha(), 1);
    EXPECT_EQ(closeUp().shownItem(), "item_GoldKey");
    EXPECT_EQ(bar().shownPage(), 1);
}

// Slots 0 to 5 fill page 1, so the ladder gets slot 6. The bar has to turn to page 2 as it opens,
// or the new item would be out of sight.
TEST_F(HudGame, SeventhItemOpensTheBarOnPageTwo) {
    eng::Json list = eng::Json::array();
    const char* six[] = {"item_GoldKey", "item_Rope", "item_Mask",
                         "item_Gem",     "item_Pot",  "item_Bucket"};
    for (int s = 0; s < 6; ++s) list.push_back(entry(six[s], s));
    enterPlay(list);
    EXPECT_FALSE(inv().barOpen());
    give("item_Ladder");
    EXPECT_EQ(inv().slotOf("item_Ladder"), 6);
    EXPECT_TRUE(inv().barOpen());
    EXPECT_EQ(inv().currentSet, 2);
    EXPECT_FLOAT_EQ(bar().Set_02->alpha(), 1);
    EXPECT_TRUE(bar().Set_02->touchable());
    // A page out of view must be untouchable as well as transparent, so that an unseen icon
    // doesn't answer a tap.
    for (const auto& hidden : {bar().Set_01, bar().Set_03}) {
        EXPECT_FLOAT_EQ(hidden->alpha(), 0);
        EXPECT_FALSE(hidden->touchable());
    }
}

// Nineteen items held at once: the pickup already counted for its scene, so it must land
// somewhere the player can reach and that survives a restart.
TEST_F(HudGame, NineteenthItemGetsAFourthPage) {
    eng::Json list = eng::Json::array();
    // Slots 0 to 17 fill three pages. The tube must not be among these first eighteen catalogue
    // entries, or it would be held already and get no new slot.
    for (int s = 0; s < 18; ++s) list.push_back(entry(itemCatalogue()[std::size_t(s)].name, s));
    enterPlay(list);
    give("item_PowerTube");
    EXPECT_EQ(saved().back(), entry("item_PowerTube", 18));
    EXPECT_EQ(saved().back()[3], 4);
    EXPECT_EQ(inv().currentSet, 4);
    EXPECT_EQ(inv().pagesInUse(), 4);
    ASSERT_TRUE(bar().item_PowerTube);
    EXPECT_EQ(pageHolding(*bar().item_PowerTube), 4);
    EXPECT_FLOAT_EQ(bar().item_PowerTube->x(), 0);
    EXPECT_TRUE(inv().isArmed("item_PowerTube"));

    closeTheCloseUp();
    // Paging wraps round the pages in use: right from 4 gives 1, left from 1 gives 4.
    tapRight();
    EXPECT_EQ(inv().currentSet, 1);
    tapLeft();
    EXPECT_EQ(inv().currentSet, 4);
    tapIcon("item_PowerTube");  // disarms: the icon on page 4 takes taps
    EXPECT_FALSE(inv().armedItem);

    restartIntoPlay();
    EXPECT_EQ(inv().slotOf("item_PowerTube"), 18);
    EXPECT_EQ(inv().currentSet, 4);
    EXPECT_EQ(pageHolding(*bar().item_PowerTube), 4);
    EXPECT_EQ(int(inv().list().size()), 19);
}

TEST_F(HudGame, PageFourGoesOutOfUseWhenItsItemIsUsed) {
    eng::Json list = eng::Json::array();
    for (int s = 0; s < 19; ++s) list.push_back(entry(itemCatalogue()[std::size_t(s)].name, s));
    enterPlay(list);  // the last entry lies on page 4, which is shown
    ASSERT_EQ(inv().currentSet, 4);
    const std::string last = itemCatalogue()[18].name;
    inv().removeItemFromInventory(*inv().field(last), last);
    EXPECT_EQ(inv().pagesInUse(), 3);
    EXPECT_EQ(inv().currentSet, 4);  // a removal never changes the page shown
    openBar();
    // Left still steps from the unused page 4 to 3. From there right wraps to 1, because only
    // three pages count now.
    tapLeft();
    EXPECT_EQ(inv().currentSet, 3);
    tapRight();
    EXPECT_EQ(inv().currentSet, 1);
}

// A real removal disarms whatever is armed, so a request for an item that isn't held must be
// turned away before anything is touched. The kept icon pointer shows that the icon isn't replaced
// either.
TEST_F(HudGame, RemovingAnItemThatIsNotHeldChangesNothing) {
    enterPlay();
    give("item_GoldKey");
    const eng::Json before = saved();
    const auto key = bar().item_GoldKey;
    inv().removeItemFromInventory(inv().item_Rope, "item_Rope");
    inv().removeItemFromInventory(nullptr, "item_NoSuchThing");
    EXPECT_EQ(saved(), before);
    EXPECT_TRUE(inv().isArmed("item_GoldKey"));
    EXPECT_EQ(bar().item_GoldKey, key);
    EXPECT_EQ(key->parent(), bar().Set_01.get());
    EXPECT_FLOAT_EQ(inv().detailIcon->alpha(), 1);
    EXPECT_EQ(inv().armedHighlight->parent(), bar().Set_01.get());
}

TEST_F(HudGame, AnyRemovalLeavesNothingArmed) {
    eng::Json list = eng::Json::array({entry("item_Rope", 0), entry("item_Gem", 7)});
    enterPlay(list);
    openBar();
    tapIcon("item_Gem");  // page 2, the last entry's, is shown
    ASSERT_TRUE(inv().isArmed("item_Gem"));
    // The rope isn't the armed item, yet taking it disarms the gem.
    inv().removeItemFromInventory(inv().item_Rope, "item_Rope");
    EXPECT_FALSE(inv().armedItem);
    EXPECT_TRUE(inv().armedItem == false);
    for (int k = 0; k < 47; ++k) EXPECT_FALSE(inv().armedItem == bar().fieldAt(k));
    EXPECT_EQ(inv().armedHighlight->parent(), nullptr);  // not left behind the gem
    EXPECT_FLOAT_EQ(inv().detailIcon->alpha(), 0);
    EXPECT_FALSE(inv().item_Rope);
    EXPECT_FALSE(bar().item_Rope);
}

// Two null pointers would compare equal, and an item not held would then pass for the armed one.
// This comparison has to be false when nothing is armed.
TEST_F(HudGame, EmptyFieldsNeverEqualNothingArmed) {
    enterPlay();
    ASSERT_FALSE(bar().item_GoldKey);
    EXPECT_FALSE(inv().armedItem == bar().item_GoldKey);
    EXPECT_FALSE(inv().isArmed("item_GoldKey"));
    EXPECT_FALSE(inv().isArmed("item_NoSuchThing"));
}

TEST_F(HudGame, GivingAnItemHeldAlreadyKeepsOneEntry) {
    enterPlay();
    give("item_GoldKey");
    give("item_GoldKey");
    EXPECT_EQ(saved(), eng::Json::array({entry("item_GoldKey", 0)}));
    EXPECT_EQ(bar().Set_01->numChildren(), 2);  // the highlight and one icon
}

}  // namespace
