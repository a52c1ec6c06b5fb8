// Stages 31 to 41: the lab computer, the microscope, the power tube, the wheel lock, the
// vault keypad, the observatory, the hangar lever, the hatch panel and the rocket.
#include <cctype>
#include <string>

#include "Clues.h"
#include "screens/hud/hintstages/StageKit.h"
#include "screens/ingamescreens/upperfloor/WheelLock.h"

namespace hints {

namespace {

// Makes an owned string of a clue constant, because the texts below are joined with +, which C++17
// does not offer between std::string and std::string_view.
std::string text(std::string_view v) {
    return std::string(v);
}

// How the wheel notes read each wheel: from its starting symbol, some stops to the right,
// then one back to the left, ends on its answer symbol.
struct WheelMoves {
    // The symbol names at the first and at the solved stop. `right` less `left` is the distance
    // between the two, counted in stops.
    std::string start, answer;
    int right, left;
};
// Derives the moves from the lock's own stop table, so texts and lock agree when the table
// changes. A solved stop at index 2 gives 3 right and 1 left, which ends on index 2. The table
// must not be empty, since front() is read; if the solved stop were not in it, index would stay 0,
// giving 1 right and 1 left.
WheelMoves movesOf(WheelLock::Wheel w) {
    const auto& stops = WheelLock::stops(w);
    int index = 0;
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == WheelLock::solvedStop(w)) index = int(i);
    return {WheelLock::symbolOf(w, stops.front()), WheelLock::symbolOf(w, WheelLock::solvedStop(w)),
            index + 1, 1};
}
// With start A, 3 right, 1 left and answer B this reads "from the A, 3 right, then 1 left (B)". It
// has no capital or full stop, so it fits inside a longer sentence.
std::string wordMoves(const WheelMoves& m) {
    return "from the " + m.start + ", " + std::to_string(m.right) + " right, then " +
           std::to_string(m.left) + " left (" + m.answer + ")";
}

}  // namespace

