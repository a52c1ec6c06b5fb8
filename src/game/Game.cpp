/*
 * Root of the display tree: it owns the save, the asset manager, the sound players and the
 * top-level screens, and swaps one screen for the next. onAddedToStage() shows the start-up
 * screen, addMainMenu() clears that and the preloader, addGamePlay() clears the menu, and
 * unLoadGamePlay() or addMainMenuFromFinish() lead back to it. Where textures are removed by name,
 * their tags are set false too, so that CheckAsset() does not report them as loaded. Menu and game
 * play go in at child index 0, which leaves index 1 for the fade rectangle.
 */
#include "Game.h"

#include <fstream>

#include "engine/platform.h"
#include "engine/stage.h"
#include "engine/trace.h"
#include "screens/GamePlayHandler.h"
#include "screens/MainMenu.h"
#include "screens/PreLoader.h"
#include "screens/StartUpScreen.h"
#include "screens/ingamescreens/ArmSphereEmbedded.h"
#include "screens/ingamescreens/FourDiscEmbedded.h"
#include "screens/ingamescreens/StarWheelEmbedded.h"
#include "screens/ingamescreens/WheelLockEmbedded.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

namespace {

// Removes and releases a screen of the root, if it is one of its children.
template <class T>
void releaseChild(Game& game, std::shared_ptr<T>& screen) {
    if (!screen) return;
    // A screen that hangs elsewhere, or nowhere, is not disposed here; only this reference to it
    // is dropped.
    if (screen->parent() == &game) {
        game.removeChild(screen, false);
        screen->dispose();
    }
    screen.reset();
}

}  // namespace

Game::Game(const std::string& storeDir) {
    eng::Platform& pf = eng::platform();
    // The stores come first: the start rule has run before anybody reads them.
    SavedGame = std::make_unique<Save>(storeDir);
    LoadedAssetArr = eng::Json::object();
    assets = std::make_unique<eng::AssetManager>(pf.renderer(), pf.mediaBase);
    eng::AssetManager* am = assets.get();
    // Both lambdas hold the bare manager pointer, so they must be unhooked before assets is
    // destroyed.
    updateHook_ = pf.app->addFrameHook([am](double) { am->update(); });
    busyHook_ = pf.app->addBusyCheck([am] { return am->isLoading() || am->decodingAhead(); });
    SoundFXObj = std::make_unique<SoundFX>();
    MusicObj = std::make_unique<Music>();
    owner_ = pf.clock().newOwner();
    addedListener_ =
        addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) { onAddedToStage(); });
    // One rectangle serves every fade. It stays off the display tree until BlackOutRectangleFade()
    // adds it.
    BlackOutRect = std::make_shared<eng::Quad>(float(STAGE_WIDTH), float(STAGE_HEIGHT), 0x000000);
    BlackOutRect->setAlpha(0);
    BlackOutRect->setTouchable(false);
}

Game::~Game() {
    // When the platform has already gone, there is no clock or app left to unregister from.
    // Otherwise this runs in the destructor body, while the members, and so the asset manager
    // behind the two hooks, still exist.
    if (eng::hasPlatform()) {
        eng::Platform& pf = eng::platform();
        pf.clock().removeOwner(owner_);
        pf.app->removeFrameHook(updateHook_);
        pf.app->removeBusyCheck(busyHook_);
    }
    // Screens first: they hold on to the asset manager and the players.
    Container::dispose();
    screenGamePlayHandler.reset();
    screenMainMenu.reset();
    PreLoaderObj.reset();
    screenStartUp.reset();
    WheelLockImages.reset();
    FourDiscImages.reset();
    ArmSphereImages.reset();
    StarWheelImages.reset();
}

// Finds the Game from any display object: on a stage it is the stage's first child, so nothing may
// be put beneath it there; off stage, the top of the object's own tree is tried. The result is
// null when that object is not a Game, so callers must check it.
Game* Game::root(const eng::DisplayObject* obj) {
    if (!obj) return nullptr;
    eng::Stage* st = obj->stage();
    if (st) return dynamic_cast<Game*>(st->getChildAt(0).get());
    return dynamic_cast<Game*>(obj->root());
}

