#pragma once
// The mirror cabinet over the wash basin, close up: its door swings open and shut at each
// tap, with the hair pin inside, taken once. The basin's faucet runs for three seconds and
// refuses the pot and the bucket; the tooth brush, the soap and the shower curtain answer
// with remarks.
#include <memory>

#include "screens/Scene.h"

class Mirror : public Scene {
  public:
    Mirror(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "Mirror";
    static constexpr float kOpenWidth = 375;
    static constexpr double kHalfRun = 1.5;

    bool waterAnimating = false;
    std::shared_ptr<eng::Image> HairPin, door, water;
    bool doorOpen() const { return door && door->width() == kOpenWidth; }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateDoorHit(bool open);
    eng::Point tapPoint() const;
    void swingDoor();
    void tapSink();
    void AnimateWater(bool thenEmpty, float FadeTo);
};
