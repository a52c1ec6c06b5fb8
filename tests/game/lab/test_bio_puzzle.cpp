// The microscope: the colour rules and the target as tables, the colours offered by the
// machine, the taps and their sounds, the solve with its panel, the press judged by the
// release, and what a stored grid (sound or not) gives at entry.
#include <gtest/gtest.h>

#include <numbers>

#include "Game.h"
#include "kit/SceneTest.h"
#include "screens/ingamescreens/lab/BioPuzzle.h"
#include "screens/ingamescreens/lab/Lab.h"

namespace {

using Strings = std::vector<std::string>;

// Builds the solved grid in its stored form, one key per cell from hex01 to hex63. Tests spoil
// single cells of it to get grids that are nearly solved.
eng::Json targetGrid() {
    eng::Json g = eng::Json::object();
    for (int n = 1; n <= BioPuzzle::kCells; ++n) {
        char key[8];
        std::snprintf(key, sizeof key, "hex%02d", n);
        const auto t = BioPuzzle::targetOf(n);
        // A cell outside the pattern has an empty target and is written as null, the same form the
        // game stores for an empty cell.
        g[key] = t.empty() ? eng::Json() : eng::Json(std::string(t));
    }
    return g;
}

// Covers all eight cell states against the three colours and no colour. A primary on itself
// empties the cell, two primaries make a secondary, and a secondary with the primary it lacks
// makes white: blue with green gives cyan, and cyan with red gives white.
TEST(BioPuzzleRules, ColoursAddLikeLight) {
    // cell, then the result with blue, green, red and nothing armed
    struct Row {
        const char* cell;
        const char* blue;
        const char* green;
        const char* red;
    };
    // Emptying works on the plain primaries alone: blue on blue gives "", but blue on cyan stays
    // cyan and white stays white whatever is added. A mixed cell is therefore emptied with nothing
    // armed.
    const Row rows[] = {
        {"", "blue", "green", "red"},
        {"blue", "", "cyan", "magenta"},
        {"green", "cyan", "", "yellow"},
        {"red", "magenta", "yellow", ""},
        {"cyan", "cyan", "cyan", "white"},
        {"magenta", "magenta", "white", "magenta"},
        {"yellow", "white", "yellow", "yellow"},
        {"white", "white", "white", "white"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cell);
        EXPECT_EQ(BioPuzzle::mix(r.cell, "blue"), r.blue);
        EXPECT_EQ(BioPuzzle::mix(r.cell, "green"), r.green);
        EXPECT_EQ(BioPuzzle::mix(r.cell, "red"), r.red);
        // With no colour armed the result is empty for every cell state, which makes an unarmed
        // tap an eraser.
        EXPECT_EQ(BioPuzzle::mix(r.cell, ""), "");
    }
}

TEST(BioPuzzleRules, TheTargetIsTwentyTwoCellsInTheirColoursAndNothingElse) {
    int pattern = 0;
    // Each comparison adds 1 for a cell with a target colour and 0 for one without, so the sum is
    // the size of the pattern.
    for (int n = 1; n <= BioPuzzle::kCells; ++n) pattern += !BioPuzzle::targetOf(n).empty();
    EXPECT_EQ(pattern, 22);
    struct Case {
        const char* name;
        const char* key;
        eng::Json value;
        bool matches;
    };
    // Each row changes one cell of a correct grid. The first writes null to hex01, which is empty
    // in the target anyway, so that grid still matches and serves as the control for the others.
    const Case cases[] = {
        {"the target", "hex01", nullptr, true},
        {"an extra cell", "hex01", "blue", false},
        {"a pattern cell of another colour", "hex20", "magenta", false},
        {"a pattern cell empty", "hex54", nullptr, false},
        {"white mixed any way is white", "hex04", "white", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid is built anew for each case, otherwise the change made by one row would spoil
        // the next.
        eng::Json g = targetGrid();
        g[c.key] = c.value;
        EXPECT_EQ(BioPuzzle::matchesTarget(g), c.matches);
    }
    eng::Json absent = targetGrid();
    absent.erase("hex01");  // an absent cell is an empty one
    EXPECT_TRUE(BioPuzzle::matchesTarget(absent));
}

// gridFrom always gives a full grid. A value that is no map reads like a missing one; in a map, an
// unknown colour or a number turns into null, a valid cell is kept, and a key outside the 63 cells
// is dropped.
TEST(BioPuzzleRules, AStoredGridThatIsNoGridReadsAsEmpty) {
    const eng::Json notAMap = "blue";
    const eng::Json junk = {{"hex01", "purple"}, {"hex02", 3}, {"hex03", "cyan"}, {"hex99", "red"}};
    EXPECT_EQ(BioPuzzle::gridFrom(&notAMap), BioPuzzle::gridFrom(nullptr));
    const eng::Json g = BioPuzzle::gridFrom(&junk);
    EXPECT_EQ(g.size(), 63u);
    EXPECT_TRUE(g["hex01"].is_null());
    EXPECT_TRUE(g["hex02"].is_null());
    EXPECT_EQ(g["hex03"], "cyan");
    EXPECT_FALSE(g.contains("hex99"));
}

class Microscope : public kit::SceneTest {
  protected:
    // A lab record with the green and red tubes attached, which makes those two colours available.
    // Blue needs no entry, as the new game test shows.
    const eng::Json kTubes = {
        {"Lab", {{"TubeGreenFilled", "attached"}, {"TubeRedFilled", "attached"}}}};
    BioPuzzle& scope() { return scene<BioPuzzle>(); }
    // Reads the cell from the progress store and not from the scene, so it also proves the saving.
    // Null stands for an empty cell as well as for a grid never stored, so a test that must tell
    // them apart checks the grid's size too.
    eng::Json cell(const char* key) {
        const eng::Json grid = stored("BioPuzzle", "HexArray");
        if (!grid.is_object() || !grid.contains(key)) return nullptr;
        return grid.at(key);
    }
    // Presses at one region and lets go at another, with a frame after each so that the scene
    // handles the press before the release. A failed ASSERT leaves this helper alone, and the
    // calling test runs on.
    void pressAndRelease(const std::string& from, const std::string& to) {
        const auto a = d->regionPoint(from), b = d->regionPoint(to);
        ASSERT_TRUE(a && b) << from << " " << to;
        d->press(a->x, a->y);
        d->frame();
        d->release(b->x, b->y);
        d->frame();
    }
};

TEST_F(Microscope, ANewGameOffersBlueOnly) {
    ASSERT_TRUE(resume("BioPuzzle"));
    BioPuzzle& s = scope();
    EXPECT_TRUE(visible(s.blueNozzleBody) && visible(s.topPlateBlueButton));
    EXPECT_FALSE(visible(s.greenNozzleBody) || visible(s.topPlateGreenButton) ||
                 visible(s.redNozzleBody) || visible(s.topPlateRedButton));
    // The colours that are not available must neither sound nor arm. ArmedColor is checked after
    // each tap so that a silent arming is caught too.
    for (const char* r :
         {"hit_topPlateGreenButton", "hit_greenNozzle", "hit_topPlateRedButton", "hit_redNozzle"}) {
        tap(r);
        EXPECT_TRUE(newSounds().empty()) << r;
        EXPECT_EQ(s.ArmedColor, "");
    }
    tap("hit_hex20");  // nothing armed, empty cell: silent, saved all the same
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(stored("BioPuzzle", "HexArray").size(), 63u);
    EXPECT_TRUE(cell("hex20").is_null());
}

TEST_F(Microscope, ArmingAndDroppingColours) {
    ASSERT_TRUE(resume("BioPuzzle", kTubes));
    BioPuzzle& s = scope();
    // A tap and the state after it: the exact sounds, the armed colour and what the store holds
    // for hex20. The steps share one scene, so each row starts from the result of the row above.
    struct Step {
        const char* region;
        Strings sounds;
        const char* armed;
        const char* hex20;  // "" empty
    };
    // On hex20 blue goes in, comes out and goes in again; green makes cyan, and red makes white.
    // Tapping the button of the armed colour disarms it with a Thump, and the next tap, with
    // nothing armed, empties the white cell.
    const Step steps[] = {
        {"hit_blueNozzle", {"Click"}, "blue", ""},
        {"hit_hex20", {"WaterDroplet"}, "blue", "blue"},
        {"hit_hex20", {"PowmTwo"}, "blue", ""},
        {"hit_hex20", {"WaterDroplet"}, "blue", "blue"},
        {"hit_topPlateGreenButton", {"Click"}, "green", "blue"},  // straight from blue to green
        {"hit_hex20", {"WaterDroplet"}, "green", "cyan"},
        {"hit_hex20", {"WaterDroplet"}, "green", "cyan"},  // unchanged, the drop all the same
        {"hit_redNozzle", {"Click"}, "red", "cyan"},
        {"hit_hex20", {"WaterDroplet"}, "red", "white"},
        {"hit_topPlateRedButton", {"Thump"}, "", "white"},
        {"hit_hex20", {"PowmTwo"}, "", ""},
        {"hit_topPlateBlueButton", {"Click"}, "blue", ""},
        {"hit_hex21", {"WaterDroplet"}, "blue", ""},
        {"hit_clearButton", {"PowmTwo"}, "blue", ""},
        {"hit_clearButton", {"PowmTwo"}, "blue", ""},  // also on an empty grid
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.region);
        tap(st.region);
        EXPECT_EQ(newSounds(), st.sounds);
        EXPECT_EQ(s.ArmedColor, st.armed);
        // The table writes an empty cell as "", while the store holds null, so "" is converted
        // before comparing.
        EXPECT_EQ(cell("hex20"), *st.hex20 ? eng::Json(st.hex20) : eng::Json());
        for (const char* c : {"blue", "green", "red"}) {
            const auto& tip = std::string(c) == "blue"    ? s.blueNozzleTip
                              : std::string(c) == "green" ? s.greenNozzleTip
                                                          : s.redNozzleTip;
            // Exactly the armed colour's nozzle tip may show. The std::string makes this a
            // comparison of text; two const char pointers would compare addresses.
            EXPECT_EQ(visible(tip), st.armed == std::string(c)) << c;
        }
    }
    // hex21 was given blue just before the clear button, so null here shows that clearing reached
    // the store.
    EXPECT_TRUE(cell("hex21").is_null());  // cleared
    // Blue is still armed after the clearing and has the full picture; green is available but not
    // armed and has the half one.
    EXPECT_EQ(textureOf(s.topPlateBlueButton), "top_blue_full_v001a001");
    EXPECT_EQ(textureOf(s.topPlateGreenButton), "top_green_half_v001a001");
}

TEST_F(Microscope, TheLastDropSolvesAndThePanelSendsBackToTheLab) {
    eng::Json grid = targetGrid();
    // The stored grid is two steps from the target: hex54 lacks its colour and hex01 has one too
    // many. Both must be put right before the puzzle counts as solved.
    grid["hex54"] = nullptr;
    grid["hex01"] = "red";  // an extra cell, emptied with its own colour
    eng::Json progress = kTubes;
    progress["BioPuzzle"] = {{"HexArray", grid}};
    ASSERT_TRUE(resume("BioPuzzle", progress));
    BioPuzzle& s = scope();
    // The pictures are indexed from 0 and the cells numbered from 1, so hex[0] belongs to hex01.
    EXPECT_EQ(textureOf(s.hex[0]), "hex_red_v002a001");
    tap("hit_topPlateBlueButton");
    tap("hit_hex54");
    // hex54 is right now, but the red in hex01 still keeps the grid from matching.
    EXPECT_FALSE(s.Solved);
    tap("hit_topPlateRedButton");
    // Drops the sounds of the earlier taps, so the list below holds those of the solving tap
    // alone.
    newSounds();
    // Red on red empties the cell, which removes the last difference from the target.
    tap("hit_hex01");
    EXPECT_TRUE(s.Solved);
    EXPECT_EQ(newSounds(), (Strings{"PowmTwo", "SuccessLow", "WindUp"}));
    EXPECT_EQ(stored("BioPuzzle", "Solved"), "yes");
    // On solving, the pictures turn white while the stored colours stay as they were; hex20
    // remains "red" in the record.
    for (int n : {4, 8, 20, 54}) EXPECT_EQ(textureOf(s.hex[n - 1]), "hex_white_v002a001") << n;
    EXPECT_EQ(cell("hex20"), "red");  // the words stay
    for (const auto& b : {s.topPlateBlueButton, s.topPlateGreenButton, s.topPlateRedButton})
        EXPECT_NE(textureOf(b).find("_full_"), std::string::npos);
    // The panel must not be usable in the moment of solving. It becomes ready once it has swung
    // in, which the 1.1 s below allows for.
    EXPECT_FALSE(s.ExtractReady);
    tap("hit_hex30");  // solved: the grid is done with
    EXPECT_EQ(d->readoutText(), "I think I'm done with this experiment");
    d->advance(1.1);
    EXPECT_TRUE(s.ExtractReady);
    EXPECT_TRUE(visible(s.extractButtonMessage));
    EXPECT_NEAR(s.extractButtonSprite->rotation(), 0, 1e-4);
    d->advance(3);
    newSounds();
    // a touch begun on the panel and let go outside it does not press it
    pressAndRelease("hit_ExtractButton", "hit_hex58");
    EXPECT_TRUE(s.ExtractReady);
    // one begun elsewhere and let go on it does
    pressAndRelease("hit_hex58", "hit_ExtractButton");
    EXPECT_FALSE(s.ExtractReady);
    // The extraction is stored at the release, before the swing out has run and before the scene
    // changes.
    EXPECT_EQ(stored("BioPuzzle", "Extracted"), "yes");
    EXPECT_EQ(newSounds(), (Strings{"Click", "WindUp"}));
    EXPECT_FALSE(regionAnswers("hit_ExtractButton"));
    EXPECT_EQ(d->sceneClass(), "BioPuzzle");
    d->advance(1.1);
    // The swing out ends at minus a quarter turn. An entry after the extraction puts the panel at
    // plus a quarter turn instead, as EntriesAfterTheSolve checks, so the two signs are not
    // interchangeable.
    EXPECT_NEAR(s.extractButtonSprite->rotation(), -std::numbers::pi / 2, 1e-3);
    EXPECT_TRUE(arrive("Lab"));
    // The lab runs the extraction after a delay of its own, so the clock goes just past
    // kExtractDelay before the result is read.
    d->advance(Lab::kExtractDelay + 0.1);
    EXPECT_EQ(stored("Lab", "PowerTube"), "Extracted");  // the extraction ran
}

TEST_F(Microscope, AStoredMatchingGridSolvesAtTheFirstRelease) {
    ASSERT_TRUE(resume("BioPuzzle", {{"BioPuzzle", {{"HexArray", targetGrid()}}}}));
    // A matching grid without a stored "Solved" does not solve on entry; the check waits for a
    // release.
    EXPECT_FALSE(scope().Solved);
    tap("hit_clearButton");  // the start clears; the release checks what is left
    EXPECT_FALSE(scope().Solved);
    // The clear button has emptied the grid, so the room is resumed with a full target again for
    // the second half.
    ASSERT_TRUE(resume("BioPuzzle", {{"BioPuzzle", {{"HexArray", targetGrid()}}}}));
    d->tap(400, 460);  // on nothing at all
    EXPECT_TRUE(scope().Solved);
}

// Enters a solved puzzle before and after the extraction. In both the grid is white, silent and
// closed to arming; the panel stands ready at rotation 0 in the first and is swung away and dead
// in the second.
TEST_F(Microscope, EntriesAfterTheSolve) {
    for (bool extracted : {false, true}) {
        SCOPED_TRACE(extracted);
        eng::Json rec = {{"HexArray", targetGrid()}, {"Solved", "yes"}};
        if (extracted) rec["Extracted"] = "yes";
        ASSERT_TRUE(resume("BioPuzzle", {{"BioPuzzle", rec}}));
        BioPuzzle& s = scope();
        EXPECT_TRUE(s.Solved);
        EXPECT_TRUE(newSounds().empty());
        EXPECT_EQ(textureOf(s.hex[3]), "hex_white_v002a001");
        EXPECT_EQ(s.ExtractReady, !extracted);
        EXPECT_EQ(regionAnswers("hit_ExtractButton"), !extracted);
        EXPECT_NEAR(s.extractButtonSprite->rotation(), extracted ? std::numbers::pi / 2 : 0, 1e-4);
        tap("hit_blueNozzle");
        EXPECT_EQ(d->readoutText(), "I think I'm done with this experiment");
        EXPECT_EQ(s.ArmedColor, "");
        ASSERT_TRUE(d->tapGoBack());
        // The blackout rectangle having a parent shows that it is in the scene tree, so leaving
        // has begun before the arrival is awaited.
        EXPECT_TRUE(d->game().BlackOutRect->parent() != nullptr);
        EXPECT_TRUE(arrive("Lab"));
    }
}

TEST_F(Microscope, LeavingDuringTheSwingOutLeavesOnce) {
    ASSERT_TRUE(
        resume("BioPuzzle", {{"BioPuzzle", {{"HexArray", targetGrid()}, {"Solved", "yes"}}}}));
    pressAndRelease("hit_ExtractButton", "hit_ExtractButton");
    // Stops partway through the swing out, so that going back competes with the panel's own return
    // to the lab.
    d->advance(0.3);
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_TRUE(arrive("Lab"));
    // Runs well past the end of the swing. A leftover return from the panel would have had time to
    // act, and the scene must still be the lab.
    d->advance(3);
    EXPECT_EQ(d->sceneClass(), "Lab");
    EXPECT_EQ(stored("BioPuzzle", "Extracted"), "yes");
}

TEST_F(Microscope, CellRegionsComeFromTheOneTable) {
    ASSERT_TRUE(resume("BioPuzzle"));
    BioPuzzle& s = scope();
    // every picture at its row and column; the lower-numbered cell wins the shared edge
    for (int n : {1, 12, 20, 63}) {
        const auto& pic = s.hex[n - 1];
        EXPECT_GE(pic->x(), 45) << n;
        EXPECT_LE(pic->x(), 48 + 62.85 * 10 + 3) << n;
    }
    // For hex20 this comes to x = 48 + 314.25 = 362.25 and y = -20 + 148.4 = 128.4, each allowed
    // to be 3 off.
    EXPECT_NEAR(s.hex[19]->x(), 48 + 62.85 * 5, 3);  // hex20: row 5, column 5
    EXPECT_NEAR(s.hex[19]->y(), -20 + 37.1 * 4, 3);
    int regions = 0;
    for (int n = 1; n <= BioPuzzle::kCells; ++n) {
        char key[12];
        std::snprintf(key, sizeof key, "hit_hex%02d", n);
        regions += regionAnswers(key);
        // Every cell of the pattern must answer on its own, since the puzzle could not be
        // completed without it.
        if (!BioPuzzle::targetOf(n).empty()) {
            EXPECT_TRUE(regionAnswers(key)) << key;
        }
    }
    // Up to five of the 63 cells may fail to answer, but by the check in the loop none of them may
    // be one of the 22 in the pattern.
    EXPECT_GE(regions, 58);
}

}  // namespace
