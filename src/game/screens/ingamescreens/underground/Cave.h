#pragma once
// The cave below the basement, hub of the underground: stalactites, the desk, the cauldron
// and the round vault door. From afar it shows what was done in its close-ups (the coins
// and the root still on the desk, the fire, the calculator in the door). Once the keypad
// is solved the vault opens, the first time 2.5 s after entry, and leads into the tunnel.
#include <memory>

#include "screens/Scene.h"

class Cave : public Scene {
  public:
    Cave(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "Cave";
    static constexpr double kRevealDelay = 2.5;

    std::shared_ptr<eng::Image> calculator, vault_door, coinFetus, coinSun, toguRoot, fire;
    // The delayed opening is pending: every tap is ignored.
    bool animating = false;
    // The keypad is solved: the vault door leads to the tunnel.
    bool VaultOpen = false;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    // Back to the basement by black-out.
    void onGoBack() override;

  private:
    void OpenVault(bool animate = false);
    void tapVaultDoor();
};
