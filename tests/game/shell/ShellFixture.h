#pragma once
// Shared pieces of the game-shell tests: a play driver on prepared stores, and a probe
// scene built from the media tool's example scene, which can stand in for any class.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game.h"
#include "PlayDriver.h"
#include "Save.h"
#include "engine/store.h"
#include "screens/GamePlayHandler.h"
#include "screens/MainMenu.h"
#include "screens/Scene.h"
#include "screens/SceneRegistry.h"
#include "screens/StandInScene.h"
#include "screens/sounds/Music.h"

namespace shelltest {

// A scene on the example media: plate, door and key pictures, three regions from the
// layout (and one the layout lacks), and taps that leave by black-out or cross-fade.
class ProbeScene : public Scene {
  public:
    ProbeScene(eng::AssetManager& a, Game& g, const std::string& name) : Scene(a, g, name) {}

    static constexpr const char* kTags[] = {"probe_01", "probe_02", "probe_03", "probe_04"};

    std::shared_ptr<eng::Image> door, key;
    std::string next = "Foyer";  // where hit_door (black-out) and hit_window (cross-fade) lead
    std::string parent;          // go-back target; none when empty
    int keyTaps = 0, missingTaps = 0;

    using Scene::addRegion;
    using Scene::clearRegion;
    using Scene::delayedCall;
    using Scene::inRegion;
    using Scene::isGoBackTarget;
    using Scene::onTap;
    using Scene::redrawRegion;
    using Scene::runTapTests;
    using Scene::setTapMode;
    using Scene::TapMode;

  protected:
    std::string folder() const override { return "media/graphics/InGame/_Example/"; }
    FileTable files() const override {
        return {{kTags[0], "plate_example_v001a001.jpg"},
                {kTags[1], "Example_SpriteSheet.png"},
                {kTags[2], "Example_SpriteSheet.xml"},
                {kTags[3], "element_exampleKey.png"}};
    }
    void onLoadAssets() override {
        addPlate("plate_example_v001a001");
        door = addElement("element_exampleDoor_closed");
        key = addElement("element_exampleKey");
        addRegion("hit_door");
        addRegion("hit_key");
        addRegion("hit_window");
        addRegion("hit_missing");
        onTap("hit_door", [this] { FadeOut(next, {}, false); });
        onTap("hit_window", [this] { FadeOut(next, {}, true); });
        onTap("hit_key", [this] { ++keyTaps; });
        onTap("hit_missing", [this] { ++missingTaps; });
        if (!parent.empty()) addGoBack(parent);
    }
};

// Stands a probe in for a scene class while it lives.
class ProbeOverride {
  public:
    explicit ProbeOverride(const std::string& name, std::string parent = "",
                           std::string next = "Foyer")
        : name_(name) {
        old_ = SceneRegistry::replace(name, [name, parent, next](eng::AssetManager& a, Game& g) {
            auto s = std::make_shared<ProbeScene>(a, g, name);
            s->parent = parent;
            s->next = next;
            return std::static_pointer_cast<Scene>(s);
        });
    }
    ~ProbeOverride() { SceneRegistry::replace(name_, old_); }
    ProbeOverride(const ProbeOverride&) = delete;
    ProbeOverride& operator=(const ProbeOverride&) = delete;

  private:
    std::string name_;
    SceneRegistry::Factory old_;
};

// Stands the stand-in scene in for a class while it lives, whether the class is built or
// not, so tests do not depend on which scenes exist yet.
class StandInOverride {
  public:
    explicit StandInOverride(const std::string& name) : name_(name) {
        old_ = SceneRegistry::replace(name, [name](eng::AssetManager& a, Game& g) {
            return std::static_pointer_cast<Scene>(std::make_shared<StandInScene>(a, g, name));
        });
    }
    ~StandInOverride() { SceneRegistry::replace(name_, old_); }
    StandInOverride(const StandInOverride&) = delete;
    StandInOverride& operator=(const StandInOverride&) = delete;

