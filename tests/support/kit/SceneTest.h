#pragma once
// The scene-test kit: one fixture for the tests of every area. The real game runs headless
// on the play driver, one program for all the tests of a suite (starting it is slow,
// entering a scene is not), and a test puts the player straight into a scene:
//
//   class KitchenTest : public kit::SceneTest {};
//
//   TEST_F(KitchenTest, TheOvenDoorOpensWithTheMatches) {
//       enter(SceneName::Kitchen, {{"Kitchen", {{"OvenDoor", "closed"}}}},
//             {ItemName::Matches});          // records, then items given (the last armed)
//       tap("hit_oven");
//       EXPECT_EQ(sounds(), (std::vector<std::string>{"BoxOpen"}));
//       EXPECT_EQ(sub("Kitchen", "OvenDoor"), "open");
//       EXPECT_TRUE(shows("element_oven_open"));
//       goBack();
//       EXPECT_TRUE(arrive(SceneName::DiningRoom));
//   }
//
// Every test starts on the records it gives alone: the first `enter` of a program resumes a
// saved game in the scene; later ones go out to a lobby scene, wipe the room records and the
// items, and come in again, so the scene is a new object built from the records (a class
// that is never resumed, such as the lobby or a probe, is entered that way from the start).
// `arm(item)` arms an item through the bar as the player does; the sounds, the read-out
// and the stores are read back with `sounds()`, `played(id)`, `readout()`, `sub(key, name)`.
//
// Tests of the way into a scene use `resume(room, records)` instead: the saved game is
// resumed from the menu as a player resumes it (`newGame()` starts one).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game.h"
#include "PlayDriver.h"
#include "Save.h"
#include "engine/display.h"
#include "engine/geom.h"
#include "engine/store.h"
#include "screens/GamePlayHandler.h"
#include "screens/Scene.h"
#include "screens/SceneLayout.h"
#include "screens/SceneRegistry.h"
#include "screens/StandInScene.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/Music.h"

namespace kit {

// The icon texture of an item, from the catalogue ("" for no item).
inline std::string iconOf(const std::string& item) {
    const ItemInfo* info = findItem(item);
    return info ? info->icon : "";
}

// A room of the tests alone, between two visits of a scene: the scene left goes through
// its exit, and the next visit builds a new scene from the records.
constexpr const char* kLobby = "SceneTestLobby";

class SceneTest : public ::testing::Test {
  public:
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
    void SetUp() override {
        if (!driver()) driver() = std::make_unique<PlayDriver>();
        d = driver().get();
        d->clearTraces();
    }

    // A new start of the program on new stores, for the tests that begin with a program of
    // their own (the first `enter` after it resumes a saved game).
    void freshProgram() {
        driver().reset();  // one program at a time: the platform is the running program's
        driver() = std::make_unique<PlayDriver>();
        d = driver().get();
        mark();
    }

    // Puts the player into `sceneClass` with `records` (store key -> record; room records,
    // "MusicQues", ...) as the only room records and `items` given in order (the last one
    // stays armed, the close-up closed).
    void enter(const std::string& sceneClass, const eng::Json& records = eng::Json::object(),
               const std::vector<std::string>& items = {}) {
        enter(sceneClass, records, items, {});
    }
    // The same, with `beforeEntering` run right before the scene is made.
    void enter(const std::string& sceneClass, const eng::Json& records,
               const std::vector<std::string>& items, const std::function<void()>& beforeEntering) {
        // The lobby, a probe or a story sequence is never resumed: play starts at the front
        // door and goes there.
        if (!d->host() && !SceneRegistry::isResumable(sceneClass))
            enterPlayAt(SceneName::FrontDoor, eng::Json::object(), {});
        if (!d->host()) {
            enterPlayAt(sceneClass, records, beforeEntering);
        } else {
            if (d->sceneClass() != kLobby) goTo(kLobby);
            resetGame(records);
            if (beforeEntering) beforeEntering();
            if (sceneClass != kLobby) goTo(sceneClass);
        }
        for (const auto& item : items) give(item);
        mark();
    }
    // Resumes a saved game standing in `room` on these records alone.
    void enterPlayAt(const std::string& room, const eng::Json& records,
                     const std::function<void()>& beforeEntering) {
        {
            saveGameIn(room, records);
            ASSERT_TRUE(d->toMenu());
            if (beforeEntering) beforeEntering();
            ASSERT_TRUE(d->startPlay());
            ASSERT_EQ(d->sceneClass(), room);
            ASSERT_TRUE(d->host()->InventoryObj && inv().built());
            d->advance(1.1);  // the black-out clears
        }
    }

    // A saved game standing in `room`, these records written over what the store holds.
    void saveGameIn(const std::string& room, const eng::Json& records) {
        eng::Json& p = d->game().SavedGame->progress();
        p["DeclareSave"] = true;
        p["CurrentRoomClass"] = room;
        p["CurrentRoomName"] = room + "Obj";
        for (auto it = records.begin(); it != records.end(); ++it) p[it.key()] = it.value();
        d->game().SavedGame->SavedGameObj->flush();
    }

