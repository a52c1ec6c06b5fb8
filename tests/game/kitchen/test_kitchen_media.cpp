// The drawings of the kitchen and the grounds as the scenes use them: every region drawn,
// apart from the others but where a scene says so, clear of the go-back where the scene's
// tests stand by themselves, and clear of the HUD's lower corners.
#include <gtest/gtest.h>

#include <utility>

#include "kit/SceneChecks.h"
#include "kit/SceneTest.h"

namespace {

// What one scene hands to kit::drawingFault(). An overlap between two listed shapes is a fault
// unless the pair stands in mayOverlap, so a new shape has to be added to the regions, and a pair
// only where the scene copes with both.
struct Drawing {
    const char* scene;
    // A region with two outlines is listed twice, the second time with "_open", because each
    // outline is a shape of its own.
    std::vector<std::string> regions;  // every shape the scene draws its regions from
    bool clearOfGoBack;                // its tests stand by themselves (or it has a go-back)
    // Shapes that may overlap: never in force together, or one answers inside the other.
    std::vector<std::pair<std::string, std::string>> mayOverlap;
};

// Built on the first call and kept for the run. The suite's registration below may therefore call
// it during static initialisation, with no concern for the order of globals.
const std::vector<Drawing>& drawings() {
    // A pair left out is a check too. The drawers allow hit_LeftDrawer with hit_BatteryOne, since
    // the battery lies inside the closed outline, but not hit_LeftDrawer_open with it: a tap on
    // the emptied place would then close the drawer. Likewise the oven's small doors may share a
    // strip while closed, but their open outlines are not paired and must stand apart.
    static const std::vector<Drawing> list = {
        {"Kitchen",
         {"hit_Cabinet", "hit_Drawers", "hit_Fridge", "hit_Table", "hit_Backyard", "hit_Oven"},
         true,
         {}},
        {"KitchenTable", {"hit_Recipe"}, true, {}},
        {"Backyard",
         {"hit_TreeHouse", "hit_Well", "hit_Vista", "hit_limbs", "hit_grass", "hit_sky"},
         true,
         {}},
        {"Vista",
         {"hit_station", "hit_sky", "hit_town", "hit_bike"},
         true,
         {{"hit_sky", "hit_station"}}},
        {"KitchenDrawers",
         {"hit_BatteryOne", "hit_LeftDrawer", "hit_LeftDrawer_open", "hit_BatteryTwo",
          "hit_RightDrawer", "hit_RightDrawer_open"},
         true,
         {{"hit_LeftDrawer", "hit_LeftDrawer_open"},
          {"hit_LeftDrawer", "hit_BatteryOne"},
          {"hit_RightDrawer", "hit_RightDrawer_open"},
          {"hit_RightDrawer", "hit_BatteryTwo"}}},
        {"KitchenCabinet",
         {"hit_AminoAcids", "hit_LeftDoor", "hit_LeftDoor_open", "hit_RightDoor",
          "hit_RightDoor_open"},
         true,
         {{"hit_LeftDoor", "hit_LeftDoor_open"},
          {"hit_RightDoor", "hit_RightDoor_open"},
          {"hit_RightDoor", "hit_AminoAcids"}}},
        {"Oven",
         {"hit_Matches", "hit_Pot", "hit_BigDoor", "hit_BigDoor_open", "hit_UpperDoor",
          "hit_UpperDoor_open", "hit_LowerDoor", "hit_LowerDoor_open"},
         true,
         {{"hit_BigDoor", "hit_BigDoor_open"},
          {"hit_BigDoor", "hit_Pot"},
          {"hit_UpperDoor", "hit_UpperDoor_open"},
          {"hit_LowerDoor", "hit_LowerDoor_open"},
          {"hit_UpperDoor", "hit_LowerDoor"}}},
        {"Fridge",
         {"hit_upperDoor", "hit_upperDoor_open", "hit_lowerDoor", "hit_lowerDoor_open",
          "hit_orangeBottle", "hit_food", "hit_sink"},
         true,
         {{"hit_upperDoor", "hit_upperDoor_open"},
          {"hit_lowerDoor", "hit_lowerDoor_open"},
          {"hit_upperDoor", "hit_lowerDoor"},
          {"hit_upperDoor_open", "hit_lowerDoor"},
          {"hit_upperDoor_open", "hit_lowerDoor_open"},
          {"hit_upperDoor", "hit_orangeBottle"},
          {"hit_upperDoor", "hit_lowerDoor_open"},
          {"hit_lowerDoor", "hit_food"},
          {"hit_upperDoor", "hit_food"},
          {"hit_lowerDoor_open", "hit_food"},
          {"hit_upperDoor_open", "hit_orangeBottle"}}},
        {"Well", {"hit_LittleHouse", "hit_Hole"}, true, {{"hit_Hole", "hit_LittleHouse"}}},
        {"TreeHouse",
         {"hit_Arduino", "hit_phantom", "hit_battle", "hit_monster", "hit_toys", "hit_gascan",
          "hit_plane", "hit_window"},
         true,
         {}},
        {"Arduino",
         {"hit_Computer", "hit_HeatSink", "hit_Batteries", "hit_Controller", "hit_InLay",
          "hit_ScrewDriver", "hit_OilSpritzer", "hit_Lid", "hit_Lid_open"},
         true,
         {{"hit_InLay", "hit_ScrewDriver"},
          {"hit_InLay", "hit_OilSpritzer"},
          {"hit_ScrewDriver", "hit_OilSpritzer"},
          {"hit_Lid", "hit_Lid_open"},
          {"hit_Lid", "hit_InLay"},
          {"hit_Lid", "hit_ScrewDriver"},
          {"hit_Lid", "hit_OilSpritzer"}}},
    };
    return list;
}

// Prints just the scene when a case fails, instead of a dump of the whole struct.
void PrintTo(const Drawing& dr, std::ostream* os) {
    *os << dr.scene;
}

// Plain TestWithParam without the scene fixture: the check works from the names in the row, and no
// scene is resumed.
class KitchenDrawings : public ::testing::TestWithParam<Drawing> {};

TEST_P(KitchenDrawings, RegionsAreDrawnApartAndClearOfTheHud) {
    const Drawing& dr = GetParam();
    // The fault comes back as text and is empty when there is none. Comparing it with "" instead
    // of testing a flag puts the description into the failure message.
    EXPECT_EQ(kit::drawingFault(dr.scene, dr.regions, dr.clearOfGoBack, dr.mayOverlap), "");
}

// The scene's name is the case's suffix, so each scene may have one row only; further shapes go
// into the row it has.
INSTANTIATE_TEST_SUITE_P(Kitchen, KitchenDrawings, ::testing::ValuesIn(drawings()),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
