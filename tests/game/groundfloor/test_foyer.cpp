// The foyer: its doors opened by their first tap (from the hall or from the rooms beyond),
// the basement door and its key, the drums cue, and what it shows of other rooms.
#include <gtest/gtest.h>

#include "Game.h"
#include "kit/SceneTest.h"
#include "screens/inventory/Inventory.h"
#include "screens/sounds/Music.h"

using Strings = std::vector<std::string>;

namespace {

class FoyerScene : public kit::SceneTest {};

const char* kLivingClosed = "element_foyer_living_closed_v001a001";
const char* kDiningClosed = "element_foyer_dining_closed_v001a001";
// Although its file name says open, this picture shows while the basement door is locked and goes
// when the gold key unlocks it.
const char* kBasementLocked = "element_foyer_basement_open_v001a001";

// A door opened by its first tap: its region, its sub-key in the Foyer record, the picture shown
// while it is closed, and the room behind it.
struct DoorCase {
    const char* region;
    const char* sub;
    const char* closedPicture;
    const char* leadsTo;
};
const DoorCase kDoors[] = {
    {"hit_LivingRoom", "LivingRoomDoor", kLivingClosed, "LivingRoom"},
    {"hit_DiningRoom", "DiningRoomDoor", kDiningClosed, "DiningRoom"},
};

TEST_F(FoyerScene, FirstVisitShowsEveryDoorClosedAndNoWayOut) {
    ASSERT_TRUE(resume("Foyer"));
    for (const char* pic :
         {kLivingClosed, kDiningClosed, kBasementLocked,
          "element_foyer_bedroom_one_closed_v001a001", "element_foyer_bedroom_two_closed_v001a001"})
        EXPECT_TRUE(shows(pic)) << pic;
    EXPECT_FALSE(shows("element_foyer_bench_open_v001a001"));
    // The hall has no go-back, so there is nothing to tap and the call reports false.
    EXPECT_FALSE(d->tapGoBack());
    EXPECT_EQ(stored("CurrentRoomClass"), "Foyer");
}

TEST_F(FoyerScene, ADoorOpensWithItsFirstTapAndLeadsThroughWithTheNext) {
    for (const DoorCase& c : kDoors) {
        SCOPED_TRACE(c.region);
        ASSERT_TRUE(resume("Foyer"));
        tap(c.region);
        EXPECT_EQ(newSounds(), Strings{"CreakyDoorTwo"});
        EXPECT_FALSE(shows(c.closedPicture));
        EXPECT_EQ(stored("Foyer", c.sub), "open");
        // Gives a scene change time to show. The first tap may open the door but must not lead
        // through it.
        d->advance(1.6);
        EXPECT_EQ(d->sceneClass(), "Foyer");
        tap(c.region);
        EXPECT_TRUE(newSounds().empty());
        EXPECT_TRUE(arrive(c.leadsTo));
    }
}

// The living room opens its door from inside, the dining room on its way back: either
// way the hall shows the door open and goes through at once.
TEST_F(FoyerScene, ADoorOpenedFromTheOtherSideLeadsThroughAtOnce) {
    for (const DoorCase& c : kDoors) {
        SCOPED_TRACE(c.region);
        ASSERT_TRUE(resume("Foyer", {{"Foyer", {{c.sub, "open"}}}}));
        EXPECT_FALSE(shows(c.closedPicture));
        // Compares pointers, not text. That works because kDoors holds copies of these same
        // pointers; a literal written into the table instead could make the comparison false.
        const char* other = c.closedPicture == kLivingClosed ? kDiningClosed : kLivingClosed;
        EXPECT_TRUE(shows(other));
        tap(c.region);
        EXPECT_TRUE(newSounds().empty());
        EXPECT_TRUE(arrive(c.leadsTo));
        // the other writers' sub-key stays, and the foyer wrote nothing
        EXPECT_EQ(stored("Foyer"), (eng::Json{{c.sub, "open"}}));
    }
}

// The dining room writes to this record as well, so the foyer has to add its sub-key to what is
// there instead of replacing the record.
TEST_F(FoyerScene, TheRecordKeepsEveryWritersSubKey) {
    ASSERT_TRUE(resume("Foyer", {{"Foyer", {{"DiningRoomDoor", "open"}}}}));
    tap("hit_LivingRoom");
    EXPECT_EQ(stored("Foyer"), (eng::Json{{"DiningRoomDoor", "open"}, {"LivingRoomDoor", "open"}}));
}

// foyerRecord says whether any Foyer record exists at all, because the remark depends on that as
// well as on the armed item.
struct BasementCase {
    const char* name;
    bool foyerRecord;
    const char* armed;  // "" none
    Strings sounds;
    const char* remark;  // "" none
};

TEST_F(FoyerScene, TheLockedBasementDoorAnswersByRecordAndArmedItem) {
    // Without a record the remark is the plain one, even with a key armed. With a record, an
    // unrelated item is treated like empty hands, and mother's key gets a remark of its own.
    const BasementCase cases[] = {
        {"no record, nothing armed", false, "", {"LockedDoor"}, "The door doesn't open."},
        {"no record, mother's key",
         false,
         "item_MomsKey",
         {"LockedDoor"},
         "The door doesn't open."},
        {"record, nothing armed",
         true,
         "",
         {"LockedDoor"},
         "It's Locked... Looks like it goes to the basement."},
        {"record, another item",
         true,
         "item_Rope",
         {"LockedDoor"},
         "It's Locked... Looks like it goes to the basement."},
        {"record, mother's key", true, "item_MomsKey", {"LockedDoor"}, "The key doesn't fit."},
    };
    for (const BasementCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Json progress = eng::Json::object();
        // The living room's sub-key makes the record exist while saying nothing about the basement
        // door.
        if (c.foyerRecord) progress["Foyer"] = {{"LivingRoomDoor", "open"}};
        ASSERT_TRUE(resume("Foyer", progress));
        if (*c.armed) arm(c.armed);
        tap("hit_Basement");
        EXPECT_EQ(newSounds(), c.sounds);
        EXPECT_TRUE(d->readoutShown());
        EXPECT_EQ(d->readoutText(), c.remark);
        EXPECT_TRUE(shows(kBasementLocked));
        // A failed try must not write the basement's sub-key, not even as closed, and the armed
        // item stays in the inventory.
        EXPECT_TRUE(stored("Foyer", "BasementDoor").is_null());
        if (*c.armed) {
            EXPECT_TRUE(inv().holds(c.armed));
        }
        d->advance(1.6);
        EXPECT_EQ(d->sceneClass(), "Foyer");
    }
}

TEST_F(FoyerScene, TheGoldKeyUnlocksTheBasementWithoutGoingDown) {
    ASSERT_TRUE(resume("Foyer", {{"Foyer", {{"LivingRoomDoor", "open"}}}}));
    arm("item_GoldKey");
    tap("hit_Basement");
    // The whole list is compared in order, and it holds the creak twice.
    EXPECT_EQ(newSounds(), (Strings{"SuccessLow", "CreakyDoorTwo", "CreakyDoorTwo"}));
    // The key is used up: it leaves the inventory and nothing stays armed. The basement's sub-key
    // then joins the living room's in the record.
    EXPECT_FALSE(inv().holds("item_GoldKey"));
    EXPECT_FALSE(inv().armedItem);
    EXPECT_FALSE(shows(kBasementLocked));
    EXPECT_EQ(stored("Foyer", "BasementDoor"), "open");
    EXPECT_EQ(stored("Foyer", "LivingRoomDoor"), "open");
    // Unlocking takes one tap and going down another, so the hall must still be on show after this
    // wait.
    d->advance(1.2);
    EXPECT_EQ(d->sceneClass(), "Foyer");
    // no music on unlocking
    EXPECT_TRUE(stored("MusicQues", "Foyer_01").is_null());

    tap("hit_Basement");
    EXPECT_EQ(newSounds(), Strings{"Steps"});
    EXPECT_TRUE(d->game().BlackOutRect->parent() != nullptr);  // a black-out, not a cross-fade
    EXPECT_TRUE(arrive("Basement"));
}

// cueSet means the drums cue is already in the MusicQues record, and musicPlaying that another
// song is on when the player goes down.
struct DrumsCase {
    const char* name;
    bool cueSet;
    bool musicPlaying;
    bool drumsStart;
};

TEST_F(FoyerScene, TheFirstWayDownInSilenceStartsTheDrumsOnce) {
    const DrumsCase cases[] = {
        {"first time, silence", false, false, true},
        {"first time, other music", false, true, false},
        {"cue used up, silence", true, false, false},
    };
    for (const DrumsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The basement door is already open, so a single tap goes down.
        eng::Json progress = {{"Foyer", {{"BasementDoor", "open"}}}};
        if (c.cueSet) progress["MusicQues"] = {{"Foyer_01", true}};
        ASSERT_TRUE(resume("Foyer", progress));
        if (c.musicPlaying) d->game().MusicObj->LoadKidsBells(true, 3, 0);
        d->advance(0.2);
        tap("hit_Basement");
        d->advance(0.2);
        const auto song = d->music();
        if (c.drumsStart) {
            EXPECT_EQ(song.value_or(""), "DeepDrums");
            EXPECT_EQ(stored("MusicQues", "Foyer_01"), true);
        } else {
            EXPECT_NE(song.value_or(""), "DeepDrums");
            // The cue is spent only when the drums really start. With other music on and no cue
            // set it stays null, so a later way down in silence can still start them; a cue that
            // was set before stays set.
            EXPECT_EQ(stored("MusicQues", "Foyer_01").is_null(), !c.cueSet);
        }
        EXPECT_TRUE(arrive("Basement"));
    }
}

// These pictures follow the SecondFloor and Bench records. There is no Foyer record here, so the
// hall has to read the other rooms' records itself.
TEST_F(FoyerScene, ShowsTheLandingDoorsAndTheBenchAsTheirRoomsLeftThem) {
    ASSERT_TRUE(
        resume("Foyer", {{"SecondFloor", {{"KidsRoomDoor", "open"}, {"BedRoomDoor", "open"}}},
                         {"Bench", {{"cover", "open"}}}}));
    EXPECT_FALSE(shows("element_foyer_bedroom_one_closed_v001a001"));
    EXPECT_FALSE(shows("element_foyer_bedroom_two_closed_v001a001"));
    EXPECT_TRUE(shows("element_foyer_bench_open_v001a001"));
}

struct RemarkCase {
    const char* region;
    const char* remark;
};

TEST_F(FoyerScene, RemarksAndTheWaysOut) {
    const RemarkCase remarks[] = {
        {"hit_rug", "A large and worn persian carpet."},
        {"hit_spider", "A rather large spider web."},
        {"hit_chandelier", "An elegent chandelier."},
    };
    ASSERT_TRUE(resume("Foyer"));
    for (const RemarkCase& c : remarks) {
        SCOPED_TRACE(c.region);
        tap(c.region);
        EXPECT_EQ(d->readoutText(), c.remark);
        tap(c.region);  // a second tap hides it again
        // Lets the bar finish hiding, so the next region's tap shows its own remark.
        d->advance(0.6);
        EXPECT_FALSE(d->readoutShown());
    }
    tap("hit_Stairs");
    EXPECT_EQ(newSounds(), Strings{"Steps"});
    EXPECT_TRUE(arrive("Stairs"));
}

}  // namespace
