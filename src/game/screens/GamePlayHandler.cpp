/*
 * Hosts the scenes and the HUD while a game runs and carries out the changes between scenes. Once
 * on the stage it queues the HUD files, and when they are loaded it resumes the saved room or
 * starts the introduction. A change puts the new scene under the old one, which stays until it
 * exits, a cross-fade hides it or play ends; Loaded, PrevLoaded and leavingScenes_ track who is
 * where. Timers and tweens run under one clock owner, and the flags leaving_ and released_ turn
 * away late requests. Play ends through FadeOut, then Exit, then the root's unLoadGamePlay.
 */
#include "screens/GamePlayHandler.h"

#include <algorithm>

#include "Game.h"
#include "Save.h"
#include "engine/platform.h"
#include "engine/trace.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/hud/Hint.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/sounds/Music.h"

// One cross-fade: the scene being left and the snapshot that fades out over the new one.
struct GamePlayHandler::CrossFade {
    // Held here so the old scene can still be drawn when the delayed fade begins, even if the host
    // has let go of it meanwhile. The texture and picture stay empty for a change without a
    // callback.
    std::shared_ptr<Scene> leaving;
    std::shared_ptr<eng::RenderTexture> tex;
    std::shared_ptr<eng::Image> pic;
    SceneCallback callback;
};

// The tag is the key in the root's asset table, which outlives this host, so a later game skips
// files already tagged. Entries marked true are queued in pieces on demand instead of whole.
const std::vector<GamePlayHandler::HudFile>& GamePlayHandler::hudFiles() {
    static const std::vector<HudFile> files = {
        {"inventory_01", "media/graphics/HUD/Inventory/Inventory_SpriteSheet_01.png"},
        {"inventory_02", "media/graphics/HUD/Inventory/Inventory_SpriteSheet_01.xml"},
        {"inventory_03", "media/graphics/HUD/Inventory/Inventory_SpriteSheet_02.png"},
        {"inventory_04", "media/graphics/HUD/Inventory/Inventory_SpriteSheet_02.xml"},
        {"inventory_05", "media/graphics/HUD/Inventory/armedItem_bg_v002a001.png"},
        {"hud_readOut", "media/graphics/HUD/ReadOut/readOutBar_v003a001.png"},
        {"hud_menu", "media/graphics/HUD/Menu/element_hud_menu_v003a001.png"},
        {"hud_hint_01", "media/graphics/HUD/Hint/questionMake_v001a001.png"},
        {"hud_hint_02", "media/graphics/HUD/Hint/hint_bg_03a002.png", true},
        {"inven_detail_01", "media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v001.png",
         true},
        {"inven_detail_02",
         "media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v001.xml"},
        {"inven_detail_03", "media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v002.png",
         true},
        {"inven_detail_04",
         "media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v002.xml"},
        {"inven_detail_05", "media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v003.png",
         true},
        {"inven_detail_06",
         "media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v003.xml"},
        {"inven_detail_07", "media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v004.png",
         true},
        {"inven_detail_08",
         "media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v004.xml"},
        {"inven_detail_09", "media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v005.png",
         true},
        {"inven_detail_10",
         "media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v005.xml"},
    };
    return files;
}

const std::vector<SceneSlot>& GamePlayHandler::nameSlots() {
    // Built once from the scene table. The list grows to the highest slot number seen, so the
    // table need not be in slot order: slots 0, 1 and 3 give four entries, with entry 2 left at
    // its default value.
    static const std::vector<SceneSlot> slots = [] {
        std::vector<SceneSlot> list;
#define MARROWCREST_SCENE_SLOT(Class, area, resumable, slot)                  \
    if (std::size_t(slot) >= list.size()) list.resize(std::size_t(slot) + 1); \
    list[std::size_t(slot)] = Class##Obj;
        MARROWCREST_SCENES(MARROWCREST_SCENE_SLOT)
#undef MARROWCREST_SCENE_SLOT
        return list;
    }();
    return slots;
}

