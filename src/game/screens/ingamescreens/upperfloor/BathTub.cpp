/*
 * Runs the faucet and keeps track of the pot in the tub. The "Pot" record is the state that taps,
 * water and loading share: it tells whether a pot stands there and whether it is full. A run of
 * water is two calls of AnimateWater, a fade in whose end starts a fade out, and the pot fills
 * between them.
 */
#include "screens/ingamescreens/upperfloor/BathTub.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(BathTub);

namespace {
constexpr const char* kEmpty = "element_emptyPot_v001a002";
constexpr const char* kFilled = "element_FilledPot_v001a002";
constexpr const char* kStream = "element_waterFlow_noPot_v001a002";
constexpr const char* kStreamIntoPot = "element_waterFlow_withPot_v001a002";
}  // namespace

BathTub::BathTub(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::BathTub) {}

Scene::FileTable BathTub::files() const {
    return {
        {"bathtub_01", "BathTub_SpriteSheet.png"},
        {"bathtub_02", "BathTub_SpriteSheet.xml"},
        {"bathtub_03", "plate_bathtub_v001a002.jpg"},
    };
}

// No record, or "PickedUp", means that no pot stands here.
bool BathTub::potInTub() const {
    return recordIs(kRecord, "Pot", "attached") || recordIs(kRecord, "Pot", "filled");
}

void BathTub::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_bathtub_v001a002");
    Pot = addElement(kEmpty, false);
    water = addElement(kStream, false);
    if (recordIs(kRecord, "Pot", "attached")) Pot->setAlpha(1);
    if (recordIs(kRecord, "Pot", "filled")) {
        setPicture(Pot, kFilled);
        Pot->setAlpha(1);
    }
    addRegion("hit_Sink");
    addRegion("hit_Tub");
    addGoBack(SceneName::BathRoom, GamePlayHandler::BathRoomObj);

    onTap(
        "hit_Sink", [this] { return !waterAnimating; },
        [this] {
            sfx().PlaySFX_WaterFlow();
            // The first half fades the stream in, and its callback starts the second half, which
            // has no callback and so ends the run.
            AnimateWater([this] { AnimateWater({}, 0); }, 1);
        });
    onTap("hit_Tub", [this] { tapTub(); });
}

void BathTub::AnimateWater(std::function<void()> callback, float FadeTo) {
    // The stream is chosen when each half begins: into the pot while one stands in the tub.
    const bool intoPot = potInTub();
    setPicture(water, intoPot ? kStreamIntoPot : kStream);
    waterAnimating = true;
    // The flag is dropped before the callback, which raises it again at once for the second half.
    // In the other order the sink would accept a tap while the water still fades out.
    tween(water, eng::Prop::Alpha, FadeTo, kHalfRun, eng::Ease::Linear, [this, callback] {
        waterAnimating = false;
        if (callback) callback();
    });
    // The second half of a run that poured into the pot fills it, if it still stands there.
    if (FadeTo == 0 && intoPot && fillsPot_) FillThePotFunc();
    // Carries the first half's finding to the second. With a pot in place at the start this
    // becomes true, and at 1.5 s the fade-out fills the pot and resets it to false. A pot placed
    // only after the start finds it false and stays empty in that run.
    fillsPot_ = FadeTo == 1 && intoPot;
}

// Picture and record change together, so a tap from now on hands out the filled pot.
void BathTub::FillThePotFunc() {
    setPicture(Pot, kFilled);
    Pot->setAlpha(1);
    setRecord(kRecord, "Pot", "filled");
}

// Armed items are tried before the pot in the tub, so a tap with the bucket armed gives its remark
// and takes nothing out.
void BathTub::tapTub() {
    if (isArmed(*this, ItemName::Pot)) {
        sfx().PlaySFX_ItemPlace();
        // The image may still hold the filled picture from an earlier run, so the empty one is set
        // again.
        setPicture(Pot, kEmpty);
        Pot->setAlpha(1);
        setRecord(kRecord, "Pot", "attached");
        takeItem(*this, ItemName::Pot);
    } else if (isArmed(*this, ItemName::PotFilled)) {
        sfx().PlaySFX_Thump();
        setPicture(Pot, kFilled);
        Pot->setAlpha(1);
        setRecord(kRecord, "Pot", "filled");
        takeItem(*this, ItemName::PotFilled);
    } else if (isArmed(*this, ItemName::Bucket)) {
        remark("The bucket has a hole in it.");
    } else if (recordIs(kRecord, "Pot", "attached")) {
        // The record picks the item handed over: "attached" gives the empty pot, "filled" the full
        // one.
        pickUpTap(*this, kRecord, "Pot", Pot, ItemName::Pot, "element_pot_inven_v001a001");
    } else if (recordIs(kRecord, "Pot", "filled")) {
        pickUpTap(*this, kRecord, "Pot", Pot, ItemName::PotFilled,
                  "element_pot_filled_inven_v001a001");
    } else {
        remark("No time for a bath now.");
    }
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("BathTub", {{"Pot", records::oneOf({"PickedUp", "attached", "filled"})}});
