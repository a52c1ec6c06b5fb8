#pragma once
// The sound-effect player: loads the game's 61 effects once, at the start of the run, into
// an asset manager and a sound registry of its own, and plays each by its own operation at
// the effects volume. Every request opens a new channel, so effects overlap freely.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "screens/sounds/SoundManager.h"

class SoundFX {
  public:
    // One effect: its id in the registry, its file below "media/audio/SoundFX/", the play
    // count its operation passes (WindUp passes its caller's) and the field it is kept in.
    struct Effect {
        const char* id;
        const char* file;
        int playCount;
        eng::SoundPtr SoundFX::*field;
    };
    static const std::vector<Effect>& effects();
    static constexpr const char* kFolder = "media/audio/SoundFX/";

    // Uses the platform's renderer, audio engine, clock and media folder; loads nothing.
    SoundFX();
    ~SoundFX();
    SoundFX(const SoundFX&) = delete;
    SoundFX& operator=(const SoundFX&) = delete;

    // Queues and loads the 61 files, then registers every effect that loaded; an effect
    // whose file is missing gets a trace line and stays unregistered.
    void LoadGlobalGamePlaySoundFX();
    // True once the registration step has run.
    bool loaded() const { return loaded_; }

    std::unique_ptr<eng::AssetManager> assets;
    SoundManager soundManager;
    float globalVol = 0.5f;  // every effect starts at this volume

    eng::SoundPtr SFX_InvenOpen;
    eng::SoundPtr SFX_Gong;
    eng::SoundPtr SFX_Phone;
    eng::SoundPtr SFX_Machine;
    eng::SoundPtr SFX_WaterPour;
    eng::SoundPtr SFX_WaterBoil;
    eng::SoundPtr SFX_PowmThree;
    eng::SoundPtr SFX_PowmTwo;
    eng::SoundPtr SFX_WaterDroplet;
    eng::SoundPtr SFX_Error;
    eng::SoundPtr SFX_Bubbles;
    eng::SoundPtr SFX_BootUp;
    eng::SoundPtr SFX_CreakyDoorThree;
    eng::SoundPtr SFX_GearsThree;
    eng::SoundPtr SFX_GearsOne;
    eng::SoundPtr SFX_GearsTwo;
    eng::SoundPtr SFX_ChestOpen;
    eng::SoundPtr SFX_Unlock;
    eng::SoundPtr SFX_LockPick;
    eng::SoundPtr SFX_LockedDoorTwo;
    eng::SoundPtr SFX_EnergyPulse;
    eng::SoundPtr SFX_PowerUp;
    eng::SoundPtr SFX_MetalBoxClose;
    eng::SoundPtr SFX_MetalBoxOpen;
    eng::SoundPtr SFX_AirRelease;
    eng::SoundPtr SFX_MetalSteps;
    eng::SoundPtr SFX_ComputerBeepsTwo;
    eng::SoundPtr SFX_Click;
    eng::SoundPtr SFX_HeavyStoneDrag;
    eng::SoundPtr SFX_Ohm;
    eng::SoundPtr SFX_StoneDrag;
    eng::SoundPtr SFX_ComputerBeeps;
    eng::SoundPtr SFX_MailBox;
    eng::SoundPtr SFX_Ladder;
    eng::SoundPtr SFX_LadderOpen;
    eng::SoundPtr SFX_SplashTwo;
    eng::SoundPtr SFX_Splash;
    eng::SoundPtr SFX_SplashOut;
    eng::SoundPtr SFX_DrawerOpen;
    eng::SoundPtr SFX_DrawerClose;
    eng::SoundPtr SFX_FridgeOpen;
    eng::SoundPtr SFX_FridgeClose;
    eng::SoundPtr SFX_WaterFlow;
    eng::SoundPtr SFX_ClockChime;
    eng::SoundPtr SFX_WindUp;
    eng::SoundPtr SFX_ClickTiny;
    eng::SoundPtr SFX_Bung;
    eng::SoundPtr SFX_Thump;
    eng::SoundPtr SFX_ItemPlace;
    eng::SoundPtr SFX_FireBall;
    eng::SoundPtr SFX_Match;
    eng::SoundPtr SFX_Steps;
    eng::SoundPtr SFX_SuccessLow;
    eng::SoundPtr SFX_CreakyDoorTwo;
    eng::SoundPtr SFX_CreakyDoor;
    eng::SoundPtr SFX_LockedDoor;
    eng::SoundPtr SFX_Powm;
    eng::SoundPtr SFX_PageTurn;
    eng::SoundPtr SFX_BoxOpen;
    eng::SoundPtr SFX_BoxClose;
    eng::SoundPtr SFX_ItemPickUp;

    void PlaySFX_InvenOpen();
    void PlaySFX_Gong();
    void PlaySFX_Phone();
    void PlaySFX_Machine();
    void PlaySFX_WaterPour();
    void PlaySFX_WaterBoil();
    void PlaySFX_PowmThree();
    void PlaySFX_PowmTwo();
    void PlaySFX_WaterDroplet();
    void PlaySFX_Error();
    void PlaySFX_Bubbles();
    void PlaySFX_BootUp();
    void PlaySFX_CreakyDoorThree();
    void PlaySFX_GearsThree();
    void PlaySFX_GearsOne();
    void PlaySFX_GearsTwo();
    void PlaySFX_ChestOpen();
    void PlaySFX_Unlock();
    void PlaySFX_LockPick();
    void PlaySFX_LockedDoorTwo();
    void PlaySFX_EnergyPulse();
    void PlaySFX_PowerUp();
    void PlaySFX_MetalBoxClose();
    void PlaySFX_MetalBoxOpen();
    void PlaySFX_AirRelease();
    void PlaySFX_MetalSteps();
    void PlaySFX_ComputerBeepsTwo();
    void PlaySFX_Click();
    void PlaySFX_HeavyStoneDrag();
    void PlaySFX_Ohm();
    void PlaySFX_StoneDrag();
    void PlaySFX_ComputerBeeps();
    void PlaySFX_MailBox();
    void PlaySFX_Ladder();
    void PlaySFX_LadderOpen();
    void PlaySFX_SplashTwo();
    void PlaySFX_Splash();
    void PlaySFX_SplashOut();
    void PlaySFX_DrawerOpen();
    void PlaySFX_DrawerClose();
    void PlaySFX_FridgeOpen();
    void PlaySFX_FridgeClose();
    void PlaySFX_WaterFlow();
    void PlaySFX_ClockChime();
    void PlaySFX_WindUp(int repeatCount = 999);
    void PlaySFX_ClickTiny();
    void PlaySFX_Bung();
    void PlaySFX_Thump();
    void PlaySFX_ItemPlace();
    void PlaySFX_FireBall();
    void PlaySFX_Match();
    void PlaySFX_Steps();
    void PlaySFX_SuccessLow();
    void PlaySFX_CreakyDoorTwo();
    void PlaySFX_CreakyDoor();
    void PlaySFX_LockedDoor();
    void PlaySFX_Powm();
    void PlaySFX_PageTurn();
    void PlaySFX_BoxOpen();
    void PlaySFX_BoxClose();
    void PlaySFX_ItemPickUp();

  private:
    void registerLoaded();
    void play(const char* id, int playCount);

    bool loaded_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
