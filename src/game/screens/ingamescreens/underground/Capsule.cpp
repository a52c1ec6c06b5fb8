/*
 * Plays the meeting with the doctor as a chain of taps and fades. onMissedTap() sorts each tap by
 * stage: first the seat, then the pages, the two answers and at last the exit to the ending.
 * AddTextBlock() fades a page in; TextBlockHandler() fades it out, swaps the picture and calls
 * AddTextBlock() again. The flags textBlockLoaded and yesLoaded go up when a fade-in ends and down
 * when the player moves on, so page taps during a fade do nothing.
 */
#include "screens/ingamescreens/underground/Capsule.h"

#include "Game.h"
#include "Save.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Capsule);

namespace {

// The corners of an 800 by 480 stage: a tap anywhere on it turns an ordinary page, whatever the
// size of the page's picture.
const std::vector<eng::Point> kWholeStage = {{0, 0}, {800, 0}, {800, 480}, {0, 480}};

}  // namespace

Capsule::Capsule(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Capsule) {}

std::string Capsule::pageTexture(int page) {
    // Pages count from 0 and texture names from 1: page 3 is text_part_4v003.
    return "text_part_" + std::to_string(page + 1) + "v003";
}

Scene::FileTable Capsule::files() const {
    return {
        {"capsule_01", "Capsule_SpriteSheet_01.ktx"},
        {"capsule_02", "Capsule_SpriteSheet_01.xml"},
        {"capsule_03", "plate_capsule_v002a002.jpg"},
    };
}

void Capsule::onLoadAssets() {
    // The HUD leaves shortly after entry; a capsule left sooner takes the step with it.
    delayRemoveInventory = delayedCall(kHudDelay, [this] {
        // Zero marks that the call has run and is no longer pending.
        delayRemoveInventory = 0;
        if (GamePlayHandler* h = host()) h->removeInventory();
    });
    addPlate("plate_capsule_v002a002");
    vonBrackwell = addElement("vonBrackwell_v001a002", false);
    textBlock = addElement(pageTexture(0), false);
    textBlock->setName("textBlock");
    no = addElement("no_v002a002", false);
    yes = addElement("yes_v002a002", false);
    addRegion("hit_vonBrackwell");
}

// A game left here, or after the ending, resumes on the hatch platform.
void Capsule::saveAsCurrentRoom() {
    save().SaveCurrentRoom(SceneName::Hatch, "HatchObj");
}

void Capsule::onMissedTap(eng::Point p) {
    if (!vonBrackwellLoaded && inRegion("hit_vonBrackwell", p)) {
        sfx().PlaySFX_Machine();
        sfx().PlaySFX_PowerUp();
        // Set at the tap, not at the end of the fade, so a second tap cannot start the sounds and
        // the fade again.
        vonBrackwellLoaded = true;
        clearRegion("hit_vonBrackwell");
        tween(vonBrackwell, eng::Prop::Alpha, 1, kDoctorFade, eng::Ease::Linear,
              [this] { AddTextBlock(); });
        return;
    }
    if (!textBlockLoaded) return;
    if (currentPage == kQuestionPage) {
        // Only the answers act on the question's page.
        if (!yesLoaded) return;
        if (inRegion("hit_yes", p))
            answer(true);
        else if (inRegion("hit_no", p))
            answer(false);
        return;
    }
    // Pages 4 and 5 are the alternative last pages, one per answer, so a tap on either leaves.
    if (currentPage >= kPages - 2) {
        FadeOut(SceneName::Outtro, GamePlayHandler::OuttroObj, false, kBlackOut);
        return;
    }
    if (inRegion("hit_textBlock", p)) {
        sfx().PlaySFX_ClickTiny();
        clearRegion("hit_textBlock");
        TextBlockHandler();
    }
}

void Capsule::answer(bool yesAnswer) {
    sfx().PlaySFX_ClickTiny();
    clearRegion("hit_yes");
    clearRegion("hit_no");
    // TextBlockHandler() adds one more: "no" goes from page 3 to 4, "yes" from 3 to 5.
    if (yesAnswer) ++currentPage;
    yesLoaded = false;
    tween(yes, eng::Prop::Alpha, 0, kPageFade);
    tween(no, eng::Prop::Alpha, 0, kPageFade);
    TextBlockHandler();
}

void Capsule::AddTextBlock() {
    tween(textBlock, eng::Prop::Alpha, 1, kPageFade, eng::Ease::Linear, [this] {
        textBlockLoaded = true;
        // The question's page answers through its two buttons only.
        if (currentPage != kQuestionPage) addRegion("hit_textBlock", kWholeStage);
    });
    if (currentPage != kQuestionPage) return;
    tween(no, eng::Prop::Alpha, 1, kPageFade);
    tween(yes, eng::Prop::Alpha, 1, kPageFade, eng::Ease::Linear, [this] {
        Music& music = *game.MusicObj;
        if (!music.currentSong) music.LoadTheThing(true, 999, 1);
        yesLoaded = true;
        addRegion("hit_yes");
        addRegion("hit_no");
    });
}

void Capsule::TextBlockHandler() {
    // Lowered before the fade-out, so one page cannot be turned twice. The texture changes only
    // once the picture is invisible.
    textBlockLoaded = false;
    clearRegion("hit_textBlock");
    ++currentPage;
    tween(textBlock, eng::Prop::Alpha, 0, kPageFade, eng::Ease::Linear, [this] {
        ChangeTextBlockTex(currentPage + 1);
        AddTextBlock();
    });
}

// Each page has a size (and place) of its own; a picture given a new texture would keep
// the old one's.
void Capsule::ChangeTextBlockTex(int number) {
    setPicture(textBlock, pageTexture(number - 1));
}

void Capsule::exitTransition(bool blackOut) {
    if (GamePlayHandler* h = host(); blackOut && h) h->BlackOutRectangleFade(0, kBlackOut);
}
