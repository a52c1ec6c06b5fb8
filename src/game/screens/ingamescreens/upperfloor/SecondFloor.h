#pragma once
// The upper landing, hub of the upper floor: the child's-room and bathroom doors (opened
// by their first tap), the bedroom door that the mother's key unlocks, the passage to the
// hall, the stairs down, and the attic hatch, which opens at the first tap but is out of
// reach until the ladder stands under it. Three music cues start once per game on the way
// into the child's room, up to the attic and into the bedroom.
//
// The record "SecondFloor" is written here only; the stairs, the foyer and the hints read it.
#include <memory>

#include "screens/Scene.h"

class SecondFloor : public Scene {
  public:
    SecondFloor(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "SecondFloor";

    // The bedroom region follows this field (set at the build and by the key); the other
    // doors and the hatch follow the stored record at every tap.
    bool BedRoomDoorOpen = false;
    std::shared_ptr<eng::Image> kidsRoomDoor, BedRoomDoor, BathRoomDoor, hatch, ladder;

    // 0 closed, 1 open without the ladder, 2 the ladder under the open hatch.
    int hatchState() const;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateHatchHit(int state = 0);
    void tapBedRoom();
    void tapHatch();
};
