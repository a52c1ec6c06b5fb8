#pragma once
// The photograph on the vanity, close up: the doctor's cat, whose remark names it. Its
// go-back returns to the vanity.
#include "screens/Scene.h"

class Zovar : public Scene {
  public:
    Zovar(eng::AssetManager& assets, Game& game);
    // The portrait's remark; it names the cat.
    static std::string faceRemark();

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
};
