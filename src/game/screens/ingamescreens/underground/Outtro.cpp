/*
 * Plays the ending as a chain of timed steps over one plate. Loading schedules the clip's start
 * and its fade; from there each step begins in the end callback of the tween before it. Two flags
 * gate the taps: the first accepted tap swaps the title for the credits, a second one, once the
 * credits are fully in, closes the scene through the host's black-out. A per-frame callback keeps
 * the clip's decoded frames few all the while.
 */
#include "screens/ingamescreens/underground/Outtro.h"

#include "Game.h"
#include "engine/platform.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Outtro);

Outtro::Outtro(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Outtro) {
    if (GamePlayHandler* h = host()) h->removeMenuButton();
}

Scene::FileTable Outtro::files() const {
    return {
        {"outtro_01", "Outtro_SpriteSheet_01.jpg", true},
        {"outtro_02", "Outtro_SpriteSheet_01.xml"},
        {"outtro_03", "Outtro_SpriteSheet_02.jpg", true},
        {"outtro_04", "Outtro_SpriteSheet_02.xml"},
        {"outtro_05", "bg_v001a003.jpg"},
        {"outtro_06", "credits.png"},
        {"outtro_07", std::string(Game::kOuttroTitlePicture) + ".png"},
    };
}

void Outtro::onLoadAssets() {
    if (GamePlayHandler* h = host()) h->BlackOutRectangleFade(0, kFromBlack);
    addPlate("bg_v001a003");
    bg->setTouchable(false);
    Title = addElement(Game::kOuttroTitlePicture, false);
    Title->setName("Title");
    Animation = std::make_shared<eng::MovieClip>(assets.getTextures("anima_000"), kFps);
    Animation->setName("Animation");
    Animation->setLoop(true);
    Animation->stop();
    Animation->setWidth(float(Game::STAGE_WIDTH));
    Animation->setHeight(float(Game::STAGE_HEIGHT));
    // The clip covers the stage and takes every tap, also once it has faded out.
    Animation->setTouchable(true);
    addChild(Animation);
    clipEntry_ = eng::platform().clock().add(owner(), Animation);
    frames_ = assets.getTextures("anima_000");
    // Run once by hand here, so the first frames are handled before the frame callback below first
    // fires.
    keepShownFramesOnly();
    framesEntry_ =
        eng::platform().clock().onFrame(owner(), [this](double) { keepShownFramesOnly(); });

    delayedCall1 = delayedCall(kClipAt, [this] {
        sfx().PlaySFX_EnergyPulse();
        Animation->play();
    });
    // With the current times the clip starts to fade at 6.5 s and is gone at 8.5 s; the title is
    // full at 10.5 s, and only then does TitleLoaded let a tap through.
    delayedCall2 = delayedCall(kClipFadeAt, [this] {
        tween(Animation, eng::Prop::Alpha, 0, kClipFade, eng::Ease::EaseOut, [this] {
            tween(Title, eng::Prop::Alpha, 1, kTitleFade, eng::Ease::Linear,
                  [this] { TitleLoaded = true; });
        });
    });
}

// The clip's frames are cut from their sheets when shown: while the clip shows, the frame
// after the one on the stage is decoded ahead, and every other frame gives its pixels back,
// so the ending holds a frame or two of its clip, not its sheets.
void Outtro::keepShownFramesOnly() {
    const int n = int(frames_.size());
    // An empty list would make the modulo below divide by zero.
    if (n == 0) return;
    const int shown = Animation->currentFrame();
    // The clip loops, so the last frame is followed by the first: of 30 frames, 29 leads to 0.
    const int next = (shown + 1) % n;
    for (int i = 0; i < n; ++i) {
        const auto& source = frames_[std::size_t(i)]->source;
        if (i != shown && i != next && source && source->resident()) source->release();
    }
    // A faded-out clip needs no decoding ahead, though the release loop above still runs.
    if (Animation->alpha() <= 0) return;
    for (int i : {shown, next}) assets.decodeAhead(frames_[std::size_t(i)]->name);
}

void Outtro::onMissedTap(eng::Point) {
    if (TitleLoaded) {
        // Cleared before the fade begins, so a second tap during it cannot start another swap.
        TitleLoaded = false;
        tween(Title, eng::Prop::Alpha, 0, kSwapFade, eng::Ease::Linear,
              [this] { LoadEndCredits(); });
        return;
    }
    if (CreditsLoaded) finish();
}

void Outtro::LoadEndCredits() {
    // The title's image is reused for the credits while its alpha is 0, so the change is unseen;
    // the credits then fill the stage from its corner.
    Title->setTexture(sceneTexture("credits"));
    Title->setPosition(0, 0);
    Title->setWidth(float(Game::STAGE_WIDTH));
    Title->setHeight(float(Game::STAGE_HEIGHT));
    tween(Title, eng::Prop::Alpha, 1, kSwapFade, eng::Ease::Linear,
          [this] { CreditsLoaded = true; });
}

void Outtro::finish() {
    // Cleared first, so further taps during the closing do not start it again.
    CreditsLoaded = false;
    game.MusicObj->soundManager.tweenVolume("TheThing", 0, kClosing);
    GamePlayHandler* h = host();
    if (!h) return;
    // The callback captures the root and a weak pointer to it, not this scene, and does nothing if
    // the root has gone by the time the black-out ends.
    Game* root = &game;
    std::weak_ptr<DisplayObject> alive = game.weak_from_this();
    h->BlackOutRectangleFade(1, kClosing, [root, alive](bool) {
        if (!alive.expired()) root->addMainMenuFromFinish(true);
    });
}
