/*
 * Builds the room's pictures from the saved record and then lets each tap act on the armed item
 * and on that record. Most taps write the record as soon as they succeed, not when the fade ends,
 * so a reload in mid-animation comes up in the finished state. The burner tap starts a chain of
 * timed fades that ends by setting redBeekerReady, the flag that lets the beaker fill the pipette;
 * loading a burned record sets the same flag directly. The filled pipette then reddens the test
 * tube, which can be picked up from that moment on.
 */
#include "screens/ingamescreens/lab/ChemSet.h"

#include "engine/platform.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/Inventory.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(ChemSet);

ChemSet::ChemSet(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::ChemSet) {}

Scene::FileTable ChemSet::files() const {
    return {
        {"chemset_01", "ChemSet_SpriteSheet_01.png"},
        {"chemset_02", "ChemSet_SpriteSheet_01.xml"},
        {"chemset_03", "plate_chem_set_v001a004.jpg"},
    };
}

void ChemSet::onLoadAssets() {
    addPlate("plate_chem_set_v001a004");
    blueLiquid = addElement("element_blue_liquid_v001a001");
    blueSpiral = addElement("element_blue_spiral_v001a001", false);
    greenBeeker = addElement("element_green_beekers_v001a001", false);
    pinkSpiral = addElement("element_pink_spiral_v001a001", false);
    redBeeker = addElement("element_red_beeker_v001a001", false);
    oil = addElement("element_oil_v001a001", false);
    // The pick-ups are shown only while the record does not have them as taken. Pictures added
    // with a plain false start hidden and wait for a fade or for the record checks below.
    Pipette = addElement("element_pipette_v001a001", !pickedUp(*this, kRecord, "Pipette"));
    YellowTestTube = addElement("element_yellow_testtube_v001a001");
    RedTestTube = addElement("element_red_testtube_v001a001", false);
    EmptyTestTube =
        addElement("element_empty_test_tube_v001a001", !pickedUp(*this, kRecord, "EmptyTestTube"));
    fire = addElement("fire_v001a001", false);

    // These two checks must stay in this order. Burning does not clear the "attached" word, so a
    // burned room has both records: the first check shows the oil and the second hides it again.
    // The burned case then shows the end of the chain, the filled beaker, without playing it.
    if (recordIs(kRecord, "Oil", "attached")) oil->setAlpha(1);
    if (recordIs(kRecord, "Burned", "yes")) {
        oil->setAlpha(0);
        blueLiquid->setAlpha(0);
        redBeeker->setAlpha(1);
        redBeekerReady = true;
    }
    // "Red" and "PickedUp" share one key, so at most one of these lines applies. For "Red" the red
    // tube is shown over the yellow one, which stays visible; for "PickedUp" the red tube is
    // hidden already and only the yellow one has to go.
    if (recordIs(kRecord, "RedTestTube", "Red")) RedTestTube->setAlpha(1);
    if (pickedUp(*this, kRecord, "RedTestTube")) YellowTestTube->setAlpha(0);

    for (const char* r : {"hit_Pipette", "hit_burnArea", "hit_redBeeker", "hit_EmptyTestTube",
                          "hit_RedTestTube", "hit_various", "hit_various_two"})
        addRegion(r);
    onTap("hit_various", [this] { remark("Various pieces of chemestry equipment."); });
    onTap("hit_various_two",
          [this] { remark("Flasks, beakers, test tubes and other pieces chemestry equipment."); });
    onTap("hit_RedTestTube", [this] { testTubeTap(); });
    onTap("hit_burnArea", [this] { burnerTap(); });
    onTap("hit_redBeeker", [this] { beakerTap(); });
    onTap("hit_Pipette", [this] {
        pickUpTap(*this, kRecord, "Pipette", Pipette, ItemName::Pipette,
                  "element_pipette_iven_v001a001");
    });
    onTap("hit_EmptyTestTube", [this] { EmptyTestubeHandler(); });
    addGoBack(SceneName::Lab, GamePlayHandler::LabObj);
}