GamePlayHandler::GamePlayHandler(bool, eng::AssetManager& assets, Game& game,
                                 std::shared_ptr<eng::Quad> _BlackOutRect)
    : _assets(assets), BlackOutRect(std::move(_BlackOutRect)), _game(game) {
    // Delayed calls and tweens made under this owner can be cancelled together, which dispose and
    // the destructor rely on.
    owner_ = eng::platform().clock().newOwner();
    _game.MusicObj->Null_CurrentSong();
    addedListener_ =
        addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) { onAddedToStage(); });
}

GamePlayHandler::~GamePlayHandler() {
    // Main unsets the platform at shutdown, so its presence is tested before the clock is reached.
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
}

// ---- start of play ---------------------------------------------------------------

void GamePlayHandler::onAddedToStage() {
    // Dropped at the first call, so being added to the stage again does not queue the files or
    // start play a second time.
    removeEventListener(addedListener_);
    addedListener_ = 0;
    for (const HudFile& f : hudFiles()) {
        if (_game.CheckAsset(f.tag)) continue;
        if (f.onDemand)
            _assets.enqueuePiecesOnDemand(f.path);
        else
            _assets.enqueue(f.path);
        // The tag is set when the file is queued, not when it has loaded; play itself waits for
        // the queue's progress to reach 1.
        _game.TrackAssets(f.tag);
    }
    // The queue may report after the host is gone, so its callback holds only a weak reference.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    _assets.loadQueue([weak](double progress) {
        auto self = weak.lock();
        if (!self || progress < 1) return;
        auto& host = static_cast<GamePlayHandler&>(*self);
        // Progress 1 may be reported more than once, and starting twice would build a second HUD
        // and scene.
        if (host.started_ || host.released_) return;
        host.started_ = true;
        host.startPlay();
    });
}

// Gives a scene name whatever the store holds. A resumable class name is returned as it is; other
// text, a number, a list or nothing at all leads to FrontDoor with a trace line.
std::string GamePlayHandler::resumeClass(const Game& game) {
    const eng::Json* stored = game.SavedGame->CurrentRoomValue();
    if (stored && stored->is_string()) {
        const std::string& name = stored->get_ref<const std::string&>();
        if (SceneRegistry::isResumable(name)) return name;
        eng::trace("host: saved room " + records::clipped(name) +
                   " is no scene class, resuming at FrontDoor");
    } else {
        eng::trace("host: saved room " + (stored ? records::clipped(*stored) : "(none)") +
                   " is not a class name, resuming at FrontDoor");
    }
    return SceneName::FrontDoor;
}

void GamePlayHandler::startPlay() {
    // Only presence is tested here. A stored value of the wrong type, say the number 5, still
    // counts as a game to resume and ends at FrontDoor, not at the introduction.
    if (_game.SavedGame->CurrentRoomValue()) {
        const std::string cls = resumeClass(_game);
        addInventory();
        LoadScene(cls, {}, true);
        // LoadScene was told to set PrevLoaded to the new scene. Clearing it keeps a later
        // UnloadScene(false) from taking off the room just resumed.
        PrevLoaded.reset();
        leavingScenes_.clear();
        BlackOutRectangleFade(0, 1);
    } else {
        LoadIntro();
    }
}

std::shared_ptr<Scene> GamePlayHandler::createScene(const std::string& cls) {
    auto scene = SceneRegistry::create(cls, _assets, _game);
    if (!scene) eng::trace("host: no scene class " + cls);
    return scene;
}

void GamePlayHandler::LoadIntro() {
    IntroSequenceObj = createScene(SceneName::IntroSequence);
    if (!IntroSequenceObj) return;
    // Loaded makes the next LoadScene treat the introduction as the scene being left. PrevLoaded
    // lets UnloadScene(false) remove it even before another scene is loaded. The HUD is not built
    // on this path.
    Loaded = PrevLoaded = IntroSequenceObj;
    addChild(IntroSequenceObj);
}

