#pragma once
// The hint button of the HUD and its half-dark dialogue: a tap on the button shows one
// hint for the player's progress and the offer "See Solution?"; a tap on the offer shows
// the solution of the same stage; any other tap closes the dialogue. Taps during a fade
// are dropped. Nothing of it is saved.
#include <memory>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "screens/hud/HintGenerator.h"

class Game;

class Hint : public eng::Container {
  public:
    static constexpr const char* kButtonTexture = "questionMake_v001a001";
    static constexpr const char* kDialogueTexture = "hint_bg_03a002";
    static constexpr float kButtonX = 740, kButtonY = 280;
    static constexpr double kFade = 0.5;

    Hint(eng::AssetManager& assets, Game& game);
    ~Hint() override;
    void dispose() override;

    bool open() const { return toggled; }
    bool busy() const { return animating; }

    eng::AssetManager& assets;
    Game& game;
    std::unique_ptr<HintGenerator> HintGenObj;
    std::unique_ptr<HintSolutionGenerator> SolutionGenObj;
    std::shared_ptr<eng::Image> HintButton;
    std::shared_ptr<eng::Container> HintDialogueSprite;
    std::shared_ptr<eng::Quad> bg;
    std::shared_ptr<eng::Image> dialogueBgImage;
    std::shared_ptr<eng::TextField> HintText, HintTitle, SolutionText;
    std::shared_ptr<eng::Polygon> hit_hintTitle;
    bool toggled = false;
    bool animating = false;
    eng::EntryId HintTween = 0;

  private:
    void onLoadAssets();
    void CreateBg();
    void CreateHintTitleHit();
    void OnClickHandler(eng::TouchEvent& e);
    void openDialogue();
    void closeDialogue();
    void removeDialouge();

    eng::OwnerId owner_ = 0;
    eng::ListenerId added_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
