/*
 * Draws a room from records that mostly belong to other scenes: the fridge, the stove, the drawers
 * and the wall cabinet store their doors and takings, and the build turns those words into
 * pictures. Nothing here watches them for changes, so the room is right only because it is built
 * anew. Taps go down one chain and lead into a close-up, or through the backyard door, whose word
 * is kept in the room's own record.
 */
#include "screens/ingamescreens/kitchen/Kitchen.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Kitchen);

Kitchen::Kitchen(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Kitchen) {}

Scene::FileTable Kitchen::files() const {
    return {
        {"kitchen_01", "plate_kitchen_v002a005.jpg"},
        {"kitchen_02", "Kitchen_SpriteSheet.png"},
        {"kitchen_03", "Kitchen_SpriteSheet.xml"},
    };
}

// Picks one of two textures once, so the picture cannot swing later. Only "open" selects the open
// one; the fridge's "close", the drawers' "closed" and an absent word would all give the closed
// one.
std::shared_ptr<eng::Image> Kitchen::addDoor(const std::string& rec, const std::string& sub,
                                             const std::string& openTexture,
                                             const std::string& closedTexture) {
    return addElement(doorIsOpen(*this, rec, sub) ? openTexture : closedTexture);
}

void Kitchen::onLoadAssets() {
    addPlate("plate_kitchen_v002a005");
    // The matches belong to the stove's record, so they vanish from this view once they are taken
    // in the close-up.
    ovenMatches = addElement("element_matches_v001a001", !pickedUp(*this, "Oven", "Matches"));
    // This is the picture of the shut door, shown until the record says "open". The drawers below
    // work the other way round: theirs are pictures of the pulled-out state, shown only when open.
    backyardDoor =
        addElement("element_backyard_door_v001a002", !doorIsOpen(*this, "Kitchen", "BackyardDoor"));
    drawerLeft =
        addElement("element_left_v001a001", doorIsOpen(*this, "KitchenDrawers", "LeftDrawer"));
    drawerRight =
        addElement("element_right_v001a001", doorIsOpen(*this, "KitchenDrawers", "RightDrawer"));

    // The bottle lies beneath both fridge doors, the pot beneath the stove's big door.
    if (doorIsOpen(*this, "Fridge", "UpperDoor") && !pickedUp(*this, "Fridge", "OrangeBottle"))
        orangeBottle = addElement("element_green_bottle_v002a001");
    // orangeBottle stays null unless the freezer door is open and the bottle still there, so code
    // that uses it must test it first. The freezer's sub-key is "UpperDoor", not "LowerDoor".
    fridgeLowerDoor = addDoor("Fridge", "LowerDoor", "element_frige_lower_door_open_v001a001",
                              "element_frige_lower_door_closed");
    fridgeUpperDoor = addDoor("Fridge", "UpperDoor", "element_frige_upper_door_open_v001a001",
                              "element_frige_upper_door_closed_v001a001");
    // ovenPot follows the same rule and is null while the big door is shut or once the pot is
    // taken. It has to be added before ovenBigDoor to lie beneath it.
    if (doorIsOpen(*this, "Oven", "BigDoor") && !pickedUp(*this, "Oven", "Pot"))
        ovenPot = addElement("element_pot_v001a001");
    ovenBigDoor =
        addDoor("Oven", "BigDoor", "element_oven_big_door_open", "element_oven_big_door_closed");
    ovenLowerDoor = addDoor("Oven", "LowerDoor", "element_oven_lower_door_open",
                            "element_oven_lower_door_closed");
    ovenUpperDoor = addDoor("Oven", "UpperDoor", "element_oven_upper_door_open",
                            "element_oven_upper_door_closed");
    cabinetLeft = addDoor("KitchenCabinet", "LeftDoor", "element_cabinet_left_door_open",
                          "element_cabinet_left_door_closed");
    cabinetRight = addDoor("KitchenCabinet", "RightDoor", "element_cabinet_right_door_open",
                           "element_cabinet_right_door_closed");

    CreateCabinetHit();
    CreateDrawerHit();
    CreateFridgeHit();
    CreateTableHit();
    CreateBackyardHit();
    CreateOvenHit();
    addGoBack(SceneName::DiningRoom, GamePlayHandler::DiningRoomObj);

    setTapMode(TapMode::Chain);
    onTap("hit_Table",
          [this] { FadeOut(SceneName::KitchenTable, GamePlayHandler::KitchenTableObj, true); });
    onTap("hit_Drawers",
          [this] { FadeOut(SceneName::KitchenDrawers, GamePlayHandler::KitchenDrawersObj, true); });
    onTap("hit_Oven", [this] { FadeOut(SceneName::Oven, GamePlayHandler::OvenObj, true); });
    onTap("hit_Cabinet",
          [this] { FadeOut(SceneName::KitchenCabinet, GamePlayHandler::KitchenCabinetObj, true); });
    onTap("hit_Fridge", [this] { FadeOut(SceneName::Fridge, GamePlayHandler::FridgeObj, true); });
    // The result of openDoorTap decides whether this tap also leaves the room; toBackyard, with
    // its music, is not reached otherwise.
    onTap("hit_Backyard", [this] {
        if (openDoorTap(*this, "Kitchen", "BackyardDoor", backyardDoor, nullptr,
                        &SoundFX::PlaySFX_CreakyDoor))
            toBackyard();
    });
}

void Kitchen::CreateCabinetHit() {
    addRegion("hit_Cabinet");
}
void Kitchen::CreateDrawerHit() {
    addRegion("hit_Drawers");
}
void Kitchen::CreateFridgeHit() {
    addRegion("hit_Fridge");
}
void Kitchen::CreateTableHit() {
    addRegion("hit_Table");
}
void Kitchen::CreateBackyardHit() {
    addRegion("hit_Backyard");
}
void Kitchen::CreateOvenHit() {
    addRegion("hit_Oven");
}

// The first passage to the backyard in silence starts the night music, once a game.
void Kitchen::toBackyard() {
    // The cue gets save() and its own key, "Kitchen_01", because this scene is rebuilt on each
    // visit and could not itself remember that the music has been started.
    PlayMusicCue(*game.MusicObj, save(), "Kitchen_01", CueGate::NoCurrentSong,
                 &Music::LoadSciFMidnightChorus, 3, 2);
    FadeOut(SceneName::Backyard, GamePlayHandler::BackyardObj, true);
}

// Back to the dining room, the one way out of the kitchen by black-out.
void Kitchen::onGoBack() {
    // The override does the whole departure itself, sound first, and does not call the base
    // version. It names the same scene as addGoBack in onLoadAssets, so a new destination has to
    // be set in both places.
    sfx().PlaySFX_Powm();
    FadeOut(SceneName::DiningRoom, GamePlayHandler::DiningRoomObj, false);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Kitchen", {{"BackyardDoor", records::oneOf({"open"})},
                            {"KitchenDoor", records::oneOf({"open"})}});
