// The coffee table close-up: the mask and the sphere's pictures for each saved state, the
// sky's remark and the three ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LivingSideFixture.h"
#include "screens/ingamescreens/groundfloor/CoffeeTable.h"

namespace {

using livingside::LivingSide;
using livingside::shown;

// One saved state and what the table must show for it. `records` is JSON text handed to `enter` as
// the saved progress. `statuette` does two jobs: an empty string means the picture is hidden, and
// any other value is both the expected texture and the name of its picture in the layout.
struct Look {
    const char* name;
    const char* records;
    bool mask;
    const char* statuette;  // its texture when shown, "" when hidden
    bool key, lights;
};

class CoffeeTableLooks : public LivingSide, public ::testing::WithParamInterface<Look> {};

TEST_P(CoffeeTableLooks, FollowTheRecords) {
    const Look& c = GetParam();
    enter("CoffeeTable", eng::Json::parse(c.records));
    auto& table = as<CoffeeTable>();
    EXPECT_EQ(shown(table.mask), c.mask);
    // Tests the first character, so "" expects a hidden statuette and any name a visible one.
    EXPECT_EQ(shown(table.statuette), *c.statuette != 0);
    if (*c.statuette) {
        EXPECT_TRUE(showing(table.statuette, c.statuette));
        // The expected height is looked up under the texture's own name, so a swapped texture must
        // also sit where the layout puts that picture.
        const auto place = layoutOf("CoffeeTable").picture(c.statuette);
        ASSERT_TRUE(place);
        EXPECT_FLOAT_EQ(table.statuette->y(), place->y);
    }
    EXPECT_EQ(shown(table.key), c.key);
    EXPECT_EQ(shown(table.rowLights), c.lights);
    EXPECT_FALSE(placeholderShown());
}

// A solved sphere decides the picture even without the statuette word: {"Solved":"yes"} alone
// gives the open shelf, the key and the lights. "LabKey":"PickedUp" then hides only the key.
// "Solved":"no" counts as unsolved, and a book entry without "Mask" leaves the mask in place.
INSTANTIATE_TEST_SUITE_P(
    States, CoffeeTableLooks,
    ::testing::Values(
        Look{"NewGame", "{}", true, "", false, false},
        Look{"MaskTaken", R"({"CoffeeTableCloseUp":{"Mask":"PickedUp","Book":"open"}})", false, "",
             false, false},
        Look{"OnlyTheBookOpened", R"({"CoffeeTableCloseUp":{"Book":"closed"}})", true, "", false,
             false},
        Look{"StatuetteAttached", R"({"ArmSphere":{"Statuette":"attached"}})", true,
             "element_statuette_v001a001", false, true},
        Look{"SolvedKeyWaiting", R"({"ArmSphere":{"Statuette":"attached","Solved":"yes"}})", true,
             "element_shelf_open_v001a001", true, true},
        Look{"SolvedKeyTaken",
             R"({"ArmSphere":{"Statuette":"attached","Solved":"yes","LabKey":"PickedUp"}})", true,
             "element_shelf_open_v001a001", false, true},
        Look{"SolvedWithoutAStatuetteWord", R"({"ArmSphere":{"Solved":"yes"}})", true,
             "element_shelf_open_v001a001", true, true},
        Look{"PressedButNotAttached", R"({"ArmSphere":{"Pos01":"red","Solved":"no"}})", true, "",
             false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingSide, CoffeeTableSkyRemarkTogglesTheBar) {
    enter("CoffeeTable");
    tap("hit_sky");
    EXPECT_EQ(readout(), "The sky is clear outside.");
    EXPECT_TRUE(sounds().empty());
    d->advance(0.5);
    // The same region both opens and dismisses the remark, so this second tap must not show the
    // text again.
    tap("hit_sky");  // while it shows: the bar goes away
    d->advance(0.5);
    EXPECT_FALSE(d->readoutShown());
    EXPECT_EQ(d->sceneClass(), "CoffeeTable");
}

// One way out: an empty `region` leaves through `goBack`, and `sounds` is the complete list
// expected, so {} demands silence.
struct Way {
    const char* name;
    const char* region;  // "" for the go-back
    const char* to;
    std::vector<std::string> sounds;
};

class CoffeeTableWays : public LivingSide, public ::testing::WithParamInterface<Way> {};

TEST_P(CoffeeTableWays, CrossFade) {
    const Way& w = GetParam();
    enter("CoffeeTable");
    if (*w.region)
        tap(w.region);
    else
        goBack();
    EXPECT_EQ(sounds(), w.sounds);
    // Checked before `arrive`, while the change of scene is still under way.
    ASSERT_NE(d->host()->snapshot(), nullptr);
    arrive(w.to);
    // Tags and textures are looked at only after arrival, when the table's scene must have let
    // them go.
    for (const char* tag : {"coffeeTable_01", "coffeeTable_02", "coffeeTable_03"})
        EXPECT_FALSE(tagSet(tag)) << tag;
    EXPECT_FALSE(hasTexture("plate_coffee_table_v001a004"));
    EXPECT_FALSE(hasTexture("element_mask_v001a001"));
}

INSTANTIATE_TEST_SUITE_P(Exits, CoffeeTableWays,
                         ::testing::Values(Way{"TableTop", "hit_CloseUp", "CoffeeTableCloseUp", {}},
                                           Way{"Sphere", "hit_ArmSphere", "ArmSphere", {}},
                                           Way{"GoBack", "", "LivingRoom", {"Powm"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingSide, CoffeeTableWritesNothingButTheCurrentRoom) {
    enter("CoffeeTable");
    // Taken after entry, so it already holds the room's class and name; comparing the whole store
    // catches any key the tap might add.
    const eng::Json before = d->store(Save::kProgressStore);
    tap("hit_sky");
    EXPECT_EQ(d->store(Save::kProgressStore), before);
    EXPECT_EQ(before["CurrentRoomClass"], "CoffeeTable");
    EXPECT_EQ(before["CurrentRoomName"], "CoffeeTableObj");
}

}  // namespace
