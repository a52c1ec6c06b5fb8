#pragma once
// The bathroom of the upper floor: five remarks, the sink cabinet, the mirror cabinet and
// the bath tub as close-ups (the two cabinets drawn as their close-ups left them), and the
// way back to the landing, which blacks out.
#include <memory>

#include "screens/Scene.h"

class BathRoom : public Scene {
  public:
    BathRoom(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> mirror, bucket, cabinetLid;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;
};
