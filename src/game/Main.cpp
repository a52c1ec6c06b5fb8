// Entry point: opens the window (full screen unless --windowed) and the sound device,
// fits the 800 by 480 stage to the screen, and runs the game with Game as its root.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "Game.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/platform.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace {

const char* kUsage =
    "usage: marrowcrest [--windowed] [--save-dir DIR] [--help]\n"
    "  --windowed      play in a window (800 by 480, less on a smaller screen)\n"
    "  --save-dir DIR  keep the saved game, volumes and hint switch in DIR\n"
    "  --help          show this text\n";

// The folder of the executable: the media ship beside it.
std::string exeDir() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, std::size_t(n));
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    bool windowed = false;
    std::string saveDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--windowed") {
            windowed = true;
        } else if (arg == "--save-dir" && i + 1 < argc) {
            saveDir = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "marrowcrest: unknown argument " << arg << "\n" << kUsage;
            return 2;
        }
    }
    if (saveDir.empty()) {
        saveDir = eng::defaultStoreDir("Marrowcrest", "Marrowcrest");
    } else if (!eng::makeDirs(saveDir)) {
        std::cerr << "marrowcrest: cannot make the save folder " << saveDir << "\n";
        return 1;
    }

    eng::AppConfig cfg;
    cfg.title = "Marrowcrest";
    cfg.fullscreen = !windowed;
    cfg.stageW = Game::STAGE_WIDTH;
    cfg.stageH = Game::STAGE_HEIGHT;
    eng::App app(cfg);
    std::unique_ptr<eng::AudioEngine> audio = eng::AudioEngine::openDevice();

    eng::Platform platform;
    platform.app = &app;
    platform.audio = audio.get();
    const char* mediaEnv = std::getenv("MARROWCREST_MEDIA_BASE");
    platform.mediaBase = mediaEnv && *mediaEnv ? mediaEnv : exeDir();
    eng::setPlatform(&platform);
    // Sound completions are handed to the game on the frame loop.
    eng::AudioEngine* mixer = audio.get();
    app.addFrameHook([mixer](double) { mixer->pump(); });

    Game::registerFonts(platform.mediaBase);
    // Saves go to the writer thread, so a frame never waits on the disk; everything handed
    // over is on disk before the program ends.
    eng::setBackgroundStoreWrites(true);
    {
        auto game = std::make_shared<Game>(saveDir);
        app.onDeactivate = [&game] { game->handleDeactivate(); };
        app.onActivate = [&game] { game->handleActivate(); };
        app.stage().addChild(game);
        app.run();
        app.onDeactivate = nullptr;
        app.onActivate = nullptr;
        app.stage().removeChildren(true);
    }
    eng::setBackgroundStoreWrites(false);
    eng::setPlatform(nullptr);
    return 0;
}