// ---- the HUD -------------------------------------------------------------------------

void GamePlayHandler::addInventory() {
    ReadOutObj = std::make_shared<ReadOut>(_assets);
    MenuButtonObj = std::make_shared<Menu>(_assets);
    InventoryObj = std::make_shared<Inventory>(_assets);
    // The hint button joins (between the inventory and the menu button) when the hint
    // store's Enabled is true as the HUD is built.
    HintObj = _game.SavedGame->HintsEnabled() ? std::make_shared<Hint>(_assets, _game) : nullptr;
    // Inserting at index 0 puts each part under those added before it, so from the bottom up the
    // order is inventory, hint, menu button, read-out. A scene loaded later also goes in at 0 and
    // lies below them.
    ReadOutObj->setPosition(0, 0);
    addChildAt(ReadOutObj, 0);
    MenuButtonObj->setPosition(695, 375);
    addChildAt(MenuButtonObj, 0);
    if (HintObj) {
        HintObj->setPosition(0, 0);
        addChildAt(HintObj, 0);
    }
    InventoryObj->setPosition(0, 0);
    addChildAt(InventoryObj, 0);
}

// Takes off only what is on the host, so a second call (or one after the hint switch
// changed during play) does nothing; the hint button is there or not since addInventory.
void GamePlayHandler::removeInventory() {
    for (const eng::DisplayPtr& part :
         {eng::DisplayPtr(InventoryObj), eng::DisplayPtr(ReadOutObj), eng::DisplayPtr(HintObj)})
        if (part && part->parent() == this) removeChild(part);
}

void GamePlayHandler::removeMenuButton() {
    if (MenuButtonObj && MenuButtonObj->parent() == this) removeChild(MenuButtonObj);
}

// ---- scene changes -------------------------------------------------------------------

void GamePlayHandler::LoadScene(const std::string& ToLoad, SceneSlot, bool SetPrev) {
    if (ToLoad.empty() || leaving_ || released_) return;
    auto scene = createScene(ToLoad);
    if (!scene) return;
    PrevLoaded = Loaded;
    if (PrevLoaded && PrevLoaded != scene) {
        scene->cameFrom = PrevLoaded->className();
        // PrevLoaded has room for one scene, so this list keeps the older ones. If A goes to B and
        // B to C before A has exited, PrevLoaded is B and A is found only here.
        if (std::find(leavingScenes_.begin(), leavingScenes_.end(), PrevLoaded) ==
            leavingScenes_.end())
            leavingScenes_.push_back(PrevLoaded);
    }
    Loaded = scene;
    addChildAt(scene, 0);
    // With SetPrev the new scene is in both slots, and the one being left is then tracked by
    // leavingScenes_ alone.
    if (SetPrev) PrevLoaded = Loaded;
}

