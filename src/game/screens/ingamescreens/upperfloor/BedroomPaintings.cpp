/*
 * Lets two paintings be lifted aside while keeping at most one of them off the wall. Each painting
 * has a flag, a picture and a region, which hangFlower and hangSea change together; the tap
 * handlers only decide which way each one goes. The flags are not saved, so a newly created scene
 * starts with both paintings hung.
 */
#include "screens/ingamescreens/upperfloor/BedroomPaintings.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(BedroomPaintings);

namespace {
constexpr const char* kFlower = "element_flower_painting_v00a002";
constexpr const char* kFlowerOff = "element_flower_painting_off_v00a002";
constexpr const char* kSea = "element_sea_painting_v00a002";
constexpr const char* kSeaOff = "element_sea_painting_off_v00a002";
}  // namespace

BedroomPaintings::BedroomPaintings(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::BedroomPaintings) {}

Scene::FileTable BedroomPaintings::files() const {
    return {
        {"bedroomPaintings_01", "plate_bedroomPaintingsOne_v002a002.jpg"},
        {"bedroomPaintings_02", "BedroomPaintings_SpriteSheet.png"},
        {"bedroomPaintings_03", "BedroomPaintings_SpriteSheet.xml"},
    };
}

void BedroomPaintings::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_bedroomPaintingsOne_v002a002");
    FlowerPainting = addElement(kFlower);
    SeaPainting = addElement(kSea);
    addRegion("hit_FlowerPainting");
    addRegion("hit_SeaPainting");
    addGoBack(SceneName::BedRoom, GamePlayHandler::BedRoomObj);
    // Written at load, without waiting for a tap, and only when the room has no record yet.
    if (!hasRecord("BedroomPaintings")) setRecord("BedroomPaintings", "HasBeenScene", "yes");

    onTap("hit_FlowerPainting", [this] {
        sfx().PlaySFX_Thump();
        // Closed means hanging. Lifting this painting also hangs the other: from both hung, a tap
        // on the flower lifts it, a tap on the sea then swaps them, and a second tap on the sea
        // hangs both.
        if (FlowerPaintingClosed) {
            hangFlower(false);
            hangSea(true);
        } else {
            hangFlower(true);
        }
    });
    onTap("hit_SeaPainting", [this] {
        sfx().PlaySFX_Thump();
        if (SeaPaintingClosed) {
            hangSea(false);
            hangFlower(true);
        } else {
            hangSea(true);
        }
    });
}

void BedroomPaintings::hangFlower(bool hang) {
    FlowerPaintingClosed = hang;
    setPicture(FlowerPainting, hang ? kFlower : kFlowerOff);
    // The old outline is cleared before the new one is drawn under the same name, so the one
    // handler set at load serves the painting both hung and lifted.
    clearRegion("hit_FlowerPainting");
    redrawRegion("hit_FlowerPainting", hang ? "hit_FlowerPainting" : "hit_FlowerPainting_off");
}

void BedroomPaintings::hangSea(bool hang) {
    SeaPaintingClosed = hang;
    setPicture(SeaPainting, hang ? kSea : kSeaOff);
    clearRegion("hit_SeaPainting");
    redrawRegion("hit_SeaPainting", hang ? "hit_SeaPainting" : "hit_SeaPainting_off");
}

void BedroomPaintings::onGoBack() {
    // The pictures hang again before the cross-fade takes its snapshot; the flags and the
    // regions stay as they are.
    setPicture(FlowerPainting, kFlower);
    setPicture(SeaPainting, kSea);
    Scene::onGoBack();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("BedroomPaintings", {{"HasBeenScene", records::oneOf({"yes"})}});
