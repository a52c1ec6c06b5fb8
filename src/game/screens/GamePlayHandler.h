#pragma once
// The scene host: holds a running game. Loads the HUD's files, then resumes the saved
// current room or plays the introduction; builds and owns the HUD; creates scenes by
// class name and runs the two scene changes (black-out and cross-fade); leads back to
// the main menu when the menu button is used.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "screens/Scene.h"
#include "screens/SceneTable.h"

class Game;
class Inventory;
class ReadOut;
class Menu;

// A field of the host per scene class, named after the class with "Obj" appended.
// Callers pass it as the second argument of a scene change, where it has no effect.
using SceneSlot = std::string_view;

class GamePlayHandler : public eng::Container {
  public:
    // The embedded fonts, by family name.
    static constexpr const char* fontMergeBold = "Underwood Champion";
    static constexpr const char* fontPrompt = "Windows Command Prompt";
    static constexpr const char* fontFake = "Fake Receipt";
    static constexpr const char* digitalDisplay = "digital display tfb";

    // HUD files: tag and path, queued while the tag is not set; never released.
    struct HudFile {
        const char* tag;
        const char* path;
        // The item close-ups' sheets: made when a close-up first shows, given back with
        // the scene change after it closed.
        bool onDemand = false;
    };
    static const std::vector<HudFile>& hudFiles();

    GamePlayHandler(bool New, eng::AssetManager& assets, Game& game,
                    std::shared_ptr<eng::Quad> _BlackOutRect);
    ~GamePlayHandler() override;

    eng::AssetManager& _assets;
    std::shared_ptr<eng::Quad> BlackOutRect;
    eng::EntryId BORFadeOutTween = 0;
    std::shared_ptr<eng::Container> HintObj;  // only when hints were on at addInventory
    std::shared_ptr<Inventory> InventoryObj;
    std::shared_ptr<ReadOut> ReadOutObj;
    std::shared_ptr<Menu> MenuButtonObj;
    std::shared_ptr<Scene> IntroSequenceObj;

    // Name slots, one per row of the scene table: GamePlayHandler::FoyerObj is "FoyerObj".
#define MARROWCREST_SCENE_SLOT(Class, area, resumable, slot) \
    static constexpr SceneSlot Class##Obj = #Class "Obj";
    MARROWCREST_SCENES(MARROWCREST_SCENE_SLOT)
#undef MARROWCREST_SCENE_SLOT
    // The slots in declaration order (the table's slot column).
    static const std::vector<SceneSlot>& nameSlots();

    // ---- operations ----
    void addInventory();
    void removeInventory();
    void removeMenuButton();
    void AlphaFade(float FadeTo = 1, double duration = 1, SceneCallback OnComplateCallback = {},
                   bool RmvLoaded = false);
    void LoadSceneAlphaFade(const std::string& ToLoad = "", SceneSlot ToLoadName = {},
                            SceneCallback callback = {}, bool SetPrev = false);
    void BlackOutRectangleFade(float FadeTo = 1, double duration = 1,
                               SceneCallback OnComplateCallback = {}, int level = 2,
                               bool hideReadOut = true);
    void OnCompleteBlackRectFade(const SceneCallback& callback = {});
    void LoadScene(const std::string& ToLoad = "", SceneSlot ToLoadName = {}, bool SetPrev = false);
    void UnloadScene(bool RmvLoaded = false);
    // A scene's exit: removes that scene, whichever change it belongs to.
    void SceneExited(Scene& scene);
    void FadeOut();
    void Exit();

    void dispose() override;

    const std::shared_ptr<Scene>& current() const {
        return Loaded;
    }
    const std::shared_ptr<Scene>& previous() const {
        return PrevLoaded;
    }
    // The snapshot picture of the cross-fade now running, if any.
    std::shared_ptr<eng::Image> snapshot() const {
        return tmpLoaded;
    }
    bool leavingPlay() const {
        return leaving_;
    }

    // The class a resume lands on: the saved one when it is a known scene class, else
    // "FrontDoor" (with a trace line).
    static std::string resumeClass(const Game& game);

  protected:
    std::shared_ptr<Scene> Loaded;
    std::shared_ptr<Scene> PrevLoaded;
    eng::EntryId AlphaFadeTween = 0;

  private:
    struct CrossFade;
    void onAddedToStage();
    void startPlay();
    void LoadIntro();
    void alphaFadeOf(const std::shared_ptr<CrossFade>& fade, float FadeTo, double duration,
                     SceneCallback cb);
    void releaseScene(const std::shared_ptr<Scene>& scene);
    // The current and previous scenes, the introduction and those a change is leaving.
    std::vector<std::shared_ptr<Scene>> scenesOnHost() const;
    std::shared_ptr<Scene> createScene(const std::string& cls);

    // Drops the host's fade of the black rectangle (and what waits for it) without callbacks.
    void dropBlackOut();
    struct BlackOutRequest {
        float to;
        double duration;
        SceneCallback callback;
        bool hideReadOut;
    };
    float borTarget_ = 0;
    std::vector<SceneCallback> borCallbacks_;  // of the running fade
    std::optional<BlackOutRequest> borWaiting_;

    std::shared_ptr<eng::RenderTexture> tmpLoadedTex;
    std::shared_ptr<eng::Image> tmpLoaded;
    // The one snapshot texture, kept for every cross-fade; a fade that starts while another
    // still shows it gets one of its own.
    std::shared_ptr<eng::RenderTexture> snapshotTex_;
    float snapshotScale_ = 0;
    std::shared_ptr<eng::RenderTexture> snapshotTexture(float scale);
    Game& _game;
    eng::OwnerId owner_ = 0;
    eng::ListenerId addedListener_ = 0;
    bool started_ = false;
    bool leaving_ = false;
    bool released_ = false;
    // Scenes replaced by a change and not yet removed by their exit.
    std::vector<std::shared_ptr<Scene>> leavingScenes_;
    std::vector<std::shared_ptr<CrossFade>> fades_;
};
