/*
 * Builds the attic from its own record and those of the chest and the ring of coins, then answers
 * taps with remarks, moves or the statuette's pick-up. The cabinet has three states: closed while
 * the ring is unsolved, due to open on a timer once it is solved, and open once that is recorded.
 * The timer and a later visit share showOpenCabinet(), so both end with the same picture and tap
 * region.
 */
#include "screens/ingamescreens/kidsroom/Attic.h"

#include "Game.h"
#include "engine/platform.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Attic);

namespace {

constexpr const char* kRecord = "Attic";
constexpr const char* kDoorClosed = "element_lifedisc_door_closed_v001a004";
constexpr const char* kDoorOpen = "element_lifedisc_door_open_v001a001";

}  // namespace

Attic::Attic(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Attic) {}

Scene::FileTable Attic::files() const {
    return {
        {"attic_01", "plate_attic_v001a001.jpg"},
        {"attic_02", "Attic_SpriteSheet.png"},
        {"attic_03", "Attic_SpriteSheet.xml"},
    };
}

bool Attic::lifeDiscSolved() const {
    return recordIs("LifeDisc", "Solved", "yes");
}

void Attic::onLoadAssets() {
    addPlate("plate_attic_v001a001");
    // Stays hidden behind the closed door until showOpenCabinet() decides whether it is still
    // there.
    statuette = addElement("element_statuette_v001a001", false);
    door = addElement(kDoorClosed);
    // The lid and the crowbar follow the chest's record, because both are changed in that close-up
    // and not here.
    chestLid = addElement("element_chest_lid_open_v001a001", recordIs("Chest", "Lid", "open"));
    crowBar = addElement("element_crowbar_v001a001", !pickedUp(*this, "Chest", "CrowBar"));
    if (lifeDiscSolved()) {
        if (recordIs(kRecord, "LifeDisc", "open")) {
            showOpenCabinet();
        } else {
            // Dropped when the attic is left first: the next visit opens it again.
            reveal_ = delayedReveal(
                *this, 2, kRecord, "LifeDisc", "open", [this] { OpenLifeDisc(); },
                RevealFlag::AtEnd, true);
        }
    }
    // "hit_Statuette" is not in this list: showOpenCabinet() adds it once the door is open.
    for (const char* r : {"hit_SecondFloor", "hit_Chest", "hit_LifeDisc", "hit_junk", "hit_family",
                          "hit_painting", "hit_boat"})
        addRegion(r);

    onTap("hit_junk", [this] { remark("Boxes full of old things."); });
    onTap("hit_family", [this] { remark("Family heirlooms, I presume..."); });
    onTap("hit_boat", [this] { remark("How could the Doctor have gotten a boat up here?"); });
    // Once the ring is solved the open door stands in front of the painting.
    onTap("hit_painting", [this] {
        if (!lifeDiscSolved()) remark("A nice painting and a period vase.");
    });
    onTap("hit_SecondFloor", [this] { tapLadder(); });
    onTap("hit_Chest", [this] { FadeOut(SceneName::Chest, GamePlayHandler::ChestObj, true); });
    // The statuette stands inside the cabinet's outline: it is tested first.
    onTap(
        "hit_Statuette",
        [this] {
            // Asked at each tap, so the statuette can be taken after the timed opening without
            // building the scene again, and not a second time.
            return lifeDiscSolved() && recordIs(kRecord, "LifeDisc", "open") &&
                   !pickedUp(*this, kRecord, "Statuette");
        },
        [this] { StatuetteHandler(); });
    onTap("hit_LifeDisc", [this] {
        // Once the ring is solved, a tap on the cabinet does nothing here, even while the opening
        // is still due.
        if (!lifeDiscSolved()) FadeOut(SceneName::LifeDisc, GamePlayHandler::LifeDiscObj, true);
    });
}

// Makes no sound, as the build also calls it for a cabinet opened on an earlier visit. The
// picture's name changes with its texture.
void Attic::showOpenCabinet() {
    setPicture(door, kDoorOpen);
    door->setName(kDoorOpen);
    statuette->setAlpha(pickedUp(*this, kRecord, "Statuette") ? 0 : 1);
    addRegion("hit_Statuette");
}

void Attic::OpenLifeDisc() {
    // Cleared first, so revealDue() is already false when the door is shown open.
    reveal_ = 0;
    sfx().PlaySFX_CreakyDoorThree();
    showOpenCabinet();
}

void Attic::StatuetteHandler() {
    pickUpTap(*this, kRecord, "Statuette", statuette, ItemName::Statuette,
              "element_statuette_inven_v001a001");
}

// The music cue is tried only once the statuette is taken, and its gate asks that no song is
// current. The ladder's sound and the move down happen either way.
void Attic::tapLadder() {
    sfx().PlaySFX_Ladder();
    if (pickedUp(*this, kRecord, "Statuette"))
        PlayMusicCue(*game.MusicObj, save(), "Attic_01", CueGate::NoCurrentSong,
                     &Music::LoadMainThemeReduced, 3, 2);
    FadeOut(SceneName::SecondFloor, GamePlayHandler::SecondFloorObj, false);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Attic", {{"LifeDisc", records::oneOf({"open"})},
                          {"Statuette", records::oneOf({"PickedUp"})}});
