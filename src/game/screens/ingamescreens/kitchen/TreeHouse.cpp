#include "screens/ingamescreens/kitchen/TreeHouse.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(TreeHouse);

TreeHouse::TreeHouse(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::TreeHouse) {}

Scene::FileTable TreeHouse::files() const {
    return {
        {"treehouse_01", "plate_treehouse_v00va002.jpg"},
        {"treehouse_02", "TreeHouse_SpriteSheet.png"},
        {"treehouse_03", "TreeHouse_SpriteSheet.xml"},
    };
}

void TreeHouse::onLoadAssets() {
    addPlate("plate_treehouse_v00va002");
    toolBox_lid = addElement("element_toolboxLid_open_v001a001", false);
    toolBox_inlay = addElement("element_toolboxInlay_open_v001a001", false);
    CreateArdunioHit();
    if (recordIs("Arduino", "Lid", "open")) {
        toolBox_lid->setAlpha(1);
        toolBox_inlay->setAlpha(recordIs("Arduino", "InLay", "Removed") ? 0 : 1);
    }
    CreatePhantomHit();
    CreateBattleHit();
    CreateMosterHit();
    CreateToysHit();
    CreatePlaneHit();
    CreateGasCanHit();
    CreateWindowHit();
    addGoBack(SceneName::Backyard, GamePlayHandler::BackyardObj);

    // One chain; the go-back stands after the remarks (the base tests it first, and no
    // remark region reaches its picture), the workbench last.
    setTapMode(TapMode::Chain);
    onTap("hit_phantom", [this] { remark("\"Phantom of the Nebula\""); });
    onTap("hit_battle", [this] { remark("\"Battle for the Red Moon\""); });
    onTap("hit_monster", [this] { remark("\"Monster from the Marsh\""); });
    onTap("hit_toys", [this] { remark("Cool toys."); });
    onTap("hit_gascan", [this] { remark("An empty gas can and model rocket."); });
    onTap("hit_plane", [this] { remark("A model airplane."); });
    onTap("hit_window", [this] { remark("Seems like I can see to infinity."); });
    onTap("hit_Arduino",
          [this] { FadeOut(SceneName::Arduino, GamePlayHandler::ArduinoObj, true); });
}

// Down the ladder to the backyard; the first way down in silence after the screwdriver
// was taken starts the reduced main theme.
void TreeHouse::onGoBack() {
    if (recordIs("Arduino", "ScrewDriver", "PickedUp"))
        PlayMusicCue(*game.MusicObj, save(), "Treehouse_01", CueGate::NoCurrentSong,
                     &Music::LoadMainThemeReduced, 3, 2);
    sfx().PlaySFX_Ladder();
    FadeOut(SceneName::Backyard, GamePlayHandler::BackyardObj, false);
}

void TreeHouse::CreatePhantomHit() {
    addRegion("hit_phantom");
}
void TreeHouse::CreateBattleHit() {
    addRegion("hit_battle");
}
void TreeHouse::CreateMosterHit() {
    addRegion("hit_monster");
}
void TreeHouse::CreateToysHit() {
    addRegion("hit_toys");
}
void TreeHouse::CreateGasCanHit() {
    addRegion("hit_gascan");
}
void TreeHouse::CreatePlaneHit() {
    addRegion("hit_plane");
}
void TreeHouse::CreateWindowHit() {
    addRegion("hit_window");
}
void TreeHouse::CreateArdunioHit() {
    addRegion("hit_Arduino");
}
