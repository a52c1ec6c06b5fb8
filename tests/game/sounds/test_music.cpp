// The music player on silent pieces in a media folder of its own: loading, fade-ins, the
// current song, pause and resume, and the music cues of the ground floor.
#include <gtest/gtest.h>

#include "Save.h"
#include "SoundTestSupport.h"
#include "screens/sounds/Music.h"

namespace {

using soundtest::kMp3FrameMs;
using soundtest::makeSound;

// Piece files and their lengths in 26 ms frames.
struct PieceFile {
    const char* file;
    int frames;
};
// The lengths are part of the tests' timing: the bells last 60 x 26.12 ms = 1.57 s, so three plays
// take 4.70 s, and the main theme's 1.04 s is short enough to repeat within a test. Changing a
// count means checking the run times below.
const std::vector<PieceFile> kPieces = {
    {"MidNightChorus_v001a002.mp3", 20},
    {"ScifWhistle_v001a002.mp3", 20},
    {"TheThing_v001a001.mp3", 20},
    {"DeepDrums_v00a001.mp3", 20},
    {"Main_Theme_Reduced_One_v001a002.mp3", 80},  // 2.09 s
    {"Main_Theme_2013_08_18_003.mp3", 40},        // 1.04 s
    {"KidsBells_v001a001.mp3", 60},               // 1.57 s
};
// The 60 repeats the frame count of the KidsBells entry above; the two must change together.
constexpr double kBellsMs = 60 * kMp3FrameMs;

class MusicTest : public soundtest::HeadlessSound {
  protected:
    // Makes no player yet: each test first chooses its media, through makeMusic or, in the last
    // test, by taking the build's own folder.
    void SetUp() override { HeadlessSound::SetUp(); }
    void TearDown() override {
        // The player goes first, while the platform it was made under is still set and its media
        // folder still exists.
        music.reset();
        HeadlessSound::TearDown();
    }

    // Leaves out the file named by `without`, which gives a piece whose load fails. The files are
    // written before the player is made, and calling this again in one test starts over with an
    // empty folder.
    void makeMusic(const std::string& without = "") {
        const auto root = useOwnMedia() / "media/audio/music";
        for (const PieceFile& p : kPieces)
            if (p.file != without) soundtest::writeSilentMp3(root / p.file, p.frames);
        music = std::make_unique<Music>();
        music->soundManager.setObserver([this](const std::string& id, const std::string& what) {
            events.push_back(what + " " + id);
        });
    }

    // A scene's cue, saved the way the root's store does.
    bool cue(const std::string& name, CueGate gate, Music::LoadOp load, int plays, double t) {
        // True means the cue was used up, not that its piece is heard: loading comes later and may
        // fail. The store step writes into `progress` and counts in `saves`, so a refused cue can
        // be shown to have written nothing.
        return PlayMusicCue(*music, progress, name, gate, load, plays, t,
                            [this](const std::string& key, const eng::Json& map) {
                                progress[key] = map;
                                ++saves;
                            });
    }

    bool playing(const std::string& id) { return music->soundManager.soundIsPlaying(id); }
    bool waitPlaying(const std::string& id) {
        // Steps the clock while it waits, so a piece may already have played a little when this
        // returns; exact positions are therefore read from the player and not reckoned from the
        // run times.
        return runUntil([&] { return playing(id); });
    }
    bool waitLoaded() {
        // Ends when the load is over, whether it succeeded or failed.
        return runUntil([&] { return !music->isLoading(); });
    }
    float volume(const std::string& id) { return music->soundManager.getSoundVolume(id); }
    std::string current() { return music->currentSong.value_or("(null)"); }

