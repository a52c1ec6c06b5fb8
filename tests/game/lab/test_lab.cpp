// The laboratory: its three ways on, the machine taking the filled tubes, the extraction of
// the power tube with its busy time and its music cue, and what it shows of the desk.
#include <gtest/gtest.h>

#include "Game.h"
#include "kit/SceneTest.h"
#include "screens/ingamescreens/lab/Lab.h"
#include "screens/sounds/Music.h"

namespace {

using Strings = std::vector<std::string>;

// Adds nothing to the base fixture; it only gives the tests of this room a suite name of their
// own.
class LabRoom : public kit::SceneTest {};

// The Lab record with both filled tubes in the machine and no PowerTube key. The extraction tests
// depend on that gap: once PowerTube says "Extracted", an entry does not run the extraction again.
// A test that needs another key adds it to a copy.
const eng::Json kBothIn = {{"TubeGreenFilled", "attached"}, {"TubeRedFilled", "attached"}};

TEST_F(LabRoom, FirstVisitShowsTheDeskUntouchedAndTheMachineLeadsToTheMicroscope) {
    // Once with nothing armed and once with an item the machine does not take: both must lead on
    // to the microscope.
    for (const char* armed : {"", "item_Matches"}) {
        SCOPED_TRACE(armed);
        ASSERT_TRUE(resume("Lab"));
        Lab& room = scene<Lab>();
        EXPECT_FALSE(visible(room.computerScreen));
        EXPECT_EQ(textureOf(room.cover), "element_computer_cover_v001a002");
        EXPECT_TRUE(visible(room.tubeRed) && visible(room.tubeGreen));
        EXPECT_TRUE(visible(room.emptyPowerTube));
        // The empty string's first character is zero, so the first pass arms nothing.
        if (*armed) arm(armed);
        tap("hit_Machine");
        EXPECT_TRUE(newSounds().empty());
        // Looked at right after the tap, while the change of scene is still under way: the black
        // rectangle has a parent only when the change is a black-out and not a cross-fade.
        EXPECT_TRUE(d->game().BlackOutRect->parent() != nullptr);  // a black-out
        EXPECT_TRUE(arrive("BioPuzzle"));
        // The armed item, or the lack of one, comes through the change of scene: the machine did
        // not use the matches up.
        EXPECT_EQ(d->armedItem(), armed);
    }
}

TEST_F(LabRoom, TheOtherWaysOut) {
    // `region` is a tap region except for "goback", a marker that makes the loop use the go-back
    // instead. `crossFade` false means a black-out is expected.
    struct Way {
        const char* region;
        const char* to;
        bool crossFade;
    };
    for (const Way& w : {Way{"hit_ChemSet", "ChemSet", true}, Way{"hit_Desk", "Desk", true},
                         Way{"goback", "Hall", false}}) {
        SCOPED_TRACE(w.region);
        ASSERT_TRUE(resume("Lab"));
        if (std::string(w.region) == "goback") {
            ASSERT_TRUE(d->tapGoBack());
            EXPECT_EQ(newSounds(), Strings{"Powm"});
        } else {
            tap(w.region);
            EXPECT_TRUE(newSounds().empty());
        }
        EXPECT_EQ(d->game().BlackOutRect->parent() != nullptr, !w.crossFade);
        EXPECT_TRUE(arrive(w.to));
    }
}

TEST_F(LabRoom, TheMachineTakesEachFilledTube) {
    // The pictures are named by pointers to members because each pass builds a new room:
    // `room.*t.pic` looks the picture up in the scene of that pass. `other` is the picture of the
    // tube that was not placed, which must stay hidden.
    struct Tube {
        const char* item;
        const char* sub;
        std::shared_ptr<eng::Image> Lab::*pic;
        std::shared_ptr<eng::Image> Lab::*other;
    };
    for (const Tube& t : {Tube{"item_TubeGreenFilled", "TubeGreenFilled", &Lab::tubeGreenOnMachine,
                               &Lab::tubeRedOnMachine},
                          Tube{"item_TubeRedFilled", "TubeRedFilled", &Lab::tubeRedOnMachine,
                               &Lab::tubeGreenOnMachine}}) {
        SCOPED_TRACE(t.item);
        ASSERT_TRUE(resume("Lab"));
        arm(t.item);
        // Drops whatever was heard up to here, arming included, so that the next check sees the
        // tap's sounds alone.
        newSounds();
        tap("hit_Machine");
        EXPECT_EQ(newSounds(), (Strings{"ItemPlace", "Thump"}));
        Lab& room = scene<Lab>();
        EXPECT_TRUE(visible(room.*t.pic));
        EXPECT_FALSE(visible(room.*t.other));
        EXPECT_EQ(stored("Lab", t.sub), "attached");
        EXPECT_FALSE(held(t.item));
        EXPECT_EQ(d->armedItem(), "");
        // Half a second without a change of scene shows that the tap which places a tube does not
        // also lead on to the microscope.
        d->advance(0.5);
        EXPECT_EQ(d->sceneClass(), "Lab");
        tap("hit_Machine");  // no tube armed: on to the microscope
        EXPECT_TRUE(arrive("BioPuzzle"));
    }
}

TEST_F(LabRoom, TheExtractionRunsOnceWithItsSoundsAndCue) {
    ASSERT_TRUE(resume(
        "Lab", {{"Lab", kBothIn}, {"BioPuzzle", {{"Solved", "yes"}, {"Extracted", "yes"}}}}));
    // This reference is good only as long as the room stands; nothing may read it after the
    // arrival at the microscope below.
    Lab& room = scene<Lab>();
    // The room is already locked before the delayed call has run, so no tap can slip in between
    // the entry and the first fade.
    EXPECT_TRUE(room.animating);
    // resume() waited 1.2 s; the delayed call comes at 1.25 s
    d->advance(0.2);
    EXPECT_EQ(newSounds(), Strings{"Machine"});
    // The record is written when the delayed call starts the fades, not when they end: at about
    // 1.4 s it already says "Extracted" while the tube cannot be taken yet.
    EXPECT_EQ(stored("Lab", "PowerTube"), "Extracted");
    // nothing answers while the fades run, the go-back included
    EXPECT_TRUE(d->tapGoBack());
    tap("hit_Machine");
    EXPECT_EQ(d->sceneClass(), "Lab");
    EXPECT_FALSE(held("item_PowerTube"));
    // Long enough for the fades to finish: the lock is released, the second sound has come, and
    // the pictures have changed from full tubes to empty ones.
    d->advance(2.0);
    EXPECT_FALSE(room.animating);
    EXPECT_EQ(newSounds(), Strings{"SuccessLow"});
    EXPECT_TRUE(visible(room.PowerTube) && visible(room.emptyTubes));
    EXPECT_FALSE(visible(room.emptyPowerTube) || visible(room.tubeGreenOnMachine) ||
                 visible(room.tubeRedOnMachine));
    EXPECT_EQ(stored("MusicQues", "Lab_01"), true);
    // The cue is in the record first; the track is looked for half a second later. With no music
    // at all, value_or gives "", which fails the comparison instead of reading an empty optional.
    d->advance(0.5);
    EXPECT_EQ(d->music().value_or(""), "MidnightChorus");

    // With the power tube waiting, the same region hands it over instead of leading on, and it
    // arrives armed.
    tap("hit_Machine");
    EXPECT_TRUE(held("item_PowerTube"));
    EXPECT_EQ(d->armedItem(), "item_PowerTube");
    EXPECT_FALSE(visible(room.PowerTube));
    EXPECT_EQ(stored("Lab", "PowerTube"), "PickedUp");
    // The pick-up leaves a close-up open, which has to go before the room can be tapped again.
    ASSERT_TRUE(d->closeCloseUp());
    tap("hit_Machine");  // the power tube armed counts as nothing: on to the microscope
    EXPECT_TRUE(arrive("BioPuzzle"));
}

TEST_F(LabRoom, WithMusicPlayingTheExtractionSetsNoCue) {
    ASSERT_TRUE(resume("Lab", {{"Lab", kBothIn}, {"BioPuzzle", {{"Extracted", "yes"}}}}));
    // Started at about 1.2 s, just ahead of the call at 1.25 s, so the extraction finds music
    // already playing. The extraction itself still has to go through; only the cue is left out.
    d->game().MusicObj->LoadKidsBells(true, 3, 0);
    d->advance(3);
    EXPECT_EQ(stored("Lab", "PowerTube"), "Extracted");
    EXPECT_TRUE(stored("MusicQues", "Lab_01").is_null());
    EXPECT_NE(d->music().value_or(""), "MidnightChorus");
}

TEST_F(LabRoom, LaterEntriesShowTheMachineAsTheRecordSays) {
    // `extracted` stands for BioPuzzle's record, `powerTube` for Lab's own. The three flags after
    // them are the pictures expected.
    struct Case {
        const char* powerTube;  // "" absent
        bool extracted;
        bool powerTubeShown, emptyTubesShown, tubesInShown;
    };
    const Case cases[] = {
        {"Extracted", true, true, true, false},
        {"PickedUp", true, false, true, false},
        // the panel not pressed yet: the tubes wait in the machine, whatever PowerTube says
        {"Extracted", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.powerTube) + (c.extracted ? " extracted" : ""));
        // A copy, so the key added here does not reach the other tests through the shared
        // constant.
        eng::Json labRec = kBothIn;
        labRec["PowerTube"] = c.powerTube;
        eng::Json progress = {{"Lab", labRec}};
        if (c.extracted) progress["BioPuzzle"] = {{"Extracted", "yes"}};
        ASSERT_TRUE(resume("Lab", progress));
        // On top of the 1.2 s that resume() waits, this passes both the 1.25 s of the delayed call
        // and the fades, so an extraction run by mistake would have been heard.
        d->advance(3.5);
        Lab& room = scene<Lab>();
        EXPECT_FALSE(room.animating);
        EXPECT_TRUE(newSounds().empty());  // no extraction again
        EXPECT_EQ(visible(room.PowerTube), c.powerTubeShown);
        EXPECT_EQ(visible(room.emptyTubes), c.emptyTubesShown);
        EXPECT_EQ(visible(room.tubeGreenOnMachine), c.tubesInShown);
        EXPECT_EQ(visible(room.emptyPowerTube), !c.extracted);
    }
}

