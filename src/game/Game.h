#pragma once
// The root object: lives for the whole run and owns what every screen, scene and HUD
// element reaches through it: the shared asset manager, the three stores, the sound
// effects and the music, the black-out rectangle, the asset-tag table and the four
// preloaded-atlas holders. It switches the top-level screens: start-up (plate and
// preloader), main menu, and the scene host while a game runs.
#include <functional>
#include <memory>
#include <string>

#include "Save.h"
#include "engine/app.h"
#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/store.h"

class WheelLockEmbedded;
class FourDiscEmbedded;
class ArmSphereEmbedded;
class StarWheelEmbedded;
class PreLoader;
class StartUpScreen;
class MainMenu;
class GamePlayHandler;
class SoundFX;
class Music;

class Game : public eng::Container {
  public:
    static constexpr int STAGE_WIDTH = 800;
    static constexpr int STAGE_HEIGHT = 480;

    // The stores live in `storeDir`; the platform (app, audio, media base) must be set.
    explicit Game(const std::string& storeDir);
    ~Game() override;

    // The root of the program that `obj` is shown in: the stage's first child.
    static Game* root(const eng::DisplayObject* obj);
    // Registers the four embedded fonts listed in <media>/fonts/fonts.json (family ->
    // file); a missing or broken list gives a trace line and text falls back.
    static void registerFonts(const std::string& mediaBase);

    std::shared_ptr<WheelLockEmbedded> WheelLockImages;
    std::shared_ptr<FourDiscEmbedded> FourDiscImages;
    std::shared_ptr<ArmSphereEmbedded> ArmSphereImages;
    std::shared_ptr<StarWheelEmbedded> StarWheelImages;
    std::shared_ptr<PreLoader> PreLoaderObj;
    std::shared_ptr<StartUpScreen> screenStartUp;

  private:
    std::shared_ptr<MainMenu> screenMainMenu;

  public:
    std::shared_ptr<GamePlayHandler> screenGamePlayHandler;
    std::shared_ptr<eng::Quad> BlackOutRect;
    eng::EntryId BORFadeOutTween = 0;
    std::unique_ptr<SoundFX> SoundFXObj;
    std::unique_ptr<Music> MusicObj;
    std::unique_ptr<eng::AssetManager> assets;
    std::unique_ptr<Save> SavedGame;
    eng::Json LoadedAssetArr = eng::Json::object();

    // ---- asset tags ----
    void TrackAssets(const std::string& FileTag);
    bool CheckAsset(const std::string& FileTag) const;
    void falseAsset(const std::string& FileTag);

    // ---- screens ----
    void addMainMenuFromFinish(bool blackOut = false);
    void addPreLoader();
    void addMainMenu(bool fromGame = true);
    void addGamePlay();
    void unLoadGamePlay();
    const std::shared_ptr<MainMenu>& mainMenu() const { return screenMainMenu; }

    // ---- the root's black-out ----
    void BlackOutRectangleFade(float FadeTo = 1, double duration = 1,
                               std::function<void()> OnComplateCallback = {});
    void OnCompleteBlackRectFade(const std::function<void()>& callback = {});

    // ---- application activation ----
    void handleDeactivate();
    void handleActivate();

    // The ending's title picture (released by addMainMenuFromFinish).
    static constexpr const char* kOuttroTitlePicture = "outtro_title_v001a001";

  private:
    void onAddedToStage();

    eng::OwnerId owner_ = 0;
    eng::ListenerId addedListener_ = 0;
    eng::App::HookId updateHook_ = 0, busyHook_ = 0;
    // Exactly one of the two activation subscriptions exists after start.
    bool listensDeactivate_ = false;
    bool listensActivate_ = false;
};