// Loads the new scene beneath the old one, waits half a second, then lets alphaFadeOf swap the old
// scene for a snapshot that fades over one second. Without a callback there is no snapshot, and
// the old scene just disappears after the wait.
void GamePlayHandler::LoadSceneAlphaFade(const std::string& ToLoad, SceneSlot ToLoadName,
                                         SceneCallback callback, bool SetPrev) {
    if (ToLoad.empty() || leaving_ || released_) return;
    // Taken before LoadScene overwrites Loaded; comparing the two afterwards also shows whether a
    // scene was made.
    auto leaving = Loaded;
    LoadScene(ToLoad, ToLoadName, SetPrev);
    if (Loaded == leaving) return;  // no scene was made
    auto fade = std::make_shared<CrossFade>();
    fade->leaving = leaving;
    fade->callback = std::move(callback);
    if (fade->callback) {
        const eng::Viewport& vp = eng::platform().renderer().viewport();
        // Renders no more pixels than the window shows: a viewport 400 wide gives 0.5, one 1600
        // wide gives 1. A width of 0 would give an empty texture, so the next line uses 1 instead.
        const float scale = std::min(1.0f, float(vp.w) / float(Game::STAGE_WIDTH));
        fade->tex = snapshotTexture(scale > 0 ? scale : 1.0f);
        fade->pic = std::make_shared<eng::Image>(fade->tex->texture());
        fade->pic->setName("snapshot");
        fade->pic->setWidth(Game::STAGE_WIDTH);
        fade->pic->setHeight(Game::STAGE_HEIGHT);
        fade->pic->setAlpha(0);
        fade->pic->setTouchable(true);
        // Index 0 is the new scene, so the picture goes directly above it and under the old scene.
        // It stays transparent until the old scene has been drawn into it.
        addChildAt(fade->pic, 1);
        tmpLoadedTex = fade->tex;
        tmpLoaded = fade->pic;
    }
    fades_.push_back(fade);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // The closure keeps the fade record alive but not the host, so a host that goes during the
    // wait ends the matter quietly.
    eng::platform().clock().delayedCall(owner_, 0.5, [weak, fade] {
        auto self = weak.lock();
        if (!self) return;
        static_cast<GamePlayHandler&>(*self).alphaFadeOf(fade, 0, 1, fade->callback);
    });
}

// Reuses one cached texture for successive fades. While a fade in the list still uses it, a quick
// second change gets a texture of its own, because drawing into the shared one would alter the
// picture on screen. A changed scale also forces a new one.
std::shared_ptr<eng::RenderTexture> GamePlayHandler::snapshotTexture(float scale) {
    auto make = [scale] {
        return std::make_shared<eng::RenderTexture>(eng::platform().renderer(), Game::STAGE_WIDTH,
                                                    Game::STAGE_HEIGHT, scale);
    };
    const bool shown =
        snapshotTex_ && std::any_of(fades_.begin(), fades_.end(),
                                    [&](const auto& f) { return f->tex == snapshotTex_; });
    if (shown) return make();
    if (!snapshotTex_ || snapshotScale_ != scale) {
        snapshotTex_ = make();
        snapshotScale_ = scale;
    }
    return snapshotTex_;
}

void GamePlayHandler::AlphaFade(float FadeTo, double duration, SceneCallback OnComplateCallback,
                                bool) {
    // Acts on the newest cross-fade; with none pending, the callback is dropped without being run.
    if (fades_.empty()) return;
    alphaFadeOf(fades_.back(), FadeTo, duration, std::move(OnComplateCallback));
}

void GamePlayHandler::alphaFadeOf(const std::shared_ptr<CrossFade>& fade, float FadeTo,
                                  double duration, SceneCallback cb) {
    if (released_) return;
    if (ReadOutObj) ReadOutObj->HideReadOut();
    // The drawing must come before the alpha is set to 0, while the scene still shows. A scene
    // already released is not drawn.
    if (fade->tex && fade->leaving && !fade->leaving->released()) fade->tex->draw(*fade->leaving);
    if (fade->leaving) fade->leaving->setAlpha(0);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto finish = [weak, fade, cb = std::move(cb)] {
        auto self = weak.lock();
        if (!self) return;
        auto& host = static_cast<GamePlayHandler&>(*self);
        // The callback runs while the picture is still on the host, and the clean-up follows. A
        // cross-fade passes false, whereas a finished black-out passes true.
        if (cb) cb(false);
        if (fade->pic) {
            fade->pic->removeFromParent();
            fade->pic->dispose();
        }
        // A newer fade may have put its own picture in these fields, so they are cleared only when
        // they still hold this one.
        if (host.tmpLoaded == fade->pic) {
            host.tmpLoaded.reset();
            host.tmpLoadedTex.reset();
        }
        fade->pic.reset();
        fade->tex.reset();
        fade->leaving.reset();
        // Leaving the list also frees the cached texture for the next snapshot.
        host.fades_.erase(std::remove(host.fades_.begin(), host.fades_.end(), fade),
                          host.fades_.end());
        host.AlphaFadeTween = 0;
    };
    // Nothing to fade: the end runs at once, inside this call, and the duration is not used.
    if (!fade->pic) {
        finish();
        return;
    }
    fade->pic->setAlpha(1);
    AlphaFadeTween = eng::platform().clock().tween(owner_, fade->pic, eng::Prop::Alpha, FadeTo,
                                                   duration, eng::Ease::Linear, finish);
}

