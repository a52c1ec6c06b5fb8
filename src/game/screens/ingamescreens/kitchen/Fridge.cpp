/*
 * Keeps each door and the bottle in a flag read from the record at build, and from then on changes
 * flag, picture and record together in the tap handlers. Taps go down one chain, so the order of
 * the onTap calls decides what a tap reaches. The sink stores nothing: its water is a pair of
 * tweens, the second started by the end of the first, with waterAnimating barring a new run
 * meanwhile.
 */
#include "screens/ingamescreens/kitchen/Fridge.h"

#include <string>

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Fridge);

namespace {
constexpr const char* kRecord = "Fridge";
}  // namespace

Fridge::Fridge(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Fridge) {}

Scene::FileTable Fridge::files() const {
    return {
        {"fridge_01", "plate_fridge_v001a003.jpg"},
        {"fridge_02", "Fridge_SpriteSheet.png"},
        {"fridge_03", "Fridge_SpriteSheet.xml"},
    };
}

void Fridge::onLoadAssets() {
    addPlate("plate_fridge_v001a003");
    // The three flags are read first because the pictures and the door outlines below are chosen
    // from them.
    BottlePickedUp = pickedUp(*this, kRecord, "OrangeBottle");
    LowerDoorOpen = doorIsOpen(*this, kRecord, "LowerDoor");
    UpperDoorOpen = doorIsOpen(*this, kRecord, "UpperDoor");
    orangeBottle = addElement("element_green_bottle_v002a002", !BottlePickedUp);
    lowerDoor_closed = addElement("element_lower_door_closed_fridge_v001a002", !LowerDoorOpen);
    lowerDoor_open = addElement("element_lower_door_open_fridge_v001a002", LowerDoorOpen);
    upperDoor_closed = addElement("element_upper_door_closed_fridge_v001a002", !UpperDoorOpen);
    upperDoor_open = addElement("element_upper_door_open_fridge_v001a002", UpperDoorOpen);
    water = addElement("WaterFlow", false);
    CreateUpperDoorHit(UpperDoorOpen);
    CreateLowerDoorHit(LowerDoorOpen);
    CreateOrangeBottleHit();
    CreateSinkHit();
    CreateFoodHit();
    addGoBack(SceneName::Kitchen, GamePlayHandler::KitchenObj);

    // One chain: the first region that holds the tap acts. The bottle lies inside the
    // closed freezer door, the food inside the closed lower door, so a closed door opens
    // first.
    setTapMode(TapMode::Chain);
    onTap("hit_upperDoor", [this] { UpperDoorHandler(); });
    onTap("hit_lowerDoor", [this] { LowerDoorHandler(); });
    onTap("hit_orangeBottle", [this] { OrangeBottleHandler(); });
    onTap("hit_food", [this] { remark("Many healthy choices."); });
    onTap("hit_sink", [this] { SinkHandler(); });
}

// The region keeps one name in both states and only its outline changes, so the single onTap test
// serves the door open and shut.
void Fridge::CreateUpperDoorHit(bool open) {
    addRegion("hit_upperDoor", open ? "hit_upperDoor_open" : "hit_upperDoor");
}
void Fridge::CreateLowerDoorHit(bool open) {
    addRegion("hit_lowerDoor", open ? "hit_lowerDoor_open" : "hit_lowerDoor");
}
void Fridge::CreateOrangeBottleHit() {
    addRegion("hit_orangeBottle");
}
void Fridge::CreateSinkHit() {
    addRegion("hit_sink");
}
void Fridge::CreateFoodHit() {
    addRegion("hit_food");
}

// `flag` is a reference to the scene's own member, so the flip lasts. For a shut lower door it
// becomes true: the open picture goes to 1, the closed one to 0, the outline becomes
// "hit_lowerDoor_open" and "open" is stored. The word for shut is "close", not "closed", to match
// the record shape below.
void Fridge::toggleDoor(bool& flag, const char* sub, const std::shared_ptr<eng::Image>& closedPic,
                        const std::shared_ptr<eng::Image>& openPic, const char* region) {
    flag = !flag;
    if (flag)
        sfx().PlaySFX_FridgeOpen();
    else
        sfx().PlaySFX_FridgeClose();
    openPic->setAlpha(flag ? 1 : 0);
    closedPic->setAlpha(flag ? 0 : 1);
    redrawRegion(region, flag ? std::string(region) + "_open" : std::string(region));
    setRecord(kRecord, sub, flag ? "open" : "close");
}

void Fridge::UpperDoorHandler() {
    toggleDoor(UpperDoorOpen, "UpperDoor", upperDoor_closed, upperDoor_open, "hit_upperDoor");
}

void Fridge::LowerDoorHandler() {
    toggleDoor(LowerDoorOpen, "LowerDoor", lowerDoor_closed, lowerDoor_open, "hit_lowerDoor");
}

// The bottle is given first, then its taking is stored.
void Fridge::OrangeBottleHandler() {
    // The region is drawn even when the bottle is gone, so this test is what keeps a later tap
    // from giving a second bottle.
    if (BottlePickedUp) return;
    BottlePickedUp = true;
    orangeBottle->setAlpha(0);
    giveItem(*this, ItemName::OrangeBottle, "element_GreenBottle_v002a001");
    setRecord(kRecord, "OrangeBottle", "PickedUp");
}

// An armed bucket or pot gets its remark even while water runs. Otherwise a tap during a run is
// ignored, so runs do not pile up. A run fades to 1 and then, by the default FadeTo, back to 0:
// two halves of 1.5 seconds, 3 in all.
void Fridge::SinkHandler() {
    if (isArmed(*this, ItemName::Bucket)) {
        remark("The bucket has a hole in the bottom");
    } else if (isArmed(*this, ItemName::Pot)) {
        remark("The pot is too large and cannot fit into the sink.");
    } else if (!waterAnimating) {
        sfx().PlaySFX_WaterFlow();
        AnimateWater([this] { AnimateWater(); }, 1);
    }
}

// The water's tween belongs to the scene: a run still going when the scene goes ends there.
void Fridge::AnimateWater(std::function<void()> callback, float FadeTo) {
    waterAnimating = true;
    tween(water, eng::Prop::Alpha, FadeTo, kWaterFade, eng::Ease::Linear,
          [this, callback = std::move(callback)] {
              // The flag drops before the callback, which may start the second half and raise it
              // again. In the reverse order the flag would end up false during the fade-out, and a
              // tap could start another run over it.
              waterAnimating = false;
              if (callback) callback();
          });
}

// The fridge's doors are saved "open" or "close".
MC_RECORD_SHAPE("Fridge", {{"UpperDoor", records::oneOf({"open", "close"})},
                           {"LowerDoor", records::oneOf({"open", "close"})},
                           {"OrangeBottle", records::oneOf({"PickedUp"})}});
