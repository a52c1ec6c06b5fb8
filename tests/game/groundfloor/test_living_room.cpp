// The living room: what it shows of the hall's door, the fire, the sphere and the mask wall
// for each saved state; the door opened from this side; lighting the fire; the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LivingSideFixture.h"
#include "screens/ingamescreens/groundfloor/Foyer.h"
#include "screens/ingamescreens/groundfloor/LivingRoom.h"

namespace {

using livingside::kCrossFade;
using livingside::LivingSide;
using livingside::shown;

// ---- the pictures, for each saved state ----------------------------------------------

struct Look {
    const char* name;
    const char* records;  // JSON of store keys
    // door is true while the closed door's picture covers the way to the hall, so an opened door
    // is false; fire is true when the flames are shown.
    bool door, fire;
    const char* sphere;  // texture of the statuette picture when shown, "" when hidden
    bool lights;
    const char* topMask;
    const char* slots[3];  // texture of each slot when shown, "" when hidden
};

// The masks as they hang in slots 1 and 3 when no record says otherwise; slot 2 is empty then.
const char* const kGrey1 = "element_pos1_greyl_v001a001";
const char* const kOrange3 = "element_pos3_orangel_v001a001";

// Each case gives a set of saved records and the pictures that the room must show on entry, before
// any tap.
class LivingRoomLooks : public LivingSide, public ::testing::WithParamInterface<Look> {};

TEST_P(LivingRoomLooks, FollowTheRecords) {
    const Look& c = GetParam();
    enter("LivingRoom", eng::Json::parse(c.records));
    auto& room = as<LivingRoom>();
    EXPECT_EQ(shown(room.door_LivingRoom), c.door);
    EXPECT_EQ(shown(room.fire), c.fire);
    // An empty string means a hidden picture, so the first character decides which branch is
    // checked.
    if (*c.sphere) {
        EXPECT_TRUE(shown(room.statuette));
        EXPECT_TRUE(showing(room.statuette, c.sphere));
        // One picture object serves both the statuette and the opened shelf, so its position must
        // change with its texture. The expected place is looked up in the layout under the
        // texture's name.
        const auto place = layoutOf("LivingRoom").picture(c.sphere);
        ASSERT_TRUE(place);
        EXPECT_FLOAT_EQ(room.statuette->x(), place->x);
        EXPECT_FLOAT_EQ(room.statuette->y(), place->y);
    } else {
        EXPECT_FALSE(shown(room.statuette));
    }
    EXPECT_EQ(shown(room.rowLights), c.lights);
    // The top mask is shown in each state; only its texture tells open from closed.
    EXPECT_TRUE(shown(room.topMask));
    EXPECT_TRUE(showing(room.topMask, c.topMask));
    const std::shared_ptr<eng::Image> slots[3] = {room.pos_1, room.pos_2, room.pos_3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("pos_" + std::to_string(i + 1));
        // A slot is shown exactly when its case names a texture. In MasksRearranged slot 1 has ""
        // and must be hidden, while slot 2 must show the bull.
        EXPECT_EQ(shown(slots[i]), *c.slots[i] != 0);
        if (*c.slots[i]) {
            EXPECT_TRUE(showing(slots[i], c.slots[i]));
        }
    }
    EXPECT_FALSE(placeholderShown());
}

INSTANTIATE_TEST_SUITE_P(
    States, LivingRoomLooks,
    ::testing::Values(
        Look{"NewGame",
             "{}",
             true,
             false,
             "",
             false,
             "element_top_mask_closed",
             {kGrey1, "", kOrange3}},
        Look{"DoorOpenedFromTheHall",
             R"({"Foyer":{"LivingRoomDoor":"open"}})",
             false,
             false,
             "",
             false,
             "element_top_mask_closed",
             {kGrey1, "", kOrange3}},
        Look{"OnlyTheDiningDoorOpen",
             R"({"Foyer":{"DiningRoomDoor":"open"}})",
             true,
             false,
             "",
             false,
             "element_top_mask_closed",
             {kGrey1, "", kOrange3}},
        Look{"FireLit",
             R"({"LivingRoom":{"Fire":"lit"}})",
             true,
             true,
             "",
             false,
             "element_top_mask_closed",
             {kGrey1, "", kOrange3}},
        Look{"StatuetteAttached",
             R"({"ArmSphere":{"Statuette":"attached"}})",
             true,
             false,
             "element_statue_v001a001",
             true,
             "element_top_mask_closed",
             {kGrey1, "", kOrange3}},
        Look{"SolvedWinsOverAttached",
             R"({"ArmSphere":{"Statuette":"attached","Solved":"yes","LabKey":"PickedUp"}})",
             true,
             false,
             "element_shelf_v001a001",
             true,
             "element_top_mask_closed",
             {kGrey1, "", kOrange3}},
        Look{"SolvedAlone",
             R"({"ArmSphere":{"Solved":"yes"}})",
             true,
             false,
             "element_shelf_v001a001",
             true,
             "element_top_mask_closed",
             {kGrey1, "", kOrange3}},
        Look{"SphereTouchedButBare",
             R"({"ArmSphere":{"Pos01":"red","Solved":"no"}})",
             true,
             false,
             "",
             false,
             "element_top_mask_closed",
             {kGrey1, "", kOrange3}},
        Look{"MasksRearranged",
             R"({"Masks":{"pos_1":"empty","pos_2":"bull","pos_3":"grey","TopMask":"open"}})",
             true,
             false,
             "",
             false,
             "element_top_mask_open",
             {"", "element_pos2_bull_v001a001", "element_pos3_grey_v001a001"}},
        Look{"EveryKindInEverySlot",
             R"({"Masks":{"pos_1":"orange","pos_2":"grey","pos_3":"bull"}})",
             true,
             false,
             "",
             false,
             "element_top_mask_closed",
             {"element_pos1_orangel_v001a001", "element_pos2_grey_v001a001",
              "element_pos3_bull_v001a001"}},
        Look{"BullAndOrangeElsewhere",
             R"({"Masks":{"pos_1":"bull","pos_2":"orange","pos_3":"empty"}})",
             true,
             false,
             "",
             false,
             "element_top_mask_closed",
             {"element_pos1_bull_v001a001", "element_pos2_orange_v001a001", ""}},
        Look{"UnknownWordsAndAbsentKeysKeepTheWallAsItHangs",
             R"({"Masks":{"pos_1":"Grey","pos_3":null,"TopMask":"closed"}})",
             true,
             false,
             "",
             false,
             "element_top_mask_closed",
             {kGrey1, "", kOrange3}},
        Look{"EverythingDone",
             R"({"Foyer":{"LivingRoomDoor":"open"},"LivingRoom":{"Fire":"lit"},)"
             R"("ArmSphere":{"Solved":"yes"},"Masks":{"pos_1":"grey","pos_2":"orange",)"
             R"("pos_3":"bull","TopMask":"open"}})",
             false,
             true,
             "element_shelf_v001a001",
             true,
             "element_top_mask_open",
             {kGrey1, "element_pos2_orange_v001a001", "element_pos3_bull_v001a001"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the door to the hall ------------------------------------------------------------

TEST_F(LivingSide, LivingRoomDoorOpensWithItsFirstTapAndLeadsWithTheSecond) {
    // The dining-room door is already open in the hall's record, which lets the test see that
    // opening this door adds a key and does not replace the record.
    enter("LivingRoom", eng::Json::parse(R"({"Foyer":{"DiningRoomDoor":"open"}})"));
    auto& room = as<LivingRoom>();
    tap("hit_Foyer");
    EXPECT_EQ(sounds(), std::vector<std::string>{"CreakyDoorTwo"});
    EXPECT_FALSE(shown(room.door_LivingRoom));
    // The hall's own record, with the other door kept.
    EXPECT_EQ(savedOnDisk("Foyer"),
              eng::Json::parse(R"({"DiningRoomDoor":"open","LivingRoomDoor":"open"})"));
    // Waits as long as a cross-fade would take, to show that the first tap opened the door without
    // also leading through it.
    d->advance(kCrossFade);
    EXPECT_EQ(d->sceneClass(), "LivingRoom");

    // Sets a new starting point for sounds(), so the creak of the first tap is not counted against
    // the second.
    mark();
    tap("hit_Foyer");
    EXPECT_TRUE(sounds().empty());
    arrive("Foyer");
    // The hall shows the door open from its side too.
    EXPECT_FALSE(shown(as<Foyer>().livingClosed));
}

// With no hall record to add to, the tap must create one that holds this door alone, and the
// player still stays in the room.
TEST_F(LivingSide, LivingRoomDoorWithNoHallRecordMakesOneOfItsOwn) {
    enter("LivingRoom");
    tap("hit_Foyer");
    EXPECT_EQ(savedOnDisk("Foyer"), eng::Json::parse(R"({"LivingRoomDoor":"open"})"));
    EXPECT_EQ(d->sceneClass(), "LivingRoom");
}

// ---- the fire -------------------------------------------------------------------------

struct FireCase {
    const char* name;
    const char* item;  // armed item, "" for none
    // Whether the fire burns before the tap, not after it.
    bool lit;
    const char* remark;  // "" when the tap lights the fire
};

// Covers nothing, another item and the matches, each with a cold and a burning fire. Of the six,
// only matches at a cold fire light it.
class LivingRoomFire : public LivingSide, public ::testing::WithParamInterface<FireCase> {};

TEST_P(LivingRoomFire, AnswersTheArmedItem) {
    const FireCase& c = GetParam();
    enter("LivingRoom",
          c.lit ? eng::Json::parse(R"({"LivingRoom":{"Fire":"lit"}})") : eng::Json::object());
    if (*c.item) give(c.item);
    // Set after the item is handed over, so that sounds made by giving it do not count as the
    // fire's answer.
    mark();
    tap("hit_Fire");
    EXPECT_EQ(readout(), c.remark);
    if (!*c.remark) {
        EXPECT_EQ(sounds(), std::vector<std::string>{"Match"});
    } else {
        EXPECT_TRUE(sounds().empty());
    }
    // The condition groups as (lit or no remark), then the choice. MatchesCold has no remark and
    // ends "lit"; OtherItemCold is unlit with a remark, so the record stays empty; the burning
    // cases stay "lit".
    EXPECT_EQ(savedWord("LivingRoom", "Fire"), c.lit || !*c.remark ? "lit" : "");
    if (*c.item) {
        EXPECT_TRUE(armed(c.item)) << "the fire takes no item";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LivingRoomFire,
    ::testing::Values(FireCase{"NothingArmedCold", "", false,
                               "It's a little chilly. Maybe I could light a fire."},
                      FireCase{"NothingArmedBurning", "", true, "The fire is warm and inviting."},
                      FireCase{"OtherItemCold", "item_Rope", false,
                               "It's a little chilly. Maybe I could light a fire."},
                      FireCase{"OtherItemBurning", "item_GoldKey", true,
                               "The fire is warm and inviting."},
                      FireCase{"MatchesCold", "item_Matches", false, ""},
                      FireCase{"MatchesBurning", "item_Matches", true, "The fire is already lit."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingSide, LivingRoomFireFadesInOverTwoSecondsThenRoars) {
    enter("LivingRoom");
    give("item_Matches");
    auto& room = as<LivingRoom>();
    mark();
    tap("hit_Fire");
    // Saved at the tap, before the flames have come up. The second strike below and a return to
    // the room both depend on this.
    EXPECT_EQ(savedOnDisk("LivingRoom"), eng::Json::parse(R"({"Fire":"lit"})"));
    d->advance(1.0);
    // Halfway through the two seconds the alpha should be near 0.5; the wide bounds leave room for
    // frame steps.
    EXPECT_GT(room.fire->alpha(), 0.3f);
    EXPECT_LT(room.fire->alpha(), 0.7f);
    // A second strike during the fade finds the fire lit already.
    tap("hit_Fire");
    EXPECT_EQ(readout(), "The fire is already lit.");
    EXPECT_EQ(sounds(), std::vector<std::string>{"Match"});
    // Brings the total to 2.1 s, just past the end of the fade, when the roar is due.
    d->advance(1.1);
    EXPECT_FLOAT_EQ(room.fire->alpha(), 1);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Match", "FireBall"}));
    // Matches are not used up: they stay in the inventory and stay armed.
    EXPECT_TRUE(held("item_Matches"));
    EXPECT_TRUE(armed("item_Matches"));
}

// Leaves 0.3 s into the two-second fade. The stored word is already "lit", so the new room shows
// the full fire without repeating the fade or its sounds.
TEST_F(LivingSide, LivingRoomLeftDuringTheFadeBurnsAtOnceNextTime) {
    enter("LivingRoom");
    give("item_Matches");
    mark();
    tap("hit_Fire");
    d->advance(0.3);
    tap("hit_ConstelPainting");  // leave while the flames are still coming up
    arrive("ConstelPainting");
    EXPECT_EQ(sounds(), std::vector<std::string>{"Match"}) << "the fire's roar went with the room";
    goBack();
    arrive("LivingRoom");
    mark();
    // Checked right on arrival, with no time given for a fade.
    EXPECT_FLOAT_EQ(as<LivingRoom>().fire->alpha(), 1);
    // Longer than the two-second fade, so a roar wrongly started by the return would be heard by
    // now.
    d->advance(2.5);
    EXPECT_TRUE(sounds().empty());
}

// ---- the ways out ---------------------------------------------------------------------

struct Way {
    const char* region;
    const char* to;
};

// One case for each region that leads out of the room; the fire is left out because it leads
// nowhere.
class LivingRoomWays : public LivingSide, public ::testing::WithParamInterface<Way> {};

TEST_P(LivingRoomWays, CrossFadeWithoutASound) {
    // The door to the hall is open from the start, since otherwise the tap on hit_Foyer would only
    // open it, and with a sound.
    enter("LivingRoom", eng::Json::parse(R"({"Foyer":{"LivingRoomDoor":"open"}})"));
    tap(GetParam().region);
    EXPECT_TRUE(sounds().empty());
    // The snapshot must be looked for before arrive, while the change of scene is still under way.
    ASSERT_NE(d->host()->snapshot(), nullptr) << "a cross-fade, not a black-out";
    arrive(GetParam().to);
    // Samples of the room's tags and textures, checked only after arrival, when the room that was
    // left must have released them.
    EXPECT_FALSE(tagSet("livingroom_01"));
    EXPECT_FALSE(tagSet("livingroom_04"));
    EXPECT_FALSE(hasTexture("plate_livingRoom_v001a003"));
    EXPECT_FALSE(hasTexture("element_foyer_door_v001a003"));
    EXPECT_FALSE(hasTexture("element_fire_lit_v001a001"));
}

// substr(4) cuts off "hit_", so hit_Foyer gives the case name Foyer. A region without that prefix
// would lose the start of its name.
INSTANTIATE_TEST_SUITE_P(Regions, LivingRoomWays,
                         ::testing::Values(Way{"hit_Foyer", "Foyer"},
                                           Way{"hit_VantrelChair", "VantrelChair"},
                                           Way{"hit_CoffeeTable", "CoffeeTable"},
                                           Way{"hit_Masks", "Masks"},
                                           Way{"hit_DiningRoom", "DiningRoom"},
                                           Way{"hit_ConstelPainting", "ConstelPainting"}),
                         [](const auto& info) { return std::string(info.param.region).substr(4); });

TEST_F(LivingSide, LivingRoomSavesItselfAndHasNoGoBack) {
    enter("LivingRoom");
    EXPECT_EQ(savedOnDisk("CurrentRoomClass"), "LivingRoom");
    EXPECT_EQ(savedOnDisk("CurrentRoomName"), "LivingRoomObj");
    EXPECT_EQ(scene()->goback, nullptr);
    // The comparison covers the order as well as the names, so adding, removing or moving a region
    // means changing this list too.
    EXPECT_EQ(
        scene()->regionNames(),
        (std::vector<std::string>{"hit_Foyer", "hit_VantrelChair", "hit_CoffeeTable", "hit_Masks",
                                  "hit_ConstelPainting", "hit_Fire", "hit_DiningRoom"}));
}

}  // namespace
