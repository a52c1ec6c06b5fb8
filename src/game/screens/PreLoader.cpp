/*
 * Loads four texture holders in a chain and shows the progress as a growing bar. Each of the first
 * three holders gets a callback that starts the next one, and all four report steps through
 * increment(). A step that arrives with complete set hands the holders to the Game, waits a
 * second, fades the bar over two seconds and then disposes of the preloader. Callbacks hold a weak
 * copy of alive_, so one that fires after dispose() does nothing.
 */
#include "screens/PreLoader.h"

#include "Game.h"
#include "engine/platform.h"
#include "screens/StartUpScreen.h"
#include "screens/ingamescreens/ArmSphereEmbedded.h"
#include "screens/ingamescreens/FourDiscEmbedded.h"
#include "screens/ingamescreens/StarWheelEmbedded.h"
#include "screens/ingamescreens/WheelLockEmbedded.h"

PreLoader::PreLoader(eng::AssetManager& assets) : assets(assets) {
    owner_ = eng::platform().clock().newOwner();
    added_ =
        addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) { onAddedToStage(); });
}

PreLoader::~PreLoader() {
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
}

// The returned function may outlive the preloader inside a holder, so it tests alive before it
// touches this.
std::function<void(bool)> PreLoader::increment() {
    std::weak_ptr<int> alive = alive_;
    return [this, alive](bool complete) {
        if (!alive.expired()) IncreaseBarSize(complete);
    };
}

void PreLoader::onAddedToStage() {
    removeEventListener(added_);
    LoadBar = std::make_shared<eng::Polygon>();
    LoadBar->setFill(0xFFFFFF);
    LoadBar->setPosition(kBarX, kBarY);
    LoadBar->setTouchable(false);
    setBarWidth(kBarStart);
    addChild(LoadBar);
    std::weak_ptr<int> alive = alive_;
    WheelLockImages = std::make_shared<WheelLockEmbedded>(assets, increment(), [this, alive] {
        if (!alive.expired()) SecondLoad();
    });
}

void PreLoader::SecondLoad() {
    std::weak_ptr<int> alive = alive_;
    FourDiscImages = std::make_shared<FourDiscEmbedded>(assets, increment(), [this, alive] {
        if (!alive.expired()) ThirdLoad();
    });
}

void PreLoader::ThirdLoad() {
    std::weak_ptr<int> alive = alive_;
    ArmSphereImages = std::make_shared<ArmSphereEmbedded>(assets, increment(), [this, alive] {
        if (!alive.expired()) FourthLoad();
    });
}

void PreLoader::FourthLoad() {
    // Last in the chain, so it gets no callback for a next load; the end is told by the bool
    // passed to increment().
    StarWheelImages = std::make_shared<StarWheelEmbedded>(assets, increment());
}

void PreLoader::setBarWidth(float w) {
    barWidth_ = w;
    LoadBar->setPoints({{0, 0}, {w, 0}, {w, 10}, {0, 10}});
}

void PreLoader::IncreaseBarSize(bool complete) {
    // The width is not capped: from 10, ten steps of 40 reach 410, and OnLoadComplete() sets 410
    // whatever the count was.
    setBarWidth(barWidth_ + kBarStep);
    if (complete) OnLoadComplete();
}

void PreLoader::OnLoadComplete() {
    setBarWidth(kBarFull);
    if (Game* game = Game::root(this)) {
        // Shared ownership passes to the Game before the fade, so the holders outlive this object.
        game->WheelLockImages = WheelLockImages;
        game->FourDiscImages = FourDiscImages;
        game->ArmSphereImages = ArmSphereImages;
        game->StarWheelImages = StarWheelImages;
    }
    std::weak_ptr<int> alive = alive_;
    delayedCall = eng::platform().clock().delayedCall(owner_, 1, [this, alive] {
        if (alive.expired()) return;
        delayedCall = 0;
        // Keeps the preloader alive through fadeOutCompany(), after which alive is tested again in
        // case that call disposed of it.
        auto self = shared_from_this();
        if (Game* game = Game::root(this); game && game->screenStartUp)
            game->screenStartUp->fadeOutCompany();
        if (!alive.expired()) fadeOut();
    });
}

void PreLoader::fadeOut() {
    std::weak_ptr<int> alive = alive_;
    LoadBarFadeTween = eng::platform().clock().tween(owner_, shared_from_this(), eng::Prop::Alpha,
                                                     0, 2, eng::Ease::Linear, [this, alive] {
                                                         if (!alive.expired()) DisposeOf();
                                                     });
}

void PreLoader::DisposeOf() {
    // The parent may hold the last reference, and dispose() still has to run after the removal.
    auto self = shared_from_this();
    removeFromParent();
    dispose();
}

void PreLoader::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Expires every weak copy held by callbacks; removeOwner() then drops the pending delay and
    // fade.
    alive_.reset();
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
    Container::dispose();
}
