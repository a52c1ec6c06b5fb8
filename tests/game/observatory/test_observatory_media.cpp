// The observatory's drawings as its scenes use them: every region lies clear of the go-back
// and of the HUD's lower corners, and a contact sheet of every scene in its states as the
// driver renders it (observatory-contact.png in the working folder).
#include <gtest/gtest.h>

#include <filesystem>

#include "../groundfloor/GroundFloorTest.h"
#include "engine/display.h"
#include "screens/SceneLayout.h"

using groundfloor::RoomTest;
namespace fs = std::filesystem;

namespace {

TEST(ObservatoryDrawings, RegionsLieClearOfTheGoBackAndTheHudCorners) {
    const eng::Rect back{690, 0, 106, 90};
    const eng::Rect bag{0, 379, 100, 101}, box{601, 350, 199, 130};
    for (const char* scene : {"Telescope", "FourDisc", "Quantum", "StarWheel"}) {
        SCOPED_TRACE(scene);
        const SceneLayout layout = SceneLayout::read(PlayDriver::defaultMediaDir() +
                                                     "/graphics/InGame/" + scene + "/layout.json");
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

class ObservatoryMedia : public RoomTest {};

TEST_F(ObservatoryMedia, ContactSheetOfEveryScene) {
    struct Shot {
        const char* name;
        const char* scene;
        eng::Json progress;
        double wait;
    };
    const eng::Json solved = {
        {"FourDisc",
         {{"Solved", "yes"}, {"Disc_01", 67}, {"Disc_02", 2}, {"Disc_03", 44}, {"Disc_04", 24}}},
        {"Telescope", {{"Red", "yes"}}}};
    auto with = [&solved](const char* tube) {
        eng::Json p = solved;
        p["Quantum"] = {{"PowerTubed", tube}};
        return p;
    };
    const Shot shots[] = {
        {"dome_blue", "Telescope", {}, 0.6},
        {"dome_red", "Telescope", solved, 0.6},
        {"dome_yellow", "Telescope", with("attached"), 0.6},
        {"dome_green", "Telescope", with("green"), 0.6},
        {"discs", "FourDisc", {}, 0.6},
        {"discs_solved", "FourDisc", solved, 0.6},
        {"cylinder_blue", "Quantum", {}, 0.6},
        {"cylinder_red", "Quantum", solved, 0.6},
        {"cylinder_tube_in", "Quantum", with("attached"), 0.6},
        {"cylinder_green", "Quantum", with("green"), 0.6},
        {"chart_dark", "StarWheel", {}, 0.6},
        {"chart_leo", "StarWheel",
         [&] {
             eng::Json p = with("green");
             p["StarWheel"] = {{"currentConstel", "Leo"}, {"currentStar", "Vethara"}};
             return p;
         }(),
         0.6},
        {"chart_sagittarius", "StarWheel",
         [&] {
             eng::Json p = with("green");
             p["StarWheel"] = {{"currentConstel", "Sagittarius"}};
             return p;
         }(),
         0.6},
    };
    const fs::path dir = fs::current_path() / "observatory-contact";
    std::vector<std::string> pictures;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(resume(s.scene, s.progress.is_null() ? eng::Json::object() : s.progress));
        d.advance(s.wait);
        pictures.push_back((dir / (std::string(s.name) + ".png")).string());
        ASSERT_TRUE(d.snapshot(pictures.back()));
    }
    EXPECT_TRUE(groundfloor::writeContactSheet(
        pictures, (fs::current_path() / "observatory-contact.png").string()));
}

}  // namespace
