#pragma once
// The top of the living-room coffee table: the bull mask, taken with a tap, and the planet
// book, which opens as two pages that turn back and forth. Its signs are the clue to the
// armillary sphere's lights; the solar poster upstairs tells their colours once the book
// has been opened. While the book is open the go-back closes it.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class CoffeeTableCloseUp : public Scene {
  public:
    CoffeeTableCloseUp(eng::AssetManager& assets, Game& game);

    // Open or opening.
    bool BookIsOpen() const { return book_ && book_->isOpen(); }
    // 0 for page one, 1 for page two.
    int openBookcurrentPage() const { return book_ ? book_->page() : 0; }
    const PageOverlay* book() const { return book_.get(); }

    std::shared_ptr<eng::Image> Mask;

    void dispose() override;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateMaskHit();
    void CreateBookHit();

    std::unique_ptr<PageOverlay> book_;
};
