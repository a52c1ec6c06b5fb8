// The stove and the fridge: doors that open and close freely, the matches, the pot and the
// bottle taken once, the strips the stove's small doors share, and the sink's water run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/SceneTest.h"
#include "screens/Scene.h"
#include "screens/ingamescreens/kitchen/Fridge.h"
#include "screens/ingamescreens/kitchen/Oven.h"
#include "screens/inventory/Inventory.h"

using Strings = std::vector<std::string>;

namespace {

// Shared by the stove and fridge tests. Both accessors look up the current scene on each call and
// throw if it is of the other class, so a test must first have resumed or reached the right one.
class KitchenAppliance : public kit::SceneTest {
  protected:
    // Call this anew after a change of scene instead of keeping the reference, which belongs to
    // the scene that was current.
    Oven& oven() { return dynamic_cast<Oven&>(current()); }
    Fridge& fridge() { return dynamic_cast<Fridge&>(current()); }
    // The picture must exist; there is no null check here.
    std::string texture(const std::shared_ptr<eng::Image>& pic) { return pic->texture()->name; }
};

TEST_F(KitchenAppliance, OvenNewGameBigDoorShowsThePotAndStoresOnlyItself) {
    ASSERT_TRUE(resume("Oven"));
    EXPECT_EQ(texture(oven().bigDoor), "element_big_door_closed_v001a002");
    EXPECT_EQ(texture(oven().upperDoor), "element_upper_door_closed_v001a002");
    EXPECT_EQ(texture(oven().lowerDoor), "element_lower_door_closed_v001a002");
    EXPECT_TRUE(shows("matches_v001a001"));
    EXPECT_FALSE(shows("element_pot_v001a002"));
    EXPECT_FALSE(regionAnswers("hit_Pot"));
    // Taken from the layout, because the pot's region does not answer while the door is closed and
    // the point is needed for a tap in just that state.
    const eng::Point potPlace = layoutPoint("Oven", "hit_Pot");

    tap("hit_BigDoor");
    EXPECT_EQ(newSounds(), Strings{"Thump"});
    EXPECT_EQ(stored("Oven"), (eng::Json{{"BigDoor", "open"}}));
    EXPECT_TRUE(oven().bigDoorOpen());
    EXPECT_EQ(texture(oven().bigDoor), "element_big_door_open_v001a002");
    EXPECT_TRUE(shows("element_pot_v001a002"));

    tap("hit_BigDoor");  // closing stores "close", hides the pot, and its place goes dead
    EXPECT_EQ(newSounds(), Strings{"Thump"});
    EXPECT_EQ(stored("Oven", "BigDoor"), "close");
    EXPECT_FALSE(oven().bigDoorOpen());
    EXPECT_FALSE(shows("element_pot_v001a002"));
    EXPECT_FALSE(regionAnswers("hit_Pot"));
    // The pot's record staying null shows that this tap went to the door. It also leaves the oven
    // open, which the pick-up below relies on.
    d->tap(potPlace.x, potPlace.y);  // inside the closed big door: it opens again
    EXPECT_EQ(newSounds(), Strings{"Thump"});
    EXPECT_TRUE(stored("Oven", "Pot").is_null());

    tap("hit_Pot");
    EXPECT_TRUE(pickUpHeard());
    EXPECT_EQ(stored("Oven", "Pot"), "PickedUp");
    EXPECT_EQ(d->armedItem(), "item_Pot");
    // Once the pot is taken its place must be silent: no second pick-up, and no thump from the
    // open door around it.
    tap("hit_Pot");
    EXPECT_TRUE(newSounds().empty());
}

TEST_F(KitchenAppliance, OvenMatchesFirstMakeTheRecordAloneWhateverIsArmed) {
    ASSERT_TRUE(resume("Oven"));
    // An armed item must not block the pick-up; the matches then take its place as the armed item.
    arm("item_Rope");
    tap("hit_Matches");
    // The whole record is compared, so taking the matches must not write any door's state.
    EXPECT_EQ(stored("Oven"), (eng::Json{{"Matches", "PickedUp"}}));
    EXPECT_EQ(d->armedItem(), "item_Matches");
    EXPECT_FALSE(shows("matches_v001a001"));
}

TEST_F(KitchenAppliance, OvenReenteredAfterThePotWasTakenShowsTheEmptyOven) {
    // Door and pot are separate keys: the stored open door alone would show the pot, and
    // "PickedUp" is what keeps it away.
    ASSERT_TRUE(resume("Oven", {{"Oven", {{"BigDoor", "open"}, {"Pot", "PickedUp"}}}}));
    EXPECT_TRUE(oven().bigDoorOpen());
    EXPECT_FALSE(shows("element_pot_v001a002"));
}

// Where the closed small doors share a strip one tap opens both, the upper door first, each
// with its own thump; open, they stand apart.
TEST_F(KitchenAppliance, OvenSharedStripOpensBothSmallDoors) {
    ASSERT_TRUE(resume("Oven"));
    const eng::Point strip{470, 380};
    // Both asserts secure the premise. If a drawing changes and the point leaves either outline,
    // the test stops here instead of failing on the sounds below.
    ASSERT_TRUE(current().regionNamed("hit_UpperDoor")->containsStagePoint(strip));
    ASSERT_TRUE(current().regionNamed("hit_LowerDoor")->containsStagePoint(strip));
    d->tap(strip.x, strip.y);
    // Two equal sounds, one for each door, so this proves that both answered. The extra
    // parentheses guard the comma in the braces from the macro.
    EXPECT_EQ(newSounds(), (Strings{"Thump", "Thump"}));
    EXPECT_EQ(stored("Oven"), (eng::Json{{"UpperDoor", "open"}, {"LowerDoor", "open"}}));
    // Now that both are open, a tap on the upper door closes it alone and the lower one keeps
    // "open".
    tap("hit_UpperDoor");
    EXPECT_EQ(newSounds(), Strings{"Thump"});
    EXPECT_EQ(stored("Oven"), (eng::Json{{"UpperDoor", "close"}, {"LowerDoor", "open"}}));
}

TEST_F(KitchenAppliance, FridgeBottleBehindTheFreezerDoor) {
    ASSERT_TRUE(resume("Fridge"));
    const eng::Point bottle = layoutPoint("Fridge", "hit_orangeBottle");
    // The same point is tapped three times. The closed door takes the first tap and opens, the
    // bottle takes the second, and the third finds nothing, since the open door must not close
    // from there.
    d->tap(bottle.x, bottle.y);
    EXPECT_EQ(newSounds(), Strings{"FridgeOpen"});
    EXPECT_EQ(stored("Fridge"), (eng::Json{{"UpperDoor", "open"}}));
    EXPECT_FALSE(inv().holds("item_OrangeBottle"));
    d->tap(bottle.x, bottle.y);
    EXPECT_TRUE(pickUpHeard());
    EXPECT_EQ(stored("Fridge", "OrangeBottle"), "PickedUp");
    EXPECT_EQ(d->armedItem(), "item_OrangeBottle");
    EXPECT_FALSE(shows("element_green_bottle_v002a002"));
    d->tap(bottle.x, bottle.y);  // taken: nothing, and the chain ends there
    EXPECT_TRUE(newSounds().empty());

    tap("hit_upperDoor");
    EXPECT_EQ(newSounds(), Strings{"FridgeClose"});
    EXPECT_EQ(stored("Fridge", "UpperDoor"), "close");
    EXPECT_TRUE(shows("element_upper_door_closed_fridge_v001a002"));
}

// The two doors are stored apart, so a lone LowerDoor must leave the upper one closed and the
// bottle out of sight until its own door opens.
TEST_F(KitchenAppliance, FridgeOnlyTheLowerDoorStoredOpen) {
    ASSERT_TRUE(resume("Fridge", {{"Fridge", {{"LowerDoor", "open"}}}}));
    EXPECT_TRUE(shows("element_upper_door_closed_fridge_v001a002"));
    EXPECT_TRUE(shows("element_lower_door_open_fridge_v001a002"));
    tap("hit_food");
    EXPECT_EQ(readout(), "Many healthy choices.");
    // A second tap while the remark stands sends it away instead of restarting it; 0.4 seconds are
    // enough for the readout to empty.
    tap("hit_food");
    d->advance(0.4);
    EXPECT_EQ(readout(), "");
    tap("hit_upperDoor");
    EXPECT_EQ(newSounds(), Strings{"FridgeOpen"});
    EXPECT_TRUE(shows("element_upper_door_open_fridge_v001a002"));
    EXPECT_TRUE(shows("element_green_bottle_v002a002"));
}

// An item to hold at the sink and the refusal it earns. An empty remark means the water runs as it
// does with empty hands.
struct SinkCase {
    const char* armed;  // "" none
    const char* remark;
};

class FridgeSink : public KitchenAppliance, public ::testing::WithParamInterface<SinkCase> {};

TEST_P(FridgeSink, RefusesTheBucketAndThePotAlsoDuringARun) {
    ASSERT_TRUE(resume("Fridge"));
    // Started before anything is armed, so that the next tap falls into a run already going,
    // whatever the case holds.
    tap("hit_sink");  // a run starts
    EXPECT_EQ(newSounds(), Strings{"WaterFlow"});
    d->advance(1);
    if (*GetParam().armed) arm(GetParam().armed);
    tap("hit_sink");
    if (*GetParam().remark) {
        EXPECT_EQ(readout(), GetParam().remark);
    } else {
        EXPECT_EQ(readout(), "");
    }
    EXPECT_TRUE(newSounds().empty()) << "no second run while one goes";
    // With the 1 second above this makes 3.1, just past the end of the three-second run.
    d->advance(2.1);
    EXPECT_FALSE(fridge().waterAnimating);
    tap("hit_sink");
    // With the run over, the armed item alone decides: the bucket and the pot are still refused,
    // while empty hands and item_PotFilled start the water again.
    EXPECT_EQ(newSounds(), *GetParam().remark ? Strings{} : Strings{"WaterFlow"});
}

INSTANTIATE_TEST_SUITE_P(
    Kitchen, FridgeSink,
    ::testing::Values(SinkCase{"", ""},
                      SinkCase{"item_Bucket", "The bucket has a hole in the bottom"},
                      SinkCase{"item_Pot", "The pot is too large and cannot fit into the sink."},
                      SinkCase{"item_PotFilled", ""}),
    [](const auto& info) {
        // Skips the five characters of "item_", so item_Bucket gives Bucket. The empty case needs
        // a name of its own, as adding 5 to "" would point past its end.
        return *info.param.armed ? std::string(info.param.armed + 5) : std::string("Nothing");
    });

TEST_F(KitchenAppliance, FridgeWaterRunFillsAndEmptiesInThreeSeconds) {
    ASSERT_TRUE(resume("Fridge"));
    tap("hit_sink");
    d->advance(1.5);
    // Halfway through, the water is at its fullest; the tolerance allows for the size of the time
    // steps.
    EXPECT_NEAR(fridge().water->alpha(), 1, 0.05);
    EXPECT_TRUE(fridge().waterAnimating);
    // 1.5 + 1.4 = 2.9 seconds, still running; the 0.2 added next makes 3.1, and the run must be
    // over with the water hidden.
    d->advance(1.4);
    EXPECT_TRUE(fridge().waterAnimating);
    d->advance(0.2);
    EXPECT_FALSE(fridge().waterAnimating);
    EXPECT_FLOAT_EQ(fridge().water->alpha(), 0);
}

TEST_F(KitchenAppliance, FridgeWaterRunEndsWithTheScene) {
    ASSERT_TRUE(resume("Fridge", {{"Kitchen", {{"KitchenDoor", "open"}}}}));
    tap("hit_sink");
    // The result is dropped on purpose: asking for the sounds clears the run's WaterFlow, as the
    // call before the last tap does for the sounds of the way back.
    newSounds();
    ASSERT_TRUE(d->tapGoBack());
    ASSERT_TRUE(arrive("Kitchen"));
    tap("hit_Fridge");
    ASSERT_TRUE(arrive("Fridge"));
    EXPECT_FLOAT_EQ(fridge().water->alpha(), 0);
    EXPECT_FALSE(fridge().waterAnimating);
    newSounds();
    // The sink refuses a second run while one goes, so a fresh WaterFlow proves that the
    // interrupted run left nothing behind to block it.
    tap("hit_sink");
    EXPECT_EQ(newSounds(), Strings{"WaterFlow"});
}

}  // namespace
