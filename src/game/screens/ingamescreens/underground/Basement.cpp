/*
 * Sets up the basement from the saved records and routes its taps. The ladder and the coffin are a
 * matter of choosing the right picture, while the lion door has stages: unsolved, it leads to its
 * puzzle; solved, it opens once after a delay; from then on it leads to the cave. The door's
 * picture, its tap region and its record entry have to change together.
 */
#include "screens/ingamescreens/underground/Basement.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Basement);

Basement::Basement(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::Basement) {}

Scene::FileTable Basement::files() const {
    return {
        {"basement_01", "Basement_SpriteSheet_01.png"},
        {"basement_02", "Basement_SpriteSheet_01.xml"},
        {"basement_03", "plate_basement_v002a003.jpg"},
    };
}

void Basement::onLoadAssets() {
    addPlate("plate_basement_v002a003");
    lionDoor = addElement("element_lionDoorOpen_v001a002", false);
    // The room's picture is hidden once the record says the ladder was taken.
    Ladder = addElement("element_ladder_v001a002", !pickedUp(*this, kRecord, "Ladder"));
    coffin = addElement(recordIs("Coffin", "Lid", "open") ? "element_coffin_lid_open_v001a002"
                                                          : "element_coffin_lid_closed_v001a002");
    // The closed outline always goes in first; both ways of opening the door below replace it.
    CreateLionDoorHit(false);
    if (recordIs("LionDoor", "Solved", "yes")) {
        // Opened on an earlier visit: show the end state directly, without the sounds that
        // OpenLionDoor plays.
        if (doorIsOpen(*this, kRecord, "LionDoor")) {
            lionDoor->setAlpha(1);
            CreateLionDoorHit(true);
        } else {
            // The flag goes in first: leaving during the delay never plays the opening again.
            delayedReveal(
                *this, kRevealDelay, kRecord, "LionDoor", "open", [this] { OpenLionDoor(); },
                RevealFlag::AtStart);
        }
    }
    for (const char* r : {"hit_Foyer", "hit_Coffin", "hit_Ladder", "hit_floor", "hit_walls",
                          "hit_tourch", "hit_junk"})
        addRegion(r);

    setTapMode(TapMode::Chain);
    onTap("hit_walls",
          [this] { remark("This house must have been built on a much older structure."); });
    onTap("hit_floor", [this] { remark("The floor is covered with sand and stone."); });
    onTap("hit_tourch", [this] { remark("A burning torch? Not the safest form of home decor."); });
    onTap("hit_junk", [this] { remark("Nothing useful, just junk."); });
    onTap("hit_Foyer", [this] {
        sfx().PlaySFX_Steps();
        FadeOut(SceneName::Foyer, GamePlayHandler::FoyerObj, false);
    });
    onTap("hit_Coffin", [this] { FadeOut(SceneName::Coffin, GamePlayHandler::CoffinObj, true); });
    onTap("hit_LionDoor", [this] { tapLionDoor(); });
    onTap("hit_Ladder", [this] {
        pickUpTap(*this, kRecord, "Ladder", Ladder, ItemName::Ladder,
                  "element_ladder_inven_v001a001");
    });
}

// The region keeps the name "hit_LionDoor" while its outline changes, so the one tap handler bound
// to that name serves both states. The closed outline is cleared before the open one is added.
void Basement::CreateLionDoorHit(bool open) {
    if (open) clearRegion("hit_LionDoor");
    addRegion("hit_LionDoor", open ? "hit_LionDoor_open" : "hit_LionDoor");
}

// Runs at the end of the reveal delay; the record already says open by then, so nothing is saved
// here.
void Basement::OpenLionDoor() {
    sfx().PlaySFX_SuccessLow();
    sfx().PlaySFX_HeavyStoneDrag();
    lionDoor->setAlpha(1);
    CreateLionDoorHit(true);
}

void Basement::tapLionDoor() {
    // The record says open from the moment the reveal is scheduled: a tap during its delay
    // already goes through.
    if (doorIsOpen(*this, kRecord, "LionDoor")) {
        PlayMusicCue(*game.MusicObj, save(), "Basement_01", CueGate::NoCurrentSong,
                     &Music::LoadDeepDrums, 3, 1);
        FadeOut(SceneName::Cave, GamePlayHandler::CaveObj, false);
        return;
    }
    // Reached as long as the record does not say open, and leads to the puzzle's own scene.
    FadeOut(SceneName::LionDoor, GamePlayHandler::LionDoorObj, true);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Basement",
                {{"Ladder", records::oneOf({"PickedUp"})}, {"LionDoor", records::oneOf({"open"})}});
