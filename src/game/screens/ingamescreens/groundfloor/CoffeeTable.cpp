/*
 * Shows the table as two other scenes' records describe it and passes taps on to them. Loading
 * makes every picture first, with the sphere's extras hidden, and showSphere() then reveals those
 * that the "ArmSphere" record calls for. The mask follows the "CoffeeTableCloseUp" record instead.
 * Nothing here writes to either record; the taps only make a remark or leave for another scene.
 */
#include "screens/ingamescreens/groundfloor/CoffeeTable.h"

#include "screens/GamePlayHandler.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(CoffeeTable);

namespace {

constexpr const char* kSphere = "ArmSphere";
constexpr const char* kShelfOpen = "element_shelf_open_v001a001";

}  // namespace

CoffeeTable::CoffeeTable(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::CoffeeTable) {}

Scene::FileTable CoffeeTable::files() const {
    return {
        {"coffeeTable_01", "CoffeeTable_SpriteSheet_v001.png"},
        {"coffeeTable_02", "CoffeeTable_SpriteSheet_v001.xml"},
        {"coffeeTable_03", "plate_coffee_table_v001a004.jpg"},
    };
}

void CoffeeTable::onLoadAssets() {
    addPlate("plate_coffee_table_v001a004");
    mask = addElement("element_mask_v001a001", !pickedUp(*this, "CoffeeTableCloseUp", "Mask"));
    statuette = addElement("element_statuette_v001a001", false);
    key = addElement("element_key_v001a001", false);
    rowLights = addElement("element_colored_buttons_v001a001", false);
    showSphere();

    CreateArmSphereHit();
    CreateCloseUpHit();
    CreateSkyHit();

    // The regions do not overlap, so at most one of these acts.
    setTapMode(TapMode::Independent);
    onTap("hit_sky", [this] { remark("The sky is clear outside."); });
    onTap("hit_CloseUp", [this] {
        FadeOut(SceneName::CoffeeTableCloseUp, GamePlayHandler::CoffeeTableCloseUpObj, true);
    });
    onTap("hit_ArmSphere",
          [this] { FadeOut(SceneName::ArmSphere, GamePlayHandler::ArmSphereObj, true); });
    addGoBack(SceneName::LivingRoom, GamePlayHandler::LivingRoomObj);
}

void CoffeeTable::showSphere() {
    // Without a record the sphere is untouched, and the statuette, key and lights stay hidden as
    // they were built.
    if (!hasRecord(kSphere)) return;
    // Solved is tested before the attached statuette, because a record may hold both and the open
    // shelf has to win.
    if (recordIs(kSphere, "Solved", "yes")) {
        // The open shelf takes the statuette's place, in a larger frame that reaches higher.
        statuette->setTexture(assets.getTexture(kShelfOpen));
        // The image still has the statuette's size after the texture changes, so it is fitted to
        // the new frame before it is placed. If the layout has no place for the shelf, the
        // statuette's position stays.
        statuette->readjustSize();
        statuette->setName(kShelfOpen);
        if (auto place = layout().picture(kShelfOpen)) statuette->setPosition(place->x, place->y);
        statuette->setAlpha(1);
        key->setAlpha(pickedUp(*this, kSphere, "LabKey") ? 0 : 1);
        rowLights->setAlpha(1);
    } else if (recordIs(kSphere, "Statuette", "attached")) {
        statuette->setAlpha(1);
        rowLights->setAlpha(1);
    }
}

void CoffeeTable::CreateSkyHit() {
    addRegion("hit_sky");
}
void CoffeeTable::CreateCloseUpHit() {
    addRegion("hit_CloseUp");
}
void CoffeeTable::CreateArmSphereHit() {
    addRegion("hit_ArmSphere");
}
