#pragma once
// The attic's chest, close up. The crowbar lies beside it. The chest is locked: its lid
// takes only the screwdriver or the hair pin, and the first of them placed on the lock
// leads to the lock pick, where the lock is picked. Back from the picked lock the chest
// opens by itself after two seconds and shows the gem; from then on the lid opens and
// closes at each tap.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class Chest : public Scene {
  public:
    Chest(eng::AssetManager& assets, Game& game);

    // The delayed opening is due.
    bool OpeningChest = false;
    std::shared_ptr<eng::Image> crowBar, gem, lidClosed;

    static constexpr double kOpeningDelay = 2;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void OpenChest();
    void LidHandler();
    void tapLid();
    void showOpen(bool open);
    void CreateLidHit(bool open);
    void CreateGemHit();
    void CreateCrowHit();

    std::unique_ptr<Lid> lid_;
};
