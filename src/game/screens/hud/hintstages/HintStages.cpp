/*
 * Builds two hint tables, each on first use and then kept for the rest of the run. The six add
 * functions append their stages in story order, so their call order fixes each index. The loop
 * compares number with index + 1 and only traces a mismatch; the table is returned as it stands.
 */
#include "screens/hud/HintStages.h"

#include "engine/trace.h"
#include "screens/hud/hintstages/StageKit.h"

namespace hints {

const std::vector<Stage>& stages() {
    static const std::vector<Stage> all = [] {
        std::vector<Stage> s;
        addHouseStages(s);
        addCoinStages(s);
        addSphereStages(s);
        addChemistryStages(s);
        addLaboratoryStages(s);
        addFinalStages(s);
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i].number != int(i) + 1)
                eng::trace("hints: stage " + std::to_string(s[i].number) + " stands at " +
                           std::to_string(i + 1));
        return s;
    }();
    return all;
}

// Rows go from the most to the least specific state, because the first match wins. With the cover
// open, the key taken and the door open, the second row asks to close the bird house; moved below
// the row for open and key, it would never be reached.
const std::vector<Row>& frontDoorRows() {
    static const std::vector<Row> rows = [] {
        const Test house = has("BirdHouse");
        const Test open = is("BirdHouse", "cover", "open");
        const Test key = is("BirdHouse", "key", "PickedUp");
        const Test door = allOf({has("FrontDoor"), is("FrontDoor", "Door", "open")});
        return std::vector<Row>{
            {none({house}), {}, "Look around and search for items."},
            {allOf({open, key, door}),
             {},
             "It would not be right to leave the eggs exposed. Close the bird house."},
            {allOf({open, key}), {}, "Try the key on things in front of the house."},
            {open, {}, "Pick up the key inside the bird house."},
            {allOf({key, door}), {}, "Go inside."},
            {key, {}, "Use the key to open the door."},
            {any(), {}, "Look in the bird house."},
        };
    }();
    return rows;
}

const char* const kFrontDoorSolution =
    "Open the bird house and take the key, close the bird house again, then open the front door "
    "with the key.";

}  // namespace hints
