#pragma once
#include "screens/ingamescreens/AtlasHolder.h"

// The preloaded atlases of the FourDisc scene.
class FourDiscEmbedded : public AtlasHolder {
  public:
    FourDiscEmbedded(eng::AssetManager& assets, Increment increment, Callback callback);
};
