/*
 * Plays the introduction as a timed chain followed by pages the player turns. Loading shows the
 * phone and schedules StartPhone, which schedules StopPhone, which swaps the animation for a still
 * picture and calls LoadTextBlocks. From then on each accepted tap enters TextShifter, which fades
 * the text out, changes the page, fades it in and ends in ReactivateTextBlock. The animating and
 * ending_ flags keep a second tap from starting another step meanwhile. After page four FadeOut
 * blackens the stage, and exitTransition loads the front door.
 */
#include "screens/ingamescreens/groundfloor/IntroSequence.h"

#include "Game.h"
#include "Save.h"
#include "engine/platform.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(IntroSequence);

namespace {

// Each row gives the texture, then the x, y, width and height that showPage applies.
const IntroSequence::Page kPages[] = {
    {"element_text_part_01_v004a002", 38, 90, 330, 106},
    {"element_text_part_02_v004a003", 38, 90, 557, 122},
    {"element_text_part_03_v004a002", 38, 90, 467, 168},
    {"element_text_part_04_v004a001", 50, 45, 512, 338},
};

}  // namespace

IntroSequence::IntroSequence(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::IntroSequence) {}

const IntroSequence::Page& IntroSequence::page(int n) {
    // Pages count from 1 and the array from 0. The clamp keeps the index between 0 and 3: page(0)
    // gives the first row and page(5) the fourth.
    return kPages[std::clamp(n, 1, 4) - 1];
}

Scene::FileTable IntroSequence::files() const {
    return {
        {"intro_01", "IntroSequence_spriteSheet.ktx"},
        {"intro_02", "IntroSequence_spriteSheet.xml"},
        {"intro_03", "element_text_part_04_v004a001.png"},
        {"intro_04", "element_phone_close_v01a002.png"},
        {"intro_05", "element_phone_v01a003.jpg"},
    };
}

void IntroSequence::onLoadAssets() {
    game.MusicObj->Null_CurrentSong();
    addPlate("element_phone_v01a003");

    mc = std::make_shared<eng::MovieClip>(assets.getTextures("element_phone_anima_"), 16);
    mc->setName("mc");
    mc->setLoop(true);
    // The clip is stopped here so that it stays still until StartPhone plays it together with the
    // ringing sound.
    mc->stop();
    mc->setPosition(348, 50);
    mc->setTouchable(false);
    addChild(mc);
    // The handle is kept because StopPhone needs it to take the clip off the clock.
    clipEntry_ = eng::platform().clock().add(owner(), mc);

    closeUpPhone = std::make_shared<eng::Image>(assets.getTexture("element_phone_close_v01a002"));
    closeUpPhone->setName("closeUpPhone");
    closeUpPhone->setPosition(550, 43);
    closeUpPhone->setAlpha(0);
    closeUpPhone->setTouchable(false);
    addChild(closeUpPhone);

    // The stage starts black and clears; the read-out bar does not exist yet.
    if (GamePlayHandler* h = host()) h->BlackOutRectangleFade(0, 2, {}, 1, false);
    delayedCall(kRingAt, [this] { StartPhone(); });
}

void IntroSequence::StartPhone() {
    sfx().PlaySFX_Phone();
    mc->play();
    delayedCall(kRingFor, [this] { StopPhone(); });
}

void IntroSequence::StopPhone() {
    mc->stop();
    mc->setAlpha(0);
    closeUpPhone->setAlpha(1);
    // The clip leaves the clock before it is removed from the scene and its pointer dropped;
    // clearing the handle to 0 marks that nothing is registered any more.
    eng::platform().clock().remove(clipEntry_);
    clipEntry_ = 0;
    removeChild(mc, true);
    mc.reset();
    LoadTextBlocks();
}

void IntroSequence::LoadTextBlocks() {
    textBlock = std::make_shared<eng::Image>(assets.getTexture(page(1).texture));
    textBlock->setName("textBlock");
    addChild(textBlock);
    showPage(1);
    textBlock->setAlpha(1);

    goBackButton = std::make_shared<eng::Image>(assets.getTexture("element_prev_off_v001a001"));
    goBackButton->setName("goBackButton");
    goBackButton->setPosition(45, 300);
    goBackButton->setAlpha(0);
    goBackButton->setTouchable(false);
    addRegion("hit_block", {{0, 0}, {800, 0}, {800, 480}, {0, 480}});
    addChild(goBackButton);
    // The page covers the stage: every tap turns it (or, on the arrow, turns it back).
    onTap("hit_block", [this] { TextShifter(); });
}

