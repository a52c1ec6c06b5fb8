#pragma once
// The fridge and the sink, close up: the freezer door with the orange bottle behind it,
// the lower door with the food, and the sink, whose tap runs water for three seconds and
// which refuses the bucket and the pot.
#include <memory>

#include "screens/Scene.h"

class Fridge : public Scene {
  public:
    Fridge(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> orangeBottle, lowerDoor_closed, lowerDoor_open, upperDoor_closed,
        upperDoor_open, water;
    bool UpperDoorOpen = false, LowerDoorOpen = false, BottlePickedUp = false;
    bool waterAnimating = false;

    static constexpr double kWaterFade = 1.5;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateUpperDoorHit(bool open = false);
    void CreateLowerDoorHit(bool open = false);
    void CreateOrangeBottleHit();
    void CreateSinkHit();
    void CreateFoodHit();
    void UpperDoorHandler();
    void LowerDoorHandler();
    void OrangeBottleHandler();
    void SinkHandler();
    // One half of a water run: the water fades to FadeTo, then `callback` runs.
    void AnimateWater(std::function<void()> callback = {}, float FadeTo = 0);
    // A door of the fridge: the flag, the sub-key, its two pictures and its region.
    void toggleDoor(bool& flag, const char* sub, const std::shared_ptr<eng::Image>& closedPic,
                    const std::shared_ptr<eng::Image>& openPic, const char* region);
};
