// The drawings of the upper floor as its scenes use them: every region a scene draws lies
// clear of the go-back (in a close-up) and of the HUD's lower corners, and a contact sheet
// of every scene as the driver renders it (upperfloor-contact.png in the working folder).
#include <gtest/gtest.h>

#include <filesystem>

#include "../groundfloor/GroundFloorTest.h"
#include "engine/display.h"
#include "screens/SceneLayout.h"

using groundfloor::RoomTest;
namespace fs = std::filesystem;

namespace {

struct Drawing {
    const char* scene;
    bool hasGoBack;
};
const Drawing kDrawings[] = {
    {"Stairs", false},         {"WallPics", true},         {"SecondFloor", false},
    {"Hall", false},           {"WheelLock", true},        {"BedRoom", true},
    {"BedRoomUnderBed", true}, {"BedroomPaintings", true}, {"Zovar", true},
    {"NightStand", true},      {"Vanity", true},           {"BathRoom", true},
    {"BathRoomCabinet", true}, {"BathTub", true},          {"Mirror", true},
};

TEST(UpperFloorDrawings, RegionsLieClearOfTheGoBackAndTheHudCorners) {
    const eng::Rect back{690, 0, 106, 90};
    const eng::Rect bag{0, 379, 100, 101}, box{601, 350, 199, 130};
    for (const Drawing& dr : kDrawings) {
        SCOPED_TRACE(dr.scene);
        const SceneLayout layout = SceneLayout::read(
            PlayDriver::defaultMediaDir() + "/graphics/InGame/" + dr.scene + "/layout.json");
        ASSERT_FALSE(layout.regions.empty());
        for (const auto& [name, corners] : layout.regions) {
            const eng::Polygon shape(corners);
            for (float y = 0.5f; y < 480; y += 3)
                for (float x = 0.5f; x < 800; x += 3) {
                    if (!shape.containsStagePoint({x, y})) continue;
                    ASSERT_FALSE(dr.hasGoBack && back.contains({x, y}))
                        << name << " at " << x << "," << y;
                    ASSERT_FALSE(bag.contains({x, y}) || box.contains({x, y}))
                        << name << " under the HUD at " << x << "," << y;
                }
        }
    }
}

class UpperFloorMedia : public RoomTest {};

TEST_F(UpperFloorMedia, ContactSheetOfEveryScene) {
    struct Shot {
        const char* name;
        const char* scene;
        eng::Json progress;
    };
    const Shot shots[] = {
        {"stairs", "Stairs", {}},
        {"wallpics", "WallPics", {}},
        {"landing", "SecondFloor", {}},
        {"landing_open",
         "SecondFloor",
         {{"SecondFloor",
           {{"KidsRoomDoor", "open"},
            {"BedRoomDoor", "open"},
            {"BathRoomDoor", "open"},
            {"Hatch", "open"},
            {"Ladder", "Attached"}}}}},
        {"hall", "Hall", {}},
        {"hall_open",
         "Hall",
         {{"Hall", {{"LabDoor", "open"}, {"HeavyDoor", "open"}}},
          {"WheelLock", {{"Solved", "yes"}}}}},
        {"wheellock",
         "WheelLock",
         {{"WheelLock", {{"LargeWheel", 47}, {"MidWheel", 23}, {"SmallWheel", 11}}}}},
        {"bedroom", "BedRoom", {}},
        {"underbed", "BedRoomUnderBed", {}},
        {"paintings", "BedroomPaintings", {}},
        {"zovar", "Zovar", {}},
        {"nightstand", "NightStand", {{"NightStand", {{"Drawer", "open"}}}}},
        {"nightstand_book", "NightStand", {{"NightStand", {{"Book", "open"}, {"BookPage", 2}}}}},
        {"vanity", "Vanity", {{"Vanity", {{"Drawer", "open"}}}}},
        {"bathroom", "BathRoom", {}},
        {"bathroom_open",
         "BathRoom",
         {{"Mirror", {{"Door", "open"}}}, {"BathRoomCabinet", {{"Cabinet", "open"}}}}},
        {"cabinet", "BathRoomCabinet", {{"BathRoomCabinet", {{"Cabinet", "open"}}}}},
        {"bathtub", "BathTub", {{"BathTub", {{"Pot", "filled"}}}}},
        {"mirror", "Mirror", {{"Mirror", {{"Door", "open"}}}}},
    };
    const fs::path dir = fs::current_path() / "upperfloor-contact";
    std::vector<std::string> pictures;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(resume(s.scene, s.progress.is_null() ? eng::Json::object() : s.progress));
        d.advance(0.6);
        pictures.push_back((dir / (std::string(s.name) + ".png")).string());
        ASSERT_TRUE(d.snapshot(pictures.back()));
    }
    EXPECT_TRUE(groundfloor::writeContactSheet(
        pictures, (fs::current_path() / "upperfloor-contact.png").string()));
}

}  // namespace
