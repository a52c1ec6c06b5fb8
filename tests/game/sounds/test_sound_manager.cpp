// The sound registry on the fake audio device: starts with play counts, completions,
// replaced entries, fades and their stops, positions, the global volume and the error texts.
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "screens/sounds/SoundManager.h"

namespace {

using soundtest::makeSound;

// Exercises the sound registry with made-up sounds on a fake audio device, moving time on by hand
// with run. The registry keeps one entry per playing id, and the tests compare that entry with the
// device's channel, because the two can part: a restart, a removal or a mute changes what the
// registry knows or what is heard, but not both alike. The fixture registers one short and two
// long sounds and logs what the observer reports. Fades and delayed stops depend on the app's
// clock, so expected volumes follow from the seconds run so far.
class SoundManagerTest : public soundtest::HeadlessSound {
  protected:
    void SetUp() override {
        HeadlessSound::SetUp();
        reg = std::make_unique<SoundManager>();
        // Lengths are in milliseconds while run takes seconds. The 40 ms sound is for endings; the
        // 10 s ones outlast the tests, so they fall silent only when something stops them.
        reg->addSound("short", makeSound("short", 40));
        reg->addSound("long", makeSound("long", 10000));
        reg->addSound("other", makeSound("other", 10000));
        // Builds texts such as "play short" and "stop long", so a test can compare the whole
        // sequence at once.
        reg->setObserver([this](const std::string& id, const std::string& what) {
            events.push_back(what + " " + id);
        });
    }
    // The registry goes before the base's teardown and while the event list that its observer
    // writes to still exists.
    void TearDown() override {
        reg.reset();
        HeadlessSound::TearDown();
    }

    // Asks the device for the volume, past the registry's own number. The id must be playing:
    // otherwise currPlayingSound returns null and is dereferenced here.
    float channelVolume(const std::string& id) {
        return audio->volume(reg->currPlayingSound(id)->channel);
    }

