// Stages 20 to 30: the statuette and the nine lights of the armillary sphere, the laboratory
// door, the chemistry set, the cauldron and the two filled tubes in the laboratory's machine.
#include "engine/trace.h"
#include "screens/hud/hintstages/StageKit.h"

namespace hints {

namespace {
// Unlike the list of the same name in the house stages, this one includes KitchenDrawers. The
// unnamed namespace keeps the two apart, so a change to one does not reach the other.
const Places kKitchen = {"Kitchen",        "Fridge",       "KitchenCabinet",
                         "KitchenDrawers", "KitchenTable", "Oven"};
const Places kBathroom = {"BathRoom", "Mirror", "BathRoomCabinet", "BathTub"};
// Cauldron and MagicDesk also serve as close-ups in the stages below. They can stay in the area
// list because at() adds the close-up row first.
const Places kCave = {"Cave", "MagicDesk", "Vault", "Calculator", "Cauldron"};
// ChemSet and BioPuzzle are left out: stage 24 gives each of them its own text, and stage 27 does
// so for ChemSet.
const Places kLabDesks = {"Lab", "Desk", "DeskDetail", "Computer"};

// The three leaves of one step: at its close-up, in its area, elsewhere.
void at(std::vector<Row>& rows, const Test& when, const Places& closeUp, const std::string& there,
        const Places& area, const std::string& near, const std::string& elsewhere) {
    // All rows of a step share one test, so only their order tells them apart. The close-up may
    // also be part of the area, as Cauldron is in kCave, and the empty list at the end takes in
    // every place. Rows are appended, so the order of the calls is the order of the table, and a
    // call with any() has to be the last one.
    rows.push_back({when, closeUp, there});
    // An empty list is the mark for elsewhere. Adding near with an empty area would put a second
    // such row in front of the real one and hide its text, so the step then has two rows.
    if (!area.empty()) rows.push_back({when, area, near});
    rows.push_back({when, {}, elsewhere});
}
}  // namespace

// Appends stages 20 to 22, a chain that hangs on the ArmSphere record: the statuette is attached,
// the lights are solved, and the LabKey taken from the device opens LabDoor in the hall. The
// entries have the same layout as the house stages, with the most specific rows at the top of each
// table.
void addSphereStages(std::vector<Stage>& out) {
    // 20: the statuette on the sphere.
    out.push_back(
        {20,
         next(20, allOf({has("ArmSphere"), is("ArmSphere", "Statuette", "attached")})),
         {},
         {
             {any(), {"ArmSphere"}, "Set the small winged statue on the device with four buttons."},
             {any(),
              {"LivingRoom", "VantrelChair", "Masks", "CoffeeTable", "CoffeeTableCloseUp"},
              "The device by the window still does not work. Look at it again."},
             {any(), {}, "Find a place for the statuette from the attic."},
         },
         "Take the statuette from the attic to the living room and set it on top of the "
         "four-button device by the window."});
    // 21: the nine lights.
    {
        // A record of the close-up is not enough, as the Book entry must be in it too. The poster
        // counts as soon as SolarPoster has a record.
        const Test book = allOf({has("CoffeeTableCloseUp"), has("CoffeeTableCloseUp", "Book")});
        const Test poster = has("SolarPoster");
        const Test both = allOf({book, poster});
        // The rows are grouped by place, so the any() rows for named places stand above the row
        // for both with an empty list, which would otherwise cover them. Within one place, both
        // comes before book and book before any(). Two of the rows carry a second text. The
        // numbers agree: eight planets and the sun make nine symbols, and the solution names nine
        // colours, three yellow, three red, two blue and one green.
        out.push_back(
            {21,
             next(21, is("ArmSphere", "Solved", "yes")),
             {},
             {
                 {both,
                  {"ArmSphere"},
                  "Remember the coffee-table book and the poster in the child's room.",
                  "Eight planets circle the sun, each shown by its own symbol in one of four "
                  "colours."},
                 {book, {"ArmSphere"}, "The book has nine symbols and this device nine lights."},
                 {any(), {"ArmSphere"}, "The book on the coffee table holds helpful information."},
                 {any(),
                  {"LivingRoom", "VantrelChair", "Masks"},
                  "A clue for the device by the window is in this room."},
                 {any(),
                  {"CoffeeTable", "CoffeeTableCloseUp"},
                  "The book has nine symbols and the device nine lights.",
                  "This book helps with the device by the window."},
                 {book, {"SolarPoster"}, "This poster shows the book's nine symbols in colour."},
                 {any(),
                  {"SolarPoster"},
                  "Nine symbols in four colours, one for each body of the solar system."},
                 {any(),
                  {"KidsRoom", "KidsDesk", "KidsBed", "KidsRoomUnderBed", "KidsBox"},
                  "This room holds a clue about the device in the living room."},
                 {both,
                  {},
                  "The living-room book gave the nine symbols and the child's-room poster the four "
                  "colours."},
                 {any(), {}, "Clues for the device by the window are still to be found."},
             },
             "Order the lights to follow the symbols of the coffee-table book and the colours of "
             "the child's-room poster: yellow, red, yellow, blue, red, red, yellow, green, blue."});
    }
    // 22: the laboratory door.
    {
        // The key is recorded under ArmSphere, not Hall. Until it is taken, the one any() row
        // sends the player back to the living room, even from the locked door.
        const Test key = is("ArmSphere", "LabKey", "PickedUp");
        out.push_back(
            {22,
             next(22, allOf({has("Hall"), is("Hall", "LabDoor", "open")})),
             {},
             {
                 {key, {"Hall"}, "Try the steel key on the locked door."},
                 {key, {}, "Find a place to use the steel key."},
                 {any(), {}, "Take the key from the device in the living room."},
             },
             "Take the key from the device by the living-room window up to the upper floor "
             "and unlock the door in the hall with it."});
    }
}

// Appends stages 23 to 30 in that order. Later stages use what earlier ones yield: the red test
// tube of stage 24 and the green one of stage 27 are each combined with a tube in stages 28 and
// 29, and stage 30 puts both results into the machine. Each table is filled by statements that
// append rows, mostly through at(), so moving a statement changes which hint wins.
void addChemistryStages(std::vector<Stage>& out) {
    // 23: oil and matches on the chemistry set's burner.
    {
        std::vector<Row> rows;
        // Holds until InLay is Removed, the reverse of what the name suggests. The stage is built
        // on such negated tests, so its table runs from the first step to the last, and a row
        // comes into play only when the steps above it are done.
        const Test inlay = none({is("Arduino", "InLay", "Removed")});
        rows.push_back({inlay, {"Arduino", "TreeHouse"}, "Look closer at the toolbox."});
        rows.push_back({inlay, {}, "There is more to discover in the backyard."});
        rows.push_back({none({is("Arduino", "OilSpritzer", "PickedUp")}),
                        {},
                        "An item in the toolbox can be taken."});
        at(rows, none({is("Oven", "Matches", "PickedUp")}), {"Oven"}, "Take the matches.", kKitchen,
           "An item in this room can be taken.", "Keep searching the house for items.");
        const Places lab = {"Lab", "BioPuzzle", "Desk", "Computer", "DeskDetail"};
        // With InLay Removed and both the oil spritzer and the matches taken, the tests above all
        // fail and this step applies until Oil is attached. The matches are thus asked for before
        // the oil is placed.
        at(rows, none({is("ChemSet", "Oil", "attached")}), {"ChemSet"},
           "Put the oil onto the burner.", lab, "The oil spritzer has a use in this room.",
           "Look for a place to use the oil spritzer.");
        // Needs no test of its own: with every negated test above failing, lighting the burner is
        // the only step left.
        at(rows, any(), {"ChemSet"}, "Ignite the oil under the flask with the matches.", lab,
           "The matches have a use in this room.", "Look for a place to use the matches.");
        out.push_back({23,
                       next(23, allOf({has("ChemSet"), is("ChemSet", "Burned", "yes")})),
                       {},
                       std::move(rows),
                       "Take the oil spritzer from under the toolbox tray in the treehouse and the "
                       "matches from the kitchen. Put the oil on the chemistry set's burner, then "
                       "ignite it with the matches."});
    }
    // 24: the pipette, the purple beaker and the test tube turned red.
    {
        std::vector<Row> rows;
        // The filled rows go in before the pipette rows. If Pipette still reads PickedUp once it
        // is filled, both tests hold, and the other order would send the player back to the purple
        // beaker.
        const Test filled = is("ChemSet", "pipetteFilled", "yes");
        const Test pipette = is("ChemSet", "Pipette", "PickedUp");
        const char* search = "Search the house: there are items to take.";
        const char* colours = "Find ways to make more colours for this puzzle.";
        const char* pipetteUse = "The pipette has a use in this room.";
        // The furthest step comes first. Either sign of the pipette will do here, so the hint does
        // not depend on whether the pipette still counts as filled after the test tube has turned
        // Red.
        at(rows, allOf({is("ChemSet", "RedTestTube", "Red"), anyOf({filled, pipette})}),
           {"ChemSet"}, "Take the test tube with the red liquid.",
           {"Lab", "Desk", "DeskDetail", "Computer", "BioPuzzle"},
           "An item in this room can be taken.", search);
        // This step has four places instead of three. The ChemSet row is added by hand, and the
        // at() call that follows uses its close-up slot for BioPuzzle. The pipette and any() steps
        // below follow the same pattern.
        rows.push_back(
            {filled, {"ChemSet"}, "Use the pipette on the test tube with the yellow liquid."});
        at(rows, filled, {"BioPuzzle"}, colours, kLabDesks, pipetteUse, search);
        rows.push_back(
            {pipette, {"ChemSet"}, "Use the pipette on the beaker with the purple liquid."});
        at(rows, pipette, {"BioPuzzle"}, colours, kLabDesks, pipetteUse, search);
        rows.push_back({any(), {"ChemSet"}, "Take the empty pipette."});
        at(rows, any(), {"BioPuzzle"}, colours, kLabDesks, "An item in this room can be taken.",
           "Look around: there are other items to take.");
        // RedTestTube goes from Red to PickedUp. The first rows of the table test for Red, so they
        // stop holding at the moment this condition is met.
        out.push_back(
            {24,
             next(24, is("ChemSet", "RedTestTube", "PickedUp")),
             {},
             std::move(rows),
             "At the chemistry set, take the empty pipette, fill it at the beaker with the "
             "purple liquid, then use the filled pipette on the test tube with the yellow "
             "liquid."});
    }
    // 25: two pots of water into the cauldron.
    {
        std::vector<Row> rows;
        // This is the pot lifted from the tub with water in it. The entry reads filled before
        // that, and the empty pot has a separate Pot entry under Oven.
        const Test pot = is("BathTub", "Pot", "PickedUp");
        // Has an empty place list and stands first, so after the first pour it answers everywhere,
        // the cauldron included, as long as the pot reads PickedUp. Its text covers both the
        // refill and the second pour.
        rows.push_back({allOf({pot, is("Cauldron", "water", "half")}),
                        {},
                        "Fill the pot once more and add more water to the cauldron."});
        at(rows, pot, {"Cauldron"}, "Pour the water of the red pot into the cauldron.", kCave,
           "The pot filled with water has a use here.",
           "Look for a place to use the pot filled with water.");
        at(rows, is("BathTub", "Pot", "filled"), {"BathTub"}, "Take the filled pot.", kBathroom,
           "Look closer at the bath tub.", "Something can be taken in the bathroom.");
        // Comes after the tests for a filled and a lifted pot, so it applies only when the tub's
        // pot is in neither state.
        at(rows, anyOf({has("BathTub"), is("Oven", "Pot", "PickedUp")}), {"BathTub"},
           "Fill the pot with water.", kBathroom, "Look closer at the bath tub.",
           "Something can be done in the bathroom.");
        at(rows, any(), {"Oven"}, "Look inside the oven.", kKitchen,
           "An item in this room can be taken.",
           "Look around the kitchen: there is an item to take.");
        out.push_back(
            {25,
             next(25, allOf({has("Cauldron"), is("Cauldron", "water", "full")})),
             {},
             std::move(rows),
             "Take the pot from the oven to the bath tub, fill it with water and carry it "
             "to the cauldron in the cave. This has to be done twice."});
    }
    // 26: root, amino acids and orange bottle into the cauldron.
    {
        std::vector<Row> rows;
        // noRoot and noAcids drop a whole ingredient from the table once it is in the cauldron.
        // While the root is missing, its rows with an empty place list answer for every other
        // place, so the acids are not mentioned until the root is attached, and the bottle not
        // until both are.
        const Test noRoot = none({is("Cauldron", "ToguRoot", "attached")});
        const Test noAcids = none({is("Cauldron", "AminoAcids", "attached")});
        const char* useful = "Search the house: there is a useful item to take.";
        // Each ingredient has two steps, and the one for using it comes before the one for finding
        // it. The second tests only that it is not attached, which is also true of an ingredient
        // already in hand.
        at(rows, allOf({noRoot, is("MagicDesk", "ToguRoot", "PickedUp")}), {"Cauldron"},
           "Add the root to the mix.", kCave, "The root has a use in this room.",
           "Look for the place to use the root taken in the cave.");
        at(rows, noRoot, {"MagicDesk"}, "Take the root next to the book.", kCave,
           "There is an item to take in here.",
           "Search beneath the house: there is an item to take.");
        at(rows, allOf({noAcids, is("KitchenCabinet", "AminoAcids", "PickedUp")}), {"Cauldron"},
           "Add the box of amino acids.", kCave, "The box of amino acids has a use here.",
           "Look for the place to use the box of amino acids.");
        rows.push_back({allOf({noAcids, has("KitchenCabinet", "RightDoor")}),
                        {"KitchenCabinet"},
                        "Take the box in the cabinet."});
        at(rows, noAcids, {"KitchenCabinet"}, "Look inside the cabinet.", kKitchen,
           "Something in this room can be taken.", useful);
        // The bottle needs no negated test, since these rows are reached only when the root and
        // the acids are in. With the bottle as the last one missing, attaching it completes the
        // stage.
        at(rows, is("Fridge", "OrangeBottle", "PickedUp"), {"Cauldron"},
           "Pour the bottle of orange liquid into the cauldron.", kCave,
           "The orange bottle has a use here.", "Look for the place to use the orange bottle.");
        rows.push_back({has("Fridge", "UpperDoor"), {"Fridge"}, "Take the bottle in the freezer."});
        at(rows, any(), {"Fridge"}, "Look in the freezer.", kKitchen,
           "An item in this room can be taken.", useful);
        // The hints follow a fixed order, but the condition does not: the three ingredients may go
        // in one after another in any sequence.
        out.push_back({26,
                       next(26, allOf({is("Cauldron", "ToguRoot", "attached"),
                                       is("Cauldron", "AminoAcids", "attached"),
                                       is("Cauldron", "OrangeBottle", "attached")})),
                       {},
                       std::move(rows),
                       "Take the bottle from the refrigerator, the box of amino acids from the "
                       "kitchen cabinet and the root from beside the candles in the cave, and add "
                       "each of them to the cauldron."});
    }
    // 27: the fire under the cauldron and the green test tube.
    {
        std::vector<Row> rows;
        // Until the fire is lit, both steps that use this test fail and the any() step asks for
        // the matches. After that, the empty test tube decides between fetching it and dipping it.
        const Test lit = is("Cauldron", "fire", "lit");
        at(rows, allOf({lit, is("ChemSet", "EmptyTestTube", "PickedUp")}), {"Cauldron"},
           "Put some of the brew in the cauldron into a test tube.", kCave,
           "Look closer at the cauldron.", "Look for a place to use the empty test tube.");
        at(rows, lit, {"ChemSet"}, "Take the empty test tube.", kLabDesks,
           "An item in this room can be taken.",
           "There is an item to take on the upper floor of the house.");
        at(rows, any(), {"Cauldron"}, "Light the wood under the cauldron with the matches.", kCave,
           "Look closer at the cauldron.", "Look for a place to use the matches.");
        out.push_back(
            {27,
             next(27, is("Cauldron", "GreenTestTube", "PickedUp")),
             {},
             std::move(rows),
             "Light the wood under the cauldron with the matches, then take the empty test "
             "tube from the chemistry set and use it on the cauldron to catch some of the "
             "green brew."});
    }
    // 28 and 29: each coloured test tube combined with its empty tube in the inventory.
    for (const bool red : {true, false}) {
        // A std::string and not a plain literal, because the texts below are joined with +, which
        // does not work between two character literals.
        const std::string colour = red ? "red" : "green";
        const std::string sub = red ? "redTube" : "greenTube";
        std::vector<Row> rows;
        // This row comes first so that no matching row stands before it. Its test is there for the
        // trace alone, and only the red pass adds it.
        if (red) {
            // A combination that did not reach the store shows in the trace.
            rows.push_back({[](const Progress& p) {
                                // Also true when InvenPuzzle has a record for some other reason,
                                // such as the green pair having been combined first, so the trace
                                // line by itself does not prove a lost entry.
                                if (p.has("InvenPuzzle") && !p.is("InvenPuzzle", "redTube", "yes"))
                                    eng::trace("INVEN RED TUBE NOT SAVING");
                                // Always false, so the row is never chosen and its empty text is
                                // never shown.
                                return false;
                            },
                            {},
                            ""});
        }
        rows.push_back({is("DeskDetail", red ? "TubeRed" : "TubeGreen", "PickedUp"),
                        {},
                        "Combine the two inventory items that share the colour " + colour +
                            " and belong to the laboratory."});
        at(rows, any(), {"DeskDetail"}, "Take the tube with the " + colour + " dot.",
           {"Computer", "Desk", "BioPuzzle", "ChemSet"}, "There is an item to take in this room.",
           "Something in the laboratory was overlooked.");
        // The red pass runs first, which keeps stage 28 ahead of 29 in out. The number is chosen
        // twice, for the entry and for next, and the two must agree.
        out.push_back(
            {red ? 28 : 29,
             next(red ? 28 : 29, allOf({has("InvenPuzzle"), is("InvenPuzzle", sub, "yes")})),
             {},
             std::move(rows),
             "Take the tubes from the desk in the laboratory, select the " + colour +
                 " test tube in the inventory, then the empty glass-and-metal tube with "
                 "the " +
                 colour + " dot: the two are combined into one item."});
    }
    // 30: both filled tubes into the laboratory's machine.
    {
        std::vector<Row> rows;
        const Places lab = {"ChemSet", "Desk", "DeskDetail", "Computer"};
        // The pass with greenIn true adds the red-tube rows, the other pass the green-tube rows.
        // With nothing attached, the first set fails and the green tube is asked for; with
        // TubeGreenFilled attached, the red one is. The second pass uses any(), so running it
        // first would hide the red rows.
        for (const bool greenIn : {true, false}) {
            const std::string tube = greenIn ? "red-filled" : "green-filled";
            const Test when = greenIn ? is("Lab", "TubeGreenFilled", "attached") : any();
            // Lab gets its own row ahead of at() and is therefore missing from the local lab list;
            // BioPuzzle takes the close-up slot.
            rows.push_back({when,
                            {"Lab"},
                            "The " + tube + " tube goes into the machine with the microscope."});
            at(rows, when, {"BioPuzzle"},
               "The " + tube + " tube goes on the outside of this machine.", lab,
               "Look closer at the machine and the microscope.",
               "Find where the " + tube + " tube is used.");
        }
        // Both tubes must be attached, in either order. If only the red one is in, the rows still
        // ask for the green one, which is then the one missing.
        out.push_back({30,
                       next(30, allOf({has("Lab"), is("Lab", "TubeGreenFilled", "attached"),
                                       is("Lab", "TubeRedFilled", "attached")})),
                       {},
                       std::move(rows),
                       "Add the two glass-and-metal tubes filled with red and green fluid to the "
                       "machine in the laboratory, to make the other colours under the microscope "
                       "available."});
    }
}

}  // namespace hints
