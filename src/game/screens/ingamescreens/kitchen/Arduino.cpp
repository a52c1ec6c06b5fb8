/*
 * Runs a puzzle whose state lives in the saved record under kRecord. Building the scene draws the
 * pictures from that record; the handlers of the heat sink, the batteries and the wires then
 * change a picture, store a word and have Solve judge the circuit again. Solve reads only the
 * record, so a handler must store its word before calling it. Once Solve has stored "Unlocked",
 * LidHandler lets the lid swing, and showContents and hideContents bring the inner pictures and
 * regions in and out with it.
 */
#include "screens/ingamescreens/kitchen/Arduino.h"

#include "screens/GamePlayHandler.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Arduino);

namespace {
constexpr const char* kRecord = "Arduino";
}  // namespace

Arduino::Arduino(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Arduino) {}

Scene::FileTable Arduino::files() const {
    return {
        {"arduino_01", "plate_arduino_v001a002.jpg"},
        {"arduino_02", "Arduino_SpriteSheet.png"},
        {"arduino_03", "Arduino_SpriteSheet.xml"},
    };
}

// A sub-key that is absent and one that holds another word both give false, so each test has to
// ask for the one word that matters to it.
bool Arduino::is(const char* sub, const char* word) const {
    return recordIs(kRecord, sub, word);
}

void Arduino::onLoadAssets() {
    addPlate("plate_arduino_v001a002");
    OilSpritzer = addElement("element_oilSpritzer_v001a002", false);
    inlay = addElement("element_arduino_toolboxlid_inlay_v001a002", false);
    ScrewDriver = addElement("element_screwdriver_v001a002", false);
    // The last entry, "closed", is one of the two words the record shape below accepts for Lid; a
    // stored word outside that pair would read as absent.
    lid_ = std::make_unique<SwingDoor>(
        *this, SwingDoorSetup{kRecord, "Lid", "hit_Lid", "hit_Lid", "hit_Lid_open",
                              "element_arduino_toolboxlid_closed_v001a002",
                              "element_arduino_toolboxlid_open_v001a002", "closed"});
    lid = lid_->build();
    // The heat sink is drawn unless it was taken, the batteries and wires only once attached. An
    // empty record therefore gives a board with its heat sink on and nothing connected.
    HeatSink = addElement("element_heatsink_v001a002", !is("HeatSink", "PickedUp"));
    batteryOne = addElement("element_battery_one_v001a002", is("BatteryOne", "attached"));
    batteryTwo = addElement("element_battery_two_v001a002", is("BatteryTwo", "attached"));
    lights = addElement("BigBoardLights_v001a002", false);
    lcd = addElement("element_LCD_off_v001a001");
    wires = addElement("element_wires_v001a002", is("Wires", "attached"));
    // A lid left open on an earlier visit shows its contents again at once. showContents sets the
    // alpha of inlay and ScrewDriver, and at times OilSpritzer, so it has to come after all three
    // exist.
    if (lid_->isOpen()) showContents();
    // False keeps the beeps silent while the lights and the display are brought back to what the
    // record says.
    Solve(false);
    CreateHeatSinkHit();
    CreateBatteriesHit();
    CreateComputerHit();
    CreateControllerHit();
    addGoBack(SceneName::TreeHouse, GamePlayHandler::TreeHouseObj);

    // Every test is made on every tap, in this order; no two live regions overlap.
    setTapMode(TapMode::Independent);
    onTap("hit_Computer", [this] { remark("A budge computer motherboard."); });
    onTap("hit_HeatSink", [this] { HeatSinkHandler(); });
    onTap("hit_Batteries", [this] { BatteriesHandler(); });
    onTap("hit_Controller", [this] { WiresHandler(); });
    onTap(
        "hit_InLay", [this] { return lid_->isOpen(); }, [this] { InLayHandler(tapPoint()); });
    // The lid is tested after the inlay, whose isOpen test has by then already failed on the tap
    // that opens the lid. One tap thus cannot both open the toolbox and take something out of it.
    onTap("hit_Lid", [this] { LidHandler(); });
}

