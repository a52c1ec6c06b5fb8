#include "screens/ingamescreens/groundfloor/CoffeeTableCloseUp.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(CoffeeTableCloseUp);

namespace {

constexpr const char* kRecord = "CoffeeTableCloseUp";

}  // namespace

CoffeeTableCloseUp::CoffeeTableCloseUp(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, "CoffeeTableCloseUp") {}

Scene::FileTable CoffeeTableCloseUp::files() const {
    return {
        {"coffeeTableCloseUp_01", "CoffeeTableCloseUp_SpriteSheet_v001.png"},
        {"coffeeTableCloseUp_02", "CoffeeTableCloseUp_SpriteSheet_v001.xml"},
        {"coffeeTableCloseUp_03", "plate_coffeeTableCloseUp_v001a002.jpg"},
    };
}

void CoffeeTableCloseUp::onLoadAssets() {
    addPlate("plate_coffeeTableCloseUp_v001a002");
    Mask = addElement("element_mask_v002a001", !pickedUp(*this, kRecord, "Mask"));
    CreateMaskHit();
    CreateBookHit();
    addGoBack("CoffeeTable", GamePlayHandler::CoffeeTableObj);
    // The pages answer once the book has faded in; closing it clears the whole clock, and
    // a remark on show then stays (the book itself never hides the read-out bar).
    book_ = std::make_unique<PageOverlay>(
        *this, PageOverlay::Setup{.record = kRecord,
                                  .openKey = "Book",
                                  .pageKey = "BookCurrentPage",
                                  .pages = {"plate_planetBook_page_one_v001a002",
                                            "plate_planetBook_page_two_v001a002"},
                                  .region = "hit_openBook",
                                  .regionAtOpen = false,
                                  .purgeOnClose = true,
                                  .hideReadOut = false});
    book_->restore();
}

void CoffeeTableCloseUp::CreateMaskHit() {
    addRegion("hit_Mask");
}

void CoffeeTableCloseUp::CreateBookHit() {
    addRegion("hit_book");
}

void CoffeeTableCloseUp::OnClickHandler(eng::TouchEvent& e) {
    const eng::Touch* began = beganTouch(e);
    if (!began) return;
    const eng::Touch& t = *began;
    const eng::Point p{t.globalX, t.globalY};
    if (BookIsOpen()) {
        if (isGoBackTarget(targ))
            book_->tapClose();
        else if (book_->hitsPage(p))
            book_->tapPage();
        return;
    }
    // Each test on its own.
    if (isGoBackTarget(targ)) onGoBack();
    if (inRegion("hit_Mask", p))
        pickUpTap(*this, kRecord, "Mask", Mask, "item_Mask", "element_Mask_Item_v001a002");
    if (inRegion("hit_book", p)) book_->tapOpen();
}

void CoffeeTableCloseUp::dispose() {
    Scene::dispose();
    book_.reset();
}
