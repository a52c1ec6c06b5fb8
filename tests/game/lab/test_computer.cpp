// The lab computer: letters stepped with the pad, the cursor and its blink, the login
// word (the portrait's cat, from the shared answers), a wrong word, the desktop's fade and
// its three pages.
#include <gtest/gtest.h>

#include <cmath>

#include "Clues.h"
#include "engine/display.h"
#include "kit/SceneTest.h"
#include "screens/ingamescreens/lab/Computer.h"

namespace {

using Strings = std::vector<std::string>;

class LabComputer : public kit::SceneTest {
  protected:
    Computer& pc() { return scene<Computer>(); }
    std::string slots() {
        std::string s;
        for (const auto& f : pc().textPos) s += f->text();
        return s;
    }
    // Types a word with the pad: up or down to each letter, right to the next slot.
    void type(std::string_view word) {
        for (char ch : word) {
            const int i = int(Computer::alphabet.find(ch));
            const bool up = i < 13;
            for (int n = 0; n < (up ? i + 1 : 26 - i); ++n)
                tap(up ? "hit_UpButton" : "hit_DownButton");
            tap("hit_RightButton");
        }
    }
};

TEST_F(LabComputer, ThePadStepsLettersAndSlots) {
    ASSERT_TRUE(resume("Computer"));
    EXPECT_EQ(slots(), "*****");
    EXPECT_TRUE(pc().leadText->font() == "Windows Command Prompt");
    EXPECT_EQ(pc().leadText->text(), "Password >>");
    struct Step {
        const char* region;
        int selected;
        const char* slots;
    };
    const Step steps[] = {
        {"hit_UpButton", 0, "a****"},    {"hit_DownButton", 0, "z****"},
        {"hit_UpButton", 0, "a****"},    {"hit_LeftButton", 4, "a****"},
        {"hit_DownButton", 4, "a***z"},  {"hit_UpButton", 4, "a***a"},
        {"hit_RightButton", 0, "a***a"}, {"hit_DownButton", 0, "z***a"},
        {"hit_RightButton", 1, "z***a"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.region);
        tap(s.region);
        EXPECT_EQ(newSounds(), Strings{"Click"});
        EXPECT_EQ(pc().SelectedPos, s.selected);
        EXPECT_EQ(slots(), s.slots);
        EXPECT_NEAR(pc().cursor->x(), pc().textPos[s.selected]->x() + 15, 0.01);
    }
    EXPECT_NEAR(pc().textPos[1]->x() - pc().textPos[0]->x(), 50, 0.01);
    // enter with empty slots: only the click
    tap("hit_EnterButton");
    EXPECT_EQ(newSounds(), Strings{"Click"});
    EXPECT_EQ(slots(), "z***a");
    EXPECT_EQ(pc().bottomText->text(), "");
}

TEST_F(LabComputer, AKeyShowsPressedUntilTheTouchEnds) {
    ASSERT_TRUE(resume("Computer"));
    const auto p = d->regionPoint("hit_EnterButton");
    ASSERT_TRUE(p);
    d->press(p->x, p->y);
    d->frame();
    EXPECT_EQ(textureOf(pc().keys[4]), "enter_on_V001a002");
    d->release(10, 470);
    d->frame();
    EXPECT_EQ(textureOf(pc().keys[4]), "enter_off_V001a002");
}

TEST_F(LabComputer, TheCursorBlinksEveryTwoSeconds) {
    ASSERT_TRUE(resume("Computer"));
    const float a0 = pc().cursor->alpha();
    d->advance(1);
    EXPECT_GT(std::abs(pc().cursor->alpha() - a0), 0.2f);
    d->advance(1);
    EXPECT_NEAR(pc().cursor->alpha(), a0, 0.05);
    d->advance(4);
    EXPECT_NEAR(pc().cursor->alpha(), a0, 0.05);
}

TEST_F(LabComputer, AWrongWordStartsAgain) {
    ASSERT_TRUE(resume("Computer"));
    type("zovas");
    newSounds();
    tap("hit_EnterButton");
    EXPECT_EQ(newSounds(), (Strings{"Click", "Error"}));
    EXPECT_EQ(slots(), "*****");
    EXPECT_EQ(pc().SelectedPos, 0);
    EXPECT_EQ(pc().bottomText->text(), "Incorrect: Please try again.");
    EXPECT_TRUE(stored("Computer").is_null());
}

TEST_F(LabComputer, ThePortraitsNameLogsIn) {
    ASSERT_TRUE(resume("Computer"));
    type(clues::kLoginWord);
    newSounds();
    tap("hit_EnterButton");
    EXPECT_EQ(newSounds(), (Strings{"Click", "SuccessLow"}));
    EXPECT_TRUE(pc().Solved);
    EXPECT_EQ(pc().bottomText->text(), "Correct: Welcome.");
    EXPECT_EQ(stored("Computer"), (eng::Json{{"Solved", "yes"}}));
    // during the fade the pad is done and the icons answer already
    tap("hit_UpButton");
    EXPECT_TRUE(newSounds().empty());
    tap("hit_icon02");
    EXPECT_EQ(newSounds(), Strings{"Click"});
    EXPECT_TRUE(pc().Windows->visible());
    EXPECT_EQ(textureOf(pc().Windows), "PageTwo_v001a002");
    EXPECT_TRUE(pc().LoginScreen);
    d->advance(2.1);
    EXPECT_FALSE(pc().LoginScreen);  // removed at the end of the fade
    // the pages: another icon switches, the same one closes, a tap on the window closes
    struct Step {
        const char* region;
        bool shown;
        int page;
    };
    for (const Step& s : {Step{"hit_icon01", true, 1}, Step{"hit_icon01", false, 1},
                          Step{"hit_icon03", true, 3}, Step{"hit_Windows", false, 3}}) {
        SCOPED_TRACE(s.region);
        tap(s.region);
        EXPECT_EQ(newSounds(), Strings{"Click"});
        EXPECT_EQ(pc().Windows->visible(), s.shown);
        EXPECT_EQ(pc().WindowState, s.page);
    }
    tap("hit_Windows");  // closed: nothing
    EXPECT_TRUE(newSounds().empty());
}

TEST_F(LabComputer, ASolvedLoginOpensOnTheDesktop) {
    ASSERT_TRUE(resume("Computer", {{"Computer", {{"Solved", "yes"}}}}));
    EXPECT_TRUE(pc().Solved);
    EXPECT_FALSE(pc().LoginScreen);
    EXPECT_FALSE(pc().Windows->visible());
    EXPECT_EQ(pc().WindowState, 1);
    EXPECT_NEAR(pc().UbuntuScreen->alpha(), 1, 1e-4);
    EXPECT_FALSE(regionAnswers("hit_UpButton"));
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    EXPECT_TRUE(arrive("Desk"));
}

// Left while the desktop fades in: the fade's end does not act on the scene it left.
TEST_F(LabComputer, LeavingDuringTheDesktopFade) {
    ASSERT_TRUE(resume("Computer"));
    type(clues::kLoginWord);
    tap("hit_EnterButton");
    d->advance(0.3);
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_TRUE(arrive("Desk"));
    EXPECT_EQ(stored("Computer", "Solved"), "yes");
}

}  // namespace
