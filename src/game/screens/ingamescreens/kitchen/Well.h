#pragma once
// The well in the backyard, close up: the rope goes on, the bucket is tied to it, then it
// is let down into the water and hauled up again, bringing up the little house until that
// is taken. The rope and the bucket stay on for good.
#include <memory>

#include "screens/Scene.h"

class Well : public Scene {
  public:
    Well(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> rope, LittleHouse;
    bool RopeAttached = false, BucketAttached = false, RopeDown = false;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void HoleHandler();
    void CreateHoleHit();
    void CreateLittleHouseHit();
    void takeLittleHouse();
    void setRope(const char* texture);
};
