// The seeded monkey over a new game and over a saved game standing in every room that can be
// resumed, one test a room. The base seed is fixed so that the suite plays the same runs each
// time; $MARROWCREST_MONKEY_SEED plays others. Each test prints the line that plays it again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Monkey.h"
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

class Monkey : public ::testing::TestWithParam<std::string> {};

TEST_P(Monkey, WandersWithoutFault) {
    MonkeyOptions o;
    o.seed = baseSeed();
    o.steps = kSteps;
    o.room = GetParam();
    std::cout << "monkey: " << monkeyReplay(o) << std::endl;
    const MonkeyResult r = runMonkey(o);
    EXPECT_TRUE(r.ok) << r.failure << tail(r);
}

std::vector<std::string> rooms() {
    std::vector<std::string> out{""};
    for (const std::string& cls : SceneRegistry::resumableClasses()) out.push_back(cls);
    return out;
}

std::string roomName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param.empty() ? "NewGame" : info.param;
}

INSTANTIATE_TEST_SUITE_P(Rooms, Monkey, ::testing::ValuesIn(rooms()), roomName);

TEST(MonkeyRuns, ASeedPlaysTheSameRunAgainAndAnotherSeedAnother) {
    MonkeyOptions o;
    o.seed = 7;
    o.steps = 40;
    o.room = "Kitchen";
    const MonkeyResult first = runMonkey(o), again = runMonkey(o);
    ASSERT_TRUE(first.ok) << first.failure;
    EXPECT_EQ(first.log, again.log);
    o.seed = 8;
    EXPECT_NE(runMonkey(o).log, first.log);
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
