// Every timed window of every scene, interrupted at steps of 0.1 s by the menu button, a
// restart, a focus lost and got back, the go-back and a second tap on the same spot. The
// windows come from the game: each scene of the table entered on a new game's records, with
// each of its regions tapped in turn, and every window the story walk opens on its way to
// the credits (the chest opening after the picked lock, the reveals after the solves, the
// returns by a delayed step). A window is followed through the scene's own clock owner: it
// lasts while the scene has a step on the clock that ends by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

#include "Interrupts.h"
#include "PlayScript.h"
#include "StoryStages.h"
#include "engine/platform.h"
#include "screens/Scene.h"
#include "screens/SceneRegistry.h"

namespace fs = std::filesystem;
using interrupts::Interrupt;
using interrupts::Window;

namespace {

// Written by the story walk's test, read by the scenes' tests (ctest runs it first).
constexpr const char* kWalkWindows = "interrupt-windows-of-the-walk.json";

std::vector<Window> walkWindows() {
    std::ifstream in(kWalkWindows);
    if (!in) return {};
    const eng::Json list = eng::Json::parse(in, nullptr, false);
    std::vector<Window> out;
    if (list.is_array())
        for (const auto& j : list) out.push_back(Window::fromJson(j));
    return out;
}

TEST(InterruptWindows, TheStoryWalkOpensTheChestAfterThePickedLock) {
    interrupts::Recorder rec;
    PlayScriptOptions opts;
    opts.snapshotDir = (fs::current_path() / "play-snapshots").string();
    opts.onFrame = [&rec](PlayDriver& d, long) { rec.step(d); };
    const PlayScriptResult r = runPlayScriptFile(
        (fs::path(MARROWCREST_SOURCE_DIR) / "tests" / "play" / "story_walkthrough.play").string(),
        opts);
    ASSERT_TRUE(r.ok) << "line " << r.line << ": " << r.failure;
    eng::Json list = eng::Json::array();
    bool chest = false;
    for (const Window& w : rec.windows()) {
        list.push_back(w.toJson());
        chest = chest || (w.scene == "Chest" && w.opener == "entry" && w.seconds > 1.9);
    }
    EXPECT_TRUE(chest) << "the walk's return from the picked lock opened no window in the chest";
    const std::string tmp = std::string(kWalkWindows) + ".part";
    {
        std::ofstream out(tmp);
        out << list.dump(1);
    }
    fs::rename(tmp, kWalkWindows);
    std::cout << "the walk opened " << rec.windows().size() << " windows" << std::endl;
}

class Interrupts : public ::testing::TestWithParam<std::string> {
  public:
    static void SetUpTestSuite() { driver() = std::make_unique<PlayDriver>(); }
    static void TearDownTestSuite() { driver().reset(); }

  protected:
    static std::unique_ptr<PlayDriver>& driver() {
        static std::unique_ptr<PlayDriver> one;
        return one;
    }

