/*
 * Sets up a still close-up: one plate, one tap region that shows a remark, and the way back.
 */
#include "screens/ingamescreens/upperfloor/Zovar.h"

#include "Clues.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(Zovar);

Zovar::Zovar(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Zovar) {}

Scene::FileTable Zovar::files() const {
    return {{"zovar_01", "editor_zovar_v001a003.jpg"}};
}

std::string Zovar::faceRemark() {
    // The name is taken from the clues' constant, so the remark follows a change made there.
    return std::string(clues::kCatName) + ". No doubt one Dr. Von Brackwell's many assistants.";
}

void Zovar::onLoadAssets() {
    addPlate("editor_zovar_v001a003");
    addRegion("hit_face");
    addGoBack(SceneName::Vanity, GamePlayHandler::VanityObj);
    onTap("hit_face", [this] { remark(faceRemark()); });
}