// The one black rectangle runs one fade at a time:
// - a fade back from black asked for while a fade to black runs waits until that fade
//   and its callback are over (the scene it uncovers is made in that callback or before);
// - any other request takes the running fade's place, and the callback of the fade it
//   replaced still runs, at the end of the new one;
// - at the end the rectangle is transparent, untouchable and off the stage.
void GamePlayHandler::BlackOutRectangleFade(float FadeTo, double duration,
                                            SceneCallback OnComplateCallback, int,
                                            bool hideReadOut) {
    // After FadeOut has begun, the way to black belongs to the root, so the host refuses to start
    // one. A fade back from black is not stopped by this test.
    if (released_ || (leaving_ && FadeTo == 1)) return;
    eng::Clock& clock = eng::platform().clock();
    const bool running = BORFadeOutTween && clock.contains(BORFadeOutTween);
    if (running && borTarget_ == 1 && FadeTo != 1) {
        // A later request of the same kind takes the waiting one's place.
        if (borWaiting_ && borWaiting_->callback) {
            // Joins the callbacks so that neither is lost. If A waits and B arrives, one request
            // remains with B's target and duration, and at its end A's callback runs before B's.
            auto earlier = std::move(borWaiting_->callback);
            auto later = std::move(OnComplateCallback);
            OnComplateCallback = [earlier, later](bool b) {
                if (earlier) earlier(b);
                if (later) later(b);
            };
        }
        borWaiting_ = BlackOutRequest{FadeTo, duration, std::move(OnComplateCallback), hideReadOut};
        return;
    }
    // A fade from black that takes another's place goes on from where that one stands, so
    // the stage never jumps back to black.
    const bool goesOn = running && borTarget_ != 1 && FadeTo != 1;
    std::vector<SceneCallback> callbacks;
    if (running) {
        clock.remove(BORFadeOutTween);
        // Taken over before the new callback is added, so they run in the order they were asked
        // for.
        callbacks = std::move(borCallbacks_);
    }
    if (OnComplateCallback) callbacks.push_back(std::move(OnComplateCallback));
    borCallbacks_ = std::move(callbacks);
    borTarget_ = FadeTo;
    if (hideReadOut && ReadOutObj) ReadOutObj->HideReadOut();
    // A fade from black replaced at alpha 0.4 goes on from 0.4 over the full new duration.
    // Otherwise the rectangle starts at the opposite end: 0 on the way to black, 1 on the way
    // back.
    if (!goesOn) BlackOutRect->setAlpha(FadeTo == 1 ? 0 : 1);
    BlackOutRect->setTouchable(true);
    addChild(BlackOutRect);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    BORFadeOutTween = clock.tween(owner_, BlackOutRect, eng::Prop::Alpha, FadeTo, duration,
                                  eng::Ease::Linear, [weak] {
                                      auto self = weak.lock();
                                      if (!self) return;
                                      auto& host = static_cast<GamePlayHandler&>(*self);
                                      // Moved out before they run, because a callback may ask for
                                      // another fade, which fills borCallbacks_ again.
                                      auto callbacks = std::move(host.borCallbacks_);
                                      host.borCallbacks_.clear();
                                      host.OnCompleteBlackRectFade([callbacks](bool b) {
                                          for (const auto& cb : callbacks)
                                              if (cb) cb(b);
                                      });
                                  });
}