void IntroSequence::showPage(int n) {
    CurrentPage = n;
    const Page& p = page(n);
    // One image serves all the pages, so position and size are set again with each texture. Going
    // from page 1 to page 2 changes the size from 330 by 106 to 557 by 122.
    textBlock->setTexture(assets.getTexture(p.texture));
    textBlock->setPosition(p.x, p.y);
    textBlock->setWidth(p.w);
    textBlock->setHeight(p.h);
}

void IntroSequence::TextShifter() {
    if (animating || ending_) return;

    // The arrow is made touchable only on pages 2 to 4, so this branch does not run on page 1 and
    // the page number cannot fall below 1.
    if (goBackButton && targ == goBackButton.get()) {
        sfx().PlaySFX_ClickTiny();
        animating = true;
        textBlock->setTouchable(false);
        tween(textBlock, eng::Prop::Alpha, 0, kPageFade, eng::Ease::Linear,
              [this] { Reverse_TextBlockFadeIn(); });
        return;
    }
    // Set before the last-page test as well. On page 4 nothing clears it again, so later taps stop
    // at the top of this method.
    animating = true;
    if (CurrentPage == 4) {
        FadeOut();
        return;
    }
    sfx().PlaySFX_ClickTiny();
    textBlock->setTouchable(false);
    tween(textBlock, eng::Prop::Alpha, 0, kPageFade, eng::Ease::Linear,
          [this] { TextBlockFadeIn(); });
}

void IntroSequence::TextBlockFadeIn() {
    // The page changes with nothing of the introduction pending.
    dropPendingSteps();
    // TextShifter sends page 4 to FadeOut, so the highest step here is from 3 to 4, which also
    // sounds the gong. Turning back to 3 and forward again sounds it once more.
    showPage(CurrentPage + 1);
    if (CurrentPage == 4) sfx().PlaySFX_Gong();
    tween(textBlock, eng::Prop::Alpha, 1, kPageFade, eng::Ease::Linear,
          [this] { ReactivateTextBlock(); });
}

void IntroSequence::Reverse_TextBlockFadeIn() {
    dropPendingSteps();
    showPage(CurrentPage - 1);
    tween(textBlock, eng::Prop::Alpha, 1, kPageFade, eng::Ease::Linear,
          [this] { ReactivateTextBlock(); });
}

// Taps are accepted again only after the new page has fully faded in. The arrow is updated at the
// same point, so it appears after the turn to page 2 and disappears after the return to page 1.
void IntroSequence::ReactivateTextBlock() {
    animating = false;
    const bool back = CurrentPage > 1;
    goBackButton->setAlpha(back ? 1 : 0);
    goBackButton->setTouchable(back);
}

void IntroSequence::FadeOut() {
    if (ending_) return;
    // Set before the host is looked up, so the ending is attempted once even when there is no
    // host.
    ending_ = true;
    textBlock->setTouchable(false);
    goBackButton->setTouchable(false);
    setTouchable(false);
    GamePlayHandler* h = host();
    if (!h) return;
    // The inventory is added before the black-out starts, and the exit callback is handed to that
    // black-out.
    h->addInventory();
    // The new read-out bar stays hidden while the stage goes black.
    h->BlackOutRectangleFade(1, 2, exitCallback(), 0);
}

void IntroSequence::exitTransition(bool) {
    textBlock.reset();
    goBackButton.reset();
    closeUpPhone.reset();
    mc.reset();
    GamePlayHandler* h = host();
    if (!h) return;
    // The front door is loaded before the black-out is told to clear, so the stage clears on the
    // new scene. The game is declared saved last, and without a host none of the three steps
    // happens.
    h->LoadScene(SceneName::FrontDoor, GamePlayHandler::FrontDoorObj);
    h->BlackOutRectangleFade(0, 2, {}, 2, false);
    save().DeclareSavedGame();
}
