// The stairs, the wall pictures, the landing and the hall: what each draws from the
// landing's and the lock's records, the doors and the hatch by state and armed item, the
// paintings one at a time, the music cues once per game, and the hall's delayed reveal.
#include <gtest/gtest.h>

#include "Game.h"
#include "kit/SceneTest.h"
#include "screens/ingamescreens/upperfloor/WallPics.h"
#include "screens/inventory/Inventory.h"

using Strings = std::vector<std::string>;

namespace {

// Each test resumes a scene from a small progress record, taps named regions and compares the
// pictures, sounds, readout and stored records that result. A new resume starts every table case
// from its own record, so one case leaves nothing for the next. Reading the new sounds also
// empties their list, so what a check sees depends on where the list was last read. Scene changes
// take time on the driver's clock: a test either waits for the arrival or runs the clock on to
// show that none comes.
class UpperLanding : public kit::SceneTest {};

// Only the exact string "open" under BedRoomDoor removes the closed door's picture. A missing
// record, another door's entry or the number 1 all leave it drawn.
TEST_F(UpperLanding, TheStairsDrawTheBedroomDoorClosedUntilItIsOpen) {
    const struct {
        eng::Json record;
        bool closed;
    } cases[] = {
        {nullptr, true},
        {{{"KidsRoomDoor", "open"}}, true},
        {{{"BedRoomDoor", "closed"}}, true},
        {{{"BedRoomDoor", 1}}, true},
        {{{"BedRoomDoor", "open"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.dump());
        eng::Json progress = eng::Json::object();
        // A null record leaves the SecondFloor key out altogether, which is how a game that never
        // touched the landing looks.
        if (!c.record.is_null()) progress["SecondFloor"] = c.record;
        ASSERT_TRUE(resume("Stairs", progress));
        EXPECT_EQ(shows("element_stairs_bedroom_one_open_v001a001"), c.closed);
        EXPECT_FALSE(d->tapGoBack());
    }
}

TEST_F(UpperLanding, ThePortraitsRemarksCycleAndSkipWhileOneIsShown) {
    ASSERT_TRUE(resume("Stairs"));
    tap("hit_painting");
    EXPECT_EQ(d->readoutText(), "Must be an family relative.");
    tap("hit_painting");  // only hides the bar, yet the counter moves on
    d->advance(0.5);
    EXPECT_FALSE(d->readoutShown());
    // The tap that hid the bar counted as a turn, so this one shows the remark of the third turn,
    // not the second.
    tap("hit_painting");
    EXPECT_EQ(d->readoutText(), "It looks very old.");
}

TEST_F(UpperLanding, OnePaintingHangsAsideAtATimeAndTheCoinIsTakenOnce) {
    ASSERT_TRUE(resume("WallPics"));
    // The cast to a reference throws if another scene is current, which fails the test at once.
    // The reference is last used before the move to the stairs.
    auto& pics = dynamic_cast<WallPics&>(current());
    tap("hit_PaintingOne");
    EXPECT_TRUE(pics.PaintingOneOpen);
    tap("hit_PaintingThree");  // swings three aside and one back, one thump
    // The list was not read after the first tap, so it holds one thump for each of the two taps,
    // although the second tap moved two paintings.
    EXPECT_EQ(newSounds(), (Strings{"Thump", "Thump"}));
    EXPECT_FALSE(pics.PaintingOneOpen);
    EXPECT_TRUE(pics.PaintingThreeOpen);
    EXPECT_EQ(pics.paintingThree->texture()->name, "element_painting3_off_v001a001");
    tap("hit_PaintingTwo");
    EXPECT_TRUE(pics.PaintingTwoOpen && !pics.PaintingThreeOpen);
    EXPECT_TRUE(shows("element_diploma_coin_v001a001"));
    EXPECT_TRUE(stored("WallPics").is_null());  // the tap that opened it took nothing
    tap("hit_CoinDiploma");
    EXPECT_EQ(stored("WallPics"), (eng::Json{{"CoinDiploma", "PickedUp"}}));
    EXPECT_TRUE(inv().holds("item_CoinDiploma"));
    EXPECT_FALSE(shows("element_diploma_coin_v001a001"));
    // Taking the coin brings up a close-up, which has to be closed before the painting can be
    // tapped again.
    ASSERT_TRUE(d->closeCloseUp());
    // This tap swings the painting back over the coin's place, so the coin's region must stop
    // answering. The next tap opens it again and finds no coin, because the record says it was
    // picked up.
    tap("hit_PaintingTwo");
    EXPECT_FALSE(regionAnswers("hit_CoinDiploma"));
    tap("hit_PaintingTwo");
    EXPECT_FALSE(shows("element_diploma_coin_v001a001"));
    // Drops the thumps of the last taps, so that the go-back's own sound stands alone in the next
    // check.
    newSounds();
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    EXPECT_FALSE(pics.PaintingTwoOpen);
    EXPECT_TRUE(arrive("Stairs"));
}

TEST_F(UpperLanding, TheHatchAnswersByStateAndArmedItem) {
    struct Case {
        const char* name;
        eng::Json record;
        const char* armed;
        Strings sounds;
        const char* remark;
        eng::Json after;  // the record afterwards
    };
    // A tap does one step at a time. With the hatch closed, an armed ladder only opens it, and a
    // second tap is needed to attach the ladder. A stored ladder doesn't skip the opening either:
    // the last case plays BoxOpen and keeps the Ladder entry beside the new Hatch entry.
    const Case cases[] = {
        {"closed, ladder armed", nullptr, "item_Ladder", {"BoxOpen"}, "", {{"Hatch", "open"}}},
        {"open, nothing armed",
         {{"Hatch", "open"}},
         "",
         {},
         "The hatch is too high. I can't reach it.",
         {{"Hatch", "open"}}},
        {"open, rope armed",
         {{"Hatch", "open"}},
         "item_Rope",
         {},
         "Good idea, but there's no way to attach the rope. I should look for another solution.",
         {{"Hatch", "open"}}},
        {"open, ladder armed",
         {{"Hatch", "open"}},
         "item_Ladder",
         {"ItemPlace", "LadderOpen"},
         "",
         {{"Hatch", "open"}, {"Ladder", "Attached"}}},
        {"ladder without the hatch open",
         {{"Ladder", "Attached"}},
         "",
         {"BoxOpen"},
         "",
         {{"Hatch", "open"}, {"Ladder", "Attached"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Json progress = eng::Json::object();
        if (!c.record.is_null()) progress["SecondFloor"] = c.record;
        ASSERT_TRUE(resume("SecondFloor", progress));
        if (*c.armed) arm(c.armed);
        tap("hit_Hatch");
        EXPECT_EQ(newSounds(), c.sounds);
        EXPECT_EQ(*c.remark ? d->readoutText() : "", c.remark);
        EXPECT_EQ(stored("SecondFloor"), c.after);
        EXPECT_FALSE(shows("element_2ndFloor_attic_closed_v001a001"));
        if (*c.armed) {
            // Only attaching the ladder uses up the armed item. The rope, and the ladder that was
            // armed when the hatch opened, stay in the inventory.
            EXPECT_EQ(inv().holds(c.armed), std::string(c.name) != "open, ladder armed");
        }
        // Gives a scene change time to show itself: none of these taps may climb, not even the one
        // that attaches the ladder.
        d->advance(1.6);
        EXPECT_EQ(d->sceneClass(), "SecondFloor");
    }
    // with the ladder up, the next tap climbs
    ASSERT_TRUE(
        resume("SecondFloor", {{"SecondFloor", {{"Hatch", "open"}, {"Ladder", "Attached"}}}}));
    EXPECT_TRUE(shows("element_ladder_v001a001"));
    tap("hit_Hatch");
    EXPECT_EQ(newSounds(), Strings{"Ladder"});
    EXPECT_EQ(stored("MusicQues", "SecondFloor_02"), true);
    EXPECT_TRUE(arrive("Attic"));
}

TEST_F(UpperLanding, TheMothersKeyUnlocksTheBedroomAndItsCueStartsOnce) {
    ASSERT_TRUE(resume("SecondFloor"));
    tap("hit_BedRoom");
    EXPECT_EQ(newSounds(), Strings{"LockedDoor"});
    EXPECT_EQ(d->readoutText(), "It's locked. There's a keyhole.");
    d->advance(2.8);
    arm("item_Rope");
    tap("hit_BedRoom");
    EXPECT_EQ(d->readoutText(), "That item doesn't unlock the door.");
    EXPECT_TRUE(inv().holds("item_Rope"));
    d->advance(2.8);
    arm("item_MomsKey");
    tap("hit_BedRoom");
    // The rope's tap also came after the last reading, so this list shows that refusing a wrong
    // item makes no sound.
    EXPECT_EQ(newSounds(), (Strings{"SuccessLow", "CreakyDoor"}));
    EXPECT_FALSE(inv().holds("item_MomsKey"));
    EXPECT_FALSE(inv().armedItem);
    EXPECT_EQ(stored("SecondFloor", "BedRoomDoor"), "open");
    // Unlocking uses up the key and stores the open door but doesn't walk through. The next tap
    // enters and starts the cue.
    EXPECT_EQ(d->sceneClass(), "SecondFloor");
    tap("hit_BedRoom");
    EXPECT_EQ(d->music(), "MainThemeReduced");
    EXPECT_EQ(stored("MusicQues", "SecondFloor_03"), true);
    EXPECT_TRUE(arrive("BedRoom"));
}

TEST_F(UpperLanding, TheHallOpensTheHeavyDoorTwoSecondsAfterItIsBuilt) {
    // The lock is solved but no HeavyDoor entry exists yet, the one state in which the delayed
    // reveal is due.
    const eng::Json solved = {{"WheelLock", {{"Solved", "yes"}}}, {"Hall", {{"LabDoor", "open"}}}};
    ASSERT_TRUE(resume("Hall", solved));
    EXPECT_TRUE(shows("element_heavy_door_closed_v001a002"));
    EXPECT_FALSE(shows("element_lab_door_closed_v001a002"));
    // leaving during the delay cancels the reveal; the next entry plays it again
    tap("hit_WheelLock");
    // Runs past the two seconds, so a reveal that had outlived the hall would have stored its
    // entry by now.
    d->advance(2.5);
    EXPECT_TRUE(stored("Hall", "HeavyDoor").is_null());
    EXPECT_TRUE(arrive("WheelLock"));
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_TRUE(arrive("Hall"));
    newSounds();
    // The delay counts from the building of the hall and the arrival has already used part of it,
    // so 0.6 s more completes it.
    d->advance(0.6);
    EXPECT_EQ(newSounds(), Strings{"HeavyStoneDrag"});
    EXPECT_FALSE(shows("element_heavy_door_closed_v001a002"));
    // The reveal adds its entry to the hall's record and must keep the lab door's.
    EXPECT_EQ(stored("Hall"), (eng::Json{{"HeavyDoor", "open"}, {"LabDoor", "open"}}));
    // open for good: no sound at the next entry, and the door leads to the dome
    ASSERT_TRUE(
        resume("Hall", {{"WheelLock", {{"Solved", "yes"}}}, {"Hall", {{"HeavyDoor", "open"}}}}));
    EXPECT_FALSE(shows("element_heavy_door_closed_v001a002"));
    d->advance(2.5);
    EXPECT_TRUE(newSounds().empty());
    // The same region led to the wheel lock while the heavy door was closed.
    tap("hit_WheelLock");
    EXPECT_EQ(stored("MusicQues", "Hall_01"), true);
    EXPECT_TRUE(arrive("Telescope"));
}

TEST_F(UpperLanding, TheLockedLabDoorRefusesByArmedItem) {
    // Either key gets the remark about keys, and another item gets a general one.
    const struct {
        const char* armed;
        const char* remark;
    } cases[] = {
        {"", "The door is locked."},
        {"item_MomsKey", "The key doesn't fit."},
        {"item_GoldKey", "The key doesn't fit."},
        {"item_Rope", "That doesn't unlock the door."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armed);
        ASSERT_TRUE(resume("Hall"));
        if (*c.armed) arm(c.armed);
        tap("hit_LabDoor");
        EXPECT_EQ(newSounds(), Strings{"LockedDoor"});
        EXPECT_EQ(d->readoutText(), c.remark);
        EXPECT_TRUE(stored("Hall").is_null());
        if (*c.armed) {
            // A refused item stays armed, unlike the mother's key, which the bedroom door takes.
            EXPECT_EQ(d->armedItem(), c.armed);
        }
    }
}

}  // namespace
