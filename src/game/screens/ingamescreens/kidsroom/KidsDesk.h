#pragma once
// The child's desk, close up: a globe, a paint palette, two note sheets pinned above the
// desk (a page overlay of two pages: the notes on the hall's wheel lock) and a model of a
// Maya temple whose top lacks its little house. With the house in place the temple's lid
// opens and closes at each tap, and the wires lie inside until they are taken.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class KidsDesk : public Scene {
  public:
    KidsDesk(eng::AssetManager& assets, Game& game);

    bool LidAttached = false;  // the little house is on the model
    bool LidOpen = false;
    // Open or opening.
    bool BookisOpen() const { return sheets_ && sheets_->isOpen(); }
    int currentPage() const { return sheets_ ? sheets_->page() : 0; }
    const PageOverlay* sheets() const { return sheets_.get(); }

    std::shared_ptr<eng::Image> templeTop, wires;

    void dispose() override;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void OpenSheets();
    void RemoveSheets();
    void LidHandler();
    void showTemple();
    eng::Point tapPoint() const;

    std::unique_ptr<Lid> lid_;
    std::unique_ptr<PageOverlay> sheets_;
};
