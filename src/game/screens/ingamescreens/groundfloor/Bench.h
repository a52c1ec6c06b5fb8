#pragma once
// The shoe bench of the foyer, close up: a lid opened and closed by tapping it, the rope
// inside (taken once), the shoes, and a go-back to the foyer. The foyer shows the lid as
// this scene left it.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class Bench : public Scene {
  public:
    Bench(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> cover;  // the bench with its lid open
    std::shared_ptr<eng::Image> Rope;
    bool lidOpen() const { return cover && cover->alpha() > 0; }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    // Draws the lid region in its closed or open outline.
    void CreateCoverHit(bool closed = true);
    std::unique_ptr<Lid> lid_;
};
