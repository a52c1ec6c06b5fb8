#include "screens/ingamescreens/kitchen/KitchenTable.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(KitchenTable);

namespace {
constexpr const char* kRecord = "KitchenTable";
}  // namespace

KitchenTable::KitchenTable(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::KitchenTable) {}

Scene::FileTable KitchenTable::files() const {
    return {
        {"kitchenTable_01", "plate_Recipe_v001a002.png"},
        {"kitchenTable_02", "plate_kitchenTable_v001a002.jpg"},
    };
}

void KitchenTable::onLoadAssets() {
    addPlate("plate_kitchenTable_v001a002");
    CreateRecipeHit();
    addGoBack(SceneName::Kitchen, GamePlayHandler::KitchenObj);
    // The half-dark layer's outline (the whole stage) takes the open recipe's taps.
    Recipe_ = std::make_unique<PageOverlay>(
        *this, PageOverlay::Setup{.record = kRecord,
                                  .openKey = "Recipe",
                                  .pages = {"plate_Recipe_v001a002"},
                                  .region = "openBookbg",
                                  .regionAtOpen = true,
                                  .onClose = [this] { RemoveRecipe(); }});
    BookisOpen = Recipe_->restore();
    setModal([this](eng::Point p, bool onGoBack) { return openRecipeTap(p, onGoBack); });

    onTap("hit_Recipe", [this] { OpenRecipe(true); });
}

void KitchenTable::CreateRecipeHit() {
    addRegion("hit_Recipe");
}

void KitchenTable::OpenRecipe(bool Fade) {
    BookisOpen = true;
    if (Fade)
        Recipe_->tapOpen();
    else
        Recipe_->open(false);
}

void KitchenTable::RemoveRecipe() {
    BookisOpen = false;
    Recipe_->tapClose();
}

bool KitchenTable::openRecipeTap(eng::Point p, bool onGoBack) {
    // The recipe fills the stage: a tap anywhere on it reads it.
    if (Recipe_->isOpen() && !onGoBack) remark("A fairly unsual recipe...");
    return Recipe_->modalTap(p, onGoBack);
}

void KitchenTable::dispose() {
    Scene::dispose();
    Recipe_.reset();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("KitchenTable", {{"Recipe", records::oneOf({"closed", "open"})}});
