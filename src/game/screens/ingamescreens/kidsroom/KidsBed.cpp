/*
 * Shows the bed with its pillow on or pushed aside and lets a tap on the pillow swap the two.
 * Loading reads this room's record for the pillow and the box room's record for the pictures
 * beneath it. Each pillow tap then writes the new state and rebuilds picture and touch regions
 * together, so that the box can be tapped only while it is uncovered.
 */
#include "screens/ingamescreens/kidsroom/KidsBed.h"

#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(KidsBed);

namespace {

constexpr const char* kRecord = "KidsBed";
constexpr const char* kPillowOn = "element_pillow_v001a002";
constexpr const char* kPillowOff = "element_pillow_off_v001a002";

}  // namespace

KidsBed::KidsBed(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::KidsBed) {}

Scene::FileTable KidsBed::files() const {
    return {
        {"kidsbed_01", "KidsBed_SpriteSheet_v001a001.png"},
        {"kidsbed_02", "KidsBed_SpriteSheet_v001a001.xml"},
        {"kidsbed_03", "plate_kidsBed_v001a002.jpg"},
    };
}

void KidsBed::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_kidsBed_v001a002");
    dragonFly = addElement("element_bug_v001", false);
    lidOpen = addElement("element_lidOpen_v001a002", false);
    // A missing record leaves the pillow on, so a first visit starts with the box covered.
    pillow_off = hasRecord(kRecord) && recordIs(kRecord, "pillow", "off");
    pillow = addElement(pillow_off ? kPillowOff : kPillowOn);
    CreatePillowHit(pillow_off);
    if (pillow_off) CreateBoxHit();
    // The box pictures are chosen here only, under the pillow.
    if (hasRecord(kRecord) && recordIs("KidsBox", "DragonFly", "attached")) {
        // The open lid wins over the dragonfly: at most one of the two pictures is shown, and with
        // no dragonfly attached both stay hidden.
        if (recordIs("KidsBox", "Lid", "open"))
            lidOpen->setAlpha(1);
        else
            dragonFly->setAlpha(1);
    }
    addGoBack(SceneName::KidsRoom, GamePlayHandler::KidsRoomObj);

    onTap(
        "hit_Box", [this] { return pillow_off; },
        [this] { FadeOut(SceneName::KidsBox, GamePlayHandler::KidsBoxObj, true); });
    onTap("hit_Pillow", [this] { tapPillow(); });
}

void KidsBed::CreatePillowHit(bool off) {
    addRegion("hit_Pillow", off ? "hit_Pillow_off" : "hit_Pillow");
}

void KidsBed::CreateBoxHit() {
    addRegion("hit_Box");
}

void KidsBed::placePillow(bool off) {
    const char* texture = off ? kPillowOff : kPillowOn;
    setPicture(pillow, texture);
    pillow->setName(texture);
    // in front of the box pictures, beneath the regions
    setChildIndex(pillow, getChildIndex(lidOpen.get()) + 1);
}

void KidsBed::tapPillow() {
    sfx().PlaySFX_Thump();
    // The new state is the opposite of the recorded one; without a recorded value the first tap
    // gives "off".
    const bool off = !recordIs(kRecord, "pillow", "off");
    pillow_off = off;
    setRecord(kRecord, "pillow", off ? "off" : "on");
    placePillow(off);
    // Both outlines go under the one region name, so the old one is cleared before the other is
    // added.
    clearRegion("hit_Pillow");
    CreatePillowHit(off);
    if (off)
        CreateBoxHit();
    else
        clearRegion("hit_Box");
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE(kRecord, {{"pillow", records::oneOf({"off", "on"})}});
