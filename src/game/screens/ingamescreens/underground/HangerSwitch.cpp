/*
 * Turns one pull of the lever into a saved fact that the hangar and the hatch's code panel both
 * read. Loading sets the lever's picture and region from the record; pullLever() makes the same
 * change live, saves it, and locks input until the timed return to the hangar. Screen and lever
 * read the record at each tap, so their answers follow it.
 */
#include "screens/ingamescreens/underground/HangerSwitch.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(HangerSwitch);

HangerSwitch::HangerSwitch(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::HangerSwitch) {}

Scene::FileTable HangerSwitch::files() const {
    return {
        {"hangerSwitch_01", "element_switch_open_v001a002.png"},
        {"hangerSwitch_02", "plate_hander_switch_v001a002.jpg"},
    };
}

void HangerSwitch::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_hander_switch_v001a002");
    leverPulled = addElement("element_switch_open_v001a002", false);
    const bool pulled = recordIs("HangerSwitch", "Lever", "open");
    // Picture and region are set from the same flag, so the handle is tapped where it is seen.
    leverPulled->setAlpha(pulled ? 1 : 0);
    CreateLeverHit(pulled);
    addRegion("hit_screen");
    addRegion("hit_buttons");
    addGoBack(SceneName::Hanger, GamePlayHandler::HangerObj);

    onTap("hit_buttons", [this] { remark("I have no idea what these buttons and dials do."); });
    onTap("hit_screen", [this] {
        remark(recordIs("HangerSwitch", "Lever", "open")
                   ? "The screen indicates that the hanger is open."
                   : "The screen indicates that the hanger is closed.");
    });
    onTap("hit_lever", [this] {
        if (recordIs("HangerSwitch", "Lever", "open"))
            remark("The lever will not move.");
        else
            pullLever();
    });
}

void HangerSwitch::CreateLeverHit(bool pulled) {
    // Both areas go by the name "hit_lever", so the one handler serves the lever before and after
    // the pull.
    addRegion("hit_lever", pulled ? "hit_lever_pulled" : "hit_lever");
}

void HangerSwitch::pullLever() {
    sfx().PlaySFX_MetalBoxClose();
    animating = true;
    // While the pull runs nothing answers, the go-back included.
    setModal([](eng::Point, bool) { return true; });
    leverPulled->setAlpha(1);
    CreateLeverHit(true);
    // Saved before the wait begins: if the game ends during it, the lever stays pulled and the
    // next entry to the hangar starts the roof's reveal.
    setRecord("HangerSwitch", "Lever", "open");
    delayedCall(kReturnDelay, [this] {
        sfx().PlaySFX_EnergyPulse();
        sfx().PlaySFX_PowerUp();
        FadeOut(SceneName::Hanger, GamePlayHandler::HangerObj, true);
        animating = false;
        // The lock lasts until the fade back has been asked for; until then no second pull or
        // go-back can cut in.
        clearModal();
    });
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("HangerSwitch", {{"Lever", records::oneOf({"open"})}});
