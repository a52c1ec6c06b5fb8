/*
 * Runs the box as two stages on a single lid region: first the dragonfly has to be placed, then
 * taps toggle the lid. Loading restores both stages from the record and hands them to showOpen,
 * which sets pictures and regions together. The key can be picked up only while the lid is open,
 * and its record entry decides whether it is drawn again.
 */
#include "screens/ingamescreens/kidsroom/KidsBox.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(KidsBox);

namespace {

constexpr const char* kRecord = "KidsBox";

}  // namespace

KidsBox::KidsBox(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::KidsBox) {}

Scene::FileTable KidsBox::files() const {
    return {
        {"kidsbox_01", "element_bug_v001a001.png"},
        {"kidsbox_02", "element_lid_closed_v001a001.png"},
        {"kidsbox_03", "element_MomsKey_v001a002.png"},
        {"kidsbox_04", "plate_kidsbox_v001a002.jpg"},
    };
}

void KidsBox::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_kidsbox_v001a002");
    lidClosed = addElement("element_lid_closed_v001a001");
    key = addElement("element_MomsKey_v001a002", false);
    dragonFly = addElement("element_bug_v001a001", false);
    lid_ =
        std::make_unique<Lid>(*this, kRecord, "Lid", "hit_Lid", "hit_Lid", "hit_Lid_open", nullptr);
    DragonFlyAttached = recordIs(kRecord, "DragonFly", "attached");
    // The lid's stored state counts only with the dragonfly attached; otherwise the box is shown
    // closed.
    showOpen(DragonFlyAttached && lid_->isOpen());
    addGoBack(SceneName::KidsBed, GamePlayHandler::KidsBedObj);

    onTap(
        "hit_Key", [this] { return LidOpen && hasRecord(kRecord); },
        [this] {
            pickUpTap(*this, kRecord, "Key", key, ItemName::MomsKey,
                      "element_inven_momsKey_v001a001");
        });
    onTap("hit_Lid", [this] { tapLid(); });
}

void KidsBox::CreateLidHit(bool open) {
    clearRegion("hit_Lid");
    addRegion("hit_Lid", open ? "hit_Lid_open" : "hit_Lid");
}

void KidsBox::CreateKeyHit() {
    addRegion("hit_Key");
}

// The pictures and regions of the box shown open or closed.
void KidsBox::showOpen(bool open) {
    // LidOpen is set with the pictures because the key's tap condition reads it.
    LidOpen = open;
    lidClosed->setAlpha(open ? 0 : 1);
    dragonFly->setAlpha(!open && DragonFlyAttached ? 1 : 0);
    // The key's picture depends on the record as well as the lid, so a key already taken does not
    // reappear on reopening.
    key->setAlpha(open && !pickedUp(*this, kRecord, "Key") ? 1 : 0);
    CreateLidHit(open);
    if (open)
        CreateKeyHit();
    else
        clearRegion("hit_Key");
}

void KidsBox::tapLid() {
    // Placing the dragonfly returns before the toggle, so that tap leaves the box closed and the
    // next one opens it.
    if (!DragonFlyAttached) {
        if (!isArmed(*this, ItemName::DragonFly)) {
            remark("The orante box has a depression in the shape of a dragonfly.");
            return;
        }
        sfx().PlaySFX_ItemPlace();
        DragonFlyAttached = true;
        dragonFly->setAlpha(1);
        takeItem(*this, ItemName::DragonFly);
        setRecord(kRecord, "DragonFly", "attached");
        return;
    }
    const bool open = lid_->toggle();
    // The success sound accompanies each opening for as long as the key is still inside.
    if (open && !pickedUp(*this, kRecord, "Key")) sfx().PlaySFX_SuccessLow();
    showOpen(open);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("KidsBox", {{"DragonFly", records::oneOf({"attached"})},
                            {"Key", records::oneOf({"PickedUp"})},
                            {"Lid", records::oneOf({"closed", "open"})}});
