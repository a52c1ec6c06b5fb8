// The hatch's code panel: the letter wheels' steps, the lights, error line and remarks of
// each panel stage, the solve test with its four conditions (at a step and at entry), the
// "welcome" return, and the taps it ignores while solved.
#include <gtest/gtest.h>

#include "Clues.h"
#include "Game.h"
#include "Save.h"
#include "kit/SceneChecks.h"
#include "kit/SceneTest.h"
#include "screens/Scene.h"
#include "screens/hud/Hint.h"
#include "screens/ingamescreens/underground/HatchPuzzle.h"

using Strings = std::vector<std::string>;

namespace {

class HatchPuzzleScene : public kit::SceneTest {
  protected:
    HatchPuzzle& panel() const { return dynamic_cast<HatchPuzzle&>(current()); }
    std::string word() const {
        std::string w;
        for (int n = 1; n <= HatchPuzzle::kWheels; ++n) w += panel().letter(n);
        return w;
    }
    std::string errorLine() const { return panel().errorText->text(); }
    // Steps wheel n "Down" `times` times.
    void stepDown(int n, int times) {
        for (int i = 0; i < times; ++i) tap("hit_tBlock0" + std::to_string(n) + "Down");
    }
};

eng::Json conditions(bool lever, bool power, bool star) {
    eng::Json p = eng::Json::object();
    if (lever) p["HangerSwitch"] = {{"Lever", "open"}};
    p["Quantum"] = {{"PowerTubed", power ? "green" : "attached"}};
    p["StarWheel"] = {{"currentStar", star ? std::string(clues::kTargetStar) : "Zosma"}};
    return p;
}

eng::Json withWord(eng::Json p, const std::string& word) {
    for (int n = 1; n <= 7; ++n)
        p["HatchPuzzle"]["tBlock0" + std::to_string(n)] = std::string(1, word[std::size_t(n - 1)]);
    return p;
}

TEST(HatchPuzzleLetters, StepsWrapAndLeaveAnythingElseAlone) {
    struct Case {
        const char* from;
        bool up;
        const char* to;
    };
    const Case cases[] = {
        {"a", true, "z"}, {"z", false, "a"}, {"b", true, "a"},   {"m", false, "n"},
        {"A", true, "A"}, {"", false, ""},   {"ab", true, "ab"}, {"7", false, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HatchPuzzle::stepLetter(c.from, c.up), c.to)
            << c.from << (c.up ? " up" : " down");
    std::string l = "q";
    for (int i = 0; i < 26; ++i) l = HatchPuzzle::stepLetter(l, false);
    EXPECT_EQ(l, "q");
}

TEST_F(HatchPuzzleScene, EachStageShowsItsLightsErrorLineAndRemarks) {
    struct Case {
        const char* name;
        eng::Json progress;
        bool red, yellow;
        const char* error;
        const char* lights;
        const char* screen;
    };
    const Case cases[] = {
        {"closed", conditions(false, true, true), false, false, "Error: Hanger door closed",
         "There are three colored lights; none are on.",
         "The screen says that the hanger is closed."},
        {"no power", conditions(true, false, true), true, false, "ERROR: Telescope is not synced",
         "The red light is on. The yellow and the green are still off.",
         "The screen says that the telescope is not in the proper position."},
        {"another star", conditions(true, true, false), true, false,
         "ERROR: Telescope is not synced",
         "The red light is on. The yellow and the green are still off.",
         "The screen says that the telescope is not in the proper position."},
        {"synced", conditions(true, true, true), true, true, "ERROR: Incorrect Code",
         "Only the green light off.", "Its an incorrect code has been entered."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(resume("HatchPuzzle", c.progress));
        EXPECT_EQ(word(), clues::kHatchStartWord);
        EXPECT_EQ(shows("redLight_v001a001"), c.red);
        EXPECT_EQ(shows("yellowLight_v001a001"), c.yellow);
        EXPECT_FALSE(shows("greenLight_v001a001"));
        EXPECT_EQ(errorLine(), c.error);
        tap("hit_lights");
        EXPECT_EQ(d->readoutText(), c.lights);
        d->advance(2.8);
        tap("hit_screen");
        EXPECT_EQ(d->readoutText(), c.screen);
        d->advance(2.8);
    }
}

TEST_F(HatchPuzzleScene, WheelsStepAndAreSavedInEveryStage) {
    ASSERT_TRUE(resume("HatchPuzzle"));
    tap("hit_tBlock01Up");  // "a" before becomes "z"
    EXPECT_EQ(newSounds(), Strings{"Click"});
    EXPECT_EQ(panel().letter(1), "z");
    EXPECT_EQ(stored("HatchPuzzle", "tBlock01"), "z");
    tap("hit_tBlock07Down");
    EXPECT_EQ(panel().letter(7), std::string(1, char(clues::kHatchStartWord[6] + 1)));
    EXPECT_EQ(stored("HatchPuzzle", "Solved"), eng::Json());
    // the next entry shows the stored letters
    ASSERT_TRUE(resume("HatchPuzzle", withWord(eng::Json::object(), "abcdefg")));
    EXPECT_EQ(word(), "abcdefg");
}

// A wheel can only show what it can step: a stored text that is not one lower-case letter
// reads as none stored, so the wheel shows its starting letter and the code can be entered.
TEST_F(HatchPuzzleScene, AStoredTextTheWheelCannotStepShowsTheStartingLetter) {
    const eng::Json stored = {{"tBlock01", "A"},
                              {"tBlock02", "ab"},
                              {"tBlock03", ""},
                              {"tBlock04", "7"},
                              {"tBlock05", std::string(100000, 'x')},
                              {"tBlock06", "\u00e9"},
                              {"tBlock07", "q"}};
    ASSERT_TRUE(resume("HatchPuzzle", {{"HatchPuzzle", stored}}));
    std::string want(clues::kHatchStartWord);
    want[6] = 'q';
    EXPECT_EQ(word(), want);
    int lines = 0;
    for (const auto& t : d->traces()) lines += t.rfind("records: HatchPuzzle.", 0) == 0;
    EXPECT_EQ(lines, 1);
    tap("hit_tBlock01Down");
    EXPECT_EQ(panel().letter(1), std::string(1, char(clues::kHatchStartWord[0] + 1)));
}

// With hints on, the hint button stands right of the seventh wheel's window, and a tap just
// above an Up arrow or just below a Down arrow steps its wheel.
TEST_F(HatchPuzzleScene, EveryArrowAnswersBesideItWithTheHintButtonShown) {
    d->game().SavedGame->SavedHintObj->data()["Enabled"] = true;
    ASSERT_TRUE(resume("HatchPuzzle", withWord(eng::Json::object(), "mmmmmmm")));
    d->game().SavedGame->SavedHintObj->data()["Enabled"] = false;
    const auto* hint = dynamic_cast<Hint*>(d->host()->HintObj.get());
    ASSERT_TRUE(hint && hint->HintButton);
    const eng::Rect button = hint->HintButton->boundsIn(nullptr);
    const kit::DrawnParts drawn = kit::drawnPartsOf("HatchPuzzle");
    ASSERT_EQ(drawn.seen.size(), 7u);
    EXPECT_LT(drawn.seen.back().x + drawn.seen.back().w, button.x);
    for (int n = 1; n <= HatchPuzzle::kWheels; ++n) {
        SCOPED_TRACE(n);
        const std::string wheel = "hit_tBlock0" + std::to_string(n);
        const eng::Rect up = drawn.forRegions.at(wheel + "Up").at(0);
        const eng::Rect down = drawn.forRegions.at(wheel + "Down").at(0);
        tapAt(down.x + down.w / 2, down.y + down.h + 2);
        d->frame();
        EXPECT_EQ(panel().letter(n), "n");
        tapAt(up.x + up.w / 2, up.y - 2);
        d->frame();
        EXPECT_EQ(panel().letter(n), "m");
    }
}

// The right name solves only with all three other conditions; set while one is missing it
// does nothing, and the panel then solves at the next entry once the condition holds.
TEST_F(HatchPuzzleScene, TheNameSolvesOnlyWithEveryCondition) {
    struct Case {
        const char* name;
        bool lever, power, star;
    };
    const Case cases[] = {
        {"all four", true, true, true},
        {"no lever", false, true, true},
        {"no power", true, false, true},
        {"another star", true, true, false},
    };
    const std::string target(clues::kHatchWord);
    // "vethara" one step up from the last wheel: "vetharb"
    const std::string almost = target.substr(0, 6) + "b";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool all = c.lever && c.power && c.star;
        ASSERT_TRUE(resume("HatchPuzzle", withWord(conditions(c.lever, c.power, c.star), almost)));
        tap("hit_tBlock07Up");
        EXPECT_EQ(word(), target);
        const Strings sounds = newSounds();
        EXPECT_EQ(sounds,
                  all ? (Strings{"Click", "SuccessLow", "ComputerBeepsTwo"}) : Strings{"Click"});
        EXPECT_EQ(stored("HatchPuzzle", "Solved"), all ? eng::Json("yes") : eng::Json());
        EXPECT_EQ(shows("greenLight_v001a001"), all);
        if (!all) continue;
        EXPECT_EQ(errorLine(), "Opening Capsule Hatch...");
        // the 1.5 s to the return ignore every tap, the go-back's included
        tap("hit_tBlock01Down");
        EXPECT_TRUE(d->tapGoBack());
        EXPECT_TRUE(newSounds().empty());
        auto solved = std::static_pointer_cast<HatchPuzzle>(panel().shared_from_this());
        d->advance(1.5);
        EXPECT_EQ(newSounds(), Strings{"Click"});
        std::string shown;
        for (const auto& field : solved->tBlocks) shown += field->text();
        EXPECT_EQ(shown, "welcome");
        solved.reset();
        EXPECT_TRUE(arrive("Hatch"));
        // the record keeps the name that solved it
        EXPECT_EQ(stored("HatchPuzzle", "tBlock01"), "v");
        EXPECT_EQ(stored("HatchPuzzle", "tBlock07"), "a");
    }
}

TEST_F(HatchPuzzleScene, APanelAlreadyRightIsSolvedAtEntry) {
    ASSERT_TRUE(resume("HatchPuzzle",
                       withWord(conditions(true, true, true), std::string(clues::kHatchWord))));
    EXPECT_EQ(stored("HatchPuzzle", "Solved"), "yes");
    EXPECT_TRUE(shows("greenLight_v001a001"));
    EXPECT_TRUE(arrive("Hatch"));
    // and the hatch then opens by its reveal
    EXPECT_EQ(stored("Hatch", "Door"), "open");
}

}  // namespace
