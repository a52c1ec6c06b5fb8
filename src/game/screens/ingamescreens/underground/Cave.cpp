/*
 * Builds the cave from the records of other rooms and sends taps on to the close-ups. The
 * calculator, the coins, the root and the fire are shown or hidden by what those records say at
 * entry. Once the keypad's record says solved, OpenVault() opens the door, either at once or after
 * a wait during which animating blocks input. VaultOpen then decides whether tapVaultDoor() leads
 * to the vault close-up or to the tunnel.
 */
#include "screens/ingamescreens/underground/Cave.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Cave);

Cave::Cave(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Cave) {}

Scene::FileTable Cave::files() const {
    return {
        {"cave_01", "Cave_SpriteSheet_01.png"},
        {"cave_02", "Cave_SpriteSheet_01.xml"},
        {"cave_03", "plate_cave_v001a003.jpg"},
    };
}

void Cave::onLoadAssets() {
    addPlate("plate_cave_v001a003");
    calculator =
        addElement("element_calculator_v001a001", recordIs("Vault", "Calculator", "attached"));
    vault_door = addElement("element_vault_open_v001a001", false);
    addRegion("hit_vault_door");
    addRegion("hit_MagicDesk");
    addRegion("hit_Cauldron");
    // The coins and the root lie here until the "MagicDesk" record says they were picked up.
    coinFetus =
        addElement("element_fetusCoin_v001a001", !pickedUp(*this, "MagicDesk", "FetusCoin"));
    coinSun = addElement("element_sunCoin_v001a001", !pickedUp(*this, "MagicDesk", "SunCoin"));
    toguRoot = addElement("element_toguroot_v001a002", !pickedUp(*this, "MagicDesk", "ToguRoot"));
    fire = addElement("element_fire_lit_v001a002", recordIs("Cauldron", "fire", "lit"));
    // The cave's own "Vault" word tells whether the opening was already played: if not, it is
    // animated; if so, the open door is shown straight away.
    if (recordIs("Calculator", "Solved", "yes")) OpenVault(!doorIsOpen(*this, kRecord, "Vault"));
    addRegion("hit_stalactites");
    addGoBack(SceneName::Basement, GamePlayHandler::BasementObj);

    // While the vault opens nothing answers, the go-back neither.
    setModal([this](eng::Point, bool) { return animating; });
    setTapMode(TapMode::Independent);
    onTap("hit_stalactites", [this] { remark("A group of stalactites."); });
    onTap("hit_MagicDesk",
          [this] { FadeOut(SceneName::MagicDesk, GamePlayHandler::MagicDeskObj, true); });
    onTap("hit_Cauldron",
          [this] { FadeOut(SceneName::Cauldron, GamePlayHandler::CauldronObj, true); });
    onTap("hit_vault_door", [this] { tapVaultDoor(); });
}

void Cave::onGoBack() {
    sfx().PlaySFX_Powm();
    FadeOut(SceneName::Basement, GamePlayHandler::BasementObj, false);
}

void Cave::OpenVault(bool animate) {
    // True even while the reveal is pending; the modal check keeps the door from being used before
    // it appears open.
    VaultOpen = true;
    if (!animate) {
        vault_door->setAlpha(1);
        return;
    }
    animating = true;
    // The flag goes in first: leaving during the wait never plays the opening again.
    delayedReveal(
        *this, kRevealDelay, kRecord, "Vault", "open",
        [this] {
            sfx().PlaySFX_HeavyStoneDrag();
            // Gives the taps back. Left set, it would make the modal check swallow them for the
            // rest of the visit.
            animating = false;
            vault_door->setAlpha(1);
        },
        RevealFlag::AtStart);
}

void Cave::tapVaultDoor() {
    if (!VaultOpen) {
        FadeOut(SceneName::Vault, GamePlayHandler::VaultObj, true);
        return;
    }
    // The cue belongs to the way into the tunnel, so looking at the closed door does not start it.
    PlayMusicCue(*game.MusicObj, save(), "Cave_01", CueGate::NoCurrentSong,
                 &Music::LoadSciFMidnightChorus, 3, 2);
    FadeOut(SceneName::Tunnel, GamePlayHandler::TunnelObj, true);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Cave", {{"Vault", records::oneOf({"open"})}});
