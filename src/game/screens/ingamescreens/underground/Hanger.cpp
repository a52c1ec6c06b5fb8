/*
 * Builds the hangar from three saved records: the lever's, the roof's and the hatch door's. Only
 * the roof's is written here, by OpenRoof(); the lever and door records are changed in the scenes
 * that "hit_HangerSwitch" and "hit_Hatch" lead to, and their effect shows when this scene loads
 * again. The remaining taps give remarks, two of which rotate through counters.
 */
#include "screens/ingamescreens/underground/Hanger.h"

#include "Clues.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Hanger);

Hanger::Hanger(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Hanger) {}

Scene::FileTable Hanger::files() const {
    return {
        {"hanger_01", "Hanger_SpriteSheet_01.png"},
        {"hanger_02", "Hanger_SpriteSheet_01.xml"},
        {"hanger_03", "plate_hanger_v001a002.jpg"},
    };
}

void Hanger::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_hanger_v001a002");
    roof = addElement("roof_v001a002", true);
    switchPic = addElement("element_switch_v001a002", false);
    hatchPic = addElement("element_hatch_v001a001", false);
    addRegion("hit_Hatch");
    addRegion("hit_HangerSwitch");
    // The lever governs the roof. Not pulled, the roof stays shown; pulled with "Roof" saved as
    // open, it is hidden at once; pulled with "Roof" still absent, this is the entry that plays
    // the reveal.
    if (recordIs("HangerSwitch", "Lever", "open")) {
        switchPic->setAlpha(1);
        if (recordIs("Hanger", "Roof", "open"))
            roof->setAlpha(0);
        else
            OpenRoof();
    }
    // The picture follows the record only at load, which is enough because the door opens while
    // the Hatch scene is showing.
    if (recordIs("Hatch", "Door", "open")) hatchPic->setAlpha(1);
    addRegion("hit_wall");
    addRegion("hit_rocket");
    addRegion("hit_capsule");
    addRegion("hit_roof");
    addGoBack(SceneName::Tunnel, GamePlayHandler::TunnelObj);

    onTap("hit_rocket", [this] { rocketRemark(); });
    onTap("hit_capsule", [this] { capsuleRemark(); });
    onTap("hit_roof", [this] {
        // Read at the tap, not at load. The reveal saves "open" when it starts, so a tap while the
        // roof is still fading already gets the night sky remark.
        remark(recordIs("Hanger", "Roof", "open") ? "The dome's roof is open to the night sky."
                                                  : "The opening to the hanger dome is closed.");
    });
    onTap("hit_wall",
          [this] { remark("The walls here must bear an incredible amount of force."); });
    onTap("hit_HangerSwitch",
          [this] { FadeOut(SceneName::HangerSwitch, GamePlayHandler::HangerSwitchObj, true); });
    onTap("hit_Hatch", [this] {
        sfx().PlaySFX_MetalSteps();
        FadeOut(SceneName::Hatch, GamePlayHandler::HatchObj, true);
    });
}

void Hanger::onGoBack() {
    // The override adds the sound and names its target itself, so a change of exit has to be made
    // here as well as in addGoBack().
    sfx().PlaySFX_Powm();
    FadeOut(SceneName::Tunnel, GamePlayHandler::TunnelObj, false);
}

void Hanger::rocketRemark() {
    // Counts 0 and 1 share the first remark and 2 gives the second: five taps say big, big,
    // section, big, big.
    remark(flag_rocket < 2 ? "That is a big rocket." : "This looks like the propsultion section.");
    flag_rocket = (flag_rocket + 1) % 3;
}

void Hanger::capsuleRemark() {
    switch (flag_capsuleRead) {
        case 0:
            remark("I think that's life support area of the rocket.");
            break;
        case 1:
            // The letters come from the shared clue constant, so the remark follows if that
            // changes. They are heard on the second tap of each round of three.
            remark("Three capital letters are painted on the capsule's side: " +
                   std::string(clues::kCapsuleLetters) + ".");
            break;
        default:
            remark("I believe that it is the launch capsule.");
            break;
    }
    flag_capsuleRead = (flag_capsuleRead + 1) % 3;
}

// The roof's reveal: saved as open before anything moves, so leaving (or quitting) during
// it never plays it again. Its steps belong to the scene and go with it.
void Hanger::OpenRoof() {
    // Counted from this call, the first release sounds at 0, the stone drags and the fade begins
    // at 1.2, and the closing sounds come when the fade ends, at 1.2 + 1.5 = 2.7.
    sfx().PlaySFX_AirRelease();
    delayedReveal(
        *this, kRoofDelay, "Hanger", "Roof", "open",
        [this] {
            sfx().PlaySFX_StoneDrag();
            tween(roof, eng::Prop::Alpha, 0, kRoofFade, eng::Ease::Linear, [this] {
                sfx().PlaySFX_AirRelease();
                sfx().PlaySFX_EnergyPulse();
            });
        },
        RevealFlag::AtStart);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Hanger", {{"Roof", records::oneOf({"open"})}});
