// The calculator keypad: the arithmetic of one screen as a table of key sequences, then the
// scene: focus keys, the record kept and read back (stored values of the wrong kind read
// as absent), the solve by the three codes and the return to the cave a second later.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string_view>

#include "Clues.h"
#include "kit/SceneTest.h"
#include "screens/ingamescreens/underground/Calculator.h"

using Strings = std::vector<std::string>;

namespace {

// Types `keys` on an empty screen: characters are their keys, '=' the equals key.
std::string typed(const std::string& keys) {
    std::string e;
    for (char k : keys) e = k == '=' ? Calculator::Compute(e) : Calculator::TextAdder(e, k);
    return e;
}

TEST(CalculatorArithmetic, KeySequencesGiveTheseScreens) {
    struct Case {
        const char* keys;
        const char* screen;
    };
    const Case cases[] = {
        {"0.", "."},             // the zero is replaced
        {"0.5+1=", "1.5"},       //
        {"0+", "0"},             // no operator after a lone zero
        {"1.5+2.", "1.5+2"},     // one point per screen
        {"5/0=", "Infinity"},    //
        {"5/0=7", "7"},          //
        {"5/0=.", "."},          //
        {"5/0=+", "0"},          //
        {"/=", "NaN"},           // zero by zero
        {"/=4", "4"},            //
        {"/=+", "NaN"},          //
        {"./2=", "NaN"},         // a lone point is not a number
        {"1/3=", "0.333333"},    //
        {"2/3=", "0.666666"},    // cut, not rounded
        {"1.1x3=", "3.300000"},  //
        {"1.0001-1=", "0.000099"},
        {"3-5=", "-2"},          //
        {"3-5=+", "-2"},         // a negative result takes no operator
        {"3-5==", "-2"},         //
        {"5+=", "5"},            //
        {"+5=", "5"},            //
        {"x5=", "0"},            //
        {"2.5x4=", "10"},        //
        {"999x999=", "998001"},  //
        {"123456789", "12345678"},
        {"1234567+8", "1234567+"},
        {"5=", "5"},    // nothing to work out
        {"=", ""},      //
        {"7-", "7-"},   //
        {"7-x", "7-"},  // one operation per screen
    };
    for (const Case& c : cases) EXPECT_EQ(typed(c.keys), c.screen) << c.keys;
}

TEST(CalculatorArithmetic, OperandsAreReadStrictly) {
    EXPECT_EQ(Calculator::parseOperand(""), 0);
    EXPECT_EQ(Calculator::parseOperand("5."), 5);
    EXPECT_EQ(Calculator::parseOperand(".5"), 0.5);
    EXPECT_EQ(Calculator::parseOperand("007"), 7);
    for (const char* bad : {".", "1.2.3", "1a", " 1", "1e5", "Infinity", "NaN", "-1"})
        EXPECT_TRUE(std::isnan(Calculator::parseOperand(bad))) << bad;
    // an entry that came from a damaged store is worked out, never thrown at
    EXPECT_EQ(Calculator::Compute("abc+1"), "NaN");
    EXPECT_EQ(Calculator::Compute("1-2-3"), "NaN");
    EXPECT_EQ(Calculator::formatResult(1e-7), "0.0000001");
    EXPECT_EQ(Calculator::formatResult(-0.0), "0");
}

class CalculatorScene : public kit::SceneTest {
  protected:
    Calculator& calc() { return static_cast<Calculator&>(current()); }
    std::string shown(int screen) { return calc().screens[screen - 1]->text(); }
    int lit() {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            if (calc().highlights[i]->alpha() > 0) n = n ? -1 : i + 1;
        return n;
    }
    void type(std::string_view keys) {
        static const std::map<char, const char*> regions = {
            {'0', "hit_zero"},     {'1', "hit_one"},      {'2', "hit_two"},     {'3', "hit_three"},
            {'4', "hit_four"},     {'5', "hit_five"},     {'6', "hit_six"},     {'7', "hit_seven"},
            {'8', "hit_eight"},    {'9', "hit_nine"},     {'.', "hit_decimal"}, {'/', "hit_divide"},
            {'x', "hit_multiply"}, {'-', "hit_subtract"}, {'+', "hit_add"},     {'=', "hit_equals"},
            {'C', "hit_clear"},    {'v', "hit_down"},     {'^', "hit_up"}};
        for (char k : keys) tap(regions.at(k));
    }
};

TEST_F(CalculatorScene, TheThreeCodesSolveItAndItReturnsToTheCave) {
    ASSERT_TRUE(resume("Calculator", {{"Vault", {{"Calculator", "attached"}}}}));
    EXPECT_EQ(lit(), 1);
    type(std::string(clues::kVaultCodes[0]) + "v" + std::string(clues::kVaultCodes[1]) + "v");
    EXPECT_EQ(lit(), 3);
    type(std::string(clues::kVaultCodes[2]).substr(0, 5));
    EXPECT_EQ(stored("Calculator", "Solved"), eng::Json());
    newSounds();
    type(std::string(clues::kVaultCodes[2]).substr(5));
    EXPECT_EQ(newSounds(), (Strings{"Click", "ComputerBeepsTwo"}));
    EXPECT_EQ(shown(1), "Clear");
    EXPECT_EQ(shown(2), "For");
    EXPECT_EQ(shown(3), "Entry");
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(stored("Calculator", "Solved"), "yes");
    EXPECT_EQ(stored("Calculator", "screenThree"), std::string(clues::kVaultCodes[2]));
    // in that second nothing answers
    type("1v");
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(shown(1), "Clear");
    d->advance(0.5);
    EXPECT_EQ(d->sceneClass(), "Calculator");
    ASSERT_TRUE(arrive("Cave"));
    EXPECT_EQ(stored("Cave", "Vault"), "open");
}

TEST_F(CalculatorScene, ARecordOfTheWrongKindReadsAsAbsent) {
    struct Case {
        const char* name;
        eng::Json record;
        int focused;
        Strings screens;
    };
    const Case cases[] = {
        {"not a map", "junk", 1, {"", "", ""}},
        {"screen out of range", {{"currentScreen", 7}, {"screenOne", "12"}}, 1, {"12", "", ""}},
        {"screen as text", {{"currentScreen", "2"}}, 1, {"", "", ""}},
        {"screen as a whole float", {{"currentScreen", 3.0}}, 3, {"", "", ""}},
        {"entries not texts",
         {{"screenOne", 5}, {"screenTwo", {1, 2}}, {"screenThree", true}},
         1,
         {"", "", ""}},
        {"kept entries",
         {{"currentScreen", 2},
          {"screenOne", "Infinity"},
          {"screenTwo", "NaN"},
          {"screenThree", ""}},
         2,
         {"Infinity", "NaN", ""}},
        {"entries longer than the keypad's eight characters",
         {{"screenOne", "123456789"},
          {"screenTwo", std::string(100000, '9')},
          {"screenThree", "12345678"}},
         1,
         {"", "", "12345678"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->clearTraces();
        ASSERT_TRUE(resume("Calculator", {{"Calculator", c.record}}));
        EXPECT_EQ(lit(), c.focused);
        EXPECT_EQ((Strings{shown(1), shown(2), shown(3)}), c.screens);
    }
    // the record's misfits are told in one trace line
    int lines = 0;
    for (const auto& t : d->traces()) lines += t.rfind("records: Calculator.", 0) == 0;
    EXPECT_EQ(lines, 1);
    // a key writes a sound record over the damaged one
    ASSERT_TRUE(resume("Calculator", {{"Calculator", "junk"}}));
    type("4");
    EXPECT_EQ(stored("Calculator"),
              (eng::Json{{"screenOne", "4"}, {"screenTwo", ""}, {"screenThree", ""}}));
}

TEST_F(CalculatorScene, WhatTheRecordKeepsOfEachKey) {
    ASSERT_TRUE(resume("Calculator", {{"Vault", {{"Calculator", "attached"}}}}));
    type("12^");
    EXPECT_EQ(lit(), 3);
    EXPECT_EQ(stored("Calculator", "currentScreen"), 3);
    type("^");
    EXPECT_EQ(stored("Calculator", "currentScreen"), 2);
    type("5/0");
    EXPECT_EQ(
        stored("Calculator"),
        (eng::Json{
            {"currentScreen", 2}, {"screenOne", "12"}, {"screenTwo", "5/0"}, {"screenThree", ""}}));
    type("=");  // writes its own screen only
    EXPECT_EQ(stored("Calculator", "screenTwo"), "Infinity");
    type("vC");  // cleared on screen three: shows "0", writes nothing
    EXPECT_EQ(shown(3), "0");
    EXPECT_EQ(stored("Calculator", "screenThree"), "");
    type("^C");
    EXPECT_EQ(stored("Calculator", "screenTwo"), "Infinity");
    // a ninth character is refused, yet all three entries are written
    type("^345678");
    EXPECT_EQ(stored("Calculator", "screenThree"), "0");
    type("9");
    EXPECT_EQ(shown(1), "12345678");
    EXPECT_EQ(stored("Calculator", "screenOne"), "12345678");
    EXPECT_EQ(stored("Calculator", "screenTwo"), "0");

    ASSERT_TRUE(d->tapGoBack());
    ASSERT_TRUE(arrive("Vault"));
    tap("hit_calculator");
    ASSERT_TRUE(arrive("Calculator"));
    EXPECT_EQ(lit(), 1);
    EXPECT_EQ((Strings{shown(1), shown(2), shown(3)}), (Strings{"12345678", "0", "0"}));
}

// A game saved here after the solve: blank screens, no highlight, then back to the cave; left
// through the menu in that second, the return does not reach the released scene.
TEST_F(CalculatorScene, EnteredSolvedItGoesBackToTheCave) {
    const eng::Json solved = {{"Calculator", {{"Solved", "yes"}, {"screenOne", "5830274"}}}};
    ASSERT_TRUE(resume("Calculator", solved, 0.5));
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(shown(1), "");
    ASSERT_TRUE(arrive("Cave"));

    ASSERT_TRUE(resume("Calculator",
                       {{"Calculator",
                         {{"currentScreen", 3},
                          {"screenOne", std::string(clues::kVaultCodes[0])},
                          {"screenTwo", std::string(clues::kVaultCodes[1])},
                          {"screenThree", std::string(clues::kVaultCodes[2]).substr(0, 5)}}}}));
    type(std::string(clues::kVaultCodes[2]).substr(5));
    EXPECT_EQ(stored("Calculator", "Solved"), "yes");
    tapMenuButton();
    ASSERT_TRUE(d->toMenu());
    EXPECT_EQ(stored("CurrentRoomClass"), "Calculator");
    ASSERT_TRUE(d->startPlay());
    EXPECT_EQ(d->sceneClass(), "Calculator");
    ASSERT_TRUE(arrive("Cave"));
}

}  // namespace
