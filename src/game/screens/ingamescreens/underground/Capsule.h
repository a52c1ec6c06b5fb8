#pragma once
// Inside the rocket's capsule: the missing doctor. A tap on her seat powers the capsule
// up and fades her in; then her pages follow one by one, each turned by a tap. The fourth
// asks a question, and the answer chooses the last page; a tap on the last page leads by a
// black-out to the ending. Shortly after entry the HUD's inventory, read-out and hint
// button leave the stage (the menu button stays), and the hatch platform, not the capsule,
// is saved as the current room.
#include <memory>

#include "screens/Scene.h"

class Capsule : public Scene {
  public:
    Capsule(eng::AssetManager& assets, Game& game);

    static constexpr int kPages = 6;
    static constexpr int kQuestionPage = 3;
    static constexpr double kHudDelay = 0.9, kDoctorFade = 2, kPageFade = 0.5, kBlackOut = 1;
    // The texture of page p (0 to 5).
    static std::string pageTexture(int page);

    std::shared_ptr<eng::Image> vonBrackwell, textBlock, yes, no;
    bool vonBrackwellLoaded = false;
    bool textBlockLoaded = false;
    bool yesLoaded = false;
    int currentPage = 0;
    eng::EntryId delayRemoveInventory = 0;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void saveAsCurrentRoom() override;
    void exitTransition(bool blackOut) override;
    void onMissedTap(eng::Point stagePoint) override;

  private:
    void AddTextBlock();
    void TextBlockHandler();
    void ChangeTextBlockTex(int number);
    void answer(bool yesAnswer);
};
