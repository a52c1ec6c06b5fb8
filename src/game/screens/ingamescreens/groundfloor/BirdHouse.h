#pragma once
// The bird house beside the front door, close up: a lid opened and closed by tapping it,
// the front-door key inside (taken once), a nest of eggs, thorny bushes and a go-back to
// the front door. The front door shows the lid as this scene left it.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class BirdHouse : public Scene {
  public:
    BirdHouse(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> cover;  // the bird house with its lid open
    std::shared_ptr<eng::Image> FrontDoorKey;
    bool lidOpen() const { return cover && cover->alpha() > 0; }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    // Draws the lid region in its closed or open outline.
    void CreateBirdHouseHit(bool closed = true);
    void toggleLid();
    std::unique_ptr<Lid> lid_;
};