    // Out to the lobby and back: the scene is a new object built from the records.
    void revisit() {
        const std::string cls = d->sceneClass();
        goTo(kLobby);
        goTo(cls);
        mark();
    }
    // Play left through the menu button and resumed in the same scene, the way a player
    // comes back (the scene is released without its exit, its files stay loaded).
    void leaveAndResume() {
        ASSERT_TRUE(tapMenuButton());
        ASSERT_TRUE(d->advanceUntil([this] { return d->host() == nullptr; }, 5));
        d->game().addGamePlay();
        ASSERT_TRUE(d->advanceUntil([this] { return d->scene() && d->scene()->built(); }, 10));
        d->advance(1.1);
        mark();
    }

    // Leaves a game under way through the menu button and waits for the menu page (an
    // introduction under way is played to its end first: it has no menu button).
    bool toMenu() {
        if (!d->host()) return d->toMenu();
        d->advanceUntil([&] {
            if (d->sceneClass() != SceneName::IntroSequence) return true;
            d->tap(400, 240);
            return false;
        });
        d->advance(2.2);  // whatever change is under way ends first
        if (!tapMenuButton()) return false;
        return d->toMenu();
    }
    // Taps the HUD's menu button at once, whatever runs in the scene.
    bool tapMenuButton() {
        GamePlayHandler* h = d->host();
        if (!h || !h->MenuButtonObj || !h->MenuButtonObj->picture) return false;
        const eng::Rect r = h->MenuButtonObj->picture->boundsIn(nullptr);
        d->tap(r.x + r.w / 2, r.y + r.h / 2);
        return true;
    }
    // Resumes a saved game in `room` from the menu, the player's way, on these progress
    // records alone (room records, "Inventory", "MusicQues"), and waits `settle` seconds
    // for the black-out to clear. False when it never got there.
    bool resume(const std::string& room, const eng::Json& progress = eng::Json::object(),
                double settle = 1.2) {
        if (!toMenu()) return false;
        d->game().SavedGame->ClearSavedGame();
        saveGameIn(room, progress);
        if (!d->startPlay()) return false;
        d->advance(settle);
        mark();
        return d->sceneClass() == room;
    }
    // A new game from the menu: empty progress store, the introduction built.
    bool newGame() {
        if (!toMenu()) return false;
        d->game().SavedGame->ClearSavedGame();
        if (!d->startPlay()) return false;
        mark();
        return d->sceneClass() == SceneName::IntroSequence;
    }

    // The current scene as its class; a failure when it is another.
    template <class T>
    T& scene() {
        T* s = dynamic_cast<T*>(d->scene());
        if (!s) ADD_FAILURE() << "the scene is " << d->sceneClass();
        return *s;
    }
    Scene& current() const { return *d->scene(); }

    // ---- items ----
    Inventory& inv() { return *d->host()->InventoryObj; }
    // A pickup as a scene makes it (armed, close-up shown), then the close-up closed.
    void give(const std::string& item) {
        ASSERT_TRUE(findItem(item)) << item;
        ASSERT_TRUE(d->giveItem(item)) << item;
        closeTheCloseUp();
    }
    // Arms a held item (given first when it is not held) through the bar, then closes the
    // bar again.
    void arm(const std::string& item) {
        if (!inv().holds(item)) give(item);
        ASSERT_TRUE(d->armItem(item)) << item;
        putTheBarAway();
        mark();
    }
    // After a pick-up in the scene: its sound was the first one heard, then the close-up
    // and the bar it opened are put away again.
    bool pickUpHeard() {
        const auto heard = sounds();
        const bool ok = !heard.empty() && heard.front() == "ItemPickUp";
        if (!d->closeCloseUp()) return false;
        putTheBarAway();
        mark();
        return ok;
    }
    // Shuts the bar with the bag when it is open and waits out its slide.
    void putTheBarAway() {
        if (!inv().barOpen() || !inv().toggleButton) return;
        const eng::Rect r = inv().toggleButton->boundsIn(nullptr);
        d->tap(r.x + r.w / 2, r.y + r.h / 2);
        d->advance(0.4);
    }
    bool armed(const std::string& item) { return d->armedItem() == item; }
    bool held(const std::string& item) { return inv().holds(item); }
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
    // A record, or one value of it, as the game holds it now (null when absent).
    eng::Json stored(const std::string& key, const std::string& name = "") const {
        return name.empty() ? record(key) : sub(key, name);
    }
    // A record as written to disk (null when absent).
    eng::Json recordOnDisk(const std::string& key) const {
        const eng::Json s = d->storeOnDisk(Save::kProgressStore);
        return s.is_object() && s.contains(key) ? s[key] : eng::Json();
    }

