#pragma once
#include "screens/ingamescreens/AtlasHolder.h"

// The preloaded atlases of the WheelLock scene.
class WheelLockEmbedded : public AtlasHolder {
  public:
    WheelLockEmbedded(eng::AssetManager& assets, Increment increment, Callback callback);
};
