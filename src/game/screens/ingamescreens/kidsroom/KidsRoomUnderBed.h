#pragma once
// The floor under the child's bed, close up: the horse coin lies there until it is taken.
#include <memory>

#include "screens/Scene.h"

class KidsRoomUnderBed : public Scene {
  public:
    KidsRoomUnderBed(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> coin;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateCoinHorseHit();
};
