// The kitchen: drawn from its close-ups' records, the backyard door opened by its first
// tap, the night music on the first way out to the backyard in silence, and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "kit/SceneTest.h"
#include "screens/GamePlayHandler.h"
#include "screens/Scene.h"
#include "screens/ingamescreens/kitchen/Kitchen.h"
#include "screens/sounds/Music.h"

using Strings = std::vector<std::string>;

namespace {

using KitchenRoom = kit::SceneTest;

// The least progress these tests resume the kitchen with. It is shared and const, so a test that
// needs more takes a copy through with().
const eng::Json kDoorOpen = eng::Json::parse(R"({"Kitchen":{"KitchenDoor":"open"}})");

// Adds top-level records to a copy of kDoorOpen: {"Oven":{"BigDoor":"open"}} gives both Kitchen
// and Oven. A caller that passes its own Kitchen record repeats KitchenDoor in it, so the result
// does not hang on how update() treats nested objects.
eng::Json with(const char* more) {
    eng::Json p = kDoorOpen;
    p.update(eng::Json::parse(more));
    return p;
}

// What the kitchen shows of a picture: null when it was not created.
std::string shownOf(const std::shared_ptr<eng::Image>& pic) {
    // Keeps a picture that was never created ("none") apart from one that exists at alpha 0
    // ("hidden"). The null check has to come first, as the next line dereferences the pointer.
    if (!pic) return "none";
    return pic->alpha() > 0 ? pic->texture()->name : "hidden";
}

// One state of the close-ups' records and the kitchen drawn from it. The four picture fields hold
// what shownOf() returns, so "none" there demands that the picture was not created, and a "hidden"
// one would fail.
struct Look {
    const char* name;
    // JSON text merged over kDoorOpen; "{}" leaves just the open kitchen door.
    const char* records;
    const char* bottle;
    const char* upper;
    const char* pot;
    const char* bigDoor;
    // The first two flags are compared with a picture's alpha. The cabinet's flag instead picks
    // which of two textures the door must carry, as that door is drawn in both states.
    bool matches, leftDrawer, cabinetRight;
};

class KitchenLooks : public KitchenRoom, public ::testing::WithParamInterface<Look> {};

TEST_P(KitchenLooks, FollowTheCloseUpsRecords) {
    const Look& l = GetParam();
    ASSERT_TRUE(resume("Kitchen", with(l.records)));
    // The cast to a reference throws if another scene is current, so the resume above is asserted
    // first.
    auto& k = dynamic_cast<Kitchen&>(current());
    EXPECT_EQ(shownOf(k.orangeBottle), l.bottle);
    EXPECT_EQ(shownOf(k.fridgeUpperDoor), l.upper);
    EXPECT_EQ(shownOf(k.ovenPot), l.pot);
    EXPECT_EQ(shownOf(k.ovenBigDoor), l.bigDoor);
    // Matches and left drawer are read without a null check: these pictures must exist in each
    // state and are hidden by alpha alone.
    EXPECT_EQ(k.ovenMatches->alpha() > 0, l.matches);
    EXPECT_EQ(k.drawerLeft->alpha() > 0, l.leftDrawer);
    EXPECT_EQ(shownOf(k.cabinetRight), l.cabinetRight ? "element_cabinet_right_door_open"
                                                      : "element_cabinet_right_door_closed");
    // The same for each row, since no row stores the backyard door or the fridge's lower door.
    EXPECT_TRUE(k.backyardDoor->alpha() > 0);
    EXPECT_EQ(shownOf(k.fridgeLowerDoor), "element_frige_lower_door_closed");
}

// An item inside shows only when its door is stored "open" and the item is not "PickedUp". With
// UpperDoor "open" the bottle is drawn; adding OrangeBottle "PickedUp" gives "none" while the door
// stays open. The pot follows BigDoor in the same way. "close", "closed" and a missing key all
// draw a closed door.
INSTANTIATE_TEST_SUITE_P(
    KitchenRecords, KitchenLooks,
    ::testing::Values(Look{"NewGame", "{}", "none", "element_frige_upper_door_closed_v001a001",
                           "none", "element_oven_big_door_closed", true, false, false},
                      Look{"FridgeClosedAgainBottleInside", R"({"Fridge":{"UpperDoor":"close"}})",
                           "none", "element_frige_upper_door_closed_v001a001", "none",
                           "element_oven_big_door_closed", true, false, false},
                      Look{"FridgeOpenBottleInside", R"({"Fridge":{"UpperDoor":"open"}})",
                           "element_green_bottle_v002a001",
                           "element_frige_upper_door_open_v001a001", "none",
                           "element_oven_big_door_closed", true, false, false},
                      Look{"FridgeOpenBottleTaken",
                           R"({"Fridge":{"UpperDoor":"open","OrangeBottle":"PickedUp"}})", "none",
                           "element_frige_upper_door_open_v001a001", "none",
                           "element_oven_big_door_closed", true, false, false},
                      Look{"OvenClosedAgain",
                           R"({"Oven":{"BigDoor":"close","Matches":"PickedUp"}})", "none",
                           "element_frige_upper_door_closed_v001a001", "none",
                           "element_oven_big_door_closed", false, false, false},
                      Look{"OvenOpenWithPot", R"({"Oven":{"BigDoor":"open"}})", "none",
                           "element_frige_upper_door_closed_v001a001", "element_pot_v001a001",
                           "element_oven_big_door_open", true, false, false},
                      Look{"OvenOpenPotTaken", R"({"Oven":{"BigDoor":"open","Pot":"PickedUp"}})",
                           "none", "element_frige_upper_door_closed_v001a001", "none",
                           "element_oven_big_door_open", true, false, false},
                      Look{"DrawerOutCabinetOpen",
                           R"({"KitchenDrawers":{"LeftDrawer":"open","RightDrawer":"closed"},
                 "KitchenCabinet":{"RightDoor":"open","LeftDoor":"close"}})",
                           "none", "element_frige_upper_door_closed_v001a001", "none",
                           "element_oven_big_door_closed", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitchenRoom, KitchenBackyardDoorOpensThenLeadsOut) {
    ASSERT_TRUE(resume("Kitchen", kDoorOpen));
    // The night music starts only when no song is playing, so whatever the resumed scene plays has
    // to stop first.
    silence();
    auto& k = dynamic_cast<Kitchen&>(current());
    tap("hit_Backyard");
    EXPECT_EQ(newSounds(), Strings{"CreakyDoor"});
    // The picture is the closed door, so opening it takes the picture away.
    EXPECT_FALSE(k.backyardDoor->alpha() > 0);
    EXPECT_EQ(stored("Kitchen"),
              eng::Json::parse(R"({"KitchenDoor":"open","BackyardDoor":"open"})"));
    EXPECT_FALSE(d->music());
    EXPECT_TRUE(stored("MusicQues").is_null());
    // Leaves time for a scene change, to prove that the first tap only opens the door.
    d->advance(1.6);
    EXPECT_EQ(d->sceneClass(), "Kitchen");

    tap("hit_Backyard");
    EXPECT_TRUE(crossFading());
    EXPECT_EQ(stored("MusicQues", "Kitchen_01"), true);
    // Checked right after the tap: the song and its flag are set on the way out, not on arrival.
    EXPECT_EQ(d->game().MusicObj->currentSong, std::optional<std::string>("MidnightChorus"));
    ASSERT_TRUE(arrive("Backyard"));
    for (const char* tag : {"kitchen_01", "kitchen_02", "kitchen_03"})
        EXPECT_FALSE(d->game().CheckAsset(tag)) << tag;
    EXPECT_FALSE(d->game().assets->hasTexture("plate_kitchen_v002a005"));
}

// One combination of playing song and stored cues, with what the way out must do to both. The two
// results are separate, because an already played cue is flagged yet starts nothing.
struct Cue {
    const char* name;
    const char* music;  // the song playing, "" none
    const char* ques;   // the MusicQues record, "" none
    bool starts;
    bool flagged;  // Kitchen_01 is true afterwards
};

class KitchenCue : public KitchenRoom, public ::testing::WithParamInterface<Cue> {};

TEST_P(KitchenCue, OnTheWayToTheBackyard) {
    const Cue& c = GetParam();
    // With the backyard door already open, a single tap leaves the room.
    eng::Json p = with(R"({"Kitchen":{"KitchenDoor":"open","BackyardDoor":"open"}})");
    // An empty string leaves the MusicQues record out altogether instead of storing an empty one.
    if (*c.ques) p["MusicQues"] = eng::Json::parse(c.ques);
    ASSERT_TRUE(resume("Kitchen", p));
    silence();
    // Set after silence(), which would otherwise undo it. Only the song's name is put in place,
    // and that is enough to count as music playing.
    if (*c.music) d->game().MusicObj->currentSong = c.music;
    tap("hit_Backyard");
    // Compared with the boolean true, so a missing record or a string such as "yes" counts as not
    // flagged.
    EXPECT_EQ(stored("MusicQues", "Kitchen_01") == true, c.flagged);
    if (c.starts)
        EXPECT_EQ(d->game().MusicObj->currentSong, std::optional<std::string>("MidnightChorus"));
    else
        EXPECT_NE(d->game().MusicObj->currentSong, std::optional<std::string>("MidnightChorus"));
    ASSERT_TRUE(arrive("Backyard"));
}

// When music already plays the cue is neither started nor flagged, so it stays available for a
// later way out. A stored "yes" does not count as played: the song starts, and the value becomes
// true.
INSTANTIATE_TEST_SUITE_P(
    KitchenCases, KitchenCue,
    ::testing::Values(Cue{"InSilence", "", "", true, true},
                      Cue{"BesideOtherCues", "", R"({"Hall_01":true})", true, true},
                      Cue{"WhileMusicPlays", "KidsBells", "", false, false},
                      Cue{"AlreadyPlayed", "", R"({"Kitchen_01":true})", false, true},
                      Cue{"NotTheBooleanTrue", "", R"({"Kitchen_01":"yes"})", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// This way out goes black, unlike the cross-fades to the backyard and the close-ups, so the kind
// of transition is checked before the arrival.
TEST_F(KitchenRoom, KitchenGoBackBlacksOutToTheDiningRoom) {
    ASSERT_TRUE(resume("Kitchen", kDoorOpen));
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    EXPECT_TRUE(blackingOut());
    ASSERT_TRUE(arrive("DiningRoom"));
}

// A region of the kitchen and the scene class it must lead to.
struct Way {
    const char* region;
    const char* to;
};

class KitchenWays : public KitchenRoom, public ::testing::WithParamInterface<Way> {};

TEST_P(KitchenWays, LeadToTheCloseUpsByCrossFade) {
    ASSERT_TRUE(resume("Kitchen", kDoorOpen));
    arm("item_Pot");  // the kitchen takes no notice of the armed item
    tap(GetParam().region);
    EXPECT_TRUE(crossFading());
    // These ways are silent, so a stray door or refusal sound would fail here.
    EXPECT_TRUE(newSounds().empty());
    ASSERT_TRUE(arrive(GetParam().to));
}

// Cases are named by destination, so two regions leading to the same scene would need another
// naming.
INSTANTIATE_TEST_SUITE_P(KitchenRegions, KitchenWays,
                         ::testing::Values(Way{"hit_Table", "KitchenTable"},
                                           Way{"hit_Drawers", "KitchenDrawers"},
                                           Way{"hit_Oven", "Oven"},
                                           Way{"hit_Cabinet", "KitchenCabinet"},
                                           Way{"hit_Fridge", "Fridge"}),
                         [](const auto& info) { return std::string(info.param.to); });

}  // namespace
