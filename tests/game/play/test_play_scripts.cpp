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

INSTANTIATE_TEST_SUITE_P(Scripts, PlayScript, ::testing::ValuesIn(scripts()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PlayScript);

}  // namespace
