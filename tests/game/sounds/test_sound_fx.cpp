// The effects player: the 61 effects' files, ids and play counts, loading from the media
// folder and what happens with a file that is missing or an effect asked for too early.
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "screens/sounds/SoundFX.h"

namespace {

using soundtest::makeSound;

struct Row {
    const char* id;
    const char* file;  // below media/audio/SoundFX/
    int plays;
    // The two member pointers let a loop call the method and read the field on whatever player the
    // fixture holds. The signature takes no arguments, so a method with a play count does not fit
    // here.
    void (SoundFX::*play)();
    eng::SoundPtr SoundFX::*field;
};

// WindUp, whose operation takes its play count, is tested on its own.
const std::vector<Row> kEffects = {
    {"InvenOpen", "Inven/InvenOpen_v001a001.mp3", 1, &SoundFX::PlaySFX_InvenOpen,
     &SoundFX::SFX_InvenOpen},
    {"Gong", "Gong/gong_v001a001.mp3", 1, &SoundFX::PlaySFX_Gong, &SoundFX::SFX_Gong},
    {"Phone", "antique-wall-phone.mp3", 1, &SoundFX::PlaySFX_Phone, &SoundFX::SFX_Phone},
    {"Machine", "Machine/Machine_v001a002.mp3", 1, &SoundFX::PlaySFX_Machine,
     &SoundFX::SFX_Machine},
    {"WaterPour", "Water/WaterPour_v001a002.mp3", 1, &SoundFX::PlaySFX_WaterPour,
     &SoundFX::SFX_WaterPour},
    {"WaterBoil", "Water/WaterBoil_v001a002.mp3", 1, &SoundFX::PlaySFX_WaterBoil,
     &SoundFX::SFX_WaterBoil},
    {"PowmThree", "Powm/powmThree_v001a001.mp3", 1, &SoundFX::PlaySFX_PowmThree,
     &SoundFX::SFX_PowmThree},
    {"PowmTwo", "Powm/powmTwo_v001a001.mp3", 1, &SoundFX::PlaySFX_PowmTwo, &SoundFX::SFX_PowmTwo},
    {"WaterDroplet", "Water/waterdrop_001a001.mp3", 1, &SoundFX::PlaySFX_WaterDroplet,
     &SoundFX::SFX_WaterDroplet},
    {"Error", "Computer/Error_v001a001.mp3", 1, &SoundFX::PlaySFX_Error, &SoundFX::SFX_Error},
    {"Bubbles", "Water/Bubbles_v001a002.mp3", 1, &SoundFX::PlaySFX_Bubbles, &SoundFX::SFX_Bubbles},
    {"BootUp", "Computer/BootUpOne_v002a002.mp3", 1, &SoundFX::PlaySFX_BootUp,
     &SoundFX::SFX_BootUp},
    {"CreakyDoorThree", "Door/CreakyCabinet_v001a002.mp3", 1, &SoundFX::PlaySFX_CreakyDoorThree,
     &SoundFX::SFX_CreakyDoorThree},
    {"GearsThree", "Gears/Coin_v001a001.mp3", 1, &SoundFX::PlaySFX_GearsThree,
     &SoundFX::SFX_GearsThree},
    {"GearsOne", "Gears/Gears_v001a002.mp3", 1, &SoundFX::PlaySFX_GearsOne, &SoundFX::SFX_GearsOne},
    {"GearsTwo", "Gears/Gears_v002a001.mp3", 10, &SoundFX::PlaySFX_GearsTwo,
     &SoundFX::SFX_GearsTwo},
    {"ChestOpen", "Door/ChestOpen_v001a001.mp3", 1, &SoundFX::PlaySFX_ChestOpen,
     &SoundFX::SFX_ChestOpen},
    {"Unlock", "Lock/Unlock_v001a001.mp3", 1, &SoundFX::PlaySFX_Unlock, &SoundFX::SFX_Unlock},
    {"LockPick", "Lock/LockPick_v001a001.mp3", 999, &SoundFX::PlaySFX_LockPick,
     &SoundFX::SFX_LockPick},
    {"LockedDoorTwo", "Door/LockedDoor_Two_v001a001.mp3", 1, &SoundFX::PlaySFX_LockedDoorTwo,
     &SoundFX::SFX_LockedDoorTwo},
    {"EnergyPulse", "Ohm/energyPulseOne_v001a002.mp3", 1, &SoundFX::PlaySFX_EnergyPulse,
     &SoundFX::SFX_EnergyPulse},
    {"PowerUp", "Machine/PowerUpOne_v001a001.mp3", 1, &SoundFX::PlaySFX_PowerUp,
     &SoundFX::SFX_PowerUp},
    {"MetalBoxClose", "Box/Metal_Box_Close_v001a001.mp3", 1, &SoundFX::PlaySFX_MetalBoxClose,
     &SoundFX::SFX_MetalBoxClose},
    {"MetalBoxOpen", "Box/Metal_Box_Open_v001a001.mp3", 1, &SoundFX::PlaySFX_MetalBoxOpen,
     &SoundFX::SFX_MetalBoxOpen},
    {"AirRelease", "Air/AirRelease_v001a001.mp3", 1, &SoundFX::PlaySFX_AirRelease,
     &SoundFX::SFX_AirRelease},
    {"MetalSteps", "Steps/MetalSteps_v001a002.mp3", 1, &SoundFX::PlaySFX_MetalSteps,
     &SoundFX::SFX_MetalSteps},
    {"ComputerBeepsTwo", "Computer/ComputerBeeps_V003a002.mp3", 1,
     &SoundFX::PlaySFX_ComputerBeepsTwo, &SoundFX::SFX_ComputerBeepsTwo},
    {"Click", "Click/Click_v001a001.mp3", 1, &SoundFX::PlaySFX_Click, &SoundFX::SFX_Click},
    {"HeavyStoneDrag", "Drag/StoneDragHeavy_v001a001.mp3", 1, &SoundFX::PlaySFX_HeavyStoneDrag,
     &SoundFX::SFX_HeavyStoneDrag},
    {"Ohm", "Ohm/Ohm_v001a002.mp3", 1, &SoundFX::PlaySFX_Ohm, &SoundFX::SFX_Ohm},
    {"StoneDrag", "Drag/StoneDrag_v001a001.mp3", 1, &SoundFX::PlaySFX_StoneDrag,
     &SoundFX::SFX_StoneDrag},
    {"ComputerBeeps", "Computer/ComputerBeeps_V001a002.mp3", 1, &SoundFX::PlaySFX_ComputerBeeps,
     &SoundFX::SFX_ComputerBeeps},
    {"MailBox", "MailBox/MailboxDoor_One_v001a001.mp3", 1, &SoundFX::PlaySFX_MailBox,
     &SoundFX::SFX_MailBox},
    {"Ladder", "Ladder/Ladder_v001a001.mp3", 1, &SoundFX::PlaySFX_Ladder, &SoundFX::SFX_Ladder},
    {"LadderOpen", "Ladder/LadderOpen_v001a001.mp3", 1, &SoundFX::PlaySFX_LadderOpen,
     &SoundFX::SFX_LadderOpen},
    {"SplashTwo", "Water/SplashTwo_v001a001.mp3", 1, &SoundFX::PlaySFX_SplashTwo,
     &SoundFX::SFX_SplashTwo},
    {"Splash", "Water/Splash_v001a001.mp3", 1, &SoundFX::PlaySFX_Splash, &SoundFX::SFX_Splash},
    {"SplashOut", "Water/SplashOut_v001a001.mp3", 1, &SoundFX::PlaySFX_SplashOut,
     &SoundFX::SFX_SplashOut},
    {"DrawerOpen", "Drawer/Drawer_One_Open_v001a002.mp3", 1, &SoundFX::PlaySFX_DrawerOpen,
     &SoundFX::SFX_DrawerOpen},
    {"DrawerClose", "Drawer/Drawer_One_Close_v001a002.mp3", 1, &SoundFX::PlaySFX_DrawerClose,
     &SoundFX::SFX_DrawerClose},
    {"FridgeOpen", "Fridge/FridgeOpen_v001a002.mp3", 1, &SoundFX::PlaySFX_FridgeOpen,
     &SoundFX::SFX_FridgeOpen},
    {"FridgeClose", "Fridge/FridgeClose_v001a001.mp3", 1, &SoundFX::PlaySFX_FridgeClose,
     &SoundFX::SFX_FridgeClose},
    {"WaterFlow", "Water/WaterFlow_v001a002.mp3", 1, &SoundFX::PlaySFX_WaterFlow,
     &SoundFX::SFX_WaterFlow},
    {"ClockChime", "ClockChime/ClockChimeLow_v001a001.mp3", 1, &SoundFX::PlaySFX_ClockChime,
     &SoundFX::SFX_ClockChime},
    {"ClickTiny", "Click/ClickTiny_v001a006.mp3", 1, &SoundFX::PlaySFX_ClickTiny,
     &SoundFX::SFX_ClickTiny},
    {"Bung", "Bung/Bung_v001a001.mp3", 1, &SoundFX::PlaySFX_Bung, &SoundFX::SFX_Bung},
    {"Thump", "Thumps/ThumpOne_v001a001.mp3", 1, &SoundFX::PlaySFX_Thump, &SoundFX::SFX_Thump},
    {"ItemPlace", "Item/ItemPlace_v002a001.mp3", 1, &SoundFX::PlaySFX_ItemPlace,
     &SoundFX::SFX_ItemPlace},
    {"FireBall", "Fire/FireBall_v001a001.mp3", 1, &SoundFX::PlaySFX_FireBall,
     &SoundFX::SFX_FireBall},
    {"Match", "Fire/Match_v001a001.mp3", 1, &SoundFX::PlaySFX_Match, &SoundFX::SFX_Match},
    {"Steps", "Steps/Step_One_v001a002.mp3", 1, &SoundFX::PlaySFX_Steps, &SoundFX::SFX_Steps},
    {"SuccessLow", "Success/SuccessLow_v001a001.mp3", 1, &SoundFX::PlaySFX_SuccessLow,
     &SoundFX::SFX_SuccessLow},
    {"CreakyDoorTwo", "CreakyDoor/CreakyDoorTwo_v001a001.mp3", 1, &SoundFX::PlaySFX_CreakyDoorTwo,
     &SoundFX::SFX_CreakyDoorTwo},
    {"CreakyDoor", "CreakyDoor/CreakyDoorOne_v001a001.mp3", 1, &SoundFX::PlaySFX_CreakyDoor,
     &SoundFX::SFX_CreakyDoor},
    {"LockedDoor", "Door/LockedDoor_One_v001a002.mp3", 1, &SoundFX::PlaySFX_LockedDoor,
     &SoundFX::SFX_LockedDoor},
    {"Powm", "Powm/powm_v011a002.mp3", 1, &SoundFX::PlaySFX_Powm, &SoundFX::SFX_Powm},
    {"PageTurn", "PageTurn_One_v001a002.mp3", 1, &SoundFX::PlaySFX_PageTurn,
     &SoundFX::SFX_PageTurn},
    {"BoxOpen", "Box/Box_Open_v001a001.mp3", 1, &SoundFX::PlaySFX_BoxOpen, &SoundFX::SFX_BoxOpen},
    {"BoxClose", "Box/Box_Close_v001a001.mp3", 1, &SoundFX::PlaySFX_BoxClose,
     &SoundFX::SFX_BoxClose},
    {"ItemPickUp", "Item/ItemPickUp_One_v001a001.mp3", 1, &SoundFX::PlaySFX_ItemPickUp,
     &SoundFX::SFX_ItemPickUp},
};
// Kept beside the table, so whatever loops over the rows has to handle this file separately: it is
// the 61st effect next to the 60 rows.
constexpr const char* kWindUpFile = "WindUp/windUp_One_v001a001.mp3";

// Gives the name under which the assets hold a sound: "Gong/gong_v001a001.mp3" becomes
// "gong_v001a001". Without a slash, find_last_of returns npos and adding 1 wraps to 0, so
// "antique-wall-phone.mp3" keeps its full name and loses just the extension. Folders play no part,
// so two files with equal names in different folders would get the same key.
std::string stem(const std::string& file) {
    const std::string name = file.substr(file.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

// The player starts out null. A test either calls loadAll or creates it by hand when it wants to
// act before or without loading.
class SoundFXTest : public soundtest::HeadlessSound {
  protected:
    // The player is destroyed before the base tears down. Left to the destructor, it would outlive
    // that teardown, because the fixture object is destroyed after TearDown has run.
    void TearDown() override {
        fx.reset();
        HeadlessSound::TearDown();
    }

    // Every effect file but `skip`, each a few silent frames.
    void writeEffects(const std::string& skip = "") {
        // The test gets a media folder of its own, so this has to come before loadAll for the
        // silent files to be the ones found.
        const auto root = useOwnMedia() / "media/audio/SoundFX";
        // Comparing with a std::string compares the text, so skip must be spelled exactly as in
        // the row, subfolder included. The default matches no row and all 60 files are written.
        for (const Row& row : kEffects)
            if (row.file != skip) soundtest::writeSilentMp3(root / row.file, 3);
        // Written whatever skip says, since the wind-up file has no row.
        soundtest::writeSilentMp3(root / kWindUpFile, 3);
    }

    // Loading goes on after the call returns, so the helper waits until the player reports the
    // end. A timeout is a fatal failure, but it returns from this helper and not from the test
    // that called it.
    void loadAll() {
        fx = std::make_unique<SoundFX>();
        fx->LoadGlobalGamePlaySoundFX();
        ASSERT_TRUE(runUntil([&] { return fx->loaded(); }, 30));
    }

    std::unique_ptr<SoundFX> fx;
};

TEST_F(SoundFXTest, EveryEffectPlaysTheFileOfItsRowAtTheEffectsVolume) {
    writeEffects();
    loadAll();
    // 60 rows plus the wind-up.
    EXPECT_EQ(fx->soundManager.sounds().size(), 61u);
    // Differs from the default of 0.5, so an effect that ignored the player's volume would show up
    // below.
    fx->globalVol = 0.37f;
    for (const Row& row : kEffects) {
        SCOPED_TRACE(row.id);
        const eng::SoundPtr file = fx->assets->getSound(stem(row.file));
        // Has to be fatal: with a null sound here, a field that was never filled would compare
        // equal to it and pass.
        ASSERT_NE(file, nullptr);
        EXPECT_EQ((*fx).*row.field, file);
        (fx.get()->*row.play)();
        // Looking the entry up by the row's id also proves that the method played under that id
        // and not under a neighbour's.
        const auto* entry = fx->soundManager.currPlayingSound(row.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->sound, file);
        EXPECT_FLOAT_EQ(entry->volume, 0.37f);
        // Entry points into the manager's record of playing sounds and is not used after this
        // stop.
        fx->soundManager.stopSound(row.id);
    }
    // Called with its default count, which keeps it playing until stopped. The same three links
    // are checked as in the loop: id, playing sound and field.
    fx->PlaySFX_WindUp();
    ASSERT_TRUE(fx->soundManager.soundIsPlaying("WindUp"));
    EXPECT_EQ(fx->soundManager.currPlayingSound("WindUp")->sound,
              fx->assets->getSound(stem(kWindUpFile)));
    EXPECT_EQ(fx->SFX_WindUp, fx->assets->getSound(stem(kWindUpFile)));
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(traced.empty()) << traced.front();
}

// Nothing is loaded here. The play methods find their sound by id in the sound manager, so a 20 ms
// sound registered under that id is enough to count plays by time.
TEST_F(SoundFXTest, PlayCountsOfTheTable) {
    fx = std::make_unique<SoundFX>();
    struct Case {
        const char* what;
        const char* id;
        std::function<void(SoundFX&)> play;
        int plays;
    };
    // Lambdas instead of member pointers, because the wind-up cases pass different counts. A count
    // of 0 is expected to play once, like 1.
    const std::vector<Case> cases = {
        {"once", "PowmThree", [](SoundFX& f) { f.PlaySFX_PowmThree(); }, 1},
        {"ten times", "GearsTwo", [](SoundFX& f) { f.PlaySFX_GearsTwo(); }, 10},
        {"until stopped", "LockPick", [](SoundFX& f) { f.PlaySFX_LockPick(); }, 999},
        {"wind-up, default", "WindUp", [](SoundFX& f) { f.PlaySFX_WindUp(); }, 999},
        {"wind-up, 0", "WindUp", [](SoundFX& f) { f.PlaySFX_WindUp(0); }, 1},
        {"wind-up, 1", "WindUp", [](SoundFX& f) { f.PlaySFX_WindUp(1); }, 1},
        {"wind-up, 3", "WindUp", [](SoundFX& f) { f.PlaySFX_WindUp(3); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fx->soundManager.addSound(c.id, makeSound(c.id, 20));
        c.play(*fx);
        // Caps the wait for the endless effects: 40 plays are taken as proof that 999 does not run
        // out early.
        const int checkAt = std::min(c.plays, 40);
        // Stops in the middle of the last expected play. For 10 plays that is 9.5 * 0.02 = 0.19 s,
        // for 1 play 0.01 s, and for the capped 999 it is 0.79 s.
        run((checkAt - 0.5) * 0.02);
        EXPECT_TRUE(fx->soundManager.soundIsPlaying(c.id));
        // Another 20 ms leads past the end: 10 plays last 0.20 s and the clock now stands at 0.21
        // s. An effect with count 999 has no such end to check.
        if (c.plays < 999) {
            run(0.02);
            EXPECT_FALSE(fx->soundManager.soundIsPlaying(c.id));
        }
        // Needed for the endless cases, since the wind-up's default case is followed by others
        // under the same id. For a sound that has already ended it does nothing.
        fx->soundManager.stopSound(c.id);
    }
}

// An id has one entry, which a new start replaces while the earlier channel keeps sounding.
TEST_F(SoundFXTest, QuickRequestsOverlapAndAStopSilencesOnlyTheLast) {
    fx = std::make_unique<SoundFX>();
    fx->soundManager.addSound("LockPick", makeSound("LockPick", 50));
    fx->soundManager.addSound("Powm", makeSound("Powm", 50));
    fx->PlaySFX_Powm();
    fx->PlaySFX_Powm();
    EXPECT_EQ(audio->playingCount(), 2u);
    // Both 50 ms copies of Powm run out here, so the counts below concern LockPick alone.
    run(0.1);
    fx->PlaySFX_LockPick();
    run(0.01);
    // LockPick repeats until stopped, so a copy that is still heard later was left running and has
    // not merely not finished yet.
    fx->PlaySFX_LockPick();
    fx->soundManager.stopSound("LockPick");
    EXPECT_EQ(audio->playingCount(), 1u);  // the first copy runs on, out of reach
    // The first stop already removed the entry, so this one finds nothing and the count stays at
    // 1.
    fx->soundManager.stopSound("LockPick");
    EXPECT_EQ(audio->playingCount(), 1u);
}

TEST_F(SoundFXTest, EffectsVolumeReachesPlayingAndLaterEffects) {
    fx = std::make_unique<SoundFX>();
    fx->soundManager.addSound("Thump", makeSound("Thump", 1000));
    fx->soundManager.addSound("Click", makeSound("Click", 1000));
    fx->PlaySFX_Thump();
    EXPECT_FLOAT_EQ(fx->soundManager.getSoundVolume("Thump"), 0.5f);  // the default
    // What the effects slider does on a move.
    fx->soundManager.setGlobalVolume(0.2f);
    // Both steps are needed: setGlobalVolume changes the sounds playing now, while globalVol is
    // what the play methods pass on for later starts.
    fx->globalVol = 0.2f;
    fx->PlaySFX_Click();
    // Read from the audio device by channel, so the check covers what is heard and not just the
    // number kept in the entry.
    EXPECT_FLOAT_EQ(audio->volume(fx->soundManager.getSoundChannel("Thump")), 0.2f);
    EXPECT_FLOAT_EQ(audio->volume(fx->soundManager.getSoundChannel("Click")), 0.2f);
}

TEST_F(SoundFXTest, EffectAskedForBeforeLoadingEndedTracesAndTheCallerGoesOn) {
    writeEffects();
    fx = std::make_unique<SoundFX>();
    fx->LoadGlobalGamePlaySoundFX();
    // No time is run between the load call and this play, so Powm is not registered yet. The
    // request must leave a trace line and start nothing.
    fx->PlaySFX_Powm();
    EXPECT_TRUE(tracedLine(
        "The sound you are trying to play (Powm) is not in the Sound Manager. Try adding it to "
        "the Sound Manager first."));
    EXPECT_EQ(audio->playingCount(), 0u);
    // The same player is used on, to show that the early request did not disturb the loading.
    ASSERT_TRUE(runUntil([&] { return fx->loaded(); }, 30));
    fx->PlaySFX_Powm();
    EXPECT_TRUE(fx->soundManager.soundIsPlaying("Powm"));
}

TEST_F(SoundFXTest, MissingFileLeavesOnlyItsEffectUnregistered) {
    writeEffects("antique-wall-phone.mp3");
    // The wait also shows that a missing file does not keep loaded() from becoming true.
    loadAll();
    EXPECT_TRUE(tracedContaining("media/audio/SoundFX/antique-wall-phone.mp3"));
    EXPECT_FALSE(fx->soundManager.soundIsAdded("Phone"));
    EXPECT_EQ(fx->SFX_Phone, nullptr);
    // One less than the full 61, so the other effects were registered.
    EXPECT_EQ(fx->soundManager.sounds().size(), 60u);

    // Removes the line about the missing file, so that the comparison below sees just what the
    // play call wrote.
    traced.clear();
    fx->PlaySFX_Phone();
    EXPECT_EQ(traced, std::vector<std::string>{
                          "The sound you are trying to play (Phone) is not in the Sound Manager. "
                          "Try adding it to the Sound Manager first."});
    fx->PlaySFX_Gong();
    EXPECT_TRUE(fx->soundManager.soundIsPlaying("Gong"));
}

TEST_F(SoundFXTest, MediaOfTheBuildHoldsEveryEffect) {
    const auto folder = std::filesystem::path(MARROWCREST_MEDIA_DIR) / "audio/SoundFX";
    // The build's media may be absent, and the test is then skipped instead of failed. Without
    // useOwnMedia, loadAll reads the real folder.
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no media in " << MARROWCREST_MEDIA_DIR;
    loadAll();
    EXPECT_EQ(fx->soundManager.sounds().size(), 61u);
    EXPECT_TRUE(traced.empty()) << traced.front();
    // Kept as their files' bytes, decoded while they play: the player holds no more than
    // the files, and an effect still plays for its whole length.
    std::uintmax_t files = 0;
    // Uses the player's own list instead of the table above, so the sum of file sizes covers the
    // wind-up too.
    for (const SoundFX::Effect& e : SoundFX::effects()) {
        const eng::SoundPtr sound = fx->assets->getSound(stem(e.file));
        ASSERT_NE(sound, nullptr) << e.id;
        EXPECT_TRUE(sound->streamed()) << e.id;
        files += std::filesystem::file_size(folder / e.file);
    }
    // Exact equality is meant: a sound held as decoded samples, or a file held twice, would change
    // the total.
    EXPECT_EQ(fx->assets->soundBytes(), files);
    fx->PlaySFX_Powm();
    const double seconds = fx->SFX_Powm->lengthMs() / 1000;
    // Checks 0.05 s before the sound's length and, after the next run, 0.05 s past it, so a stream
    // cut short or running over is noticed.
    run(seconds - 0.05);
    EXPECT_TRUE(fx->soundManager.soundIsPlaying("Powm"));
    run(0.1);
    EXPECT_FALSE(fx->soundManager.soundIsPlaying("Powm"));
}

}  // namespace
