/*
 * Adds the arrow image once the button is on the stage and its texture has loaded. The root is
 * reached through the display tree, so the work waits for AddedToStage; the root's tag keeps later
 * buttons from queueing the file again.
 */
#include "screens/hud/GoBackButton.h"

#include "Game.h"

GoBackButton::GoBackButton(eng::AssetManager& assets) : assets_(assets) {
    added_ =
        addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) { onAddedToStage(); });
}

void GoBackButton::onAddedToStage() {
    removeEventListener(added_);
    added_ = 0;
    Game* game = Game::root(this);
    if (game && !game->CheckAsset(kTag)) {
        assets_.enqueue(kFile);
        game->TrackAssets(kTag);
    }
    // Started in any case: an empty queue reports 1 at once.
    std::weak_ptr<int> alive = alive_;
    assets_.loadQueue([this, alive](double progress) {
        if (alive.expired() || progress < 1) return;
        show();
    });
}

void GoBackButton::show() {
    // A repeated report of full progress must not add a second image.
    if (SourceImage) return;
    SourceImage = std::make_shared<eng::Image>(assets_.getTexture(kTexture));
    SourceImage->setPosition(kX, kY);
    addChild(SourceImage);
}

void GoBackButton::dispose() {
    alive_.reset();
    Container::dispose();
}
