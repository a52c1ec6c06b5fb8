/*
 * Puts one picture on the stage and turns a touch that begins on it into a sound and a fade-out of
 * play. The added-to-stage listener removes itself before building, so a later return to the stage
 * adds no second picture or touch listener. Exit does nothing when no Game is found from here.
 */
#include "screens/hud/Menu.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/sounds/SoundFX.h"

Menu::Menu(eng::AssetManager& assets) : assets_(assets) {
    added_ = addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) {
        removeEventListener(added_);
        added_ = 0;
        build();
    });
}

void Menu::build() {
    picture = std::make_shared<eng::Image>(assets_.getTexture(kTexture));
    addChild(picture);
    addEventListener(eng::EventType::Touch, [this](eng::Event& e) {
        const auto touches = static_cast<eng::TouchEvent&>(e).getTouches(this);
        if (touches.empty()) return;
        e.stopPropagation();
        const eng::Touch& t = touches.front();
        if (t.phase == eng::TouchPhase::Began && picture && t.target == picture.get()) Exit();
    });
}

void Menu::Exit() {
    Game* game = Game::root(this);
    if (!game) return;
    game->SoundFXObj->PlaySFX_PowmThree();
    if (game->screenGamePlayHandler) game->screenGamePlayHandler->FadeOut();
}
