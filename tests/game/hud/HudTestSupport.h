#pragma once
// The HUD's tests on the scene-test kit: the real game, headless, resumed into a room of
// another area so that the HUD is built at once; with helpers to give items and tap the
// HUD's pictures (the effects, traces and records are the kit's). Play is entered the way
// a game left through the menu button comes back (the menu page at once, then start), which
// skips the start-up plate, the preloader and the title.
//
// A suite shares the kit's one program: every test leaves the game before it, empties the
// progress store and starts a game of its own, as a player does after a reset. The HUD's
// files are then loaded already, so the HUD builds at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game.h"
#include "PlayDriver.h"
#include "Save.h"
#include "engine/display.h"
#include "engine/store.h"
#include "kit/SceneTest.h"
#include "screens/GamePlayHandler.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/InventoryBar.h"
#include "screens/inventory/InventoryDetail.h"
#include "screens/inventory/ItemCatalogue.h"

namespace hudtest {

using kit::iconOf;

inline eng::Json entry(const std::string& item, int slot) {
    return eng::Json::array({item, iconOf(item), slot, slot / 6 + 1});
}

class HudGame : public kit::SceneTest {
  protected:
    static constexpr const char* kRoom = "Vista";

    void SetUp() override {
        kit::SceneTest::SetUp();
        if (d->host()) {
            // Left without the main menu, which would only load its pictures again.
            auto host = d->game().screenGamePlayHandler;
            d->game().screenGamePlayHandler.reset();
            host->removeFromParent();
            host->dispose();
        }
        d->game().SavedGame->ClearSavedGame();
        mark();
    }

    // Resumes a saved game in a stand-in room; `inventory` is stored under "Inventory"
    // first unless it is null.
    void enterPlay(const eng::Json& inventory = nullptr) {
        eng::Json& p = d->game().SavedGame->progress();
        p["DeclareSave"] = true;
        p["CurrentRoomClass"] = kRoom;
        p["CurrentRoomName"] = std::string(kRoom) + "Obj";
        if (!inventory.is_null()) p["Inventory"] = inventory;
        d->game().SavedGame->SavedGameObj->flush();
        play();
    }

    // A new start of the program on the same stores, back into play.
    void restartIntoPlay() {
        d->restart();
        play();
    }

    InventoryBar& bar() { return *inv().inventoryBarObj; }
    ReadOut& readOut() { return *d->host()->ReadOutObj; }
    InventoryDetail& closeUp() { return *inv().detail(); }
    eng::Json saved() { return d->store(Save::kProgressStore)["Inventory"]; }
    eng::Json savedOnDisk() { return d->storeOnDisk(Save::kProgressStore)["Inventory"]; }

    // A pickup as a scene makes it, then time for the bar's slide and the close-up's fade.
    void give(const std::string& item, double settle = 0.6) {
        inv().AddItemToInventory(nullptr, item, iconOf(item));
        d->advance(settle);
    }
    // Items given without the pickup's show (as if held for a long time).
    void giveQuietly(std::initializer_list<const char*> items) {
        for (const char* item : items) give(item, 0);
        closeTheCloseUp();
        d->advance(0.6);
    }
    // The close-up put away at once (no wait for its fade-in).
    void closeTheCloseUp() {
        if (!inv().closeUpOpen()) return;
        tapAt(100, 200);  // the dimmed backdrop, clear of the read-out bar
        d->advance(0.6);
    }

    void tapCentre(const eng::DisplayObject& obj) {
        const eng::Rect r = obj.boundsIn(nullptr);
        tapAt(r.x + r.w / 2, r.y + r.h / 2);
    }
    void openBar() {
        if (!inv().barOpen()) tapCentre(*inv().toggleButton);
        d->advance(0.3);
    }
    // Taps the icon of a held item; the bar must show its page.
    void tapIcon(const std::string& item) {
        const auto* pic = bar().field(item);
        ASSERT_TRUE(pic && *pic) << item << " is not held";
        tapCentre(**pic);
    }
    void tapLeft() { tapAt(65 + 37, inv().inventoryBarObj->y() + 53); }
    void tapRight() { tapAt(65 + 517, inv().inventoryBarObj->y() + 53); }
    void tapBox() { tapAt(601 + 60, 350 + 100); }

    // The page container that holds a picture, 0 when none does.
    int pageHolding(const eng::DisplayObject& pic) {
        for (int n = 1; n <= bar().pagesMade(); ++n)
            if (pic.parent() == bar().pageIfAny(n).get()) return n;
        return 0;
    }

  private:
    void play() {
        if (!d->menu() && d->screen() == "startup") d->game().addMainMenu(true);
        d->game().addGamePlay();
        ASSERT_TRUE(d->advanceUntil([this] { return d->scene() && d->scene()->built(); }, 10));
        ASSERT_TRUE(d->host()->InventoryObj && inv().built());
        d->advance(1.1);  // the black-out clears
    }
};

}  // namespace hudtest
