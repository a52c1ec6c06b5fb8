#pragma once
// The code panel on the capsule's hatch, close up: a small screen with an error line,
// three lights and seven letter wheels. It opens only when the hangar's lever is pulled,
// the observatory's power cylinder glows green, the star chart rests on the target star
// and the wheels spell that star's name. The lights and the error line tell how far the
// first three hold; solving says "welcome" and returns to the hatch platform.
#include <array>
#include <memory>
#include <string>

#include "screens/Scene.h"

class HatchPuzzle : public Scene {
  public:
    HatchPuzzle(eng::AssetManager& assets, Game& game);

    // How far the panel's conditions hold (each needs the one before it).
    enum class Stage { Closed, Unsynced, Synced };
    static constexpr int kWheels = 7;
    static constexpr double kReturnDelay = 1.5;
    // One step of a wheel's letter: "Up" the one before ("a" gives "z"), "Down" the one
    // after ("z" gives "a"); a text that is not one small letter stays as it is.
    static std::string stepLetter(const std::string& letter, bool up);

    Stage stage() const;
    const std::string& letter(int wheel) const;  // 1 to 7

    std::array<std::shared_ptr<eng::TextField>, kWheels> tBlocks;
    std::shared_ptr<eng::TextField> errorText;
    std::shared_ptr<eng::Image> deepbg, redLight, yellowLight, greenLight;
    // From solving until the return: every tap is ignored.
    bool animating = false;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateTBlockHits();
    void BlockHandler(int blockNum, bool up);
    void SaveBlockVal(int blockNum);
    void Solve();
    void showStage(Stage s);
};
