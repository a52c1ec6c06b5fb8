#pragma once
// The lion door of the basement, close up: a stone door under a lion's face whose right
// eye is missing. The gem set into the socket makes both eyes glow, and the scene then
// goes back to the basement by itself, where the door opens.
#include <memory>

#include "screens/Scene.h"

class LionDoor : public Scene {
  public:
    LionDoor(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "LionDoor";
    static constexpr double kGlowDelay = 1.5, kGlowFade = 1.5, kReturnDelay = 1;

    std::shared_ptr<eng::Image> rightEye, glowingEyes;
    // The face's next remark with nothing armed: 0, 1, 2, then 0 again.
    int DoorFlag = 0;
    // From the gem's placing until the return starts: the go-back does nothing.
    bool Solving = false;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    void startGlow();
    void GlowEyes();
    void GlowEyesCallBack();
    void BackToBasement();
    void tapFace();
    void lockedDoor();
};
