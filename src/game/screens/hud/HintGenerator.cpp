/*
 * Picks the hint or solution text for the player's saved progress. Progress wraps the store with
 * tolerant lookups, and the small builders turn these into tests that the stage data combines. A
 * request first needs a known room; the two rooms outside the house have texts of their own, and
 * elsewhere currentStage() walks the exits to a stage. Hints then take the first fitting row of
 * that stage, while solutions take its single text.
 */
#include "screens/hud/HintGenerator.h"

#include <algorithm>

#include "Game.h"
#include "Save.h"
#include "screens/hud/HintStages.h"

namespace hints {

// Each lookup is noted with the reader, even when nothing is found. A record that is not an object
// counts as absent. The pointer leads into the store and is good only while the store is
// unchanged.
const eng::Json* Progress::record(const std::string& name) const {
    reader_.note(name, "");
    if (!store_.is_object()) return nullptr;
    auto it = store_.find(name);
    if (it == store_.end() || !it->is_object()) return nullptr;
    return &*it;
}

bool Progress::has(const std::string& rec) const {
    return record(rec) != nullptr;
}

bool Progress::has(const std::string& rec, const std::string& sub) const {
    return value(rec, sub) != nullptr;
}

bool Progress::is(const std::string& rec, const std::string& sub, const std::string& word) const {
    const eng::Json* v = value(rec, sub);
    return v && v->is_string() && v->get_ref<const std::string&>() == word;
}

// A null value counts as missing. Without a record the default iterator is never compared or read,
// because the test of r comes first.
const eng::Json* Progress::value(const std::string& rec, const std::string& sub) const {
    const eng::Json* r = record(rec);
    const auto it = r ? r->find(sub) : eng::Json::const_iterator();
    return reader_.value(rec, sub, r && it != r->end() && !it->is_null() ? &*it : nullptr);
}

bool Progress::roomKnown() const {
    return store_.is_object() && store_.contains("CurrentRoomClass") &&
           store_["CurrentRoomClass"].is_string();
}

std::string Progress::room() const {
    return roomKnown() ? store_["CurrentRoomClass"].get<std::string>() : std::string();
}

Test has(std::string record) {
    return [record](const Progress& p) { return p.has(record); };
}
Test has(std::string record, std::string sub) {
    return [record, sub](const Progress& p) { return p.has(record, sub); };
}
Test is(std::string record, std::string sub, std::string value) {
    return [record, sub, value](const Progress& p) { return p.is(record, sub, value); };
}
// The tests are captured by value, so the result outlives the caller's list. An empty list makes
// allOf() and none() true and anyOf() false.
Test allOf(std::vector<Test> tests) {
    return [tests](const Progress& p) {
        return std::all_of(tests.begin(), tests.end(), [&](const Test& t) { return t(p); });
    };
}
Test anyOf(std::vector<Test> tests) {
    return [tests](const Progress& p) {
        return std::any_of(tests.begin(), tests.end(), [&](const Test& t) { return t(p); });
    };
}
Test none(std::vector<Test> tests) {
    return [tests](const Progress& p) {
        return std::none_of(tests.begin(), tests.end(), [&](const Test& t) { return t(p); });
    };
}
Test any() {
    return [](const Progress&) { return true; };
}

namespace {

// Order matters: the first fitting row wins, so a general row placed before a special one hides
// it. A row without a condition passes that check, and one without places fits every room.
const Row* firstRow(const std::vector<Row>& rows, const Progress& p) {
    const std::string room = p.room();
    for (const Row& r : rows) {
        if (r.when && !r.when(p)) continue;
        if (!r.places.empty() &&
            std::find(r.places.begin(), r.places.end(), room) == r.places.end())
            continue;
        return &r;
    }
    return nullptr;
}

bool outside(const Progress& p) {
    const std::string room = p.room();
    return room == "FrontDoor" || room == "BirdHouse";
}

}  // namespace

// Stages count from 1, the vector from 0. If the first exit of stage 1 that holds has `to` 3, the
// walk goes on at all[2]; a stage with no open exit is the answer. With `solution` set, a stage's
// own solution exits are used if it has any, so hint and solution can stop at different stages.
int currentStage(const Progress& p, bool solution) {
    const auto& all = stages();
    int n = 1;
    // Every exit leads forward, so the walk ends; the bound is only a guard.
    for (std::size_t guard = 0; guard <= all.size(); ++guard) {
        const Stage& s = all[std::size_t(n - 1)];
        const auto& exits = solution && !s.solutionExits.empty() ? s.solutionExits : s.hintExits;
        const auto out =
            std::find_if(exits.begin(), exits.end(), [&](const Exit& e) { return e.when(p); });
        if (out == exits.end()) return n;
        n = out->to;
    }
    return int(all.size());
}

// The flag turns before it is read: from false it becomes true and gives `text`, the next paired
// hint gives `other`. Rows without a partner leave it unchanged.
std::string hintFor(const eng::Json& store, bool& rand) {
    const Progress p(store);
    if (!p.roomKnown()) return kNoHint;
    const Row* row = outside(p)
                         ? firstRow(frontDoorRows(), p)
                         : firstRow(stages()[std::size_t(currentStage(p, false) - 1)].rows, p);
    if (!row) return kNoHint;
    if (row->other.empty()) return row->text;
    // A pair of hints for one place: they take turns, and one flag serves every pair.
    rand = !rand;
    return rand ? row->text : row->other;
}

// Uses the same room checks as hintFor(), but needs no row and changes no state of its own, so
// asking again with the same progress gives the same text.
std::string solutionFor(const eng::Json& store) {
    const Progress p(store);
    if (!p.roomKnown()) return kNoSolution;
    if (outside(p)) return kFrontDoorSolution;
    return stages()[std::size_t(currentStage(p, true) - 1)].solution;
}

}  // namespace hints

std::string HintGenerator::GetHint() {
    return hints::hintFor(game.SavedGame->progress(), rand);
}

std::string HintSolutionGenerator::GetSolution() {
    return hints::solutionFor(game.SavedGame->progress());
}
