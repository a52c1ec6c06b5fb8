/*
 * Chooses at load between three states of the hatch: panel unsolved, solved with the door still to
 * open, and door open. The first comes from the "HatchPuzzle" record, the other two from this
 * scene's own "Door" value. Only the middle state locks input and schedules openHatch(), which
 * shows the open hatch, frees the taps and starts the music.
 */
#include "screens/ingamescreens/underground/Hatch.h"

#include "Clues.h"
#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Hatch);

Hatch::Hatch(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Hatch) {}

Scene::FileTable Hatch::files() const {
    return {
        {"hatch_01", "plate_hatch_v001a002.jpg"},
        {"hatch_02", "element_hatch_open_v001a001.png"},
    };
}

bool Hatch::panelSolved() const {
    return recordIs("HatchPuzzle", "Solved", "yes");
}

void Hatch::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_hatch_v001a002");
    open_hatch = addElement("element_hatch_open_v001a001", false);
    addRegion("hit_HatchPuzzle");
    const bool solved = panelSolved();
    if (solved) {
        if (recordIs("Hatch", "Door", "open")) {
            open_hatch->setAlpha(1);
        } else {
            // Set before the reveal is scheduled, as the modal test below reads it at each tap. It
            // holds until openHatch() resets it.
            animating = true;
            // Nothing answers until the hatch has opened, the go-back included.
            setModal([this](eng::Point, bool) { return animating; });
            delayedCall_ = delayedReveal(
                *this, kOpenDelay, "Hatch", "Door", "open", [this] { openHatch(); },
                RevealFlag::AtStart);
        }
    } else {
        addRegion("hit_emblem");
    }
    addRegion("hit_floor");
    addRegion("hit_right");
    addRegion("hit_left");
    addGoBack(SceneName::Hanger, GamePlayHandler::HangerObj);

    onTap("hit_floor", [this] { remark("This metal platform arm is quite sturdy."); });
    onTap("hit_left", [this] { remark("It's a long way done."); });
    onTap("hit_right", [this] { remark("Better I don't get off the platform."); });
    // One region serves both ways: to the code panel while it is unsolved, into the capsule
    // afterwards. The record is read at the tap.
    onTap("hit_HatchPuzzle", [this] {
        if (panelSolved())
            FadeOut(SceneName::Capsule, GamePlayHandler::CapsuleObj, false);
        else
            FadeOut(SceneName::HatchPuzzle, GamePlayHandler::HatchPuzzleObj, true);
    });
    // Matches the branch above: the emblem has a region only while the panel is unsolved, so its
    // clue is wired up only then.
    if (!solved) {
        onTap("hit_emblem", [this] {
            remark("The inscription reads: '" + std::string(clues::kTargetStarDesignation) +
                   ",' beneath the sign of the lion.");
        });
    }
}

void Hatch::onGoBack() {
    sfx().PlaySFX_MetalSteps();
    FadeOut(SceneName::Hanger, GamePlayHandler::HangerObj, true);
}

void Hatch::openHatch() {
    // The scheduled entry has just run, so its id is dropped.
    delayedCall_ = 0;
    sfx().PlaySFX_MetalBoxOpen();
    sfx().PlaySFX_AirRelease();
    open_hatch->setAlpha(1);
    animating = false;
    clearModal();
    // Started only by the opening itself; an entry that finds the door already open does not come
    // through here.
    game.MusicObj->LoadTheThing(true, 1, 2);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Hatch", {{"Door", records::oneOf({"open"})}});
