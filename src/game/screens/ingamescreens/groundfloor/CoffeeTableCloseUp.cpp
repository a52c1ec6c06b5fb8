#include "screens/ingamescreens/groundfloor/CoffeeTableCloseUp.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(CoffeeTableCloseUp);

namespace {

constexpr const char* kRecord = "CoffeeTableCloseUp";

}  // namespace

CoffeeTableCloseUp::CoffeeTableCloseUp(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::CoffeeTableCloseUp) {}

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
    addGoBack(SceneName::CoffeeTable, GamePlayHandler::CoffeeTableObj);
    // The pages answer once the book has faded in; closing it first clears what the close-up
    // has on the clock (the book itself never hides the read-out bar).
    book_ = std::make_unique<PageOverlay>(
        *this, PageOverlay::Setup{.record = kRecord,
                                  .openKey = "Book",
                                  .pageKey = "BookCurrentPage",
                                  .pages = {"plate_planetBook_page_one_v001a002",
                                            "plate_planetBook_page_two_v001a002"},
                                  .region = "hit_openBook",
                                  .regionAtOpen = false,
                                  .purgeOnClose = true,
                                  .hidesReadOut = false});
    book_->restore();
    setModal([this](eng::Point p, bool onGoBack) { return book_->modalTap(p, onGoBack); });
    // Each test on its own.
    setTapMode(TapMode::Independent);
    onTap("hit_Mask", [this] {
        pickUpTap(*this, kRecord, "Mask", Mask, ItemName::Mask, "element_Mask_Item_v001a002");
    });
    onTap("hit_book", [this] { book_->tapOpen(); });
}

void CoffeeTableCloseUp::CreateMaskHit() {
    addRegion("hit_Mask");
}

void CoffeeTableCloseUp::CreateBookHit() {
    addRegion("hit_book");
}

void CoffeeTableCloseUp::dispose() {
    Scene::dispose();
    book_.reset();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("CoffeeTableCloseUp", {{"Book", records::oneOf({"closed", "open"})},
                                       {"Mask", records::oneOf({"PickedUp"})}});
// The planet book's two pages.
MC_RECORD_SHAPE(kRecord, {{"BookCurrentPage", records::wholeOrDigits(0, 1)}});
