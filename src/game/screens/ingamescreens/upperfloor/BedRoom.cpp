/*
 * Turns a small table into the room's tap regions, each leading to a close-up, and overrides the
 * go-back with a sound and a black-out.
 */
#include "screens/ingamescreens/upperfloor/BedRoom.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(BedRoom);

BedRoom::BedRoom(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::BedRoom) {}

Scene::FileTable BedRoom::files() const {
    return {{"bedroom_01", "plate_bedroom_v001a002.jpg"}};
}

void BedRoom::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_bedroom_v001a002");
    struct Way {
        const char* region;
        const char* to;
        SceneSlot slot;
    };
    // A new close-up needs only a row here: its region, its scene name and its host slot.
    static const Way kWays[] = {
        {"hit_NightStand", SceneName::NightStand, GamePlayHandler::NightStandObj},
        {"hit_Vanity", SceneName::Vanity, GamePlayHandler::VanityObj},
        {"hit_Paintings", SceneName::BedroomPaintings, GamePlayHandler::BedroomPaintingsObj},
        {"hit_UnderBed", SceneName::BedRoomUnderBed, GamePlayHandler::BedRoomUnderBedObj},
    };
    for (const Way& w : kWays) {
        addRegion(w.region);
        // The handler keeps its own copy of the row, since it runs long after the loop has ended.
        onTap(w.region, [this, w] { FadeOut(w.to, w.slot, true); });
    }
    addGoBack(SceneName::SecondFloor, GamePlayHandler::SecondFloorObj);
}

// Passing false blacks out on the way to the landing, where the close-ups above pass true.
void BedRoom::onGoBack() {
    sfx().PlaySFX_Powm();
    FadeOut(SceneName::SecondFloor, GamePlayHandler::SecondFloorObj, false);
}
