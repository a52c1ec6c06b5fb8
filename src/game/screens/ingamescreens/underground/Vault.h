#pragma once
// The sealed vault door of the cave, close up: a word scrawled on it, its locking wheel,
// and an empty recess on the left where the calculator fits as a keypad. Once it sits
// there the recess leads to the keypad.
#include <memory>

#include "screens/Scene.h"

class Vault : public Scene {
  public:
    Vault(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "Vault";

    std::shared_ptr<eng::Image> calculator;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void tapRecess();
};