void GamePlayHandler::OnCompleteBlackRectFade(const SceneCallback& callback) {
    // A callback may end in the host being dropped by its owner; this reference keeps it alive
    // until the method returns.
    auto self = shared_from_this();
    // Cleared before the callback, so a fade requested there starts as a new one instead of seeing
    // this one as still running.
    BORFadeOutTween = 0;
    BlackOutRect->setAlpha(0);
    BlackOutRect->setTouchable(false);
    if (BlackOutRect->parent() == this) removeChild(BlackOutRect);
    if (callback) callback(true);
    // Comes after the callback, so a scene made there is in place before it is uncovered. With no
    // other fade running, the call below sets the rectangle back to full black and fades from
    // there.
    if (borWaiting_ && !released_) {
        BlackOutRequest next = std::move(*borWaiting_);
        borWaiting_.reset();
        BlackOutRectangleFade(next.to, next.duration, std::move(next.callback), 2,
                              next.hideReadOut);
    }
}

// Stops the host's fade and discards both the running and the waiting callbacks without calling
// them. The rectangle is reset and taken off so the root can use it.
void GamePlayHandler::dropBlackOut() {
    if (BORFadeOutTween && eng::hasPlatform()) eng::platform().clock().remove(BORFadeOutTween);
    BORFadeOutTween = 0;
    borCallbacks_.clear();
    borWaiting_.reset();
    if (BlackOutRect) {
        BlackOutRect->setAlpha(0);
        BlackOutRect->setTouchable(false);
        if (BlackOutRect->parent() == this) removeChild(BlackOutRect);
    }
}

// With false, takes off the scene in PrevLoaded, or does nothing if that is empty. With true,
// releases the current scene without its exit, which is how play ends.
void GamePlayHandler::UnloadScene(bool RmvLoaded) {
    auto self = shared_from_this();
    // Pixels of the puzzles' atlases belong to the scene that shows them.
    _assets.releaseIdleSoon();
    if (!RmvLoaded) {
        if (PrevLoaded) {
            auto prev = PrevLoaded;
            // Cleared before the removal, so a SceneExited call for the same scene during it does
            // not lead back here. The local copy keeps the scene alive until the work is done.
            PrevLoaded.reset();
            leavingScenes_.erase(std::remove(leavingScenes_.begin(), leavingScenes_.end(), prev),
                                 leavingScenes_.end());
            if (prev->parent() == this) removeChild(prev);
            // Both slots hold one scene after LoadIntro or a load with SetPrev; Loaded must not go
            // on naming a scene that has been removed.
            if (prev == Loaded) Loaded.reset();
        }
        return;
    }
    auto current = Loaded;
    Loaded.reset();
    PrevLoaded.reset();
    if (current) releaseScene(current);
}

// Drops the host's references to a scene that has ended. For PrevLoaded that is UnloadScene's
// work; the rest handles an older scene still in leavingScenes_, such as A after quick changes to
// B and C, or the current one.
void GamePlayHandler::SceneExited(Scene& scene) {
    auto self = shared_from_this();
    _assets.releaseIdleSoon();
    if (PrevLoaded.get() == &scene) {
        UnloadScene(false);
        return;
    }
    leavingScenes_.erase(std::remove_if(leavingScenes_.begin(), leavingScenes_.end(),
                                        [&](const auto& s) { return s.get() == &scene; }),
                         leavingScenes_.end());
    if (Loaded.get() == &scene) Loaded.reset();
    if (IntroSequenceObj.get() == &scene) IntroSequenceObj.reset();
    if (scene.parent() == this) removeChild(&scene);
}

void GamePlayHandler::releaseScene(const std::shared_ptr<Scene>& scene) {
    leavingScenes_.erase(std::remove(leavingScenes_.begin(), leavingScenes_.end(), scene),
                         leavingScenes_.end());
    scene->releaseWithoutExit();
}

// ---- leaving play ------------------------------------------------------------------

