#pragma once
// The go-back arrow at the top right corner of a close-up, a puzzle or the item close-up.
// It has no behaviour of its own: its owner treats a tap whose target is SourceImage as
// the way back. The button loads its file itself the first time one is shown in a run;
// the file and its tag stay for the rest of the run, so later buttons show at once.
#include <memory>

#include "engine/assets.h"
#include "engine/display.h"

class GoBackButton : public eng::Container {
  public:
    static constexpr const char* kTag = "goback";
    static constexpr const char* kFile =
        "media/graphics/HUD/GoBack/element_hud_goBack_v003a001.png";
    static constexpr const char* kTexture = "element_hud_goBack_v003a001";
    static constexpr float kX = 690, kY = 0;

    explicit GoBackButton(eng::AssetManager& assets);
    void dispose() override;

    // Empty until the button's file has loaded.
    std::shared_ptr<eng::Image> SourceImage;

  private:
    void onAddedToStage();
    void show();
    eng::AssetManager& assets_;
    eng::ListenerId added_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