void Arduino::CreateComputerHit() {
    addRegion("hit_Computer");
}
void Arduino::CreateHeatSinkHit() {
    addRegion("hit_HeatSink");
}
void Arduino::CreateBatteriesHit() {
    addRegion("hit_Batteries");
}
void Arduino::CreateControllerHit() {
    addRegion("hit_Controller");
}
void Arduino::CreateInLayHit() {
    addRegion("hit_InLay");
}
// No onTap names this region or hit_OilSpritzer; InLayHandler asks for them through inRegion after
// a tap has landed in hit_InLay.
void Arduino::CreateScrewDriverHit() {
    addRegion("hit_ScrewDriver");
}
void Arduino::CreateOilSpritzerHit() {
    addRegion("hit_OilSpritzer");
}

// The circuit: both batteries light the board while the heat sink is on it; the wires as
// well open the lock. Without the heat sink the board is dark; the lock stays open once
// it opened.
void Arduino::Solve(bool Run) {
    if (!hasRecord(kRecord)) return;
    // Tested before the batteries, so a missing heat sink darkens even a finished circuit. With
    // batteries and wires attached and the heat sink off, lights goes to 0 and lcd to 1, while
    // ToolBox keeps its word because no branch here clears it.
    if (is("HeatSink", "PickedUp")) {
        lights->setAlpha(0);
        lcd->setAlpha(1);
        return;
    }
    // One battery alone changes nothing: lights keeps the 0 it was built with. No handler detaches
    // a battery, so this branch has nothing to darken.
    if (!is("BatteryOne", "attached") || !is("BatteryTwo", "attached")) return;
    lights->setAlpha(1);
    if (!is("Wires", "attached")) return;
    // lcd is the picture of the unlit display, so hiding it is what makes the display look lit.
    lcd->setAlpha(0);
    // Putting the heat sink back into a finished circuit passes here again: the beeps sound once
    // more and "Unlocked" is stored over itself.
    if (Run) sfx().PlaySFX_ComputerBeeps();
    setRecord(kRecord, "ToolBox", "Unlocked");
}

// An absent word and "attached" both mean the heat sink is on the board, so either lets it be
// taken. That is why it can go round the cycle of taking and putting back without limit.
void Arduino::HeatSinkHandler() {
    if (!is("HeatSink", "PickedUp")) {
        HeatSink->setAlpha(0);
        setRecord(kRecord, "HeatSink", "PickedUp");
        giveItem(*this, ItemName::HeatSink, "element_HeatSink_inven_v001a001");
        Solve();
    } else if (isArmed(*this, ItemName::HeatSink)) {
        sfx().PlaySFX_ItemPlace();
        HeatSink->setAlpha(1);
        takeItem(*this, ItemName::HeatSink);
        setRecord(kRecord, "HeatSink", "attached");
        Solve();
    } else {
        remark("The computer will not work without the removed part.");
    }
}

// The word is stored before Solve runs; the other way round, the last part would still count as
// missing and the board would stay dark.
void Arduino::attach(const char* item, const char* sub, const std::shared_ptr<eng::Image>& pic) {
    pic->setAlpha(1);
    takeItem(*this, item);
    setRecord(kRecord, sub, "attached");
    Solve();
}

// Both connectors share one region, so the armed item decides which picture and sub-key are set,
// not the spot that was tapped.
void Arduino::BatteriesHandler() {
    if (isArmed(*this, ItemName::BatteryOne)) {
        sfx().PlaySFX_Thump();
        sfx().PlaySFX_ItemPlace();
        attach(ItemName::BatteryOne, "BatteryOne", batteryOne);
    } else if (isArmed(*this, ItemName::BatteryTwo)) {
        sfx().PlaySFX_Thump();
        sfx().PlaySFX_ItemPlace();
        attach(ItemName::BatteryTwo, "BatteryTwo", batteryTwo);
    } else {
        const bool one = is("BatteryOne", "attached"), two = is("BatteryTwo", "attached");
        if (one && two)
            remark("The batteries are delivering power to the computer.");
        else if (one)
            remark("I still need to attach one more battery.");
        else if (two)
            remark("Room for another battery.");
        else
            remark("Two 9-volt battery connectors.");
    }
}

