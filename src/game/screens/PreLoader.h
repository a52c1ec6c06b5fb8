#pragma once
// The preloader: a white bar over the company plate that grows while the atlases of four
// puzzles load one holder after another (wheel lock, four discs, sphere, star chart).
#include <memory>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/display.h"

class WheelLockEmbedded;
class FourDiscEmbedded;
class ArmSphereEmbedded;
class StarWheelEmbedded;

class PreLoader : public eng::Container {
  public:
    static constexpr float kBarX = 195, kBarY = 308, kBarStart = 10, kBarStep = 40, kBarFull = 410;

    explicit PreLoader(eng::AssetManager& assets);
    ~PreLoader() override;

    std::shared_ptr<ArmSphereEmbedded> ArmSphereImages;
    std::shared_ptr<WheelLockEmbedded> WheelLockImages;
    std::shared_ptr<FourDiscEmbedded> FourDiscImages;
    std::shared_ptr<StarWheelEmbedded> StarWheelImages;
    std::shared_ptr<eng::Polygon> LoadBar;
    eng::EntryId LoadBarFadeTween = 0;
    eng::EntryId delayedCall = 0;
    eng::AssetManager& assets;

    void SecondLoad();
    void ThirdLoad();
    void FourthLoad();
    void IncreaseBarSize(bool complete = false);
    void OnLoadComplete();
    void fadeOut();
    void DisposeOf();
    void dispose() override;

    float barWidth() const { return barWidth_; }

  private:
    void onAddedToStage();
    void setBarWidth(float w);
    std::function<void(bool)> increment();

    float barWidth_ = 0;
    eng::OwnerId owner_ = 0;
    eng::ListenerId added_ = 0;
    bool disposed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
