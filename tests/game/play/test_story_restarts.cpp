// The story's walk played a second time with the game left and started again at every stage
// of the story: in the first room the walk settles in after each stage is done, the game is
// restarted, and the saved state must resume where it was left and the walk go on from it to
// the credits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlayScript.h"
#include "StoryStages.h"

namespace fs = std::filesystem;

namespace {

TEST(StoryRestarts, EverySavedRoomOnTheWalkResumes) {
    const std::string walk = storyWalkText();
    ASSERT_FALSE(walk.empty()) << storyWalkPath();
    // At each stop: a restart, the menu, start, and the same room again, settled.
    const std::vector<StoryStop> stops = storyStops(walk);
    ASSERT_GT(stops.size(), 1u);
    const std::string script = withStepsAtStops(walk, stops, [](const StoryStop& stop) {
        return "restart\nmenu\nstart\nwait for scene " + stop.room + " settled\n";
    });
    PlayScriptOptions opts;
    opts.snapshotDir = (fs::current_path() / "play-snapshots").string();
    const PlayScriptResult r = runPlayScript(script, "story_walkthrough_restarts", opts);
    EXPECT_TRUE(r.ok) << "line " << r.line << " of the walk with restarts: " << r.failure;
}

}  // namespace
