#pragma once
// The child's room on the upper floor: the bed, the floor under it, the desk with the temple
// model and the solar poster are close-ups; the rocking horse, the shelf and the telescope
// answer with a remark; the history book on the floor opens as three pages that turn both
// ways. The room draws the pillow, the open box and the temple as their close-ups left them,
// and leaving for the landing after the wires were taken starts the reduced theme once.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class KidsRoom : public Scene {
  public:
    KidsRoom(eng::AssetManager& assets, Game& game);

    // Open or opening.
    bool BookIsOpen() const { return book_ && book_->isOpen(); }
    // 0, 1 or 2: the page shown, or last shown, during this visit.
    int openBookcurrentPage() const { return book_ ? book_->page() : 0; }
    const PageOverlay* book() const { return book_.get(); }

    std::shared_ptr<eng::Image> temple, box, pillow;

    void dispose() override;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    void OpenBook();
    void RemoveBook();
    void turnPage(int by);

    std::unique_ptr<PageOverlay> book_;
};