void Arduino::WiresHandler() {
    if (isArmed(*this, ItemName::Wires)) {
        sfx().PlaySFX_ItemPlace();
        attach(ItemName::Wires, "Wires", wires);
        return;
    }
    // Once ToolBox is unlocked and both batteries are on, the last remark holds even with the heat
    // sink off again, as this ladder does not look at the heat sink.
    const bool one = is("BatteryOne", "attached"), two = is("BatteryTwo", "attached");
    if (!hasRecord(kRecord))
        remark("It is a micro-controller.");
    else if (!one && !two)
        remark("The micro-controller with many slots for jumper-wires.");
    else if (one != two)
        remark("I need to get power to the larger computer first.");
    else if (!is("ToolBox", "Unlocked"))
        remark("The micro-controller doesn't have any power.");
    else
        remark("This device was used to control the lock.");
}

// With the inlay still in place OilSpritzer is left alone: the build or hideContents has already
// set it to 0.
void Arduino::showContents() {
    CreateInLayHit();
    if (is("InLay", "Removed")) {
        inlay->setAlpha(0);
        OilSpritzer->setAlpha(is("OilSpritzer", "PickedUp") ? 0 : 1);
        CreateOilSpritzerHit();
    } else {
        inlay->setAlpha(1);
    }
    ScrewDriver->setAlpha(is("ScrewDriver", "PickedUp") ? 0 : 1);
    CreateScrewDriverHit();
}

// Hides everything whatever the record says; showContents works out from the record what to bring
// back at the next opening.
void Arduino::hideContents() {
    for (const auto& pic : {inlay, ScrewDriver, OilSpritzer}) pic->setAlpha(0);
    for (const char* r : {"hit_InLay", "hit_ScrewDriver", "hit_OilSpritzer"}) clearRegion(r);
}

void Arduino::LidHandler() {
    if (!hasRecord(kRecord)) {
        remark("The toolbox is locked.");
        return;
    }
    if (!is("ToolBox", "Unlocked")) {
        remark("The toolbox has an electronic lock attached to it.");
        return;
    }
    sfx().PlaySFX_MailBox();
    if (lid_->isOpen()) {
        lid_->toggle();
        hideContents();
        return;
    }
    // The screwdriver still inside greets the opening.
    if (!is("ScrewDriver", "PickedUp")) sfx().PlaySFX_SuccessLow();
    lid_->toggle();
    showContents();
}

// Each tap does one step at most: the screwdriver, then the inlay, then the oil spritzer. While
// the screwdriver is inside, a tap beside it does nothing. Afterwards a tap anywhere in hit_InLay
// lifts the inlay, and the else keeps that tap from also taking the spritzer.
void Arduino::InLayHandler(eng::Point p) {
    if (!is("ScrewDriver", "PickedUp")) {
        if (inRegion("hit_ScrewDriver", p))
            pickUpTap(*this, kRecord, "ScrewDriver", ScrewDriver, ItemName::ScrewDriver,
                      "element_screwdriver_inven_v001a001");
    } else if (!is("InLay", "Removed")) {
        sfx().PlaySFX_SuccessLow();
        sfx().PlaySFX_MailBox();
        inlay->setAlpha(0);
        OilSpritzer->setAlpha(1);
        // Drawn here because showContents drew it only for an inlay already removed; without this
        // the spritzer could not be taken until the lid had been shut and opened again.
        CreateOilSpritzerHit();
        setRecord(kRecord, "InLay", "Removed");
    } else if (inRegion("hit_OilSpritzer", p) && !is("OilSpritzer", "PickedUp")) {
        pickUpTap(*this, kRecord, "OilSpritzer", OilSpritzer, ItemName::OilSpritzer,
                  "element_OilSpritzer_inven_v001a001");
    }
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE(kRecord, {{"BatteryOne", records::oneOf({"attached"})},
                          {"BatteryTwo", records::oneOf({"attached"})},
                          {"HeatSink", records::oneOf({"PickedUp", "attached"})},
                          {"InLay", records::oneOf({"Removed"})},
                          {"Lid", records::oneOf({"open", "closed"})},
                          {"OilSpritzer", records::oneOf({"PickedUp"})},
                          {"ScrewDriver", records::oneOf({"PickedUp"})},
                          {"ToolBox", records::oneOf({"Unlocked"})},
                          {"Wires", records::oneOf({"attached"})}});