void GamePlayHandler::FadeOut() {
    if (leaving_ || released_) return;
    // Set first, so that whatever the steps below set off can no longer load a scene or start a
    // fade to black here.
    leaving_ = true;
    // Every scene on the host leaves with play: the current one, the one a change is
    // leaving, the introduction. Their pending steps end here, so none acts on a scene
    // that is going, and none can start a change under the fade to the menu.
    for (const auto& s : scenesOnHost()) s->leaveWithPlay();
    // The root's black-out takes the rectangle now; a fade of the host's own would fight it.
    dropBlackOut();
    Music& music = *_game.MusicObj;
    if (music.currentSong) {
        music.soundManager.tweenVolume(*music.currentSong, 0, 1);
        Music* m = &music;
        std::weak_ptr<DisplayObject> root = _game.weak_from_this();
        // Runs without an owner because removing the host's owner would cancel it and leave the
        // sounds playing. The plain Music pointer is used only while the root, which owns Music,
        // still exists.
        eng::platform().clock().delayedCall(eng::kNoOwner, 0.75, [root, m] {
            if (!root.expired()) m->soundManager.stopAllSounds();
        });
    }
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // Exit waits for the root's one-second fade, so the scene and HUD are taken apart behind full
    // black.
    _game.BlackOutRectangleFade(1, 1, [weak] {
        if (auto self = weak.lock()) static_cast<GamePlayHandler&>(*self).Exit();
    });
}

void GamePlayHandler::Exit() {
    if (released_) return;
    // unLoadGamePlay may let go of the host, so this reference holds it until Exit returns.
    auto self = shared_from_this();
    if (MenuButtonObj) removeChild(MenuButtonObj);
    if (BlackOutRect->parent() == this) removeChild(BlackOutRect);
    if (InventoryObj) removeChild(InventoryObj);
    UnloadScene(true);
    // Scenes still being left (a change that had not ended) go the same way as the
    // current one: released with their files kept and their tags set.
    const auto rest = leavingScenes_;
    for (const auto& s : rest) releaseScene(s);
    leavingScenes_.clear();
    _game.unLoadGamePlay();
}

// Lists each scene once, though several fields may name it: during the introduction three fields
// hold the same scene and the result has one entry. The result holds its own references, so the
// fields may change while a caller walks through it.
std::vector<std::shared_ptr<Scene>> GamePlayHandler::scenesOnHost() const {
    std::vector<std::shared_ptr<Scene>> out;
    for (const auto& s : {Loaded, PrevLoaded, IntroSequenceObj})
        if (s && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    for (const auto& s : leavingScenes_)
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    return out;
}

void GamePlayHandler::dispose() {
    if (released_) return;
    // Set before anything is released, so calls that come back into the host during the clean-up
    // find it closed, and a second dispose returns at once.
    released_ = true;
    // The program closing (or play gone by any road): every scene counts as leaving before
    // any of them is released, so nothing that runs on a release acts on another.
    for (const auto& s : scenesOnHost()) s->leaveWithPlay();
    // Pending fades and delayed calls are cancelled before the scenes and pictures they refer to
    // go.
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
    const auto rest = leavingScenes_;
    for (const auto& s : rest) s->releaseWithoutExit();
    leavingScenes_.clear();
    if (Loaded) Loaded->releaseWithoutExit();
    Loaded.reset();
    // Needs no release of its own: a previous scene is either Loaded or in leavingScenes_, and
    // both have been dealt with above.
    PrevLoaded.reset();
    IntroSequenceObj.reset();
    fades_.clear();
    tmpLoaded.reset();
    tmpLoadedTex.reset();
    snapshotTex_.reset();
    // The rectangle is shared with the root, so it is taken off before the base class disposes of
    // the container.
    if (BlackOutRect && BlackOutRect->parent() == this) {
        BlackOutRect->setTouchable(false);
        removeChild(BlackOutRect);
    }
    Container::dispose();
}
