#pragma once
// The calculator set into the vault door as its keypad: nineteen keys and three screens,
// each screen with its own entry of at most eight characters and at most one operation,
// which the equals key works out. The vault opens when the three screens show the three
// codes together; the screens then read "Clear", "For", "Entry" and a second later the
// game goes back to the cave. The entries and the focused screen are kept in the record.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "screens/Scene.h"

class Calculator : public Scene {
  public:
    Calculator(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "Calculator";
    static constexpr std::size_t kMaxChars = 8;
    static constexpr double kReturnDelay = 1;

    // ---- the arithmetic of one screen ----
    // The entry after the character key `key` ("0"-"9", ".", "/", "x", "-", "+").
    static std::string TextAdder(const std::string& entry, char key);
    // The entry after the equals key: its one operation worked out, cut to eight characters.
    static std::string Compute(const std::string& entry);
    // An operand: "" is 0, digits with at most one point are their decimal value, anything
    // else (a lone point too) is not a number.
    static double parseOperand(std::string_view text);
    // A result as the screens write it: integers without a point, other finite values in
    // plain decimals with the fewest digits that read back the same, "Infinity", "NaN".
    static std::string formatResult(double value);

    int currentScreen = 1;
    std::string screenOneVal, screenTwoVal, screenThreeVal;
    bool Solved = false;
    std::array<std::shared_ptr<eng::Image>, 3> highlights;
    std::array<std::shared_ptr<eng::TextField>, 3> screens;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    std::string& entry(int screen);
    void showEntry(int screen);
    void focus(int screen);
    // The keys.
    void moveFocus(int step);
    void key(char k);
    void equals();
    void clear();
    void Solve();
    void returnToCave();
    void saveEntries();
};
