#pragma once
// A preloaded-atlas holder: loads a puzzle's atlases at start-up, one per step (picture
// and description, without asset tags), calling the preloader's bar step after each and
// its next link after the last; Loaded then says the atlases are in the shared asset
// manager. A holder is never shown and its atlases are never released; their pixels are
// made when a puzzle first draws them and given back when no scene shows them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/display.h"

class AtlasHolder : public eng::Container {
  public:
    using Increment = std::function<void(bool complete)>;
    using Callback = std::function<void()>;
    struct Step {
        std::string picture;      // path below media/graphics/InGame/
        std::string description;  // its .xml
    };

    bool Loaded = false;
    Increment _increment;
    Callback _callback;
    eng::AssetManager& assets;

    const std::vector<Step>& steps() const { return steps_; }
    std::size_t stepsDone() const { return done_; }

  protected:
    // `last` is true for a holder whose last step completes the preloader: it calls
    // increment(true), no callback, and keeps Loaded false.
    AtlasHolder(eng::AssetManager& assets, Increment increment, Callback callback,
                std::vector<Step> steps, bool completesPreloader = false);
    void loadStep();

  private:
    std::vector<Step> steps_;
    std::size_t done_ = 0;
    bool completesPreloader_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
