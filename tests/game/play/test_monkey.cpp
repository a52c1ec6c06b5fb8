// The seeded monkey over a new game, over a saved game standing in every room that can be
// resumed, and over the stores the story's walk leaves at each of its stages, one test a
// start. The base seed is fixed so that the suite plays the same runs each time;
// $MARROWCREST_MONKEY_SEED plays others. Each test prints the line that plays it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Monkey.h"
#include "PlayDriver.h"
#include "Save.h"
#include "StoryStages.h"
#include "screens/SceneRegistry.h"

namespace {

constexpr int kSteps = 200;

std::uint64_t baseSeed() {
    const char* env = std::getenv("MARROWCREST_MONKEY_SEED");
    return env && *env ? std::strtoull(env, nullptr, 10) : 24;
}

std::string tail(const MonkeyResult& r) {
    std::string out;
    const std::size_t from = r.log.size() > 12 ? r.log.size() - 12 : 0;
    for (std::size_t i = from; i < r.log.size(); ++i) out += "\n  " + r.log[i];
    return out;
}

// Where a run starts: a room ("" for a new game), or a stage of the story's walk.
struct Start {
    std::string room;
    int stage = -1;
    std::string name;  // the test's
};

void PrintTo(const Start& s, std::ostream* out) {
    *out << s.name;
}

class Monkey : public ::testing::TestWithParam<Start> {};

TEST_P(Monkey, WandersWithoutFault) {
    MonkeyOptions o;
    o.seed = baseSeed();
    o.steps = kSteps;
    o.room = GetParam().room;
    o.stage = GetParam().stage;
    std::cout << "monkey: " << monkeyReplay(o) << std::endl;
    const MonkeyResult r = runMonkey(o);
    EXPECT_TRUE(r.ok) << r.failure << tail(r);
}

std::vector<Start> rooms() {
    std::vector<Start> out{{"", -1, "NewGame"}};
    for (const std::string& cls : SceneRegistry::resumableClasses()) out.push_back({cls, -1, cls});
    return out;
}

std::vector<Start> stages() {
    std::vector<Start> out;
    for (const StoryStop& stop : storyStops(storyWalkText()))
        out.push_back({"", stop.stage, "Stage" + std::to_string(stop.stage) + "_" + stop.room});
    return out;
}

// The saved game kept at a stage.
eng::Json progressAt(const StageStores& s) {
    PlayDriver::Options o;
    o.storeDir = s.folder;
    o.start = false;
    return PlayDriver(o).storeOnDisk(Save::kProgressStore);
}

std::size_t heldAt(const StageStores& s) {
    const eng::Json progress = progressAt(s);
    return progress.is_object() && progress.contains("Inventory") &&
                   progress["Inventory"].is_array()
               ? progress["Inventory"].size()
               : 0;
}

std::string startName(const ::testing::TestParamInfo<Start>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Rooms, Monkey, ::testing::ValuesIn(rooms()), startName);
INSTANTIATE_TEST_SUITE_P(Stages, Monkey, ::testing::ValuesIn(stages()), startName);

// The walk's stores at every stage, played once before the stages' runs (and kept for them):
// each stop's saved game stands in the room the walk stood in there, and holds the records
// and the inventory of that far into the story.
TEST(StoryStages, AreKeptForTheMonkey) {
    std::string error;
    const std::vector<StageStores> kept = storyStageStores(&error);
    ASSERT_FALSE(kept.empty()) << error;
    std::size_t mostHeld = 0;
    for (const StageStores& s : kept) {
        const eng::Json progress = progressAt(s);
        ASSERT_TRUE(progress.is_object()) << s.folder;
        EXPECT_EQ(progress.value("CurrentRoomClass", ""), s.stop.room) << s.folder;
        mostHeld = std::max(mostHeld, heldAt(s));
    }
    // the walk's stages, and deep into them a full bag
    EXPECT_GT(kept.size(), 20u);
    EXPECT_GE(mostHeld, 5u);
}

// The stops are the first settled room after each stage's check: a plain "wait for scene"
// only with a fixed wait after it, never in the ending.
TEST(StoryStages, StopAtTheFirstStillRoomAfterEachStage) {
    const std::string walk =
        "new game\n"                          // 1
        "wait for scene FrontDoor settled\n"  // 2: the first room
        "expect hint stage 1\n"               // 3
        "wait for scene Foyer\n"              // 4: no fixed wait after it
        "tap hit_door\n"                      // 5
        "wait for scene Foyer\n"              // 6
        "wait 2 # the opening\n"              // 7: Foyer, with its wait
        "wait for scene Kitchen settled\n"    // 8: the stage has its stop already
        "expect hint stage 2\n"               // 9
        "expect hint stage 3\n"               // 10
        "wait for scene Capsule settled\n"    // 11: the ending
        "wait for scene Hangar settled\n";    // 12
    const std::vector<StoryStop> stops = storyStops(walk);
    ASSERT_EQ(stops.size(), 3u);
    const std::vector<std::tuple<int, std::string, int>> want = {
        {0, "FrontDoor", 2}, {1, "Foyer", 7}, {3, "Hangar", 12}};
    for (std::size_t i = 0; i < stops.size(); ++i)
        EXPECT_EQ(std::tie(stops[i].stage, stops[i].room, stops[i].line),
                  std::tie(std::get<0>(want[i]), std::get<1>(want[i]), std::get<2>(want[i])));
    EXPECT_EQ(withStepsAtStops("a\nb\nc\n", {{0, "X", 2}},
                               [](const StoryStop& s) { return "after " + s.room + "\n"; }),
              "a\nb\nafter X\nc\n");
}

TEST(MonkeyRuns, ASeedPlaysTheSameRunAgainAndAnotherSeedAnother) {
    // a room, and the stores of the walk's stage with the fullest bag: there the monkey arms
    // items and uses them
    std::string error;
    const std::vector<StageStores> kept = storyStageStores(&error);
    ASSERT_FALSE(kept.empty()) << error;
    const StageStores& full = *std::max_element(
        kept.begin(), kept.end(),
        [](const StageStores& a, const StageStores& b) { return heldAt(a) < heldAt(b); });
    for (const auto& [room, stage] :
         std::vector<std::pair<std::string, int>>{{"Kitchen", -1}, {"", full.stop.stage}}) {
        SCOPED_TRACE(room + std::to_string(stage));
        MonkeyOptions o;
        o.seed = 7;
        o.steps = 40;
        o.room = room;
        o.stage = stage;
        const MonkeyResult first = runMonkey(o), again = runMonkey(o);
        ASSERT_TRUE(first.ok) << first.failure;
        EXPECT_EQ(first.log, again.log);
        o.seed = 8;
        EXPECT_NE(runMonkey(o).log, first.log);
        if (stage >= 0) {
            EXPECT_TRUE(std::any_of(first.log.begin(), first.log.end(), [](const std::string& l) {
                return l.find(": arm item_") != std::string::npos;
            }));
        }
    }
}

TEST(MonkeyRunsDeathTest, AStepThatDoesNotReturnWithinTheBoundEndsTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            MonkeyWatchdog watch(0.2, "make monkey SEED=7");
            watch.begin(3, "tap hit_door");
            std::this_thread::sleep_for(std::chrono::seconds(5));
        },
        "step 3 \\(tap hit_door\\) did not return within 0.2 s; make monkey SEED=7");
}

}  // namespace
