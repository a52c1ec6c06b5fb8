/*
 * Holds the one Platform pointer of the process, which it does not own, and builds asset managers
 * driven by the frame loop.
 */
#include "platform.h"

#include <cstdlib>

#include "trace.h"

namespace eng {

namespace {
Platform* g_platform = nullptr;
}

Platform& platform() {
    if (!g_platform) {
        trace("platform: used before the program set it up");
        std::abort();
    }
    return *g_platform;
}

bool hasPlatform() {
    return g_platform != nullptr;
}

void setPlatform(Platform* p) {
    g_platform = p;
}

std::unique_ptr<AssetManager> newLoopAssetManager(std::weak_ptr<void> alive) {
    Platform& pf = platform();
    auto assets = std::make_unique<AssetManager>(pf.renderer(), pf.mediaBase);
    if (!pf.app) return assets;
    assets->setSynchronous(pf.app->headless());
    AssetManager* files = assets.get();
    // The hooks hold a plain pointer and can outlast the manager, so `alive` must expire before
    // the manager is destroyed; from then on they do nothing.
    pf.app->addFrameHook([alive, files](double) {
        if (alive.lock()) files->update();
    });
    pf.app->addBusyCheck([alive, files] { return alive.lock() && files->isLoading(); });
    return assets;
}

}  // namespace eng
