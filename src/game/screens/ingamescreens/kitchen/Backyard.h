#pragma once
// The backyard: the outdoor hub behind the kitchen. The lawn, the tree's limbs and the sky
// answer with remarks; the gap in the hedge leads to the view, the well to its close-up and
// the ladder up to the tree house. No record of its own.
#include "screens/Scene.h"

class Backyard : public Scene {
  public:
    Backyard(eng::AssetManager& assets, Game& game);

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateTreeHouseHit();
    void CreateWellHit();
    void CreateVistaHit();
    void CreateLimbsHit();
    void CreateGrassHit();
    void CreateSkyHit();
};
