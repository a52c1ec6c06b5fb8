#pragma once
// The stove, close up: the big oven door with the pot inside, two small doors beside it
// and the matches on the hob. The doors open and close freely; the matches can be taken
// at any time, the pot while the big door stands open. The kitchen mirrors it all.
#include <memory>

#include "screens/Scene.h"
#include "screens/ingamescreens/kitchen/SwingDoor.h"

class Oven : public Scene {
  public:
    Oven(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> Pot, Matches, lowerDoor, upperDoor, bigDoor;
    // The big door stands open exactly while its picture stands at the stage's left edge.
    bool bigDoorOpen() const { return bigDoor && bigDoor->x() == 0; }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateMatchesHit();
    void CreatePotHit();
    void CreateBigDoorHit();
    void CreateUpperDoorHit();
    void CreateLowerDoorHit();
    void toggleBigDoor();
    std::unique_ptr<SwingDoor> big_, upper_, lower_;
};