    // ---- input ----
    void tap(const std::string& region) {
        ASSERT_TRUE(d->tapRegion(region)) << "no region " << region << " in " << d->sceneClass();
        d->frame();
    }
    void tapAt(float x, float y) { d->tap(x, y); }
    void tapAt(eng::Point p) { d->tap(p.x, p.y); }
    eng::Point pointIn(const std::string& region) const {
        auto p = d->regionPoint(region);
        EXPECT_TRUE(p) << "no region " << region;
        return p ? *p : eng::Point{-1, -1};
    }
    // The middle of a region's box in a scene's drawing (whether the scene shows it or not;
    // the outlines asked for this way are convex).
    eng::Point layoutPoint(const std::string& folder, const std::string& region) const {
        const SceneLayout l =
            SceneLayout::read(d->mediaDir() + "/graphics/InGame/" + folder + "/layout.json");
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const eng::Point& p : l.region(region)) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return {(x0 + x1) / 2, (y0 + y1) / 2};
    }
    // The current scene's region holds the middle of the drawing's region `shape`.
    bool regionCovers(const std::string& region, const std::string& shape) const {
        auto poly = d->scene() ? d->scene()->regionNamed(region) : nullptr;
        return poly && poly->containsStagePoint(layoutPoint(d->sceneClass(), shape));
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
    // After a go-back or any scene change: `cls` is in, built, and the scene left has gone
    // through its exit (the change is over).
    bool arrive(const std::string& cls, double maxSeconds = 5) {
        return d->advanceUntil(
            [&] {
                return d->sceneClass() == cls && d->scene()->built() && !d->host()->previous() &&
                       !d->host()->snapshot();
            },
            maxSeconds);
    }
    bool leftFor(const std::string& parent) { return arrive(parent); }

    // ---- what it shows and says ----
    std::string readout() const { return d->readoutShown() ? d->readoutText() : ""; }
    // A picture of the current scene named `texture` is shown (alpha above 0).
    bool shows(const std::string& texture) const { return alphaOf(texture) > 0; }
    // That picture's alpha; -1 when the scene has none of that name.
    float alphaOf(const std::string& texture) const {
        const eng::DisplayObject* o = d->scene() ? findNamed(*d->scene(), texture) : nullptr;
        return o ? o->alpha() : -1;
    }
    // The texture a picture shows now ("" for none), and whether it is shown.
    static std::string textureOf(const std::shared_ptr<eng::Image>& pic) {
        return pic && pic->texture() ? pic->texture()->name : "";
    }
    static bool visible(const std::shared_ptr<eng::Image>& pic) { return pic && pic->alpha() > 0; }
    // A change of scene is under way: the cross-fade's snapshot or the black-out is over
    // the stage.
    bool crossFading() const { return d->host() && d->host()->snapshot() != nullptr; }
    bool blackingOut() const {
        return d->host() && !d->host()->snapshot() && d->host()->BlackOutRect->parent() != nullptr;
    }
    bool traced(const std::string& part) const {
        for (const auto& l : d->traces())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // ---- effects, counted from the last mark ----
    void mark() { mark_ = d->sounds().size(); }
    int played(const std::string& id) const { return count(id, "play"); }
    int stopped(const std::string& id) const { return count(id, "stop"); }
    // The effects started since the mark, in order.
    std::vector<std::string> sounds() const {
        std::vector<std::string> ids;
        for (std::size_t i = mark_; i < d->sounds().size(); ++i) {
            const auto& s = d->sounds()[i];
            if (s.registry == "sfx" && s.what == "play") ids.push_back(s.id);
        }
        return ids;
    }
    std::vector<std::string> playedInOrder() const { return sounds(); }
    // The effects started since the mark, and a new mark after them.
    std::vector<std::string> newSounds() {
        auto ids = sounds();
        mark();
        return ids;
    }
    // No piece of music plays, whatever an earlier test started.
    void silence() {
        d->game().MusicObj->soundManager.stopAllSounds();
        d->game().MusicObj->currentSong.reset();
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

    PlayDriver* d = nullptr;

    // The first object of that name under `o` (itself included), depth first.
    static const eng::DisplayObject* findNamed(const eng::DisplayObject& o,
                                               const std::string& name) {
        if (o.name() == name) return &o;
        if (auto* c = dynamic_cast<const eng::Container*>(&o))
            for (int i = 0; i < c->numChildren(); ++i)
                if (auto* hit = findNamed(*c->getChildAt(i), name)) return hit;
        return nullptr;
    }

  private:
    static std::unique_ptr<PlayDriver>& driver() {
        static std::unique_ptr<PlayDriver> one;
        return one;
    }
    static SceneRegistry::Factory& oldLobby() {
        static SceneRegistry::Factory f;
        return f;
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
        std::vector<std::string> heldItems;
        for (const auto& e : inv().list()) heldItems.push_back(e[0].get<std::string>());
        for (const auto& item : heldItems) inv().removeItemFromInventory(nullptr, item);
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

}  // namespace kit
