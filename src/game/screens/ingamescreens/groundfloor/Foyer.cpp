/*
 * Builds the hall from the records of several scenes and sends taps on to its neighbours. Loading
 * chooses the visibility of six pictures from the SecondFloor, Foyer and Bench records, so the
 * hall reflects changes made elsewhere each time it loads. The living-room and dining-room
 * handlers fade out only when openDoorTap returns true. The basement has its own handler,
 * tapBasement, because it needs a key, gives different replies and can start music.
 */
#include "screens/ingamescreens/groundfloor/Foyer.h"

#include "Game.h"
#include "Save.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Foyer);

Foyer::Foyer(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Foyer) {}

Scene::FileTable Foyer::files() const {
    return {
        {"foyer_01", "Foyer_Sprite_001.png"},
        {"foyer_02", "Foyer_Sprite_001.xml"},
        {"foyer_03", "plate_foyer_v001a005.jpg"},
    };
}

std::shared_ptr<eng::Image> Foyer::addDoorPicture(const std::string& texture, bool shown) {
    auto pic = addElement(texture, shown);
    // The door and bench pictures are all made through this helper, so the smoothing setting is
    // the same for the six of them.
    pic->setSmoothing(false);
    return pic;
}

void Foyer::onLoadAssets() {
    addPlate("plate_foyer_v001a005");
    bedroomOneClosed = addDoorPicture("element_foyer_bedroom_one_closed_v001a001",
                                      !doorIsOpen(*this, "SecondFloor", "BedRoomDoor"));
    bedroomTwoClosed = addDoorPicture("element_foyer_bedroom_two_closed_v001a001",
                                      !doorIsOpen(*this, "SecondFloor", "KidsRoomDoor"));
    // Visible while the basement door is not recorded as open, whatever the texture's name
    // suggests; unlockDoorTap is later given this picture.
    basementClosed = addDoorPicture("element_foyer_basement_open_v001a001",
                                    !doorIsOpen(*this, kRecord, kBasementDoor));
    // The test runs the other way from the doors: this picture is the open lid, so it stays hidden
    // when the Bench record is absent.
    benchOpen =
        addDoorPicture("element_foyer_bench_open_v001a001", recordIs("Bench", "cover", "open"));
    livingClosed = addDoorPicture("element_foyer_living_closed_v001a001",
                                  !doorIsOpen(*this, kRecord, kLivingRoomDoor));
    diningClosed = addDoorPicture("element_foyer_dining_closed_v001a001",
                                  !doorIsOpen(*this, kRecord, kDiningRoomDoor));
    for (const char* r : {"hit_spider", "hit_rug", "hit_LivingRoom", "hit_DiningRoom",
                          "hit_chandelier", "hit_Basement", "hit_Bench", "hit_Stairs"})
        addRegion(r);

    onTap("hit_rug", [this] { remark("A large and worn persian carpet."); });
    onTap("hit_spider", [this] { remark("A rather large spider web."); });
    onTap("hit_chandelier", [this] { remark("An elegent chandelier."); });
    onTap("hit_LivingRoom", [this] {
        if (openDoorTap(*this, kRecord, kLivingRoomDoor, livingClosed))
            FadeOut(SceneName::LivingRoom, GamePlayHandler::LivingRoomObj, true);
    });
    onTap("hit_Bench", [this] { FadeOut(SceneName::Bench, GamePlayHandler::BenchObj, true); });
    onTap("hit_DiningRoom", [this] {
        if (openDoorTap(*this, kRecord, kDiningRoomDoor, diningClosed))
            FadeOut(SceneName::DiningRoom, GamePlayHandler::DiningRoomObj, true);
    });
    onTap("hit_Stairs", [this] {
        sfx().PlaySFX_Steps();
        FadeOut(SceneName::Stairs, GamePlayHandler::StairsObj, true);
    });
    onTap("hit_Basement", [this] { tapBasement(); });
}

void Foyer::tapBasement() {
    // This comes before any look at the armed item. On a first visit, with nothing yet written
    // under "Foyer", even the gold key gets this reply. Once the living-room door has been
    // recorded as open, for example, the record exists and the checks below take over.
    if (!hasRecord(kRecord)) {
        sfx().PlaySFX_LockedDoor();
        remark("The door doesn't open.");
        return;
    }
    if (doorIsOpen(*this, kRecord, kBasementDoor)) {
        // The drums start with the first way down in silence, once per game.
        PlayMusicCue(*game.MusicObj, save(), "Foyer_01", CueGate::NoCurrentSong,
                     &Music::LoadDeepDrums, 3, 1);
        sfx().PlaySFX_Steps();
        // The last argument is false for a black-out, as with the dining room's way into the
        // kitchen; the other ways out of the hall pass true.
        FadeOut(SceneName::Basement, GamePlayHandler::BasementObj, false);
        return;
    }
    // Unlocking uses up this tap. The next one finds the door open in the record and takes the
    // branch above, down to the basement.
    if (unlockDoorTap(*this, kRecord, kBasementDoor, ItemName::GoldKey, basementClosed)) {
        // A second creak over the first one.
        sfx().PlaySFX_CreakyDoorTwo();
        return;
    }
    sfx().PlaySFX_LockedDoor();
    // Reached when the door is still locked and the gold key did not open it. Only the armed
    // MomsKey gets the reply about a wrong key; any other item, or none, gets the general hint.
    if (isArmed(*this, ItemName::MomsKey))
        remark("The key doesn't fit.");
    else
        remark("It's Locked... Looks like it goes to the basement.");
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Foyer", {{"BasementDoor", records::oneOf({"open"})},
                          {"DiningRoomDoor", records::oneOf({"open"})},
                          {"LivingRoomDoor", records::oneOf({"open"})}});
