// Runs every play script under tests/play, one test each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayScript.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> scripts() {
    std::vector<std::string> out;
    const fs::path dir = fs::path(MARROWCREST_SOURCE_DIR) / "tests" / "play";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".play") out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

class PlayScript : public ::testing::TestWithParam<std::string> {};

TEST_P(PlayScript, Runs) {
    PlayScriptOptions opts;
    opts.snapshotDir = (fs::current_path() / "play-snapshots").string();
    const PlayScriptResult r = runPlayScriptFile(GetParam(), opts);
    EXPECT_TRUE(r.ok) << r.failure;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The named start: a saved game standing in a room with the records given on the line,
// and the wait that lasts until the change into it is over; an include that is missing
// names itself and the line.
TEST(PlayScriptSteps, ResumeStartsInTheRoomOnTheGivenRecords) {
    const PlayScriptResult r = runPlayScript(R"(
resume Bench Bench.cover "open" Foyer.DiningRoomDoor "open"
expect scene Bench
expect store Marrowcrest_Save Bench.cover "open"
expect store Marrowcrest_Save Foyer.DiningRoomDoor "open"
expect store Marrowcrest_Save FrontDoor absent
goback
wait for scene Foyer settled
expect scene Foyer
)",
                                             "resume");
    EXPECT_TRUE(r.ok) << r.failure;
    const PlayScriptResult bad = runPlayScript("resume Bench\ninclude start/none.play\n", "bad");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.line, 2);
    EXPECT_NE(bad.failure.find("cannot read"), std::string::npos) << bad.failure;
}

// The hint expectations read the HUD's own generator (none when hints are off) and the stage
// the hints stand at; a wrong one names what is there.
TEST(PlayScriptSteps, HintExpectationsNameTheHintAndStageThatAnswer) {
    const std::string hintsOn = R"(resume FrontDoor
launch
tap hit_options
wait 1.1
tap hit_Hints
tap hit_return
wait 1.1
start
wait for scene FrontDoor settled
expect hint stage 1
)";
    const struct {
        std::string script, failure;
    } cases[] = {
        {"resume FrontDoor\nexpect hint \"Look around.\"\n", "hints are off"},
        {hintsOn + "expect hint stage 2\n", "the hints stand at stage 1"},
        {hintsOn + "expect hint \"No such hint.\"\n", "the hint is \""},
    };
    for (const auto& c : cases) {
        const PlayScriptResult r = runPlayScript(c.script, "hints");
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_NE(r.failure.find(c.failure), std::string::npos) << r.failure;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayScript, ::testing::ValuesIn(scripts()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PlayScript);

}  // namespace
