/*
 * Shows the chest and takes it from locked to open in stages kept under "LockPick" in its record.
 * A screwdriver or hairpin sets "access" and leads to the lock's close-up; once the lock's own
 * record says solved, a delayed call opens the chest and stores "open". After that the lid opens
 * and shuts by taps, and the gem can be taken while it is open. Pictures and tap regions for both
 * lid states are set together in showOpen().
 */
#include "screens/ingamescreens/kidsroom/Chest.h"

#include "Save.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Chest);

namespace {

constexpr const char* kRecord = "Chest";

}  // namespace

Chest::Chest(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Chest) {}

Scene::FileTable Chest::files() const {
    return {
        {"chest_01", "Chest_SpriteSheet.png"},
        {"chest_02", "Chest_SpriteSheet.xml"},
        {"chest_03", "plate_chest_v001a002.jpg"},
    };
}

void Chest::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_chest_v001a002");
    crowBar = addElement("element_crowbar_v001a002", !pickedUp(*this, kRecord, "CrowBar"));
    gem = addElement("element_Gem_v001a002", false);
    lidClosed = addElement("element_lidClosed_v001a002");
    lid_ =
        std::make_unique<Lid>(*this, kRecord, "Lid", "hit_Lid", "hit_Lid", "hit_Lid_open", nullptr);
    // The lid makes the same sound opening and shutting.
    lid_->openSound = lid_->closeSound = &SoundFX::PlaySFX_ChestOpen;
    CreateLidHit(false);
    if (recordIs("LockPick", "Solved", "yes")) {
        if (recordIs(kRecord, "LockPick", "open")) {
            // Only an explicit "closed" shows the chest shut; a missing lid value counts as open.
            showOpen(!recordIs(kRecord, "Lid", "closed"));
        } else {
            // The opening belongs to this close-up: it goes with it when it is left first,
            // and the next visit schedules it again.
            OpeningChest = true;
            delayedCall(kOpeningDelay, [this] {
                // Skips the opening when a departure is already under way, so nothing is stored
                // and the next visit starts it again.
                if (!leaving()) OpenChest();
            });
        }
    }
    CreateCrowHit();
    addGoBack(SceneName::Attic, GamePlayHandler::AtticObj);

    // The record is asked at each tap, so the gem answers only while the lid is stored as open.
    onTap(
        "hit_Gem", [this] { return recordIs(kRecord, "Lid", "open"); },
        [this] { pickUpTap(*this, kRecord, "Gem", gem, ItemName::Gem, "gem_inven_v001a001"); });
    onTap("hit_CrowBar", [this] {
        pickUpTap(*this, kRecord, "CrowBar", crowBar, ItemName::CrowBar,
                  "element_Crowbar_inventory_v001a001");
    });
    onTap("hit_Lid", [this] { tapLid(); });
}

// The old region is cleared first, since both outlines share the name "hit_Lid" and only the one
// for the current state may remain.
void Chest::CreateLidHit(bool open) {
    clearRegion("hit_Lid");
    addRegion("hit_Lid", open ? "hit_Lid_open" : "hit_Lid");
}

void Chest::CreateGemHit() {
    addRegion("hit_Gem");
}

void Chest::CreateCrowHit() {
    addRegion("hit_CrowBar");
}

// The chest shown open (gem inside unless taken) or closed.
void Chest::showOpen(bool open) {
    lidClosed->setAlpha(open ? 0 : 1);
    gem->setAlpha(open && !pickedUp(*this, kRecord, "Gem") ? 1 : 0);
    CreateLidHit(open);
    if (open)
        CreateGemHit();
    else
        clearRegion("hit_Gem");
}

// Both keys are written together: "open" in place of "access" ends the way to the lock's close-up,
// and the stored lid lets tapLid() toggle and the gem be taken.
void Chest::OpenChest() {
    sfx().PlaySFX_ChestOpen();
    sfx().PlaySFX_SuccessLow();
    OpeningChest = false;
    showOpen(true);
    setRecords(kRecord, {{"LockPick", "open"}, {"Lid", "open"}});
    // The opening ends by clearing what the close-up has on the clock; the host's fades,
    // a departure under way among them, run on.
    dropPendingSteps();
}

// The order of the tests matters. With "access" stored, a tap goes to the lock's close-up, or does
// nothing while the opening is due. A stored lid state comes next, and only a chest with neither
// is treated as locked.
void Chest::tapLid() {
    if (recordIs(kRecord, "LockPick", "access")) {
        if (!OpeningChest) FadeOut(SceneName::LockPick, GamePlayHandler::LockPickObj, true);
        return;
    }
    if (recordIs(kRecord, "Lid", "open") || recordIs(kRecord, "Lid", "closed")) {
        showOpen(lid_->toggle());
        return;
    }
    LidHandler();
}

// Tries the two tools in turn and stops at the first that is armed, so one tap uses up one tool at
// most.
void Chest::LidHandler() {
    for (const auto& [item, sub] : {std::pair{ItemName::ScrewDriver, "ScrewDriver"},
                                    std::pair{ItemName::HairPin, "HairPin"}}) {
        if (!isArmed(*this, item)) continue;
        sfx().PlaySFX_ItemPlace();
        sfx().PlaySFX_SuccessLow();
        takeItem(*this, item);
        // Stored before the fade, so later taps on the lid go to the lock's close-up without a
        // tool.
        setRecord(kRecord, "LockPick", "access");
        // the lock pick's own record: the stored one, or a fresh one (never this scene's map)
        const eng::Json* stored = save().RoomRecord("LockPick");
        // Works on a copy of the stored record, so keys already in it, such as the other tool, are
        // kept when it is saved back.
        eng::Json lockPick = stored && stored->is_object() ? *stored : eng::Json::object();
        lockPick[sub] = "attached";
        records::checkWrite("LockPick", sub, lockPick[sub]);
        save().SaveRoomData("LockPick", lockPick);
        FadeOut(SceneName::LockPick, GamePlayHandler::LockPickObj, true);
        return;
    }
    sfx().PlaySFX_LockedDoorTwo();
    // The crowbar is tested before anyArmed(), which would otherwise answer for it with the
    // general remark.
    if (isArmed(*this, ItemName::CrowBar))
        remark("The crowbar isn't working. I'll have to open the lock.");
    else if (anyArmed(*this))
        remark("That doesn't open the chest.");
    else
        remark("It's locked.");
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Chest", {{"CrowBar", records::oneOf({"PickedUp"})},
                          {"Gem", records::oneOf({"PickedUp"})},
                          {"Lid", records::oneOf({"closed", "open"})},
                          {"LockPick", records::oneOf({"access", "open"})}});
