#pragma once
// The passage behind the vault, between the cave and the rocket hangar: its far end leads
// on to the hangar, its go-back back to the cave.
#include "screens/Scene.h"

class Tunnel : public Scene {
  public:
    Tunnel(eng::AssetManager& assets, Game& game);

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
};
