#pragma once
// The desk of the cave, close up: an open book, a skull, the sun and fetus coins and the
// Togu root. The book opens over the desk as a single page (a poem and the wheel of eight
// symbols); while it is open the go-back closes it. The cave shows from afar which items
// still lie here.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class MagicDesk : public Scene {
  public:
    MagicDesk(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "MagicDesk";

    std::shared_ptr<eng::Image> ToguRoot, FetusCoin, SunCoin;
    bool LetterIsOpen = false;
    // The book fades in or out: every tap is ignored meanwhile.
    bool animating() const { return bookOverlay && bookOverlay->fading(); }
    std::unique_ptr<PageOverlay> bookOverlay;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void OpenLetter(bool Fade = false);
    void RemoveLetter();
    // The taps while the book is open: the go-back closes it, the page answers.
    bool tapOpenBook(eng::Point p, bool onGoBack);
};
