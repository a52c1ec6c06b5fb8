// The rocket hangar, its switch box and the hatch platform: the remarks and their counters,
// the lever pulled once and the roof's reveal it leads to, the hatch's inscription, its
// opening after the code panel and where the hatch leads.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game.h"
#include "Save.h"
#include "kit/SceneTest.h"
#include "screens/GamePlayHandler.h"
#include "screens/Scene.h"
#include "screens/hud/Menu.h"
#include "screens/sounds/Music.h"

using Strings = std::vector<std::string>;

namespace {

class HangerScene : public kit::SceneTest {};
class HatchScene : public kit::SceneTest {};

const eng::Json kLeverPulled = {{"HangerSwitch", {{"Lever", "open"}}}};

TEST_F(HangerScene, RemarksCycleByTheirCountersFromZeroOnEveryEntry) {
    ASSERT_TRUE(resume("Hanger"));
    const Strings rocket = {"That is a big rocket.", "That is a big rocket.",
                            "This looks like the propsultion section.", "That is a big rocket."};
    for (const std::string& want : rocket) {
        tap("hit_rocket");
        EXPECT_EQ(d->readoutText(), want);
        d->advance(2.8);
    }
    tap("hit_capsule");
    EXPECT_EQ(d->readoutText(), "I think that's life support area of the rocket.");
    d->advance(2.8);
    tap("hit_capsule");
    EXPECT_NE(d->readoutText().find("LEO"), std::string::npos) << d->readoutText();
    d->advance(2.8);
    tap("hit_capsule");
    EXPECT_EQ(d->readoutText(), "I believe that it is the launch capsule.");
    d->advance(2.8);
    tap("hit_wall");
    EXPECT_EQ(d->readoutText(), "The walls here must bear an incredible amount of force.");
    d->advance(2.8);
    tap("hit_roof");
    EXPECT_EQ(d->readoutText(), "The opening to the hanger dome is closed.");
    d->advance(2.8);

    // A tap that only hides a showing remark still moves the counter.
    ASSERT_TRUE(resume("Hanger"));
    tap("hit_rocket");
    d->advance(0.5);
    tap("hit_rocket");
    EXPECT_FALSE(d->readoutShown() && d->readoutText() != "That is a big rocket.");
    d->advance(2.8);
    tap("hit_rocket");
    EXPECT_EQ(d->readoutText(), "This looks like the propsultion section.");
}

TEST_F(HangerScene, ShowsTheRoofSwitchAndHatchFromTheirRecords) {
    struct Case {
        const char* name;
        eng::Json progress;
        bool roof, switchThrown, hatchOpen;
    };
    const Case cases[] = {
        {"new", eng::Json::object(), true, false, false},
        {"roof open",
         {{"HangerSwitch", {{"Lever", "open"}}}, {"Hanger", {{"Roof", "open"}}}},
         false,
         true,
         false},
        // the hatch follows its own record alone, whatever the lever
        {"hatch open", {{"Hatch", {{"Door", "open"}}}}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(resume("Hanger", c.progress));
        EXPECT_EQ(shows("roof_v001a002"), c.roof);
        EXPECT_EQ(shows("element_switch_v001a002"), c.switchThrown);
        EXPECT_EQ(shows("element_hatch_v001a001"), c.hatchOpen);
        EXPECT_TRUE(newSounds().empty());
    }
}

TEST_F(HangerScene, TheLeverOpensTheRoofByItsRevealOnce) {
    ASSERT_TRUE(resume("HangerSwitch"));
    tap("hit_screen");
    EXPECT_EQ(d->readoutText(), "The screen indicates that the hanger is closed.");
    d->advance(2.8);
    tap("hit_lever");
    EXPECT_EQ(newSounds(), Strings{"MetalBoxClose"});
    EXPECT_EQ(stored("HangerSwitch", "Lever"), "open");  // saved before the wait
    EXPECT_TRUE(shows("element_switch_open_v001a002"));
    // during the second after the pull nothing answers, the go-back included
    tap("hit_buttons");
    EXPECT_FALSE(d->readoutShown());
    EXPECT_TRUE(d->tapGoBack());
    EXPECT_TRUE(newSounds().empty());
    d->advance(1.0);
    // the hangar is built beneath the cross-fade at once and starts its reveal
    EXPECT_EQ(newSounds(), (Strings{"EnergyPulse", "PowerUp", "AirRelease"}));
    EXPECT_EQ(d->sceneClass(), "Hanger");
    EXPECT_EQ(stored("Hanger", "Roof"), "open");
    EXPECT_TRUE(shows("element_switch_v001a002"));
    d->advance(1.25);
    EXPECT_EQ(newSounds(), Strings{"StoneDrag"});
    EXPECT_TRUE(shows("roof_v001a002"));
    d->advance(1.5);
    EXPECT_EQ(newSounds(), (Strings{"AirRelease", "EnergyPulse"}));
    EXPECT_FALSE(shows("roof_v001a002"));

    // back in the switch box: the lever stays pulled
    tap("hit_HangerSwitch");
    ASSERT_TRUE(arrive("HangerSwitch"));
    EXPECT_TRUE(shows("element_switch_open_v001a002"));
    tap("hit_lever");
    EXPECT_EQ(d->readoutText(), "The lever will not move.");
    d->advance(2.8);
    tap("hit_screen");
    EXPECT_EQ(d->readoutText(), "The screen indicates that the hanger is open.");
    newSounds();
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    ASSERT_TRUE(arrive("Hanger"));
    EXPECT_FALSE(shows("roof_v001a002"));
    EXPECT_TRUE(newSounds().empty());
}

// The roof's record is written when the reveal starts: its remark says open before the
// roof moves, and leaving then drops the pending steps with the scene; the next entry
// shows the roof open at once.
TEST_F(HangerScene, TheRevealIsSavedAtItsStartAndGoesWithTheScene) {
    ASSERT_TRUE(toMenu());
    Save& save = *d->game().SavedGame;
    save.ClearSavedGame();
    save.DeclareSavedGame();
    save.SaveRoomData("HangerSwitch", {{"Lever", "open"}});
    save.SaveCurrentRoom("Hanger", "HangerObj");
    ASSERT_TRUE(d->startPlay());
    EXPECT_EQ(stored("Hanger", "Roof"), "open");
    d->advance(1.02);  // the resume's black-out has cleared; the roof has not moved yet
    tap("hit_roof");
    EXPECT_EQ(d->readoutText(), "The dome's roof is open to the night sky.");
    GamePlayHandler* h = d->host();
    ASSERT_TRUE(h && h->MenuButtonObj && h->MenuButtonObj->picture);
    const eng::Rect r = h->MenuButtonObj->picture->boundsIn(nullptr);
    d->tap(r.x + r.w / 2, r.y + r.h / 2);
    newSounds();
    d->advance(3);  // the roof would have finished opening by now
    const Strings leaving = newSounds();
    EXPECT_EQ(std::count(leaving.begin(), leaving.end(), "EnergyPulse"), 0);
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    d->advance(1.2);
    EXPECT_EQ(d->sceneClass(), "Hanger");
    EXPECT_FALSE(shows("roof_v001a002"));
    const Strings entry = newSounds();
    EXPECT_EQ(std::count(entry.begin(), entry.end(), "AirRelease"), 0);
}

TEST_F(HangerScene, WaysOut) {
    struct Case {
        const char* tap;  // "" for the go-back
        const char* sound;
        const char* leadsTo;
    };
    const Case cases[] = {
        {"", "Powm", "Tunnel"},
        {"hit_HangerSwitch", "", "HangerSwitch"},
        {"hit_Hatch", "MetalSteps", "Hatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leadsTo);
        ASSERT_TRUE(resume("Hanger"));
        if (*c.tap)
            tap(c.tap);
        else
            ASSERT_TRUE(d->tapGoBack());
        EXPECT_EQ(newSounds(), *c.sound ? Strings{c.sound} : Strings{});
        EXPECT_TRUE(arrive(c.leadsTo));
    }
}

TEST_F(HatchScene, BeforeSolvingTheHatchLeadsToItsPanelAndTheInscriptionGivesTheClue) {
    ASSERT_TRUE(resume("Hatch", kLeverPulled));
    EXPECT_FALSE(shows("element_hatch_open_v001a001"));
    const std::pair<const char*, const char*> remarks[] = {
        {"hit_floor", "This metal platform arm is quite sturdy."},
        {"hit_left", "It's a long way done."},
        {"hit_right", "Better I don't get off the platform."},
        {"hit_emblem", "The inscription reads: 'Alpha Leonis,' beneath the sign of the lion."},
    };
    for (const auto& [region, text] : remarks) {
        tap(region);
        EXPECT_EQ(d->readoutText(), text);
        d->advance(2.8);
    }
    tap("hit_HatchPuzzle");
    EXPECT_TRUE(newSounds().empty());
    EXPECT_TRUE(arrive("HatchPuzzle"));
    ASSERT_TRUE(resume("Hatch"));
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"MetalSteps"});
    EXPECT_TRUE(arrive("Hanger"));
}

TEST_F(HatchScene, TheFirstEntryAfterSolvingOpensTheHatchAfterTwoSeconds) {
    ASSERT_TRUE(toMenu());
    Save& save = *d->game().SavedGame;
    save.ClearSavedGame();
    save.DeclareSavedGame();
    save.SaveRoomData("HatchPuzzle", {{"Solved", "yes"}});
    save.SaveCurrentRoom("Hatch", "HatchObj");
    ASSERT_TRUE(d->startPlay());
    // saved from the first moment of the entry
    EXPECT_EQ(stored("Hatch", "Door"), "open");
    newSounds();
    d->advance(1.0);
    EXPECT_FALSE(shows("element_hatch_open_v001a001"));
    EXPECT_FALSE(regionAnswers("hit_emblem"));
    // every tap is ignored while the opening is pending, the go-back's included
    tap("hit_floor");
    EXPECT_FALSE(d->readoutShown());
    EXPECT_TRUE(d->tapGoBack());
    EXPECT_EQ(d->sceneClass(), "Hatch");
    ASSERT_TRUE(d->advanceUntil([&] { return shows("element_hatch_open_v001a001"); }, 1.5));
    EXPECT_EQ(newSounds(), (Strings{"MetalBoxOpen", "AirRelease"}));
    EXPECT_EQ(d->music(), "TheThing");
    d->advance(2.8);
    tap("hit_HatchPuzzle");
    EXPECT_TRUE(arrive("Capsule"));
}

TEST_F(HatchScene, AnOpenedHatchShowsOpenAtOnceWithoutSoundOrMusic) {
    ASSERT_TRUE(
        resume("Hatch", {{"HatchPuzzle", {{"Solved", "yes"}}}, {"Hatch", {{"Door", "open"}}}}));
    EXPECT_TRUE(shows("element_hatch_open_v001a001"));
    EXPECT_FALSE(regionAnswers("hit_emblem"));
    d->advance(2.5);
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(d->music(), std::nullopt);
}

}  // namespace
