#pragma once
// The two paintings over the master bed, close up: a flower painting and a sea painting,
// either of which lifts aside, one at a time. The wall behind them holds the shape of a
// clock face, the clue to the dining room's clock. The first visit leaves a mark that the
// hints read.
#include <memory>

#include "screens/Scene.h"

class BedroomPaintings : public Scene {
  public:
    BedroomPaintings(eng::AssetManager& assets, Game& game);

    bool FlowerPaintingClosed = true, SeaPaintingClosed = true;
    std::shared_ptr<eng::Image> FlowerPainting, SeaPainting;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    // Lifts (hang false) or hangs a painting, its picture and its region.
    void hangFlower(bool hang);
    void hangSea(bool hang);
};
