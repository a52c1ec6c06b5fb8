#pragma once
// The item close-up: a dimmed full-stage view of the armed item, its large picture in the
// middle, its description in the read-out bar and a go-back arrow. The inventory creates
// one, puts it beneath its own children while open and fades it in and out; every touch
// on it ends here, so neither the inventory nor the scene beneath hears it.
#include <memory>

#include "engine/assets.h"
#include "engine/display.h"

class GoBackButton;
class Inventory;

class InventoryDetail : public eng::Container {
  public:
    static constexpr const char* kFirstPicture = "detail_momsKey_v001a002";
    static constexpr float kPictureSize = 480;

    // Builds at once: backdrop, picture, tap region and go-back button.
    explicit InventoryDetail(eng::AssetManager& assets);

    // The picture takes the close-up of the parent inventory's armed item, at that item's
    // place; nothing changes when nothing is armed.
    void ChangeImageDetail();
    // Closed: the picture lets go of its sheet, so that the scene change after gives the
    // sheet's pixels back; the next opening takes the armed item's picture again.
    void dropPicture();
    // Toggles the read-out bar with the armed item's description; nothing when nothing is
    // armed.
    void ReadOutReturns();

    std::shared_ptr<eng::Quad> bg;
    std::shared_ptr<eng::Image> LargeDetailImage;
    std::shared_ptr<eng::Polygon> hit_area;
    // True while the inventory fades the close-up in or out.
    bool animating = false;

    const std::shared_ptr<GoBackButton>& goBack() const { return goback_; }
    // The catalogue name of the picture now shown, "" before the first.
    const std::string& shownItem() const { return shownItem_; }

  private:
    void CreateBg();
    void CreateAreaHit();
    void onTouch(eng::TouchEvent& e);
    void close();
    Inventory* inventory() const;

    eng::AssetManager& assets_;
    std::shared_ptr<GoBackButton> goback_;
    std::string shownItem_;
};
