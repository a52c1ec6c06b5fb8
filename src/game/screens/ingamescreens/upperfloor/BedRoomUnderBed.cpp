/*
 * Answers its single region with the same remark at every tap and offers a go-back to the bedroom;
 * no handler here changes a record or a picture.
 */
#include "screens/ingamescreens/upperfloor/BedRoomUnderBed.h"

#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(BedRoomUnderBed);

BedRoomUnderBed::BedRoomUnderBed(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::BedRoomUnderBed) {}

Scene::FileTable BedRoomUnderBed::files() const {
    return {{"underbed_01", "plate_bedroom_underBed_v001a002.jpg"}};
}

void BedRoomUnderBed::onLoadAssets() {
    addPlate("plate_bedroom_underBed_v001a002");
    addRegion("hit_under");
    addGoBack(SceneName::BedRoom, GamePlayHandler::BedRoomObj);
    onTap("hit_under", [this] { remark("There's nothing there."); });
}
