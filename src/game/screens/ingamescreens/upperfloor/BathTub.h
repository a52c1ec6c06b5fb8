#pragma once
// The bath tub, close up: its faucet runs water for three seconds; a pot placed in the tub
// is filled by a run and can be taken out again, empty or filled.
#include <functional>
#include <memory>

#include "screens/Scene.h"

class BathTub : public Scene {
  public:
    BathTub(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "BathTub";
    static constexpr double kHalfRun = 1.5;

    bool waterAnimating = false;
    std::shared_ptr<eng::Image> Pot, water;
    // A pot stands in the tub ("attached" or "filled").
    bool potInTub() const;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void AnimateWater(std::function<void()> callback, float FadeTo);
    void FillThePotFunc();
    void tapTub();

    bool fillsPot_ = false;  // the running run's first half poured into the pot
};
