#pragma once
// The ornate box from under the pillow, close up. Its lid has a dragonfly-shaped
// depression; once the dragonfly sits in it each tap on the lid opens or closes the box,
// and the mother's key lies inside until it is taken. The go-back returns to the bed.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class KidsBox : public Scene {
  public:
    KidsBox(eng::AssetManager& assets, Game& game);

    bool DragonFlyAttached = false;
    bool LidOpen = false;
    std::shared_ptr<eng::Image> lidClosed, key, dragonFly;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateLidHit(bool open);
    void CreateKeyHit();
    void tapLid();
    void showOpen(bool open);

    std::unique_ptr<Lid> lid_;
};