    // The scene entered on a new game's records, and each of its regions tapped in turn,
    // each tap waited out (the scene entered again when a tap led out of it).
    std::vector<Window> newGameWindows(const std::string& cls) {
        PlayDriver& d = *driver();
        interrupts::Recorder rec;
        d.onEachFrame([&rec](PlayDriver& dd, long) { rec.step(dd); });
        auto pendingEnds = [&d] {
            Scene* s = d.scene();
            if (!s) return false;
            for (const auto& p : eng::platform().clock().pending(s->owner()))
                if (p.ends) return true;
            return false;
        };
        auto enter = [&] {
            const std::string e = interrupts::resumeFromTheMenu(d, cls, eng::Json::object());
            EXPECT_EQ(e, "");
            d.advanceUntil([&] { return d.settledIn(cls); }, 5);
            d.advanceUntil([&] { return !pendingEnds(); }, interrupts::Recorder::kLongest + 1);
            return e.empty();
        };
        if (enter()) {
            const std::vector<std::string> names = d.scene()->regionNames();
            for (const std::string& name : names) {
                if ((d.sceneClass() != cls || !d.settledIn(cls)) && !enter()) break;
                if (!d.scene()->regionNamed(name) || !d.tapRegion(name)) continue;
                d.advanceUntil([&] { return !pendingEnds(); }, interrupts::Recorder::kLongest + 1);
                d.closeCloseUp();
                d.advance(0.2);
            }
        }
        d.onEachFrame({});
        std::vector<Window> out;
        for (const Window& w : rec.windows())
            if (w.scene == cls) out.push_back(w);
        return out;
    }
};

TEST_P(Interrupts, NoMomentOfAWindowStrandsThePlayer) {
    const std::string cls = GetParam();
    std::vector<Window> windows = newGameWindows(cls);
    for (const Window& w : walkWindows()) {
        if (w.scene != cls) continue;
        auto same = std::find_if(windows.begin(), windows.end(),
                                 [&](const Window& k) { return k.name() == w.name(); });
        if (same == windows.end())
            windows.push_back(w);
        else if (w.seconds > same->seconds)
            *same = w;
    }
    std::vector<std::string> faults, notReopened;
    int trials = 0;
    for (Window& w : windows) {
        std::set<std::string> storesSeen;
        // A build that writes records (a door it opens as it comes in) finds them written on a
        // resume and keeps still: such a window is opened again on the records from before it.
        if (w.before != w.progress &&
            !interrupts::trial(*driver(), w, Interrupt::Focus, 0, storesSeen).reopened)
            w.progress = w.before;
        for (Interrupt how : interrupts::kEveryInterrupt) {
            for (int k = 0; k * 0.1 <= w.seconds + 1e-6; ++k) {
                const interrupts::Outcome o =
                    interrupts::trial(*driver(), w, how, k * 0.1, storesSeen);
                if (o.sameAsBefore) continue;
                if (!o.applies) break;
                if (!o.reopened) {
                    notReopened.push_back(w.name() + " (" + interrupts::nameOf(how) + "; then " +
                                          o.failure + ")");
                    break;
                }
                ++trials;
                if (!o.failure.empty()) {
                    std::ostringstream line;
                    line << w.name() << " +" << k * 0.1 << " s, " << interrupts::nameOf(how) << ": "
                         << o.failure;
                    faults.push_back(line.str());
                }
            }
        }
    }
    std::cout << cls << ": " << windows.size() << " windows, " << trials << " trials";
    for (const Window& w : windows) std::cout << "\n  " << w.name() << " " << w.seconds << " s";
    for (const std::string& n : notReopened) std::cout << "\n  not opened again: " << n;
    std::cout << std::endl;
    EXPECT_EQ(faults, std::vector<std::string>{});
    // a window the resumed game does not open again is a window left untried
    EXPECT_EQ(notReopened, std::vector<std::string>{});
}

// The built scenes that a game can stand in (the story sequences at the end are never resumed).
std::vector<std::string> resumableScenes() {
    std::vector<std::string> out;
    for (const std::string& cls : SceneRegistry::builtClasses())
        if (SceneRegistry::isResumable(cls)) out.push_back(cls);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Every, Interrupts, ::testing::ValuesIn(resumableScenes()),
                         [](const auto& info) { return info.param; });

// The story's end, which no saved game stands in: from the stores of the walk's last stop
// (the hatch platform, open), the launch, the ending and its credits played to the menu,
// restarted wherever the stores on disk change and amid each scene, left by the menu button
// amid each stretch where it shows, the focus lost at every moment (for 0.1 s at every 0.2 s,
// in two runs), and a tap on the stage at every 0.5 s.
TEST(EndingInterrupts, NoMomentOfTheEndStrandsThePlayer) {
    std::string error;
    const std::vector<StageStores> stages = storyStageStores(&error);
    ASSERT_FALSE(stages.empty()) << error;
    const StageStores& last = stages.back();
    const interrupts::EndingWay way = interrupts::endingWay(storyWalkText(), last.stop.line);
    ASSERT_FALSE(way.regions.empty()) << "the walk taps no region after its last stop";
    PlayDriver d;
    int trials = 0;
    const std::vector<std::string> faults =
        interrupts::endingFaults(d, last.folder, way, {0.2, 0.5}, &trials);
    std::cout << "the end from " << last.stop.room << ": " << trials << " trials" << std::endl;
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
