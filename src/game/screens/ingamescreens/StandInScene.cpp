/*
 * Provides two plain scenes made of a coloured plate and a text label. One shows its own class
 * name and a way back; the other plays the part of the intro, where a tap starts a fade whose end
 * calls Exit, and its exit transition loads the front door and declares the saved game.
 */
#include "screens/ingamescreens/StandInScene.h"

#include "Game.h"
#include "Save.h"
#include "screens/GamePlayHandler.h"
#include "screens/ingamescreens/SceneRegistry.h"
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

// The scene the player came from wins if it is resumable and not this scene itself. Otherwise the
// way back is FrontDoor, and for FrontDoor itself the result is empty, which makes onLoadAssets
// add no way back.
std::string StandInScene::backClass() const {
    if (!cameFrom.empty() && cameFrom != className() && SceneRegistry::isResumable(cameFrom))
        return cameFrom;
    return className() == "FrontDoor" ? "" : "FrontDoor";
}

void StandInScene::onLoadAssets() {
    plate = makePlate(0x202830);
    addChildAt(plate, 0);
    label = makeLabel(className());
    addChild(label);
    const std::string back = backClass();
    if (!back.empty()) addGoBack(back);
}

void StandInScene::saveCurrentRoom() {
    // A scene that cannot be resumed leaves the saved room as it was, except Capsule, which stores
    // Hatch in its place.
    if (SceneRegistry::isResumable(className()))
        Scene::saveCurrentRoom();
    else if (className() == "Capsule")
        save().SaveCurrentRoom("Hatch", "HatchObj");
}

IntroStandIn::IntroStandIn(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, "IntroSequence") {}

void IntroStandIn::onLoadAssets() {
    game.MusicObj->Null_CurrentSong();
    plate = makePlate(0x101018);
    addChildAt(plate, 0);
    label = makeLabel(className());
    addChild(label);
    addRegion("hit_block", {{0, 0}, {800, 0}, {800, 480}, {0, 480}});
    onTap("hit_block", [this] { end(); });
    if (GamePlayHandler* h = host()) h->BlackOutRectangleFade(0, 2, {}, 1, false);
}

void IntroStandIn::end() {
    // Further taps during the fade must not start a second exit.
    if (ending_) return;
    ending_ = true;
    setTouchable(false);
    GamePlayHandler* h = host();
    if (!h) return;
    h->addInventory();
    // The fade may outlast the scene, so its handler holds a weak pointer and does nothing if the
    // scene has gone.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    h->BlackOutRectangleFade(
        1, 2,
        [weak](bool blackOut) {
            if (auto self = weak.lock()) static_cast<Scene&>(*self).Exit(blackOut);
        },
        1, false);
}

void IntroStandIn::exitTransition(bool) {
    GamePlayHandler* h = host();
    if (!h) return;
    h->LoadScene("FrontDoor", GamePlayHandler::FrontDoorObj);
    h->BlackOutRectangleFade(0, 2, {}, 2, false);
    save().DeclareSavedGame();
}