// One record key carries the tube through three states: absent while yellow, "Red" once the
// pipette is emptied into it, and "PickedUp" when taken. A tube that is gone matches neither of
// the last two branches, so tapping its place without the filled pipette says nothing.
void ChemSet::testTubeTap() {
    if (isArmed(*this, ItemName::PipetteFilled)) {
        setRecord(kRecord, "RedTestTube", "Red");
        takeItem(*this, ItemName::PipetteFilled);
        RedTestTubeAnimation();
    } else if (recordIs(kRecord, "RedTestTube", "Red")) {
        // The pick-up ends the colour change: a tube that is gone does not go on reddening.
        if (redFade_) eng::platform().clock().remove(redFade_);
        // Zero means that no fade is running. The finished fade resets the id in the same way, so
        // the check above acts only on a live one.
        redFade_ = 0;
        // Both pictures have to go: the red tube was only faded in over the yellow one, which
        // would otherwise stay behind in the rack.
        YellowTestTube->setAlpha(0);
        RedTestTube->setAlpha(0);
        setRecord(kRecord, "RedTestTube", "PickedUp");
        giveItem(*this, ItemName::RedTestTube, "element_RedTestTube_inventory_v001a001");
    } else if (!pickedUp(*this, kRecord, "RedTestTube")) {
        remark("A test tube filled with a yellow liquid.");
    }
}

void ChemSet::RedTestTubeAnimation() {
    sfx().PlaySFX_ItemPlace();
    // The id is kept so that testTubeTap can stop the fade when the tube is taken within its one
    // second.
    redFade_ = tween(RedTestTube, eng::Prop::Alpha, 1, 1, eng::Ease::Linear, [this] {
        redFade_ = 0;
        sfx().PlaySFX_SuccessLow();
    });
}

// The armed item is looked at first and the burner's state second. With nothing useful armed, the
// remark follows the state: oiled and burned, oiled only, or untouched.
void ChemSet::burnerTap() {
    const bool oiled = recordIs(kRecord, "Oil", "attached");
    const bool burned = recordIs(kRecord, "Burned", "yes");
    if (isArmed(*this, ItemName::OilSpritzer)) {
        sfx().PlaySFX_ItemPlace();
        oil->setAlpha(1);
        setRecord(kRecord, "Oil", "attached");
        takeItem(*this, ItemName::OilSpritzer);
    } else if (isArmed(*this, ItemName::Matches)) {
        if (!oiled) {
            remark("The matches won't produce enough heat; I'll have to ignite something.");
        } else if (!burned) {
            // Reached only with oil on the burner and no earlier burn, so the chain runs once. The
            // record is written while the flames are still fading in, and a further tap with the
            // matches armed then does nothing.
            FireAnimation();
            setRecord(kRecord, "Burned", "yes");
            // The matches serve two fires, this one and the cauldron's. They are taken away here
            // only if the cauldron is lit already; otherwise they stay in the inventory for it.
            if (recordIs("Cauldron", "fire", "lit")) {
                takeItem(*this, ItemName::Matches);
                remark("I've used all the matches.");
            }
        }
    } else if (oiled) {
        remark(burned ? "The oil has been burned away and the liquid in the flask has evaporated."
                      : "I need something to ignite the oil.");
    } else {
        remark(flag_burner == 0 ? "A spherical flask over a small burner."
                                : "The burner appears made for small amounts of oil or grease.");
        // Flips between 0 and 1, so the two remarks alternate: flask, burner, flask and so on.
        flag_burner = 1 - flag_burner;
    }
}

