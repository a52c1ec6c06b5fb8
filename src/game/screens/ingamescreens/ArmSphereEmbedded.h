#pragma once
#include "screens/ingamescreens/AtlasHolder.h"

// The preloaded atlases of the ArmSphere scene.
class ArmSphereEmbedded : public AtlasHolder {
  public:
    ArmSphereEmbedded(eng::AssetManager& assets, Increment increment, Callback callback);
};
