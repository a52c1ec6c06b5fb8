/*
 * Draws the bathroom from the records its two cabinets leave and sends taps to remarks or
 * close-ups. The pictures are chosen once, at load, and this room writes none of those records
 * itself. Leaving for the landing goes through the onGoBack override, which adds a sound and a
 * different transition.
 */
#include "screens/ingamescreens/upperfloor/BathRoom.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(BathRoom);

BathRoom::BathRoom(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::BathRoom) {}

Scene::FileTable BathRoom::files() const {
    return {
        {"bathroom_01", "plate_bathroom_v003a003.jpg"},
        {"bathroom_02", "BathRoom_SpriteSheet.png"},
        {"bathroom_03", "BathRoom_SpriteSheet.xml"},
    };
}

void BathRoom::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_bathroom_v003a003");
    // A missing record, like any word but "open", gives the closed mirror.
    mirror = addElement(recordIs("Mirror", "Door", "open") ? "element_mirror_open_v002a001"
                                                           : "element_mirror_closed_v002a001");
    const bool cabinetOpen = recordIs("BathRoomCabinet", "Cabinet", "open");
    // The bucket is left out only when the cabinet is open and the bucket taken. With a closed
    // cabinet it is drawn even if taken, which does not show because the lid is added after it and
    // lies on top.
    bucket = addElement("bucket_v001a001",
                        !(cabinetOpen && pickedUp(*this, "BathRoomCabinet", "Bucket")));
    cabinetLid = addElement(cabinetOpen ? "element_cabinet_open_v001a001"
                                        : "element_cabinet_closed_v001a001");
    for (const char* r : {"hit_window", "hit_painting", "hit_toilet", "hit_Cabinet", "hit_Mirror",
                          "hit_BathTub", "hit_rug", "hit_curtain"})
        addRegion(r);
    addGoBack(SceneName::SecondFloor, GamePlayHandler::SecondFloorObj);

    onTap("hit_painting", [this] { remark("An abstract painting."); });
    onTap("hit_toilet", [this] { remark("I'm fine right now."); });
    onTap("hit_window", [this] { remark("A circular window."); });
    onTap("hit_rug", [this] { remark("A carpeted floor mat."); });
    onTap("hit_curtain", [this] { remark("A shower curtain."); });
    onTap("hit_Cabinet", [this] {
        FadeOut(SceneName::BathRoomCabinet, GamePlayHandler::BathRoomCabinetObj, true);
    });
    onTap("hit_Mirror", [this] { FadeOut(SceneName::Mirror, GamePlayHandler::MirrorObj, true); });
    onTap("hit_BathTub",
          [this] { FadeOut(SceneName::BathTub, GamePlayHandler::BathTubObj, true); });
}

// The last argument is false here and true for the close-ups above: this exit blacks out.
void BathRoom::onGoBack() {
    sfx().PlaySFX_Powm();
    FadeOut(SceneName::SecondFloor, GamePlayHandler::SecondFloorObj, false);
}
