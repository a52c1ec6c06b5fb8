// Stages 1 to 9: from the ornate box on the child's bed to the toolbox in the treehouse.
#include "screens/hud/hintstages/StageKit.h"

namespace hints {

namespace {
// The two bedroom lists differ in one entry only. This one names BedroomPaintings and leaves out
// NightStand, because stage 3 gives NightStand its own rows about the book.
const Places kBedroomA = {"BedRoom", "BedroomPaintings", "Vanity", "Zovar", "BedRoomUnderBed"};
// Stage 4 takes this list, which names NightStand and leaves out BedroomPaintings, since there the
// paintings are the clue itself and have their own row. With kBedroomA in its place, a player at
// NightStand would no longer get the bedroom text of stage 4.
const Places kBedroomB = {"BedRoom", "NightStand", "Vanity", "Zovar", "BedRoomUnderBed"};
// BathRoomCabinet is left out because stage 7 gives the cabinet closer hints than the rest of the
// room.
const Places kBathroom = {"BathRoom", "BathTub", "Mirror"};
// KidsDesk is not in the list. Stage 8 has separate rows for the desk, so these are the places for
// someone who is in the room but not at the desk.
const Places kKidsRoom = {"KidsRoom", "KidsRoomUnderBed", "KidsBed", "KidsBox", "SolarPoster"};
// KitchenDrawers is not listed, so a row with this list does not cover the drawers; stage 9 names
// them in rows of their own.
const Places kKitchen = {"Kitchen", "KitchenTable", "KitchenCabinet", "Oven", "Fridge"};
}  // namespace

// Appends stages 1 to 9 to out in that order and leaves what it already holds alone. Each entry
// carries its number, a condition passed to next under the same number, a table of hint rows and a
// full solution text. A row joins a test on the stored progress with a list of places, and an
// empty list stands for everywhere else. Tables are laid out to be read from the top, narrow rows
// above broad ones, and each ends with any() and an empty list, so there is a text for every
// state. A new row belongs above the broader ones that would cover it.
void addHouseStages(std::vector<Stage>& out) {
    // 1: the mother's key from the ornate box on the child's bed.
    {
        // This only asks for a record of VantrelChair, while dragonfly also wants the ornament
        // taken from it. Together with any() that gives three levels: ornament taken, chair known,
        // and neither.
        const Test chair = has("VantrelChair");
        const Test dragonfly = allOf({chair, is("VantrelChair", "DragonFly", "PickedUp")});
        // The first two rows test the box alone and have empty place lists, so they hold wherever
        // the player stands and come before the dragonfly rows. A record of KidsBox is read as the
        // box being unlocked. For example, with that record and Lid not at open, the second row
        // gives the text about opening the box, even if the player is at VantrelChair.
        out.push_back(
            {1,
             next(1, allOf({has("KidsBox"), is("KidsBox", "Key", "PickedUp")})),
             {},
             {
                 {allOf({has("KidsBox"), is("KidsBox", "Lid", "open")}),
                  {},
                  "Pick up the key inside the box on the bed in the child's room."},
                 {has("KidsBox"), {}, "The box on the child's bed is unlocked. Try opening it."},
                 {dragonfly, {"KidsBox"}, "Use the dragonfly ornament on the box."},
                 {dragonfly, {}, "Look for a place to put the dragonfly."},
                 {chair, {"VantrelChair"}, "Try picking up some of the items on the table."},
                 {chair, {}, "There was an item back there that could have been picked up."},
                 {any(), {"VantrelChair"}, "Try picking up some of the items on the table."},
                 {any(), {}, "Look around to discover new rooms and items."},
             },
             "Take the dragonfly ornament from the table beside the chair in the living "
             "room, go to the child's room on the second floor and use it on the ornate "
             "box behind the pillow on the bed."});
    }
    // 2: the locked bedroom door on the landing.
    out.push_back(
        {2,
         next(2, allOf({has("SecondFloor"), is("SecondFloor", "BedRoomDoor", "open")})),
         {},
         {
             {has("SecondFloor"), {"SecondFloor"}, "Use the slender brass key on the locked door."},
             {has("SecondFloor"),
              {},
              "Try the key from the child's room on the doors of the house."},
             {any(), {}, "Look around the house some more."},
         },
         "Use the slender brass key found in the child's room to open the locked door on "
         "the second floor."});
    // 3: the silver key from the bedside book, the vanity drawer, the clock hand inside.
    {
        // Once SilverKey is PickedUp, the texts turn from the book to the vanity. The
        // has("NightStand") rows further down cover a nightstand that is known but whose key has
        // not been taken.
        const Test silver = is("NightStand", "SilverKey", "PickedUp");
        // Two conditions are built here, where the other house stages pass an empty second one.
        // The first asks for the silver key and the clock hand, the second for the clock hand
        // alone, so a store with ClockHand taken but not SilverKey meets only the second. In the
        // rows, Drawer at open is tested before the mere presence of a Drawer entry, because an
        // open drawer passes both tests and would otherwise get the weaker text.
        out.push_back(
            {3,
             next(3, allOf({has("NightStand"), silver, has("Vanity"),
                            is("Vanity", "ClockHand", "PickedUp")})),
             next(3, allOf({has("Vanity"), is("Vanity", "ClockHand", "PickedUp")})),
             {
                 {allOf({silver, is("Vanity", "Drawer", "open")}),
                  {},
                  "The vanity drawer in the bedroom is unlocked. Pick up the items inside."},
                 {allOf({silver, has("Vanity", "Drawer")}),
                  {},
                  "The vanity drawer in the bedroom is unlocked. See what is inside."},
                 {silver,
                  {"Vanity"},
                  "The vanity drawer is locked. Use the key found in the book."},
                 {silver, {}, "Look for a place to use the key found in the book."},
                 {has("NightStand"),
                  {"NightStand"},
                  "There may be something to learn from the book."},
                 {has("NightStand"), kBedroomA, "This is a good place to look for clues."},
                 {has("NightStand"),
                  {},
                  "Keep looking around the house. There are more things to use."},
                 {any(), kBedroomA, "This room is a good place to search for items and clues."},
                 {any(),
                  {"NightStand"},
                  "There may be something to learn from the book on the nightstand."},
                 {any(), {}, "There are more things to discover in the house. Keep looking."},
             },
             "Open the book on the table beside the bed in the master bedroom, take the key and "
             "unlock the vanity drawer with it."});
    }
    // 4: the clock hand on the grandfather clock, then the time behind the bedroom painting.
    {
        // Splits the stage in two: until the entry reads yes the rows lead to the clock with the
        // hand, and from then on they lead to the shape that gives the time.
        const Test hand = is("Clock", "HourHandAttached", "yes");
        // Contains hand, so it cannot hold before the clock hand is on. A player who looked behind
        // the paintings first still gets the texts about placing the hand, and moves straight on
        // to the seen rows once it is attached.
        const Test seen = allOf({hand, has("BedroomPaintings")});
        // The seen rows must stay above the hand rows, since seen implies hand. Take a player at
        // Clock with the hand attached and no record of BedroomPaintings: the seen rows fail,
        // kBedroomB does not name Clock, and the hand row with the empty list answers with the
        // search for more clues. The any() row for Clock speaks of using the hand from the
        // inventory, so it may only come after those.
        out.push_back(
            {4,
             next(4, allOf({has("Clock"), is("Clock", "Solved", "yes")})),
             {},
             {
                 {seen, {"Clock"}, "Remember the shape under the paintings in the bedroom."},
                 {seen,
                  {"BedroomPaintings"},
                  "The shape behind the painting resembles a clock face."},
                 {seen, kBedroomB,
                  "This is the room where the clock hand was found: a good place to look for other "
                  "clues."},
                 {seen, {}, "A clue in the bedroom helps to solve the clock."},
                 {hand, kBedroomB,
                  "This is the room where the clock hand was found: a good place to look for other "
                  "clues."},
                 {hand, {}, "Look around the house for more clues to solve the clock."},
                 {any(), {"Clock"}, "Use the clock hand from the inventory on the clock face."},
                 {any(), {"DiningRoom"}, "Take a look at the grandfather clock."},
                 {any(), {}, "Look around the house for a place to use the clock hand."},
             },
             "Look at the shape under the painting in the master bedroom, place the clock hand on "
             "the grandfather clock in the dining room, then set the hands to match the shape, so "
             "that the clock reads 3:45."});
    }
    // 5: the basement door under the stairs and the gold key.
    out.push_back(
        {5,
         next(5, allOf({has("Foyer"), is("Foyer", "BasementDoor", "open")})),
         {},
         {
             {has("Foyer"), {"Foyer"}, "The door under the stairs is locked. Try the key on it."},
             {any(), {}, "Try the key on the doors of the house."},
         },
         "Use the gold key found in the clock to unlock the door under the stairs."});
    // 6: the ceiling hatch on the landing and the ladder from the basement.
    {
        // The hatch may be opened before or after the ladder is taken, so the two are tested
        // separately. The rows settle the combinations in this order: both done, hatch only,
        // ladder with the landing known, landing and basement known, landing alone, and finally
        // any state.
        const Test hatch = is("SecondFloor", "Hatch", "open");
        const Test ladder = is("Basement", "Ladder", "PickedUp");
        // These rows come after the ones for an open hatch. When they count, the ladder is in hand
        // but the hatch is still shut, so the text at SecondFloor asks for a closer look instead
        // of naming the attic.
        const Test landingLadder = allOf({has("SecondFloor"), ladder});
        const Test landingBasement = allOf({has("SecondFloor"), has("Basement")});
        // Used by four rows at different levels of progress, so a change of wording here shows in
        // all of them.
        const char* basementItems = "Look around the basement: there are items to find.";
        out.push_back(
            {6,
             next(6, allOf({has("SecondFloor"), is("SecondFloor", "Ladder", "Attached")})),
             {},
             {
                 {allOf({hatch, ladder}),
                  {"SecondFloor"},
                  "Use the ladder to get up to the attic."},
                 {allOf({hatch, ladder}), {}, "See whether there is a place to use the ladder."},
                 {hatch, {"Basement"}, basementItems},
                 {hatch, {}, "Look around the house for useful items and objects."},
                 {landingLadder, {"SecondFloor"}, "There is something here. Look closely."},
                 {landingLadder, {}, "See whether there is a place to use the ladder."},
                 {landingBasement, {"Basement"}, basementItems},
                 {landingBasement,
                  {},
                  "Look around the house and the rooms opened lately for other objects."},
                 {has("SecondFloor"), {"Basement", "Coffin", "LionDoor"}, basementItems},
                 {has("SecondFloor"), {}, "Look around the parts of the house already discovered."},
                 {any(), {"Basement"}, basementItems},
                 {any(), {"SecondFloor"}, "There is something here. Look closely."},
                 {any(), {}, "Look around the parts of the house already discovered."},
             },
             "Find the ladder in the basement, go to the second-floor landing, open the hatch in "
             "the ceiling and use the ladder to get up to the attic."});
    }
    // 7: rope, bucket, well, and the little house the bucket brings up.
    {
        const Test well = has("Well");
        // The exact opposite of well, so only one half of the table can apply. The first half
        // closes with a row that tests well alone and has an empty place list; a player with a
        // record of the well therefore gets no further than that, and the two any() rows at the
        // end serve only those without one.
        const Test noWell = none({well});
        const Test rope = is("Bench", "rope", "PickedUp");
        const Test bucket = is("BathRoomCabinet", "Bucket", "PickedUp");
        // Both objects must be taken before the texts turn to the well. With the bucket alone
        // neither this nor rope holds, so the bench rows apply and the rope is asked for first.
        const Test both = allOf({rope, bucket});
        // Each test in this chain adds one Well entry to the one before, so hung implies tied and
        // tied implies both. The rows therefore run hung, tied, both. The chain also needs the
        // PickedUp entries of Bench and BathRoomCabinet to stay in the store after the objects
        // have been used at the well.
        const Test tied = allOf({both, is("Well", "Rope", "attached")});
        const Test hung = allOf({tied, is("Well", "Bucket", "attached")});
        // The cabinet counts only once the rope is taken. cabinetOpened goes one step further and
        // wants a Cabinet entry within the record, which changes the text from looking under the
        // sink to picking up the bucket.
        const Test cabinet = allOf({rope, has("BathRoomCabinet")});
        const Test cabinetOpened = allOf({cabinet, has("BathRoomCabinet", "Cabinet")});
        const char* pickBucket = "Pick up the bucket from under the bathroom sink.";
        const char* underSink = "Have a look under the sink.";
        const char* helpful = "This is a good place to look for helpful objects.";
        const char* around = "Look around the house for useful items and objects.";
        // The cabinet is added to a copy because other rows need the bathroom without it. The
        // longer list is for the row with the rope taken, no record of the well and no record of
        // the cabinet, where one text does for the room and the cabinet alike.
        Places bathAndCabinet = kBathroom;
        bathAndCabinet.push_back("BathRoomCabinet");
        // RopeDown is read in three ways once the bucket hangs on the rope. At yes the bucket is
        // down and has to be hauled up, at no it has come back with the item, and with neither
        // value it has still to be dropped, which is left to the row that tests hung without
        // RopeDown. That row must stay below the other hung rows, because it would match in their
        // cases too.
        out.push_back(
            {7,
             next(7, allOf({well, is("Well", "LittleHouse", "PickedUp")})),
             {},
             {
                 // the well's record exists
                 {allOf({well, hung, is("Well", "RopeDown", "yes")}),
                  {"Well"},
                  "Haul the bucket back up from the well."},
                 {allOf({well, hung, is("Well", "RopeDown", "yes")}),
                  {},
                  "Try doing some things in the backyard."},
                 {allOf({well, hung, is("Well", "RopeDown", "no")}),
                  {},
                  "Pick up the item that came up in the bucket."},
                 {allOf({well, hung}), {}, "Drop the bucket down the well."},
                 {allOf({well, tied}), {"Well"}, "Attach an item to the rope."},
                 {allOf({well, tied}), {}, "Look for a place to use the bucket."},
                 {allOf({well, both}), {"Well"}, "Tie the rope on here."},
                 {allOf({well, both}), {}, "Look for a place for the rope."},
                 {allOf({well, cabinetOpened}), {"BathRoomCabinet"}, pickBucket},
                 {allOf({well, cabinet}), {"BathRoomCabinet"}, underSink},
                 {allOf({well, cabinet}), kBathroom, helpful},
                 {allOf({well, cabinet}), {}, around},
                 {allOf({well, rope}), {"BathRoomCabinet"}, helpful},
                 {allOf({well, rope}), {}, around},
                 {allOf({well, is("Bench", "cover", "open")}),
                  {"Bench"},
                  "Pick up the rope inside the bench."},
                 {allOf({well, is("Bench", "cover", "open")}),
                  {},
                  "An item in the foyer can still be picked up."},
                 {allOf({well, has("Bench")}),
                  {"Bench"},
                  "This is a good place to look for items."},
                 {allOf({well, has("Bench")}), {}, "Look around for other objects to pick up."},
                 {well, {"Bench"}, "This is a good place to look for items."},
                 {well, {}, "Keep looking around for useful items."},
                 // no record of the well yet
                 {allOf({noWell, both}), {"Well"}, "Try using the rope here."},
                 {allOf({noWell, both}), {}, "Look for a place to use the rope."},
                 {allOf({noWell, cabinetOpened}), {"BathRoomCabinet"}, pickBucket},
                 {allOf({noWell, cabinet}), {"BathRoomCabinet"}, underSink},
                 {allOf({noWell, cabinet}), kBathroom, helpful},
                 {allOf({noWell, cabinet}), {}, around},
                 {allOf({noWell, rope}), bathAndCabinet, helpful},
                 {allOf({noWell, rope}), {}, around},
                 {allOf({noWell, has("Bench", "cover")}),
                  {"Bench"},
                  "Pick up the rope inside the bench."},
                 {allOf({noWell, has("Bench")}),
                  {"Bench"},
                  "This is a good place to look for helpful items."},
                 {allOf({noWell, has("Bench")}), {}, around},
                 {any(), {"Bench"}, "Have a look inside the bench."},
                 {any(), {}, around},
             },
             "Take the rope from the bench in the foyer and the bucket from under the bathroom "
             "sink. At the well, tie the rope on, tie the bucket to the rope, drop the bucket down "
             "the well and pull it back up."});
    }
    // 8: the Mayan temple on the child's desk, the little stone house and the wires.
    {
        // Holds when the little house sits on the temple model. has("KidsDesk") is weaker and says
        // only that the desk has a record.
        const Test house = is("KidsDesk", "LittleHouse", "attached");
        const char* placeHouse = "Try placing the little stone house on the temple model.";
        // Wherever both tests share a place, house stands above has("KidsDesk"). In the other
        // order a player who has already placed the house would be told to place it. Lid at open
        // and Lid at closed come before house alone, so the third row is left for a lid with
        // neither value. The rows for kKidsRoom follow those for the desk, and the ones with an
        // empty list follow both.
        out.push_back(
            {8,
             next(8, allOf({has("KidsDesk"), is("KidsDesk", "Wires", "PickedUp")})),
             {},
             {
                 {allOf({house, is("KidsDesk", "Lid", "open")}),
                  {"KidsDesk"},
                  "Pick up the bundle of wires from inside the Mayan temple."},
                 {allOf({house, is("KidsDesk", "Lid", "closed")}),
                  {"KidsDesk"},
                  "The temple model has been unlocked. Pick up what is inside."},
                 {house, {"KidsDesk"}, "Try to open the temple model."},
                 {has("KidsDesk"), {"KidsDesk"}, placeHouse},
                 {house, kKidsRoom,
                  "The temple has been unlocked. Open it and see what is inside."},
                 {has("KidsDesk"), kKidsRoom, "There is something in this room that can be used."},
                 {house,
                  {},
                  "The temple in the child's room has been unlocked. Open it and see what is "
                  "inside."},
                 {has("KidsDesk"), {}, "Somewhere there is a place to use the little stone house."},
                 {any(), {"KidsDesk"}, placeHouse},
                 {any(), {}, "Look around for a place to use the stone house."},
             },
             "Place the little house found in the well on the model of the Mayan temple in the "
             "child's room to unlock it."});
    }
    // 9: the batteries and the wires on the board in the treehouse, which unlock the toolbox.
    {
        // Whether the board is known matters mainly once both batteries are in hand: noBoard is
        // used only there, to ask for the batteries in general terms before the board has a
        // record.
        const Test board = has("Arduino");
        const Test noBoard = none({board});
        // Means BatteryOne in particular, not either of the two. The rows that use it without the
        // second battery go on to the right drawer, while those for the left drawer need only a
        // record of the drawers.
        const Test one = is("KitchenDrawers", "BatteryOne", "PickedUp");
        const Test both = allOf({one, is("KitchenDrawers", "BatteryTwo", "PickedUp")});
        // These entries belong to the board, whereas both reads entries of the same names under
        // KitchenDrawers. The rows ask for both and batteriesOn together, so the drawers must keep
        // PickedUp after the batteries have been placed.
        const Test batteriesOn = allOf(
            {is("Arduino", "BatteryOne", "attached"), is("Arduino", "BatteryTwo", "attached")});
        const Test complete = allOf({batteriesOn, is("Arduino", "Wires", "attached")});
        const Test drawers = has("KitchenDrawers");
        const char* useful = "This is a good place to look for useful items.";
        const char* keepSearching = "Keep searching for useful items.";
        const char* pickBattery = "Pick up the battery in the drawer.";
        const char* lookDrawers = "Look inside the drawers.";
        // A copy with the drawers added, for the single row where the board is known but the
        // drawers have no record; there the room and the drawers share one text.
        Places kitchenAndDrawers = kKitchen;
        kitchenAndDrawers.push_back("KitchenDrawers");
        // The rows run back from the finished board to the empty-handed search. Those with
        // HeatSink at PickedUp are stricter forms of the complete row and stay above it, or the
        // player would hear that the toolbox is unlocked while a part is off the board. With both
        // batteries taken but only BatteryOne attached, batteriesOn fails and the text at Arduino
        // asks to connect a battery.
        std::vector<Row> rows = {
            {allOf({board, both, complete, is("Arduino", "HeatSink", "PickedUp")}),
             {"Arduino"},
             "The processor has been taken off the board. Put it back."},
            {allOf({board, both, complete, is("Arduino", "HeatSink", "PickedUp")}),
             {"TreeHouse"},
             "Something can be done here to open the toolbox."},
            {allOf({board, both, complete, is("Arduino", "HeatSink", "PickedUp")}),
             {},
             "Try looking inside the treehouse."},
            {allOf({board, both, complete}),
             {},
             "The toolbox in the treehouse has been unlocked. Open it."},
            {allOf({board, both, batteriesOn}),
             {"Arduino"},
             "The micro-controller has slots for jumper wires. Use the bundle of wires on it."},
            {allOf({board, both, batteriesOn}),
             {"TreeHouse"},
             "Something can be done here to open the toolbox."},
            {allOf({board, both, batteriesOn}), {}, "Look for a place to use the jumper wires."},
            {allOf({board, both}), {"Arduino"}, "Connect a battery to the board."},
            {allOf({board, both}),
             {"TreeHouse"},
             "Something can be done here to help open the toolbox."},
            {allOf({board, both}), {}, "Look for a place to use the batteries."},
            {allOf({noBoard, both}), {"Arduino"}, "Connect the batteries here."},
            {allOf({noBoard, both}), {}, "Look for a place to use the batteries."},
            {allOf({one, has("KitchenDrawers", "RightDrawer")}), {"KitchenDrawers"}, pickBattery},
            {one, {"KitchenDrawers"}, lookDrawers},
            {one, kKitchen, useful},
            {one, {}, keepSearching},
            {allOf({drawers, has("KitchenDrawers", "LeftDrawer")}),
             {"KitchenDrawers"},
             pickBattery},
            {drawers, {"KitchenDrawers"}, lookDrawers},
            {drawers, kKitchen, useful},
            {drawers, {}, keepSearching},
            {board, kitchenAndDrawers,
             "This is a good place to search for clues and helpful items."},
            {any(), {"KitchenDrawers"}, lookDrawers},
            {any(), kKitchen, useful},
            {any(), {}, keepSearching},
        };
        // The condition is a Lid entry under Arduino, not complete, so finishing the wiring does
        // not meet it by itself; until then the rows say to open the toolbox. rows is moved from
        // here and must not be read afterwards.
        out.push_back({9,
                       next(9, allOf({board, has("Arduino", "Lid")})),
                       {},
                       std::move(rows),
                       "Find the two batteries in the kitchen drawers. Place the batteries and the "
                       "wires on the computer parts in the treehouse, keeping the processor on the "
                       "motherboard: the toolbox unlocks."});
    }
}

}  // namespace hints
