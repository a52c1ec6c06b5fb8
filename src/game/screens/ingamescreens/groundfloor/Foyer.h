#pragma once
// The entrance hall, hub of the ground floor: the living-room and dining-room doors
// (each opened by its first tap), the shoe bench, the stairs up, and the basement door
// that the gold key unlocks. It shows the two landing doors seen from the hall and the
// bench lid as those scenes left them. There is no way back outside.
//
// The room record "Foyer" has three writers: this hall (all three doors), the living room
// (LivingRoomDoor, from its side) and the dining room (DiningRoomDoor, on its way back).
#include <memory>

#include "screens/Scene.h"

class Foyer : public Scene {
  public:
    Foyer(eng::AssetManager& assets, Game& game);

    // The sub-keys of the record "Foyer"; each holds "open" once its door is open.
    static constexpr const char* kRecord = "Foyer";
    static constexpr const char* kLivingRoomDoor = "LivingRoomDoor";
    static constexpr const char* kDiningRoomDoor = "DiningRoomDoor";
    static constexpr const char* kBasementDoor = "BasementDoor";

    std::shared_ptr<eng::Image> bedroomOneClosed, bedroomTwoClosed, basementClosed, benchOpen,
        livingClosed, diningClosed;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    std::shared_ptr<eng::Image> addDoorPicture(const std::string& texture, bool shown);
    void tapBasement();
};
