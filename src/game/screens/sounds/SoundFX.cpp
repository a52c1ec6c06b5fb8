/*
 * Ties a fixed table of effects to files, registry ids and member fields, and turns each effect's
 * own play operation into a registry call. LoadGlobalGamePlaySoundFX queues the table's files, and
 * when the load reports completion registerLoaded stores each sound in its field and adds it to
 * soundManager. The PlaySFX operations then go through play, which looks the sound up by id, so a
 * request made before registration only leaves a trace line. The table's ids and the ids in the
 * operations have to match exactly.
 */
#include "screens/sounds/SoundFX.h"

#include "engine/platform.h"
#include "engine/trace.h"

namespace {

// "Gears/Coin_v001a001.mp3" -> "Coin_v001a001": the name the asset manager gives a file.
std::string loadedName(const std::string& file) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so
    // "antique-wall-phone.mp3" keeps its whole name here.
    std::string name = file.substr(file.find_last_of('/') + 1);
    // Cuts at the last dot only. A name without a dot would come back whole, since substr then
    // takes npos as its length.
    return name.substr(0, name.find_last_of('.'));
}

}  // namespace

// The effects in the order of their play operations. WindUp's count is the default of its
// operation's argument.
const std::vector<SoundFX::Effect>& SoundFX::effects() {
    // Built at the first call and shared afterwards. Loading and registration read the id, file
    // and field; the operations further down pass their own play counts, so a changed count has to
    // be changed in both places. The folder is dropped from the loaded name, so file names must
    // differ even across folders, or two effects would look up the same sound.
    static const std::vector<Effect> table = {
        {"InvenOpen", "Inven/InvenOpen_v001a001.mp3", 1, &SoundFX::SFX_InvenOpen},
        {"Gong", "Gong/gong_v001a001.mp3", 1, &SoundFX::SFX_Gong},
        {"Phone", "antique-wall-phone.mp3", 1, &SoundFX::SFX_Phone},
        {"Machine", "Machine/Machine_v001a002.mp3", 1, &SoundFX::SFX_Machine},
        {"WaterPour", "Water/WaterPour_v001a002.mp3", 1, &SoundFX::SFX_WaterPour},
        {"WaterBoil", "Water/WaterBoil_v001a002.mp3", 1, &SoundFX::SFX_WaterBoil},
        {"PowmThree", "Powm/powmThree_v001a001.mp3", 1, &SoundFX::SFX_PowmThree},
        {"PowmTwo", "Powm/powmTwo_v001a001.mp3", 1, &SoundFX::SFX_PowmTwo},
        {"WaterDroplet", "Water/waterdrop_001a001.mp3", 1, &SoundFX::SFX_WaterDroplet},
        {"Error", "Computer/Error_v001a001.mp3", 1, &SoundFX::SFX_Error},
        {"Bubbles", "Water/Bubbles_v001a002.mp3", 1, &SoundFX::SFX_Bubbles},
        {"BootUp", "Computer/BootUpOne_v002a002.mp3", 1, &SoundFX::SFX_BootUp},
        {"CreakyDoorThree", "Door/CreakyCabinet_v001a002.mp3", 1, &SoundFX::SFX_CreakyDoorThree},
        {"GearsThree", "Gears/Coin_v001a001.mp3", 1, &SoundFX::SFX_GearsThree},
        {"GearsOne", "Gears/Gears_v001a002.mp3", 1, &SoundFX::SFX_GearsOne},
        {"GearsTwo", "Gears/Gears_v002a001.mp3", 10, &SoundFX::SFX_GearsTwo},
        {"ChestOpen", "Door/ChestOpen_v001a001.mp3", 1, &SoundFX::SFX_ChestOpen},
        {"Unlock", "Lock/Unlock_v001a001.mp3", 1, &SoundFX::SFX_Unlock},
        {"LockPick", "Lock/LockPick_v001a001.mp3", 999, &SoundFX::SFX_LockPick},
        {"LockedDoorTwo", "Door/LockedDoor_Two_v001a001.mp3", 1, &SoundFX::SFX_LockedDoorTwo},
        {"EnergyPulse", "Ohm/energyPulseOne_v001a002.mp3", 1, &SoundFX::SFX_EnergyPulse},
        {"PowerUp", "Machine/PowerUpOne_v001a001.mp3", 1, &SoundFX::SFX_PowerUp},
        {"MetalBoxClose", "Box/Metal_Box_Close_v001a001.mp3", 1, &SoundFX::SFX_MetalBoxClose},
        {"MetalBoxOpen", "Box/Metal_Box_Open_v001a001.mp3", 1, &SoundFX::SFX_MetalBoxOpen},
        {"AirRelease", "Air/AirRelease_v001a001.mp3", 1, &SoundFX::SFX_AirRelease},
        {"MetalSteps", "Steps/MetalSteps_v001a002.mp3", 1, &SoundFX::SFX_MetalSteps},
        {"ComputerBeepsTwo", "Computer/ComputerBeeps_V003a002.mp3", 1,
         &SoundFX::SFX_ComputerBeepsTwo},
        {"Click", "Click/Click_v001a001.mp3", 1, &SoundFX::SFX_Click},
        {"HeavyStoneDrag", "Drag/StoneDragHeavy_v001a001.mp3", 1, &SoundFX::SFX_HeavyStoneDrag},
        {"Ohm", "Ohm/Ohm_v001a002.mp3", 1, &SoundFX::SFX_Ohm},
        {"StoneDrag", "Drag/StoneDrag_v001a001.mp3", 1, &SoundFX::SFX_StoneDrag},
        {"ComputerBeeps", "Computer/ComputerBeeps_V001a002.mp3", 1, &SoundFX::SFX_ComputerBeeps},
        {"MailBox", "MailBox/MailboxDoor_One_v001a001.mp3", 1, &SoundFX::SFX_MailBox},
        {"Ladder", "Ladder/Ladder_v001a001.mp3", 1, &SoundFX::SFX_Ladder},
        {"LadderOpen", "Ladder/LadderOpen_v001a001.mp3", 1, &SoundFX::SFX_LadderOpen},
        {"SplashTwo", "Water/SplashTwo_v001a001.mp3", 1, &SoundFX::SFX_SplashTwo},
        {"Splash", "Water/Splash_v001a001.mp3", 1, &SoundFX::SFX_Splash},
        {"SplashOut", "Water/SplashOut_v001a001.mp3", 1, &SoundFX::SFX_SplashOut},
        {"DrawerOpen", "Drawer/Drawer_One_Open_v001a002.mp3", 1, &SoundFX::SFX_DrawerOpen},
        {"DrawerClose", "Drawer/Drawer_One_Close_v001a002.mp3", 1, &SoundFX::SFX_DrawerClose},
        {"FridgeOpen", "Fridge/FridgeOpen_v001a002.mp3", 1, &SoundFX::SFX_FridgeOpen},
        {"FridgeClose", "Fridge/FridgeClose_v001a001.mp3", 1, &SoundFX::SFX_FridgeClose},
        {"WaterFlow", "Water/WaterFlow_v001a002.mp3", 1, &SoundFX::SFX_WaterFlow},
        {"ClockChime", "ClockChime/ClockChimeLow_v001a001.mp3", 1, &SoundFX::SFX_ClockChime},
        {"WindUp", "WindUp/windUp_One_v001a001.mp3", 999, &SoundFX::SFX_WindUp},
        {"ClickTiny", "Click/ClickTiny_v001a006.mp3", 1, &SoundFX::SFX_ClickTiny},
        {"Bung", "Bung/Bung_v001a001.mp3", 1, &SoundFX::SFX_Bung},
        {"Thump", "Thumps/ThumpOne_v001a001.mp3", 1, &SoundFX::SFX_Thump},
        {"ItemPlace", "Item/ItemPlace_v002a001.mp3", 1, &SoundFX::SFX_ItemPlace},
        {"FireBall", "Fire/FireBall_v001a001.mp3", 1, &SoundFX::SFX_FireBall},
        {"Match", "Fire/Match_v001a001.mp3", 1, &SoundFX::SFX_Match},
        {"Steps", "Steps/Step_One_v001a002.mp3", 1, &SoundFX::SFX_Steps},
        {"SuccessLow", "Success/SuccessLow_v001a001.mp3", 1, &SoundFX::SFX_SuccessLow},
        {"CreakyDoorTwo", "CreakyDoor/CreakyDoorTwo_v001a001.mp3", 1, &SoundFX::SFX_CreakyDoorTwo},
        {"CreakyDoor", "CreakyDoor/CreakyDoorOne_v001a001.mp3", 1, &SoundFX::SFX_CreakyDoor},
        {"LockedDoor", "Door/LockedDoor_One_v001a002.mp3", 1, &SoundFX::SFX_LockedDoor},
        {"Powm", "Powm/powm_v011a002.mp3", 1, &SoundFX::SFX_Powm},
        {"PageTurn", "PageTurn_One_v001a002.mp3", 1, &SoundFX::SFX_PageTurn},
        {"BoxOpen", "Box/Box_Open_v001a001.mp3", 1, &SoundFX::SFX_BoxOpen},
        {"BoxClose", "Box/Box_Close_v001a001.mp3", 1, &SoundFX::SFX_BoxClose},
        {"ItemPickUp", "Item/ItemPickUp_One_v001a001.mp3", 1, &SoundFX::SFX_ItemPickUp},
    };
    return table;
}

