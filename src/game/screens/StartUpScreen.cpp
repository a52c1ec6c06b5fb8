/*
 * Fades one image in over 2 s and hands over to the root twice: addPreLoader() after the fade-in,
 * addMainMenu(false) once fadeOutCompany() has faded the whole screen. Loading and both tweens end
 * in callbacks, which test a weak copy of alive_ before they touch the screen.
 */
#include "screens/StartUpScreen.h"

#include "Game.h"
#include "engine/platform.h"

StartUpScreen::StartUpScreen(eng::AssetManager& assets) : assets(assets) {
    owner_ = eng::platform().clock().newOwner();
    assets.enqueue(kFile);
    std::weak_ptr<int> alive = alive_;
    auto once = std::make_shared<bool>(false);
    assets.loadQueue([this, alive, once](double progress) {
        // A repeated report of 1 is ignored; otherwise it would add a second plate and start a
        // second fade.
        if (alive.expired() || progress < 1 || *once) return;
        *once = true;
        onLoadAssets();
    });
}

StartUpScreen::~StartUpScreen() {
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
}

void StartUpScreen::onLoadAssets() {
    CompanyPlate = std::make_shared<eng::Image>(assets.getTexture(kTexture));
    CompanyPlate->setPosition(184, 125);
    CompanyPlate->setAlpha(0);
    addChild(CompanyPlate);
    std::weak_ptr<int> alive = alive_;
    CompanyFadeTween = eng::platform().clock().tween(owner_, CompanyPlate, eng::Prop::Alpha, 1, 2,
                                                     eng::Ease::Linear, [this, alive] {
                                                         if (alive.expired()) return;
                                                         CompanyFadeTween = 0;
                                                         if (Game* game = Game::root(this))
                                                             game->addPreLoader();
                                                     });
}

// Fades the container, not just the plate. shared_from_this() needs a screen that is already owned
// by a shared_ptr.
void StartUpScreen::fadeOutCompany() {
    std::weak_ptr<int> alive = alive_;
    auto self = shared_from_this();
    CompanyFadeTween = eng::platform().clock().tween(owner_, self, eng::Prop::Alpha, 0, 2,
                                                     eng::Ease::Linear, [this, alive] {
                                                         if (alive.expired()) return;
                                                         exit();
                                                     });
}

void StartUpScreen::exit() {
    if (exited_) return;
    exited_ = true;
    // Keeps the screen alive to the end of the function, even if the root lets go of it in
    // addMainMenu().
    auto self = shared_from_this();
    Game* game = Game::root(this);
    // The plate goes before its texture, so this screen holds no image of it when removeTexture()
    // runs.
    if (CompanyPlate) removeChild(CompanyPlate, true);
    CompanyPlate.reset();
    assets.removeTexture(kTexture);
    if (game) game->addMainMenu(false);
}

void StartUpScreen::dispose() {
    alive_.reset();
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
    Container::dispose();
}
