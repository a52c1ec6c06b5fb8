#pragma once
// The kitchen table, close up: the recipe lying on it opens as a one-page overlay. While it
// is open every tap but the go-back gives a remark, and the go-back closes it; the open
// state is kept in the table's record.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class KitchenTable : public Scene {
  public:
    KitchenTable(eng::AssetManager& assets, Game& game);

    bool BookisOpen = false;
    const PageOverlay* recipe() const { return Recipe_.get(); }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void dispose() override;

  private:
    void CreateRecipeHit();
    void OpenRecipe(bool Fade = false);
    void RemoveRecipe();
    // The open recipe's taps: the go-back closes it, every other tap gives the remark.
    bool openRecipeTap(eng::Point p, bool onGoBack);
    std::unique_ptr<PageOverlay> Recipe_;
};
