/*
 * Shows the vault door and lets its recess change from a remark into a way to the keypad. The
 * saved record decides both what is drawn at load and what a tap on the recess does, so the two
 * agree after a return to the room.
 */
#include "screens/ingamescreens/underground/Vault.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Vault);

Vault::Vault(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Vault) {}

Scene::FileTable Vault::files() const {
    return {
        {"vault_01", "editor_vault_v002a002.jpg"},
        {"vault_02", "element_calculator_on_v001a001.png"},
    };
}

void Vault::onLoadAssets() {
    addPlate("editor_vault_v002a002");
    // The picture is added even when the calculator is not placed, only hidden, so tapRecess can
    // show it later by its alpha alone.
    calculator =
        addElement("element_calculator_on_v001a001", recordIs(kRecord, "Calculator", "attached"));
    addRegion("hit_history");
    addRegion("hit_calculator");
    addRegion("hit_wheel");
    addGoBack(SceneName::Cave, GamePlayHandler::CaveObj);

    setTapMode(TapMode::Independent);
    onTap("hit_history", [this] { remark("\"History\" is scrawled on the vault door."); });
    onTap("hit_wheel", [this] { remark("It's sealed. I can't turn it."); });
    onTap("hit_calculator", [this] { tapRecess(); });
}

void Vault::tapRecess() {
    // A placed calculator is tested first, so the recess opens the keypad whatever item is armed.
    if (recordIs(kRecord, "Calculator", "attached")) {
        FadeOut(SceneName::Calculator, GamePlayHandler::CalculatorObj, true);
    } else if (isArmed(*this, ItemName::Calculator)) {
        sfx().PlaySFX_ItemPlace();
        takeItem(*this, ItemName::Calculator);
        calculator->setAlpha(1);
        // From this record on, the next tap takes the first branch and later loads draw the
        // calculator in place.
        setRecord(kRecord, "Calculator", "attached");
    } else if (anyArmed(*this)) {
        remark("That doesn't work.");
    } else {
        remark("It looks like where a keypad would go...");
    }
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Vault", {{"Calculator", records::oneOf({"attached"})}});
