/*
 * Shows two doors, each run by a SwingDoor, and ties one box to the state of the right one. The
 * left door only swings; the right goes through toggleRightDoor, which also shows or hides the box
 * and draws or clears its region. Whether the box was taken is read from the record at each
 * opening, while its alpha tells the tap test whether it can be taken now.
 */
#include "screens/ingamescreens/kitchen/KitchenCabinet.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(KitchenCabinet);

namespace {
constexpr const char* kRecord = "KitchenCabinet";

// Builds all the names of a door from two words. With "left" and "LeftDoor" the region is
// "hit_LeftDoor", its open outline "hit_LeftDoor_open" and its shut picture
// "element_left_door_closed_v001a001".
SwingDoorSetup cabinetDoor(const std::string& side, const std::string& sub) {
    const std::string region = "hit_" + sub;
    return {kRecord,
            sub,
            region,
            region,
            region + "_open",
            "element_" + side + "_door_closed_v001a001",
            "element_" + side + "_door_open_v001a001"};
}
}  // namespace

KitchenCabinet::KitchenCabinet(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::KitchenCabinet) {}

Scene::FileTable KitchenCabinet::files() const {
    return {
        {"kitchenCabinet_01", "KitchenCabinet_SpriteSheet_01.png"},
        {"kitchenCabinet_02", "KitchenCabinet_SpriteSheet_01.xml"},
        {"kitchenCabinet_03", "plate_kitchen_cabinate_001a002.jpg"},
    };
}

void KitchenCabinet::onLoadAssets() {
    addPlate("plate_kitchen_cabinate_001a002");
    // Both doors must exist before the Create calls below, which call build on them, and before
    // isOpen is asked for the box.
    left_ = std::make_unique<SwingDoor>(*this, cabinetDoor("left", "LeftDoor"));
    right_ = std::make_unique<SwingDoor>(*this, cabinetDoor("right", "RightDoor"));
    CreateLeftDoorHit();
    CreateRightDoorHit();
    // The box stands in front of both doors; its region lives only while the right door
    // is open.
    AminoAcids = addElement("element_aminoAcids_v001a001",
                            right_->isOpen() && !pickedUp(*this, kRecord, "AminoAcids"));
    CreateAminoAcidsHit();
    if (!right_->isOpen()) clearRegion("hit_AminoAcids");
    addGoBack(SceneName::Kitchen, GamePlayHandler::KitchenObj);

    // Every test stands by itself, in this order; each door's two outlines are one test.
    setTapMode(TapMode::Independent);
    // The alpha test is needed because the region stays while the door is open, even after the box
    // is taken. Standing before the right door's test, it also still sees alpha 0 on the tap that
    // opens that door, so the box is not taken by the same tap.
    onTap(
        "hit_AminoAcids", [this] { return AminoAcids->alpha() > 0; },
        [this] {
            pickUpTap(*this, kRecord, "AminoAcids", AminoAcids, ItemName::AminoAcids,
                      "element_AminoAcids_inven_v001a001");
        });
    onTap("hit_LeftDoor", [this] {
        sfx().PlaySFX_Thump();
        left_->toggle();
    });
    onTap("hit_RightDoor", [this] { toggleRightDoor(); });
}

void KitchenCabinet::toggleRightDoor() {
    sfx().PlaySFX_Thump();
    // toggle returns the new state, true for open. A box already taken stays at 0 when the door
    // opens again, though its region is drawn.
    if (right_->toggle()) {
        AminoAcids->setAlpha(pickedUp(*this, kRecord, "AminoAcids") ? 0 : 1);
        CreateAminoAcidsHit();
    } else {
        AminoAcids->setAlpha(0);
        clearRegion("hit_AminoAcids");
    }
}

void KitchenCabinet::CreateLeftDoorHit() {
    leftDoor = left_->build();
}
void KitchenCabinet::CreateRightDoorHit() {
    rightDoor = right_->build();
}
void KitchenCabinet::CreateAminoAcidsHit() {
    addRegion("hit_AminoAcids");
}

// The cabinet's doors swing "open" and "close".
MC_RECORD_SHAPE(kRecord, {{"LeftDoor", records::oneOf({"open", "close"})},
                          {"RightDoor", records::oneOf({"open", "close"})},
                          {"AminoAcids", records::oneOf({"PickedUp"})}});