    // Held by pointer so that a test can destroy the registry while its sounds are still playing.
    std::unique_ptr<SoundManager> reg;
    std::vector<std::string> events;
};

TEST_F(SoundManagerTest, PlayCountsPlayBackToBackAndCompleteOnce) {
    struct Case {
        int count;
        int plays;
    };
    // A count of 0 is expected to play once, the same as 1.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 5}}) {
        SCOPED_TRACE("play count " + std::to_string(c.count));
        int completions = 0;
        // The fifth argument is the start position in milliseconds and the last is called when the
        // plays have run out.
        ASSERT_TRUE(reg->playMusic("short", 1, c.count, 0, 0, [&] { ++completions; }));
        // Half a play before the end: for 5 plays 4.5 * 0.04 = 0.18 s. The next run leads to 0.22
        // s, past the end at 0.20 s.
        run((c.plays - 0.5) * 0.04);
        EXPECT_TRUE(reg->soundIsPlaying("short"));
        EXPECT_EQ(completions, 0);
        run(0.04);
        EXPECT_FALSE(reg->soundIsPlaying("short"));
        EXPECT_EQ(completions, 1);
        // Time for five more plays, to show that the completion is not reported again.
        run(0.2);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(SoundManagerTest, PlayCount999RunsOnUntilStoppedAndThenNeverCompletes) {
    int completions = 0;
    reg->playMusic("short", 1, 999, 0, 0, [&] { ++completions; });
    run(3);  // 75 plays
    EXPECT_TRUE(reg->soundIsPlaying("short"));
    reg->stopSound("short");
    EXPECT_FALSE(reg->soundIsPlaying("short"));
    EXPECT_EQ(audio->playingCount(), 0u);
    run(1);
    // A stop is not a completion, so the callback stays uncalled even long after it.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"play short", "stop short"}));
}

TEST_F(SoundManagerTest, SecondStartOfAPlayingIdPlaysBothAndStopReachesOnlyTheLater) {
    reg->playSound("long");
    // Has to be read before the second start, after which the id leads to the new channel alone.
    const eng::ChannelId first = reg->getSoundChannel("long");
    run(0.1);
    reg->playSound("long");
    const eng::ChannelId second = reg->getSoundChannel("long");
    EXPECT_NE(first, second);
    EXPECT_EQ(audio->playingCount(), 2u);

    // The stop removes the later entry and does not bring the earlier one back, which is why the
    // id then counts as not playing though a copy is still heard.
    reg->stopSound("long");
    EXPECT_FALSE(reg->soundIsPlaying("long"));
    EXPECT_TRUE(audio->isPlaying(first));
    EXPECT_FALSE(audio->isPlaying(second));
    reg->stopSound("long");  // the earlier copy is out of reach
    EXPECT_TRUE(audio->isPlaying(first));
}

TEST_F(SoundManagerTest, MusicStartCompletingAfterARestartCallsItsOwnCallbackOnly) {
    reg->addSound("piece", makeSound("piece", 100));
    std::vector<std::string> calls;
    // Runs from 0 to 0.10 s; the second start runs from 0.05 to 0.15 s. The checks at 0.12 s and
    // 0.17 s each follow one of the two endings.
    reg->playMusic("piece", 1, 1, 0, 0, [&] { calls.push_back("first"); });
    run(0.05);
    reg->playMusic("piece", 1, 1, 0, 0, [&] { calls.push_back("second"); });
    run(0.07);  // the first copy has ended
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // The end of the first copy must not remove the entry, which by now belongs to the second.
    ASSERT_TRUE(reg->soundIsPlaying("piece"));  // the later entry stays
    run(0.05);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(reg->soundIsPlaying("piece"));
}

TEST_F(SoundManagerTest, CallbackMayStartTheSameIdAgain) {
    int starts = 0;
    // A named std::function, since the callback has to pass itself on. It captures itself by
    // reference and so must live until the last play has ended.
    std::function<void()> again = [&] {
        // Counts endings, not starts: those at 0.04 s and 0.08 s start the sound again, the third
        // at 0.12 s does not.
        if (++starts < 3) reg->playMusic("short", 1, 1, 0, 0, again);
    };
    reg->playMusic("short", 1, 1, 0, 0, again);
    run(0.06);
    EXPECT_EQ(starts, 1);
    // The entry has to be cleared before the callback is called. Clearing it afterwards would
    // delete the one the callback has just made.
    EXPECT_TRUE(reg->soundIsPlaying("short"));  // the callback's start was not forgotten
    run(0.2);
    EXPECT_EQ(starts, 3);
    EXPECT_FALSE(reg->soundIsPlaying("short"));
}

TEST_F(SoundManagerTest, FadeToZeroLeavesTheSoundPlayingUntilItsPlaysEnd) {
    reg->addSound("piece", makeSound("piece", 300));
    reg->playSound("piece", 1);
    // Reaches 0 after 0.1 s of a 0.3 s sound. At 0.15 s it is silent but still playing; at 0.35 s
    // its own length has ended it.
    reg->tweenVolume("piece", 0, 0.1);
    run(0.15);
    EXPECT_TRUE(reg->soundIsPlaying("piece"));
    EXPECT_FLOAT_EQ(reg->getSoundVolume("piece"), 0);
    EXPECT_FLOAT_EQ(channelVolume("piece"), 0);
    run(0.2);
    EXPECT_FALSE(reg->soundIsPlaying("piece"));
}

TEST_F(SoundManagerTest, StartAtVolumeZeroIsPlayingAndFadesInLinearly) {
    reg->playSound("long", 0);
    EXPECT_TRUE(reg->soundIsPlaying("long"));
    reg->tweenVolume("long", 0.8f, 1);
    // Half of the way from 0 to 0.8 gives 0.4. Volumes in mid-fade are compared with a tolerance,
    // the final value as a float that must be reached.
    run(0.5);
    EXPECT_NEAR(reg->getSoundVolume("long"), 0.4, 1e-4);
    EXPECT_NEAR(channelVolume("long"), 0.4, 1e-4);
    run(0.6);
    EXPECT_FLOAT_EQ(reg->getSoundVolume("long"), 0.8f);
}

// The menu leaving for a new game: a fade over 2 s, and after 1 s a second fade with a
// stop. The later fade decides from its start, also in the frame the earlier one ends.
TEST_F(SoundManagerTest, LaterFadeDecidesAndTheStopComesWhenItsTimeIsOver) {
    reg->playMusic("long", 1);
    reg->tweenVolume("long", 0, 2);
    run(1);
    EXPECT_NEAR(reg->getSoundVolume("long"), 0.5, 1e-4);
    // Starts from the current 0.5, not from 1, and ends at 3 s.
    reg->tweenVolumeComplex("long", 0, 2, "stop");
    run(1);
    // At 2 s the later fade is halfway from 0.5 to 0, which is 0.25. The earlier one ends at this
    // moment with 0, so a value of 0 would mean that it had won.
    EXPECT_NEAR(reg->getSoundVolume("long"), 0.25, 1e-4);
    EXPECT_NEAR(channelVolume("long"), 0.25, 1e-4);
    run(0.5);
    EXPECT_NEAR(reg->getSoundVolume("long"), 0.125, 1e-4);
    // Up to 2.99 s; the next run crosses 3 s, where the stop is due.
    run(0.49);
    EXPECT_TRUE(reg->soundIsPlaying("long"));
    run(0.02);
    EXPECT_FALSE(reg->soundIsPlaying("long"));
    EXPECT_EQ(events.back(), "stop long");
}

TEST_F(SoundManagerTest, EarlierLongerFadeTakesOverAgainWhenTheLaterOneEnds) {
    reg->playSound("long", 0);
    reg->tweenVolume("long", 1, 2);
    run(0.5);
    // The first fade stands at 0.25 here. This one leads from there to 0 and ends at 1 s, while
    // the first goes on until 2 s.
    reg->tweenVolume("long", 0, 0.5);
    run(0.5);
    EXPECT_FLOAT_EQ(reg->getSoundVolume("long"), 0);
    run(0.5);
    // At 1.5 s the first fade is at 1.5 / 2 = 0.75. It kept counting while it was overruled and
    // does not resume from 0.
    EXPECT_NEAR(reg->getSoundVolume("long"), 0.75, 1e-4);
}

TEST_F(SoundManagerTest, ComplexStopStopsWhateverPlaysUnderTheIdAtThatMoment) {
    reg->playSound("long");
    const eng::ChannelId first = reg->getSoundChannel("long");
    // The delayed stop remembers the id, unlike the fade, which stays with the entry it began on.
    reg->tweenVolumeComplex("long", 0, 1, "stop");
    run(0.5);
    reg->playSound("long");
    // At 1.1 s the stop has hit the second start, although the fade was asked for before that
    // start existed.
    run(0.6);
    EXPECT_FALSE(reg->soundIsPlaying("long"));
    EXPECT_TRUE(audio->isPlaying(first));  // replaced, out of the registry's reach
    EXPECT_EQ(audio->playingCount(), 1u);
}

TEST_F(SoundManagerTest, ComplexWithoutStopIsOnlyAFade) {
    // The stop text has to match "stop" exactly: another case or a longer word gives a plain fade.
    for (const char* text : {"", "Stop", "stopSound"}) {
        SCOPED_TRACE(text);
        reg->playSound("long");
        reg->tweenVolumeComplex("long", 0.5f, 0.2, text);
        run(0.4);
        EXPECT_TRUE(reg->soundIsPlaying("long"));
        EXPECT_FLOAT_EQ(reg->getSoundVolume("long"), 0.5f);
        // Ends this round's sound, so the next one begins with a single copy.
        reg->stopSound("long");
    }
}

TEST_F(SoundManagerTest, FadeKeepsTheEntryItBeganWith) {
    reg->playSound("long", 1);
    const eng::ChannelId first = reg->getSoundChannel("long");
    reg->tweenVolume("long", 0, 1);
    run(0.5);
    reg->playSound("long", 1);
    const eng::ChannelId second = reg->getSoundChannel("long");
    run(0.25);
    EXPECT_FLOAT_EQ(reg->getSoundVolume("long"), 1);
    EXPECT_FLOAT_EQ(audio->volume(second), 1);
    // The replaced copy goes on fading on its own channel: after 0.75 s of a 1 s fade from 1 it
    // stands at 0.25, while the new start keeps its full volume.
    EXPECT_NEAR(audio->volume(first), 0.25, 1e-3);
    run(0.5);
    EXPECT_FLOAT_EQ(audio->volume(second), 1);
    EXPECT_FLOAT_EQ(audio->volume(first), 0);

    // A fade on a stopped sound runs out without touching the next start.
    reg->tweenVolume("other", 0, 1);  // not playing: nothing
    reg->playSound("other", 1);
    reg->tweenVolume("other", 0, 1);
    run(0.3);
    reg->stopSound("other");
    reg->playSound("other", 0.9f);
    // Runs well past the end of the fade begun before the stop. Had it been tied to the id, the
    // new start would have dropped from 0.9 to 0.
    run(1);
    EXPECT_FLOAT_EQ(reg->getSoundVolume("other"), 0.9f);
}

TEST_F(SoundManagerTest, ClearingTheClockLeavesAFadeWhereItStoodAndDropsThePendingStop) {
    reg->playSound("long", 0);
    reg->tweenVolume("long", 1, 1);
    reg->playSound("other", 1);
    reg->tweenVolumeComplex("other", 0, 1, "stop");
    run(0.5);
    // Fades and the delayed stop both live on the app's clock, so emptying it ends them without a
    // final step: the volume stays at 0.5 and the stop at 1 s never comes.
    app->clock().purge();
    run(1);
    EXPECT_NEAR(reg->getSoundVolume("long"), 0.5, 1e-4);
    EXPECT_TRUE(reg->soundIsPlaying("other"));
}

TEST_F(SoundManagerTest, PausePositionIsWithinTheCurrentPlayAndKeptInTheEntry) {
    // With nothing playing the position is 0 and no entry appears; the last check of this test
    // shows that asking leaves no trace line either.
    EXPECT_EQ(reg->getPausePos("long"), 0);
    EXPECT_EQ(reg->currPlayingSound("long"), nullptr);

    reg->addSound("piece", makeSound("piece", 200));
    reg->playSound("piece", 1, 1, 0, 30);
    EXPECT_EQ(reg->currPlayingSound("piece")->position, 30);
    run(0.05);
    const double pos = reg->getPausePos("piece");
    // Start position 30 ms plus 50 ms played.
    EXPECT_NEAR(pos, 80, 1);
    // The query also writes the position into the entry, which until then held the start position.
    EXPECT_EQ(reg->currPlayingSound("piece")->position, pos);

    reg->addSound("loop", makeSound("loop", 100));
    reg->playSound("loop", 1, 3);
    run(0.25);
    // After 250 ms of a 100 ms sound the third play is 50 ms in. The position counts within that
    // play, not from the start.
    EXPECT_NEAR(reg->getPausePos("loop"), 50, 1);
    EXPECT_TRUE(traced.empty());
}

TEST_F(SoundManagerTest, GlobalVolumeChangesOnlyWhatPlaysNow) {
    reg->playSound("long", 1);
    reg->playSound("other", 0.3f);
    reg->setGlobalVolume(0.6f);
    for (const char* id : {"long", "other"}) {
        EXPECT_FLOAT_EQ(reg->getSoundVolume(id), 0.6f);
        EXPECT_FLOAT_EQ(channelVolume(id), 0.6f);
    }
    // A later start takes the volume it is given; 0.6 is not remembered for it.
    reg->playSound("short", 0.2f);
    EXPECT_FLOAT_EQ(channelVolume("short"), 0.2f);
}

TEST_F(SoundManagerTest, StopAllStopsEveryPlayingIdAlsoFadedOnes) {
    // With nothing playing, no stop is reported.
    reg->stopAllSounds();
    EXPECT_TRUE(events.empty());

    reg->playSound("long");
    reg->playSound("other");
    // Silent but still playing, so it needs a stop and an event like the other.
    reg->tweenVolume("other", 0, 0.1);
    run(0.2);
    reg->stopAllSounds();
    EXPECT_FALSE(reg->soundIsPlaying("long"));
    EXPECT_FALSE(reg->soundIsPlaying("other"));
    EXPECT_EQ(audio->playingCount(), 0u);
    EXPECT_EQ(events,
              (std::vector<std::string>{"play long", "play other", "stop long", "stop other"}));
}

TEST_F(SoundManagerTest, NoChannelIsQuietAndLeavesNoEntry) {
    int completions = 0;
    // Starting at 500 ms in a 40 ms sound yields no channel. The call reports that by its result
    // alone, whereas an unregistered id also writes a trace line.
    EXPECT_FALSE(reg->playMusic("short", 1, 1, 0, 500, [&] { ++completions; }));  // past its end
    EXPECT_FALSE(reg->soundIsPlaying("short"));
    run(0.2);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(traced.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(SoundManagerTest, RegisteringNothingLeavesTheIdUnregistered) {
    reg->addSound("none", nullptr);
    EXPECT_FALSE(reg->soundIsAdded("none"));
    reg->addSound("short", nullptr);  // an earlier registration stays
    EXPECT_TRUE(reg->soundIsAdded("short"));
}

TEST_F(SoundManagerTest, RemoveForgetsThePlayingEntryButNotItsChannel) {
    reg->playSound("long");
    reg->removeSound("long");
    EXPECT_FALSE(reg->soundIsAdded("long"));
    EXPECT_FALSE(reg->soundIsPlaying("long"));
    // The channel still sounds, but the registry no longer has an entry that leads to it.
    EXPECT_EQ(audio->playingCount(), 1u);
}

// Every error is one trace line of fixed wording; the call returns and changes nothing.
TEST_F(SoundManagerTest, ErrorsWriteTheirFixedTextAndChangeNothing) {
    const std::string notIn =
        "The sound you are trying to play (nope) is not in the Sound Manager. Try adding it to "
        "the Sound Manager first.";
    struct Case {
        const char* what;
        std::function<void(SoundManager&)> call;
        std::string line;
    };
    // The cases use "nope" for an id that was never registered and "long" for one that is
    // registered but not playing. Queries fall back to 0 and start calls to false.
    const std::vector<Case> cases = {
        {"playMusic", [](SoundManager& r) { EXPECT_FALSE(r.playMusic("nope")); }, notIn},
        {"ResumeMusic", [](SoundManager& r) { EXPECT_FALSE(r.ResumeMusic("nope", 1, 1, 0, 50)); },
         notIn},
        {"playSound", [](SoundManager& r) { EXPECT_FALSE(r.playSound("nope")); }, notIn},
        {"ResumeSound", [](SoundManager& r) { EXPECT_FALSE(r.ResumeSound("nope")); }, notIn},
        {"removeSound", [](SoundManager& r) { r.removeSound("nope"); },
         "The sound you are trying to remove is not in the sound manager"},
        {"setVolume", [](SoundManager& r) { r.setVolume("long", 0.3f); },
         "This sound (id = long ) is not currently playing"},
        {"getSoundVolume", [](SoundManager& r) { EXPECT_EQ(r.getSoundVolume("long"), 0); },
         "You are trying to get a non-existent volume. Play the sound first in order to assign "
         "a volume."},
        {"getSoundChannel", [](SoundManager& r) { EXPECT_EQ(r.getSoundChannel("long"), 0u); },
         "You are trying to get a non-existent channel. Play the sound first in order to "
         "assign a channel."},
        {"getSoundTransform",
         [](SoundManager& r) { EXPECT_EQ(r.getSoundTransform("long").volume, 0); },
         "You are trying to get a non-existent sound transform. Play the sound first in order "
         "to assign a sound transform."},
    };
    // A bystander with an unusual volume: the checks after each call would show if an error had
    // stopped or changed another sound.
    reg->playSound("other", 0.7f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets the comparison below demand exactly one line from the call.
        traced.clear();
        c.call(*reg);
        EXPECT_EQ(traced, std::vector<std::string>{c.line});
        EXPECT_EQ(audio->playingCount(), 1u);
        EXPECT_TRUE(reg->soundIsAdded("long"));
        EXPECT_FLOAT_EQ(reg->getSoundVolume("other"), 0.7f);
    }
}

TEST_F(SoundManagerTest, QuietCallsOnAnIdThatIsNotPlaying) {
    reg->stopSound("long");
    reg->tweenVolume("long", 1, 1);
    reg->tweenVolumeComplex("long", 0, 1, "stop");
    EXPECT_EQ(reg->getPausePos("long"), 0);
    // Goes past the 1 s at which a delayed stop would fire, had one been set for a sound that is
    // not playing.
    run(1.1);
    EXPECT_TRUE(traced.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(SoundManagerTest, CrossFadeStartsTheNewSoundSilentAndStopsTheOld) {
    reg->playSound("long", 1);
    reg->crossFade("long", "other", 1, 0.8f, 1);
    // Checked before any time runs, since the new sound must not be heard at its target volume
    // even at the start.
    EXPECT_FLOAT_EQ(channelVolume("other"), 0);
    run(0.5);
    // Halfway through, the old sound has gone from 1 to 0.5 and the new one from 0 to 0.4 of its
    // 0.8. The old one is stopped once the 1 s is over.
    EXPECT_NEAR(reg->getSoundVolume("long"), 0.5, 1e-4);
    EXPECT_NEAR(reg->getSoundVolume("other"), 0.4, 1e-4);
    run(0.55);
    EXPECT_FALSE(reg->soundIsPlaying("long"));
    EXPECT_FLOAT_EQ(reg->getSoundVolume("other"), 0.8f);
}

TEST_F(SoundManagerTest, MuteSilencesChannelsButKeepsTheirVolumes) {
    reg->playSound("long", 0.7f);
    reg->muteAll();
    EXPECT_TRUE(reg->isMuted());
    // Muting also holds for sounds started while it is on.
    reg->playSound("other", 0.5f);
    // Changed while muted: the channels stay at 0, and unmuting brings back 0.4, not the 0.7 and
    // 0.5 they started with.
    reg->setGlobalVolume(0.4f);
    EXPECT_FLOAT_EQ(channelVolume("long"), 0);
    EXPECT_FLOAT_EQ(channelVolume("other"), 0);
    reg->muteAll(false);
    EXPECT_FLOAT_EQ(channelVolume("long"), 0.4f);
    EXPECT_FLOAT_EQ(channelVolume("other"), 0.4f);
}

TEST_F(SoundManagerTest, RegistryGoneWhileItsSoundsFadeAndPlay) {
    int completions = 0;
    reg->playMusic("short", 1, 1, 0, 0, [&] { ++completions; });
    reg->playSound("long");
    reg->tweenVolumeComplex("long", 0, 0.5, "stop");
    // Destroyed with a completion due at 0.04 s and a fade with a stop due at 0.5 s. The run
    // passes both moments, and neither may reach back into the registry or call the callback.
    reg.reset();
    run(1);
    EXPECT_EQ(completions, 0);
}

}  // namespace
