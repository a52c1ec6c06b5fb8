// monkey: the seeded monkey against the real game, headless, for as long as asked.
//   monkey [--seed N] [--steps N] [--room CLASS | --stage N] [--bound SECONDS] [--echo]
//          [--media DIR]
// Without --room or --stage it plays a new game, then a saved game standing in every room
// that can be resumed, then the stores the story's walk leaves at each of its stages (the
// walk is played once first, unless its stores are kept from an earlier run of this build),
// each start on its own seed made from the base seed. Without --seed the base seed comes
// from the clock; it is printed either way.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Monkey.h"
#include "StoryStages.h"
#include "screens/SceneRegistry.h"

int main(int argc, char** argv) {
    MonkeyOptions opts;
    opts.seed = std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    // Each start: a room ("" for a new game) or a stage (from 0).
    std::vector<std::pair<std::string, int>> starts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--seed" && more) {
            opts.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--steps" && more) {
            opts.steps = std::atoi(argv[++i]);
        } else if (arg == "--room" && more) {
            starts.push_back({argv[++i], -1});
        } else if (arg == "--stage" && more) {
            starts.push_back({"", std::atoi(argv[++i])});
        } else if (arg == "--bound" && more) {
            opts.boundSeconds = std::atof(argv[++i]);
        } else if (arg == "--media" && more) {
            opts.mediaDir = argv[++i];
        } else if (arg == "--echo") {
            opts.echo = true;
        } else {
            std::cout << "usage: monkey [--seed N] [--steps N] [--room CLASS | --stage N] "
                         "[--bound SECONDS] [--echo] [--media DIR]\n";
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    if (starts.empty()) {
        starts.push_back({"", -1});
        for (const std::string& cls : SceneRegistry::resumableClasses())
            starts.push_back({cls, -1});
        for (const StoryStop& stop : storyStops(storyWalkText()))
            starts.push_back({"", stop.stage});
    }
    std::cout << "monkey: base seed " << opts.seed << ", " << opts.steps << " steps a start"
              << std::endl;
    int failed = 0;
    for (const auto& [room, stage] : starts) {
        opts.room = room;
        opts.stage = stage;
        const MonkeyResult r = runMonkey(opts);
        const std::string name = stage >= 0     ? "stage " + std::to_string(stage)
                                 : room.empty() ? "new game"
                                                : room;
        if (r.ok) {
            std::cout << "ok   " << name << " (" << r.restarts << " restarts)" << std::endl;
        } else {
            ++failed;
            std::cout << "FAIL " << name << ": " << r.failure << std::endl;
            const std::size_t from = r.log.size() > 12 ? r.log.size() - 12 : 0;
            for (std::size_t i = from; i < r.log.size(); ++i) std::cout << "  " << r.log[i] << "\n";
        }
    }
    std::cout << starts.size() - std::size_t(failed) << " passed, " << failed << " failed"
              << std::endl;
    return failed == 0 ? 0 : 1;
}