// Appends stages 31 to 35. The computer and microscope tests are shared by the first two stages,
// as either puzzle can be solved first.
void addLaboratoryStages(std::vector<Stage>& out) {
    const Test computer = is("Computer", "Solved", "yes");
    const Test microscope = is("BioPuzzle", "Solved", "yes");
    // Zovar is missing on purpose of the table below: it has its own row with a stronger hint.
    const Places bedroom = {"BedRoom", "BedRoomUnderBed", "BedroomPaintings", "Vanity",
                            "NightStand"};
    // 31: the lab computer, first its processor from the treehouse, then its login.
    {
        const Test inside = is("Desk", "HeatSink", "attached");
        const Test carried = is("Arduino", "HeatSink", "PickedUp");
        // Lid and processor are independent, so four combinations come before `inside`. In the
        // Desk view, carried with an open lid says to put the processor in; an open lid without it
        // says to find the missing part.
        const Test lid = is("Desk", "Lid", "open");
        // One text for two rows: the lid is not open, with the processor carried or still to be
        // found.
        const char* cover = "Take the cover off the computer.";
        // The order of exits matters when both puzzles are solved: the hint goes straight to 33,
        // the solution to 32, whose own done test is the microscope. With only the microscope
        // solved both go to 33 and the login is skipped. The `inside` rows stand first, so a
        // HeatSink entry still marked as picked up in Arduino cannot bring back the advice to
        // install it.
        out.push_back(
            {31,
             {{microscope, 33}, {computer, 32}},
             {{computer, 32}, {microscope, 33}},
             {
                 {inside,
                  {"Computer"},
                  "The password has five characters. Passwords are often something of personal "
                  "significance."},
                 {inside,
                  {"Zovar"},
                  "The computer's password has five characters, and so has the name of the "
                  "doctor's cat."},
                 {inside, bedroom, "This is a good place to look for clues for the computer."},
                 {inside,
                  {"Lab", "BioPuzzle", "ChemSet", "Desk", "DeskDetail"},
                  "The computer may help with the microscope. Try to unlock it."},
                 {inside, {}, "Search the house for clues to the computer's password."},
                 {allOf({carried, lid}),
                  {"Desk"},
                  "Put the processor from the treehouse into the computer here."},
                 {carried, {"Desk"}, cover},
                 {carried,
                  {"DeskDetail", "Lab", "ChemSet"},
                  "There is a place in this room to use the processor from the treehouse."},
                 {carried, {}, "Find a place to use the processor from the treehouse."},
                 {any(), {"Arduino"}, "Take the processor off the motherboard."},
                 {any(), {"TreeHouse"}, "There is an item in this room to pick up."},
                 {lid,
                  {"Desk"},
                  "The computer will not work until its missing part is replaced. Find it."},
                 {any(), {"Desk"}, cover},
                 {any(), {}, "There is an item to pick up. Look in the backyard."},
             },
             "Look at the photograph in the master bedroom, then enter the name of the doctor's "
             "cat, " +
                 text(clues::kCatName) + ", into the computer in the laboratory."});
    }
    // 32: the microscope's colour grid.
    out.push_back(
        {32,
         next(32, microscope),
         {},
         {
             {any(),
              {"Computer"},
              "The pattern in one of the computer's documents can be made with the colours "
              "under the microscope."},
             {any(),
              {"BioPuzzle"},
              "The information on the computer holds the answer to the puzzle."},
             {any(),
              {"Lab", "ChemSet", "Desk", "DeskDetail"},
              "The computer holds information that helps with the microscope."},
             {any(), {}, "Look around: there are clues that help with the microscope."},
         },
         "Use the three colours to make the pattern under the microscope match the pattern "
         "on the computer. Red and green give yellow, red and blue give magenta, blue and "
         "green give cyan, and all three give white."});
    // 33: the extract panel and the glowing power tube.
    {
        // Splits the stage in two: before it the player must press the panel, after it take the
        // tube. The place lists swap accordingly: Lab has its own row once the extract is made,
        // BioPuzzle before that, and each joins the general list in the other half.
        const Test extracted = is("BioPuzzle", "Extracted", "yes");
        out.push_back(
            {33,
             next(33, is("Lab", "PowerTube", "PickedUp")),
             {},
             {
                 {extracted, {"Lab"}, "Pick up the glowing tube beside the machine."},
                 {extracted,
                  {"Computer", "ChemSet", "Desk", "BioPuzzle", "DeskDetail"},
                  "Look at the machine with the microscope."},
                 {extracted, {}, "There is an item to pick up in the laboratory."},
                 {any(), {"BioPuzzle"}, "Press the screen to make the extract."},
                 {any(),
                  {"Computer", "ChemSet", "Desk", "Lab", "DeskDetail"},
                  "Look at the microscope again: there is something to do there."},
                 {any(), {}, "There is something to do in the laboratory."},
             },
             "Press the extract panel under the microscope, then pick up the glowing tube "
             "on the machine beside the microscope."});
    }
    // 34: the wheel lock on the hall's metal door.
    {
        // Computed once, while the table is built, and then copied into the texts.
        const WheelMoves large = movesOf(WheelLock::Large), mid = movesOf(WheelLock::Mid),
                         small = movesOf(WheelLock::Small);
        // A wheel's saved stop is its solved stop (only a valid stop frame counts).
        const auto atSolvedStop = [](const char* sub, WheelLock::Wheel w) {
            // The test outlives this function inside the static table, so it captures by value.
            // `sub` is a bare pointer and must therefore be a string literal, as in the two calls
            // below.
            return Test([sub, w](const Progress& p) {
                return WheelLock::storedStop(w, p.value("WheelLock", sub)) ==
                       WheelLock::solvedStop(w);
            });
        };
        const Test largeRight = atSolvedStop("LargeWheel", WheelLock::Large);
        const Test midRight = atSolvedStop("MidWheel", WheelLock::Mid);
        const Test noSheets = none({has("KidsDesk", "Sheets")});
        // Tells a large wheel with no saved value from one saved at a wrong stop. Both get the
        // chalk hint at the lock, but at the desk the first explains the three symbols and the
        // second the signs for left and right.
        const Test neverTurned = none({has("WheelLock", "LargeWheel")});
        // KidsDesk is left out, as each step gives it a text of its own.
        const Places kids = {"KidsRoom", "KidsBed", "KidsBox", "KidsRoomUnderBed"};
        std::vector<Row> rows;
        // Adds the four rows of one step: at the lock, at the desk, in the rest of the child's
        // room, and anywhere else. The last has no place, so a step closes the search for its
        // state and the calls below form a chain in which only the first unfinished step speaks.
        // It captures `rows` by reference and is used only before they are moved out.
        const auto step = [&](const Test& when, const std::string& lock, const std::string& desk) {
            rows.push_back({when, {"WheelLock"}, lock});
            rows.push_back({when, {"KidsDesk"}, desk});
            rows.push_back(
                {when, kids, "This room holds information that helps to open the metal door."});
            rows.push_back(
                {when,
                 {},
                 "Look around for clues that help to open the metal door with the sun and "
                 "stars."});
        };
        step(noSheets, "There are more clues nearby. Look around.",
             "Look at the papers on the wall.");
        step(neverTurned,
             "The chalk writing on the wall by the lock gives the large wheel's answer: the " +
                 large.answer + ".",
             "The three symbols stand for the three wheels of the metal door.");
        // Tested against the saved stop at each request, so turning the large wheel away again
        // brings this step back, even with the middle wheel already right.
        step(none({largeRight}),
             "The chalk writing on the wall gives the large wheel's answer: the " + large.answer +
                 ".",
             "The sheets say that left means minus and right means plus.");
        step(none({midRight}),
             "Think of the wheel as a number line, with the middle wheel's starting symbol, the " +
                 mid.start + ", as zero.",
             "The middle wheel: " + wordMoves(mid) + ".");
        // Needs no test for the small wheel: with the sheets taken and two wheels right, it is
        // what remains until Solved is recorded. With the middle wheel wrong, the step above
        // answers instead.
        step(any(), "The smallest wheel has only three possible positions.",
             "The smallest wheel: " + wordMoves(small) + ".");
        out.push_back({34,
                       next(34, is("WheelLock", "Solved", "yes")),
                       {},
                       std::move(rows),
                       "Enter on the door with the moon and stars:\nLargest wheel " +
                           wordMoves(large) + "; middle wheel " + wordMoves(mid) +
                           "; smallest wheel " + wordMoves(small) + "."});
    }
    // 35: the calculator in the vault door and the three dates of the history book.
    {
        // Two signs that the calculator sits in the vault door; either is enough. `read` adds the
        // Book entry in KidsRoom, so its rows must come before those of `inDoor`.
        const Test inDoor = anyOf({has("Calculator"), is("Vault", "Calculator", "attached")});
        const Test read = allOf({inDoor, has("KidsRoom", "Book")});
        const Test carried = is("DiningTable", "Calculator", "PickedUp");
        // Vault and Calculator are left out because they have stronger texts. Cave, MagicDesk and
        // Cauldron only point towards them.
        const Places caveRest = {"Cave", "MagicDesk", "Cauldron"};
        const char* secondFloor = "A clue on the second floor helps with the vault in the cave.";
        // The first row carries two texts, which makes it an alternating pair: repeated requests
        // at the vault can tell of the book and of its three dates in turn. The groups run from
        // read, through installed and carried, to not yet found, each closed by a placeless row.
        // The solution takes the dates from the clue constants, so they are not written out here.
        out.push_back(
            {35,
             next(35, is("Calculator", "Solved", "yes")),
             {},
             {
                 {read,
                  {"Calculator", "Vault"},
                  "Remember the book on the history of space flight in the child's room: it can "
                  "help here.",
                  "The book in the child's room tells of three important dates in history."},
                 {read, caveRest, "Look more closely at the calculator on the vault door."},
                 {read,
                  {"KidsRoom"},
                  "The book tells of three important dates in the history of space flight."},
                 {read,
                  {"KidsBox", "KidsBed", "KidsRoomUnderBed", "KidsDesk"},
                  "The book on the history of space flight helps with the vault in the cave."},
                 {read, {}, secondFloor},
                 {inDoor,
                  {"Calculator", "Vault"},
                  "Clues around the house help with this puzzle. Find them."},
                 {inDoor,
                  {"KidsRoom", "KidsBox", "KidsBed", "KidsRoomUnderBed", "KidsDesk"},
                  "Look at the book on the floor."},
                 {inDoor, {}, secondFloor},
                 {carried, {"Vault"}, "Use the calculator on the panel of the vault."},
                 {carried, caveRest, "There is a place in here to use the calculator."},
                 {carried, {}, "Look for a place to use the calculator."},
                 {any(), {"DiningTable"}, "Pick up the calculator."},
                 {any(), {"DiningRoom", "Clock"}, "There is an item to pick up in this room."},
                 {any(), {}, "Look around: another item can be picked up."},
             },
             "Set the calculator from the dining room into the vault in the cave, take the dates "
             "from the history book in the child's room and enter them on the vault's three "
             "screens: " +
                 text(clues::kVaultCodes[0]) + ", " + text(clues::kVaultCodes[1]) + " and " +
                 text(clues::kVaultCodes[2]) + "."});
    }
}

