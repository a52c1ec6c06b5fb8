// The cave and the vault door: what the cave shows of its close-ups, its ways out, the
// vault's reveal after the keypad is solved and the chorus on the first way into the
// tunnel; the vault door's remarks and the calculator set in as its keypad.
#include <gtest/gtest.h>

#include "Game.h"
#include "kit/SceneTest.h"
#include "screens/Scene.h"
#include "screens/sounds/Music.h"

using Strings = std::vector<std::string>;

namespace {

// Plays the cave and the vault door through the whole game: a test resumes a scene from a JSON
// progress record, taps regions and advances the clock, then reads back pictures, remarks, sounds
// and the stored record. Reading the sounds also clears them, so a check covers what was played
// since the one before. The reveal hangs on two records, the solved keypad and the cave's own mark
// of an open vault, and the cave tests differ mainly in which of them they start with. The vault
// tests follow the calculator from the inventory into the recess and on to the keypad.
class CaveScene : public kit::SceneTest {};

// Keypad solved but no Cave record yet: the state in which the reveal is still due. A test that
// wants the vault open from the start adds Cave/Vault = open to its own copy.
const eng::Json kSolved = {{"Calculator", {{"Solved", "yes"}}},
                           {"Vault", {{"Calculator", "attached"}}}};
const char* kVaultOpen = "element_vault_open_v001a001";

TEST_F(CaveScene, ItShowsWhatWasDoneInItsCloseUps) {
    struct Case {
        const char* name;
        eng::Json progress;
        std::vector<bool> shown;  // calculator, open vault, fetus, sun, root, fire
    };
    // Each item answers to its own entry: with the fetus coin and the root taken, places 2 and 4
    // (from 0) turn false and the sun coin at 3 still shows. The fire works the other way round
    // and needs an entry to appear. A calculator attached but not solved shows without opening the
    // vault.
    const Case cases[] = {
        {"a first visit", {}, {false, false, true, true, true, false}},
        {"sun coin taken",
         {{"MagicDesk", {{"SunCoin", "PickedUp"}}}},
         {false, false, true, false, true, false}},
        {"fetus coin and root taken",
         {{"MagicDesk", {{"FetusCoin", "PickedUp"}, {"ToguRoot", "PickedUp"}}}},
         {false, false, false, true, false, false}},
        {"fire lit, calculator in",
         {{"Cauldron", {{"fire", "lit"}}}, {"Vault", {{"Calculator", "attached"}}}},
         {true, false, true, true, true, true}},
        {"vault opened before",
         {{"Calculator", {{"Solved", "yes"}}},
          {"Vault", {{"Calculator", "attached"}}},
          {"Cave", {{"Vault", "open"}}}},
         {true, true, true, true, true, false}},
    };
    // Same order as the flags in each row; the loop pairs the two by index, and its 6 is the
    // length of both.
    const char* pictures[] = {"element_calculator_v001a001", kVaultOpen,
                              "element_fetusCoin_v001a001",  "element_sunCoin_v001a001",
                              "element_toguroot_v001a002",   "element_fire_lit_v001a002"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(resume("Cave", c.progress));
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(shows(pictures[i]), c.shown[i]) << pictures[i];
        EXPECT_TRUE(newSounds().empty());
    }
}

TEST_F(CaveScene, ItsWaysOut) {
    struct Case {
        const char* region;
        const char* next;
    };
    for (const Case& c : {Case{"hit_MagicDesk", "MagicDesk"}, Case{"hit_Cauldron", "Cauldron"},
                          Case{"hit_vault_door", "Vault"}}) {
        SCOPED_TRACE(c.region);
        ASSERT_TRUE(resume("Cave"));
        tap(c.region);
        EXPECT_TRUE(newSounds().empty());
        EXPECT_TRUE(arrive(c.next));
    }
    ASSERT_TRUE(resume("Cave"));
    tap("hit_stalactites");
    EXPECT_EQ(d->readoutText(), "A group of stalactites.");
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    d->advance(0.3);
    EXPECT_NE(d->game().BlackOutRect->parent(), nullptr);  // by black-out
    EXPECT_TRUE(arrive("Basement"));
}

TEST_F(CaveScene, TheVaultOpensOnceAfterTwoAndAHalfSecondsWithoutTaps) {
    ASSERT_TRUE(resume("Cave", kSolved));  // 1.2 s of the wait are gone
    // The record is already written while the picture still waits, which is what lets a game left
    // in between come back with the vault open.
    EXPECT_EQ(stored("Cave", "Vault"), "open");
    EXPECT_FALSE(shows(kVaultOpen));
    tap("hit_stalactites");
    // True here says that the tap was made, not that the scene was left; the class check below
    // shows it is still the cave.
    ASSERT_TRUE(d->tapGoBack());
    tap("hit_vault_door");
    d->advance(1);
    EXPECT_TRUE(newSounds().empty());
    EXPECT_FALSE(d->readoutShown());
    EXPECT_EQ(d->sceneClass(), "Cave");
    // 1.2 + 1 = 2.2 s was too early; 0.4 s more makes 2.6 s, just past the 2.5.
    d->advance(0.4);
    EXPECT_EQ(newSounds(), Strings{"HeavyStoneDrag"});
    EXPECT_TRUE(shows(kVaultOpen));
    EXPECT_TRUE(shows("element_calculator_v001a001"));
    tap("hit_vault_door");
    EXPECT_TRUE(arrive("Tunnel"));
}

TEST_F(CaveScene, LeftDuringTheWaitItShowsTheVaultOpenSilentlyOnResume) {
    ASSERT_TRUE(resume("Cave", kSolved));
    tapMenuButton();
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    EXPECT_TRUE(shows(kVaultOpen));
    // Longer than the whole wait, so a reveal started again by the resume would be heard here.
    d->advance(3);
    for (const std::string& s : newSounds()) EXPECT_NE(s, "HeavyStoneDrag");
    tap("hit_stalactites");  // taps answer at once
    EXPECT_EQ(d->readoutText(), "A group of stalactites.");
}

TEST_F(CaveScene, TheChorusStartsWithTheFirstSilentWayIntoTheTunnel) {
    struct Case {
        const char* name;
        eng::Json cues;
        bool songPlaying;
        bool starts;
    };
    // A start blocked by another song doesn't spend the cue: in the last row Cave_01 stays unset,
    // whereas a start stores it as true.
    const Case cases[] = {
        {"no cues yet", nullptr, false, true},
        {"cue used", {{"Cave_01", true}}, false, false},
        {"a song plays", {{"Basement_01", true}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Json progress = kSolved;
        // With the vault already open there is no reveal, so the door answers the tap below at
        // once.
        progress["Cave"] = {{"Vault", "open"}};
        if (!c.cues.is_null()) progress["MusicQues"] = c.cues;
        ASSERT_TRUE(resume("Cave", progress));
        if (c.songPlaying) {
            d->game().MusicObj->LoadDeepDrums(true, 3, 0);
            // The tap has to come when a song is really playing; otherwise this row would repeat
            // the silent first one.
            ASSERT_TRUE(d->advanceUntil([&] { return d->music().has_value(); }, 5));
        }
        tap("hit_vault_door");
        EXPECT_EQ(d->music() == std::optional<std::string>("MidnightChorus"), c.starts);
        const bool usedBefore = c.cues.is_object() && c.cues.contains("Cave_01");
        EXPECT_EQ(stored("MusicQues", "Cave_01") == eng::Json(true), c.starts || usedBefore);
        EXPECT_TRUE(arrive("Tunnel"));
    }
}

class VaultScene : public kit::SceneTest {};

TEST_F(VaultScene, TheCalculatorGoesIntoTheRecessAndThenLeadsToTheKeypad) {
    ASSERT_TRUE(resume("Vault"));
    tap("hit_history");
    EXPECT_EQ(d->readoutText(), "\"History\" is scrawled on the vault door.");
    // A tap while a remark is up would only hide it, so each remark gets time to go before the
    // next tap.
    d->advance(2.8);
    tap("hit_wheel");
    EXPECT_EQ(d->readoutText(), "It's sealed. I can't turn it.");
    d->advance(2.8);
    tap("hit_calculator");
    EXPECT_EQ(d->readoutText(), "It looks like where a keypad would go...");
    d->advance(2.8);
    arm("item_Gem");
    tap("hit_calculator");
    EXPECT_EQ(d->readoutText(), "That doesn't work.");
    EXPECT_EQ(d->armedItem(), "item_Gem");
    EXPECT_TRUE(stored("Vault").is_null());
    arm("item_Calculator");
    tap("hit_calculator");
    EXPECT_EQ(newSounds(), Strings{"ItemPlace"});
    EXPECT_EQ(d->armedItem(), "");
    // Both armed items were in the inventory; the calculator is used up and the gem stays. The
    // size is asserted first because the next line indexes into the list.
    ASSERT_EQ(stored("Inventory").size(), 1u);
    EXPECT_EQ(stored("Inventory")[0][0], "item_Gem");
    EXPECT_TRUE(shows("element_calculator_on_v001a001"));
    EXPECT_EQ(stored("Vault"), (eng::Json{{"Calculator", "attached"}}));
    EXPECT_EQ(d->sceneClass(), "Vault");
    tap("hit_calculator");
    EXPECT_TRUE(arrive("Calculator"));
}

TEST_F(VaultScene, OnceInTheRecessLeadsStraightToTheKeypadWhateverIsArmed) {
    ASSERT_TRUE(resume("Vault", {{"Vault", {{"Calculator", "attached"}}}}));
    EXPECT_TRUE(shows("element_calculator_on_v001a001"));
    arm("item_Gem");
    // The same gem was refused at the empty recess; with the calculator in, the armed item no
    // longer matters.
    tap("hit_calculator");
    EXPECT_TRUE(newSounds().empty());
    EXPECT_FALSE(d->readoutShown());
    EXPECT_TRUE(arrive("Calculator"));
    EXPECT_EQ(d->armedItem(), "item_Gem");
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_TRUE(arrive("Vault"));
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_TRUE(arrive("Cave"));
}

}  // namespace
