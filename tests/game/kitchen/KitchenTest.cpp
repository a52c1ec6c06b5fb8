/*
 * Clears the screen after a pick-up, and tells a cross-fade from a black-out by whether the host
 * holds a snapshot while the scene changes.
 */
#include "KitchenTest.h"

#include <algorithm>

#include "screens/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"

namespace kitchen {

bool Area::pickUpHeard() {
    const auto heard = newSounds();
    const bool ok = !heard.empty() && heard.front() == "ItemPickUp";
    if (!d.closeCloseUp()) return false;
    Inventory& inv = inventory();
    if (inv.barOpen() && inv.toggleButton) {
        const eng::Rect r = inv.toggleButton->boundsIn(nullptr);
        d.tap(r.x + r.w / 2, r.y + r.h / 2);
        d.advance(0.4);
    }
    // Drops the sounds of putting things away, so the next check hears only its own.
    newSounds();
    return ok;
}

bool Area::crossFading() const {
    return d.host() && d.host()->snapshot() != nullptr;
}

bool Area::blackingOut() const {
    return d.host() && !d.host()->snapshot() && d.host()->BlackOutRect->parent() != nullptr;
}

}  // namespace kitchen
