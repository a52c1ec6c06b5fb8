/*
 * Joins the landing to the telescope and the lab through two doors with different locks. The heavy
 * door depends on the record of the wheel lock's own scene and opens by itself after a delay; the
 * lab door is unlocked by a tap with its key. An open door is its closed picture at alpha 0, and
 * loading restores both from the records.
 */
#include "screens/ingamescreens/upperfloor/Hall.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Hall);

Hall::Hall(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Hall) {}

Scene::FileTable Hall::files() const {
    return {
        {"hall_01", "Hall_SpriteSheet_v001a001.png"},
        {"hall_02", "Hall_SpriteSheet_v001a001.xml"},
        {"hall_03", "plate_hall_v002a002.jpg"},
    };
}

void Hall::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_hall_v002a002");
    labDoor = addElement("element_lab_door_closed_v001a002");
    heavyDoor = addElement("element_heavy_door_closed_v001a002");
    // Three cases: unsolved, the door stays shut; solved and already recorded open, it is hidden
    // at once; solved but not yet recorded, the delayed reveal opens it before the player's eyes.
    if (recordIs("WheelLock", "Solved", "yes")) {
        if (doorIsOpen(*this, kRecord, "HeavyDoor"))
            heavyDoor->setAlpha(0);
        else
            reveal = delayedReveal(
                *this, kRevealDelay, kRecord, "HeavyDoor", "open", [this] { OpenWheelLock(); },
                RevealFlag::AtEnd, true);
    }
    if (doorIsOpen(*this, kRecord, "LabDoor")) labDoor->setAlpha(0);
    for (const char* r : {"hit_SecondFloor", "hit_WheelLock", "hit_LabDoor"}) addRegion(r);

    onTap("hit_SecondFloor",
          [this] { FadeOut(SceneName::SecondFloor, GamePlayHandler::SecondFloorObj, true); });
    onTap("hit_WheelLock", [this] {
        // One region serves both states: a shut door leads to the wheel lock, an open one on to
        // the telescope.
        if (heavyDoorClosed()) {
            FadeOut(SceneName::WheelLock, GamePlayHandler::WheelLockObj, true);
            return;
        }
        PlayMusicCue(*game.MusicObj, save(), "Hall_01", CueGate::NoCurrentSong,
                     &Music::LoadSciFiWhistle, 3, 2);
        FadeOut(SceneName::Telescope, GamePlayHandler::TelescopeObj, false);
    });
    onTap("hit_LabDoor", [this] { tapLabDoor(); });
}

void Hall::OpenWheelLock() {
    // The delayed entry has run, so its id is dropped.
    reveal = 0;
    sfx().PlaySFX_HeavyStoneDrag();
    heavyDoor->setAlpha(0);
}

void Hall::tapLabDoor() {
    // Tested before any key, so an open door lets the player through whatever is armed.
    if (doorIsOpen(*this, kRecord, "LabDoor")) {
        PlayMusicCue(*game.MusicObj, save(), "Hall_02", CueGate::NoCurrentSong,
                     &Music::LoadSciFiWhistle, 3, 2);
        FadeOut(SceneName::Lab, GamePlayHandler::LabObj, false);
        return;
    }
    // A true result means that the tap was dealt with here; otherwise it falls through to the
    // locked sound and a remark.
    if (unlockDoorTap(*this, kRecord, "LabDoor", ItemName::LabKey, labDoor, nullptr,
                      &SoundFX::PlaySFX_SuccessLow, &SoundFX::PlaySFX_CreakyDoor))
        return;
    sfx().PlaySFX_LockedDoor();
    // The two wrong keys come before anyArmed, which would also be true for them and give the more
    // general remark.
    if (isArmed(*this, ItemName::MomsKey) || isArmed(*this, ItemName::GoldKey))
        remark("The key doesn't fit.");
    else if (anyArmed(*this))
        remark("That doesn't unlock the door.");
    else
        remark("The door is locked.");
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Hall",
                {{"HeavyDoor", records::oneOf({"open"})}, {"LabDoor", records::oneOf({"open"})}});
