#pragma once
// The end of the story: the rocket's launch as a full-stage animation, the game's title,
// the credits, and back to the main menu. No part of the HUD shows from its creation on.
// It saves no room and never exits by itself: its last black-out hands over to the root's
// addMainMenuFromFinish, which releases its files together with the scene host.
#include <memory>
#include <vector>

#include "screens/Scene.h"

class Outtro : public Scene {
  public:
    Outtro(eng::AssetManager& assets, Game& game);

    static constexpr double kFromBlack = 2, kClipAt = 3, kClipFadeAt = 6.5, kClipFade = 2,
                            kTitleFade = 2, kSwapFade = 1.5, kClosing = 2;
    static constexpr float kFps = 10;

    std::shared_ptr<eng::Image> Title;
    std::shared_ptr<eng::MovieClip> Animation;
    bool TitleLoaded = false;
    bool CreditsLoaded = false;
    eng::EntryId delayedCall1 = 0, delayedCall2 = 0;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void saveAsCurrentRoom() override {}
    void onMissedTap(eng::Point stagePoint) override;

  private:
    void LoadEndCredits();
    void finish();
    void keepShownFramesOnly();
    eng::EntryId clipEntry_ = 0, framesEntry_ = 0;
    std::vector<eng::TexturePtr> frames_;
};
