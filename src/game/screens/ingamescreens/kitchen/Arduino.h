#pragma once
// The toolbox lock on the tree house's workbench: a motherboard with its heat sink and two
// battery connectors, and a micro-controller that drives the toolbox's electronic lock.
// Both batteries light the board while the heat sink sits on it; with the jumper wires on
// as well, the display lights, a beep sounds and the toolbox unlocks for good. Open, the
// toolbox gives the screwdriver, then its inlay lifts out over the oil spritzer. The heat
// sink can be taken off and put back at any time.
#include <memory>

#include "screens/Scene.h"
#include "screens/ingamescreens/kitchen/SwingDoor.h"

class Arduino : public Scene {
  public:
    Arduino(eng::AssetManager& assets, Game& game);

    std::shared_ptr<eng::Image> OilSpritzer, inlay, ScrewDriver, lid, HeatSink, batteryOne,
        batteryTwo, lights, lcd, wires;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void Solve(bool Run = true);
    void HeatSinkHandler();
    void BatteriesHandler();
    void WiresHandler();
    void LidHandler();
    void InLayHandler(eng::Point p);
    void CreateComputerHit();
    void CreateHeatSinkHit();
    void CreateBatteriesHit();
    void CreateControllerHit();
    void CreateInLayHit();
    void CreateScrewDriverHit();
    void CreateOilSpritzerHit();
    // Shows the contents of the open toolbox and draws their regions.
    void showContents();
    void hideContents();
    bool is(const char* sub, const char* word) const;
    void attach(const char* item, const char* sub, const std::shared_ptr<eng::Image>& pic);
    std::unique_ptr<SwingDoor> lid_;
};
