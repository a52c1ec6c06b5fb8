/*
 * Offers a single coin to pick up, drawn only while the room's record does not list it as taken,
 * with a way back to the room above.
 */
#include "screens/ingamescreens/kidsroom/KidsRoomUnderBed.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"

MC_REGISTER_SCENE(KidsRoomUnderBed);

namespace {

constexpr const char* kRecord = "KidsRoomUnderBed";

}  // namespace

KidsRoomUnderBed::KidsRoomUnderBed(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::KidsRoomUnderBed) {}

Scene::FileTable KidsRoomUnderBed::files() const {
    return {
        {"kidsroomUnderBed_01", "plate_kids_underbed_v001a002.jpg"},
        {"kidsroomUnderBed_02", "element_Horse_coin_v001a001.png"},
    };
}

void KidsRoomUnderBed::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_kids_underbed_v001a002");
    // The key "CoinHorse" must match the one given to pickUpTap below, or a taken coin would be
    // drawn again on the next visit.
    coin = addElement("element_Horse_coin_v001a001", !pickedUp(*this, kRecord, "CoinHorse"));
    // The region is added whether or not the coin is still there; only the picture depends on the
    // record.
    CreateCoinHorseHit();
    addGoBack(SceneName::KidsRoom, GamePlayHandler::KidsRoomObj);
    onTap("hit_CoinHorse", [this] {
        pickUpTap(*this, kRecord, "CoinHorse", coin, ItemName::CoinHorse,
                  "element_Coin_Horse_inven_v001a001");
    });
}

void KidsRoomUnderBed::CreateCoinHorseHit() {
    addRegion("hit_CoinHorse");
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("KidsRoomUnderBed", {{"CoinHorse", records::oneOf({"PickedUp"})}});
