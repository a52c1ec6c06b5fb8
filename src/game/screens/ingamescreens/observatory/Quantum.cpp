/*
 * Runs a lid and a tube slot from one record word. Inserting the tube writes "attached", closing
 * the lid over it writes "green" and leaves the scene, opening the lid again turns "green" back
 * into "attached", and taking the tube out writes "PickedUp". LidOpen tells which lid region is in
 * use and whether the receiver answers, and Animating blocks taps during the fades. The pictures
 * lie stacked and are switched by their alpha, so a handler that changes the state must also set
 * the layers that show it.
 */
#include "screens/ingamescreens/observatory/Quantum.h"

#include "screens/GamePlayHandler.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Quantum);

namespace {
constexpr const char* kRecord = "Quantum";
constexpr const char* kTube = ItemName::PowerTube;
}  // namespace

Quantum::Quantum(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Quantum) {}

Scene::FileTable Quantum::files() const {
    return {
        {"quantum_01", "Quantum_SpriteSheet_01.ktx"},
        {"quantum_02", "Quantum_SpriteSheet_01.xml"},
        {"quantum_03", "Quantum_SpriteSheet_02.ktx"},
        {"quantum_04", "Quantum_SpriteSheet_02.xml"},
    };
}

// The sub-key is "PowerTubed", not the item's name; the writes and the record shape below use the
// same spelling, and a mismatch would make the word read as absent.
bool Quantum::tubeIs(const char* word) const {
    return recordIs(kRecord, "PowerTubed", word);
}

void Quantum::setPicture(const std::shared_ptr<eng::Image>& pic, const std::string& texture) {
    pic->setTexture(assets.getTexture(texture));
    pic->readjustSize();
    if (auto place = layout().picture(texture)) pic->setPosition(place->x, place->y);
}

void Quantum::onLoadAssets() {
    // Red swaps the textures inside bg and lid instead of adding pictures, so the code that shows
    // and hides these two works for either colour.
    const bool red = recordIs("Telescope", "Red", "yes");
    addPlate("plate_quantum_blue_closed_v001a002");
    if (red) setPicture(bg, "plate_quantum_red_closed_v001a002");
    lid = addElement("element_quantum_blue_open_v001a001", false);
    if (red) setPicture(lid, "element_quantum_red_open_v001a001");
    lid->setSmoothing(false);
    bgYellow = addElement("plate_quantum_yellow_closed_v001a002", tubeIs("attached"));
    lidYellow = addElement("element_quantum_yellow_open_v001a001", false);
    bgGreen = addElement("plate_quantum_green_closed_v001a002", tubeIs("green"));

    // "attached" means a tube in the slot under an open lid, so this visit starts with LidOpen set
    // and both regions in place. For "green" the lid starts closed.
    if (tubeIs("attached")) {
        LidOpen = true;
        CreateLidHit(true);
        CreateReceiverHit();
    } else {
        CreateLidHit(false);
    }
    CreateBodyHit();

    setTapMode(TapMode::Independent);
    onTap("hit_body", [this] { bodyRemark(); });
    onTap(
        "hit_Receiver", [this] { return LidOpen; }, [this] { receiverTap(); });
    onTap("hit_Lid", [this] { lidTap(); });
    addGoBack(SceneName::Telescope, GamePlayHandler::TelescopeObj);
    setModal([this](eng::Point, bool) { return Animating; });
}

// Both forms are registered under the name hit_Lid, so the one tap handler serves the open and the
// closed lid.
void Quantum::CreateLidHit(bool open) {
    addRegion("hit_Lid", open ? "hit_Lid_open" : "hit_Lid");
}
void Quantum::CreateReceiverHit() {
    addRegion("hit_Receiver");
}
void Quantum::CreateBodyHit() {
    addRegion("hit_body");
}

// The lid closes only for show. The record stays "attached", so this way out doesn't power
// anything up as lidTap does, and the next visit finds the lid open again.
void Quantum::onGoBack() {
    sfx().PlaySFX_Powm();
    if (LidOpen) sfx().PlaySFX_MetalBoxClose();
    lid->setAlpha(0);
    if (tubeIs("attached")) lidYellow->setAlpha(1);
    FadeOut(SceneName::Telescope, GamePlayHandler::TelescopeObj, true);
}

