#pragma once
// The living-room side of the ground floor (living room, coffee table, zodiac parchment,
// reading chair, dining room) on the scene-test kit: every test starts a program of its
// own and resumes a saved game straight into one room on prepared room records, with
// helpers to tap its regions, give items and read back what it shows and saves (the
// effects, the read-out and the traces are the kit's).
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "PlayDriver.h"
#include "Save.h"
#include "engine/assets.h"
#include "engine/display.h"
#include "engine/store.h"
#include "kit/SceneTest.h"
#include "screens/GamePlayHandler.h"
#include "screens/Scene.h"
#include "screens/SceneLayout.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/InventoryBar.h"
#include "screens/inventory/ItemCatalogue.h"

namespace livingside {

// Seconds until a cross-fade has ended and the next scene takes touches; a black-out.
constexpr double kCrossFade = 1.6;
constexpr double kBlackOut = 1.1;

class LivingSide : public kit::SceneTest {
  protected:
    void SetUp() override {
        kit::SceneTest::SetUp();
        freshProgram();
    }

    // Resumes a saved game in `cls`, with `records` (a map of store keys) stored first.
    void enter(const std::string& cls, const eng::Json& records = eng::Json::object()) {
        saveGameIn(cls, records);
        play();
    }

    // Play left through the menu button and resumed again in the same run.
    void leaveAndResume() {
        tapAt(745, 425);  // the menu button
        ASSERT_TRUE(d->advanceUntil([this] { return d->host() == nullptr; }, 5));
        d->game().addGamePlay();
        ASSERT_TRUE(d->advanceUntil([this] { return scene() && scene()->built(); }, 10));
        d->advance(kBlackOut);
    }

    Scene* scene() const { return d->scene(); }
    template <class T>
    T& as() {
        auto* s = dynamic_cast<T*>(scene());
        EXPECT_NE(s, nullptr) << "the scene is " << d->sceneClass();
        return *s;
    }

    // ---- taps ----
    void tap(const std::string& region) { ASSERT_TRUE(d->tapRegion(region)) << region; }
    void goBack() { ASSERT_TRUE(d->tapGoBack()); }
    // Waits for the scene change to end in `cls`.
    void arrive(const std::string& cls, double seconds = kCrossFade) {
        d->advance(seconds);
        EXPECT_EQ(d->sceneClass(), cls);
        EXPECT_EQ(d->host()->previous(), nullptr) << "the scene left is still there";
    }

    // ---- items ----
    // A pickup as a scene makes it (the item is armed), then the close-up is closed.
    void give(const std::string& item) {
        const ItemInfo* info = findItem(item);
        ASSERT_NE(info, nullptr) << item;
        inv().AddItemToInventory(nullptr, item, info->icon);
        d->advance(0.6);
        if (inv().closeUpOpen()) {
            tapAt(100, 200);  // the close-up's dimmed backdrop
            d->advance(0.6);
        }
    }
    bool armed(const std::string& item) {
        const auto* field = std::as_const(*inv().inventoryBarObj).field(item);
        return field && *field && inv().armedItem == *field;
    }
    bool held(const std::string& item) {
        const auto* field = std::as_const(*inv().inventoryBarObj).field(item);
        return field && *field;
    }

    // ---- what it shows, says, plays and saves ----
    eng::Json saved(const std::string& key) { return d->store(Save::kProgressStore)[key]; }
    eng::Json savedOnDisk(const std::string& key) {
        return d->storeOnDisk(Save::kProgressStore)[key];
    }
    // A sub-key of a record on disk as text, "" when the record or the sub-key is absent.
    std::string savedWord(const std::string& key, const std::string& sub) {
        const eng::Json r = savedOnDisk(key);
        if (!r.is_object() || !r.contains(sub) || !r[sub].is_string()) return "";
        return r[sub].get<std::string>();
    }
    bool tagSet(const std::string& tag) const { return d->game().CheckAsset(tag); }
    bool hasTexture(const std::string& name) const { return d->game().assets->hasTexture(name); }
    // The picture shows that texture, with that texture's own size.
    bool showing(const std::shared_ptr<eng::Image>& pic, const std::string& name) const {
        if (!pic || !hasTexture(name)) return false;
        const auto tex = d->game().assets->getTexture(name);
        return pic->texture() == tex && pic->width() == float(tex->width()) &&
               pic->height() == float(tex->height());
    }
    // Some texture was missing and a placeholder was shown instead.
    bool placeholderShown() const {
        for (const auto& l : d->traces())
            if (l.find("showing a placeholder") != std::string::npos) return true;
        return false;
    }
    // The layout the media tool wrote for a scene folder.
    SceneLayout layoutOf(const std::string& folder) const {
        return SceneLayout::read(d->mediaDir() + "/graphics/InGame/" + folder + "/layout.json");
    }

  private:
    void play() {
        d->game().addMainMenu(true);
        d->game().addGamePlay();
        ASSERT_TRUE(d->advanceUntil([this] { return scene() && scene()->built(); }, 10));
        d->advance(kBlackOut);  // the black-out of the resume clears
        mark();
    }
};

inline bool shown(const std::shared_ptr<eng::Image>& pic) {
    return pic && pic->alpha() == 1;
}

}  // namespace livingside
