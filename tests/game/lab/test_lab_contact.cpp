// A contact sheet of every scene of the laboratory as the game shows them, one picture per
// state (lab-contact.png in the working folder, the pictures beside it in lab-contact/).
#include <gtest/gtest.h>

#include <filesystem>

#include "LabTest.h"

namespace fs = std::filesystem;

namespace {

// Only names the suite; entering scenes, tapping and taking pictures come from the shared
// laboratory fixture.
class LabContact : public lab::LabRoomTest {};

// A HexArray record for the microscope's puzzle, from cell name to colour, with 22 cells listed
// colour by colour. It holds the grid alone: the shot that uses it sets Solved beside it.
eng::Json solvedGrid() {
    const eng::Json cells = {
        {"hex04", "white"},  {"hex30", "white"},   {"hex32", "white"},   {"hex56", "white"},
        {"hex08", "cyan"},   {"hex22", "cyan"},    {"hex27", "cyan"},    {"hex29", "cyan"},
        {"hex43", "cyan"},   {"hex46", "cyan"},    {"hex19", "green"},   {"hex24", "green"},
        {"hex41", "green"},  {"hex53", "green"},   {"hex21", "yellow"},  {"hex37", "yellow"},
        {"hex38", "yellow"}, {"hex25", "magenta"}, {"hex26", "magenta"}, {"hex54", "blue"},
        {"hex58", "blue"},   {"hex20", "red"}};
    return cells;
}

TEST_F(LabContact, ContactSheetOfEveryScene) {
    const eng::Json tubes = {{"TubeGreenFilled", "attached"}, {"TubeRedFilled", "attached"}};
    // `name` becomes the picture's file name, so two rows must not share one. `taps` are regions
    // tapped in order once the scene is entered, and `wait` is the time in seconds between the
    // last tap and the picture.
    struct Shot {
        const char* name;
        const char* scene;
        eng::Json progress;
        std::vector<const char*> taps;
        double wait;
    };
    // The pictures are handed to the sheet in the order of these rows. An empty progress object
    // gives a scene as first found; the other rows set records to reach a later state without
    // playing up to it.
    const Shot shots[] = {
        {"lab", "Lab", eng::Json::object(), {}, 0.6},
        {"lab_extracted",
         "Lab",
         {{"Lab",
           {{"TubeGreenFilled", "attached"},
            {"TubeRedFilled", "attached"},
            {"PowerTube", "Extracted"}}},
          {"BioPuzzle", {{"Extracted", "yes"}}},
          {"Desk", {{"Lid", "open"}, {"Computer", "On"}, {"HeatSink", "attached"}}},
          {"DeskDetail", {{"TubeGreen", "PickedUp"}, {"TubeRed", "PickedUp"}}}},
         {},
         0.6},
        {"chemset", "ChemSet", eng::Json::object(), {}, 0.6},
        {"chemset_burned",
         "ChemSet",
         {{"ChemSet",
           {{"Oil", "attached"},
            {"Burned", "yes"},
            {"RedTestTube", "Red"},
            {"Pipette", "PickedUp"}}}},
         {},
         0.6},
        {"biopuzzle",
         "BioPuzzle",
         {{"Lab", tubes}, {"BioPuzzle", {{"HexArray", {{"hex20", "cyan"}, {"hex31", "yellow"}}}}}},
         {"hit_topPlateGreenButton"},
         0.6},
        {"biopuzzle_solved",
         "BioPuzzle",
         {{"Lab", tubes}, {"BioPuzzle", {{"HexArray", solvedGrid()}, {"Solved", "yes"}}}},
         {},
         0.6},
        {"desk", "Desk", eng::Json::object(), {}, 0.6},
        {"desk_open_on",
         "Desk",
         {{"Desk", {{"Lid", "open"}, {"HeatSink", "attached"}, {"Computer", "On"}}}},
         {},
         0.6},
        {"desktop_note", "DeskDetail", {{"DeskDetail", {{"Letter", "open"}}}}, {}, 0.6},
        {"desktop", "DeskDetail", {{"DeskDetail", {{"TubeRed", "PickedUp"}}}}, {}, 0.6},
        {"computer_login",
         "Computer",
         eng::Json::object(),
         {"hit_UpButton", "hit_RightButton", "hit_DownButton"},
         1.0},
        {"computer_desktop", "Computer", {{"Computer", {{"Solved", "yes"}}}}, {"hit_icon01"}, 0.6},
    };
    // Taken from the working folder, so the pictures land wherever the test is started.
    const fs::path dir = fs::current_path() / "lab-contact";
    std::vector<std::string> pictures;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(resume(s.scene, s.progress));
        // For computer_login the taps are up, right, down: the first slot steps to "a", the cursor
        // moves on, and the second steps back to "z", so the picture shows "az***".
        for (const char* r : s.taps) tap(r);
        d.advance(s.wait);
        pictures.push_back((dir / (std::string(s.name) + ".png")).string());
        // A failed picture ends the test here, so the sheet is put together only when every shot
        // has been taken.
        ASSERT_TRUE(d.snapshot(pictures.back()));
    }
    EXPECT_TRUE(groundfloor::writeContactSheet(pictures,
                                               (fs::current_path() / "lab-contact.png").string()));
}

}  // namespace