// Appends stages 36 to 41. Stage 37 reads one entry in two steps: PowerTubed "attached" asks for
// the lid in every place, as that row names none, and "green" ends the stage. Stage 41 has no
// exits at all, so the chain stops there, and its single `any()` row answers everywhere.
void addFinalStages(std::vector<Stage>& out) {
    // 36: the four discs.
    out.push_back(
        {36,
         next(36, allOf({has("FourDisc"), is("FourDisc", "Solved", "yes")})),
         {},
         {
             {has("FourDisc"), {"FourDisc"}, "Set the rear-most disc first, then work forward."},
             {any(), {"FourDisc"}, "Try moving the discs into different positions."},
             {any(),
              {"Telescope", "Quantum", "StarWheel"},
              "Look at the machine with the four discs. It can be solved."},
             {any(), {}, "There is something to do in the observatory."},
         },
         "Turn the discs of the machine in the observatory until all the lights in its "
         "centre turn red, beginning with the disc at the back right and working forward."});
    // 37: the power cylinder.
    out.push_back(
        {37,
         next(37, allOf({has("Quantum"), is("Quantum", "PowerTubed", "green")})),
         {},
         {
             {is("Quantum", "PowerTubed", "attached"), {}, "Close the lid of the large cylinder."},
             {any(), {"Quantum"}, "Place the glowing tube inside the large cylinder."},
             {any(),
              {"Telescope", "FourDisc", "StarWheel"},
              "There is a place in here to use the glowing tube."},
             {any(), {}, "Look for a place to use the glowing power tube."},
         },
         "Open the large cylinder in the observatory, place the glowing power tube inside "
         "and close the lid: the room turns green and the telescope switches on."});
    // 38: the star chart.
    {
        // The same constants serve the tests and the texts. `is` compares exact text, so the
        // spelling must be the one that StarWheel saves.
        const std::string star = text(clues::kTargetStar),
                          constel = text(clues::kTargetConstellation);
        // Fixed prose about this particular star. It does not follow the constants, so a change of
        // target star means rewriting it by hand, here and in stage 40.
        const std::string where =
            "the bright star at the heart of the lion, at the foot of its sickle";
        // Only currentStar ends the stage; the constellation merely picks a better hint. With the
        // right constellation and a wrong star the StarWheel view asks for the star alone, while
        // other rooms still get the general rows, since the first row is bound to that view.
        out.push_back(
            {38,
             next(38, allOf({has("StarWheel"), is("StarWheel", "currentStar", star)})),
             {},
             {
                 {is("StarWheel", "currentConstel", constel),
                  {"StarWheel"},
                  "This constellation is the right one. Now select the right star."},
                 {any(),
                  {"StarWheel"},
                  "The telescope needs one particular constellation and one star selected."},
                 {any(),
                  {"Telescope", "FourDisc", "Quantum"},
                  "Look more closely at the telescope: there is more to do there."},
                 {any(),
                  {"Computer"},
                  "One of the computer's documents helps with the telescope in the observatory."},
                 {any(),
                  {"Lab", "ChemSet", "Desk", "DeskDetail", "BioPuzzle"},
                  "The computer has information that helps with the telescope in the observatory."},
                 {any(),
                  {},
                  "Look around for clues that help with the telescope in the observatory."},
             },
             "Read the documents on the computer, then set the telescope in the observatory to " +
                 constel + " and select " + star + ", " + where + "."});
    }
    // 39: the hangar lever.
    out.push_back({39,
                   next(39, allOf({has("HangerSwitch"), is("HangerSwitch", "Lever", "open")})),
                   {},
                   {
                       {any(), {"HangerSwitch"}, "Flip the big switch on the console."},
                       {any(),
                        {"Hanger", "Hatch", "HatchPuzzle"},
                        "Look at the control console on the hangar floor."},
                       {any(), {}, "Look around the rocket hangar deep underground."},
                   },
                   "Go to the console in the rocket hangar and flip the big lever switch: the roof "
                   "of the hangar dome opens."});
    // 40: the hatch code panel.
    {
        // Read again, as the strings of stage 38 end with their block.
        const std::string star = text(clues::kTargetStar),
                          constel = text(clues::kTargetConstellation);
        std::string capitals = star;
        // toupper is undefined for negative values other than EOF, and plain char may be signed,
        // hence the cast. A star written "Abc" becomes "ABC" in the solution text.
        for (char& c : capitals) c = char(std::toupper(static_cast<unsigned char>(c)));
        // The letters on the hatch are not compared here; the panel's own Solved entry decides.
        // The capitals only show the player what to spell.
        out.push_back(
            {40,
             next(40, allOf({has("HatchPuzzle"), is("HatchPuzzle", "Solved", "yes")})),
             {},
             {
                 {any(),
                  {"HatchPuzzle"},
                  "Which star of " + constel + " does the clue mean? The one at the lion's heart."},
                 {any(), {"Hatch"}, "The rocket carries references to " + constel + " all over."},
                 {any(), {"HangerSwitch", "Hanger"}, "Take a closer look at the rocket capsule."},
                 {any(),
                  {},
                  "Look around for clues that help to open the rocket's life-support capsule."},
             },
             "The rocket must be synchronised to the same star as the telescope in the "
             "observatory. Set the letters on the capsule hatch to spell " +
                 capitals + ", the star at the heart of the lion in " + constel + "."});
    }
    // 41: the end.
    out.push_back({41,
                   {},
                   {},
                   {{any(), {}, "Go into the rocket capsule...."}},
                   "It's time to enter the rocket."});
}

}  // namespace hints
