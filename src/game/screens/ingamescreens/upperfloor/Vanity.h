#pragma once
// The vanity in the master bedroom, close up: a drawer locked until the silver key is used
// on it, with the clock hand and the ring coin inside; a hair dryer; and the photograph of
// the doctor's cat, which leads to its own close-up.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class Vanity : public Scene {
  public:
    Vanity(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "Vanity";

    std::shared_ptr<eng::Image> drawer, clockHand, coinRing;
    // The drawer's state during the visit is its picture's.
    bool drawerOpen() const { return drawer && drawer->alpha() > 0; }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void OpenCloseDrawer();
    void showItems(bool open);
    void tapDrawer();

    std::unique_ptr<Lid> drawer_;
};
