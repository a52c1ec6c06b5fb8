#pragma once
// The room below the foyer: stone walls, a sandy floor, a torch, a heap of junk, the stairs
// up, the sarcophagus (shown open or closed as its close-up left it), the ladder to take,
// and the lion door in the right wall. Once the gem sits in the lion's eye the door opens,
// the first time 2 s after the room is built, and leads into the cave.
#include <memory>

#include "screens/Scene.h"

class Basement : public Scene {
  public:
    Basement(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "Basement";
    static constexpr double kRevealDelay = 2;

    std::shared_ptr<eng::Image> lionDoor, Ladder, coffin;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    // The lion door's region: the closed door, or the wider opening.
    void CreateLionDoorHit(bool open = false);
    // The opening of the door once the reveal's delay is up.
    void OpenLionDoor();
    void tapLionDoor();
};
