#pragma once
// The real game, headless, put straight into one close-up of the ground floor with the room
// records and the items a test gives it; with helpers to tap its regions, read its records
// and count the effects it played.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Game.h"
#include "PlayDriver.h"
#include "Save.h"
#include "engine/display.h"
#include "engine/geom.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "screens/GamePlayHandler.h"
#include "screens/Scene.h"
#include "screens/SceneLayout.h"
#include "screens/SceneRegistry.h"
#include "screens/StandInScene.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemCatalogue.h"

namespace gftest {

// A room of the tests alone, between two visits of a close-up: the scene left goes through
// its exit, and the next visit builds a new scene from the records.
constexpr const char* kLobby = "GroundFloorTestLobby";

class CloseUpGame : public ::testing::Test {
  public:
    // One program for all the tests of a suite: starting it takes long, entering a scene
    // does not.
    static void SetUpTestSuite() {
        oldLobby() = SceneRegistry::replace(kLobby, [](eng::AssetManager& a, Game& g) {
            return std::static_pointer_cast<Scene>(std::make_shared<StandInScene>(a, g, kLobby));
        });
        driver() = std::make_unique<PlayDriver>();
    }
    static void TearDownTestSuite() {
        driver().reset();
        SceneRegistry::replace(kLobby, oldLobby());
    }

  protected:
    void SetUp() override { d = driver().get(); }

    // Puts the player into `sceneClass` with `records` (room key -> record) as the only room
    // records and `items` given in order (the last one stays armed). The first call resumes
    // a saved game there; later calls (the cases of a table) go out to the lobby, wipe the
    // records and the inventory, and come in again: a new scene on the same program.
    void enter(const std::string& sceneClass, const eng::Json& records = eng::Json::object(),
               const std::vector<std::string>& items = {}) {
        enter(sceneClass, records, items, {});
    }
    // The same, with `beforeEntering` run right before the scene is made.
    void enter(const std::string& sceneClass, const eng::Json& records,
               const std::vector<std::string>& items, const std::function<void()>& beforeEntering) {
        if (!d->host()) {
            // Only a room of the game can be resumed; the lobby is reached from the foyer.
            const bool viaFoyer = !SceneRegistry::isResumable(sceneClass);
            const std::string room = viaFoyer ? "Foyer" : sceneClass;
            eng::Json& p = d->game().SavedGame->progress();
            p["DeclareSave"] = true;
            p["CurrentRoomClass"] = room;
            p["CurrentRoomName"] = room + "Obj";
            for (auto it = records.begin(); it != records.end(); ++it) p[it.key()] = it.value();
            d->game().SavedGame->SavedGameObj->flush();
            ASSERT_TRUE(d->toMenu());
            if (beforeEntering) beforeEntering();
            ASSERT_TRUE(d->startPlay());
            ASSERT_EQ(d->sceneClass(), room);
            ASSERT_TRUE(d->host()->InventoryObj && inv().built());
            d->advance(1.1);  // the black-out clears
            if (viaFoyer) goTo(sceneClass);
        } else {
            goTo(kLobby);
            resetGame(records);
            if (beforeEntering) beforeEntering();
            goTo(sceneClass);
        }
        for (const auto& item : items) give(item);
        mark();
    }

    // Out to the lobby and back: the close-up is a new object built from the records.
    void revisit() {
        const std::string cls = d->sceneClass();
        goTo(kLobby);
        goTo(cls);
        mark();
    }

    template <class T>
    T& scene() {
        T* s = dynamic_cast<T*>(d->scene());
        if (!s) ADD_FAILURE() << "the scene is " << d->sceneClass();
        return *s;
    }

    Inventory& inv() { return *d->host()->InventoryObj; }
    // A pickup as a scene makes it (armed, close-up shown), then the close-up closed.
    void give(const std::string& item) {
        const ItemInfo* info = findItem(item);
        ASSERT_TRUE(info) << item;
        inv().AddItemToInventory(nullptr, item, info->icon);
        closeTheCloseUp();
    }
    void closeTheCloseUp() {
        d->advance(0.6);  // a close-up still fading in takes no tap
        if (!inv().closeUpOpen()) return;
        d->tap(100, 200);  // the dimmed backdrop, clear of the read-out bar
        d->advance(0.6);
    }

    // ---- records ----
    eng::Json record(const std::string& key) const {
        const eng::Json s = d->store(Save::kProgressStore);
        return s.contains(key) ? s[key] : eng::Json();
    }
    eng::Json sub(const std::string& key, const std::string& name) const {
        const eng::Json r = record(key);
        return r.is_object() && r.contains(name) ? r[name] : eng::Json();
    }
    bool hasSub(const std::string& key, const std::string& name) const {
        const eng::Json r = record(key);
        return r.is_object() && r.contains(name);
    }

    // ---- input ----
    void tap(const std::string& region) {
        ASSERT_TRUE(d->tapRegion(region)) << "no region " << region;
        d->frame();
    }
    eng::Point pointIn(const std::string& region) const {
        auto p = d->regionPoint(region);
        EXPECT_TRUE(p) << "no region " << region;
        return p ? *p : eng::Point{-1, -1};
    }
    bool regionAnswers(const std::string& region) const {
        Scene* s = d->scene();
        auto poly = s ? s->regionNamed(region) : nullptr;
        return poly && d->regionPoint(region);
    }
    void goBack() {
        ASSERT_TRUE(d->tapGoBack());
        d->frame();
    }
    // After a go-back: the parent is in and the close-up has gone through its exit.
    bool leftFor(const std::string& parent) {
        return d->advanceUntil(
            [&] {
                return d->sceneClass() == parent && d->scene()->built() && !d->host()->previous();
            },
            5);
    }

