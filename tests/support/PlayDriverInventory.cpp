// The play driver's inventory steps: give an item, arm one through the bar, close the item
// close-up. Everything goes through taps on the HUD's pictures, as a player would do it,
// except the gift, which stands for a scene's pickup.
#include "Game.h"
#include "PlayDriver.h"
#include "screens/GamePlayHandler.h"
#include "screens/hud/GoBackButton.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/InventoryBar.h"
#include "screens/inventory/InventoryDetail.h"
#include "screens/inventory/ItemCatalogue.h"

namespace {

Inventory* inventoryOf(const PlayDriver& d) {
    GamePlayHandler* h = d.host();
    if (!h || !h->InventoryObj || !h->InventoryObj->built()) return nullptr;
    return h->InventoryObj.get();
}

eng::Point centre(const eng::DisplayObject& obj) {
    const eng::Rect r = obj.boundsIn(nullptr);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

eng::Point centre(const eng::Polygon& region) {
    eng::Point c{0, 0};
    for (const eng::Point& p : region.points()) {
        const eng::Point g = region.localToGlobal(p);
        c.x += g.x / float(region.points().size());
        c.y += g.y / float(region.points().size());
    }
    return c;
}

}  // namespace

bool PlayDriver::giveItem(const std::string& item) {
    Inventory* inv = inventoryOf(*this);
    const ItemInfo* info = findItem(item);
    if (!inv || !info) return false;
    inv->AddItemToInventory(nullptr, item, info->icon);
    frame();
    return inv->holds(item);
}

bool PlayDriver::armItem(const std::string& item) {
    // Held, and asked after every tap whether it is still the host's: play may end
    // meanwhile (a fade to the menu under way), and the inventory with it.
    const std::shared_ptr<Inventory> inv = inventoryOf(*this) ? host()->InventoryObj : nullptr;
    auto gone = [&] { return inventoryOf(*this) != inv.get(); };
    if (!inv || !inv->holds(item)) return false;
    if (inv->isArmed(item)) return true;
    if (!inv->barOpen()) {
        const eng::Point p = centre(*inv->toggleButton);
        tap(p.x, p.y);
    }
    advance(Inventory::kSlideSeconds + 0.05);
    if (gone() || !inv->holds(item)) return false;
    const int page = InventoryBar::pageOfSlot(inv->slotOf(item));
    for (int i = 0; i < inv->pagesInUse() && inv->currentSet != page; ++i) {
        const eng::Point p = centre(*inv->inventoryBarObj->hit_RightArrow);
        tap(p.x, p.y);
        if (gone()) return false;
    }
    const auto* pic = inv->inventoryBarObj->field(item);
    if (inv->currentSet != page || !pic || !*pic) return false;
    const eng::Point p = centre(**pic);
    tap(p.x, p.y);
    if (gone()) return false;
    // Tapped with its partner armed, a tube is used up in a combination.
    return inv->isArmed(item) || !inv->holds(item);
}

bool PlayDriver::tapBag() {
    Inventory* inv = inventoryOf(*this);
    if (!inv || !inv->toggleButton) return false;
    const eng::Point p = centre(*inv->toggleButton);
    tap(p.x, p.y);
    return true;
}

bool PlayDriver::closeBar() {
    // held: play may end while the bar slides (see armItem)
    const std::shared_ptr<Inventory> inv = inventoryOf(*this) ? host()->InventoryObj : nullptr;
    if (!inv) return false;
    if (inv->barOpen()) {
        const eng::Point p = centre(*inv->toggleButton);
        tap(p.x, p.y);
        advance(Inventory::kSlideSeconds + 0.05);
    }
    return !inv->barOpen();
}

bool PlayDriver::closeCloseUp() {
    if (!inventoryOf(*this)) return false;
    // Held here: the close-up is let go by the inventory once it has closed (and the
    // inventory with the HUD, should play end meanwhile).
    const std::shared_ptr<Inventory> inv = host()->InventoryObj;
    if (!inv->closeUpOpen()) return false;
    advanceUntil([&inv] { return !inv->closeUpFading(); }, 2);
    const std::shared_ptr<InventoryDetail> closeUp = inv->detail();
    if (!closeUp || !closeUp->goBack()) return false;
    advanceUntil([&closeUp] { return bool(closeUp->goBack()->SourceImage); }, 2);
    if (!closeUp->goBack()->SourceImage) return false;
    const eng::Point p = centre(*closeUp->goBack()->SourceImage);
    tap(p.x, p.y);
    return advanceUntil([&] { return closeUp->parent() == nullptr || inv->detail() != closeUp; },
                        2);
}

std::vector<std::string> PlayDriver::heldItems() const {
    std::vector<std::string> out;
    if (Inventory* inv = inventoryOf(*this))
        for (const auto& entry : inv->list())
            if (entry.is_array() && !entry.empty() && entry[0].is_string())
                out.push_back(entry[0].get<std::string>());
    return out;
}

std::string PlayDriver::armedItem() const {
    Inventory* inv = inventoryOf(*this);
    return inv ? inv->armedItemName() : "";
}
