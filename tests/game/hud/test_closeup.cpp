// The item close-up and the catalogue behind it: which picture and description each item
// shows, and the close-up's taps, fades and toggles.
#include <gtest/gtest.h>

#include <set>

#include "HudTestSupport.h"

namespace {

using hudtest::entry;
using hudtest::HudGame;

// Sets drop duplicates, so a set as large as the catalogue proves that no name, icon or detail
// picture is used twice. Descriptions must be non-empty but need not be distinct: the two
// batteries in the cases below share one.
TEST(ItemCatalogue, FortySevenDistinctItemsWithEverythingNamed) {
    const auto& items = itemCatalogue();
    ASSERT_EQ(items.size(), 47u);
    std::set<std::string> names, icons, details;
    for (const ItemInfo& i : items) {
        // Searching backwards from position 0 can match only at the start, so a name with the
        // prefix gives 0 and one without it gives npos.
        EXPECT_EQ(std::string(i.name).rfind("item_", 0), 0u) << i.name;
        EXPECT_TRUE(*i.icon && *i.detail && *i.description) << i.name;
        names.insert(i.name);
        icons.insert(i.icon);
        details.insert(i.detail);
    }
    EXPECT_EQ(names.size(), 47u);
    EXPECT_EQ(icons.size(), 47u);
    EXPECT_EQ(details.size(), 47u);
    EXPECT_STREQ(items.front().name, "item_FrontDoorKey");
    EXPECT_STREQ(items.back().name, "item_Calculator");
}

// A field can be reached by member name, by item name or by catalogue index, and the three must
// lead to the same pointer. The picture is written through field() and read back from the member;
// the index checks compare addresses, so two empty fields can't pass for the same one.
TEST(ItemCatalogue, FieldsFollowTheCatalogue) {
    ItemPictures p;
    auto pic = std::make_shared<eng::Image>(nullptr);
    *p.field("item_GoldKey") = pic;
    EXPECT_EQ(p.item_GoldKey, pic);
    EXPECT_EQ(&p.fieldAt(itemIndex("item_GoldKey")), &p.item_GoldKey);
    EXPECT_EQ(&p.fieldAt(46), &p.item_Calculator);
    // An unknown name gives null, which callers have to check before they dereference the result.
    // The prefix is part of the name, so GoldKey without it is not found.
    EXPECT_EQ(p.field("item_Nothing"), nullptr);
    EXPECT_EQ(findItem("GoldKey"), nullptr);
}

// One pickup: item and icon are handed to the inventory, while picture and description are not and
// must be found by the item's name.
struct LookCase {
    const char* item;
    const char* icon;
    const char* picture;
    const char* description;
};

class CloseUpShows : public HudGame, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CloseUpShows, PictureAndDescriptionOfThePickup) {
    const LookCase& c = GetParam();
    enterPlay();
    inv().AddItemToInventory(nullptr, c.item, c.icon);
    d->advance(0.6);
    EXPECT_EQ(closeUp().LargeDetailImage->texture()->name, c.picture);
    EXPECT_FLOAT_EQ(closeUp().LargeDetailImage->width(), 480);
    EXPECT_FLOAT_EQ(closeUp().LargeDetailImage->height(), 480);
    EXPECT_EQ(d->readoutText(), c.description);
    EXPECT_TRUE(d->readoutShown());
    EXPECT_EQ(inv().detailIcon->texture()->name, c.icon);
    EXPECT_EQ((*bar().field(c.item))->texture()->name, c.icon);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, CloseUpShows,
    ::testing::Values(LookCase{"item_SilverKey", "element_silver_key_iven_v001a001",
                               "detail_SilverKey_v001a002", "A small silver key."},
                      LookCase{"item_PowerTube", "element_PowerTube_Filled_inven_v001a001",
                               "detail_powerTube_v001a002", "I hope it's not radioactive."},
                      LookCase{"item_BatteryOne", "element_inven_battery_one_v001a001",
                               "detail_batteryOne_v001a002", "A 9 volt alkaline battey."},
                      LookCase{"item_BatteryTwo", "element_inven_battery_two_v001a001",
                               "detail_batteryTwo_v001a002", "A 9 volt alkaline battey."},
                      LookCase{"item_FrontDoorKey", "element_FrontDoorKey_v002a001",
                               "detail_FrontDoorKey_v003a002", "A rusty key."},
                      LookCase{"item_CoinCane", "element_Coin_Cane_inven_v001a001",
                               "detail_coin_cain_v001a002",
                               "A coin with a picture of a walking cane."},
                      LookCase{"item_Calculator", "element_calculator_inventory_v001a001",
                               "detail_calculator_v001a002", "A standard calculator."}),
    [](const auto& info) { return std::string(info.param.item).substr(5); });