    // ---- the read-out bar ----
    std::string readout() const { return d->readoutShown() ? d->readoutText() : ""; }

    // ---- effects, counted from the last mark ----
    void mark() { mark_ = d->sounds().size(); }
    int played(const std::string& id) const { return count(id, "play"); }
    int stopped(const std::string& id) const { return count(id, "stop"); }
    // The effects started since the mark, in order.
    std::vector<std::string> playedInOrder() const {
        std::vector<std::string> ids;
        for (std::size_t i = mark_; i < d->sounds().size(); ++i) {
            const auto& s = d->sounds()[i];
            if (s.registry == "sfx" && s.what == "play") ids.push_back(s.id);
        }
        return ids;
    }

    PlayDriver* d = nullptr;

  private:
    static std::unique_ptr<PlayDriver>& driver() {
        static std::unique_ptr<PlayDriver> one;
        return one;
    }
    static SceneRegistry::Factory& oldLobby() {
        static SceneRegistry::Factory f;
        return f;
    }

    // Leaves the current scene by black-out for `cls` and waits until it is settled.
    void goTo(const std::string& cls) {
        if (d->scene())
            d->scene()->FadeOut(cls, {}, false);
        else
            d->host()->LoadScene(cls);  // the last test left no scene
        ASSERT_TRUE(d->advanceUntil(
            [&] { return d->sceneClass() == cls && d->scene()->built() && !d->host()->previous(); },
            5))
            << "never came to " << cls << " (now: " << d->sceneClass() << ")";
        d->advance(0.6);  // the black-out clears
    }
    // Only the given room records, nothing held, the read-out bar away.
    void resetGame(const eng::Json& records) {
        eng::Json& p = d->game().SavedGame->progress();
        std::vector<std::string> rooms;
        for (auto it = p.begin(); it != p.end(); ++it) {
            static const char* const keep[] = {"DeclareSave", "CurrentRoomClass", "CurrentRoomName",
                                               "Inventory"};
            if (std::none_of(std::begin(keep), std::end(keep),
                             [&](const char* k) { return it.key() == k; }))
                rooms.push_back(it.key());
        }
        for (const auto& r : rooms) p.erase(r);
        for (auto it = records.begin(); it != records.end(); ++it) p[it.key()] = it.value();
        d->game().SavedGame->SavedGameObj->flush();
        std::vector<std::string> held;
        for (const auto& e : inv().list()) held.push_back(e[0].get<std::string>());
        for (const auto& item : held) inv().removeItemFromInventory(nullptr, item);
        closeTheCloseUp();
        d->host()->ReadOutObj->HideReadOut();
        d->advance(0.3);
    }
    int count(const std::string& id, const char* what) const {
        int n = 0;
        for (std::size_t i = mark_; i < d->sounds().size(); ++i) {
            const auto& s = d->sounds()[i];
            if (s.registry == "sfx" && s.id == id && s.what == what) ++n;
        }
        return n;
    }
    std::size_t mark_ = 0;
};

// ---- the scenes' drawings ----

// What a scene's layout.json (made by the media tool) says.
inline SceneLayout drawingOf(const std::string& folder) {
    return SceneLayout::read(PlayDriver::defaultMediaDir() + "/graphics/InGame/" + folder +
                             "/layout.json");
}

// Points of the stage (every other one) inside both regions.
inline int sharedPoints(const SceneLayout& l, const std::string& a, const std::string& b) {
    const auto pa = l.region(a), pb = l.region(b);
    int n = 0;
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 800; x += 2)
            if (eng::polygonContains(pa, {float(x), float(y)}) &&
                eng::polygonContains(pb, {float(x), float(y)}))
                ++n;
    return n;
}

// Every region of `names` exists, no two share a point unless `together` lets them (a
// pair and the most points they may share), and none reaches under the go-back arrow.
inline void expectRegionsApart(
    const SceneLayout& l, const std::vector<std::string>& names,
    const std::vector<std::tuple<std::string, std::string, int>>& together = {}) {
    for (const auto& n : names) EXPECT_TRUE(l.hasRegion(n)) << n;
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            int allowed = 0;
            for (const auto& [a, b, most] : together)
                if ((a == names[i] && b == names[j]) || (a == names[j] && b == names[i]))
                    allowed = most;
            EXPECT_LE(sharedPoints(l, names[i], names[j]), allowed)
                << names[i] << " and " << names[j];
        }
    }
    for (const auto& n : names) {
        const auto poly = l.region(n);
        for (float y = GoBackButton::kY; y < GoBackButton::kY + 90; y += 2)
            for (float x = GoBackButton::kX; x < GoBackButton::kX + 106; x += 2)
                ASSERT_FALSE(eng::polygonContains(poly, {x, y}))
                    << n << " reaches under the go-back";
    }
}

}  // namespace gftest
