// The drawings of the upper floor as its scenes use them: every region a scene draws lies
// clear of the go-back (in a close-up) and of the HUD's lower corners.
#include <gtest/gtest.h>

#include "PlayDriver.h"
#include "engine/display.h"
#include "screens/SceneLayout.h"

namespace {

// Reads the layout of each listed scene and samples the stage on a grid, failing where a region's
// polygon covers a point that the HUD or the go-back needs. The flag limits the go-back check to
// the scenes that have one. The first overlap ends the whole test, so later scenes go unchecked
// until it is cured.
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
    // Both corners reach the stage's edges: 379 + 101 and 350 + 130 give 480, and 601 + 199 gives
    // 800.
    const eng::Rect bag{0, 379, 100, 101}, box{601, 350, 199, 130};
    for (const Drawing& dr : kDrawings) {
        SCOPED_TRACE(dr.scene);
        const SceneLayout layout = SceneLayout::read(
            PlayDriver::defaultMediaDir() + "/graphics/InGame/" + dr.scene + "/layout.json");
        // Without regions the loop below would pass having checked nothing.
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

}  // namespace
