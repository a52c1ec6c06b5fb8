#pragma once
// The short hall beyond the landing: the laboratory door, locked until the lab key is used
// on it, and the heavy door with the three-wheel lock. The closed heavy door leads to the
// lock's close-up; once the lock is solved, the hall opens the heavy door by itself 2 s
// after it is built, and from then on the door leads to the observatory dome. Passing
// through either open door starts the whistle tune once per game, each door on its own.
#include <memory>

#include "engine/clock.h"
#include "screens/Scene.h"

class Hall : public Scene {
  public:
    Hall(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "Hall";
    static constexpr double kRevealDelay = 2;

    std::shared_ptr<eng::Image> labDoor, heavyDoor;
    // The heavy door's state for the taps: its picture shown is closed.
    bool heavyDoorClosed() const { return heavyDoor && heavyDoor->alpha() > 0; }
    // The pending reveal of the heavy door (0 when none).
    eng::EntryId reveal = 0;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void OpenWheelLock();
    void tapLabDoor();
};
