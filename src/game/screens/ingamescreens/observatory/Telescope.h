#pragma once
// The observatory's dome, the hub of the observatory. The room is lit in one of four
// colours that tell how far its machinery has come: blue at first, red once the four discs
// are solved, yellow for a moment when the power tube sits in the open cylinder, green once
// the tube is locked in (the telescope's screen lights up then). The dome turns red by
// itself on the first entry after the discs were solved, and finishes a power-up itself
// when it is entered with the tube sitting in the open cylinder.
#include <memory>
#include <string>

#include "screens/Scene.h"

class Telescope : public Scene {
  public:
    Telescope(eng::AssetManager& assets, Game& game);

    static constexpr double kRedDelay = 1, kYellowTime = 1.5, kFade = 2;

    // Busy while any entry transition runs: taps (the go-back included) are ignored.
    bool Animating() const { return pending_ > 0; }
    int flag_dome = 0, flag_Telescope = 0;

    std::shared_ptr<eng::Image> bg_red, bg_blue, bg_yellow, bg_green, screen;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    void discsStep();
    void powerStep();
    // "blue": the blue plate fades to `alpha` and Red is recorded; "green": the green plate
    // fades to `alpha` and the cylinder is recorded as powered, the screen lit at the end.
    void ChangeColor(const std::string& color, double seconds, float alpha);
    void transitionDone();
    int pending_ = 0;
};
