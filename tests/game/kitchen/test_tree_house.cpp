// The tree house: its remarks, the toolbox drawn from the lock's record, the way to the lock
// and the way down with the ladder and, once the screwdriver is taken, the reduced theme.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/SceneTest.h"
#include "screens/sounds/Music.h"

using Strings = std::vector<std::string>;

namespace {

using KitchenTreeHouse = kit::SceneTest;

// A row of the toolbox table. The name becomes the test's suffix, the record is JSON text, and the
// two flags say which of the open lid and open inlay pictures must show.
struct Look {
    const char* name;
    const char* arduino;  // the lock's record, "" none
    bool lid, inlay;
};

class TreeHouseLooks : public KitchenTreeHouse, public ::testing::WithParamInterface<Look> {};

TEST_P(TreeHouseLooks, MirrorTheToolbox) {
    eng::Json p = eng::Json::object();
    // An empty text leaves the "Arduino" key out altogether, so NoRecord covers a store without
    // the record rather than one with an empty object, and "" never reaches the parser.
    if (*GetParam().arduino) p["Arduino"] = eng::Json::parse(GetParam().arduino);
    ASSERT_TRUE(resume("TreeHouse", p));
    EXPECT_EQ(shows("element_toolboxLid_open_v001a001"), GetParam().lid);
    EXPECT_EQ(shows("element_toolboxInlay_open_v001a001"), GetParam().inlay);
}

// The inlay needs an open lid as well as not being removed. {"Lid":"open"} shows both pictures,
// adding "InLay":"Removed" hides the inlay, and a closed lid hides both.
INSTANTIATE_TEST_SUITE_P(
    Kitchen, TreeHouseLooks,
    ::testing::Values(Look{"NoRecord", "", false, false},
                      Look{"OpenWithInlay", R"({"Lid":"open"})", true, true},
                      Look{"OpenInlayOut", R"({"Lid":"open","InLay":"Removed"})", true, false},
                      Look{"ClosedAgain", R"({"Lid":"closed","InLay":"Removed"})", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Spot {
    const char* region;
    const char* remark;
};

class TreeHouseRemarks : public KitchenTreeHouse, public ::testing::WithParamInterface<Spot> {};

TEST_P(TreeHouseRemarks, AnswerATap) {
    ASSERT_TRUE(resume("TreeHouse"));
    tap(GetParam().region);
    EXPECT_EQ(readout(), GetParam().remark);
}

// Each test is named after its region: region + 4 skips the four characters of "hit_", so
// hit_phantom runs as phantom. A new row needs that prefix and a region not used before, since
// gtest wants unique names.
INSTANTIATE_TEST_SUITE_P(Kitchen, TreeHouseRemarks,
                         ::testing::Values(Spot{"hit_phantom", "\"Phantom of the Nebula\""},
                                           Spot{"hit_battle", "\"Battle for the Red Moon\""},
                                           Spot{"hit_monster", "\"Monster from the Marsh\""},
                                           Spot{"hit_toys", "Cool toys."},
                                           Spot{"hit_gascan", "An empty gas can and model rocket."},
                                           Spot{"hit_plane", "A model airplane."},
                                           Spot{"hit_window", "Seems like I can see to infinity."}),
                         [](const auto& info) { return std::string(info.param.region + 4); });

// A row for the way down. "starts" says whether the reduced theme must be the current song
// afterwards, "flagged" whether the Treehouse_01 cue must be stored as true. They are separate
// because a cue stored earlier stays true while nothing starts.
struct Down {
    const char* name;
    const char* arduino;
    const char* ques;   // MusicQues, "" none
    const char* music;  // playing already, "" none
    bool starts, flagged;
};

class TreeHouseWayDown : public KitchenTreeHouse, public ::testing::WithParamInterface<Down> {};

TEST_P(TreeHouseWayDown, LadderAndTheReducedTheme) {
    const Down& c = GetParam();
    eng::Json p = eng::Json::object();
    if (*c.arduino) p["Arduino"] = eng::Json::parse(c.arduino);
    if (*c.ques) p["MusicQues"] = eng::Json::parse(c.ques);
    ASSERT_TRUE(resume("TreeHouse", p));
    silence();
    // The row's song goes in after silence(), so the way down begins with exactly the music state
    // that the row describes.
    if (*c.music) d->game().MusicObj->currentSong = c.music;
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Ladder"});
    EXPECT_TRUE(blackingOut());
    // The comparison with true also covers a cue that was never stored: a null value is not equal
    // to true and counts as not flagged.
    EXPECT_EQ(stored("MusicQues", "Treehouse_01") == true, c.flagged);
    // An optional without a value differs from one holding a string, so having no current song
    // reads as "not started" without a separate check.
    EXPECT_EQ(d->game().MusicObj->currentSong == std::optional<std::string>("MainThemeReduced"),
              c.starts);
    // This is an implication: it bites where the row has cues and the theme starts, which is
    // BesideOtherCues alone. There Hall_01 must survive, so storing Treehouse_01 has to add to the
    // cue record and not replace it.
    EXPECT_TRUE(!*c.ques || !c.starts || stored("MusicQues", "Hall_01") == true);
    ASSERT_TRUE(arrive("Backyard"));
}

// The theme starts when the screwdriver is picked up, no song is playing and Treehouse_01 is not
// yet stored. WhileMusicPlays also shows that a way down without the theme leaves the cue unset,
// so it is not used up.
INSTANTIATE_TEST_SUITE_P(Kitchen, TreeHouseWayDown,
                         ::testing::Values(Down{"NewGame", "", "", "", false, false},
                                           Down{"ScrewDriverTaken",
                                                R"({"ScrewDriver":"PickedUp","Lid":"closed"})", "",
                                                "", true, true},
                                           Down{"BesideOtherCues", R"({"ScrewDriver":"PickedUp"})",
                                                R"({"Hall_01":true})", "", true, true},
                                           Down{"WhileMusicPlays", R"({"ScrewDriver":"PickedUp"})",
                                                "", "KidsBells", false, false},
                                           Down{"AlreadyPlayed", R"({"ScrewDriver":"PickedUp"})",
                                                R"({"Treehouse_01":true})", "", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitchenTreeHouse, WorkbenchCrossFadesToTheLockWhateverIsArmed) {
    ASSERT_TRUE(resume("TreeHouse"));
    // With the rope armed, the tap must still lead to the lock, with no sound and a cross-fade in
    // place of the ladder's blackout.
    arm("item_Rope");
    tap("hit_Arduino");
    EXPECT_TRUE(newSounds().empty());
    EXPECT_TRUE(crossFading());
    ASSERT_TRUE(arrive("Arduino"));
}

}  // namespace
