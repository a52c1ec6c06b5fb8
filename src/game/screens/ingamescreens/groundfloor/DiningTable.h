#pragma once
// The dining-room table, close up: fruit, a glass of wine, the calculator (taken once),
// the mayor's letter on its envelope and a note pad. The letter opens as one page, the
// note pad as three that turn in a cycle; while one is open the go-back closes it.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class DiningTable : public Scene {
  public:
    DiningTable(eng::AssetManager& assets, Game& game);

    bool NotePadIsOpen() const { return notePad_ && notePad_->isOpen(); }
    bool LetterIsOpen() const { return letter_ && letter_->isOpen(); }
    // 0, 1 or 2: the note pad's page one, two or three.
    int NotePadcurrentPage() const { return notePad_ ? notePad_->page() : 0; }
    const PageOverlay* notePad() const { return notePad_.get(); }
    const PageOverlay* letter() const { return letter_.get(); }

    std::shared_ptr<eng::Image> calculator, notepadOnTable, envelope, letterOnTable;

    void dispose() override;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void OpenNotePad(bool fade);
    void OpenLetter(bool fade);
    void RemoveNotePad();
    void RemoveLetter();

    std::unique_ptr<PageOverlay> notePad_, letter_;
};
