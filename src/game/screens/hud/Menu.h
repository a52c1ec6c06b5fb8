#pragma once
// The menu button at the lower right during play: a tap leaves play for the main menu
// through the scene host.
#include <memory>

#include "engine/assets.h"
#include "engine/display.h"

class Menu : public eng::Container {
  public:
    static constexpr const char* kTexture = "element_hud_menu_v003a001";

    // Builds its picture when it is added to the stage.
    explicit Menu(eng::AssetManager& assets);
    // "PowmThree", then the host's way back to the main menu.
    void Exit();

    std::shared_ptr<eng::Image> picture;

  private:
    void build();
    eng::AssetManager& assets_;
    eng::ListenerId added_ = 0;
};
