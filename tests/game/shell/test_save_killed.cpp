// Saves that survive a crash: the game, its stores written by the writer thread as the
// program writes them, is killed at random moments while it saves, over and over on the same
// folder. After each kill every store loads without a word and holds one whole write, never
// a mix of two, never less than the last write known to be on disk; the next launch goes on
// from there.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Game.h"
#include "PlayDriver.h"
#include "Save.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace fs = std::filesystem;

namespace {

constexpr double kStep = 1e-6;  // the volumes count writes in millionths

// The count a store holds: the progress store's minute hand, the sound store's music volume.
// Each is written first, its partner (the hour hand, the effects volume) right after.
struct Counts {
    long minute = -1, hour = -1, music = -1, effects = -1;
};

Counts countsIn(const Save& save) {
    Counts c;
    auto whole = [](const eng::Json* v) {
        return v && v->is_number() ? std::lround(v->get<double>()) : -1;
    };
    c.minute = whole(save.RoomValue("Clock", "MinuteHand"));
    c.hour = whole(save.RoomValue("Clock", "HourHand"));
    if (auto v = save.MusicVol()) c.music = std::lround(*v / kStep);
    if (auto v = save.SoundFXVol()) c.effects = std::lround(*v / kStep);
    return c;
}

// The child: the parent's game, with its stores loaded afresh from the folder as a launch
// loads them and written by the writer thread as the program writes them, saving as fast as it
// can until it is killed. Each round goes on from the count it finds; now and then it waits
// until the writer thread has put the saves on disk and says so on the pipe.
[[noreturn]] void saveUntilKilled(PlayDriver& d, const std::string& dir, int out) {
    Save& save = *d.game().SavedGame;
    save = Save(dir);
    eng::setBackgroundStoreWrites(true);
    save.DeclareSavedGame();
    const long first = std::max(countsIn(save).minute, 0L) + 1;
    for (long i = first;; ++i) {
        save.SaveCurrentRoom(i % 2 ? "Clock" : "DiningRoom", i % 2 ? "ClockObj" : "DiningRoomObj");
        save.SetRoomValue("Clock", "MinuteHand", double(i));
        save.SetRoomValue("Clock", "HourHand", double(i));
        save.SaveMusicVol(double(i) * kStep);
        save.SaveSoundFXVol(double(i) * kStep);
        save.SaveHintsToggle(i % 2 == 0);
        d.frame();
        if (i == first || i % 8 == 0) {
            eng::drainStoreWrites();
            const std::string line = std::to_string(i) + "\n";
            if (::write(out, line.data(), line.size()) < 0) ::_exit(1);
        }
    }
}

// The threads of this process.
int threads() {
    std::error_code ec;
    int n = 0;
    for (auto it = fs::directory_iterator("/proc/self/task", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// Reads what the child said until the pipe ends or `untilFirst` and a line has come;
// the last count said, or -1.
long readCounts(int fd, bool untilFirst, long last) {
    std::string buf;
    char chunk[256];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20000) <= 0) return last;
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) return last;
        buf.append(chunk, std::size_t(n));
        for (auto nl = buf.find('\n'); nl != std::string::npos; nl = buf.find('\n')) {
            last = std::stol(buf.substr(0, nl));
            buf.erase(0, nl + 1);
            if (untilFirst) return last;
        }
    }
}

TEST(SavesKilled, EveryStoreHoldsAWholeRecentWrite) {
    // In memory where there is such a folder: a kill leaves the same files there as on a
    // disk, and the rounds go faster.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? "/dev/shm" : fs::temp_directory_path();
    std::string dir = (base / "mc-save-killed-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(dir.data()));
    std::vector<std::string> traces;
    std::mt19937 dice(24);
    long confirmed = -1;
    const auto began = std::chrono::steady_clock::now();
    PlayDriver::Options o;
    o.storeDir = dir;
    PlayDriver game(o);
    game.advance(0.5);
    // A child forked from here is the game whole: nothing but this thread runs.
    ASSERT_EQ(threads(), 1);
    int rounds = 0, cut = 0;  // cut: kills that cut a write short
    for (; rounds < 300; ++rounds) {
        SCOPED_TRACE("round " + std::to_string(rounds));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            saveUntilKilled(game, dir, fds[1]);
        }
        ::close(fds[1]);
        // Once the child has saved, kill it at a moment of its own for each round.
        confirmed = readCounts(fds[0], true, confirmed);
        ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 8000)(dice)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        confirmed = readCounts(fds[0], false, confirmed);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        ASSERT_GE(confirmed, 1) << "the child never saved";

        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".json.tmp.") != std::string::npos) {
                ++cut;
                break;
            }
        traces.clear();
        eng::setTraceHook([&](const std::string& line) { traces.push_back(line); }, true);
        const Save save(dir);  // the game's own start on these stores
        eng::setTraceHook(nullptr);
        for (const std::string& line : traces) ADD_FAILURE() << line;
        EXPECT_TRUE(save.HasSavedGame());
        const Counts c = countsIn(save);
        EXPECT_TRUE(c.hour == c.minute || c.hour == c.minute - 1)
            << "progress mixes " << c.minute << " and " << c.hour;
        EXPECT_TRUE(c.effects == c.music || c.effects == c.music - 1)
            << "sounds mix " << c.music << " and " << c.effects;
        EXPECT_GE(c.minute, confirmed);
        EXPECT_GE(c.music, confirmed);
        EXPECT_TRUE(save.SavedHintObj->data()["Enabled"].is_boolean());
        if (HasFailure()) break;
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << rounds << " kills in " << took << " s, " << cut << " of them in a write, "
              << confirmed << " saves known on disk" << std::endl;
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().extension(), ".json") << e.path().filename() << " left behind";
    fs::remove_all(dir);
}

}  // namespace
