// The dining room: the open clock and the kitchen door as saved; the kitchen door opened
// by its first tap and entered by black-out; the go-back that opens the hall's door on its
// way; the other ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LivingSideFixture.h"
#include "screens/ingamescreens/groundfloor/DiningRoom.h"
#include "screens/ingamescreens/groundfloor/Foyer.h"

namespace {

using livingside::kBlackOut;
using livingside::kCrossFade;
using livingside::LivingSide;
using livingside::shown;

// The records are JSON text, parsed in the test. The two flags say which pictures should be
// visible; kitchenDoor true means the door's picture is shown, which is the closed state.
struct Look {
    const char* name;
    const char* records;
    bool clockOpen, kitchenDoor;
};

class DiningRoomLooks : public LivingSide, public ::testing::WithParamInterface<Look> {};

TEST_P(DiningRoomLooks, FollowTheRecords) {
    enter("DiningRoom", eng::Json::parse(GetParam().records));
    auto& room = as<DiningRoom>();
    EXPECT_EQ(shown(room.clock), GetParam().clockOpen);
    EXPECT_EQ(shown(room.kitchenDoor), GetParam().kitchenDoor);
    // The sizes are checked in every state, so a hidden picture must have its proper size too.
    EXPECT_FLOAT_EQ(room.clock->width(), 67);
    EXPECT_FLOAT_EQ(room.kitchenDoor->width(), 102);
    EXPECT_FLOAT_EQ(room.kitchenDoor->height(), 308);
    EXPECT_FALSE(placeholderShown());
}

// Just "yes" opens the clock: a record with "no" and a saved hand position looks like a new game.
// A Kitchen record without KitchenDoor likewise leaves the door closed.
INSTANTIATE_TEST_SUITE_P(
    States, DiningRoomLooks,
    ::testing::Values(
        Look{"NewGame", "{}", false, true},
        Look{"ClockSolved", R"({"Clock":{"Solved":"yes"}})", true, true},
        Look{"ClockNotSolved", R"({"Clock":{"Solved":"no","HourHand":1.5}})", false, true},
        Look{"KitchenDoorOpen", R"({"Kitchen":{"KitchenDoor":"open"}})", false, false},
        Look{"OnlyTheBackyardDoor", R"({"Kitchen":{"BackyardDoor":"open"}})", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingSide, DiningRoomKitchenDoorOpensThenLeadsByBlackOut) {
    // Starts with the backyard door already in the Kitchen record, to show that opening this door
    // adds its sub-key and keeps the other one.
    enter("DiningRoom", eng::Json::parse(R"({"Kitchen":{"BackyardDoor":"open"}})"));
    auto& room = as<DiningRoom>();
    tap("hit_Kitchen");
    EXPECT_EQ(sounds(), std::vector<std::string>{"CreakyDoorTwo"});
    EXPECT_FALSE(shown(room.kitchenDoor));
    EXPECT_EQ(savedOnDisk("Kitchen"),
              eng::Json::parse(R"({"BackyardDoor":"open","KitchenDoor":"open"})"));
    // Waits as long as a cross-fade takes, so that a first tap which also led on to the kitchen
    // would be noticed.
    d->advance(kCrossFade);
    EXPECT_EQ(d->sceneClass(), "DiningRoom");

    mark();
    tap("hit_Kitchen");
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(d->host()->snapshot(), nullptr) << "a black-out, not a cross-fade";
    EXPECT_NE(d->host()->BlackOutRect->parent(), nullptr);
    // The black-out has its own length, so the wait is passed in here instead of being left to the
    // default.
    arrive("Kitchen", kBlackOut);
    for (const char* tag : {"diningRoom_01", "diningRoom_02", "diningRoom_03"})
        EXPECT_FALSE(tagSet(tag)) << tag;
    EXPECT_FALSE(hasTexture("plate_dining_room_v001a003"));
}

// With no Kitchen record to add to, the tap has to create one that holds this single sub-key.
TEST_F(LivingSide, DiningRoomKitchenDoorWithNoKitchenRecordMakesOne) {
    enter("DiningRoom");
    tap("hit_Kitchen");
    EXPECT_EQ(savedOnDisk("Kitchen"), eng::Json::parse(R"({"KitchenDoor":"open"})"));
    EXPECT_EQ(d->sceneClass(), "DiningRoom");
}

// One go-back: the sounds in the order expected, and the complete Foyer record afterwards, so a
// lost sub-key fails as well as a missing one.
struct Back {
    const char* name;
    const char* records;
    std::vector<std::string> sounds;
    const char* foyerAfter;
};

class DiningRoomGoBack : public LivingSide, public ::testing::WithParamInterface<Back> {};

TEST_P(DiningRoomGoBack, LeadsToTheHallThroughItsDoor) {
    const Back& c = GetParam();
    enter("DiningRoom", eng::Json::parse(c.records));
    goBack();
    EXPECT_EQ(sounds(), c.sounds);
    // Read before the arrival. The hall takes its doors from this record when it is entered, so
    // the door must be saved before the scene changes.
    EXPECT_EQ(savedOnDisk("Foyer"), eng::Json::parse(c.foyerAfter));
    ASSERT_NE(d->host()->snapshot(), nullptr);
    arrive("Foyer");
    EXPECT_FALSE(shown(as<Foyer>().diningClosed)) << "the hall shows its dining-room door open";
}

// The creak is heard only when the go-back really opens the hall's door. If it is open already,
// Powm sounds alone and the record stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Records, DiningRoomGoBack,
    ::testing::Values(
        Back{"NoHallRecord", "{}", {"Powm", "CreakyDoorTwo"}, R"({"DiningRoomDoor":"open"})"},
        Back{"HallDoorClosedOtherDoorsKept",
             R"({"Foyer":{"LivingRoomDoor":"open","BasementDoor":"open"}})",
             {"Powm", "CreakyDoorTwo"},
             R"({"LivingRoomDoor":"open","BasementDoor":"open","DiningRoomDoor":"open"})"},
        Back{"HallDoorOpen",
             R"({"Foyer":{"DiningRoomDoor":"open"}})",
             {"Powm"},
             R"({"DiningRoomDoor":"open"})"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Way {
    const char* region;
    const char* to;
};

class DiningRoomWays : public LivingSide, public ::testing::WithParamInterface<Way> {};

TEST_P(DiningRoomWays, CrossFadeWithoutASound) {
    // The clock is solved here, which shows that its region still leads to the close-up
    // afterwards.
    enter("DiningRoom", eng::Json::parse(R"({"Clock":{"Solved":"yes"}})"));
    tap(GetParam().region);
    EXPECT_TRUE(sounds().empty());
    ASSERT_NE(d->host()->snapshot(), nullptr);
    arrive(GetParam().to);
}

// The test names drop the first four characters of the region, so "hit_Clock" becomes "Clock". A
// region without that prefix would lose part of its name.
INSTANTIATE_TEST_SUITE_P(Regions, DiningRoomWays,
                         ::testing::Values(Way{"hit_LivingRoom", "LivingRoom"},
                                           Way{"hit_Clock", "Clock"},
                                           Way{"hit_Table", "DiningTable"}),
                         [](const auto& info) { return std::string(info.param.region).substr(4); });

TEST_F(LivingSide, DiningRoomSavesItselfUnderItsOwnSlotName) {
    enter("DiningRoom");
    EXPECT_EQ(savedOnDisk("CurrentRoomClass"), "DiningRoom");
    // The slot name is not the class name with Obj added, as it is for the zodiac parchment, so it
    // cannot be derived from the class.
    EXPECT_EQ(savedOnDisk("CurrentRoomName"), "DiningObj");
}

TEST_F(LivingSide, DiningRoomLivingRoomDoorwayIsTheRightEdgeStrip) {
    enter("DiningRoom");
    const auto& strip = *scene()->regionNamed("hit_LivingRoom");
    struct P {
        float x, y;
        bool in;
    };
    // Pairs of points just inside and just outside pin the edges: the left one lies between x 709
    // and 711, the top between y 104 and 106, the bottom between y 359 and 361.
    for (const P& p : {P{711, 106, true}, P{799, 359, true}, P{709, 200, false}, P{750, 104, false},
                       P{750, 361, false}})
        EXPECT_EQ(strip.containsStagePoint({p.x, p.y}), p.in) << p.x << "," << p.y;
}

}  // namespace
