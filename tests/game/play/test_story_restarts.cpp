// The story's walk played a second time with the game left and started again at every stage
// of the story: in the first room the walk settles in after each stage is done, the game is
// restarted, and the saved state must resume where it was left and the walk go on from it to
// the credits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "PlayScript.h"

namespace fs = std::filesystem;

namespace {

// A stage ends where the walk checks the hints' stage ("expect hint stage N"). The restart
// comes at the next room the walk has settled in ("wait for scene X settled", or "wait for
// scene X" followed by a fixed wait): a restart, the menu, start, and the same room again,
// settled. The first room of the walk gets one too.
std::string withRestartsAtEveryStage(const std::string& script, int* restarts) {
    static const std::regex entry(R"(^wait for scene (\w+)( settled)?\s*(#.*)?$)");
    static const std::regex fixedWait(R"(^wait [0-9.]+\s*(#.*)?$)");
    static const std::regex stageDone(R"(^expect hint stage \d+\s*(#.*)?$)");
    std::istringstream in(script);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    bool pending = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i] + "\n";
        if (std::regex_match(lines[i], stageDone)) {
            pending = true;
            continue;
        }
        std::smatch m;
        if (!pending || !std::regex_match(lines[i], m, entry)) continue;
        const bool settled = m[2].matched;
        if (!settled && (i + 1 >= lines.size() || !std::regex_match(lines[i + 1], fixedWait)))
            continue;
        const std::string room = m[1];
        // The ending plays on without a way back into it.
        if (room == "Capsule" || room == "Outtro") continue;
        if (!settled) out += lines[++i] + "\n";
        out += "restart\nmenu\nstart\nwait for scene " + room + " settled\n";
        pending = false;
        ++*restarts;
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
    int restarts = 0;
    const std::string script = withRestartsAtEveryStage(text.str(), &restarts);
    ASSERT_GT(restarts, 1);
    PlayScriptOptions opts;
    opts.snapshotDir = (fs::current_path() / "play-snapshots").string();
    const PlayScriptResult r = runPlayScript(script, "story_walkthrough_restarts", opts);
    EXPECT_TRUE(r.ok) << "line " << r.line << " of the walk with restarts: " << r.failure;
}

}  // namespace
