#pragma once
// The story's walk (tests/play/story_walkthrough.play) cut at its stages. A stage ends where
// the walk checks the hints' stage ("expect hint stage N"); the walk then stops at the next
// room it has settled in (the first room of the walk is a stop too). At a stop the stores
// hold what a player who got that far holds: the real inventory, records and music cues.
// The walk with restarts starts the game again at every stop, and the monkey starts from
// the stores left at them.
#include <functional>
#include <string>
#include <vector>

struct StoryStop {
    int stage = 0;     // the hints' stage checked last before the stop (0: the first room)
    std::string room;  // the room the walk stands settled in
    int line = 0;      // the stop's last line (1-based): the room has settled after it
};

// The walk's file, and its text ("" when it cannot be read).
std::string storyWalkPath();
std::string storyWalkText();

// The stops of a walk, in its order.
std::vector<StoryStop> storyStops(const std::string& script);

// The script with the steps `steps` gives inserted after each stop.
std::string withStepsAtStops(const std::string& script, const std::vector<StoryStop>& stops,
                             const std::function<std::string(const StoryStop&)>& steps);

// The stores at every stop, one folder a stop (the store files as the game wrote them).
struct StageStores {
    StoryStop stop;
    std::string folder;
};
// Kept under `cache` (default: "story-stages/<program>" beside the running program) for as
// long as the walk's text and the program stay the same; otherwise the walk is played once
// and every stop's stores are kept. Empty, with `error` set, when the walk fails.
std::vector<StageStores> storyStageStores(std::string* error, const std::string& cache = "");

// The stop of stage `stage` among them, or null.
const StageStores* findStage(const std::vector<StageStores>& stages, int stage);
