#pragma once
// The nightstand beside the master bed, close up: a drawer that opens and closes, and the
// bedside book, which opens as a page overlay of a cover and two pages turned in a cycle.
// The silver key lies in the book on page 2. While the book is open, the go-back closes it.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class NightStand : public Scene {
  public:
    NightStand(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "NightStand";

    bool BookisOpen = false;
    int currentPage() const { return book_ ? book_->page() : 0; }
    std::shared_ptr<eng::Image> drawer, book;
    // The key on page 2, in the open book's layer (null while the book is closed).
    std::shared_ptr<eng::Image> SilverKey;
    PageOverlay* openBook() const { return book_.get(); }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    // Shows page n of the open book: its picture, the key on page 2, the regions.
    void showPage(int n);
    // The open book's taps: the go-back closes it; the page turns; the key is taken.
    bool bookTap(eng::Point p, bool onGoBack);
    void openByTap();
    void close();
    void putKeyInLayer();

    std::unique_ptr<Lid> drawer_;
    std::unique_ptr<PageOverlay> book_;
};
