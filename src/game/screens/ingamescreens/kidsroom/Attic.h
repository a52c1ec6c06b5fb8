#pragma once
// The attic under the roof, reached by the ladder from the landing. The chest with the
// crowbar beside it is a close-up; the cabinet's door carries the ring of coins, and once
// the ring is solved the door swings open by itself and shows the statuette. Boxes,
// heirlooms, a boat and a painting answer with a remark. The ladder leads back down, and
// the first way down in silence after the statuette was taken starts the reduced theme.
#include <memory>

#include "screens/Scene.h"

class Attic : public Scene {
  public:
    Attic(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> statuette, door, chestLid, crowBar;
    // The cabinet's opening is due (scheduled at the build, until it has run).
    bool revealDue() const { return reveal_ != 0; }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    bool lifeDiscSolved() const;
    void showOpenCabinet();
    void OpenLifeDisc();
    void StatuetteHandler();
    void tapLadder();

    eng::EntryId reveal_ = 0;
};
