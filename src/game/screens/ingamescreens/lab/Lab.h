#pragma once
// The laboratory, the hub of its close-ups: the tube machine on the left, which takes the
// two filled tubes, leads to the microscope and, once the microscope's extract panel was
// pressed, extracts the power tube; the desk with the computer in the middle; the
// chemistry set on the right. It shows what the desk scenes left (the case's lid, the
// monitor, the two empty tubes) and says nothing itself.
#include <memory>

#include "screens/Scene.h"

class Lab : public Scene {
  public:
    Lab(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "Lab";
    static constexpr double kExtractDelay = 1.25, kExtractFade = 2;

    std::shared_ptr<eng::Image> tubeRed, tubeGreen, computerScreen, cover, emptyPowerTube,
        PowerTube, tubeGreenOnMachine, tubeRedOnMachine, emptyTubes;
    // The busy flag: every tap waits, the go-back too, while the extraction runs.
    bool animating = false;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    // The power tube leaves the two filled tubes, 1.25 s after the room was built.
    void ExtractPowerTube();
    void machineTap();
    void putTube(const char* item, const char* sub, const std::shared_ptr<eng::Image>& pic);
    void setBusy(bool busy);
};