// Stopped before the delayed call ran (a restart, or the menu button, which ends the room's
// pending steps at once), the next entry extracts again; stopped after it, the tweens go
// with the room, and the next entry shows the extracted state and offers no cue.
TEST_F(LabRoom, AnExtractionCutShortLeavesASoundRecord) {
    const eng::Json due = {{"Lab", kBothIn}, {"BioPuzzle", {{"Extracted", "yes"}}}};
    ASSERT_TRUE(resume("Lab", due));
    d->restart();
    ASSERT_TRUE(d->toMenu());
    EXPECT_TRUE(stored("Lab", "PowerTube").is_null());
    ASSERT_TRUE(d->startPlay());
    newSounds();
    // Counted from the new entry, 1.3 s is just past the 1.25 s delay, so the extraction has
    // started afresh.
    d->advance(1.3);
    EXPECT_EQ(newSounds(), Strings{"Machine"});

    ASSERT_TRUE(resume("Lab", due));  // 1.2 s after the build: the call is due at 1.25 s
    ASSERT_TRUE((tapMenuButton() && d->toMenu()));
    EXPECT_TRUE(stored("Lab", "PowerTube").is_null());

    // The third argument replaces the usual wait of 1.2 s: at 1.4 s the call has run, but its
    // fades have not ended.
    ASSERT_TRUE(resume("Lab", due, 1.4));
    ASSERT_TRUE((tapMenuButton() && d->toMenu()));
    EXPECT_EQ(stored("Lab", "PowerTube"), "Extracted");
    ASSERT_TRUE(d->startPlay());
    d->advance(3.5);
    Lab& room = scene<Lab>();
    EXPECT_FALSE(room.animating);
    EXPECT_TRUE(visible(room.PowerTube) && visible(room.emptyTubes));
    // The fades were cut before the cue was recorded, and an entry that finds the tube extracted
    // does not record it afterwards.
    EXPECT_TRUE(stored("MusicQues", "Lab_01").is_null());
}

