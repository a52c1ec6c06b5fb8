#pragma once
// The floor under the master bed: nothing there but a remark.
#include "screens/Scene.h"

class BedRoomUnderBed : public Scene {
  public:
    BedRoomUnderBed(eng::AssetManager& assets, Game& game);

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
};
