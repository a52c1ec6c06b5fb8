/*
 * Taps the middle of the menu button's picture where it stands at that moment, and tells whether a
 * named region covers a layout point, answering false when there is no scene or no such region.
 */
#include "UndergroundTest.h"

#include "screens/GamePlayHandler.h"
#include "screens/Scene.h"
#include "screens/hud/Menu.h"

namespace underground {

void UndergroundTest::tapMenuButton() {
    GamePlayHandler* h = d.host();
    ASSERT_TRUE(h && h->MenuButtonObj && h->MenuButtonObj->picture);
    const eng::Rect r = h->MenuButtonObj->picture->boundsIn(nullptr);
    d.tap(r.x + r.w / 2, r.y + r.h / 2);
}

bool UndergroundTest::regionCovers(const std::string& region, const std::string& shape) const {
    auto poly = d.scene() ? d.scene()->regionNamed(region) : nullptr;
    return poly && poly->containsStagePoint(layoutPoint(d.sceneClass(), shape));
}

}  // namespace underground
