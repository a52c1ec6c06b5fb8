#pragma once
// The lab computer's screen, close up. Until the login is solved: a console with the
// prompt, five letter slots stepped through the alphabet with the arrow pad, a blinking
// cursor under the selected slot and the enter key that checks the word. Then the desktop
// fades in over it: three icons, each opening one page of a document window.
#include <array>
#include <memory>
#include <string_view>

#include "screens/Scene.h"

namespace eng {
class TextField;
class Quad;
}  // namespace eng

class Computer : public Scene {
  public:
    Computer(eng::AssetManager& assets, Game& game);
    ~Computer() override;

    static constexpr const char* kRecord = "Computer";
    static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz";
    static constexpr int kSlots = 5;
    static constexpr float kSlotStep = 50;
    static constexpr double kBlink = 1, kDesktopFade = 2;

    int SelectedPos = 0;
    std::array<int, kSlots> posArray{-1, -1, -1, -1, -1};  // letter index per slot, -1 none
    bool Solved = false;
    int WindowState = 1;

    std::shared_ptr<eng::Container> LoginScreen, UbuntuScreen;
    std::shared_ptr<eng::TextField> leadText, bottomText;
    std::array<std::shared_ptr<eng::TextField>, kSlots> textPos{};
    std::shared_ptr<eng::Quad> cursor;
    std::shared_ptr<eng::Image> Windows;
    // The pad: left, up, right, down, enter.
    std::array<std::shared_ptr<eng::Image>, 5> keys{};

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    bool onDragBegan(eng::Point stagePoint) override;
    void onDrag(DragPhase phase, eng::Point stagePoint) override;

  private:
    enum Key { Left, Up, Right, Down, Enter };
    void pressKey(Key k);
    void step(int by);
    void select(int slot);
    void Solve();
    void showDesktop(bool fade);
    void removeLogin();
    void DrawCursor();
    void FadeCursor(float to);
    void CreateControllerHits();
    void CreateIconHits();
    void iconTap(int n);
    std::shared_ptr<eng::Image> layerPicture(eng::Container& layer, const std::string& texture);

    eng::EntryId blink_ = 0;
};
