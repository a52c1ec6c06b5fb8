#pragma once
#include "screens/ingamescreens/AtlasHolder.h"

// The preloaded atlas of the star chart; its one step completes the preloader, and its
// Loaded stays false (the star chart takes the atlas from the asset manager directly).
class StarWheelEmbedded : public AtlasHolder {
  public:
    StarWheelEmbedded(eng::AssetManager& assets, Increment increment);
};
