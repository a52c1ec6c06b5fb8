// Held items survive a restart in their slots; a damaged saved list gives back what it
// can, and says in the trace what it left out.
#include <gtest/gtest.h>

#include "HudTestSupport.h"

namespace {

using hudtest::entry;
using hudtest::HudGame;

// The key, rope and mask take slots 0 to 2, and removing the key leaves slot 0 free. The gem fills
// that gap and the next ten items take slots 3 to 12, which puts the matches on page 12 / 6 + 1 =
// 3.
TEST_F(HudGame, ItemsComeBackAfterARestart) {
    enterPlay();
    give("item_GoldKey", 0);
    give("item_Rope", 0);
    give("item_Mask", 0);
    inv().removeItemFromInventory(inv().item_GoldKey, "item_GoldKey");
    for (const char* item :
         {"item_Gem", "item_Pot", "item_Bucket", "item_Ladder", "item_Wires", "item_HeatSink",
          "item_CrowBar", "item_CoinSun", "item_LabKey", "item_Calculator", "item_Matches"})
        give(item, 0);
    d->advance(1);
    const eng::Json before = savedOnDisk();
    ASSERT_EQ(before.back(), entry("item_Matches", 12));

    restartIntoPlay();
    EXPECT_EQ(inv().list(), before);
    // Page and x are worked out from the saved slot: slot 7 gives page 7 / 6 + 1 = 2 and x = 70 *
    // (7 % 6) = 70. The picture is asserted first because the lines after it dereference it.
    for (const auto& e : before) {
        const std::string item = e[0];
        const int slot = e[2];
        ASSERT_TRUE(bar().field(item)->get()) << item;
        EXPECT_EQ(inv().slotOf(item), slot);
        EXPECT_EQ(pageHolding(**bar().field(item)), slot / 6 + 1) << item;
        EXPECT_FLOAT_EQ((*bar().field(item))->x(), 70.0f * float(slot % 6)) << item;
    }
    EXPECT_EQ(inv().currentSet, 3);  // the last entry's page
    EXPECT_FLOAT_EQ(bar().Set_03->alpha(), 1);
    // A pickup arms its item, yet arming does not outlast the restart: the box is blank and the
    // highlight is on no page.
    EXPECT_FALSE(inv().armedItem);
    EXPECT_FLOAT_EQ(inv().detailIcon->alpha(), 0);
    EXPECT_EQ(inv().armedHighlight->parent(), nullptr);
    EXPECT_FALSE(inv().barOpen());
    EXPECT_FLOAT_EQ(bar().y(), Inventory::kBarClosedY);
    EXPECT_FALSE(inv().closeUpOpen());
    EXPECT_EQ(savedOnDisk(), before);  // not rewritten

    // Slots stay what they were: a gap made now is the next pickup's.
    inv().removeItemFromInventory(inv().item_Gem, "item_Gem");
    // The gem was in slot 0, so the hairpin goes there, and the rope keeps slot 1; a removal
    // doesn't move the items that remain.
    give("item_HairPin");
    EXPECT_EQ(inv().slotOf("item_HairPin"), 0);
    EXPECT_EQ(inv().slotOf("item_Rope"), 1);
}

// SetUp() marks before play is entered, so the counts cover the restore itself. Slot 4 puts the
// icon at 70 * 4 = 280.
TEST_F(HudGame, RestoreMakesNoSoundAndOpensNothing) {
    enterPlay(eng::Json::array({entry("item_GoldKey", 4)}));
    EXPECT_FALSE(d->readoutShown());
    EXPECT_EQ(played("ItemPickUp"), 0);
    EXPECT_EQ(played("InvenOpen"), 0);
    EXPECT_FALSE(inv().closeUpOpen());
    EXPECT_FLOAT_EQ(bar().item_GoldKey->x(), 280);
}

// The lists are raw JSON because entry() yields four fields with slot and page in agreement and
// could not build the damaged ones.
struct DamagedCase {
    const char* name;
    const char* saved;                  // the stored Inventory, as JSON
    std::vector<std::string> restored;  // items back in the bar, in order
    const char* traceHint;              // part of the trace line; "" when none is expected
};

class DamagedList : public HudGame, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedList, KeepsTheGoodEntries) {
    enterPlay(eng::Json::parse(GetParam().saved));
    std::vector<std::string> held;
    for (const auto& e : inv().list()) held.push_back(e[0]);
    EXPECT_EQ(held, GetParam().restored);
    for (const std::string& item : GetParam().restored) {
        ASSERT_TRUE(bar().field(item)->get()) << item;
        EXPECT_EQ(pageHolding(**bar().field(item)), inv().slotOf(item) / 6 + 1);
    }
    if (*GetParam().traceHint) {
        EXPECT_TRUE(traced(GetParam().traceHint));
    }
    // The store is left as it was until the player changes something, and then holds the
    // good entries only.
    EXPECT_EQ(savedOnDisk(), eng::Json::parse(GetParam().saved));
    // None of the cases contains the calculator, so this pickup is one more entry and makes the
    // inventory save its list. With NotAList the stored object is thereby replaced by a list of
    // one.
    give("item_Calculator", 0);
    EXPECT_EQ(int(savedOnDisk().size()), int(GetParam().restored.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Inventory, DamagedList,
    ::testing::Values(DamagedCase{"NotAList", R"({"item_GoldKey": 0})", {}, "not a list"},
                      DamagedCase{
                          "EntryNotAList",
                          R"(["item_GoldKey", ["item_Rope","element_inven_rope_v001a001",1,1]])",
                          {"item_Rope"},
                          "not [item, icon, slot, page]"},
                      DamagedCase{"ShortEntry",
                                  R"([["item_GoldKey","element_GoldKey_inven_v001a001",0]])",
                                  {},
                                  "not [item, icon, slot, page]"},
                      DamagedCase{"SlotAsText",
                                  R"([["item_GoldKey","element_GoldKey_inven_v001a001","0",1],
                        ["item_Rope","element_inven_rope_v001a001",1,1]])",
                                  {"item_Rope"},
                                  "not [item, icon, slot, page]"},
                      DamagedCase{"PageMissing",
                                  R"([["item_GoldKey","element_GoldKey_inven_v001a001",0,null]])",
                                  {},
                                  "not [item, icon, slot, page]"},
                      DamagedCase{"UnknownItem",
                                  R"([["item_Banana","element_banana",0,1],
                        ["item_Rope","element_inven_rope_v001a001",1,1]])",
                                  {"item_Rope"},
                                  "no such item"},
                      DamagedCase{"RepeatedItem",
                                  R"([["item_Rope","element_inven_rope_v001a001",0,1],
                        ["item_Rope","element_inven_rope_v001a001",3,1]])",
                                  {"item_Rope"},
                                  "item held twice"},
                      DamagedCase{"RepeatedSlot",
                                  R"([["item_Rope","element_inven_rope_v001a001",2,1],
                        ["item_Gem","gem_inven_v001a001",2,1],
                        ["item_Mask","element_Mask_Item_v001a002",0,1]])",
                                  {"item_Rope", "item_Mask"},
                                  "slot taken twice"},
                      DamagedCase{"NegativeSlot",
                                  R"([["item_Rope","element_inven_rope_v001a001",-1,0]])",
                                  {},
                                  "no such slot"},
                      DamagedCase{"FractionalSlot",
                                  R"([["item_Rope","element_inven_rope_v001a001",1.5,1]])",
                                  {},
                                  "no such slot"},
                      DamagedCase{"HugeSlot",
                                  R"([["item_Rope","element_inven_rope_v001a001",100000,16667]])",
                                  {},
                                  "no such slot"},
                      DamagedCase{"WrongPageIsNotRead",
                                  R"([["item_Rope","element_inven_rope_v001a001",7,1]])",
                                  {"item_Rope"},
                                  ""},
                      DamagedCase{"EmptyList", "[]", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty array isn't null, so enterPlay() stores it, whereas its default argument leaves the key
// out. The first pickup then starts at slot 0.
TEST_F(HudGame, EmptyListAndAbsentKeyHoldNothing) {
    enterPlay(eng::Json::array());
    EXPECT_TRUE(inv().list().empty());
    give("item_GoldKey");
    EXPECT_EQ(inv().slotOf("item_GoldKey"), 0);
}

}  // namespace