// alive_ is declared after assets, so the loads are tied to it once both exist.
// The effects are kept as their files' bytes and decoded while they play (by the mixer, off
// the frame loop), so that the 61 of them do not sit decoded in memory all game long.
SoundFX::SoundFX() {
    assets = eng::newLoopAssetManager(alive_);
    // Set before LoadGlobalGamePlaySoundFX queues anything.
    assets->setStreamedSounds(true);
}

// alive_ is the last member declared, so it is released first, before the sound fields,
// soundManager and assets. The load callback checks it before it touches this object.
SoundFX::~SoundFX() = default;

// Queues every file before the one loadQueue call, so that the progress value covers the whole
// set. A path is the folder plus the table entry, such as
// "media/audio/SoundFX/Gears/Coin_v001a001.mp3".
void SoundFX::LoadGlobalGamePlaySoundFX() {
    for (const Effect& effect : effects()) assets->enqueue(std::string(kFolder) + effect.file);
    std::weak_ptr<int> alive = alive_;
    // The callback holds a plain this, so the weak pointer is tested first. Progress below 1 is
    // ignored: registration waits for the full queue and doesn't add effects one at a time.
    assets->loadQueue([this, alive](double progress) {
        if (alive.lock() && progress >= 1) registerLoaded();
    });
}