// Until the chain has ended, an armed pipette gets the same remark as an empty hand, because
// readiness is tested before the item.
void ChemSet::beakerTap() {
    if (!redBeekerReady) {
        remark("This beaker has a thin glass pipe placed in it.");
    } else if (isArmed(*this, ItemName::Pipette)) {
        // The inventory is reached through the host and either may be missing, in which case no
        // exchange takes place. Otherwise the filled pipette takes the place of the empty one, and
        // the entry held for the empty one is handed over, or null if there is none.
        if (Inventory* inv = host() ? host()->InventoryObj.get() : nullptr) {
            const auto* held = inv->field(ItemName::Pipette);
            inv->ChangeInventoryItem(nullptr, ItemName::PipetteFilled,
                                     "element_pipette_filled_iven_v001a001", held ? *held : nullptr,
                                     ItemName::Pipette);
        }
        setRecord(kRecord, "pipetteFilled", "yes");
    } else {
        remark("A red purple liquid has dripped into the beaker.");
    }
}

void ChemSet::EmptyTestubeHandler() {
    pickUpTap(*this, kRecord, "EmptyTestTube", EmptyTestTube, ItemName::EmptyTestTube,
              "element_Empty_TestTube_v001a001");
}

// ---- the burner chain: 0 s the match, 1 s the fireball, 2 s the bubbles, 4 s and 5 s
// the second spiral, 6.5 s the beaker is ready ----

void ChemSet::FireAnimation() {
    // Four fades start together, but only two lead on. The flame's end after 1 s starts its
    // fade-out, and the blue spiral's end after 2 s starts the next step. The oil and the blue
    // liquid just disappear, the liquid over the same 2 s in which the spiral fills.
    sfx().PlaySFX_Match();
    tween(fire, eng::Prop::Alpha, 1, 1, eng::Ease::Linear, [this] { FireAnimationFadeOut(); });
    tween(oil, eng::Prop::Alpha, 0, 1);
    tween(blueLiquid, eng::Prop::Alpha, 0, 2);
    tween(blueSpiral, eng::Prop::Alpha, 1, 2, eng::Ease::Linear, [this] { AnimationStepTwo(); });
}

void ChemSet::FireAnimationFadeOut() {
    sfx().PlaySFX_FireBall();
    tween(fire, eng::Prop::Alpha, 0, 1);
}

void ChemSet::AnimationStepTwo() {
    sfx().PlaySFX_Bubbles();
    tween(blueSpiral, eng::Prop::Alpha, 0, 2);
    // Starts alongside the blue spiral's fade-out and lasts as long, 2 s. The green beakers' fade
    // carries the chain on, so dropping this call would leave the beaker unready until the room is
    // loaded again.
    GreenBeekerFadeIn();
}

void ChemSet::GreenBeekerFadeIn() {
    tween(greenBeeker, eng::Prop::Alpha, 1, 2, eng::Ease::Linear, [this] { AnimationStepThree(); });
}

void ChemSet::AnimationStepThree() {
    tween(pinkSpiral, eng::Prop::Alpha, 1, 1, eng::Ease::Linear, [this] { AnimationStepFour(); });
}

void ChemSet::AnimationStepFour() {
    // The beaker's fade is the longer of the two and ends the chain: 2 + 2 + 1 + 1.5 gives 6.5 s
    // after the match. The pink spiral is gone half a second earlier.
    tween(redBeeker, eng::Prop::Alpha, 1, 1.5, eng::Ease::Linear, [this] { readyBeeker(); });
    tween(pinkSpiral, eng::Prop::Alpha, 0, 1);
}

void ChemSet::readyBeeker() {
    // From here beakerTap accepts the pipette. The flag itself is not saved; the "Burned" record
    // stands for it on the next load.
    redBeekerReady = true;
    sfx().PlaySFX_SuccessLow();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("ChemSet", {{"Burned", records::oneOf({"yes"})},
                            {"EmptyTestTube", records::oneOf({"PickedUp"})},
                            {"Oil", records::oneOf({"attached"})},
                            {"Pipette", records::oneOf({"PickedUp"})},
                            {"RedTestTube", records::oneOf({"PickedUp", "Red"})},
                            {"pipetteFilled", records::oneOf({"yes"})}});
