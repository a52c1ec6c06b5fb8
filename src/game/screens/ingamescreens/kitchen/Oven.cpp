#include "screens/ingamescreens/kitchen/Oven.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Oven);

namespace {
constexpr const char* kRecord = "Oven";

SwingDoorSetup ovenDoor(const std::string& sub, const std::string& region,
                        const std::string& texturePart) {
    return {kRecord,
            sub,
            region,
            region,
            region + "_open",
            "element_" + texturePart + "_door_closed_v001a002",
            "element_" + texturePart + "_door_open_v001a002"};
}
}  // namespace

Oven::Oven(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Oven) {}

Scene::FileTable Oven::files() const {
    return {
        {"oven_01", "plate_oven_v001a002.jpg"},
        {"oven_02", "Oven_SpriteSheet.png"},
        {"oven_03", "Oven_SpriteSheet.xml"},
    };
}

void Oven::onLoadAssets() {
    addPlate("plate_oven_v001a002");
    Pot = addElement("element_pot_v001a002", false);
    Matches = addElement("matches_v001a001", !pickedUp(*this, kRecord, "Matches"));
    lower_ = std::make_unique<SwingDoor>(*this, ovenDoor("LowerDoor", "hit_LowerDoor", "lower"));
    upper_ = std::make_unique<SwingDoor>(*this, ovenDoor("UpperDoor", "hit_UpperDoor", "upper"));
    big_ = std::make_unique<SwingDoor>(*this, ovenDoor("BigDoor", "hit_BigDoor", "big"));
    CreateLowerDoorHit();
    CreateUpperDoorHit();
    CreateBigDoorHit();
    if (big_->isOpen()) {
        Pot->setAlpha(pickedUp(*this, kRecord, "Pot") ? 0 : 1);
        CreatePotHit();
    }
    CreateMatchesHit();
    addGoBack(SceneName::Kitchen, GamePlayHandler::KitchenObj);

    // Every test runs for every tap, in this order: where the closed small doors (or the
    // open ones) share a strip, one tap moves both.
    setTapMode(TapMode::Independent);
    onTap(
        "hit_Matches", [this] { return !pickedUp(*this, kRecord, "Matches"); },
        [this] {
            pickUpTap(*this, kRecord, "Matches", Matches, ItemName::Matches,
                      "element_matches_inventory_v001a001");
        });
    onTap(
        "hit_Pot", [this] { return bigDoorOpen() && !pickedUp(*this, kRecord, "Pot"); },
        [this] {
            pickUpTap(*this, kRecord, "Pot", Pot, ItemName::Pot, "element_pot_inven_v001a001");
        });
    onTap("hit_BigDoor", [this] { toggleBigDoor(); });
    onTap("hit_UpperDoor", [this] {
        sfx().PlaySFX_Thump();
        upper_->toggle();
    });
    onTap("hit_LowerDoor", [this] {
        sfx().PlaySFX_Thump();
        lower_->toggle();
    });
}

void Oven::toggleBigDoor() {
    sfx().PlaySFX_Thump();
    if (big_->toggle()) {
        Pot->setAlpha(pickedUp(*this, kRecord, "Pot") ? 0 : 1);
        CreatePotHit();
    } else {
        Pot->setAlpha(0);
        clearRegion("hit_Pot");
    }
}

void Oven::CreateMatchesHit() {
    addRegion("hit_Matches");
}
void Oven::CreatePotHit() {
    addRegion("hit_Pot");
}
void Oven::CreateBigDoorHit() {
    bigDoor = big_->build();
}
void Oven::CreateUpperDoorHit() {
    upperDoor = upper_->build();
}
void Oven::CreateLowerDoorHit() {
    lowerDoor = lower_->build();
}

// The oven's doors swing "open" and "close".
MC_RECORD_SHAPE(kRecord, {{"LowerDoor", records::oneOf({"open", "close"})},
                          {"UpperDoor", records::oneOf({"open", "close"})},
                          {"BigDoor", records::oneOf({"open", "close"})},
                          {"Matches", records::oneOf({"PickedUp"})},
                          {"Pot", records::oneOf({"PickedUp"})}});
