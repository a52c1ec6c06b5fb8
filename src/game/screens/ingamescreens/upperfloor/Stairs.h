#pragma once
// The staircase seen from below: a family portrait that answers each tap with the next of
// three remarks, the bedroom door at the top (drawn closed until the landing unlocks it),
// the way down to the foyer, the way up to the landing and the pictures on the stairway
// wall. There is no go-back: the foyer region is the way down.
#include <memory>

#include "screens/Scene.h"

class Stairs : public Scene {
  public:
    Stairs(eng::AssetManager& assets, Game& game);

    // Which of the portrait's remarks comes next, 0 to 2; 0 at every entry.
    int PaintingHitSwitch = 0;
    // The closed bedroom door (its file says open; it is shown while the door is locked).
    std::shared_ptr<eng::Image> bedroomDoor;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
};