    std::unique_ptr<Music> music;
    eng::Json progress = eng::Json::object();
    int saves = 0;
    std::vector<std::string> events;
};

// Arrival at the front door, then a tap on its open door while the bells play.
TEST_F(MusicTest, FrontDoorToFoyerBellsGiveWayToTheReducedThemeAndThenToAGatedCue) {
    makeMusic();
    ASSERT_TRUE(cue("FrontDoor_01", CueGate::None, &Music::LoadKidsBells, 3, 2));
    EXPECT_EQ(progress["MusicQues"], (eng::Json{{"FrontDoor_01", true}}));
    ASSERT_TRUE(waitPlaying("KidsBells"));
    EXPECT_EQ(current(), "KidsBells");
    run(1);
    // Halfway through the 2 s fade towards the default music volume of 0.5: 0.5 x 1 / 2 = 0.25.
    EXPECT_NEAR(volume("KidsBells"), 0.25, 0.01);  // fading in over 2 s
    run(1.1);

    music->LoadMainThemeReduced(true, 2, 3);
    // Fades the bells without stopping them. Their three plays last 4.70 s and about 3.7 s have
    // passed after the next run, so they still hold their channel.
    music->soundManager.tweenVolume("KidsBells", 0, 1.5);
    ASSERT_TRUE(waitPlaying("MainThemeReduced"));
    EXPECT_EQ(current(), "MainThemeReduced");
    run(1.6);
    // Silent but still in their three plays; the current song is the reduced theme.
    EXPECT_TRUE(playing("KidsBells"));
    EXPECT_FLOAT_EQ(volume("KidsBells"), 0);
    // Refused because the reduced theme is current; the silent bells play no part in it.
    EXPECT_FALSE(cue("Foyer_01", CueGate::NoCurrentSong, &Music::LoadDeepDrums, 3, 1));

    ASSERT_TRUE(runUntil([&] { return !playing("KidsBells"); }));
    EXPECT_EQ(current(), "(null)");  // the bells' end, whoever is current
    ASSERT_TRUE(playing("MainThemeReduced"));
    // The bells' end cleared the current song but left the theme's fade alone: it is past the
    // middle of its 3 s, hence above half of 0.5.
    EXPECT_GT(volume("MainThemeReduced"), 0.25f);

    // The gate asks for the current song, not for what is sounding, so the drums start over the
    // theme that still plays.
    ASSERT_TRUE(cue("Foyer_01", CueGate::NoCurrentSong, &Music::LoadDeepDrums, 3, 1));
    ASSERT_TRUE(waitPlaying("DeepDrums"));
    EXPECT_TRUE(playing("MainThemeReduced"));
    EXPECT_EQ(current(), "DeepDrums");
    EXPECT_EQ(progress["MusicQues"], (eng::Json{{"FrontDoor_01", true}, {"Foyer_01", true}}));
}

TEST_F(MusicTest, FadeInReachesTheMusicVolumeOverItsTime) {
    makeMusic();
    // Set before the piece starts, since the fade aims at this value: 0.8 x 0.5 s / 1 s = 0.4 at
    // the first check, and the full 0.8 after 1.1 s.
    music->globalVol = 0.8f;
    music->LoadMainThemeReduced(true, 1, 1);
    ASSERT_TRUE(waitPlaying("MainThemeReduced"));
    EXPECT_FLOAT_EQ(volume("MainThemeReduced"), 0);
    run(0.5);
    EXPECT_NEAR(volume("MainThemeReduced"), 0.4, 0.02);
    run(0.6);
    EXPECT_FLOAT_EQ(volume("MainThemeReduced"), 0.8f);

    // Loaded without p: registered, not started. With no fade time the piece has the
    // music volume at the next step of the clock.
    music->LoadKidsBells();
    ASSERT_TRUE(waitLoaded());
    EXPECT_TRUE(music->soundManager.soundIsAdded("KidsBells"));
    EXPECT_FALSE(playing("KidsBells"));
    music->Play_KidsBells(0, 0);
    EXPECT_EQ(current(), "KidsBells");
    EXPECT_FLOAT_EQ(volume("KidsBells"), 0);
    run(0.01);
    EXPECT_FLOAT_EQ(volume("KidsBells"), 0.8f);
}

TEST_F(MusicTest, GatedCueDoesNothingWhileASongIsCurrentAndFiresOnceTheMusicEnded) {
    makeMusic();
    music->LoadKidsBells(true, 1, 0);
    ASSERT_TRUE(waitPlaying("KidsBells"));

    EXPECT_FALSE(cue("Foyer_01", CueGate::NoCurrentSong, &Music::LoadDeepDrums, 3, 1));
    EXPECT_EQ(saves, 0);
    // A refused cue leaves no mark and starts no load, which is what lets the same cue fire later.
    EXPECT_FALSE(progress.contains("MusicQues"));
    EXPECT_FALSE(music->isLoading());

    ASSERT_TRUE(runUntil([&] { return !music->currentSong; }));
    ASSERT_TRUE(cue("Foyer_01", CueGate::NoCurrentSong, &Music::LoadDeepDrums, 3, 1));
    ASSERT_TRUE(waitPlaying("DeepDrums"));
    // Now refused on two counts, the saved mark and the drums being current; the count of saves
    // shows that nothing was written again.
    EXPECT_FALSE(cue("Foyer_01", CueGate::NoCurrentSong, &Music::LoadDeepDrums, 3, 1));
    EXPECT_EQ(saves, 1);
}

TEST_F(MusicTest, CueIsUsedUpWhileItsPieceStillPlays) {
    makeMusic();
    ASSERT_TRUE(cue("FrontDoor_01", CueGate::None, &Music::LoadKidsBells, 3, 2));
    ASSERT_TRUE(waitPlaying("KidsBells"));
    music->soundManager.tweenVolume("KidsBells", 0, 0.2);
    // Opens the gate while the bells keep their channel, the state in which a cue asks for a piece
    // that is already playing.
    music->currentSong.reset();  // play began anew; the bells go on, silent
    run(0.3);
    const auto channels = audio->playingCount();

    // The cue counts as fired and is saved, but its piece is neither loaded nor started a second
    // time, so the channel count stays the same and no song becomes current.
    EXPECT_TRUE(cue("Hall_01", CueGate::NoCurrentSong, &Music::LoadKidsBells, 2, 1));
    EXPECT_EQ(progress["MusicQues"]["Hall_01"], true);
    EXPECT_FALSE(music->isLoading());
    run(0.2);
    EXPECT_EQ(audio->playingCount(), channels);
    EXPECT_FALSE(music->currentSong);
    // No song is current, so the gate would let this through; the saved mark alone refuses it.
    EXPECT_FALSE(cue("Hall_01", CueGate::NoCurrentSong, &Music::LoadKidsBells, 2, 1));
}

TEST_F(MusicTest, OnlyTheBooleanTrueCountsAsAFiredCue) {
    makeMusic();
    for (const eng::Json& stored : {eng::Json("true"), eng::Json(1), eng::Json(false)}) {
        SCOPED_TRACE(stored.dump());
        progress["MusicQues"] = {{"Foyer_01", stored}, {"Kitchen_01", true}};
        // A cue may come without a load operation: it is then marked as fired and nothing is
        // loaded.
        EXPECT_TRUE(cue("Foyer_01", CueGate::None, nullptr, 0, 0));
        // The mark is merged into the stored map, so the other cue's entry survives.
        EXPECT_EQ(progress["MusicQues"], (eng::Json{{"Foyer_01", true}, {"Kitchen_01", true}}));
    }
    // Something other than a map under the key is replaced by a new map holding just this cue.
    progress["MusicQues"] = "damaged";
    EXPECT_TRUE(cue("Foyer_01", CueGate::None, nullptr, 0, 0));
    EXPECT_EQ(progress["MusicQues"], (eng::Json{{"Foyer_01", true}}));
}

TEST_F(MusicTest, DeactivationStopsEveryLoadedPieceAndActivationResumesOnlyTheCurrentSong) {
    makeMusic();
    music->LoadMainTheme();
    music->LoadKidsBells(true, 3, 0);
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(playing("KidsBells"));
    music->Play_MainTheme(999);
    run(0.3);
    // Both positions are read with no frame between here and the pause, so the kept ones can be
    // compared exactly.
    const double themeAt = music->soundManager.getPausePos("MainTheme");
    const double bellsAt = music->soundManager.getPausePos("KidsBells");

    music->PauseAll();
    EXPECT_TRUE(music->isPaused());
    EXPECT_EQ(audio->playingCount(), 0u);
    EXPECT_EQ(music->pauseArr["MainTheme"], themeAt);
    EXPECT_EQ(music->pauseArr["KidsBells"], bellsAt);
    EXPECT_EQ(music->pauseArr.count("DeepDrums"), 0u);  // never loaded
    EXPECT_EQ(current(), "MainTheme");

    run(1);
    // Changed during the pause to show that the resumed song takes the music volume of that moment
    // and not the 0.5 it had before.
    music->globalVol = 0.3f;
    music->resumeCurrentSong();
    EXPECT_FALSE(music->isPaused());
    ASSERT_TRUE(playing("MainTheme"));
    EXPECT_FALSE(playing("KidsBells"));
    EXPECT_FLOAT_EQ(audio->volume(music->soundManager.getSoundChannel("MainTheme")), 0.3f);
    // The second that passed while paused does not count: the theme goes on from the kept
    // position.
    EXPECT_EQ(music->soundManager.currPlayingSound("MainTheme")->position, themeAt);
    // Longer than the 1.04 s theme, so it must have begun again to be playing still.
    run(3);  // the theme repeats
    EXPECT_TRUE(playing("MainTheme"));
}

TEST_F(MusicTest, SecondDeactivationKeepsThePlaceInThePieceNotInTheResumedStretch) {
    makeMusic();
    music->LoadMainThemeReduced(true, 1, 0);
    ASSERT_TRUE(waitPlaying("MainThemeReduced"));
    run(0.5);
    music->PauseAll();
    const double first = music->pauseArr["MainThemeReduced"];
    music->resumeCurrentSong();
    run(0.3);
    music->PauseAll();
    // With the first pause near 500 ms, the second must keep about 800; a position counted from
    // the resume would give 300.
    EXPECT_NEAR(music->pauseArr["MainThemeReduced"], first + 300, 1);
}

TEST_F(MusicTest, ResumedCuePieceFinishesItsCurrentPlayOnlyAndThenGivesWay) {
    makeMusic();
    music->LoadKidsBells(true, 3, 0);
    ASSERT_TRUE(waitPlaying("KidsBells"));
    run(0.2);
    music->PauseAll();
    const double kept = music->pauseArr["KidsBells"];
    EXPECT_GT(kept, 150);
    music->resumeCurrentSong();
    // Runs to 50 ms before the end of the play that was interrupted; the next 100 ms cross that
    // end. The two plays still owed are dropped, and the end clears the current song.
    run((kBellsMs - kept) / 1000 - 0.05);
    EXPECT_TRUE(playing("KidsBells"));
    run(0.1);
    EXPECT_FALSE(playing("KidsBells"));
    EXPECT_FALSE(music->currentSong);
}

// Started while the focus is away, a cue piece plays at once; the activation leaves it as it
// plays, on its one channel, which a stop still reaches.
TEST_F(MusicTest, CuePieceStartedWhilePausedPlaysOnAloneAfterTheActivation) {
    makeMusic();
    // Nothing is loaded yet, so this just puts the player into its paused state.
    music->PauseAll();
    music->LoadKidsBells(true, 3, 0);
    ASSERT_TRUE(waitPlaying("KidsBells"));
    const eng::ChannelId channel = music->soundManager.getSoundChannel("KidsBells");
    run(0.2);
    music->resumeCurrentSong();
    EXPECT_FALSE(music->isPaused());
    EXPECT_EQ(audio->playingCount(), 1u);
    // The same channel as before, so the activation did not start the bells again. A second start
    // would leave a channel that the stop by name below could miss.
    EXPECT_EQ(music->soundManager.getSoundChannel("KidsBells"), channel);
    music->soundManager.stopSound("KidsBells");
    EXPECT_EQ(audio->playingCount(), 0u);
}

TEST_F(MusicTest, PauseAndResumeWithNothingLoadedOrCurrentDoNothing) {
    makeMusic();
    music->PauseAll();
    EXPECT_TRUE(music->pauseArr.empty());
    music->resumeCurrentSong();
    EXPECT_EQ(audio->playingCount(), 0u);
    // No event from the sound manager and no trace line: neither call even tried to stop or start
    // a piece.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(traced.empty());
}

// The two cases differ in whether the theme had played before the pause; `kept` stays 0 where it
// had not, so one comparison covers both.
TEST_F(MusicTest, MainThemeAskedForWhilePausedStartsWithTheNextActivation) {
    struct Case {
        const char* what;
        bool playingBefore;
    };
    for (const Case c : {Case{"from its kept position", true}, Case{"from its start", false}}) {
        SCOPED_TRACE(c.what);
        makeMusic();
        music->LoadMainTheme();
        ASSERT_TRUE(waitLoaded());
        double kept = 0;
        if (c.playingBefore) {
            music->Play_MainTheme(999);
            run(0.4);
            kept = music->soundManager.getPausePos("MainTheme");
            ASSERT_GT(kept, 300);
        }
        music->PauseAll();
        // The pause leaves the song current, so it is cleared here to show that the call below
        // makes it current again.
        music->currentSong.reset();
        music->Play_MainTheme(999);
        EXPECT_FALSE(playing("MainTheme"));
        EXPECT_EQ(current(), "MainTheme");
        music->resumeCurrentSong();
        ASSERT_TRUE(playing("MainTheme"));
        EXPECT_EQ(music->soundManager.currPlayingSound("MainTheme")->position, kept);
        // Each round needs a new player and free channels, and the old player must go before
        // makeMusic empties the folder it was made with.
        music.reset();
        audio->stopAll();
    }
}

TEST_F(MusicTest, MainThemeAskedForDuringItsFirstLoadStartsWhenItIsReady) {
    makeMusic();
    music->LoadMainTheme();
    music->Play_MainTheme(999);
    // The request is remembered, but the theme becomes current when it starts and not when it is
    // asked for.
    EXPECT_FALSE(music->currentSong);
    ASSERT_TRUE(waitPlaying("MainTheme"));
    EXPECT_EQ(current(), "MainTheme");
    EXPECT_FLOAT_EQ(volume("MainTheme"), 0.5f);
    // Asking before the sound is added gives no play error as long as its load is under way; the
    // next test shows the error when no load was asked for.
    EXPECT_TRUE(traced.empty());
}

TEST_F(MusicTest, MainThemeNeverLoadedTracesThePlayErrorAndIsNotCurrent) {
    makeMusic();
    music->Play_MainTheme(999);
    EXPECT_TRUE(tracedLine(
        "The sound you are trying to play (MainTheme) is not in the Sound Manager. Try adding it "
        "to the Sound Manager first."));
    EXPECT_FALSE(music->currentSong);

    // Asked for while paused, it is current; its resume fails and lets go of it.
    music->PauseAll();
    music->Play_MainTheme(999);
    // Drops the line from the first attempt, so the count below is that of the resume alone.
    traced.clear();
    music->resumeCurrentSong();
    EXPECT_EQ(traced.size(), 1u);
    EXPECT_FALSE(music->currentSong);
}

// A cue piece whose file is missing would stay current for ever and shut every later gate.
TEST_F(MusicTest, CuePieceThatFailedToLoadIsNotCurrentAndLaterCuesStillFire) {
    makeMusic("DeepDrums_v00a001.mp3");
    // True although the file is missing: the cue fires when it is asked for, and the failure shows
    // at the end of the load.
    ASSERT_TRUE(cue("Foyer_01", CueGate::NoCurrentSong, &Music::LoadDeepDrums, 3, 1));
    ASSERT_TRUE(waitLoaded());
    EXPECT_TRUE(tracedLine("Music: media/audio/music/DeepDrums_v00a001.mp3 did not load"));
    EXPECT_TRUE(tracedLine(
        "The sound you are trying to play (DeepDrums) is not in the Sound Manager. Try adding it "
        "to the Sound Manager first."));
    EXPECT_FALSE(music->currentSong);
    // The mark stays, so this cue is spent although nothing was heard.
    EXPECT_EQ(progress["MusicQues"]["Foyer_01"], true);

    ASSERT_TRUE(cue("Kitchen_01", CueGate::NoCurrentSong, &Music::LoadSciFMidnightChorus, 2, 1));
    ASSERT_TRUE(waitPlaying("MidnightChorus"));
    EXPECT_EQ(current(), "MidnightChorus");
}

TEST_F(MusicTest, CuePieceThatGotNoChannelIsNotCurrent) {
    makeMusic();
    // A minute long, so no filler ends during the wait and every voice stays taken.
    const auto filler = makeSound("filler", 60000);
    for (int i = 0; i < eng::AudioEngine::kMaxVoices; ++i) audio->play(filler);
    ASSERT_TRUE(cue("FrontDoor_01", CueGate::None, &Music::LoadKidsBells, 3, 2));
    ASSERT_TRUE(waitLoaded());
    // The load itself went well; the start found no free voice, and the piece must not be left as
    // the current song.
    EXPECT_FALSE(playing("KidsBells"));
    EXPECT_FALSE(music->currentSong);

    audio->stopAll();
    ASSERT_TRUE(cue("Foyer_01", CueGate::NoCurrentSong, &Music::LoadDeepDrums, 3, 1));
    ASSERT_TRUE(waitPlaying("DeepDrums"));
}

TEST_F(MusicTest, TwoPiecesAskedForWithinOneLoadEachReachTheirReadyStep) {
    makeMusic();
    music->LoadKidsBells(true, 1, 0);
    // Asked for with no frame in between, so the first load is still under way for this piece and
    // for the theme below; a request must not replace the one before it.
    music->LoadDeepDrums(true, 1, 0);
    music->LoadMainTheme();
    ASSERT_TRUE(waitLoaded());
    EXPECT_TRUE(playing("KidsBells"));
    EXPECT_TRUE(playing("DeepDrums"));
    EXPECT_FALSE(playing("MainTheme"));
    EXPECT_TRUE(music->soundManager.soundIsAdded("MainTheme"));
    // Both pieces play at once, and the one started last is the current song.
    EXPECT_EQ(current(), "DeepDrums");
    EXPECT_NE(music->MUS_MainTheme, nullptr);
    EXPECT_EQ(music->MUS_TheThing, nullptr);
}

TEST_F(MusicTest, StoppingMusicLeavesTheCurrentSongAsItIs) {
    makeMusic();
    music->LoadTheThing(true, 0, 0);
    ASSERT_TRUE(waitPlaying("TheThing"));
    music->soundManager.tweenVolume("TheThing", 0, 0.1);
    run(0.2);
    EXPECT_EQ(current(), "TheThing");  // faded out: still current until it ends
    // A stop is not an end: where a finished piece clears the current song, a stopped one leaves
    // it. The second that follows gives a completion time to arrive if there were one.
    music->soundManager.stopAllSounds();
    run(1);
    EXPECT_EQ(current(), "TheThing");
}

TEST_F(MusicTest, CueThroughTheStoresIsSavedAtOnceAndSurvivesARestart) {
    makeMusic();
    // Lies inside the test's own media folder, so TearDown removes it too.
    const std::string dir = (mediaRoot / "stores").string();
    {
        Save saved(dir);
        saved.DeclareSavedGame();
        ASSERT_TRUE(PlayMusicCue(*music, saved, "FrontDoor_01", CueGate::None,
                                 &Music::LoadKidsBells, 3, 2));
        ASSERT_TRUE(waitPlaying("KidsBells"));
    }
    // Read back from the folder by a second Save; the test itself asks for no write after the cue.
    Save reopened(dir);
    EXPECT_EQ(reopened.progress()["MusicQues"], (eng::Json{{"FrontDoor_01", true}}));
    // With the piece stopped and no song current, the stored mark is what remains to refuse the
    // cue.
    music->soundManager.stopAllSounds();
    music->currentSong.reset();
    EXPECT_FALSE(
        PlayMusicCue(*music, reopened, "FrontDoor_01", CueGate::None, &Music::LoadKidsBells, 3, 2));
    EXPECT_FALSE(music->isLoading());
}

TEST_F(MusicTest, MediaOfTheBuildHoldsEveryPiece) {
    const auto folder = std::filesystem::path(MARROWCREST_MEDIA_DIR) / "audio/music";
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no media in " << MARROWCREST_MEDIA_DIR;
    // Made without makeMusic, so the player takes the media base that SetUp set, the build's own
    // folder.
    music = std::make_unique<Music>();
    for (Music::LoadOp load :
         {&Music::LoadSciFMidnightChorus, &Music::LoadSciFiWhistle, &Music::LoadTheThing,
          &Music::LoadDeepDrums, &Music::LoadMainThemeReduced, &Music::LoadKidsBells})
        (music.get()->*load)(false, 0, 0);
    music->LoadMainTheme();
    // Real pieces take longer to load than the short silent ones, hence a limit of 60 s in place
    // of the usual 10.
    ASSERT_TRUE(runUntil([&] { return !music->isLoading(); }, 60));
    // Goes through the player's own table, so a piece added there but not loaded above fails here.
    for (const Music::Piece& piece : Music::pieces()) {
        SCOPED_TRACE(piece.id);
        EXPECT_TRUE(music->soundManager.soundIsAdded(piece.id));
        EXPECT_NE((*music).*piece.field, nullptr);
    }
    EXPECT_TRUE(traced.empty()) << traced.front();
    EXPECT_EQ(audio->playingCount(), 0u);
}

}  // namespace
