/*
 * Builds the upper landing from its saved record and turns each tap into a fade to another scene
 * or a change to a door or the hatch. The hatch is a small state machine: hatchState derives its
 * stage from two record entries, CreateHatchHit gives the region the matching outline, and
 * tapHatch moves it on by writing the record. Pictures are set once at the build, so a tap that
 * changes the hatch must update picture, region and record together.
 */
#include "screens/ingamescreens/upperfloor/SecondFloor.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(SecondFloor);

SecondFloor::SecondFloor(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::SecondFloor) {}

Scene::FileTable SecondFloor::files() const {
    return {
        {"secondFloor_01", "plate_secondFloor_v001a002.jpg"},
        {"secondFloor_02", "SecondFloor_Sprite.png"},
        {"secondFloor_03", "SecondFloor_Sprite.xml"},
    };
}

// The ladder counts only under an open hatch: "Attached" without "open" still gives 0. With "open"
// alone the result is 1, with both it is 2.
int SecondFloor::hatchState() const {
    if (!recordIs(kRecord, "Hatch", "open")) return 0;
    return recordIs(kRecord, "Ladder", "Attached") ? 2 : 1;
}

void SecondFloor::onLoadAssets() {
    addPlate("plate_secondFloor_v001a002");
    // Read once into the field, which then decides both the picture below and what tapBedRoom
    // does.
    BedRoomDoorOpen = doorIsOpen(*this, kRecord, "BedRoomDoor");
    // The door pictures show closed doors laid over the plate, so an open door is drawn by hiding
    // its picture.
    kidsRoomDoor = addElement("element_2ndFloor_bedroom_two_closed_v001a001",
                              !doorIsOpen(*this, kRecord, "KidsRoomDoor"));
    BedRoomDoor = addElement("element_2ndFloor_bedroom_one_closed_v001a002", !BedRoomDoorOpen);
    BathRoomDoor = addElement("element_2ndFloor_bathroom_closed_v001a001",
                              !doorIsOpen(*this, kRecord, "BathRoomDoor"));
    const int state = hatchState();
    hatch = addElement("element_2ndFloor_attic_closed_v001a001", state == 0);
    ladder = addElement("element_ladder_v001a001", state == 2);
    for (const char* r : {"hit_Stairs", "hit_Hall", "hit_KidsRoom", "hit_BedRoom", "hit_BathRoom"})
        addRegion(r);
    CreateHatchHit(state);

    onTap("hit_Stairs", [this] {
        sfx().PlaySFX_Steps();
        FadeOut(SceneName::Stairs, GamePlayHandler::StairsObj, true);
    });
    onTap("hit_Hall", [this] { FadeOut(SceneName::Hall, GamePlayHandler::HallObj, true); });
    onTap("hit_KidsRoom", [this] {
        // A false result ends the tap here, so neither the music cue nor the fade starts.
        if (!openDoorTap(*this, kRecord, "KidsRoomDoor", kidsRoomDoor)) return;
        PlayMusicCue(*game.MusicObj, save(), "SecondFloor_01", CueGate::NoCurrentSong,
                     &Music::LoadKidsBells, 3, 2);
        FadeOut(SceneName::KidsRoom, GamePlayHandler::KidsRoomObj, false);
    });
    onTap("hit_BedRoom", [this] { tapBedRoom(); });
    onTap("hit_BathRoom", [this] {
        if (openDoorTap(*this, kRecord, "BathRoomDoor", BathRoomDoor))
            FadeOut(SceneName::BathRoom, GamePlayHandler::BathRoomObj, false);
    });
    onTap("hit_Hatch", [this] { tapHatch(); });
}

// The state is used directly as an index and must be 0, 1 or 2. The region keeps the name
// "hit_Hatch" under all three outlines, so the one tap handler serves every stage.
void SecondFloor::CreateHatchHit(int state) {
    static const char* const kShapes[] = {"hit_Hatch", "hit_Hatch_open", "hit_Hatch_ladder"};
    clearRegion("hit_Hatch");
    addRegion("hit_Hatch", kShapes[state]);
}

// An open door leads straight into the bedroom. Otherwise the key is tried, and only a failed try
// reaches the locked-door sound and remark.
void SecondFloor::tapBedRoom() {
    if (BedRoomDoorOpen) {
        PlayMusicCue(*game.MusicObj, save(), "SecondFloor_03", CueGate::NoCurrentSong,
                     &Music::LoadMainThemeReduced, 2, 2);
        FadeOut(SceneName::BedRoom, GamePlayHandler::BedRoomObj, false);
        return;
    }
    if (unlockDoorTap(*this, kRecord, "BedRoomDoor", ItemName::MomsKey, BedRoomDoor, nullptr,
                      &SoundFX::PlaySFX_SuccessLow, &SoundFX::PlaySFX_CreakyDoor)) {
        // The field must be set along with the unlocking, because the next tap looks at it and not
        // at the record. This tap ends here; going in takes another one.
        BedRoomDoorOpen = true;
        return;
    }
    sfx().PlaySFX_LockedDoor();
    remark(anyArmed(*this) ? "That item doesn't unlock the door."
                           : "It's locked. There's a keyhole.");
}

// Stages 0 and 2 return inside the switch, so only stage 1, open without a ladder, reaches the
// item tests below.
void SecondFloor::tapHatch() {
    switch (hatchState()) {
        case 0:
            // Opening takes a whole tap: even with the ladder armed, this one only moves the stage
            // from 0 to 1.
            sfx().PlaySFX_BoxOpen();
            hatch->setAlpha(0);
            CreateHatchHit(1);
            setRecord(kRecord, "Hatch", "open");
            return;
        case 2:
            // The same tune as on the way into the child's room, but under a cue id of its own.
            PlayMusicCue(*game.MusicObj, save(), "SecondFloor_02", CueGate::NoCurrentSong,
                         &Music::LoadKidsBells, 3, 2);
            sfx().PlaySFX_Ladder();
            FadeOut(SceneName::Attic, GamePlayHandler::AtticObj, false);
            return;
        default:
            break;
    }
    if (isArmed(*this, ItemName::Ladder)) {
        // The ladder leaves the inventory for good and appears in the scene. Once "Attached" is
        // stored, the next tap finds stage 2 and goes up to the attic.
        takeItem(*this, ItemName::Ladder);
        sfx().PlaySFX_ItemPlace();
        sfx().PlaySFX_LadderOpen();
        ladder->setAlpha(1);
        CreateHatchHit(2);
        setRecord(kRecord, "Ladder", "Attached");
    } else if (isArmed(*this, ItemName::Rope)) {
        // The rope is only remarked on and stays in the inventory.
        remark(
            "Good idea, but there's no way to attach the rope. I should look for another "
            "solution.");
    } else {
        remark("The hatch is too high. I can't reach it.");
    }
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("SecondFloor", {{"BathRoomDoor", records::oneOf({"open"})},
                                {"BedRoomDoor", records::oneOf({"open"})},
                                {"Hatch", records::oneOf({"open"})},
                                {"KidsRoomDoor", records::oneOf({"open"})},
                                {"Ladder", records::oneOf({"Attached"})}});
