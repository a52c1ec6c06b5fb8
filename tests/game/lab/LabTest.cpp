/*
 * Helpers of the lab fixture: an inventory lookup, and a way out that taps the menu button's
 * centre, or gives false when host, button or picture is missing.
 */
#include "LabTest.h"

#include "screens/GamePlayHandler.h"
#include "screens/hud/Menu.h"
#include "screens/inventory/Inventory.h"

namespace lab {

bool LabRoomTest::holds(const std::string& item) const {
    return inventory().holds(item);
}

bool LabRoomTest::leaveThroughMenuNow() {
    GamePlayHandler* h = d.host();
    if (!h || !h->MenuButtonObj || !h->MenuButtonObj->picture) return false;
    const eng::Rect r = h->MenuButtonObj->picture->boundsIn(nullptr);
    d.tap(r.x + r.w / 2, r.y + r.h / 2);
    return d.toMenu();
}

}  // namespace lab