TEST_F(LabRoom, ShowsTheDeskAsTheDeskScenesLeftIt) {
    // `progress` holds the records of other scenes, since the room draws the desk from what those
    // scenes saved. Desk's Computer key decides whether the screen shows at all; Computer's Solved
    // key only picks between the terminal and the desktop picture, so "solved, power off" stays
    // dark.
    struct Case {
        const char* name;
        eng::Json progress;
        const char* cover;
        const char* screen;  // "" hidden
        bool greenOnDesk, redOnDesk;
    };
    const Case cases[] = {
        {"lid off, power off",
         {{"Desk", {{"Lid", "open"}, {"HeatSink", "attached"}}}},
         "element_computer_cover_off_v001a002",
         "",
         true,
         true},
        {"power on, login",
         {{"Desk", {{"Computer", "On"}, {"HeatSink", "attached"}}}},
         "element_computer_cover_v001a002",
         "element_computer_screen_terminal_v001a002",
         true,
         true},
        {"power on, solved",
         {{"Desk", {{"Computer", "On"}}}, {"Computer", {{"Solved", "yes"}}}},
         "element_computer_cover_v001a002",
         "element_computer_screen_desktop_v001a002",
         true,
         true},
        {"solved, power off",
         {{"Computer", {{"Solved", "yes"}}}},
         "element_computer_cover_v001a002",
         "",
         true,
         true},
        {"tubes taken",
         {{"DeskDetail", {{"TubeGreen", "PickedUp"}, {"TubeRed", "PickedUp"}}}},
         "element_computer_cover_v001a002",
         "",
         false,
         false},
        {"a record that is no map",
         {{"Desk", "open"}, {"DeskDetail", 3}},
         "element_computer_cover_v001a002",
         "",
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(resume("Lab", c.progress));
        Lab& room = scene<Lab>();
        EXPECT_EQ(textureOf(room.cover), c.cover);
        EXPECT_EQ(visible(room.computerScreen), *c.screen != 0);
        // The texture is compared only when a screen is expected; for a hidden one the row names
        // none.
        if (*c.screen) {
            EXPECT_EQ(textureOf(room.computerScreen), c.screen);
        }
        EXPECT_EQ(visible(room.tubeGreen), c.greenOnDesk);
        EXPECT_EQ(visible(room.tubeRed), c.redOnDesk);
        // A missing record falls back to null on the expected side, so this covers both cases: a
        // record that was there is unchanged, and one that was not has not been created.
        EXPECT_EQ(stored("Computer"), c.progress.value("Computer", eng::Json()));  // read only
    }
}

}  // namespace