  private:
    std::string name_;
    SceneRegistry::Factory old_;
};

// A one-page introduction for tests of the start rule: the stage clears from black, a tap
// builds the HUD, blacks out, opens FrontDoor and declares the game saved.
class QuickIntro : public Scene {
  public:
    QuickIntro(eng::AssetManager& a, Game& g) : Scene(a, g, "IntroSequence") {}

  protected:
    void onLoadAssets() override {
        game.MusicObj->Null_CurrentSong();
        auto plate = std::make_shared<eng::Quad>(800.f, 480.f, 0x101018);
        plate->setName("bg");
        addChildAt(plate, 0);
        addRegion("hit_block", {{0, 0}, {800, 0}, {800, 480}, {0, 480}});
        onTap("hit_block", [this] { end(); });
        if (GamePlayHandler* h = host()) h->BlackOutRectangleFade(0, 2, {}, 1, false);
    }
    void saveAsCurrentRoom() override {}
    void exitTransition(bool) override {
        GamePlayHandler* h = host();
        if (!h) return;
        h->LoadScene("FrontDoor", GamePlayHandler::FrontDoorObj);
        h->BlackOutRectangleFade(0, 2, {}, 2, false);
        save().DeclareSavedGame();
    }

  private:
    void end() {
        if (ending_) return;
        ending_ = true;
        setTouchable(false);
        GamePlayHandler* h = host();
        if (!h) return;
        h->addInventory();
        h->BlackOutRectangleFade(1, 2, exitCallback(), 1, false);
    }
    bool ending_ = false;
};

// Writes a store file as the game keeps it.
inline void writeStore(const std::string& dir, const std::string& name, const eng::Json& data) {
    eng::LocalStore store(dir, name);
    store.data() = data;
    store.flush();
}

// A saved game standing in `room`.
inline eng::Json savedGameAt(const std::string& room) {
    return {{"DeclareSave", true}, {"CurrentRoomClass", room}, {"CurrentRoomName", room + "Obj"}};
}

// A driver whose stores hold `progress` (and, when given, the sound and hint stores)
// before the program starts.
inline std::unique_ptr<PlayDriver> launch(const eng::Json& progress = eng::Json(),
                                          const eng::Json& sounds = eng::Json(),
                                          const eng::Json& hints = eng::Json()) {
    PlayDriver::Options o;
    o.start = false;
    auto d = std::make_unique<PlayDriver>(o);
    if (!progress.is_null()) writeStore(d->storeDir(), Save::kProgressStore, progress);
    if (!sounds.is_null()) writeStore(d->storeDir(), Save::kSoundStore, sounds);
    if (!hints.is_null()) writeStore(d->storeDir(), Save::kHintStore, hints);
    d->start();
    return d;
}

// Play resumed at a probe Bench whose window leads to a stand-in Foyer by cross-fade;
// the overrides last as long as the object.
struct BenchToFoyer {
    ProbeOverride probe{"Bench", "", "Foyer"};
    StandInOverride foyer{"Foyer"};
    std::unique_ptr<PlayDriver> d = launch(savedGameAt("Bench"));
    std::weak_ptr<Scene> bench;  // the scene the cross-fade leaves

    // Menu, start, the stage cleared, and the window tapped: true once the cross-fade to
    // the Foyer has begun.
    bool crossFade() {
        if (!d->toMenu() || !d->startPlay()) return false;
        d->advance(1.1);
        bench = d->host()->current();
        return d->tapRegion("hit_window");
    }
};

// Child index of `obj` in the host, -1 when it is not there.
inline int indexIn(const eng::Container& box, const std::shared_ptr<eng::DisplayObject>& obj) {
    return obj ? box.getChildIndex(obj.get()) : -1;
}

inline bool hasTrace(const PlayDriver& d, const std::string& part) {
    for (const auto& line : d.traces())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace shelltest
