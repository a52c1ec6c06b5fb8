/*
 * Draws the room from saved records, its own and those of other scenes, and then sends taps on to
 * other scenes or to the machine. The machine's progress lives in the records: filled tubes become
 * "attached", BioPuzzle records that extraction was asked for, and the next build of this room
 * starts a delayed animation that writes "Extracted". A tap on the machine then hands out the
 * power tube and writes "PickedUp". While the delay and the animation run, a modal filter swallows
 * the taps.
 */
#include "screens/ingamescreens/lab/Lab.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Lab);

Lab::Lab(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Lab) {}

Scene::FileTable Lab::files() const {
    return {
        {"lab_01", "Lab_SpriteSheet_01.png"},
        {"lab_02", "Lab_SpriteSheet_01.xml"},
        {"lab_03", "plate_lab_v001a002.jpg"},
    };
}

void Lab::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_lab_v001a002");
    tubeRed = addElement("element_tube_red_v001");
    tubeGreen = addElement("element_tube_green_v001");
    computerScreen = addElement("element_computer_screen_terminal_v001a002", false);
    cover = addElement("element_computer_cover_v001a002");
    emptyPowerTube = addElement("element_PowerTubed_Empty_v001a001");
    PowerTube = addElement("element_PowerTubed_Filled_v001a002", false);
    tubeGreenOnMachine = addElement("element_tube_green_filled_v002", false);
    tubeRedOnMachine = addElement("element_tube_red_filled_v002", false);
    emptyTubes = addElement("element_tubes_empty_v001a002", false);

    // With no record of its own the room shows the machine unfilled and starts no extraction,
    // whatever BioPuzzle's record holds.
    if (hasRecord(kRecord)) {
        if (recordIs(kRecord, "TubeGreenFilled", "attached")) tubeGreenOnMachine->setAlpha(1);
        if (recordIs(kRecord, "TubeRedFilled", "attached")) tubeRedOnMachine->setAlpha(1);
        if (recordIs("BioPuzzle", "Extracted", "yes")) {
            // Either word means the extraction has already run, so it isn't played again. The
            // empty tubes replace the filled pair, and the power tube is drawn for "Extracted" but
            // not for "PickedUp".
            if (recordIs(kRecord, "PowerTube", "PickedUp") ||
                recordIs(kRecord, "PowerTube", "Extracted")) {
                const bool standing = recordIs(kRecord, "PowerTube", "Extracted");
                emptyTubes->setAlpha(1);
                PowerTube->setAlpha(standing ? 1 : 0);
                for (const auto& pic : {emptyPowerTube, tubeGreenOnMachine, tubeRedOnMachine})
                    pic->setAlpha(0);
            } else {
                // Taps are blocked from the start of the wait, not just during the fade: 1.25 s
                // and then 2 s, 3.25 s in all. The record isn't written until the wait is over, so
                // a room rebuilt before that begins the wait again.
                setBusy(true);
                delayedCall(kExtractDelay, [this] { ExtractPowerTube(); });
            }
        }
    }
    if (hasRecord("Desk")) {
        if (recordIs("Desk", "Lid", "open"))
            setPicture(cover, "element_computer_cover_off_v001a002");
        // The desktop picture needs both records: a solved computer that isn't "On" stays dark.
        if (recordIs("Desk", "Computer", "On")) {
            computerScreen->setAlpha(1);
            if (recordIs("Computer", "Solved", "yes"))
                setPicture(computerScreen, "element_computer_screen_desktop_v001a002");
        }
    }
    if (pickedUp(*this, "DeskDetail", "TubeGreen")) tubeGreen->setAlpha(0);
    if (pickedUp(*this, "DeskDetail", "TubeRed")) tubeRed->setAlpha(0);

    for (const char* r : {"hit_ChemSet", "hit_Desk", "hit_Machine"}) addRegion(r);
    onTap("hit_ChemSet",
          [this] { FadeOut(SceneName::ChemSet, GamePlayHandler::ChemSetObj, true); });
    onTap("hit_Desk", [this] { FadeOut(SceneName::Desk, GamePlayHandler::DeskObj, true); });
    onTap("hit_Machine", [this] { machineTap(); });
    addGoBack(SceneName::Hall, GamePlayHandler::HallObj);
}

void Lab::onGoBack() {
    sfx().PlaySFX_Powm();
    FadeOut(SceneName::Hall, GamePlayHandler::HallObj, false);
}

// A filter that answers true uses up the tap. Clearing removes whichever filter is set, which
// works because this scene sets no other; a second one would need its own handling here.
void Lab::setBusy(bool busy) {
    animating = busy;
    if (busy)
        setModal([](eng::Point, bool) { return true; });
    else
        clearModal();
}

// Shows the tube and writes the record together, so the next build finds the same picture through
// the same sub-key. The item then leaves the inventory, so it can't be placed twice.
void Lab::putTube(const char* item, const char* sub, const std::shared_ptr<eng::Image>& pic) {
    sfx().PlaySFX_ItemPlace();
    sfx().PlaySFX_Thump();
    pic->setAlpha(1);
    setRecord(kRecord, sub, "attached");
    takeItem(*this, item);
}

// The order of the tests decides what a tap means. An armed filled tube comes first, then a power
// tube waiting to be taken, and otherwise the tap leads to BioPuzzle. Once the record says
// "PickedUp" the third test fails, so the power tube is handed out once.
void Lab::machineTap() {
    if (isArmed(*this, ItemName::TubeGreenFilled)) {
        putTube(ItemName::TubeGreenFilled, "TubeGreenFilled", tubeGreenOnMachine);
    } else if (isArmed(*this, ItemName::TubeRedFilled)) {
        putTube(ItemName::TubeRedFilled, "TubeRedFilled", tubeRedOnMachine);
    } else if (recordIs(kRecord, "PowerTube", "Extracted")) {
        PowerTube->setAlpha(0);
        giveItem(*this, ItemName::PowerTube, "element_PowerTube_Filled_inven_v001a001");
        setRecord(kRecord, "PowerTube", "PickedUp");
    } else {
        FadeOut(SceneName::BioPuzzle, GamePlayHandler::BioPuzzleObj, false);
    }
}

// The record is written before the fade starts, so a room rebuilt midway shows the finished state
// instead of running the extraction again.
void Lab::ExtractPowerTube() {
    sfx().PlaySFX_Machine();
    setRecord(kRecord, "PowerTube", "Extracted");
    tween(emptyTubes, eng::Prop::Alpha, 1, kExtractFade, eng::Ease::EaseOut);
    // Both fades last equally long, so one callback serves for the two. The old pictures stay
    // until it runs, since hiding them sooner would leave a gap while the new ones are still
    // faint.
    tween(PowerTube, eng::Prop::Alpha, 1, kExtractFade, eng::Ease::EaseOut, [this] {
        setBusy(false);
        for (const auto& pic : {emptyPowerTube, tubeGreenOnMachine, tubeRedOnMachine})
            pic->setAlpha(0);
        sfx().PlaySFX_SuccessLow();
        PlayMusicCue(*game.MusicObj, save(), "Lab_01", CueGate::NoCurrentSong,
                     &Music::LoadSciFMidnightChorus, 3, 2);
    });
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE(Lab::kRecord, {{"TubeGreenFilled", records::oneOf({"attached"})},
                               {"TubeRedFilled", records::oneOf({"attached"})},
                               {"PowerTube", records::oneOf({"PickedUp", "Extracted"})}});
