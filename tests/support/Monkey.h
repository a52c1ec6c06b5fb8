#pragma once
// A seeded monkey on the play driver: from a new game or a saved game standing in one room,
// it taps regions and random points, drags, goes back, opens the menu and the bag, closes
// close-ups, waits, loses and gets back the focus and restarts the program, at random. Every
// choice comes from the seed, and the game runs on the driver's manual clock, so a seed (with
// its room and step count) plays the same run again.
//
// A run fails when a step does not return within the bound (the watchdog ends the process,
// naming the seed and the step), when the menu or play does not come back after a restart,
// when a store does not load after a restart (a trace of it, a file that is not a whole
// map, a file kept aside), or when a remark the read-out shows does not fit its box.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct MonkeyOptions {
    std::uint64_t seed = 1;    // the base seed; each room plays its own seed made from it
    int steps = 300;           // actions to take
    std::string room;          // "" : a new game; else a saved game standing in this class
    double boundSeconds = 60;  // wall-clock time one step may take
    bool echo = false;         // print every action as it is taken
    std::string mediaDir;      // default: the play driver's
};

struct MonkeyResult {
    bool ok = true;
    int step = 0;         // the failing step (1-based), 0 when ok
    std::string failure;  // what failed
    std::vector<std::string> log;
    int restarts = 0;
};

// The seed a room plays for a base seed.
std::uint64_t monkeySeed(std::uint64_t base, const std::string& room);
// The line that plays a run again.
std::string monkeyReplay(const MonkeyOptions& options);
MonkeyResult runMonkey(const MonkeyOptions& options);

// Ends the process when a step it watches does not finish within the bound, with a line on
// standard error that names the step and `context` (the seed).
class MonkeyWatchdog {
  public:
    MonkeyWatchdog(double boundSeconds, std::string context);
    ~MonkeyWatchdog();
    MonkeyWatchdog(const MonkeyWatchdog&) = delete;
    MonkeyWatchdog& operator=(const MonkeyWatchdog&) = delete;
    void begin(int step, const std::string& what);
    void end();

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    int step_ = 0;  // 0: no step under watch
    std::string what_, context_;
    std::chrono::steady_clock::time_point since_;
    std::chrono::duration<double> bound_;
    std::thread thread_;
};
