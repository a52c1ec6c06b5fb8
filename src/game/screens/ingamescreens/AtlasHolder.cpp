/*
 * Loads a puzzle's picture sheets and their descriptions step by step. The constructor starts the
 * first step; when its queue has finished, the handler counts the step, reports it through the
 * increment function and starts the next, so two steps of one holder never overlap. After the last
 * step the callback runs and Loaded is set, unless the holder completes the preloader, where
 * increment(true) ends the chain. The derived constructors supply the steps.
 */
#include "screens/ingamescreens/AtlasHolder.h"

#include "screens/ingamescreens/ArmSphereEmbedded.h"
#include "screens/ingamescreens/FourDiscEmbedded.h"
#include "screens/ingamescreens/StarWheelEmbedded.h"
#include "screens/ingamescreens/WheelLockEmbedded.h"

namespace {
const std::string kFolder = "media/graphics/InGame/";
}

AtlasHolder::AtlasHolder(eng::AssetManager& assets, Increment increment, Callback callback,
                         std::vector<Step> steps, bool completesPreloader)
    : _increment(std::move(increment)),
      _callback(std::move(callback)),
      assets(assets),
      steps_(std::move(steps)),
      completesPreloader_(completesPreloader) {
    loadStep();
}

void AtlasHolder::loadStep() {
    // An empty list of steps ends here, with neither the increment function nor the callback
    // called.
    if (done_ >= steps_.size()) return;
    const Step& step = steps_[done_];
    // Checked now; its pixels are made when a puzzle first shows it: a KTX sheet's frames
    // one by one, read from the file as they are shown.
    const std::string picture = kFolder + step.picture;
    // The length test comes first because size() - 4 would wrap round for a shorter name.
    if (picture.size() > 4 && picture.compare(picture.size() - 4, 4, ".ktx") == 0)
        assets.enqueuePiecesOnDemand(picture);
    else
        assets.enqueueOnDemand(picture);
    assets.enqueue(kFolder + step.description);
    std::weak_ptr<int> alive = alive_;
    const std::size_t index = done_;
    assets.loadQueue([this, alive, index](double progress) {
        // The alive test must come first, since done_ belongs to the holder and cannot be read
        // once that is gone. The index test counts each step once: after step 0 done_ is 1, so a
        // repeated final report for index 0 is ignored.
        if (alive.expired() || progress < 1 || done_ != index) return;
        ++done_;
        const bool last = done_ == steps_.size();
        if (_increment) _increment(last && completesPreloader_);
        // The increment function may have destroyed the holder, so this is tested again before
        // another member is used.
        if (alive.expired()) return;
        if (!last) {
            loadStep();
            return;
        }
        if (completesPreloader_) return;
        if (_callback) _callback();
        Loaded = true;
    });
}

WheelLockEmbedded::WheelLockEmbedded(eng::AssetManager& assets, Increment increment,
                                     Callback callback)
    : AtlasHolder(
          assets, std::move(increment), std::move(callback),
          {{"WheelLock/LargeWheelPart_01_Sprite.ktx", "WheelLock/LargeWheelPart_01_Sprite.xml"},
           {"WheelLock/LargeWheelPart_02_Sprite.ktx", "WheelLock/LargeWheelPart_02_Sprite.xml"},
           {"WheelLock/MidWheelPart_01_Sprite.ktx", "WheelLock/MidWheelPart_01_Sprite.xml"}}) {}

FourDiscEmbedded::FourDiscEmbedded(eng::AssetManager& assets, Increment increment,
                                   Callback callback)
    : AtlasHolder(
          assets, std::move(increment), std::move(callback),
          {{"FourDisc/FourDisc_SpriteSheet_01.ktx", "FourDisc/FourDisc_SpriteSheet_01.xml"},
           {"FourDisc/FourDisc_SpriteSheet_02.ktx", "FourDisc/FourDisc_SpriteSheet_02.xml"}}) {}

ArmSphereEmbedded::ArmSphereEmbedded(eng::AssetManager& assets, Increment increment,
                                     Callback callback)
    : AtlasHolder(assets, std::move(increment), std::move(callback),
                  {{"ArmSphere/ArmSphere_Sprite01.ktx", "ArmSphere/ArmSphere_Sprite01.xml"},
                   {"ArmSphere/ArmSphere_Sprite02.png", "ArmSphere/ArmSphere_Sprite02.xml"}}) {}

StarWheelEmbedded::StarWheelEmbedded(eng::AssetManager& assets, Increment increment)
    : AtlasHolder(
          assets, std::move(increment), {},
          {{"StarWheel/StarWheel_SpriteSheet_01.ktx", "StarWheel/StarWheel_SpriteSheet_01.xml"}},
          true) {}
