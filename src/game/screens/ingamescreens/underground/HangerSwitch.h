#pragma once
// The control panel in the hangar's switch box, close up: a large lever, a screen and a
// field of buttons and dials. Pulling the lever, once and for good, opens the hangar: the
// record notes it at once, and a second later the power comes up and the scene returns to
// the hangar, whose roof then opens.
#include <memory>

#include "screens/Scene.h"

class HangerSwitch : public Scene {
  public:
    HangerSwitch(eng::AssetManager& assets, Game& game);

    static constexpr double kReturnDelay = 1;

    std::shared_ptr<eng::Image> leverPulled;
    // From the pull until the return: every tap is ignored.
    bool animating = false;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    // The lever's region over the handle at rest or pulled.
    void CreateLeverHit(bool pulled);
    void pullLever();
};