// Settling for 0.2 s leaves the close-up in the middle of its fade-in; the 0.4 s further down
// bring the total to 0.6 s, the time give() allows by default, and from then on a tap counts.
TEST_F(HudGame, TapsOnThePictureToggleTheDescription) {
    enterPlay();
    give("item_GoldKey", 0.2);  // still fading in
    ASSERT_TRUE(closeUp().animating);
    const eng::Point middle{400, 200};
    tapAt(middle.x, middle.y);
    EXPECT_TRUE(d->readoutShown());  // taps during the fade do nothing
    d->advance(0.4);
    ASSERT_FALSE(closeUp().animating);
    tapAt(middle.x, middle.y);
    d->advance(0.3);
    EXPECT_FALSE(d->readoutShown());
    tapAt(middle.x, middle.y);
    EXPECT_TRUE(d->readoutShown());
    EXPECT_EQ(d->readoutText(), "A golden key.");
    EXPECT_EQ(d->sceneClass(), kRoom);
}

class ClosingTheCloseUp : public HudGame, public ::testing::WithParamInterface<bool> {};

// The room's pointer is kept so that the check at the end compares the scene object itself;
// comparing class names would also accept a room that had been left and built again.
TEST_P(ClosingTheCloseUp, BackdropOrGoBack) {
    enterPlay();
    Scene* room = d->scene();
    give("item_GoldKey");
    ASSERT_TRUE(d->readoutShown());
    ASSERT_TRUE(closeUp().goBack()->SourceImage);
    mark();
    if (GetParam())
        tapCentre(*closeUp().goBack()->SourceImage);
    else
        tapAt(100, 200);
    EXPECT_EQ(played("PowmTwo"), 1);
    EXPECT_EQ(played("Powm"), 0);  // not the scene's go-back
    EXPECT_FALSE(d->readoutShown());
    // The close-up counts as closed as soon as it is tapped, but its removal from the display tree
    // is checked after the 0.6 s allowed for the fade-out.
    EXPECT_FALSE(inv().closeUpOpen());
    d->advance(0.6);
    EXPECT_EQ(closeUp().parent(), nullptr);
    EXPECT_EQ(d->scene(), room);
    EXPECT_FALSE(room->leaving());
    EXPECT_TRUE(inv().isArmed("item_GoldKey"));  // closing keeps the arming
}

INSTANTIATE_TEST_SUITE_P(CloseUp, ClosingTheCloseUp, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GoBack" : "Backdrop"; });

// A restored item is held but not armed, so its icon is tapped first; with nothing armed the box
// would do nothing.
TEST_F(HudGame, BoxOpensAndClosesTheCloseUp) {
    enterPlay(eng::Json::array({entry("item_Mask", 0)}));
    openBar();
    tapIcon("item_Mask");
    mark();
    tapBox();
    EXPECT_EQ(played("PowmTwo"), 1);
    EXPECT_TRUE(inv().closeUpOpen());
    EXPECT_EQ(inv().getChildIndex(&closeUp()), 0);
    EXPECT_EQ(d->readoutText(), "A tribal mask, not sure of its origin.");
    tapBox();  // still fading in: nothing
    EXPECT_TRUE(inv().closeUpOpen());
    d->advance(0.6);
    tapBox();
    EXPECT_FALSE(inv().closeUpOpen());
    EXPECT_FALSE(d->readoutShown());
    d->advance(0.6);
    EXPECT_EQ(closeUp().parent(), nullptr);
}

TEST_F(HudGame, ArmingAnotherWhileOpenChangesThePictureOnly) {
    enterPlay(eng::Json::array({entry("item_Mask", 0), entry("item_Rope", 1)}));
    openBar();
    tapIcon("item_Mask");
    tapBox();
    d->advance(0.6);
    tapAt(400, 200);  // hides the mask's description
    d->advance(0.3);
    ASSERT_FALSE(d->readoutShown());
    tapIcon("item_Rope");
    EXPECT_EQ(closeUp().LargeDetailImage->texture()->name, "detail_Rope_v001a002");
    EXPECT_FALSE(d->readoutShown());
    tapIcon("item_Rope");  // disarming closes it
    EXPECT_FALSE(inv().closeUpOpen());
    d->advance(0.6);
    EXPECT_EQ(closeUp().parent(), nullptr);
}

// A pickup flips the read-out while the close-up stays open: the key shows its text, the rope
// hides it, the gem shows its own. The default 0.6 s in give() lets one fade end before the next
// pickup.
TEST_F(HudGame, PickupWhileOpenTogglesTheDescription) {
    enterPlay();
    give("item_GoldKey");
    ASSERT_TRUE(d->readoutShown());
    give("item_Rope");  // the description shown is hidden, not replaced
    EXPECT_EQ(closeUp().shownItem(), "item_Rope");
    EXPECT_FALSE(d->readoutShown());
    give("item_Gem");
    EXPECT_TRUE(d->readoutShown());
    EXPECT_EQ(d->readoutText(), "A gemstone.");
}

// The clock is purged 0.2 s into the fade-in, so closing must not depend on that fade having run
// to its end.
TEST_F(HudGame, ClearedClockDuringTheFadeLeavesTheCloseUpUsable) {
    enterPlay();
    give("item_GoldKey", 0.2);
    ASSERT_TRUE(closeUp().animating);
    d->app().clock().purge();
    d->advance(1);
    tapAt(100, 200);  // the backdrop: closes it all the same
    d->advance(0.6);
    EXPECT_FALSE(inv().closeUpOpen());
    EXPECT_EQ(closeUp().parent(), nullptr);
}

}  // namespace
