// Stages 10 to 19: the attic chest, the lion door, the sarcophagus, the mask wall, the eight
// coins, the life disc and the statuette in the attic cabinet.
#include "screens/hud/hintstages/StageKit.h"

namespace hints {

namespace {

// The hair pin behind the bathroom mirror, asked for in three places of the chest's stage;
// only while the mirror cabinet has been opened.
void hairPinRows(std::vector<Row>& rows, const Test& when) {
    // Adds a closed group of five rows: the last one names no place, so a state in which `when`
    // holds never gets past this group. The caller's order of calls therefore decides which later
    // rows can still be reached.
    const Test pin = allOf({when, is("Mirror", "HairPin", "PickedUp")});
    rows.push_back({pin, {"LockPick"}, "Put the hair pin into the lock as well."});
    rows.push_back({pin, {"Attic", "Chest"}, "Look closely at the chest's lock."});
    rows.push_back({pin, {}, "Find where the hair pin is of use."});
    // Reached only while the hair pin is not picked up, since the placeless pin row above has
    // taken the other case. No separate negative test is needed.
    rows.push_back({when, {"Mirror"}, "Take the hair pin from the cabinet behind the mirror."});
    rows.push_back({when, {}, "Something useful lies in the bathroom."});
}

}  // namespace

// Appends ten stages, whose order must match their numbers. In each table a row without places
// ends the search for its test, so the rows below it silently mean that the test failed. Stage 16
// shows it on a smaller scale: in the Vanity room an open drawer gives the coin text, and the
// `any()` row below it is read only with the drawer not open. In stage 17 the sword row stands
// first and carries its own negative test; once the sword coin is recorded, the next row asks for
// the skull coin.
void addCoinStages(std::vector<Stage>& out) {
    // 10: the attic chest and the gem.
    {
        const Test chest = has("Chest"), pick = has("LockPick"), mirror = has("Mirror");
        // Both records must exist, whatever they hold. Most rows of this stage build on this test,
        // and the groups further down handle the states in which one of the two is absent.
        const Test both = allOf({chest, pick});
        const Test driver = allOf({both, is("LockPick", "ScrewDriver", "attached")});
        // The screwdriver in the player's hands, kept in another record than the one set into the
        // lock. The attached state is tested further up, so these rows speak only of a screwdriver
        // not yet in the lock.
        const Test toolboxDriver = is("Arduino", "ScrewDriver", "PickedUp");
        // The table runs backwards through the work: solved lock first, then both tools in the
        // lock, then the screwdriver alone, then no tool. Each state also meets the looser tests
        // below it, so moving a later row up would hide the more advanced hints.
        std::vector<Row> rows = {
            {allOf({both, is("LockPick", "Solved", "yes")}), {}, "Take the gem from the chest."},
            {allOf({driver, is("LockPick", "HairPin", "attached")}),
             {"LockPick"},
             "Work the hair pin into different angles and turn the lock."},
            {allOf({driver, is("LockPick", "HairPin", "attached")}),
             {},
             "The attic chest can be opened now. Go and work on it."},
        };
        // Screwdriver in the lock, hair pin not, mirror cabinet recorded. In the Mirror room with
        // the pin still there, the search passes three rows and three pin rows and ends on the one
        // that says to take it.
        hairPinRows(rows, allOf({driver, mirror}));
        // The group above already catches each state with a Mirror record, so the negative test
        // holds whenever these rows are reached. It keeps them right should the groups change
        // places.
        const Test noMirror = allOf({driver, none({mirror})});
        // Three closed groups: screwdriver attached but no mirror, screwdriver carried, and
        // neither. The last row tests only `both`, so beyond this block at least one of the Chest
        // and LockPick records is absent.
        rows.insert(rows.end(),
                    {
                        {noMirror, {"LockPick", "Chest"}, "The chest needs one more item."},
                        {noMirror, {"Mirror"}, "Look at the mirror."},
                        {noMirror,
                         {"BathRoom", "BathTub", "BathRoomCabinet"},
                         "This room holds clues and objects."},
                        {noMirror, {"Attic"}, "Search other parts of the house."},
                        {noMirror, {}, "Items about the house could help."},
                        {allOf({both, toolboxDriver}),
                         {"Chest", "LockPick"},
                         "Use the screwdriver on the chest."},
                        {allOf({both, toolboxDriver}), {}, "Find where to use the screwdriver."},
                        {both, {"Arduino"}, "The toolbox is unlocked. Take what is in it."},
                        {both, {"TreeHouse"}, "This is a good place to look."},
                        {both, {}, "Keep searching for items."},
                    });
        // Reached with a Chest record but no LockPick record. The plain chest row after it has no
        // place and closes the chest case for states without a Mirror record.
        hairPinRows(rows, allOf({chest, mirror}));
        rows.push_back({chest, {}, "Look around for more items and clues."});
        // No Chest record from here on. The same five texts serve a player who opened the mirror
        // cabinet before looking at the chest.
        hairPinRows(rows, mirror);
        // Neither Chest nor Mirror is recorded here. The closing `any()` row gives the stage a
        // hint in every state, for instance when the screwdriver has not been picked up either.
        rows.insert(rows.end(), {
                                    {toolboxDriver, {"Attic"}, "This is a good place to look."},
                                    {toolboxDriver, {"Chest"}, "Use the screwdriver on the chest."},
                                    {toolboxDriver, {}, "Find where to use the screwdriver."},
                                    {any(), {}, "The toolbox is open. Take what is in it."},
                                });
        out.push_back(
            {10,
             next(10, allOf({chest, is("Chest", "Gem", "PickedUp")})),
             {},
             std::move(rows),
             "Take the screwdriver from the toolbox in the treehouse and the hair pin from "
             "behind the bathroom mirror. Set both into the lock of the attic chest, turn "
             "the hair pin as far right as it goes, then move the screwdriver fully to the "
             "left: the chest unlocks."});
    }
    // 11: the gem in the lion door.
    out.push_back(
        {11,
         next(11, is("Basement", "LionDoor", "open")),
         {},
         {
             {any(), {"LionDoor"}, "Try the gem in the lion's empty eye."},
             {any(), {"Basement", "Coffin"}, "Look around the basement for a place for the gem."},
             {any(), {}, "Look around the house for a place to use a gem."},
         },
         "Take the gem from the attic chest, go down to the basement and set it on the "
         "lion's face: the door unlocks."});
    // 12: the sarcophagus and the crowbar.
    {
        // Taken from the Chest record, though the solution speaks of the attic. The three rows
        // with this test end in a placeless one, so the four `any()` rows below mean that the
        // crowbar is not yet picked up.
        const Test bar = is("Chest", "CrowBar", "PickedUp");
        out.push_back(
            {12,
             next(12, allOf({has("Coffin"), is("Coffin", "Lid", "open")})),
             {},
             {
                 {bar, {"Coffin"}, "The crowbar gives the leverage to open the sarcophagus."},
                 {bar, {"Basement"}, "Look again at the Egyptian sarcophagus."},
                 {bar, {}, "There is a place to use the crowbar."},
                 {any(), {"Coffin"}, "Something in the house can help open the sarcophagus."},
                 {any(), {"Chest"}, "Take the crowbar."},
                 {any(), {"Attic"}, "Something in this room can be taken."},
                 {any(), {}, "Explore and look for helpful items."},
             },
             "Take the crowbar in the attic, go to the basement and open the Egyptian "
             "sarcophagus with it."});
    }
    // 13: the mask wall and the cane coin.
    {
        const Places living = {"LivingRoom", "VantrelChair", "CoffeeTable", "ArmSphere"};
        // Two lists, because the table close-up has a text of its own while the mask lies there.
        // Once the wall is solved it is just one more view of the room and shares the room's text.
        Places livingAndTable = living;
        livingAndTable.push_back("CoffeeTableCloseUp");
        const Test masks = has("Masks");
        // Any recorded value of TopMask counts. While the hint generator stands at this stage the
        // coin is not yet taken, so this test alone is enough for the rows that ask for it.
        const Test solved = allOf({masks, has("Masks", "TopMask")});
        const Test mask =
            allOf({has("CoffeeTableCloseUp"), is("CoffeeTableCloseUp", "Mask", "PickedUp")});
        // The picked-up mask now hangs in one of three positions. With pos_2 holding bull and no
        // TopMask recorded, the Masks view says to try other places. It includes `mask`, so its
        // rows must stand above the `mask` rows or they would never be read.
        const Test hung = allOf({mask, masks,
                                 anyOf({is("Masks", "pos_1", "bull"), is("Masks", "pos_2", "bull"),
                                        is("Masks", "pos_3", "bull")})});
        const Test coin = is("Masks", "CoinCane", "PickedUp");
        // The two generators leave this stage by different tests. The hint side needs TopMask and
        // the coin, the solution side only the Masks record and the coin, so the solution can
        // already be a stage further than the hint.
        out.push_back({13,
                       next(13, allOf({solved, coin})),
                       next(13, allOf({masks, coin})),
                       {
                           {solved, {"Masks"}, "Take the coin behind the mask."},
                           {solved, livingAndTable, "An object in this room can be taken."},
                           {solved, {}, "An item is waiting to be taken."},
                           {hung, {"Masks"}, "Try the masks in other places."},
                           {hung, {}, "All four masks hang on the wall. Look closer."},
                           {mask, {"Masks"}, "Hang the mask in the empty place."},
                           {mask, {}, "Find a place for the tribal mask."},
                           {any(), {"Masks"}, "Find the other mask."},
                           {any(), living, "An item in this room can be taken."},
                           {any(), {"CoffeeTableCloseUp"}, "Take the mask on the table."},
                           {any(), {}, "Search the house for useful items."},
                       },
                       "Take the tribal mask from the coffee table and hang it on the mask wall in "
                       "the living room. Arrange the masks from left to right as orange, bull, "
                       "alien (the grey mask), then take the coin behind the top mask."});
    }
    // 14: the diploma coin.
    out.push_back(
        {14,
         next(14, allOf({has("WallPics"), is("WallPics", "CoinDiploma", "PickedUp")})),
         {},
         {
             {any(), {"WallPics"}, "Look closely at each painting."},
             {any(), {}, "Look around the house for helpful items."},
         },
         "Look at the paintings over the stairs between the two floors: behind the middle "
         "one lies a coin. Take it."});
    // 15: the horse coin.
    out.push_back(
        {15,
         next(15,
              allOf({has("KidsRoomUnderBed"), is("KidsRoomUnderBed", "CoinHorse", "PickedUp")})),
         {},
         {
             {any(), {"KidsRoomUnderBed"}, "Take the coin under the bed."},
             {any(),
              {"KidsRoom", "KidsBed", "KidsBox", "KidsDesk"},
              "This room is worth searching."},
             {any(), {}, "Look around for useful items and objects."},
         },
         "Go into the child's room, look under the bed and take the coin with the rocking horse."});
    // 16: the ring coin.
    out.push_back({16,
                   next(16, is("Vanity", "CoinRing", "PickedUp")),
                   {},
                   {
                       {is("Vanity", "Drawer", "open"), {"Vanity"}, "Take the coin in the drawer."},
                       {any(), {"Vanity"}, "Look into the drawer."},
                       {any(),
                        {"BedRoom", "Zovar", "NightStand", "BedRoomUnderBed", "BedroomPaintings"},
                        "There is an item in this room."},
                       {any(), {}, "An item is waiting to be taken. Look for it."},
                   },
                   "In the master bedroom on the upper floor, look into the vanity drawer and take "
                   "the coin with the wedding ring."});
    // 17: the sword and skull coins.
    out.push_back(
        {17,
         next(17, allOf({is("Coffin", "CoinSword", "PickedUp"),
                         is("Coffin", "CoinSkull", "PickedUp")})),
         {},
         {
             {none({has("Coffin", "CoinSword")}), {"Coffin"}, "Take the coin with the sword."},
             {any(), {"Coffin"}, "Take the coin with the skull."},
             {any(), {"Basement"}, "Look again at the Egyptian sarcophagus."},
             {any(), {}, "Keep looking: items can be taken."},
         },
         "At the sarcophagus in the basement, take the two coins lying on the mummy."});
    // 18: the sun and fetus coins.
    out.push_back({18,
                   next(18, allOf({has("MagicDesk"), is("MagicDesk", "SunCoin", "PickedUp"),
                                   is("MagicDesk", "FetusCoin", "PickedUp")})),
                   {},
                   {
                       {none({has("MagicDesk")}),
                        {"MagicDesk"},
                        "Take the coins beside the skull and the candles."},
                       {any(), {"MagicDesk"}, "Take the coin beside the skull and the candles."},
                       {any(),
                        {"Cave", "Cauldron", "Vault", "Calculator"},
                        "An item in this room can be taken. Look around."},
                       {any(), {}, "Keep searching: items can be taken."},
                   },
                   "Go into the cave under the house, to the place with the candles and the book, "
                   "and take the two coins there."});
    // 19: the life disc and the statuette in the attic cabinet.
    {
        // Nine tests: the record itself and its sub-keys "0" to "7". They ask only that each
        // section holds something, not which coin it is. With seven sections filled `ring` is
        // false, and the LifeDisc view still says to use the coins from the inventory.
        std::vector<Test> sections = {has("LifeDisc")};
        for (int i = 0; i < 8; ++i) sections.push_back(has("LifeDisc", std::to_string(i)));
        const Test ring = allOf(sections);
        // All eight sections filled but no Letter recorded in MagicDesk. These rows send the
        // player to the book and stand above the `ring` rows, which hold as well; so the `ring`
        // rows speak to a player who has the Letter.
        const Test noBook = allOf({ring, none({has("MagicDesk", "Letter")})});
        // MagicDesk is left out because it has its own row.
        const Places cave = {"Cave", "Vault", "Cauldron", "Calculator"};
        // The bare existence of the Attic record is read as an unlocked cabinet and comes before
        // the coin rows, so a full ring no longer matters then. Only the statuette's own entry
        // ends the stage.
        out.push_back(
            {19,
             next(19, allOf({has("Attic"), is("Attic", "Statuette", "PickedUp")})),
             {},
             {
                 {has("Attic"), {"Attic"}, "The cabinet is unlocked. Take the statuette inside."},
                 {has("Attic"), {}, "The attic cabinet is unlocked. Go back to it."},
                 {noBook, {"LifeDisc"}, "Look around for clues to this puzzle."},
                 {noBook, {"MagicDesk"}, "Look inside the book."},
                 {noBook, cave, "This is a good place to look for clues."},
                 {noBook, {}, "Look for clues to the attic cabinet."},
                 {ring, {"LifeDisc"}, "Remember the poem and the picture in the cave book."},
                 {ring,
                  {"MagicDesk"},
                  "The book's picture has eight circles, like the attic cabinet."},
                 {ring, {"Attic", "Chest"}, "The clue for the cabinet is elsewhere in the house."},
                 {ring, {}, "There is a clue to the attic cabinet. Find it."},
                 {any(), {"LifeDisc"}, "Use the coins from the inventory here."},
                 {any(), {"Attic", "Chest"}, "Look closer at the cabinet."},
                 {any(), {}, "Find where the gathered coins go."},
             },
             "Put all eight coins on the attic cabinet and arrange them as in the picture "
             "of the cave book. Clockwise from the top: sun, fetus, horse, diploma, sword, "
             "ring, cane, skull."});
    }
}

}  // namespace hints
