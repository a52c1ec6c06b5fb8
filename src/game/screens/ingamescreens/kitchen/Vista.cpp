#include "screens/ingamescreens/kitchen/Vista.h"

#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(Vista);

Vista::Vista(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Vista) {}

Scene::FileTable Vista::files() const {
    return {{"vista_01", "plate_vista_v001a002.jpg"}};
}

void Vista::onLoadAssets() {
    addPlate("plate_vista_v001a002");
    CreateStationHit();
    CreateSkyHit();
    CreateTownHit();
    CreateBikeHit();
    addGoBack(SceneName::Backyard, GamePlayHandler::BackyardObj);

    // Every test stands by itself: a tap on the strip where the sky meets the station's
    // roof asks for both remarks, the sky's first.
    setTapMode(TapMode::Independent);
    onTap("hit_bike", [this] { remark("That doesn't seem safe at all."); });
    onTap("hit_town", [this] { remark("There's a small town in the distance."); });
    onTap("hit_sky", [this] { remark("What a beautiful night."); });
    onTap("hit_station", [this] {
        remark(
            "Looks like some sort of radio station - with a big dome protruding from the ground");
    });
}

void Vista::CreateStationHit() {
    addRegion("hit_station");
}
void Vista::CreateSkyHit() {
    addRegion("hit_sky");
}
void Vista::CreateTownHit() {
    addRegion("hit_town");
}
void Vista::CreateBikeHit() {
    addRegion("hit_bike");
}
