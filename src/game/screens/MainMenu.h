#pragma once
// The main menu: windows onto one tall backdrop of the house, scrolled vertically: the
// title page, the menu page (start or resume, options, more games), the options page
// (volume sliders, hints switch, reset) and, to the right, the other-game panel.
#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/renderer.h"

class VolSlider;
class MenuResetDialogue;

class MainMenu : public eng::Container {
  public:
    // Container y of each window.
    static constexpr float kTitleY = 0, kBetweenY = -450, kMenuY = -930, kOptionsY = -1420;
    // The slider's x in the container, the origin of the drag arithmetic.
    static constexpr float kSliderX = 275;
    // Pictures of the title page that the media names.
    static constexpr const char* kTitlePicture = "title_marrowcrest_v001a001";
    static constexpr const char* kNoticePicture = "element_notice_v001a001";

    MainMenu(eng::AssetManager& assets, bool fromGame = true);
    ~MainMenu() override;
    void dispose() override;

    // ---- state flags ----
    bool _fromGame;
    bool titleLoaded = false;
    bool MenuLoaded = false;
    bool TarnquillLoaded = false;
    bool OptionsLoaded = false;
    bool ResetLoaded = false;
    bool ResetComplete = false;
    bool animating = false;
    bool MusicVolActive = false;
    bool SoundFXVolActive = false;

    // ---- pictures ----
    std::shared_ptr<eng::Image> bg;  // the backdrop
    std::shared_ptr<eng::Image> title, notice, TapToStart;
    std::shared_ptr<eng::Image> startButton, Options, MoreGames;
    std::shared_ptr<eng::Container> panel;
    std::shared_ptr<eng::Image> TarnquillTitle, TarnquillIcon, AvailableOnGooglePlay, back_arrow;
    std::shared_ptr<VolSlider> MusicVolSliderObj, SoundFXVolSliderObj;
    std::shared_ptr<eng::Image> Reset, HintsButton, mainMenu;
    std::shared_ptr<MenuResetDialogue> ResetDialogue;

    // ---- tap regions (in the container's coordinates) ----
    std::shared_ptr<eng::Polygon> hit_generalHit, hit_start, hit_options, hit_MoreGames, hit_back,
        hit_return, hit_reset, hit_Hints;

    // ---- tweens ----
    eng::EntryId titleTween = 0, promptTween = 0, noticeTween = 0, rollTween = 0,
                 optionsReturnTween = 0, dropTween = 0, moreGamesTween = 0, panelTween = 0,
                 resetTween = 0;

    // Whether the start button shows the resume picture.
    bool showsResume() const { return showsResume_; }

    // ---- operations ----
    void ArmMenu(bool createHits = true);
    void CreateMenuHit(bool savedGameOverride = false);
    void CreateReturnToMainHit();
    void CreatResetHit();
    void CreatHintHit();
    void ShowOptions();
    void RollUp();
    void fadeOut();
    void Exit();

  private:
    void onAddedToStage();
    void onAssetsLoaded();
    void startMusic();
    void onLoadAssets();
    void onLoadAssetsFromGame();
    void titleIn();
    void pulsePrompt(bool out);
    void holdTitleStill();
    void releaseStillTitle();
    void titleOut();
    void RollDown();
    void AddOptionButton();
    void AddStartButton();
    void buildPanel();
    void buildOptions();
    void ArmOptions();
    void onClickHandler(eng::TouchEvent& e);
    void menuTap(eng::Point p);
    void optionsTap(eng::Point p);
    void resetTap(eng::Point p);
    void drag(const eng::Touch& t);
    void applyVolume(VolSlider& slider, double volume);
    void setStartPicture(bool resume);
    void showHints(bool enabled);
    void closeResetDialogue();
    void listen();

    std::shared_ptr<eng::Image> picture(const std::string& texture, float x, float y);
    std::shared_ptr<eng::Polygon> rectRegion(const std::string& name, float x, float y, float w,
                                             float h);
    std::shared_ptr<eng::Polygon> pictureRegion(const std::string& name,
                                                const std::shared_ptr<eng::Image>& pic, float x,
                                                float y);
    void clearRegion(std::shared_ptr<eng::Polygon>& region);
    static bool in(const std::shared_ptr<eng::Polygon>& region, eng::Point p);
    eng::EntryId tween(const eng::DisplayPtr& obj, eng::Prop prop, float to, double seconds,
                       eng::Ease ease, std::function<void()> done = {});
    void dropPendingSteps();
    bool hasSavedGame() const;

    eng::AssetManager& assets_;
    // The title page drawn once while only its prompt pulses (see holdTitleStill).
    std::shared_ptr<eng::RenderTexture> stillTex_;
    std::shared_ptr<eng::Image> still_;
    eng::Viewport stillViewport_;
    eng::OwnerId owner_ = 0;
    eng::ListenerId added_ = 0, touch_ = 0;
    bool loaded_ = false, armed_ = false, exited_ = false, disposed_ = false;
    bool showsResume_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
