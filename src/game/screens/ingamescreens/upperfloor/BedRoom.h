#pragma once
// The master bedroom, a hub: the nightstand, the vanity, the paintings over the bed and
// the space under it, each a close-up. Its way back to the landing blacks out.
#include "screens/Scene.h"

class BedRoom : public Scene {
  public:
    BedRoom(eng::AssetManager& assets, Game& game);

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;
};