void Game::registerFonts(const std::string& mediaBase) {
    const std::string dir = mediaBase + "/media/fonts/";
    std::ifstream in(dir + "fonts.json");
    if (!in) {
        eng::trace("fonts: no list at " + dir + "fonts.json");
        return;
    }
    // With exceptions off, malformed JSON gives a discarded value, which is no object and so ends
    // in the trace below instead of a throw.
    eng::Json list = eng::Json::parse(in, nullptr, false);
    if (!list.is_object()) {
        eng::trace("fonts: " + dir + "fonts.json is not a map of families");
        return;
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
        // One bad entry is skipped; the families after it are still registered.
        if (!it.value().is_string()) {
            eng::trace("fonts: family " + it.key() + " names no file");
            continue;
        }
        eng::registerFont(it.key(), dir + it.value().get<std::string>());
    }
}

// ---- asset tags ---------------------------------------------------------------

void Game::TrackAssets(const std::string& FileTag) {
    LoadedAssetArr[FileTag] = true;
}

// A tag never tracked and a tag set false both give false. The lookup uses find(), so asking about
// a tag does not add it.
bool Game::CheckAsset(const std::string& FileTag) const {
    auto it = LoadedAssetArr.find(FileTag);
    return it != LoadedAssetArr.end() && it->is_boolean() && it->get<bool>();
}

void Game::falseAsset(const std::string& FileTag) {
    LoadedAssetArr[FileTag] = false;
}

// ---- screens --------------------------------------------------------------------

void Game::onAddedToStage() {
    // Taken off at once, so that a later return to the stage does not build a second start-up
    // screen.
    removeEventListener(addedListener_);
    addedListener_ = 0;
    SoundFXObj->LoadGlobalGamePlaySoundFX();
    screenStartUp = std::make_shared<StartUpScreen>(*assets);
    screenStartUp->setAlpha(1);
    addChild(screenStartUp);
    // Arms the pause and resume pair: a deactivation has to come first.
    listensDeactivate_ = true;
    listensActivate_ = false;
}

void Game::addPreLoader() {
    PreLoaderObj = std::make_shared<PreLoader>(*assets);
    addChild(PreLoaderObj);
    // These four references outlast the preloader, which addMainMenu() lets go; Game drops them in
    // its destructor.
    WheelLockImages = PreLoaderObj->WheelLockImages;
    FourDiscImages = PreLoaderObj->FourDiscImages;
    ArmSphereImages = PreLoaderObj->ArmSphereImages;
    StarWheelImages = PreLoaderObj->StarWheelImages;
}

void Game::addMainMenu(bool fromGame) {
    // Holds the Game until this method returns, even if disposing of a screen drops the last other
    // reference.
    auto self = shared_from_this();  // the start-up screen's exit calls in here
    releaseChild(*this, screenStartUp);
    releaseChild(*this, PreLoaderObj);
    MusicObj->LoadMainTheme();
    screenMainMenu = std::make_shared<MainMenu>(*assets, fromGame);
    screenMainMenu->setAlpha(1);
    addChildAt(screenMainMenu, 0);
}

void Game::addGamePlay() {
    auto self = shared_from_this();
    for (const char* atlas :
         {"MainMenu_spriteSheet_01", "MainMenu_spriteSheet_02", "MainMenu_spriteSheet_03"}) {
        assets->removeTextureAtlas(atlas);
        assets->removeTexture(atlas);
    }
    for (const char* tex : {"plate_exterior_wide_v002a006", "Reset_bg", "VolButton"})
        assets->removeTexture(tex);
    // Clears mainMenu_01 to mainMenu_09, in step with the textures removed above.
    for (int i = 1; i <= 9; ++i) falseAsset("mainMenu_0" + std::to_string(i));
    if (screenMainMenu) {
        auto menu = screenMainMenu;  // its exit is running
        // The member is emptied before the disposal, so code that runs during it finds no current
        // menu; the local pointer keeps the screen alive meanwhile.
        screenMainMenu.reset();
        menu->removeFromParent();
        menu->dispose();
    }
    // The handler gets the same rectangle that BlackOutRectangleFade() uses, so a change made on
    // either side shows on both.
    screenGamePlayHandler = std::make_shared<GamePlayHandler>(true, *assets, *this, BlackOutRect);
    screenGamePlayHandler->setAlpha(1);
    addChildAt(screenGamePlayHandler, 0);
}

