#pragma once
// The close-up of the living room's coffee table: the armillary sphere on its device, and
// the bull mask lying beside it until it is taken on the table top. It leads to the table
// top, to the sphere and back to the living room, and keeps no record of its own: what it
// shows comes from the table top's and the sphere's records when it is built.
#include <memory>
#include <string>

#include "screens/Scene.h"

class CoffeeTable : public Scene {
  public:
    CoffeeTable(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> mask, statuette, key, rowLights;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void showSphere();
    void CreateSkyHit();
    void CreateCloseUpHit();
    void CreateArmSphereHit();
};
