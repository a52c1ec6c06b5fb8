// The toolbox lock: the circuit in every order, the heat sink taken and put back, the
// state remarks, the lid and the toolbox's contents; and its battery picture, whose name
// the drawers' atlas holds too, taken from its own atlas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "kit/SceneTest.h"
#include "screens/ingamescreens/kitchen/Arduino.h"
#include "screens/ingamescreens/kitchen/KitchenDrawers.h"

using Strings = std::vector<std::string>;

namespace {

class KitchenLock : public kit::SceneTest {
  protected:
    Arduino& lock() { return dynamic_cast<Arduino&>(current()); }
    bool lit() { return lock().lights->alpha() > 0; }
    // Runs the other way from lights: the display counts as lit when lcd is fully transparent.
    bool displayLit() { return lock().lcd->alpha() == 0; }
    // One act on the circuit: "one", "two", "wires" (attach), "take", "back" (heat sink).
    void act(const std::string& a) {
        // Both acts tap the same region, and the armed item decides between taking and putting
        // back. A pick-up can leave the heat sink armed, so it is armed here only if it isn't
        // already.
        if (a == "take" || a == "back") {
            if (a == "back" && d->armedItem() != "item_HeatSink") {
                ASSERT_TRUE(d->armItem("item_HeatSink"));
            }
            tap("hit_HeatSink");
            if (a == "take") pickUpHeard();
            return;
        }
        // Both batteries go to the same region; which one is attached depends on the item armed.
        const std::string item = a == "one"   ? "item_BatteryOne"
                                 : a == "two" ? "item_BatteryTwo"
                                              : "item_Wires";
        arm(item);
        tap(a == "wires" ? "hit_Controller" : "hit_Batteries");
    }
};

// What the circuit must show after one act. The lights need both batteries and the heat sink; the
// display needs the wires as well. In OneTwoWires the second battery gives lit without display,
// and the wires then bring the display and the beep.
struct Step {
    const char* act;
    bool lit, display, beep;
    const char* connectors;  // the connectors' remark afterwards
    const char* controller;  // the micro-controller's remark afterwards
};

struct Order {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Order& o, std::ostream* os) {
    *os << o.name;
}

// The connectors' remark follows the batteries alone: none, the first, the second, or both, even
// while the heat sink is off.
const char* kNone = "Two 9-volt battery connectors.";
const char* kOne = "I still need to attach one more battery.";
const char* kTwo = "Room for another battery.";
const char* kBoth = "The batteries are delivering power to the computer.";
// The controller's remark goes by the number of batteries until the unlock: none gives kSlots, one
// kPowerFirst, two kNoPower. From the unlock on it is kUsed, even if the heat sink is taken off
// again.
const char* kSlots = "The micro-controller with many slots for jumper-wires.";
const char* kPowerFirst = "I need to get power to the larger computer first.";
const char* kNoPower = "The micro-controller doesn't have any power.";
const char* kUsed = "This device was used to control the lock.";

class LockOrders : public KitchenLock, public ::testing::WithParamInterface<Order> {};

TEST_P(LockOrders, UnlockAtTheFirstMomentTheCircuitIsWhole) {
    ASSERT_TRUE(resume("Arduino"));
    bool unlocked = false;
    for (const Step& s : GetParam().steps) {
        SCOPED_TRACE(s.act);
        act(s.act);
        // Read before the two remark taps below, so the beeps counted belong to the act.
        const Strings heard = newSounds();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "ComputerBeeps"), s.beep ? 1 : 0);
        EXPECT_EQ(lit(), s.lit);
        EXPECT_EQ(displayLit(), s.display);
        unlocked = unlocked || s.display;  // never locked again
        // Compared in both directions, so an unlock stored a step early fails too.
        EXPECT_EQ(stored("Arduino", "ToolBox") == "Unlocked", unlocked);
        tap("hit_Batteries");
        EXPECT_EQ(readout(), s.connectors);
        d->advance(3);
        tap("hit_Controller");
        EXPECT_EQ(readout(), s.controller);
        d->advance(3);
    }
}

