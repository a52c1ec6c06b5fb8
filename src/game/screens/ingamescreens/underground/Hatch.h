#pragma once
// The platform arm at the capsule's hatch, high up beside the rocket. While the code panel
// is unsolved the hatch leads to its panel and an inscription above it gives the clue;
// the first entry after solving opens the hatch (a delayed reveal, with "TheThing"), and
// from then on the hatch leads into the capsule.
#include <memory>

#include "screens/Scene.h"

class Hatch : public Scene {
  public:
    Hatch(eng::AssetManager& assets, Game& game);

    static constexpr double kOpenDelay = 2;

    std::shared_ptr<eng::Image> open_hatch;
    // From entry until a pending opening has run: every tap is ignored.
    bool animating = false;
    eng::EntryId delayedCall_ = 0;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    bool panelSolved() const;
    void openHatch();
};
