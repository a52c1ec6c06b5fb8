#pragma once
// The tree house: a children's den with film posters, toys, a gas can and a model rocket,
// a model aeroplane and a window, each with a remark, and the workbench that leads to the
// toolbox lock, whose lid and inlay the den shows as they were left. Climbing down plays
// the ladder and, once the screwdriver has been taken, the reduced main theme once.
#include <memory>

#include "screens/Scene.h"

class TreeHouse : public Scene {
  public:
    TreeHouse(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> toolBox_lid, toolBox_inlay;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    void CreatePhantomHit();
    void CreateBattleHit();
    void CreateMosterHit();
    void CreateToysHit();
    void CreateGasCanHit();
    void CreatePlaneHit();
    void CreateWindowHit();
    void CreateArdunioHit();
};