namespace {

// However many entries are damaged, the restore tells of them in one trace line with their
// count and the first of them.
TEST_F(HudGame, AFloodOfDamagedEntriesGivesOneTraceLine) {
    // The good rope sits between 100000 unknown items and one entry that is a string, so 100001 of
    // 100002 are skipped and the restore must go on past the damage to find it.
    eng::Json saved = eng::Json::array();
    for (int i = 0; i < 100000; ++i) saved.push_back({"item_Banana", "element_banana", i, 1});
    saved.push_back({"item_Rope", "element_inven_rope_v001a001", 5, 1});
    // This entry alone is 1 << 20 characters, about a million; the limit of 300 on the trace line
    // below makes sure that such data is not written out in it.
    saved.push_back(std::string(1 << 20, 'x'));
    enterPlay(saved);
    EXPECT_EQ(inv().list(), eng::Json::array({{"item_Rope", "element_inven_rope_v001a001", 5, 1}}));
    std::vector<std::string> lines;
    for (const auto& t : d->traces())
        if (t.rfind("inventory:", 0) == 0) lines.push_back(t);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("skipped 100001 of 100002 saved entries"), std::string::npos)
        << lines[0];
    // The first skipped entry is an unknown item, and the reason given must be that one, not the
    // string's wrong form.
    EXPECT_NE(lines[0].find("no such item"), std::string::npos) << lines[0];
    EXPECT_LT(lines[0].size(), 300u);
}

}  // namespace
