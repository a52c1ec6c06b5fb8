// The drawers and the wall cabinet: twins whose drawers and doors toggle without end, each
// with one region of two outlines, and whose items are taken once while open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/SceneTest.h"
#include "screens/Scene.h"
#include "screens/inventory/Inventory.h"

using Strings = std::vector<std::string>;

namespace {

using KitchenCloseUp = kit::SceneTest;

// One row per drawer or door, so the three tests below run alike on each. The rows differ in the
// closed word, the sounds and the open picture, and a test has to read those from the row instead
// of assuming them.
struct Twin {
    const char* scene;
    const char* region;  // the drawer or door
    // Key inside the scene's record. It also becomes the test's name suffix, so it has to be
    // unique among the rows and hold only letters, digits or underscores.
    const char* sub;
    const char* openWord;    // "open"
    // Not the same everywhere: the drawers store "closed", the cabinet door "close".
    const char* closedWord;  // what closing stores
    const char* openSound;
    const char* closeSound;
    const char* itemRegion;
    const char* itemSub;
    const char* itemPicture;
    const char* item;
    // An empty string means the row has no such picture, so test the first character before asking
    // shows().
    const char* openPicture;  // shown only while open
};

// GoogleTest finds this by argument lookup and prints the scene and sub-key when a case fails,
// instead of the raw bytes of a struct of pointers.
void PrintTo(const Twin& t, std::ostream* os) {
    *os << t.scene << " " << t.sub;
}

const Twin kTwins[] = {
    {"KitchenDrawers", "hit_LeftDrawer", "LeftDrawer", "open", "closed", "DrawerOpen",
     "DrawerClose", "hit_BatteryOne", "BatteryOne", "element_battery_one_v001a002",
     "item_BatteryOne", "element_DrawerLeft_v001a002"},
    {"KitchenDrawers", "hit_RightDrawer", "RightDrawer", "open", "closed", "DrawerOpen",
     "DrawerClose", "hit_BatteryTwo", "BatteryTwo", "element_battery_two_v002a002",
     "item_BatteryTwo", "element_DrawerRight_v001a002"},
    {"KitchenCabinet", "hit_RightDoor", "RightDoor", "open", "close", "Thump", "Thump",
     "hit_AminoAcids", "AminoAcids", "element_aminoAcids_v001a001", "item_AminoAcids", ""},
};

// The scene fixture is already a test class, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second test base.
class Twins : public KitchenCloseUp, public ::testing::WithParamInterface<Twin> {
  protected:
    // The centre of the item's place, which lies inside the closed outline.
    eng::Point itemPlace() const { return layoutPoint(GetParam().scene, GetParam().itemRegion); }
    // Taps a bare point instead of a named region, so whichever region answers there at that
    // moment gets the tap. That is how one place can first open the door and then give the item.
    void tapAt(eng::Point p) { d->tap(p.x, p.y); }
};

// A tap on the item's place opens; the next takes the item and leaves it open; the one
// after does nothing; a tap on the front closes it.
TEST_P(Twins, TheItemsPlaceOpensThenGivesThenDoesNothing) {
    const Twin& t = GetParam();
    ASSERT_TRUE(resume(t.scene));
    EXPECT_FALSE(shows(t.itemPicture));
    EXPECT_FALSE(regionAnswers(t.itemRegion));
    EXPECT_TRUE(stored(t.scene).is_null());

    tapAt(itemPlace());
    EXPECT_EQ(newSounds(), Strings{t.openSound});
    // The whole record is compared, so an extra key fails too. The outer parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(stored(t.scene), (eng::Json{{t.sub, t.openWord}})) << "only the one sub-key";
    EXPECT_TRUE(shows(t.itemPicture));
    EXPECT_FALSE(inv().holds(t.item));
    // Reads as "if the row names an open picture, it shows". The cabinet row has an empty name and
    // passes without asking.
    EXPECT_TRUE(!*t.openPicture || shows(t.openPicture));

    tapAt(itemPlace());
    EXPECT_TRUE(pickUpHeard());
    EXPECT_EQ(stored(t.scene, t.itemSub), "PickedUp");
    EXPECT_EQ(stored(t.scene, t.sub), t.openWord);
    EXPECT_EQ(d->armedItem(), t.item);
    EXPECT_FALSE(shows(t.itemPicture));

    // The third tap lands where the first one opened the drawer, yet it must not close it: the
    // taken item no longer answers, and the open outline must not reach this point.
    tapAt(itemPlace());
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(stored(t.scene, t.sub), t.openWord);

    tap(t.region);
    EXPECT_EQ(newSounds(), Strings{t.closeSound});
    EXPECT_EQ(stored(t.scene, t.sub), t.closedWord);
    EXPECT_FALSE(regionAnswers(t.itemRegion));
    tap(t.region);  // open again: the empty place
    EXPECT_EQ(newSounds(), Strings{t.openSound});
    EXPECT_EQ(stored(t.scene, t.sub), t.openWord);
    EXPECT_FALSE(shows(t.itemPicture));
}

TEST_P(Twins, ClosingWithTheItemInsideHidesItAndReopeningShowsIt) {
    const Twin& t = GetParam();
    // Starts from a stored record instead of a tap, for example
    // {"KitchenDrawers":{"LeftDrawer":"open"}}, so building the scene open is checked as well as
    // switching it.
    ASSERT_TRUE(resume(t.scene, {{t.scene, {{t.sub, t.openWord}}}}));
    EXPECT_TRUE(shows(t.itemPicture));
    EXPECT_TRUE(regionAnswers(t.itemRegion));
    tap(t.region);
    EXPECT_FALSE(shows(t.itemPicture));
    EXPECT_FALSE(regionAnswers(t.itemRegion));
    tap(t.region);
    EXPECT_TRUE(shows(t.itemPicture));
    EXPECT_TRUE(regionAnswers(t.itemRegion));
    // Closing and reopening around the item must not collect it.
    EXPECT_FALSE(inv().holds(t.item));
}

// Whatever closed word (or none) is stored, the build is closed; the kitchen agrees.
TEST_P(Twins, EveryWordButOpenBuildsClosed) {
    const Twin& t = GetParam();
    // Both closing words in use, no word at all, and "Open", which shows that the comparison with
    // "open" minds the case.
    for (const char* word : {"close", "closed", "", "Open"}) {
        // Made an object explicitly, so the "" case resumes with an empty record for the scene and
        // no sub-key in it.
        eng::Json rec = eng::Json::object();
        if (*word) rec[t.sub] = word;
        ASSERT_TRUE(resume(t.scene, {{t.scene, rec}}));
        EXPECT_FALSE(shows(t.itemPicture)) << word;
        EXPECT_FALSE(regionAnswers(t.itemRegion)) << word;
        EXPECT_FALSE(*t.openPicture && shows(t.openPicture)) << word;
    }
}

// Names each case by its sub-key, as in LeftDrawer.
INSTANTIATE_TEST_SUITE_P(Kitchen, Twins, ::testing::ValuesIn(kTwins),
                         [](const auto& info) { return std::string(info.param.sub); });

TEST_F(KitchenCloseUp, CabinetLeftDoorThumpsBothWaysAndHidesNothing) {
    ASSERT_TRUE(resume("KitchenCabinet"));
    tap("hit_LeftDoor");
    EXPECT_EQ(newSounds(), Strings{"Thump"});
    EXPECT_EQ(stored("KitchenCabinet"), (eng::Json{{"LeftDoor", "open"}}));
    // The left edge tells which of the two outlines is in force: 77 for the open door, 174 for the
    // closed one.
    EXPECT_EQ(current().regionNamed("hit_LeftDoor")->boundsIn(nullptr).x, 77) << "the open outline";
    tap("hit_LeftDoor");
    EXPECT_EQ(newSounds(), Strings{"Thump"});
    EXPECT_EQ(stored("KitchenCabinet", "LeftDoor"), "close");
    EXPECT_EQ(current().regionNamed("hit_LeftDoor")->boundsIn(nullptr).x, 174);
    // The item belongs to the right door, so working the left one must not reveal it.
    EXPECT_FALSE(shows("element_aminoAcids_v001a001"));
}

TEST_F(KitchenCloseUp, GoBacksCrossFadeToTheKitchenAndReleaseTheirFiles) {
    for (const char* room : {"KitchenDrawers", "KitchenCabinet"}) {
        ASSERT_TRUE(resume(room, {{"Kitchen", {{"KitchenDoor", "open"}}}}));
        ASSERT_TRUE(d->tapGoBack());
        EXPECT_EQ(newSounds(), Strings{"Powm"});
        EXPECT_TRUE(crossFading());
        ASSERT_TRUE(arrive("Kitchen"));
        // The loop below adds 1 to 3, giving kitchenDrawers_01 to kitchenDrawers_03 or the
        // cabinet's three. The tags are checked only after the arrival, since the fade still runs
        // before it.
        const std::string prefix =
            std::string(room) == "KitchenDrawers" ? "kitchenDrawers_0" : "kitchenCabinet_0";
        for (int i = 1; i <= 3; ++i) EXPECT_FALSE(d->game().CheckAsset(prefix + std::to_string(i)));
    }
    EXPECT_FALSE(d->game().assets->getTextureAtlas("KitchenDrawer_SpriteSheet_01"));
    EXPECT_FALSE(d->game().assets->getTextureAtlas("KitchenCabinet_SpriteSheet_01"));
}

}  // namespace
