#pragma once
// The kitchen: the hub of the stove, the drawers, the wall cabinet, the fridge and sink
// and the table, each a close-up, and the backyard door, opened by its first tap. It is
// drawn from its close-ups' records each time it is built; only the backyard door changes
// while it is shown. The go-back returns to the dining room by black-out.
#include <memory>

#include "screens/Scene.h"

class Kitchen : public Scene {
  public:
    Kitchen(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> ovenMatches, backyardDoor, drawerLeft, drawerRight, orangeBottle,
        fridgeLowerDoor, fridgeUpperDoor, ovenPot, ovenBigDoor, ovenLowerDoor, ovenUpperDoor,
        cabinetLeft, cabinetRight;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    // The door picture of a close-up's door: open when its sub-key is "open".
    std::shared_ptr<eng::Image> addDoor(const std::string& record, const std::string& sub,
                                        const std::string& openTexture,
                                        const std::string& closedTexture);
    void CreateCabinetHit();
    void CreateDrawerHit();
    void CreateFridgeHit();
    void CreateTableHit();
    void CreateBackyardHit();
    void CreateOvenHit();
    void toBackyard();
};
