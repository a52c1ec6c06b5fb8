#pragma once
// The cabinet under the bathroom's wash basin, close up: its door swings open and shut at
// each tap, and while it is open the bucket inside can be taken, once.
#include <memory>

#include "screens/Scene.h"

class BathRoomCabinet : public Scene {
  public:
    BathRoomCabinet(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "BathRoomCabinet";
    static constexpr float kOpenWidth = 295;

    std::shared_ptr<eng::Image> Bucket, lid;
    // The door is shown open: its picture has the open door's width.
    bool doorOpen() const { return lid && lid->width() == kOpenWidth; }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateCabinetHit(bool off);
    void swingDoor();
};
