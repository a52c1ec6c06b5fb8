/*
 * Builds the staircase view and gives its four regions their taps: the portrait cycles through
 * remarks, and the other three fade to a neighbouring scene. Nothing is stored from here; the one
 * piece of saved state it uses, the bedroom door, is read from the landing's record.
 */
#include "screens/ingamescreens/upperfloor/Stairs.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Stairs);

Stairs::Stairs(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Stairs) {}

Scene::FileTable Stairs::files() const {
    return {
        {"stairs_01", "element_stairs_bedroom_one_open_v001a001.png"},
        {"stairs_02", "plate_stairs_v001a002.jpg"},
    };
}

void Stairs::onLoadAssets() {
    addPlate("plate_stairs_v001a002");
    // Read when the scene is built, so the picture shows the door as the landing last stored it.
    bedroomDoor = addElement("element_stairs_bedroom_one_open_v001a001",
                             !doorIsOpen(*this, "SecondFloor", "BedRoomDoor"));
    for (const char* r : {"hit_painting", "hit_Foyer", "hit_SecondFloor", "hit_WallPics"})
        addRegion(r);

    onTap("hit_painting", [this] {
        static const char* const kRemarks[] = {
            "Must be an family relative.", "I feel like it's watching me.", "It looks very old."};
        remark(kRemarks[PaintingHitSwitch]);
        // The index runs 0, 1, 2 and back to 0, which keeps it inside the three remarks.
        PaintingHitSwitch = (PaintingHitSwitch + 1) % 3;
    });
    onTap("hit_Foyer", [this] {
        sfx().PlaySFX_Steps();
        FadeOut(SceneName::Foyer, GamePlayHandler::FoyerObj, true);
    });
    onTap("hit_SecondFloor", [this] {
        sfx().PlaySFX_Steps();
        FadeOut(SceneName::SecondFloor, GamePlayHandler::SecondFloorObj, true);
    });
    onTap("hit_WallPics",
          [this] { FadeOut(SceneName::WallPics, GamePlayHandler::WallPicsObj, true); });
}
