#pragma once
// The lab desk close up: the computer case, whose side panel comes off to show the
// motherboard and its socket for the heat sink; the monitor, which powers on once the
// heat sink is in and then opens the lab computer; and the desk top with the two tubes,
// which its own close-up gives.
#include <memory>
#include <string>

#include "screens/Scene.h"

class Desk : public Scene {
  public:
    Desk(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "Desk";
    static constexpr double kPowerOnFade = 2;

    std::shared_ptr<eng::Image> screen, lid, heatSink, tubeRed, tubeGreen;
    std::string ScreenState = "off";  // "off", "login" or "desktop"
    bool animating = false;           // the power-on fade: every tap waits

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    bool lidOpen() const { return recordIs(kRecord, "Lid", "open"); }
    bool heatSinkIn() const { return recordIs(kRecord, "HeatSink", "attached"); }
    void showLid(bool open);
    void LidHandler();
    void MoboHandler();
    void monitorTap();
    void SwapScreen();
};
