// The cauldron: the two pours and the pot handed back, the ingredients in any order with
// their sounds, the fire and the shared matches, the test tube, the remarks by the record,
// the pictures restored on entry, and the theme on the way out once the brew is done.
#include <gtest/gtest.h>

#include "Game.h"
#include "kit/SceneTest.h"
#include "screens/sounds/Music.h"

using Strings = std::vector<std::string>;

namespace {

class CauldronScene : public kit::SceneTest {
  protected:
    // The cauldron resumed with `record` (null: none) and `item` armed.
    void enterWith(const eng::Json& record, const char* item = nullptr,
                   const eng::Json& more = eng::Json::object()) {
        // A null record leaves the Cauldron key out altogether, which the scene tells apart from
        // an empty map. A failed resume ends only this helper, not the test that called it, as a
        // fatal assertion returns from its own function alone.
        eng::Json progress = more;
        if (!record.is_null()) progress["Cauldron"] = record;
        ASSERT_TRUE(resume("Cauldron", progress));
        if (item) arm(item);
    }
};

const char* kHalf = "element_water__half_filled_v001a002";
const char* kFull = "element_water_filled_v001a002";
const char* kGreen = "element_water_filled_green_v001a002";
const char* kAcids = "element_acids_v001a002";
const char* kRoot = "toguRoot_v001a002";
const char* kFire = "element_flameOn_v001a003";
const char* kSteam = "element_bubbles_v001a003";

TEST_F(CauldronScene, IngredientsGoInAnyTimeWithTheSoundOfWhatIsInThePot) {
    struct Case {
        const char* item;
        eng::Json record;
        Strings sounds;
        const char* shows;  // the picture that fades in, "" none
    };
    // What is in the pot picks the second sound: water at either level gives a splash, the orange
    // bottle without water a thump. Into an empty pot the root makes only the placing sound and
    // the amino acids none, while the bottle splashes by itself. A picture comes up only when the
    // water is full.
    const Case cases[] = {
        {"item_OrangeBottle", nullptr, {"ItemPlace", "SplashTwo"}, ""},
        {"item_AminoAcids", nullptr, {}, ""},
        {"item_ToguRoot", nullptr, {"ItemPlace"}, ""},
        {"item_AminoAcids", {{"OrangeBottle", "attached"}}, {"ItemPlace", "Thump"}, ""},
        {"item_ToguRoot", {{"OrangeBottle", "attached"}}, {"ItemPlace", "Thump"}, ""},
        {"item_AminoAcids", {{"water", "half"}}, {"ItemPlace", "SplashTwo"}, ""},
        {"item_ToguRoot", {{"water", "half"}}, {"ItemPlace", "SplashTwo"}, ""},
        {"item_OrangeBottle", {{"water", "full"}}, {"ItemPlace", "SplashTwo"}, kGreen},
        {"item_AminoAcids", {{"water", "full"}}, {"ItemPlace", "SplashTwo"}, kAcids},
        {"item_ToguRoot", {{"water", "full"}}, {"ItemPlace", "SplashTwo"}, kRoot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " into " + c.record.dump());
        enterWith(c.record, c.item);
        tap("hit_mouth");
        EXPECT_EQ(newSounds(), c.sounds);
        // Dropping the five characters of "item_" gives the record's key: item_ToguRoot is stored
        // as ToguRoot.
        EXPECT_EQ(stored("Cauldron", std::string(c.item).substr(5)), "attached");
        EXPECT_EQ(d->armedItem(), "");
        EXPECT_TRUE(stored("Inventory").empty());
        d->advance(1.05);
        // pic == c.shows compares pointers, which works because the table holds these same
        // constants; a literal with the same text need not match. The empty string equals none of
        // them, so then no picture may show.
        for (const char* pic : {kGreen, kAcids, kRoot})
            EXPECT_EQ(shows(pic), pic == c.shows) << pic;
    }
}

TEST_F(CauldronScene, TwoPoursFillItAndTheFirstHandsThePotBack) {
    enterWith(nullptr, "item_PotFilled");
    tap("hit_mouth");
    EXPECT_EQ(newSounds().at(1), "WaterPour");
    // The outer parentheses keep the macro from splitting its arguments at the commas between the
    // braces.
    EXPECT_EQ(stored("Cauldron"), (eng::Json{{"water", "half"}}));
    EXPECT_EQ(d->armedItem(), "item_Pot");
    d->advance(1.05);
    EXPECT_TRUE(shows(kHalf));
    ASSERT_TRUE(d->closeCloseUp());

    // the second pour, the orange bottle and the root in before it: green, with the root
    enterWith({{"water", "half"}, {"OrangeBottle", "attached"}, {"ToguRoot", "attached"}},
              "item_PotFilled");
    // The ingredients were in the record before the water was full, so their pictures come with
    // this pour. The green water takes the place of the plain one, and the acids stay away because
    // AminoAcids is not in the record.
    tap("hit_mouth");
    EXPECT_EQ(newSounds(), (Strings{"ItemPlace", "WaterPour"}));
    EXPECT_EQ(stored("Cauldron", "water"), "full");
    EXPECT_EQ(d->armedItem(), "");
    EXPECT_TRUE(stored("Inventory").empty());
    d->advance(1.05);
    EXPECT_TRUE(shows(kGreen));
    EXPECT_TRUE(shows(kRoot));
    EXPECT_FALSE(shows(kFull));
    EXPECT_FALSE(shows(kAcids));
    EXPECT_TRUE(shows(kHalf));  // beneath, until the next entry

    // a third pot changes nothing
    enterWith({{"water", "full"}}, "item_PotFilled");
    EXPECT_FALSE(shows(kHalf));
    EXPECT_TRUE(shows(kFull));
    // The sounds play as for a pour that counts, but the filled pot is kept and the record stays
    // as it was.
    tap("hit_mouth");
    EXPECT_EQ(newSounds(), (Strings{"ItemPlace", "WaterPour"}));
    EXPECT_EQ(d->armedItem(), "item_PotFilled");
    EXPECT_EQ(stored("Cauldron"), (eng::Json{{"water", "full"}}));
}

TEST_F(CauldronScene, TheMatchesLightTheFireOnlyOnAFullCauldron) {
    struct Case {
        eng::Json record;
        const char* remark;  // "" none
    };
    const Case refused[] = {
        {nullptr, "I should add water before lighting the fire."},
        {{{"OrangeBottle", "attached"}}, "I should add water before lighting the fire."},
        {{{"water", "half"}}, "Still need to add more water before lighting the fire."},
        {{{"water", "full"}, {"fire", "lit"}}, ""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.record.dump());
        enterWith(c.record, "item_Matches");
        tap("hit_fire");
        EXPECT_TRUE(newSounds().empty());
        if (*c.remark)
            EXPECT_EQ(d->readoutText(), c.remark);
        else
            EXPECT_FALSE(d->readoutShown());
        // A refused tap writes nothing. In the null case this also checks that no empty record is
        // made, which would change the remarks.
        EXPECT_EQ(stored("Cauldron"), c.record);
        EXPECT_EQ(d->armedItem(), "item_Matches");
    }
    // lit first: the matches stay
    enterWith({{"water", "full"}}, "item_Matches");
    tap("hit_fire");
    EXPECT_EQ(newSounds(), Strings{"Match"});
    EXPECT_EQ(stored("Cauldron", "fire"), "lit");
    EXPECT_EQ(d->armedItem(), "item_Matches");
    // The lighting runs in stages: the match and the saved flag at the tap, the fire ball and
    // flames within 1.05 seconds, the boiling and steam within one second more. Each newSounds()
    // call takes what has come since the last one, so a stage lists only its own.
    d->advance(1.05);
    EXPECT_EQ(newSounds(), Strings{"FireBall"});
    EXPECT_TRUE(shows(kFire));
    d->advance(1);
    EXPECT_EQ(newSounds(), Strings{"WaterBoil"});
    EXPECT_TRUE(shows(kSteam));
    EXPECT_FALSE(d->readoutShown());
}

// Left through the menu while the flames and the steam still fade in: the fades go with
// the scene, and the steam's end never reaches the released scene.
TEST_F(CauldronScene, TheFadesGoWithTheSceneWhenPlayIsLeft) {
    enterWith({{"water", "full"}}, "item_Matches");
    tap("hit_fire");
    tapMenuButton();
    ASSERT_TRUE(d->toMenu());
    d->advance(2);
    for (const std::string& s : newSounds()) EXPECT_NE(s, "WaterBoil");
    // The flag was written at the tap and not at the end of a fade, so leaving early does not lose
    // the fire.
    EXPECT_EQ(stored("Cauldron", "fire"), "lit");
}

TEST_F(CauldronScene, LitAfterTheChemistrySetsBurnerItUsesTheMatchesUp) {
    enterWith({{"water", "full"}}, "item_Matches",
              {{"ChemSet", {{"Oil", "attached"}, {"Burned", "yes"}}}});
    // The matches go when the set's record has both the oil attached and the burner burned; the
    // second entry below has no oil, so they stay.
    tap("hit_fire");
    EXPECT_EQ(d->readoutText(), "I've use all the matches.");
    EXPECT_EQ(d->armedItem(), "");
    EXPECT_TRUE(stored("Inventory").empty());
    // a burner that never had its oil burned nothing
    enterWith({{"water", "full"}}, "item_Matches", {{"ChemSet", {{"Burned", "yes"}}}});
    tap("hit_fire");
    EXPECT_EQ(d->armedItem(), "item_Matches");
}

TEST_F(CauldronScene, TheTestTubeTurnsGreenOnlyWhenEverythingIsDone) {
    const eng::Json done = {{"water", "full"},
                            {"fire", "lit"},
                            {"OrangeBottle", "attached"},
                            {"AminoAcids", "attached"},
                            {"ToguRoot", "attached"}};
    enterWith(nullptr, "item_EmptyTestTube");
    tap("hit_mouth");
    EXPECT_EQ(d->readoutText(), "There's nothing in the cauldron to add to the test tube.");
    for (const char* missing : {"water", "fire", "OrangeBottle", "AminoAcids", "ToguRoot"}) {
        SCOPED_TRACE(missing);
        eng::Json r = done;
        // Each round takes one of the five conditions out of a copy, so that done stays whole for
        // the next. The round without water has a lit fire, which play does not reach, as the
        // matches are refused there.
        r.erase(missing);
        enterWith(r, "item_EmptyTestTube");
        tap("hit_mouth");
        EXPECT_EQ(d->readoutText(), "There's more to do before putting it in a test tube.");
        EXPECT_EQ(d->armedItem(), "item_EmptyTestTube");
    }
    enterWith(done, "item_EmptyTestTube");
    tap("hit_mouth");
    EXPECT_EQ(stored("Cauldron", "GreenTestTube"), "PickedUp");
    EXPECT_EQ(d->armedItem(), "item_GreenTestTube");
    // Stops here unless there is exactly one item, since the next line indexes into it. An
    // inventory entry is a list with the item's name first.
    ASSERT_EQ(stored("Inventory").size(), 1u);
    EXPECT_EQ(stored("Inventory")[0][0], "item_GreenTestTube");
}

TEST_F(CauldronScene, TheRemarksFollowTheRecord) {
    const eng::Json all = {{"water", "full"},
                           {"OrangeBottle", "attached"},
                           {"AminoAcids", "attached"},
                           {"ToguRoot", "attached"}};
    struct Case {
        eng::Json record;
        const char* mouth;
        const char* pit;
    };
    // The mouth's remark follows the water, then the ingredients, and does not ask for the fire:
    // with all in and nothing lit it already speaks of the test tube. A tube taken settles it even
    // with no ingredient in the record. Text in place of a map reads like no record.
    const Case cases[] = {
        {nullptr, "Looks like a cauldron. hmm...", "A fire pit."},
        {eng::Json::object(), "I should add water.",
         "I should add water to the cauldron then try to start a fire."},
        {{{"water", "half"}},
         "Needs more water.",
         "I should add more water before trying to start a fire."},
        {{{"water", "full"}}, "Bubble, Bubble, Toil and Trouble...", "I should start a fire."},
        {{{"water", "full"}, {"OrangeBottle", "attached"}}, "Ewww...", "I should start a fire."},
        {{{"water", "full"}, {"OrangeBottle", "attached"}, {"AminoAcids", "attached"}},
         "Not the most appetizing.",
         "I should start a fire."},
        {all, "I should put some of this into a test tube.", "I should start a fire."},
        {{{"water", "full"}, {"fire", "lit"}, {"GreenTestTube", "PickedUp"}},
         "I think I'm done here.",
         "The fire is burning steadily."},
        {"not a map", "Looks like a cauldron. hmm...", "A fire pit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.dump());
        enterWith(c.record, "item_Gem");  // an item it has no use for: the same remarks
        tap("hit_mouth");
        EXPECT_EQ(d->readoutText(), c.mouth);
        d->advance(2.8);
        tap("hit_fire");
        EXPECT_EQ(d->readoutText(), c.pit);
        EXPECT_TRUE(newSounds().empty());
    }
}

TEST_F(CauldronScene, TheThemeStartsOnceOnTheWayOutAfterTheBrew) {
    struct Case {
        const char* name;
        eng::Json record;
        eng::Json cues;
        bool starts;
    };
    const Case cases[] = {
        {"no record", nullptr, nullptr, false},
        {"not done", {{"water", "full"}}, nullptr, false},
        {"done", {{"GreenTestTube", "PickedUp"}}, nullptr, true},
        {"done, cue used", {{"GreenTestTube", "PickedUp"}}, {{"Cauldron_01", true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterWith(c.record, nullptr,
                  c.cues.is_null() ? eng::Json::object() : eng::Json{{"MusicQues", c.cues}});
        ASSERT_TRUE(d->tapGoBack());
        EXPECT_EQ(newSounds(), Strings{"Powm"});
        // Comparing with starts checks both ways, that the theme begins when it should and that it
        // is not playing otherwise. It is read before the arrival in the cave, so the theme must
        // start while leaving.
        EXPECT_EQ(d->music() == std::optional<std::string>("MainThemeReduced"), c.starts);
        // A cue map in this table must hold Cauldron_01, because one that is not null is taken to
        // mean the cue is set.
        EXPECT_EQ(stored("MusicQues", "Cauldron_01") == eng::Json(true),
                  c.starts || !c.cues.is_null());
        EXPECT_TRUE(arrive("Cave"));
    }
}

}  // namespace
