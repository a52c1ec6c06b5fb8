#pragma once
// What every part of a running program reaches: the application (stage, clock, renderer),
// the audio engine and the folder holding "media/". One per process; set by whoever
// builds the program (the entry point, or a test's driver) before anything uses it.
#include <memory>
#include <string>

#include "app.h"
#include "assets.h"
#include "audio.h"

namespace eng {

struct Platform {
    App* app = nullptr;
    AudioEngine* audio = nullptr;
    std::string mediaBase;  // the folder that holds "media/"

    Clock& clock() { return app->clock(); }
    Renderer& renderer() { return app->renderer(); }
    Stage& stage() { return app->stage(); }
};

Platform& platform();  // aborts with a trace line when none is set
bool hasPlatform();
void setPlatform(Platform* p);  // null unsets

// A new asset manager on the platform's renderer and media folder whose loads are delivered
// on the frame loop (and keep the loop awake) for as long as `alive` lives. Headless runs load
// synchronously, so a load ends after a fixed number of frames.
std::unique_ptr<AssetManager> newLoopAssetManager(std::weak_ptr<void> alive);

}  // namespace eng
