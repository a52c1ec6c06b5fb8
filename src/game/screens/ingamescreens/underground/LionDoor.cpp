#include "screens/ingamescreens/underground/LionDoor.h"

#include "screens/GamePlayHandler.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(LionDoor);

LionDoor::LionDoor(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::LionDoor) {}

Scene::FileTable LionDoor::files() const {
    return {
        {"lionDoor_01", "LionDoor_SpriteSheet.png"},
        {"lionDoor_02", "LionDoor_SpriteSheet.xml"},
        {"lionDoor_03", "plate_lion_door_v001a002.jpg"},
    };
}

void LionDoor::onLoadAssets() {
    addPlate("plate_lion_door_v001a002");
    rightEye = addElement("element_rightEye_off_v001a001", false);
    glowingEyes = addElement("element_glowingEyes_2", false);
    addRegion("hit_Face");
    addRegion("hit_doorLeft");
    addRegion("hit_doorRight");
    addGoBack(SceneName::Basement, GamePlayHandler::BasementObj);
    // A game saved here after the gem went in: the glow and the return play again.
    if (recordIs(kRecord, "Solved", "yes")) startGlow();

    setTapMode(TapMode::Independent);
    onTap("hit_doorLeft", [this] { lockedDoor(); });
    onTap("hit_doorRight", [this] { lockedDoor(); });
    onTap("hit_Face", [this] { tapFace(); });
}

void LionDoor::onGoBack() {
    if (!Solving) Scene::onGoBack();
}

void LionDoor::lockedDoor() {
    sfx().PlaySFX_LockedDoor();
    remark("The door is locked.");
}

void LionDoor::tapFace() {
    if (isArmed(*this, ItemName::Gem)) {
        sfx().PlaySFX_ItemPlace();
        takeItem(*this, ItemName::Gem);
        startGlow();
        setRecord(kRecord, "Solved", "yes");
        return;
    }
    if (anyArmed(*this)) {
        remark("That item doesn't work.");
        return;
    }
    static const char* const kRemarks[] = {"I think it's some sort of lock.",
                                           "It looks like a gemstone.", "There's an eye missing."};
    const int n = DoorFlag;
    DoorFlag = (DoorFlag + 1) % 3;
    remark(kRemarks[n]);
}

// The eye shows at once; the glow, the wait and the return are the scene's clock entries,
// so they go with it when it is released before the return.
void LionDoor::startGlow() {
    Solving = true;
    rightEye->setAlpha(1);
    delayedCall(kGlowDelay, [this] { GlowEyes(); });
}

void LionDoor::GlowEyes() {
    sfx().PlaySFX_Ohm();
    glowingEyes->setAlpha(0);
    tween(glowingEyes, eng::Prop::Alpha, 1, kGlowFade, eng::Ease::Linear,
          [this] { GlowEyesCallBack(); });
}

void LionDoor::GlowEyesCallBack() {
    delayedCall(kReturnDelay, [this] { BackToBasement(); });
}

void LionDoor::BackToBasement() {
    FadeOut(SceneName::Basement, GamePlayHandler::BasementObj, true);
    Solving = false;
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE(LionDoor::kRecord, {{"Solved", records::oneOf({"yes"})}});