void Quantum::bodyRemark() {
    const char* text = "The large metal and glass cylinder. It glows blue.";
    // The order matters: a missing Telescope record settles the text first, and the tube's state
    // is tested before "Red", which may still be "yes" once the tube is in.
    if (!hasRecord("Telescope"))
        text = "The large metal and glass cylinder. It glows blue.";
    else if (tubeIs("attached"))
        text = "The cylinder is a bight yellow.";
    else if (tubeIs("green"))
        text = "The power cylinder is glowing green and emitting a faint but steady hum.";
    else if (recordIs("Telescope", "Red", "yes"))
        text =
            "The large metal and glass cylinder is glowing red. It seems to be a power coverter.";
    remark(text);
}

void Quantum::receiverTap() {
    const bool tubeArmed = isArmed(*this, kTube);
    // With the discs solved, an armed tube is tried first; after that a tap takes out a tube that
    // is in place, whatever else is armed, and only an empty slot gives a remark. Unsolved discs
    // lead to remarks alone.
    if (recordIs("FourDisc", "Solved", "yes")) {
        if (tubeArmed)
            insertTube();
        else if (tubeIs("attached"))
            takeTubeOut();
        else if (anyArmed(*this))
            remark("That doesn't fit.");
        else if (hasRecord(kRecord))
            remark("There's what looks like a slot to insert something long and cylindrical.");
        else
            remark("There's what like a slot to insert something long and cylindrical.");
        return;
    }
    if (tubeArmed)
        remark(
            "It seems like the glowing tube should go here, but its blocked from fitting "
            "properly.");
    else if (anyArmed(*this))
        remark("That item doesn't fit inside.");
    else
        remark("There's an opening in the center for a long cylindrical object.");
}

void Quantum::insertTube() {
    sfx().PlaySFX_Thump();
    sfx().PlaySFX_ItemPlace();
    takeItem(*this, kTube);
    // Animating is set before the fade so that a tap on the lid can't start the power-up on top of
    // it. The alpha goes to 0 first to give the fade its starting point.
    Animating = true;
    setRecord(kRecord, "PowerTubed", "attached");
    bgYellow->setAlpha(0);
    tween(bgYellow, eng::Prop::Alpha, 1, kFade, eng::Ease::Linear, [this] { Animating = false; });
}

void Quantum::takeTubeOut() {
    sfx().PlaySFX_AirRelease();
    giveItem(*this, kTube, "element_PowerTube_Filled_inven_v001a001");
    // After a visit that began with the tube in place, lid is still hidden, because the yellow
    // picture stood in for it. It has to be shown here, or the open cylinder would look closed.
    bg->setAlpha(1);
    lid->setAlpha(1);
    bgYellow->setAlpha(0);
    setRecord(kRecord, "PowerTubed", "PickedUp");
}

void Quantum::lidTap() {
    if (!LidOpen) {
        sfx().PlaySFX_MetalBoxOpen();
        LidOpen = true;
        // Opening a green cylinder brings back the yellow open look. The record is changed only at
        // the end, since the test there still needs to find "green".
        if (tubeIs("green")) {
            lidYellow->setAlpha(0);
            bgYellow->setAlpha(1);
            bgGreen->setAlpha(0);
        } else {
            lid->setAlpha(1);
        }
        // The closed region is dropped before the open one is added under the same name.
        clearRegion("hit_Lid");
        CreateReceiverHit();
        CreateLidHit(true);
        if (tubeIs("green")) setRecord(kRecord, "PowerTubed", "attached");
        return;
    }
    sfx().PlaySFX_MetalBoxClose();
    LidOpen = false;
    clearRegion("hit_Lid");
    clearRegion("hit_Receiver");
    CreateLidHit(false);
    // Closing an empty cylinder ends here, with no power-up and no change to the record.
    if (!tubeIs("attached")) {
        lid->setAlpha(0);
        return;
    }
    // The power-up: the tube is locked in under the lid.
    Animating = true;
    lidYellow->setAlpha(1);
    // "green" is written before the fade, so the power-up counts even if the fade doesn't finish.
    // The exit waits in the callback, which lets the full 1.5 s be seen.
    setRecord(kRecord, "PowerTubed", "green");
    sfx().PlaySFX_PowerUp();
    bgGreen->setAlpha(0);
    tween(bgGreen, eng::Prop::Alpha, 1, kFade, eng::Ease::Linear, [this] {
        Animating = false;
        sfx().PlaySFX_ComputerBeepsTwo();
        FadeOut(SceneName::Telescope, GamePlayHandler::TelescopeObj, true);
    });
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE(kRecord, {{"PowerTubed", records::oneOf({"attached", "green", "PickedUp"})}});
