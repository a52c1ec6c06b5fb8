// The observatory's drawings as its scenes use them: every region lies clear of the go-back
// and of the HUD's lower corners.
#include <gtest/gtest.h>

#include "PlayDriver.h"
#include "engine/display.h"
#include "screens/SceneLayout.h"

namespace {

// Samples every region polygon of each drawing on a three-pixel grid and stops at the first sample
// that also lies inside one of three fixed stage rectangles. The regions come straight from the
// layout files in the media directory, so no game or scene is started.
TEST(ObservatoryDrawings, RegionsLieClearOfTheGoBackAndTheHudCorners) {
    const eng::Rect back{690, 0, 106, 90};
    const eng::Rect bag{0, 379, 100, 101}, box{601, 350, 199, 130};
    for (const char* scene : {"Telescope", "FourDisc", "Quantum", "StarWheel"}) {
        SCOPED_TRACE(scene);
        const SceneLayout layout = SceneLayout::read(PlayDriver::defaultMediaDir() +
                                                     "/graphics/InGame/" + scene + "/layout.json");
        // A layout without regions would give the loop below nothing to check and pass.
        ASSERT_FALSE(layout.regions.empty());
        for (const auto& [name, corners] : layout.regions) {
            const eng::Polygon shape(corners);
            for (float y = 0.5f; y < 480; y += 3)
                for (float x = 0.5f; x < 800; x += 3) {
                    if (!shape.containsStagePoint({x, y})) continue;
                    ASSERT_FALSE(back.contains({x, y}) || bag.contains({x, y}) ||
                                 box.contains({x, y}))
                        << name << " at " << x << "," << y;
                }
        }
    }
}

}  // namespace
