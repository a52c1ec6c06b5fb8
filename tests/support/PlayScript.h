#pragma once
// Play scripts: plain text, one step a line, "#" starts a comment. The language is
// described in tests/README.md.
#include <functional>
#include <string>
#include <vector>

class PlayDriver;

struct PlayScriptResult {
    bool ok = true;
    int line = 0;         // the failing line (1-based), 0 when ok
    std::string failure;  // what failed
    std::vector<std::string> log;
};

struct PlayScriptOptions {
    std::string mediaDir;     // default: the play driver's
    std::string snapshotDir;  // where "snapshot" writes; default: ./play-snapshots
    bool echo = false;        // print every step as it runs
    std::string includeDir;   // where "include" finds files; default: the script's folder
    bool windowed = false;    // the play driver opens a real window (see PlayDriver::Options)
    int drawEvery = 1;        // and draws every nth frame only
    std::function<void(PlayDriver&, long)> onFrame;  // after every frame (measurements)
    // After every step of the script itself (not of the files it includes) that passed, with
    // the step's line (1-based).
    std::function<void(PlayDriver&, int)> afterLine;
};

PlayScriptResult runPlayScript(const std::string& text, const std::string& name,
                               const PlayScriptOptions& options = {});
PlayScriptResult runPlayScriptFile(const std::string& path, const PlayScriptOptions& options = {});
