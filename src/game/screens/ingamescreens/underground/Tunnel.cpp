/*
 * Wires a single plate to two exits, one through a tap region and one through the go-back; it sets
 * no record of its own, so its handlers behave alike on every visit.
 */
#include "screens/ingamescreens/underground/Tunnel.h"

#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(Tunnel);

Tunnel::Tunnel(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Tunnel) {}

Scene::FileTable Tunnel::files() const {
    return {{"tunnel_01", "plate_tunnel_v002a002.jpg"}};
}

void Tunnel::onLoadAssets() {
    addPlate("plate_tunnel_v002a002");
    addRegion("hit_Hanger");
    addGoBack(SceneName::Cave, GamePlayHandler::CaveObj);
    onTap("hit_Hanger", [this] { FadeOut(SceneName::Hanger, GamePlayHandler::HangerObj, false); });
}
