/*
 * Ties a key and a nest to the state of one lid. While loading, the lid object is made from the
 * cover picture and CreateBirdHouseHit() sets up what lies beneath it; later taps on the lid go
 * through toggleLid() into the same method, so both paths end in the same picture and regions.
 * Taking the key is noted in the "BirdHouse" record, which CreateBirdHouseHit() reads each time
 * the lid opens.
 */
#include "screens/ingamescreens/groundfloor/BirdHouse.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(BirdHouse);

BirdHouse::BirdHouse(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::BirdHouse) {}

Scene::FileTable BirdHouse::files() const {
    return {
        {"birdhouse_01", "element_birdhouse_cover_v002a002.png"},
        {"birdhouse_02", "element_key_v002a003.png"},
        {"birdhouse_03", "plate_birdhouse_v001a003.jpg"},
    };
}

void BirdHouse::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_birdhouse_v001a003");
    FrontDoorKey = addElement("element_key_v002a003", false);
    addRegion("hit_bushes");
    addGoBack(SceneName::FrontDoor, GamePlayHandler::FrontDoorObj);
    cover = addElement("element_birdhouse_cover_v002a002", false);
    setChildIndex(cover, 1);  // right above the plate, beneath the key
    lid_ = std::make_unique<Lid>(*this, "BirdHouse", "cover", "hit_BirdHouse_Closed",
                                 "hit_BirdHouse_Closed", "hit_BirdHouse_Closed_open", cover);
    addRegion("hit_BirdHouse_Closed", std::vector<eng::Point>{});
    CreateBirdHouseHit(!lid_->isOpen());

    // The go-back comes first (the contract's handler); then three groups, each tried.
    onTap("hit_bushes", [this] { remark("The thorns will cut my hands."); });
    onTap(
        "hit_FrontDoorKey", [this] { return lidOpen() && hasRecord("BirdHouse"); },
        [this] {
            pickUpTap(*this, "BirdHouse", "key", FrontDoorKey, ItemName::FrontDoorKey,
                      "element_FrontDoorKey_v002a001");
        });
    // The eggs ask only for an open lid, since a remark changes nothing; the key above also needs
    // the room's record to exist.
    onTap(
        "hit_eggs", [this] { return lidOpen(); },
        [this] { remark("Better I don't touch the eggs..."); });
    onTap("hit_BirdHouse_Closed", [this] { toggleLid(); });
}

// The pictures and regions under the lid change together. A closed lid hides the key and clears
// both inner regions, so neither the key nor the eggs can be tapped through it.
void BirdHouse::CreateBirdHouseHit(bool closed) {
    lid_->build();
    if (closed) {
        FrontDoorKey->setAlpha(0);
        clearRegion("hit_FrontDoorKey");
        clearRegion("hit_eggs");
    } else {
        FrontDoorKey->setAlpha(pickedUp(*this, "BirdHouse", "key") ? 0 : 1);
        addRegion("hit_FrontDoorKey");
        addRegion("hit_eggs");
    }
}

void BirdHouse::toggleLid() {
    // The lid's new state comes back from the toggle as "open", hence the negation for a parameter
    // that means "closed".
    CreateBirdHouseHit(!lid_->toggle());
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("BirdHouse", {{"cover", records::oneOf({"closed", "open"})},
                              {"key", records::oneOf({"PickedUp"})}});
