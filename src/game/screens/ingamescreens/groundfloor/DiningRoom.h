#pragma once
// The dining room: the grandfather clock, the table, the doorway to the living room and
// the kitchen door (opened by its first tap). The go-back leads to the hall and, on the
// way, opens the hall's dining-room door when it is still closed. The room has no record
// of its own: it writes one sub-key each into the hall's and the kitchen's records.
#include <memory>

#include "screens/Scene.h"

class DiningRoom : public Scene {
  public:
    DiningRoom(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> clock, kitchenDoor;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;
};
