#pragma once
// The close-up of the reading chair and its little table in the living room: a dragonfly
// ornament to take, a torn letter of three pages that opens over the scene, a candle and a
// quill with its ink well. While the letter is open only its pages answer, and the go-back
// closes it instead of leaving.
#include <memory>
#include <string>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class VantrelChair : public Scene {
  public:
    VantrelChair(eng::AssetManager& assets, Game& game);
    ~VantrelChair() override;

    static constexpr const char* kRecord = "VantrelChair";

    // True while the letter is open (from the tap that opens it to the tap that closes it).
    bool NotePadIsOpen = false;
    // The page shown: 0, 1 or 2 for page one, two or three.
    int NotePadcurrentPage = 0;

    std::shared_ptr<eng::Image> dragonfly;
    const PageOverlay* letter() const { return letter_.get(); }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void openNotePad();
    void RemoveNotePad();
    void turnPage();
    void syncLetter();

    std::unique_ptr<PageOverlay> letter_;
};
