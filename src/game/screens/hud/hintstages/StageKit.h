#pragma once
// What the stage tables are written with. Each table reads like the story it hints at: the
// rows top to bottom, each a progress test, the places it applies to (none: anywhere, or
// elsewhere after rows that named places) and its text.
#include <string>
#include <vector>

#include "screens/hud/HintStages.h"

namespace hints {

using Places = std::vector<std::string>;

// The one exit of a stage whose done test is `done`: on to the next stage.
inline std::vector<Exit> next(int stage, Test done) {
    return {Exit{std::move(done), stage + 1}};
}

// The stage tables, by stretch of the story; each appends its stages in order.
void addHouseStages(std::vector<Stage>& out);       // 1-9
void addCoinStages(std::vector<Stage>& out);        // 10-19
void addSphereStages(std::vector<Stage>& out);      // 20-22
void addChemistryStages(std::vector<Stage>& out);   // 23-30
void addLaboratoryStages(std::vector<Stage>& out);  // 31-35
void addFinalStages(std::vector<Stage>& out);       // 36-41

}  // namespace hints
