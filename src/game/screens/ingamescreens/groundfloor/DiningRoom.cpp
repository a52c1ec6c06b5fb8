/*
 * Sets up a room whose pictures follow saved records and whose taps lead to other scenes. Loading
 * reads the Clock and Kitchen records to decide which pictures show, then ties each region to a
 * fade, with a door check first for the kitchen. Leaving by the go-back may also write to the
 * Foyer record.
 */
#include "screens/ingamescreens/groundfloor/DiningRoom.h"

#include "screens/GamePlayHandler.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(DiningRoom);

// The room saves itself under the slot name "DiningObj".
DiningRoom::DiningRoom(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::DiningRoom, "DiningObj") {}

Scene::FileTable DiningRoom::files() const {
    return {
        {"diningRoom_01", "element_ClockFaceOpen_v001a001.png"},
        {"diningRoom_02", "element_kitchen_door_v001a002.png"},
        {"diningRoom_03", "plate_dining_room_v001a003.jpg"},
    };
}

void DiningRoom::onLoadAssets() {
    addPlate("plate_dining_room_v001a003");
    clock = addElement("element_ClockFaceOpen_v001a001", recordIs("Clock", "Solved", "yes"));
    // The picture is the closed door, hence the negation: it shows until the Kitchen record says
    // the door is open.
    kitchenDoor =
        addElement("element_kitchen_door_v001a002", !doorIsOpen(*this, "Kitchen", "KitchenDoor"));
    addRegion("hit_LivingRoom");
    addRegion("hit_Clock");
    addRegion("hit_Kitchen");
    addRegion("hit_Table");
    addGoBack(SceneName::Foyer, GamePlayHandler::FoyerObj);

    setTapMode(TapMode::Chain);
    onTap("hit_LivingRoom",
          [this] { FadeOut(SceneName::LivingRoom, GamePlayHandler::LivingRoomObj, true); });
    onTap("hit_Clock", [this] { FadeOut(SceneName::Clock, GamePlayHandler::ClockObj, true); });
    onTap("hit_Table",
          [this] { FadeOut(SceneName::DiningTable, GamePlayHandler::DiningTableObj, true); });
    onTap("hit_Kitchen", [this] {
        // The kitchen is the one way out of here by black-out.
        if (openDoorTap(*this, "Kitchen", "KitchenDoor", kitchenDoor))
            FadeOut(SceneName::Kitchen, GamePlayHandler::KitchenObj, false);
    });
}

// Back to the hall; the hall's dining-room door is opened on the way when it is closed.
void DiningRoom::onGoBack() {
    sfx().PlaySFX_Powm();
    if (!doorIsOpen(*this, "Foyer", "DiningRoomDoor")) {
        // The foyer picks its dining-room door picture from this record while it loads, so the
        // write comes before the fade. On later returns the door is already open, so nothing is
        // written and no creak plays.
        setRecord("Foyer", "DiningRoomDoor", "open");
        sfx().PlaySFX_CreakyDoorTwo();
    }
    FadeOut(SceneName::Foyer, GamePlayHandler::FoyerObj, true);
}
