#pragma once
// The story as the hints see it: 41 stages in a fixed chain, each with its done test, the
// rows of its hint table (read top to bottom: the first row whose progress and place both
// hold gives the hint) and its one solution. Outside the house a small tree of its own
// answers. Everything here only reads the progress store.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/store.h"
#include "screens/RecordShapes.h"

namespace hints {

// The progress store as the hints read it, through the records' reader: an absent record, an
// absent sub-key, a record that is not a map or a value outside its record's table is the
// initial state, so every test on it is false.
class Progress {
  public:
    explicit Progress(const eng::Json& store) : store_(store) {}
    bool has(const std::string& record) const;
    bool has(const std::string& record, const std::string& sub) const;
    bool is(const std::string& record, const std::string& sub, const std::string& value) const;
    // The sub-key's value, null when the record or the sub-key is absent.
    const eng::Json* value(const std::string& record, const std::string& sub) const;
    // CurrentRoomClass, "" when absent or not a text.
    std::string room() const;
    bool roomKnown() const;

  private:
    const eng::Json* record(const std::string& name) const;
    const eng::Json& store_;
    records::Reader reader_;
};

using Test = std::function<bool(const Progress&)>;

// The record exists (with any value).
Test has(std::string record);
// The sub-key exists in the record.
Test has(std::string record, std::string sub);
// The sub-key holds exactly this text.
Test is(std::string record, std::string sub, std::string value);
Test allOf(std::vector<Test> tests);
Test anyOf(std::vector<Test> tests);
Test none(std::vector<Test> tests);  // nothing of the above
Test any();                          // holds in every state

// One row of a hint table. `places` empty: anywhere (or elsewhere, after rows that named
// places). `other`: the second text of an alternating pair (the first is `text`).
struct Row {
    Test when;
    std::vector<std::string> places;
    std::string text;
    std::string other = {};
};

// Where a stage leads once done: the first exit whose test holds. Most stages have one exit,
// to the next stage.
struct Exit {
    Test when;
    int to;
};

struct Stage {
    int number;
    std::vector<Exit> hintExits;      // the hint generator's done test(s)
    std::vector<Exit> solutionExits;  // the solution generator's (empty: the same as the hint's)
    std::vector<Row> rows;
    std::string solution;
};

// The 41 stages, in order (stage n at index n - 1).
const std::vector<Stage>& stages();

// The fallbacks before the first scene has recorded itself.
inline constexpr const char* kNoHint = "You Just Got This hint!";
inline constexpr const char* kNoSolution = "No Solution at this time.";
// Outside the house: the front door and the bird house.
const std::vector<Row>& frontDoorRows();
extern const char* const kFrontDoorSolution;

// The first unfinished stage for the hint (or the solution) generator.
int currentStage(const Progress& p, bool solution);
// The hint and the solution for a progress store; `rand` is the hint generator's
// alternation flag, turned at the places that have a pair of hints.
std::string hintFor(const eng::Json& store, bool& rand);
std::string solutionFor(const eng::Json& store);

}  // namespace hints
