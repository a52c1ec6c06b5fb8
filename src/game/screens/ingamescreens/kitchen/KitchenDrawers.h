#pragma once
// The kitchen drawers, close up: a left and a right drawer, pulled out and pushed back in
// by tapping them, with a battery lying in each, taken once while its drawer is out.
#include <memory>
#include <string>

#include "screens/Scene.h"

class KitchenDrawers : public Scene {
  public:
    KitchenDrawers(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> LeftDrawer, RightDrawer, BatteryOne, BatteryTwo;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    // One drawer: its picture (shown while pulled out), its battery and their record keys.
    struct Drawer {
        std::string sub, region, batterySub, batteryRegion, item, icon;
        std::shared_ptr<eng::Image> pic{}, battery{};
        bool out() const { return pic && pic->alpha() > 0; }
    };
    void CreateLeftDrawerHit(bool open = false);
    void CreateRightDrawerHit(bool open = false);
    void CreateBatteryOneHit();
    void CreateBatteryTwoHit();
    void showDrawer(Drawer& d, bool open);
    void drawerTap(Drawer& d);
    void batteryTap(Drawer& d);
    Drawer left_, right_;
};
