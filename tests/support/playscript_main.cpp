// playscript: runs play scripts against the real game, headless.
//   playscript [--echo] [--media DIR] [--snapshots DIR] SCRIPT...
#include <iostream>
#include <string>

#include "PlayScript.h"

// Arguments are handled in one pass, left to right, and each script runs as soon as it is reached,
// so an option affects just the scripts after it: in "a --echo b", a runs without echo and b with
// it.
int main(int argc, char** argv) {
    PlayScriptOptions opts;
    int failed = 0, passed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--echo") {
            opts.echo = true;
        } else if (arg == "--media" && i + 1 < argc) {
            // The increment takes the value too, so the loop does not run the directory as a
            // script.
            opts.mediaDir = argv[++i];
        } else if (arg == "--snapshots" && i + 1 < argc) {
            opts.snapshotDir = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: playscript [--echo] [--media DIR] [--snapshots DIR] SCRIPT...\n";
            return 0;
        } else {
            const PlayScriptResult r = runPlayScriptFile(arg, opts);
            if (r.ok) {
                ++passed;
                std::cout << "ok   " << arg << "\n";
            } else {
                ++failed;
                std::cout << "FAIL " << r.failure << "\n";
            }
        }
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    // One failed script is enough for status 1; with no scripts named the totals are zero and the
    // status is 0.
    return failed == 0 ? 0 : 1;
}
