/*
 * Runs the hint dialogue as a small state machine on two flags: toggled tells whether the dialogue
 * is open, animating whether a fade is running. The children are built once on the stage, and the
 * dialogue sprite is attached only from the start of its fade-in to the end of its fade-out. One
 * touch handler drives it all, from the button to the hint, the solution and the closing. The
 * texts are asked for at the tap, so they follow the progress of that moment.
 */
#include "screens/hud/Hint.h"

#include "Game.h"
#include "engine/platform.h"
#include "screens/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"

namespace {
constexpr const char* kFont = "Underwood Champion";
constexpr std::uint32_t kYellow = 0xFFFF00;
}  // namespace

Hint::Hint(eng::AssetManager& assets_, Game& game_) : assets(assets_), game(game_) {
    owner_ = eng::platform().clock().newOwner();
    // Building waits for the stage and happens once: the listener removes itself, so adding the
    // button again later does not build a second set of children.
    added_ = addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) {
        removeEventListener(added_);
        added_ = 0;
        onLoadAssets();
    });
}

Hint::~Hint() {
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
}

void Hint::dispose() {
    // The token goes first, so a fade callback that still runs finds it expired and leaves the
    // members alone.
    alive_.reset();
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
    Container::dispose();
}

void Hint::onLoadAssets() {
    HintGenObj = std::make_unique<HintGenerator>(game);
    SolutionGenObj = std::make_unique<HintSolutionGenerator>(game);
    HintButton = std::make_shared<eng::Image>(assets.getTexture(kButtonTexture));
    HintButton->setPosition(kButtonX, kButtonY);
    addChild(HintButton);

    HintDialogueSprite = std::make_shared<eng::Container>();
    HintDialogueSprite->setAlpha(0);
    // Child order is drawing order: the backdrop goes in first, so that the panel and the texts
    // lie above it.
    CreateBg();
    dialogueBgImage = std::make_shared<eng::Image>(assets.getTexture(kDialogueTexture));
    dialogueBgImage->setPosition(0, 40);
    HintDialogueSprite->addChild(dialogueBgImage);
    HintText =
        std::make_shared<eng::TextField>(640, 130, "No Hint at this time.", kFont, 28, kYellow);
    HintText->setPosition(70, 100);
    HintText->setName("HintText");
    HintText->setTouchable(false);
    HintDialogueSprite->addChild(HintText);
    HintTitle = std::make_shared<eng::TextField>(250, 100, "See Solution?", kFont, 28, kYellow);
    HintTitle->setPosition(270, 230);
    HintTitle->setName("HintTitle");
    HintTitle->setTouchable(false);
    HintDialogueSprite->addChild(HintTitle);
    SolutionText = std::make_shared<eng::TextField>(640, 190, "Solution Text", kFont, 24, kYellow);
    SolutionText->setPosition(70, 110);
    SolutionText->setName("SolutionText");
    SolutionText->setTouchable(false);
    HintDialogueSprite->addChild(SolutionText);
    CreateHintTitleHit();

    // Added after all children exist, because OnClickHandler() uses them without null checks.
    addEventListener(eng::EventType::Touch,
                     [this](eng::Event& e) { OnClickHandler(static_cast<eng::TouchEvent&>(e)); });
}

void Hint::CreateBg() {
    // While the dialogue shows, the backdrop takes every tap on the stage.
    bg = std::make_shared<eng::Quad>(800, 480, 0x000000);
    bg->setAlpha(0.5f);
    bg->setTouchable(true);
    HintDialogueSprite->addChild(bg);
}

void Hint::CreateHintTitleHit() {
    hit_hintTitle = std::make_shared<eng::Polygon>(
        std::vector<eng::Point>{{266, 240}, {521, 240}, {521, 330}, {266, 330}});
    hit_hintTitle->setName("hit_hintTitle");
    hit_hintTitle->setAlpha(0);
    hit_hintTitle->setTouchable(false);  // asked by point, never a touch target
    HintDialogueSprite->addChild(hit_hintTitle);
}

// Acts only on the start of the first touch, so one tap does not count again when the finger moves
// or lifts. While the dialogue is closed only the button itself responds.
void Hint::OnClickHandler(eng::TouchEvent& e) {
    const auto touches = e.getTouches(this);
    if (touches.empty() || touches.front().phase != eng::TouchPhase::Began) return;
    if (animating) return;
    const eng::Touch& t = touches.front();
    if (!toggled) {
        if (t.target == HintButton.get()) openDialogue();
        return;
    }
    // The solution's alpha doubles as the state "offer still showing". A first tap at (400, 300)
    // in the polygon's coordinates lies within x 266 to 521 and y 240 to 330 and shows the
    // solution; a second tap there finds alpha 1 and closes the dialogue.
    if (hit_hintTitle->containsStagePoint({t.globalX, t.globalY}) && SolutionText->alpha() == 0) {
        SolutionText->setText(SolutionGenObj->GetSolution());
        HintText->setAlpha(0);
        HintTitle->setAlpha(0);
        SolutionText->setAlpha(1);
        return;
    }
    closeDialogue();
}

// Sets texts and alphas afresh, since the same sprite is reused and may have been closed with the
// solution showing. GetHint() is called once per opening, as a call can switch between paired
// hints.
void Hint::openDialogue() {
    SolutionText->setText("");
    if (auto* host = dynamic_cast<GamePlayHandler*>(parent()); host && host->ReadOutObj)
        host->ReadOutObj->HideReadOut();
    // Set before the fade starts, so taps are dropped until the callback clears animating, 0.5 s
    // later.
    toggled = animating = true;
    HintText->setText(HintGenObj->GetHint());
    HintText->setAlpha(1);
    HintTitle->setAlpha(1);
    SolutionText->setAlpha(0);
    addChild(HintDialogueSprite);  // topmost, above the button
    HintDialogueSprite->setAlpha(0);
    std::weak_ptr<int> alive = alive_;
    HintTween = eng::platform().clock().tween(owner_, HintDialogueSprite, eng::Prop::Alpha, 1,
                                              kFade, eng::Ease::Linear, [this, alive] {
                                                  if (!alive.expired()) animating = false;
                                              });
}

// open() turns false at once, while busy() stays true until the fade ends. The sprite is detached
// only then, so it stays visible while fading.
void Hint::closeDialogue() {
    toggled = false;
    animating = true;
    std::weak_ptr<int> alive = alive_;
    HintTween = eng::platform().clock().tween(owner_, HintDialogueSprite, eng::Prop::Alpha, 0,
                                              kFade, eng::Ease::Linear, [this, alive] {
                                                  if (alive.expired()) return;
                                                  removeDialouge();
                                                  animating = false;
                                              });
}

// Does nothing when the sprite is missing or not attached here. The member keeps its reference, so
// the next opening adds the same sprite.
void Hint::removeDialouge() {
    if (HintDialogueSprite && HintDialogueSprite->parent() == this) removeChild(HintDialogueSprite);
}
