/*
 * Sets up a scene that keeps no state: the build lays down one plate, draws six named regions and
 * ties each to a remark or a passage to another scene. Each region's name is the link between its
 * Create method and its onTap test, so the two must change together.
 */
#include "screens/ingamescreens/kitchen/Backyard.h"

#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Backyard);

Backyard::Backyard(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::Backyard) {}

Scene::FileTable Backyard::files() const {
    return {{"backyard_01", "plate_backyard_v001a004.jpg"}};
}

void Backyard::onLoadAssets() {
    addPlate("plate_backyard_v001a004");
    CreateTreeHouseHit();
    CreateWellHit();
    CreateVistaHit();
    CreateLimbsHit();
    CreateGrassHit();
    CreateSkyHit();
    addGoBack(SceneName::Kitchen, GamePlayHandler::KitchenObj);

    // Every test stands by itself; no two regions share ground.
    setTapMode(TapMode::Independent);
    onTap("hit_grass", [this] { remark("The grass is moist, covered in a light dew."); });
    onTap("hit_limbs", [this] {
        remark("The limbs and branches of the tree are silhouetted against the bright night sky.");
    });
    onTap("hit_sky", [this] { remark("There is not a cloud in the sky."); });
    onTap("hit_Vista", [this] { FadeOut(SceneName::Vista, GamePlayHandler::VistaObj, true); });
    onTap("hit_Well", [this] { FadeOut(SceneName::Well, GamePlayHandler::WellObj, true); });
    // The ladder sound starts before the scene begins to leave. This passage passes false to
    // FadeOut where the view and the well pass true, the same value the kitchen uses for its
    // black-out.
    onTap("hit_TreeHouse", [this] {
        sfx().PlaySFX_Ladder();
        FadeOut(SceneName::TreeHouse, GamePlayHandler::TreeHouseObj, false);
    });
}

void Backyard::CreateTreeHouseHit() {
    addRegion("hit_TreeHouse");
}
void Backyard::CreateWellHit() {
    addRegion("hit_Well");
}
void Backyard::CreateVistaHit() {
    addRegion("hit_Vista");
}
void Backyard::CreateLimbsHit() {
    addRegion("hit_limbs");
}
void Backyard::CreateGrassHit() {
    addRegion("hit_grass");
}
void Backyard::CreateSkyHit() {
    addRegion("hit_sky");
}
