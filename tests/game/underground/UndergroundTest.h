#pragma once
// Scene tests below the house: the ground floor's room rig (the real game, headless,
// resumed in one room from a made-up progress store) and a few steps of this area.
#include <string>
#include <vector>

#include "../groundfloor/GroundFloorTest.h"

namespace underground {

class UndergroundTest : public groundfloor::RoomTest {
  protected:
    // Taps the HUD's menu button now, whatever is pending in the scene.
    void tapMenuButton();
    // The current scene's region holds the point of the layout's region `shape`.
    bool regionCovers(const std::string& region, const std::string& shape) const;
};

using Strings = std::vector<std::string>;

}  // namespace underground
