/*
 * Shows the armed item large over a dimmed backdrop and turns each new touch into one of two
 * actions: close, or toggle the description. The armed item is not stored here; it is asked of the
 * parent inventory at each call, so the picture and text methods do nothing while the close-up is
 * detached. Closing goes back through the inventory, which owns the open state.
 */
#include "screens/inventory/InventoryDetail.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/SoundFX.h"

InventoryDetail::InventoryDetail(eng::AssetManager& assets) : assets_(assets) {
    CreateBg();
    LargeDetailImage = std::make_shared<eng::Image>(assets_.getTexture(kFirstPicture));
    LargeDetailImage->setWidth(kPictureSize);
    LargeDetailImage->setHeight(kPictureSize);
    LargeDetailImage->setPosition(160, 0);
    LargeDetailImage->setTouchable(false);
    addChild(LargeDetailImage);
    CreateAreaHit();
    goback_ = std::make_shared<GoBackButton>(assets_);
    addChild(goback_);
    addEventListener(eng::EventType::Touch,
                     [this](eng::Event& e) { onTouch(static_cast<eng::TouchEvent&>(e)); });
}

void InventoryDetail::CreateBg() {
    bg = std::make_shared<eng::Quad>(800.0f, 480.0f, 0x000000);
    bg->setAlpha(0.5f);
    addChildAt(bg, 0);
}

void InventoryDetail::CreateAreaHit() {
    // Stage points around the middle of the picture. The picture itself takes no touches, so a tap
    // on its outer part falls through to the backdrop and closes the view.
    hit_area = std::make_shared<eng::Polygon>(std::vector<eng::Point>{{235, 138},
                                                                      {310, 70},
                                                                      {473, 67},
                                                                      {575, 165},
                                                                      {583, 275},
                                                                      {495, 346},
                                                                      {355, 341},
                                                                      {242, 280}});
    hit_area->setAlpha(0);
    addChild(hit_area);
}

// Null while the close-up has no parent, as during construction, so callers test it.
Inventory* InventoryDetail::inventory() const {
    return dynamic_cast<Inventory*>(parent());
}

void InventoryDetail::ChangeImageDetail() {
    Inventory* inv = inventory();
    if (!inv) return;
    // With nothing armed the name is "", which matches no row, and the old picture stays.
    const ItemInfo* item = findItem(inv->armedItemName());
    if (!item) return;
    // setTexture keeps the 480 by 480 size whatever the texture.
    LargeDetailImage->setTexture(assets_.getTexture(item->detail));
    LargeDetailImage->setPosition(item->detailX, item->detailY);
    shownItem_ = item->name;
}

void InventoryDetail::dropPicture() {
    LargeDetailImage->setTexture(nullptr);
}

void InventoryDetail::ReadOutReturns() {
    Inventory* inv = inventory();
    if (!inv) return;
    const ItemInfo* item = findItem(inv->armedItemName());
    if (!item) return;
    Game* game = Game::root(this);
    if (game && game->screenGamePlayHandler && game->screenGamePlayHandler->ReadOutObj)
        game->screenGamePlayHandler->ReadOutObj->ToggleReadOut(item->description);
}

void InventoryDetail::close() {
    // Looked up before the toggle below, which may detach the close-up and cut its path to the
    // root.
    Game* game = Game::root(this);
    if (game) game->SoundFXObj->PlaySFX_PowmTwo();
    if (Inventory* inv = inventory()) inv->ToggleCloseUp();
    if (game && game->screenGamePlayHandler && game->screenGamePlayHandler->ReadOutObj)
        game->screenGamePlayHandler->ReadOutObj->HideReadOut();
}

void InventoryDetail::onTouch(eng::TouchEvent& e) {
    const auto touches = e.getTouches(this);
    if (touches.empty()) return;
    e.stopPropagation();  // every touch on the close-up ends here
    const eng::Touch& t = touches.front();
    // Only the start of a touch acts, so one tap gives one action; its later phases are still
    // stopped above.
    if (t.phase != eng::TouchPhase::Began) return;
    auto self = shared_from_this();  // closing may take the close-up off its parent
    // Tested before the polygon, so the button wins wherever the two overlap.
    if (goback_->SourceImage && t.target == goback_->SourceImage.get()) {
        close();
    } else if (hit_area->containsStagePoint({t.globalX, t.globalY})) {
        // During a fade a tap here is swallowed without effect, while the button and backdrop can
        // still close.
        if (!animating) ReadOutReturns();
    } else if (t.target == bg.get()) {
        close();
    }
}
