#pragma once
// The introduction of every new game: the telephone on the wall rings once, then four
// pages of story turn by taps (with a back arrow from page 2 on). A tap on the last page
// builds the HUD, blacks out and opens the front door; from then on the game is saved.
//
// It is never saved as the current room, has no go-back, and is the only scene that
// runs before the HUD exists.
#include <memory>

#include "screens/Scene.h"

class IntroSequence : public Scene {
  public:
    IntroSequence(eng::AssetManager& assets, Game& game);

    // One page of the story: its texture, place and size.
    struct Page {
        const char* texture;
        float x, y, w, h;
    };
    static const Page& page(int n);  // 1 to 4
    static constexpr double kRingAt = 3, kRingFor = 1.5, kPageFade = 0.5;

    std::shared_ptr<eng::MovieClip> mc;
    std::shared_ptr<eng::Image> closeUpPhone;
    std::shared_ptr<eng::Image> textBlock;
    std::shared_ptr<eng::Image> goBackButton;
    int CurrentPage = 0;  // 0 until page 1 shows
    bool animating = false;

  protected:
    FileTable files() const override;
    std::string folder() const override { return "media/graphics/IntroSequence/"; }
    void onLoadAssets() override;
    void saveAsCurrentRoom() override {}
    void exitTransition(bool blackOut) override;

  private:
    void StartPhone();
    void StopPhone();
    void LoadTextBlocks();
    void TextShifter();
    void TextBlockFadeIn();
    void Reverse_TextBlockFadeIn();
    void showPage(int n);
    void ReactivateTextBlock();
    void FadeOut();

    eng::EntryId clipEntry_ = 0;
    bool ending_ = false;
};
