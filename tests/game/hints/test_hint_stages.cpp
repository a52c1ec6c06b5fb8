// The chain of story stages the hints walk: each stage just before and just after its done
// test, and the places where the chain jumps, reverts, alternates or reads damaged records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clues.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/hud/HintStages.h"
#include "screens/ingamescreens/upperfloor/WheelLock.h"

using eng::Json;

namespace {

// What finishes each stage, in story order.
const std::vector<Json>& doneRecords() {
    // Row i finishes stage i + 1, so a row's position is its meaning: a row added or moved shifts
    // the stage that every storeAfter call below stands for. There are 40 rows for 41 stages,
    // because nothing finishes the last one.
    static const std::vector<Json> done = {
        {{"KidsBox", {{"Key", "PickedUp"}}}},
        {{"SecondFloor", {{"BedRoomDoor", "open"}}}},
        {{"NightStand", {{"SilverKey", "PickedUp"}}}, {"Vanity", {{"ClockHand", "PickedUp"}}}},
        {{"Clock", {{"Solved", "yes"}}}},
        {{"Foyer", {{"BasementDoor", "open"}}}},
        {{"SecondFloor", {{"Ladder", "Attached"}}}},
        {{"Well", {{"LittleHouse", "PickedUp"}}}},
        {{"KidsDesk", {{"Wires", "PickedUp"}}}},
        {{"Arduino", {{"Lid", "closed"}}}},
        {{"Chest", {{"Gem", "PickedUp"}}}},
        {{"Basement", {{"LionDoor", "open"}}}},
        {{"Coffin", {{"Lid", "open"}}}},
        {{"Masks", {{"TopMask", "open"}, {"CoinCane", "PickedUp"}}}},
        {{"WallPics", {{"CoinDiploma", "PickedUp"}}}},
        {{"KidsRoomUnderBed", {{"CoinHorse", "PickedUp"}}}},
        {{"Vanity", {{"CoinRing", "PickedUp"}}}},
        {{"Coffin", {{"CoinSword", "PickedUp"}, {"CoinSkull", "PickedUp"}}}},
        {{"MagicDesk", {{"SunCoin", "PickedUp"}, {"FetusCoin", "PickedUp"}}}},
        {{"Attic", {{"Statuette", "PickedUp"}}}},
        {{"ArmSphere", {{"Statuette", "attached"}}}},
        {{"ArmSphere", {{"Solved", "yes"}}}},
        {{"Hall", {{"LabDoor", "open"}}}},
        {{"ChemSet", {{"Burned", "yes"}}}},
        {{"ChemSet", {{"RedTestTube", "PickedUp"}}}},
        {{"Cauldron", {{"water", "full"}}}},
        {{"Cauldron",
          {{"ToguRoot", "attached"}, {"AminoAcids", "attached"}, {"OrangeBottle", "attached"}}}},
        {{"Cauldron", {{"GreenTestTube", "PickedUp"}}}},
        {{"InvenPuzzle", {{"redTube", "yes"}}}},
        {{"InvenPuzzle", {{"greenTube", "yes"}}}},
        {{"Lab", {{"TubeGreenFilled", "attached"}, {"TubeRedFilled", "attached"}}}},
        {{"Computer", {{"Solved", "yes"}}}},
        {{"BioPuzzle", {{"Solved", "yes"}}}},
        {{"Lab", {{"PowerTube", "PickedUp"}}}},
        {{"WheelLock", {{"Solved", "yes"}}}},
        {{"Calculator", {{"Solved", "yes"}}}},
        {{"FourDisc", {{"Solved", "yes"}}}},
        {{"Quantum", {{"PowerTubed", "green"}}}},
        {{"StarWheel", {{"currentStar", std::string(clues::kTargetStar)}}}},
        {{"HangerSwitch", {{"Lever", "open"}}}},
        {{"HatchPuzzle", {{"Solved", "yes"}}}},
    };
    return done;
}

// A store in which the first `stagesDone` stages are finished, standing in `room`.
Json storeAfter(std::size_t stagesDone, const std::string& room = "Foyer") {
    // The room is set even with no stage done, so these stores never fall into the answer given
    // when no room is known.
    Json s = {{"DeclareSave", true}, {"CurrentRoomClass", room}};
    // Merging goes down into each record, where plain assignment would replace it. Row 12 stores
    // the Coffin's Lid and row 17 its two coins; after 17 stages the Coffin holds all three.
    // stagesDone may be at most 40, the number of rows.
    for (std::size_t i = 0; i < stagesDone; ++i) s.merge_patch(doneRecords()[i]);
    return s;
}

// The hint and the solution each walk the chain, and the flag picks which walk is asked, so tests
// can check that both stop at the same stage.
int stageOf(const Json& s, bool solution = false) {
    return hints::currentStage(hints::Progress(s), solution);
}

// Stages count from 1 and the vector from 0. A row may hold two texts that take turns, so either
// one counts as a match whatever the flag stood at.
bool isRowOf(int stage, const std::string& text) {
    for (const auto& r : hints::stages()[std::size_t(stage - 1)].rows)
        if (r.text == text || r.other == text) return true;
    return false;
}

// Each stage is tested from both sides of its border. For n = 4 the first three rows are stored
// and the chain must answer 4; with the Clock's row added it must answer 5.
TEST(HintStages, EveryStageAnswersUntilItsDoneTestHoldsThenTheNext) {
    ASSERT_EQ(hints::stages().size(), 41u);
    ASSERT_EQ(doneRecords().size(), 40u);
    for (int n = 1; n <= 41; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        EXPECT_EQ(hints::stages()[std::size_t(n - 1)].number, n);
        const Json before = storeAfter(std::size_t(n - 1));
        EXPECT_EQ(stageOf(before), n);
        EXPECT_EQ(stageOf(before, true), n);
        bool rand = false;
        EXPECT_TRUE(isRowOf(n, hints::hintFor(before, rand)));
        EXPECT_EQ(hints::solutionFor(before), hints::stages()[std::size_t(n - 1)].solution);
        // Stage 41 has no finishing row, and storeAfter(41) would read past the end of the list.
        if (n < 41) {
            const Json after = storeAfter(std::size_t(n));
            EXPECT_EQ(stageOf(after), n == 31 ? 32 : n + 1);
            EXPECT_EQ(stageOf(after, true), n == 31 ? 32 : n + 1);
        }
    }
    bool rand = false;
    // The loop stands in the Foyer throughout; this checks the last stage's exact words for a
    // player already in the Hanger.
    EXPECT_EQ(hints::hintFor(storeAfter(40, "Hanger"), rand), "Go into the rocket capsule....");
    EXPECT_EQ(hints::solutionFor(storeAfter(40, "Hanger")), "It's time to enter the rocket.");
}

TEST(HintStages, FallbacksAndTheFrontDoorTree) {
    bool rand = false;
    EXPECT_EQ(hints::hintFor(Json::object(), rand), "You Just Got This hint!");
    EXPECT_EQ(hints::solutionFor(Json::object()), "No Solution at this time.");
    // A room stored as a number is treated like no room at all.
    EXPECT_EQ(hints::hintFor(Json{{"CurrentRoomClass", 7}}, rand), "You Just Got This hint!");
    struct Case {
        Json store;
        std::string hint;
    };
    const std::vector<Case> cases = {
        {{{"CurrentRoomClass", "FrontDoor"}}, "Look around and search for items."},
        {{{"CurrentRoomClass", "BirdHouse"},
          {"BirdHouse", {{"cover", "open"}, {"key", "PickedUp"}}},
          {"FrontDoor", {{"Door", "open"}}}},
         "It would not be right to leave the eggs exposed. Close the bird house."},
        {{{"CurrentRoomClass", "FrontDoor"},
          {"BirdHouse", {{"cover", "closed"}, {"key", "PickedUp"}}}},
         "Use the key to open the door."},
        // the close-up of the bird house answers from the tree whatever else is done
        {[] {
             // Twenty finished rows would put the chain at stage 21, so an answer about the key
             // can only come from the tree. Assigning the whole record leaves the cover open and
             // the key not yet taken.
             Json s = storeAfter(20, "BirdHouse");
             s["BirdHouse"] = {{"cover", "open"}};
             return s;
         }(),
         "Pick up the key inside the bird house."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hints::hintFor(c.store, rand), c.hint) << c.store.dump();
        // The hint changes with the cover, key and door, while the solution is one fixed text for
        // every case.
        EXPECT_EQ(hints::solutionFor(c.store), hints::kFrontDoorSolution);
    }
}

// With 30 rows stored the chain stands at stage 31, the Computer. Storing stage 32's result alone
// moves it to 33, although the Computer is still unsolved.
TEST(HintStages, TheMicroscopeSolvedFirstPassesTheComputerOnBothSides) {
    Json s = storeAfter(30);
    s["BioPuzzle"] = {{"Solved", "yes"}};
    EXPECT_EQ(stageOf(s), 33);
    EXPECT_EQ(stageOf(s, true), 33);
}

// The stage is worked out from the records on each call, not remembered. Undoing row 37 brings the
// chain back to 37 even though rows 38 to 40 still hold.
TEST(HintStages, StagesThatRevert) {
    Json s = storeAfter(40);
    s["Quantum"]["PowerTubed"] = "attached";  // the lid opened again
    EXPECT_EQ(stageOf(s), 37);
    bool rand = false;
    EXPECT_EQ(hints::hintFor(s, rand), "Close the lid of the large cylinder.");
    s = storeAfter(40);
    // A star other than the target undoes row 38 in the same way.
    s["StarWheel"]["currentStar"] = "-----";
    EXPECT_EQ(stageOf(s), 38);
}

// The caller owns the flag and hintFor flips it through the reference, so the order and number of
// calls matter here. Three calls on the sphere's pair take it from false to true, to false and to
// true again.
TEST(HintStages, OneFlagAlternatesEveryPair) {
    Json s = storeAfter(20, "ArmSphere");
    s["CoffeeTableCloseUp"] = {{"Book", "open"}};
    s["SolarPoster"] = Json::object();
    bool rand = false;
    const std::string first = hints::hintFor(s, rand), second = hints::hintFor(s, rand);
    EXPECT_NE(first, second);
    EXPECT_EQ(hints::hintFor(s, rand), first);
    // The pair of the vault continues where the sphere's left it.
    Json vault = storeAfter(34, "Calculator");
    vault["Calculator"] = Json::object();
    vault["KidsRoom"] = {{"Book", "closed"}};
    const std::string opening =
        "Remember the book on the history of space flight in the child's room: it can help here.";
    // Starting from true, the vault's pair gives its other text first and flips the flag to false;
    // the next call then gives the opening one. A flag kept per pair would give the opening text
    // at once.
    EXPECT_NE(hints::hintFor(vault, rand), opening);  // the flag stood at true
    EXPECT_EQ(hints::hintFor(vault, rand), opening);
}

// The store stands at stage 34 and gains one record at a time, so each expected text is due to the
// line just before it. The order is the sheets, then the large, middle and smallest wheel.
TEST(HintStages, TheWheelLockHintsFollowTheSavedStops) {
    using W = WheelLock;
    Json s = storeAfter(33, "WheelLock");
    bool rand = false;
    EXPECT_EQ(hints::hintFor(s, rand),
              "There are more clues nearby. Look around.");  // no sheets yet
    s["KidsDesk"]["Sheets"] = "closed";
    EXPECT_NE(hints::hintFor(s, rand).find("chalk writing on the wall by the lock"),
              std::string::npos);
    // Stops are saved now but the large wheel is not at its answer, so the hint still speaks of
    // the chalk writing, in different words from those used before any stop was saved.
    s["WheelLock"] = {{"LargeWheel", 0}, {"MidWheel", 0}};
    EXPECT_NE(hints::hintFor(s, rand).find("chalk writing on the wall gives"), std::string::npos);
    s["WheelLock"]["LargeWheel"] = W::solvedStop(W::Large);
    EXPECT_NE(hints::hintFor(s, rand).find("number line"), std::string::npos);
    s["WheelLock"]["MidWheel"] = W::solvedStop(W::Mid);
    EXPECT_EQ(hints::hintFor(s, rand), "The smallest wheel has only three possible positions.");
    // Cut down to a whole number this would equal the solved stop, so the check fails if the hints
    // convert the value before comparing it.
    s["WheelLock"]["MidWheel"] = double(W::solvedStop(W::Mid)) + 0.5;  // not a stop: not right
    EXPECT_NE(hints::hintFor(s, rand).find("number line"), std::string::npos);
    // The solution names each wheel's answer, the symbol at its solved stop.
    const std::string solution = hints::solutionFor(s);
    // The middle wheel is still stored at a wrong stop here, which shows that the symbols come
    // from the answers and not from where the wheels stand.
    for (W::Wheel w : {W::Large, W::Mid, W::Small})
        EXPECT_NE(solution.find("(" + W::symbolOf(w, W::solvedStop(w)) + ")"), std::string::npos);
}

// Three rows are stored, so stage 4 reads the Clock next. Both damaged forms contain the word
// Solved, yet neither may finish the stage or make the lookup throw.
TEST(HintStages, RecordsThatAreNotMapsReadAsAbsent) {
    Json s = storeAfter(3);
    s["Clock"] = "Solved";  // damaged
    EXPECT_EQ(stageOf(s), 4);
    s["Clock"] = Json::array({"Solved", "yes"});
    EXPECT_EQ(stageOf(s), 4);
    s = storeAfter(40);
    // Here the record is a map but its value has the wrong type; it counts as not the target star,
    // and the chain stays at 38.
    s["StarWheel"] = {{"currentStar", 3}};
    EXPECT_EQ(stageOf(s), 38);
}

TEST(HintStages, ACombinationThatDidNotReachTheStoreIsTraced) {
    std::vector<std::string> lines;
    // The hook writes into a local vector, so it has to be taken off again before the test
    // returns.
    eng::setTraceHook([&](const std::string& l) { lines.push_back(l); }, true);
    Json s = storeAfter(27, "Lab");
    // Row 28 stores the red tube and row 29 the green. Storing green without red makes a state the
    // story order does not produce, and asking for a hint must then leave the trace line.
    s["InvenPuzzle"] = {{"greenTube", "yes"}};
    bool rand = false;
    hints::hintFor(s, rand);
    eng::setTraceHook(nullptr);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "INVEN RED TUBE NOT SAVING"), lines.end());
}

// The hints read the records through the scenes' tables: each record and sub-key they read, at
// every stage in every room, is one a table declares.
TEST(HintStages, EveryRecordTheHintsReadIsDeclared) {
    // FrontDoor is added by hand so that the reads of its own hint tree are covered too.
    std::vector<std::string> places = SceneRegistry::resumableClasses();
    places.push_back("FrontDoor");
    // The log is shared across the process; reads left by earlier tests would otherwise be counted
    // here.
    records::clearReadLog();
    // The bound is inclusive: 0 to 40 finished rows give all 41 stages.
    for (std::size_t done = 0; done <= doneRecords().size(); ++done)
        for (const std::string& room : places) {
            const Json s = storeAfter(done, room);
            bool rand = false;
            hints::hintFor(s, rand);
            // The second call runs with the flag flipped, so both sides of an alternating pair are
            // visited.
            hints::hintFor(s, rand);
            hints::solutionFor(s);
        }
    // Guards the loop below, which would pass without checking anything if the log were empty.
    EXPECT_GT(records::readLog().size(), 40u);
    for (const auto& [key, sub] : records::readLog())
        EXPECT_TRUE(records::isDeclared(key, sub)) << key << "." << sub << " has no table";
}

}  // namespace
