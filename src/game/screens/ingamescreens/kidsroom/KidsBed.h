#pragma once
// The child's bed, close up: each tap on the pillow pushes it aside or puts it back on the
// box it hides; while the box is uncovered a tap on it leads to the box close-up. The box
// shows as the box close-up left it: plain, with the dragonfly in its lid, or open.
#include <memory>

#include "screens/Scene.h"

class KidsBed : public Scene {
  public:
    KidsBed(eng::AssetManager& assets, Game& game);

    bool pillow_off = false;
    std::shared_ptr<eng::Image> dragonFly, lidOpen, pillow;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreatePillowHit(bool off);
    void CreateBoxHit();
    void placePillow(bool off);
    void tapPillow();
};
