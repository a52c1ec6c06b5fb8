#pragma once
// Three paintings on the stairway wall, close up. A tap swings a painting aside or back;
// at most one hangs aside at a time, and one thump sounds per tap however many move.
// Behind the second painting hangs the diploma coin, taken once. Only the coin's pick-up
// is kept; every entry starts with the paintings hanging.
#include <array>
#include <memory>

#include "screens/Scene.h"

class WallPics : public Scene {
  public:
    WallPics(eng::AssetManager& assets, Game& game);

    bool PaintingOneOpen = false, PaintingTwoOpen = false, PaintingThreeOpen = false;
    std::shared_ptr<eng::Image> paintingOne, paintingTwo, paintingThree, CoinDiploma;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    // Swings painting n (0 to 2) open when it hangs, else back.
    void swing(int n);
    // Swings painting n and closes whichever other painting is open.
    void tapPainting(int n);
    void CoinHandler();
    bool& isOpen(int n);
};
