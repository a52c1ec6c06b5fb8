// The story's walk played a second time with the game left and started again after every
// eighth room it enters: each saved state on the way resumes where it was left, and the
// walk goes on from it to the credits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "PlayScript.h"

namespace fs = std::filesystem;

namespace {

// After each "wait for scene X" that is followed by a settling wait, at some of these
// places (one in `every`): a restart, the menu, start, and the same room again.
std::string withRestarts(const std::string& script, int every) {
    static const std::regex entry(R"(^wait for scene (\w+)\s*(#.*)?$)");
    std::istringstream in(script);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    int entries = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i] + "\n";
        std::smatch m;
        if (!std::regex_match(lines[i], m, entry) || i + 1 >= lines.size() ||
            lines[i + 1].rfind("wait ", 0) != 0)
            continue;
        const std::string room = m[1];
        // The ending plays on without a way back into it.
        if (room == "Capsule" || room == "Outtro") continue;
        out += lines[++i] + "\n";
        if (++entries % every != 0) continue;
        out += "restart\nmenu\nstart\nwait for scene " + room + "\nwait 1.2\n";
    }
    return out;
}

TEST(StoryRestarts, EverySavedRoomOnTheWalkResumes) {
    const fs::path path =
        fs::path(MARROWCREST_SOURCE_DIR) / "tests" / "play" / "story_walkthrough.play";
    std::ifstream f(path);
    ASSERT_TRUE(f) << path;
    std::stringstream text;
    text << f.rdbuf();
    const std::string script = withRestarts(text.str(), 8);
    ASSERT_NE(script, text.str());
    PlayScriptOptions opts;
    opts.snapshotDir = (fs::current_path() / "play-snapshots").string();
    const PlayScriptResult r = runPlayScript(script, "story_walkthrough_restarts", opts);
    EXPECT_TRUE(r.ok) << "line " << r.line << " of the walk with restarts: " << r.failure;
}

}  // namespace
