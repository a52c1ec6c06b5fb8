#include "UndergroundTest.h"

#include "screens/GamePlayHandler.h"
#include "screens/Scene.h"
#include "screens/hud/Menu.h"

namespace underground {

namespace {

const eng::DisplayObject* findNamed(const eng::DisplayObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    if (auto* c = dynamic_cast<const eng::Container*>(&o)) {
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* hit = findNamed(*c->getChildAt(i), name)) return hit;
    }
    return nullptr;
}

}  // namespace

void UndergroundTest::tapMenuButton() {
    GamePlayHandler* h = d.host();
    ASSERT_TRUE(h && h->MenuButtonObj && h->MenuButtonObj->picture);
    const eng::Rect r = h->MenuButtonObj->picture->boundsIn(nullptr);
    d.tap(r.x + r.w / 2, r.y + r.h / 2);
}

float UndergroundTest::alphaOf(const std::string& texture) const {
    if (!d.scene()) return -1;
    const eng::DisplayObject* o = findNamed(*d.scene(), texture);
    return o ? o->alpha() : -1;
}

bool UndergroundTest::regionCovers(const std::string& region, const std::string& shape) const {
    auto poly = d.scene() ? d.scene()->regionNamed(region) : nullptr;
    return poly && poly->containsStagePoint(layoutPoint(d.sceneClass(), shape));
}

}  // namespace underground
