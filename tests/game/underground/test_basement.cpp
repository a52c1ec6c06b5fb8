// The basement: its remarks, the ladder, the sarcophagus seen from afar, the lion door's
// reveal (its flag saved first, dropped with the scene, kept under a departing fade) and
// the drums on the first walk into the cave.
#include <gtest/gtest.h>

#include "Game.h"
#include "kit/SceneTest.h"
#include "screens/Scene.h"
#include "screens/sounds/Music.h"

using Strings = std::vector<std::string>;

namespace {

class BasementScene : public kit::SceneTest {};

const char* kDoorOpen = "element_lionDoorOpen_v001a002";
const char* kLadder = "element_ladder_v001a002";
const char* kCoffinOpen = "element_coffin_lid_open_v001a002";
const char* kCoffinClosed = "element_coffin_lid_closed_v001a002";
const eng::Json kGemSet = {{"LionDoor", {{"Solved", "yes"}}}};

TEST_F(BasementScene, AFirstVisitShowsEverythingClosedAndWritesNothing) {
    ASSERT_TRUE(resume("Basement"));
    EXPECT_EQ(alphaOf(kCoffinClosed), 1);
    // The lid pictures exclude each other: the one not in use gives -1, which is no alpha, while
    // the picture of the open door is there at 0, ready to be revealed.
    EXPECT_EQ(alphaOf(kCoffinOpen), -1);
    EXPECT_EQ(alphaOf(kLadder), 1);
    EXPECT_EQ(alphaOf(kDoorOpen), 0);
    EXPECT_FALSE(d->tapGoBack());
    EXPECT_EQ(stored("CurrentRoomClass"), "Basement");
    struct Remark {
        const char* region;
        const char* text;
    };
    for (const Remark& r :
         {Remark{"hit_walls", "This house must have been built on a much older structure."},
          Remark{"hit_floor", "The floor is covered with sand and stone."},
          Remark{"hit_tourch", "A burning torch? Not the safest form of home decor."},
          Remark{"hit_junk", "Nothing useful, just junk."}}) {
        SCOPED_TRACE(r.region);
        tap(r.region);
        EXPECT_EQ(d->readoutText(), r.text);
        EXPECT_TRUE(newSounds().empty());
        d->advance(2.8);
    }
    // Four remarks have been given and the room still has no record. Without the gem the door then
    // leads to its close-up, not to the cave.
    EXPECT_TRUE(stored("Basement").is_null());
    tap("hit_LionDoor");
    EXPECT_TRUE(arrive("LionDoor"));
}

TEST_F(BasementScene, TheLadderIsTakenOnceAndStaysGone) {
    ASSERT_TRUE(resume("Basement"));
    tap("hit_Ladder");
    EXPECT_EQ(alphaOf(kLadder), 0);
    EXPECT_EQ(stored("Basement", "Ladder"), "PickedUp");
    EXPECT_EQ(d->armedItem(), "item_Ladder");
    EXPECT_EQ(newSounds().at(0), "ItemPickUp");
    ASSERT_TRUE(d->closeCloseUp());
    // Empties the list of sounds, so that the next check sees only what the second tap makes.
    newSounds();
    tap("hit_Ladder");
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(stored("Inventory").size(), 1u);

    ASSERT_TRUE(resume("Basement", {{"Basement", {{"Ladder", "PickedUp"}}}}));
    EXPECT_EQ(alphaOf(kLadder), 0);
}

TEST_F(BasementScene, TheSarcophagusShowsAsItsCloseUpLeftIt) {
    // The lid's state is read from the close-up's own record, Coffin, not from the basement's.
    ASSERT_TRUE(resume("Basement", {{"Coffin", {{"Lid", "open"}}}}));
    EXPECT_EQ(alphaOf(kCoffinOpen), 1);
    EXPECT_EQ(alphaOf(kCoffinClosed), -1);
    tap("hit_Coffin");
    EXPECT_TRUE(newSounds().empty());
    EXPECT_TRUE(arrive("Coffin"));
}

TEST_F(BasementScene, TheFirstEntryAfterTheGemSavesTheFlagAndOpensTwoSecondsLater) {
    ASSERT_TRUE(resume("Basement", kGemSet));
    // resume() let 1.2 s of the delay pass already
    EXPECT_EQ(stored("Basement", "LionDoor"), "open");
    EXPECT_EQ(alphaOf(kDoorOpen), 0);
    EXPECT_TRUE(regionCovers("hit_LionDoor", "hit_LionDoor"));
    // This makes 1.2 + 0.9 = 2.1 seconds since entry, just past the two-second delay; after 1.2
    // the door's picture was still at 0.
    d->advance(0.9);
    EXPECT_EQ(newSounds(), (Strings{"SuccessLow", "HeavyStoneDrag"}));
    EXPECT_EQ(alphaOf(kDoorOpen), 1);
    // The reveal also changes the tap region: hit_LionDoor now holds the point of the layout's
    // open-door shape.
    EXPECT_TRUE(regionCovers("hit_LionDoor", "hit_LionDoor_open"));

    // every later entry: open at once, silently
    ASSERT_TRUE(resume("Basement",
                       {{"LionDoor", {{"Solved", "yes"}}}, {"Basement", {{"LionDoor", "open"}}}}));
    EXPECT_EQ(alphaOf(kDoorOpen), 1);
    // Longer than the delay, so a reveal started by mistake would be heard.
    d->advance(2.5);
    EXPECT_TRUE(newSounds().empty());
}

TEST_F(BasementScene, DuringTheDelayTheDoorLeadsIntoTheCave) {
    ASSERT_TRUE(resume("Basement", kGemSet));
    // Only 1.2 of the two seconds have passed, so the open door is not yet to be seen. The tap
    // follows the flag saved on entry.
    tap("hit_LionDoor");
    EXPECT_TRUE(arrive("Cave"));
}

// Left through the menu during the delay the opening is dropped with the scene; left by
// the stairs just before it, it still plays under the black-out.
TEST_F(BasementScene, TheRevealGoesWithTheSceneButNotWithItsDepartingFade) {
    // from the sarcophagus, so that the menu is tapped the moment the basement is built
    ASSERT_TRUE(resume("Coffin", kGemSet));
    ASSERT_TRUE(d->tapGoBack());
    // Stops as soon as the basement is built, where resume() would have used up 1.2 seconds of the
    // delay.
    ASSERT_TRUE(
        d->advanceUntil([&] { return d->sceneClass() == "Basement" && d->scene()->built(); }));
    EXPECT_EQ(stored("Basement", "LionDoor"), "open");
    tapMenuButton();
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    // Three seconds outlast the delay. The door is open because the saved flag shows it so on
    // entry, and neither sound may come from the dropped reveal.
    d->advance(3);
    EXPECT_EQ(alphaOf(kDoorOpen), 1);
    for (const std::string& s : newSounds()) {
        EXPECT_NE(s, "HeavyStoneDrag");
        EXPECT_NE(s, "SuccessLow");
    }

    ASSERT_TRUE(resume("Basement", kGemSet));
    // The stairs are tapped 1.8 seconds in; the reveal falls due 0.2 seconds later, within the 0.3
    // advanced below, so its sounds follow the steps.
    d->advance(0.6);
    tap("hit_Foyer");
    d->advance(0.3);
    EXPECT_EQ(newSounds(), (Strings{"Steps", "SuccessLow", "HeavyStoneDrag"}));
    EXPECT_TRUE(arrive("Foyer"));
}

TEST_F(BasementScene, TheDrumsStartWithTheFirstSilentWalkIntoTheCave) {
    const eng::Json open = {{"LionDoor", {{"Solved", "yes"}}},
                            {"Basement", {{"LionDoor", "open"}}}};
    struct Case {
        const char* name;
        eng::Json cues;  // "MusicQues" before, null for none
        bool songPlaying;
        bool starts;
    };
    // The drums need an unused cue and no song playing. Other cues do not stop them, and a value
    // that is not a map counts as no cues.
    const Case cases[] = {
        {"no cues yet", nullptr, false, true},
        {"other cues", {{"Foyer_01", true}}, false, true},
        {"cue used", {{"Basement_01", true}}, false, false},
        {"a song plays", nullptr, true, false},
        {"cues not a map", "junk", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Json progress = open;
        if (!c.cues.is_null()) progress["MusicQues"] = c.cues;
        ASSERT_TRUE(resume("Basement", progress));
        if (c.songPlaying) {
            d->game().MusicObj->LoadSciFMidnightChorus(true, 3, 0);
            ASSERT_TRUE(d->advanceUntil([&] { return d->music().has_value(); }, 5));
        }
        tap("hit_LionDoor");
        EXPECT_TRUE(newSounds().empty());
        if (c.starts) {
            EXPECT_EQ(d->music(), "DeepDrums");
            EXPECT_EQ(stored("MusicQues", "Basement_01"), true);
        } else {
            // A walk without drums leaves the cue as it was: still absent when a song was playing,
            // so a later walk can start them, and still true when it was used before.
            EXPECT_NE(d->music(), "DeepDrums");
            EXPECT_EQ(stored("MusicQues", "Basement_01"),
                      c.cues.is_null() ? eng::Json() : eng::Json(true));
        }
        // Writing the new cue must add to the map and not replace it.
        if (c.cues.is_object() && c.cues.contains("Foyer_01")) {
            EXPECT_EQ(stored("MusicQues", "Foyer_01"), true);
        }
        EXPECT_TRUE(arrive("Cave"));
    }
}

}  // namespace