// The third order fits everything else while the heat sink is off, so nothing lights until it
// returns. Its last two steps take it off and put it back after the unlock: the lights and display
// go out, then come on with a second beep.
INSTANTIATE_TEST_SUITE_P(Kitchen, LockOrders,
                         ::testing::Values(Order{"WiresTwoOne",
                                                 {{"wires", false, false, false, kNone, kSlots},
                                                  {"two", false, false, false, kTwo, kPowerFirst},
                                                  {"one", true, true, true, kBoth, kUsed}}},
                                           Order{"OneTwoWires",
                                                 {{"one", false, false, false, kOne, kPowerFirst},
                                                  {"two", true, false, false, kBoth, kNoPower},
                                                  {"wires", true, true, true, kBoth, kUsed}}},
                                           Order{"HeatSinkFirst",
                                                 {{"take", false, false, false, kNone, kSlots},
                                                  {"one", false, false, false, kOne, kPowerFirst},
                                                  {"two", false, false, false, kBoth, kNoPower},
                                                  {"wires", false, false, false, kBoth, kNoPower},
                                                  {"back", true, true, true, kBoth, kUsed},
                                                  {"take", false, false, false, kBoth, kUsed},
                                                  {"back", true, true, true, kBoth, kUsed}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Has no HeatSink entry, which counts as the part being in its place, and no Lid entry, which
// leaves the lid closed.
const eng::Json kUnlocked = {{"Arduino",
                              {{"BatteryOne", "attached"},
                               {"BatteryTwo", "attached"},
                               {"Wires", "attached"},
                               {"ToolBox", "Unlocked"}}}};

TEST_F(KitchenLock, LidRemarksWhileLockedAndTheHeatSinkGoesBackAtOnce) {
    ASSERT_TRUE(resume("Arduino"));
    tap("hit_Lid");
    EXPECT_EQ(readout(), "The toolbox is locked.");
    d->advance(3);
    tap("hit_HeatSink");
    // The whole record is compared, so this also shows that the tap on the locked lid stored
    // nothing.
    EXPECT_EQ(stored("Arduino"), (eng::Json{{"HeatSink", "PickedUp"}}));
    EXPECT_EQ(d->armedItem(), "item_HeatSink");
    EXPECT_TRUE(pickUpHeard());
    tap("hit_Lid");
    EXPECT_EQ(readout(), "The toolbox has an electronic lock attached to it.");
    d->advance(3);
    tap("hit_HeatSink");  // armed: straight back on
    // No ComputerBeeps, since without batteries and wires the heat sink completes nothing.
    EXPECT_EQ(newSounds(), Strings{"ItemPlace"});
    EXPECT_EQ(stored("Arduino", "HeatSink"), "attached");
    EXPECT_FALSE(inv().holds("item_HeatSink"));
    EXPECT_TRUE(shows("element_heatsink_v001a002"));
}

TEST_F(KitchenLock, TheEmptyHeatSinkSpotWantsItsPart) {
    ASSERT_TRUE(resume("Arduino", {{"Arduino", {{"HeatSink", "PickedUp"}}}}));
    // The second round arms a wrong part: the remark is the same and the wires stay armed, not
    // used up.
    for (const char* armed : {"", "item_Wires"}) {
        if (*armed) arm(armed);
        tap("hit_HeatSink");
        EXPECT_EQ(readout(), "The computer will not work without the removed part.");
        EXPECT_EQ(d->armedItem(), armed);
        d->advance(3);
    }
}

TEST_F(KitchenLock, ReenteringAnUnlockedLockIsSilent) {
    ASSERT_TRUE(resume("Arduino", kUnlocked));
    // The beep belongs to the act that completes the circuit, not to a circuit found whole on
    // entry.
    EXPECT_TRUE(newSounds().empty());
    EXPECT_TRUE(lit());
    EXPECT_TRUE(displayLit());
}

// The contents come in a fixed order: the inlay can't be lifted while the screwdriver is there,
// and the oil spritzer is taken once the inlay is gone. Each step writes its own entry under
// Arduino, which the reopening at the end goes by.
TEST_F(KitchenLock, TheOpenToolboxGivesTheScrewdriverThenTheOilSpritzer) {
    ASSERT_TRUE(resume("Arduino", kUnlocked));
    tap("hit_Lid");
    EXPECT_EQ(newSounds(), (Strings{"MailBox", "SuccessLow"}));
    EXPECT_EQ(stored("Arduino", "Lid"), "open");
    EXPECT_TRUE(shows("element_arduino_toolboxlid_inlay_v001a002"));
    EXPECT_TRUE(shows("element_screwdriver_v001a002"));
    d->tap(760, 200);  // on the inlay beside the screwdriver: nothing
    EXPECT_TRUE(newSounds().empty());
    EXPECT_TRUE(stored("Arduino", "ScrewDriver").is_null());
    tap("hit_ScrewDriver");
    EXPECT_TRUE(pickUpHeard());
    EXPECT_EQ(stored("Arduino", "ScrewDriver"), "PickedUp");
    d->tap(760, 200);  // the first tap on the inlay now lifts it out
    EXPECT_EQ(newSounds(), (Strings{"SuccessLow", "MailBox"}));
    EXPECT_EQ(stored("Arduino", "InLay"), "Removed");
    EXPECT_TRUE(shows("element_oilSpritzer_v001a002"));
    EXPECT_FALSE(shows("element_arduino_toolboxlid_inlay_v001a002"));
    tap("hit_OilSpritzer");
    EXPECT_TRUE(pickUpHeard());
    EXPECT_EQ(stored("Arduino", "OilSpritzer"), "PickedUp");
    tap("hit_InLay");
    EXPECT_TRUE(newSounds().empty());

    tap("hit_Lid");  // closing hides everything; reopening shows what the record keeps
    EXPECT_EQ(newSounds(), Strings{"MailBox"});
    EXPECT_EQ(stored("Arduino", "Lid"), "closed");
    EXPECT_FALSE(regionAnswers("hit_InLay"));
    tap("hit_Lid");
    // SuccessLow came with the first opening; with everything taken, the lid's own sound is all
    // that is heard.
    EXPECT_EQ(newSounds(), Strings{"MailBox"});
    EXPECT_FALSE(shows("element_oilSpritzer_v001a002"));
    EXPECT_FALSE(shows("element_screwdriver_v001a002"));
    EXPECT_FALSE(shows("element_arduino_toolboxlid_inlay_v001a002"));
}

TEST_F(KitchenLock, AfterTheUnlockTheLidWorksWithTheHeatSinkGone) {
    // A copy, as kUnlocked is shared by other tests. The lid goes by the stored ToolBox entry, not
    // by whether the circuit is whole now.
    eng::Json p = kUnlocked;
    p["Arduino"]["HeatSink"] = "PickedUp";
    ASSERT_TRUE(resume("Arduino", p));
    EXPECT_FALSE(lit());
    EXPECT_FALSE(displayLit());
    tap("hit_Lid");
    EXPECT_EQ(stored("Arduino", "Lid"), "open");
}

// The battery picture's name is a region of the drawers' atlas and of the lock's: each
// scene shows its own, and neither's exit takes the other's.
TEST_F(KitchenLock, EachSceneTakesItsOwnBatteryPicture) {
    // The drawers come first so that their atlas, which holds a picture of the same name, is
    // already loaded when the lock looks up its own.
    ASSERT_TRUE(resume("KitchenDrawers", {{"KitchenDrawers", {{"LeftDrawer", "open"}}}}));
    eng::AssetManager& assets = *d->game().assets;
    // Play left through the menu keeps the drawers' files loaded.
    ASSERT_TRUE(resume("Arduino", {{"Arduino", {{"BatteryOne", "attached"}}}}));
    const auto drawers = assets.getTextureAtlas("KitchenDrawer_SpriteSheet_01");
    const auto own = assets.getTextureAtlas("Arduino_SpriteSheet");
    ASSERT_TRUE(drawers);
    ASSERT_TRUE(own);
    EXPECT_EQ(lock().batteryOne->texture(), own->get("element_battery_one_v001a002"));
    ASSERT_TRUE(d->tapGoBack());
    ASSERT_TRUE(arrive("TreeHouse"));
    EXPECT_FALSE(assets.getTextureAtlas("Arduino_SpriteSheet"));
    // The same atlas object as before: leaving the lock drops its own atlas and leaves the
    // drawers' in place.
    EXPECT_EQ(assets.getTextureAtlas("KitchenDrawer_SpriteSheet_01"), drawers);
    ASSERT_TRUE(resume("KitchenDrawers", {{"KitchenDrawers", {{"LeftDrawer", "open"}}}}));
    EXPECT_EQ(dynamic_cast<KitchenDrawers&>(current()).BatteryOne->texture(),
              assets.getTextureAtlas("KitchenDrawer_SpriteSheet_01")
                  ->get("element_battery_one_v001a002"));
}

}  // namespace
