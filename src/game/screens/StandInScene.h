#pragma once
// Stand-ins for scene classes of the game that are not built yet: a plain plate with the
// class name, and a go-back to the scene that led there (Scene::wayBack).
#include <memory>
#include <string>

#include "screens/Scene.h"

class StandInScene : public Scene {
  public:
    StandInScene(eng::AssetManager& assets, Game& game, const std::string& className);

    std::shared_ptr<eng::Quad> plate;
    std::shared_ptr<eng::TextField> label;
    // Where the go-back leads.
    std::string backClass() const;

  protected:
    void onLoadAssets() override;
    void saveAsCurrentRoom() override;
};
