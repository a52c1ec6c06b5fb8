#pragma once
// Scene tests of the laboratory: the shared room fixture (the real game, headless, resumed
// in one room from a progress store made up for the case) and what the lab's tests add.
#include <string>
#include <vector>

#include "../groundfloor/GroundFloorTest.h"
#include "screens/Scene.h"

namespace lab {

using Strings = std::vector<std::string>;

class LabRoomTest : public groundfloor::RoomTest {
  protected:
    // The current scene as its class.
    template <class S>
    S& as() {
        return dynamic_cast<S&>(scene());
    }
    // The texture a picture shows now.
    static std::string textureOf(const std::shared_ptr<eng::Image>& pic) {
        return pic && pic->texture() ? pic->texture()->name : "";
    }
    static bool visible(const std::shared_ptr<eng::Image>& pic) { return pic && pic->alpha() > 0; }
    bool holds(const std::string& item) const;
    // Taps the HUD's menu button at once (whatever runs) and waits for the menu page.
    bool leaveThroughMenuNow();
};

}  // namespace lab
