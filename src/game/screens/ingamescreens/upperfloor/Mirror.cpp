#include "screens/ingamescreens/upperfloor/Mirror.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Mirror);

namespace {
constexpr const char* kClosed = "element_mirror_closed_v001a003";
constexpr const char* kOpen = "element_mirror_opened_v001a001";
}  // namespace

Mirror::Mirror(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Mirror) {}

Scene::FileTable Mirror::files() const {
    return {
        {"mirror_01", "plate_mirror_v001a002.jpg"},
        {"mirror_02", "Mirror_SpriteSheet.png"},
        {"mirror_03", "Mirror_SpriteSheet.xml"},
    };
}

void Mirror::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_mirror_v001a002");
    HairPin = addElement("element_hairPin_v001a001", false);
    const bool open = recordIs(kRecord, "Door", "open");
    door = addElement(open ? kOpen : kClosed);
    CreateDoorHit(open);
    water = addElement("waterflow_v001a002", false);
    for (const char* r : {"hit_Sink", "hit_bathtub", "hit_toothbrush", "hit_soap"}) addRegion(r);
    addGoBack(SceneName::BathRoom, GamePlayHandler::BathRoomObj);

    // Four groups, each tested on its own; none of their regions reaches the go-back.
    onTap("hit_toothbrush", [this] { remark("A tooth brush."); });
    onTap("hit_soap", [this] { remark("A bar of soap."); });
    onTap("hit_Sink", [this] { tapSink(); });
    // The hair pin is tested before the door, so the tap that opens the door never takes it.
    onTap(
        "hit_HairPin", [this] { return doorOpen(); },
        [this] {
            pickUpTap(*this, kRecord, "HairPin", HairPin, ItemName::HairPin,
                      "element_HairPin_inven_v001a001");
        });
    // Where the open door reaches over the bath tub's corner, the door answers: the corner
    // is asked first, against the door's outline as the tap found it.
    onTap(
        "hit_bathtub", [this] { return touches.empty() || !inRegion("hit_Door", tapPoint()); },
        [this] { remark("A shower curtain."); });
    onTap("hit_Door", [this] { swingDoor(); });
}

eng::Point Mirror::tapPoint() const {
    return {touches.front().globalX, touches.front().globalY};
}

void Mirror::CreateDoorHit(bool open) {
    clearRegion("hit_Door");
    addRegion("hit_Door", open ? "hit_Door_open" : "hit_Door");
    if (open) {
        HairPin->setAlpha(pickedUp(*this, kRecord, "HairPin") ? 0 : 1);
        addRegion("hit_HairPin");
    } else {
        HairPin->setAlpha(0);
        clearRegion("hit_HairPin");
    }
}

void Mirror::swingDoor() {
    sfx().PlaySFX_Thump();
    const bool open = !doorOpen();
    setRecord(kRecord, "Door", open ? "open" : "close");
    setPicture(door, open ? kOpen : kClosed);
    CreateDoorHit(open);
}

void Mirror::tapSink() {
    if (isArmed(*this, ItemName::Pot)) {
        remark("The pot is too large for the sink.");
    } else if (isArmed(*this, ItemName::Bucket)) {
        remark("The bucket is too large for the sink.");
    } else if (!waterAnimating) {
        sfx().PlaySFX_WaterFlow();
        AnimateWater(true, 1);
    }
}

void Mirror::AnimateWater(bool thenEmpty, float FadeTo) {
    waterAnimating = true;
    tween(water, eng::Prop::Alpha, FadeTo, kHalfRun, eng::Ease::Linear, [this, thenEmpty] {
        waterAnimating = false;
        if (thenEmpty) AnimateWater(false, 0);
    });
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Mirror", {{"Door", records::oneOf({"open", "close"})},
                           {"HairPin", records::oneOf({"PickedUp"})}});
