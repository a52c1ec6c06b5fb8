#pragma once
// The wall cabinet, close up: two doors that swing open and shut with a thump, and the box
// of amino acids on the shelf behind the right one, taken once while that door is open.
#include <memory>

#include "screens/Scene.h"
#include "screens/ingamescreens/kitchen/SwingDoor.h"

class KitchenCabinet : public Scene {
  public:
    KitchenCabinet(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> leftDoor, rightDoor, AminoAcids;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateLeftDoorHit();
    void CreateRightDoorHit();
    void CreateAminoAcidsHit();
    void toggleRightDoor();
    std::unique_ptr<SwingDoor> left_, right_;
};
