// monkey: the seeded monkey against the real game, headless, for as long as asked.
//   monkey [--seed N] [--steps N] [--room CLASS] [--bound SECONDS] [--echo] [--media DIR]
// Without --room it plays a new game and then a saved game standing in every room that can
// be resumed, each room on its own seed made from the base seed. Without --seed the base
// seed comes from the clock; it is printed either way.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Monkey.h"
#include "screens/SceneRegistry.h"

int main(int argc, char** argv) {
    MonkeyOptions opts;
    opts.seed = std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    std::vector<std::string> rooms;
    bool oneRoom = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--seed" && more) {
            opts.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--steps" && more) {
            opts.steps = std::atoi(argv[++i]);
        } else if (arg == "--room" && more) {
            rooms.push_back(argv[++i]);
            oneRoom = true;
        } else if (arg == "--bound" && more) {
            opts.boundSeconds = std::atof(argv[++i]);
        } else if (arg == "--media" && more) {
            opts.mediaDir = argv[++i];
        } else if (arg == "--echo") {
            opts.echo = true;
        } else {
            std::cout << "usage: monkey [--seed N] [--steps N] [--room CLASS] [--bound SECONDS] "
                         "[--echo] [--media DIR]\n";
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    if (!oneRoom) {
        rooms.push_back("");
        for (const std::string& cls : SceneRegistry::resumableClasses()) rooms.push_back(cls);
    }
    std::cout << "monkey: base seed " << opts.seed << ", " << opts.steps << " steps a room"
              << std::endl;
    int failed = 0;
    for (const std::string& room : rooms) {
        opts.room = room;
        const MonkeyResult r = runMonkey(opts);
        const std::string name = room.empty() ? "new game" : room;
        if (r.ok) {
            std::cout << "ok   " << name << " (" << r.restarts << " restarts)" << std::endl;
        } else {
            ++failed;
            std::cout << "FAIL " << name << ": " << r.failure << std::endl;
            const std::size_t from = r.log.size() > 12 ? r.log.size() - 12 : 0;
            for (std::size_t i = from; i < r.log.size(); ++i) std::cout << "  " << r.log[i] << "\n";
        }
    }
    std::cout << rooms.size() - std::size_t(failed) << " passed, " << failed << " failed"
              << std::endl;
    return failed == 0 ? 0 : 1;
}
