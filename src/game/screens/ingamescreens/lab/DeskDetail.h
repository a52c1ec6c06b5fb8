#pragma once
// The top of the lab desk, close up: the two empty machine tubes, taken once each, and a
// sheet of lab notes that opens over the stage and stays open across visits until its
// go-back closes it.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class DeskDetail : public Scene {
  public:
    DeskDetail(eng::AssetManager& assets, Game& game);
    ~DeskDetail() override;

    static constexpr const char* kRecord = "DeskDetail";

    std::shared_ptr<eng::Image> tubeGreen, tubeRed;
    std::unique_ptr<PageOverlay> letter;
    bool LetterIsOpen() const { return letter && letter->isOpen(); }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onExit() override;
};
