#pragma once
// The rocket hangar at the end of the tunnel: the rocket under its dome, the capsule on
// top, the switch box on the left and the platform arm to the capsule's hatch on the
// right. The first entry after the switch box's lever was pulled opens the roof to the
// night sky (a delayed reveal); the hatch shows open once it has been opened.
#include <memory>

#include "screens/Scene.h"

class Hanger : public Scene {
  public:
    Hanger(eng::AssetManager& assets, Game& game);

    static constexpr double kRoofDelay = 1.2, kRoofFade = 1.5;

    std::shared_ptr<eng::Image> roof;
    std::shared_ptr<eng::Image> switchPic;
    std::shared_ptr<eng::Image> hatchPic;
    // Remark counters of the rocket and the capsule: 0, 1, 2; from 0 on every entry.
    int flag_rocket = 0;
    int flag_capsuleRead = 0;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    void OpenRoof();
    void rocketRemark();
    void capsuleRemark();
};
