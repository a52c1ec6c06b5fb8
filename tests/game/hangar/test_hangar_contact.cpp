// A contact sheet of the hangar's scenes as the driver renders them, from the closed
// hangar to the credits (hangar-contact.png in the working folder).
#include <gtest/gtest.h>

#include <filesystem>

#include "../groundfloor/GroundFloorTest.h"
#include "screens/Scene.h"

using groundfloor::RoomTest;
namespace fs = std::filesystem;

namespace {

class HangarMedia : public RoomTest {};

// Resumes eight stored scenes straight from their records, then plays the ending forward, giving
// thirteen pictures in story order.
TEST_F(HangarMedia, ContactSheetOfEveryScene) {
    // These meet the panel's lever, power and star conditions. No letters are stored, so the code
    // stays wrong and the panel is drawn lit but unsolved.
    const eng::Json ready = {{"HangerSwitch", {{"Lever", "open"}}},
                             {"Quantum", {{"PowerTubed", "green"}}},
                             {"StarWheel", {{"currentStar", "Vethara"}}}};
    // Roof and Door are stored as open beside the records that lead to them. Without them,
    // entering the scene would start its timed reveal, and the picture would catch it half way.
    const eng::Json opened = {{"HangerSwitch", {{"Lever", "open"}}},
                              {"Hanger", {{"Roof", "open"}}},
                              {"HatchPuzzle", {{"Solved", "yes"}}},
                              {"Hatch", {{"Door", "open"}}}};
    struct Shot {
        const char* name;
        const char* scene;
        eng::Json progress;
    };
    const Shot rooms[] = {
        {"hangar", "Hanger", eng::Json::object()},       {"hangar_open", "Hanger", opened},
        {"switch", "HangerSwitch", eng::Json::object()}, {"switch_pulled", "HangerSwitch", opened},
        {"hatch", "Hatch", eng::Json::object()},         {"hatch_open", "Hatch", opened},
        {"panel", "HatchPuzzle", eng::Json::object()},   {"panel_synced", "HatchPuzzle", ready},
    };
    const fs::path dir = fs::current_path() / "hangar-contact";
    std::vector<std::string> pictures;
    auto shoot = [&](const std::string& name) {
        // The path is listed before the snapshot is taken, so the sheet keeps the order of the
        // calls. A failed assertion returns from this lambda only, and the walk goes on to the
        // next picture.
        pictures.push_back((dir / (name + ".png")).string());
        ASSERT_TRUE(d.snapshot(pictures.back()));
    };
    for (const Shot& s : rooms) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(resume(s.scene, s.progress));
        d.advance(0.3);
        shoot(s.name);
    }
    // the story's end is walked: the capsule, its question, the title and the credits
    ASSERT_TRUE(resume("Hatch", opened));
    tap("hit_HatchPuzzle");
    ASSERT_TRUE(arrive("Capsule"));
    shoot("capsule");
    tap("hit_vonBrackwell");
    d.advance(2.6);
    // Three taps, 1.1 s apart, lead to the question whose yes region is tapped next.
    for (int page = 0; page < 3; ++page) {
        d.tap(400, 400);
        d.advance(1.1);
    }
    shoot("capsule_question");
    tap("hit_yes");
    d.advance(1.1);
    d.tap(400, 400);
    d.advance(4.5);
    shoot("ending_launch");
    // Time adds up from the last tap: the launch is taken at 4.5 s and the title at 10.7 s.
    d.advance(6.2);
    shoot("ending_title");
    d.tap(400, 240);
    d.advance(3.1);
    shoot("ending_credits");
    d.tap(400, 240);
    ASSERT_TRUE(d.advanceUntil([&] { return d.screen() == "menu"; }, 3));
    const fs::path out = fs::current_path() / "hangar-contact.png";
    EXPECT_TRUE(groundfloor::writeContactSheet(pictures, out.string()));
}

}  // namespace
