/*
 * Lets the cabinet door swing and the bucket behind it be taken. The door's state lives in three
 * places that swingDoor changes together: the saved record, the lid's picture and the tap regions.
 * Loading rebuilds the last two from the record; afterwards doorOpen() reads the state back from
 * the picture.
 */
#include "screens/ingamescreens/upperfloor/BathRoomCabinet.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(BathRoomCabinet);

namespace {
constexpr const char* kClosed = "element_cabinate_door_on_v001a001";
// doorOpen() knows this picture by its width alone, which must equal kOpenWidth; with another
// width the door would always read as closed.
constexpr const char* kOpen = "element_cabinate_door_open_v001a001";
}  // namespace

BathRoomCabinet::BathRoomCabinet(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::BathRoomCabinet) {}

Scene::FileTable BathRoomCabinet::files() const {
    return {
        {"bathroomCabinet_01", "plate_bathroom_cabinate_v001a002.jpg"},
        {"bathroomCabinet_02", "BathroomCabinet_SpriteSheet.png"},
        {"bathroomCabinet_03", "BathroomCabinet_SpriteSheet.xml"},
    };
}

void BathRoomCabinet::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_bathroom_cabinate_v001a002");
    // Added before the lid so that the door is drawn over it, and hidden until an open door calls
    // for it.
    Bucket = addElement("element_bucket_v001a001", false);
    const bool open = recordIs(kRecord, "Cabinet", "open");
    lid = addElement(open ? kOpen : kClosed);
    CreateCabinetHit(open);
    if (open) Bucket->setAlpha(pickedUp(*this, kRecord, "Bucket") ? 0 : 1);
    addGoBack(SceneName::BathRoom, GamePlayHandler::BathRoomObj);

    // The bucket is tested before the door, so the tap that opens the door never takes it.
    onTap(
        "hit_Bucket", [this] { return doorOpen(); },
        [this] {
            pickUpTap(*this, kRecord, "Bucket", Bucket, ItemName::Bucket,
                      "element_Bucket_inven_v001a001");
        });
    onTap("hit_Lid", [this] { swingDoor(); });
}

// Here off means that the door is open. The lid's region keeps its name but takes the outline of
// the open or the closed door, and the bucket's region exists only while the door is open.
void BathRoomCabinet::CreateCabinetHit(bool off) {
    clearRegion("hit_Lid");
    addRegion("hit_Lid", off ? "hit_Lid_open" : "hit_Lid");
    if (off)
        addRegion("hit_Bucket");
    else
        clearRegion("hit_Bucket");
}

void BathRoomCabinet::swingDoor() {
    sfx().PlaySFX_Thump();
    // The new state must be worked out before setPicture, since doorOpen() looks at the picture.
    // From closed, doorOpen() is false, so open becomes true and the record, picture and regions
    // all follow it.
    const bool open = !doorOpen();
    setRecord(kRecord, "Cabinet", open ? "open" : "close");
    setPicture(lid, open ? kOpen : kClosed);
    CreateCabinetHit(open);
    // Closed, the bucket keeps its state beneath the door, which covers it.
    if (open) Bucket->setAlpha(pickedUp(*this, kRecord, "Bucket") ? 0 : 1);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("BathRoomCabinet", {{"Bucket", records::oneOf({"PickedUp"})},
                                    {"Cabinet", records::oneOf({"open", "close"})}});
