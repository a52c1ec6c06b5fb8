#pragma once
// The company plate: fades in on an empty stage, asks the root for the preloader, and
// fades out with it when the preloader is done.
#include <memory>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/display.h"

class StartUpScreen : public eng::Container {
  public:
    static constexpr const char* kFile =
        "media/graphics/MainMenu/startup/plate_Oskavel_v003a001.png";
    static constexpr const char* kTexture = "plate_Oskavel_v003a001";

    // Queues and loads the plate at once.
    explicit StartUpScreen(eng::AssetManager& assets);
    ~StartUpScreen() override;

    // Fades the whole screen out over 2 s; at the end the plate's texture goes and the
    // root shows the main menu.
    void fadeOutCompany();
    void dispose() override;

    std::shared_ptr<eng::Image> CompanyPlate;
    eng::EntryId CompanyFadeTween = 0;
    eng::EntryId delayedCall = 0;
    eng::AssetManager& assets;

  private:
    void onLoadAssets();
    void exit();

    eng::OwnerId owner_ = 0;
    bool exited_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
