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

INSTANTIATE_TEST_SUITE_P(Scripts, PlayScript, ::testing::ValuesIn(scripts()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PlayScript);

}  // namespace
