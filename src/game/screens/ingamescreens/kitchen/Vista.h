#pragma once
// The view over the valley from the backyard: a bike, the town, the night sky and a radio
// station, each with a remark. Only the go-back leads away, to the backyard.
#include "screens/Scene.h"

class Vista : public Scene {
  public:
    Vista(eng::AssetManager& assets, Game& game);

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateStationHit();
    void CreateSkyHit();
    void CreateTownHit();
    void CreateBikeHit();
};