void Game::unLoadGamePlay() {
    auto self = shared_from_this();
    if (screenGamePlayHandler) {
        auto host = screenGamePlayHandler;  // its exit is running
        screenGamePlayHandler.reset();
        host->removeFromParent();
        host->dispose();
    }
    // Comes after the host's disposal, so the old game is off the tree before the menu is built.
    addMainMenu();
}

// The end of the story: the ending's last black-out hands over here. The host goes first,
// with the ending in it, so that the ending's clip, tweens and delayed calls are off the
// clock before its textures are released; every piece of music stops, as when play is
// left through the menu, so none plays on into the menu.
void Game::addMainMenuFromFinish(bool) {
    auto self = shared_from_this();
    MusicObj->Null_CurrentSong();
    MusicObj->soundManager.stopSound("TheThing");
    MusicObj->soundManager.stopAllSounds();
    if (screenGamePlayHandler) {
        auto host = screenGamePlayHandler;
        screenGamePlayHandler.reset();
        host->removeFromParent();
        host->dispose();
    }
    for (const char* atlas : {"Outtro_SpriteSheet_01", "Outtro_SpriteSheet_02"}) {
        assets->removeTextureAtlas(atlas);
        assets->removeTexture(atlas);
    }
    for (const char* tex : {"bg_v001a003", "credits", kOuttroTitlePicture})
        assets->removeTexture(tex);
    // Clears outtro_01 to outtro_07, so that a second run to the ending does not take the removed
    // pictures for loaded.
    for (int i = 1; i <= 7; ++i) falseAsset("outtro_0" + std::to_string(i));
    screenMainMenu = std::make_shared<MainMenu>(*assets, false);
    screenMainMenu->setAlpha(1);
    addChildAt(screenMainMenu, 0);
}

// ---- black-out ------------------------------------------------------------------

void Game::BlackOutRectangleFade(float FadeTo, double duration,
                                 std::function<void()> OnComplateCallback) {
    eng::Clock& clock = eng::platform().clock();
    // Only a target of exactly 1 starts clear: FadeTo 1 runs from 0 to 1, FadeTo 0 from 1 to 0,
    // and 0.5 would start black and stop halfway.
    BlackOutRect->setAlpha(FadeTo == 1 ? 0 : 1);
    BlackOutRect->setTouchable(true);
    // Index 1 is just above the menu or game play at index 0. Being touchable, the rectangle takes
    // the touches meant for the screen below until the fade ends.
    addChildAt(BlackOutRect, 1);
    // A weak pointer, so that a pending fade does not keep the Game alive; if the Game has gone,
    // the caller's callback is dropped.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    BORFadeOutTween = clock.tween(owner_, BlackOutRect, eng::Prop::Alpha, FadeTo, duration,
                                  eng::Ease::Linear, [weak, cb = std::move(OnComplateCallback)] {
                                      auto self = weak.lock();
                                      if (!self) return;
                                      static_cast<Game&>(*self).OnCompleteBlackRectFade(cb);
                                  });
}

void Game::OnCompleteBlackRectFade(const std::function<void()>& callback) {
    // The callback comes last because it may start another fade: run earlier, the new tween's
    // number would be zeroed and the rectangle taken off again. The rectangle goes even after a
    // fade to black, so the callback must itself put up what is seen next.
    BORFadeOutTween = 0;
    BlackOutRect->setTouchable(false);
    BlackOutRect->removeFromParent();
    if (callback) callback();
}

// ---- activation -----------------------------------------------------------------

void Game::handleDeactivate() {
    // Once armed, the two flags take turns, so repeated events do nothing: deactivate, deactivate,
    // activate pauses once and resumes once.
    if (!listensDeactivate_) return;
    listensDeactivate_ = false;
    MusicObj->PauseAll();
    listensActivate_ = true;
}

void Game::handleActivate() {
    // An activation without a pause before it, such as the first one at start, is ignored.
    if (!listensActivate_) return;
    listensActivate_ = false;
    MusicObj->resumeCurrentSong();
    listensDeactivate_ = true;
}