// Runs its body once. The flag is set before the loop, so a second report of full progress, or a
// repeated load, doesn't register again, and loaded() turns true even when some effects are
// missing.
void SoundFX::registerLoaded() {
    if (loaded_) return;
    loaded_ = true;
    for (const Effect& effect : effects()) {
        eng::SoundPtr sound = assets->getSound(loadedName(effect.file));
        // A missing file costs only its own effect: the field stays null, the id stays
        // unregistered, and a later play of it is traced by soundManager and ignored.
        if (!sound) {
            eng::trace(std::string("SoundFX: no sound for effect ") + effect.id + ", " + kFolder +
                       effect.file + " did not load");
            continue;
        }
        // The member pointer picks the field from the table row; for "Gong" this writes SFX_Gong.
        // Field and registry then share one sound.
        this->*effect.field = sound;
        soundManager.addSound(effect.id, sound);
    }
}

// Common path of all the operations. The volume is read at each call, so a change of globalVol
// affects later starts and not effects that already sound. The registry keeps one entry per id: a
// second "Click" during the first gets a new channel and takes over the entry, while the first
// plays to its end.
void SoundFX::play(const char* id, int playCount) {
    soundManager.playSound(id, globalVol, playCount);
}

// Like the operations after it, this names its effect by the table's id. A misspelt id still
// compiles and shows up only as a trace line when the effect is asked for.
void SoundFX::PlaySFX_InvenOpen() {
    play("InvenOpen", 1);
}
void SoundFX::PlaySFX_Gong() {
    play("Gong", 1);
}
void SoundFX::PlaySFX_Phone() {
    play("Phone", 1);
}
void SoundFX::PlaySFX_Machine() {
    play("Machine", 1);
}
void SoundFX::PlaySFX_WaterPour() {
    play("WaterPour", 1);
}
void SoundFX::PlaySFX_WaterBoil() {
    play("WaterBoil", 1);
}
void SoundFX::PlaySFX_PowmThree() {
    play("PowmThree", 1);
}
void SoundFX::PlaySFX_PowmTwo() {
    play("PowmTwo", 1);
}
void SoundFX::PlaySFX_WaterDroplet() {
    play("WaterDroplet", 1);
}
void SoundFX::PlaySFX_Error() {
    play("Error", 1);
}
void SoundFX::PlaySFX_Bubbles() {
    play("Bubbles", 1);
}
void SoundFX::PlaySFX_BootUp() {
    play("BootUp", 1);
}
// The id is the link to the file, not the file's name: this one plays
// "Door/CreakyCabinet_v001a002.mp3".
void SoundFX::PlaySFX_CreakyDoorThree() {
    play("CreakyDoorThree", 1);
}
// Plays the coin file, "Gears/Coin_v001a001.mp3", under a gears id.
void SoundFX::PlaySFX_GearsThree() {
    play("GearsThree", 1);
}
void SoundFX::PlaySFX_GearsOne() {
    play("GearsOne", 1);
}
// One call asks for ten plays on a single channel, so the effect counts as playing until the last
// of them ends or it is stopped.
void SoundFX::PlaySFX_GearsTwo() {
    play("GearsTwo", 10);
}
void SoundFX::PlaySFX_ChestOpen() {
    play("ChestOpen", 1);
}
void SoundFX::PlaySFX_Unlock() {
    play("Unlock", 1);
}
// With 999 plays the sound in practice goes on until someone stops it, through
// soundManager.stopSound("LockPick").
void SoundFX::PlaySFX_LockPick() {
    play("LockPick", 999);
}
void SoundFX::PlaySFX_LockedDoorTwo() {
    play("LockedDoorTwo", 1);
}
void SoundFX::PlaySFX_EnergyPulse() {
    play("EnergyPulse", 1);
}
void SoundFX::PlaySFX_PowerUp() {
    play("PowerUp", 1);
}
void SoundFX::PlaySFX_MetalBoxClose() {
    play("MetalBoxClose", 1);
}
void SoundFX::PlaySFX_MetalBoxOpen() {
    play("MetalBoxOpen", 1);
}
void SoundFX::PlaySFX_AirRelease() {
    play("AirRelease", 1);
}
void SoundFX::PlaySFX_MetalSteps() {
    play("MetalSteps", 1);
}
// Has its own id beside "ComputerBeeps", so the two can be tracked and stopped separately.
void SoundFX::PlaySFX_ComputerBeepsTwo() {
    play("ComputerBeepsTwo", 1);
}
void SoundFX::PlaySFX_Click() {
    play("Click", 1);
}
void SoundFX::PlaySFX_HeavyStoneDrag() {
    play("HeavyStoneDrag", 1);
}
void SoundFX::PlaySFX_Ohm() {
    play("Ohm", 1);
}
void SoundFX::PlaySFX_StoneDrag() {
    play("StoneDrag", 1);
}
void SoundFX::PlaySFX_ComputerBeeps() {
    play("ComputerBeeps", 1);
}
void SoundFX::PlaySFX_MailBox() {
    play("MailBox", 1);
}
void SoundFX::PlaySFX_Ladder() {
    play("Ladder", 1);
}
void SoundFX::PlaySFX_LadderOpen() {
    play("LadderOpen", 1);
}
// "SplashTwo", "Splash" and "SplashOut" are separate entries, so starting one doesn't take over
// the entry of another.
void SoundFX::PlaySFX_SplashTwo() {
    play("SplashTwo", 1);
}
void SoundFX::PlaySFX_Splash() {
    play("Splash", 1);
}
void SoundFX::PlaySFX_SplashOut() {
    play("SplashOut", 1);
}
void SoundFX::PlaySFX_DrawerOpen() {
    play("DrawerOpen", 1);
}
void SoundFX::PlaySFX_DrawerClose() {
    play("DrawerClose", 1);
}
void SoundFX::PlaySFX_FridgeOpen() {
    play("FridgeOpen", 1);
}
void SoundFX::PlaySFX_FridgeClose() {
    play("FridgeClose", 1);
}
void SoundFX::PlaySFX_WaterFlow() {
    play("WaterFlow", 1);
}
void SoundFX::PlaySFX_ClockChime() {
    play("ClockChime", 1);
}
// The one operation whose caller chooses the play count. Left out, it is 999, so the caller then
// has to stop "WindUp" when the winding ends.
void SoundFX::PlaySFX_WindUp(int repeatCount) {
    play("WindUp", repeatCount);
}
void SoundFX::PlaySFX_ClickTiny() {
    play("ClickTiny", 1);
}
void SoundFX::PlaySFX_Bung() {
    play("Bung", 1);
}
void SoundFX::PlaySFX_Thump() {
    play("Thump", 1);
}
void SoundFX::PlaySFX_ItemPlace() {
    play("ItemPlace", 1);
}
void SoundFX::PlaySFX_FireBall() {
    play("FireBall", 1);
}
void SoundFX::PlaySFX_Match() {
    play("Match", 1);
}
// Independent of "MetalSteps", which has its own file and entry.
void SoundFX::PlaySFX_Steps() {
    play("Steps", 1);
}
void SoundFX::PlaySFX_SuccessLow() {
    play("SuccessLow", 1);
}
void SoundFX::PlaySFX_CreakyDoorTwo() {
    play("CreakyDoorTwo", 1);
}
void SoundFX::PlaySFX_CreakyDoor() {
    play("CreakyDoor", 1);
}
void SoundFX::PlaySFX_LockedDoor() {
    play("LockedDoor", 1);
}
// Ids are compared with case, so "Powm" has to be written as in the table, although its file name
// begins in lower case.
void SoundFX::PlaySFX_Powm() {
    play("Powm", 1);
}
void SoundFX::PlaySFX_PageTurn() {
    play("PageTurn", 1);
}
void SoundFX::PlaySFX_BoxOpen() {
    play("BoxOpen", 1);
}
void SoundFX::PlaySFX_BoxClose() {
    play("BoxClose", 1);
}
// A new effect needs a field and an operation in the class, a table row, and an operation here
// that uses the row's id.
void SoundFX::PlaySFX_ItemPickUp() {
    play("ItemPickUp", 1);
}
