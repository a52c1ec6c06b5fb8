/*
 * Fills the place of a scene with a plate, its class name and, when a way back is known, a
 * go-back. The class name given to the constructor is both the text on the label and the key that
 * decides which room is saved.
 */
#include "screens/StandInScene.h"

#include "Game.h"
#include "Save.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"

namespace {

std::shared_ptr<eng::TextField> makeLabel(const std::string& text) {
    auto label = std::make_shared<eng::TextField>(600, 80, text, GamePlayHandler::fontMergeBold, 32,
                                                  0xE0E0E0);
    label->setPosition(100, 200);
    label->setTouchable(false);
    return label;
}

std::shared_ptr<eng::Quad> makePlate(std::uint32_t rgb) {
    auto plate =
        std::make_shared<eng::Quad>(float(Game::STAGE_WIDTH), float(Game::STAGE_HEIGHT), rgb);
    plate->setName("bg");
    plate->setTouchable(true);
    return plate;
}

}  // namespace

StandInScene::StandInScene(eng::AssetManager& assets, Game& game, const std::string& className)
    : Scene(assets, game, className) {}

std::string StandInScene::backClass() const {
    return wayBack();
}

void StandInScene::onLoadAssets() {
    plate = makePlate(0x202830);
    addChildAt(plate, 0);
    label = makeLabel(className());
    addChild(label);
    const std::string back = backClass();
    if (!back.empty()) addGoBack(back);
}

// Resumable classes save themselves. Capsule saves Hatch instead, so a game resumed from there
// opens in Hatch; for other classes, such as Outtro, the saved room stays as it was.
void StandInScene::saveAsCurrentRoom() {
    if (SceneRegistry::isResumable(className()))
        Scene::saveAsCurrentRoom();
    else if (className() == SceneName::Capsule)
        save().SaveCurrentRoom(SceneName::Hatch, "HatchObj");
}
