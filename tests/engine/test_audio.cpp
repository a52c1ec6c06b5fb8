/*
 * Checks the mixer and the MP3 decoder. The Fake tests run on an engine whose time moves only when
 * advance is called, so playback comes out the same on each run; an end reached by advance is
 * reported to its handler by a later pump. One further test uses the real device and polls it
 * against a deadline. The Mp3 tests write a WAV into a temporary directory, have lame encode it,
 * then decode or stream the result and compare lengths, levels and samples.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio.h"
#include "engine/trace.h"

using eng::AudioEngine;
using eng::ChannelId;
using eng::SoundData;
using eng::SoundPtr;

namespace {

// A sound of `ms` milliseconds holding constant left and right samples.
SoundPtr tone(double ms, std::int16_t left = 10000, std::int16_t right = 10000) {
    auto s = std::make_shared<SoundData>();
    s->name = "tone";
    // For 10 ms this gives 441 frames and so 882 samples, left before right in each pair. A length
    // of 0 gives an empty sound.
    const auto frames = std::size_t(std::llround(ms * SoundData::kRate / 1000.0));
    for (std::size_t i = 0; i < frames; ++i) {
        s->samples.push_back(left);
        s->samples.push_back(right);
    }
    return s;
}

struct Fake : ::testing::Test {
    std::unique_ptr<AudioEngine> audio = AudioEngine::openFake();
    // Moves time on, then delivers what ended. Tests that look at the gap between an end and its
    // report call advance and pump themselves.
    void step(double ms) {
        audio->advance(ms);
        audio->pump();
    }
};

TEST_F(Fake, PlayCountEndsExactlyAfterTheLastPlay) {
    struct Case {
        int loops;
        double endMs;
    };
    // The count is the total number of plays, not of repeats after the first: 3 times 10 ms ends
    // at 30 ms. A count of 0 or -4 still plays once, so both end at 10 ms.
    for (Case c : {Case{0, 10}, Case{1, 10}, Case{3, 30}, Case{999, 9990}, Case{-4, 10}}) {
        SCOPED_TRACE(c.loops);
        int done = 0;
        ChannelId ch = audio->play(tone(10), 0, c.loops);
        ASSERT_NE(ch, 0u);
        audio->onComplete(ch, [&] { ++done; });
        step(c.endMs - 1);
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(audio->isPlaying(ch));
        audio->advance(1);
        EXPECT_EQ(done, 0) << "delivered only by pump";
        audio->pump();
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(audio->isPlaying(ch));
        step(100);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(Fake, FramesAccumulateAcrossFractionalSteps) {
    // 60 frames per second of 16.67 ms: one second of steps is exactly 44100 frames.
    int done = 0;
    ChannelId ch = audio->play(tone(1000));
    audio->onComplete(ch, [&] { ++done; });
    // Each step is worth 735 frames, but 1000.0 / 60 has no exact binary form, so a mixer that cut
    // each step to whole frames and forgot the rest could fall short of 44100. The part left over
    // has to carry into the next step.
    for (int i = 0; i < 59; ++i) step(1000.0 / 60);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(audio->position(ch), 1000.0 * 59 / 60, 0.03);
    step(1000.0 / 60);
    EXPECT_EQ(done, 1);
}

TEST_F(Fake, EveryPlayStartsAtTheStartPosition) {
    // Starting at 40 ms leaves 60 ms of the 100 for each of the two plays, so the end comes at 120
    // ms: 30 + 40 + 49 + 1. Position counts from the start position, which is why it first reads 0
    // and not 40.
    ChannelId ch = audio->play(tone(100), 40, 2);
    int done = 0;
    audio->onComplete(ch, [&] { ++done; });
    EXPECT_DOUBLE_EQ(audio->position(ch), 0);
    step(30);
    EXPECT_DOUBLE_EQ(audio->position(ch), 30);
    step(40);  // 60 ms per play: 10 ms into the second
    EXPECT_DOUBLE_EQ(audio->position(ch), 10);
    step(49);
    EXPECT_EQ(done, 0);
    step(1);
    EXPECT_EQ(done, 1);
}

TEST_F(Fake, NoChannel) {
    std::vector<std::string> traces;
    eng::setTraceHook([&](const std::string& l) { traces.push_back(l); }, true);
    // These four refusals return 0 without a trace: no sound, a sound with no samples, and a start
    // at or after the end of the sound.
    EXPECT_EQ(audio->play(nullptr), 0u);
    EXPECT_EQ(audio->play(std::make_shared<SoundData>()), 0u);
    EXPECT_EQ(audio->play(tone(100), 100), 0u);
    EXPECT_EQ(audio->play(tone(100), 250), 0u);
    EXPECT_NE(audio->play(tone(100), 99.9), 0u);
    EXPECT_NE(audio->play(tone(100), -5), 0u);
    audio->stopAll();
    for (int i = 0; i < AudioEngine::kMaxVoices; ++i) ASSERT_NE(audio->play(tone(10)), 0u);
    EXPECT_EQ(audio->play(tone(10)), 0u);
    EXPECT_EQ(audio->playingCount(), std::size_t(AudioEngine::kMaxVoices));
    step(10);
    EXPECT_EQ(audio->playingCount(), 0u);
    EXPECT_NE(audio->play(tone(10)), 0u);
    eng::setTraceHook(nullptr);
    EXPECT_EQ(traces.size(), 1u);  // the busy voices
}

TEST_F(Fake, StopNeverCompletesAndRestartResumesAtTheKeptPosition) {
    int done = 0;
    SoundPtr song = tone(1000);
    ChannelId ch = audio->play(song, 0, 999);
    audio->onComplete(ch, [&] { ++done; });
    step(250);
    const double kept = audio->position(ch);
    EXPECT_DOUBLE_EQ(kept, 250);
    audio->stop(ch);
    EXPECT_FALSE(audio->isPlaying(ch));
    EXPECT_EQ(audio->position(ch), 0);
    step(5000);
    EXPECT_EQ(done, 0);

    // A new channel takes up the song at 250 ms, so 750 ms remain and the steps of 100 and 650 use
    // them up. Its position counts from its own start, hence 100 and not 350. The handler stayed
    // with the old channel, so done is still 0 when this one ends.
    ChannelId again = audio->play(song, kept);
    EXPECT_NE(again, ch);
    step(100);
    EXPECT_DOUBLE_EQ(audio->position(again), 100);
    step(650);
    EXPECT_FALSE(audio->isPlaying(again));
    EXPECT_EQ(done, 0);
}

TEST_F(Fake, StopBetweenTheEndAndItsDeliveryReportsNothing) {
    int done = 0;
    ChannelId ch = audio->play(tone(10));
    audio->onComplete(ch, [&] { ++done; });
    // This passes the end of the 10 ms tone, but without a pump the completion is still waiting
    // when stop drops it.
    audio->advance(20);
    audio->stop(ch);
    audio->pump();
    EXPECT_EQ(done, 0);
}

TEST_F(Fake, HandlerAttachedAfterAnEarlyEndStillRuns) {
    int done = 0;
    ChannelId ch = audio->play(tone(10));
    audio->advance(20);
    audio->onComplete(ch, [&] { ++done; });
    audio->pump();
    EXPECT_EQ(done, 1);
}

TEST_F(Fake, HandleOfAFinishedChannelNeverActsOnALaterSound) {
    ChannelId old = audio->play(tone(10));
    step(10);
    // The new id has to differ from the old one even if the engine uses the same voice again.
    // Volume 0.8 and pan 0.25 are there to show whether a call through the old handle reached this
    // sound.
    ChannelId later = audio->play(tone(100), 0, 1, 0.8f, 0.25f);
    ASSERT_NE(later, old);
    audio->setVolume(old, 0);
    audio->setPan(old, -1);
    audio->stop(old);
    audio->onComplete(old, [] { FAIL() << "handler of a finished channel"; });
    EXPECT_FALSE(audio->isPlaying(old));
    EXPECT_EQ(audio->volume(old), 0);
    EXPECT_EQ(audio->pan(old), 0);
    EXPECT_EQ(audio->position(old), 0);
    EXPECT_TRUE(audio->isPlaying(later));
    EXPECT_FLOAT_EQ(audio->volume(later), 0.8f);
    EXPECT_FLOAT_EQ(audio->pan(later), 0.25f);
    step(200);
}

TEST_F(Fake, VolumeAndPanShapeTheMix) {
    // Pan lowers the side it turns away from and leaves the other at full level: at 0.5 the left
    // falls to 5000 while the right stays at 2000, and at 1 only the right's 2000 is heard. A
    // volume of 2 acts as 1, and NaN gives silence.
    struct Case {
        float volume, pan;
        int peak;
    };
    // Left 10000, right 2000: the peak follows the louder side that is still heard.
    const Case cases[] = {
        {1, 0, 10000},  {0.5f, 0, 5000}, {0, 0, 0},     {1, 1, 2000},
        {1, -1, 10000}, {1, 0.5f, 5000}, {2, 0, 10000}, {NAN, 0, 0},
    };
    ChannelId ch = audio->play(tone(10000, 10000, 2000), 0, 999);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.pan);
        audio->setVolume(ch, c.volume);
        audio->setPan(ch, c.pan);
        // Throws away the peak from before the change, so the next reading covers only the 10 ms
        // mixed with the new settings.
        audio->takePeak();
        step(10);
        EXPECT_EQ(audio->takePeak(), c.peak);
    }
    EXPECT_EQ(audio->takePeak(), 0);
}

TEST_F(Fake, VoicesAddUpAndClip) {
    audio->play(tone(100, 20000, 20000));
    audio->play(tone(100, 20000, 20000));
    // The sum of 40000 does not fit 16 bits; it has to stop at 32767 and not wrap round to a
    // negative sample.
    step(10);
    EXPECT_EQ(audio->takePeak(), 32767);
}

TEST_F(Fake, HandlersMayStartSounds) {
    SoundPtr s = tone(10);
    int plays = 0;
    // A std::function, because the lambda has to name itself to attach itself to the next sound.
    // It runs inside pump, so the engine must cope with play and onComplete being called while it
    // delivers.
    std::function<void()> next = [&] {
        if (++plays < 3) audio->onComplete(audio->play(s), next);
    };
    audio->onComplete(audio->play(s), next);
    for (int i = 0; i < 5; ++i) step(10);
    EXPECT_EQ(plays, 3);
}

TEST(AudioDevice, RealDeviceCompletesOnTheLoop) {
    auto audio = AudioEngine::openDevice();
    ASSERT_TRUE(audio);
    // openDevice may hand back a fake engine, whose time does not move by itself, so waiting for
    // an end would be pointless.
    if (audio->isFake()) GTEST_SKIP() << "no audio device";
    int done = 0;
    ChannelId ch = audio->play(tone(50), 0, 2);
    ASSERT_NE(ch, 0u);
    audio->onComplete(ch, [&] { ++done; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (done == 0 && std::chrono::steady_clock::now() < until) {
        audio->setVolume(ch, 0.5f);
        (void)audio->position(ch);
        audio->pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(done, 1);
}

// MP3 decoding of files made here with lame from a generated WAV.
class Mp3 : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "no lame";
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/mc_mp3_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    // A sine of `ms` at `rate` with `channels`, encoded to "<name>.mp3"; with `sweep` its
    // pitch rises all along, so that no two stretches of it are alike.
    std::string makeMp3(const std::string& name, int rate, int channels, int ms,
                        bool sweep = false) {
        const std::string wav = dir + "/" + name + ".wav";
        const std::string mp3 = dir + "/" + name + ".mp3";
        const std::uint32_t frames = std::uint32_t(std::int64_t(rate) * ms / 1000);
        const std::uint32_t bytes = frames * channels * 2;
        std::ofstream f(wav, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        // The RIFF size leaves out its own 8 bytes of tag and length: 4 for WAVE, 24 for the
        // format chunk and 8 for the data header make 36, then come the samples.
        u32(36 + bytes);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(std::uint16_t(channels));
        u32(std::uint32_t(rate));
        u32(std::uint32_t(rate * channels * 2));
        u16(std::uint16_t(channels * 2));
        u16(16);
        f.write("data", 4);
        u32(bytes);
        for (std::uint32_t i = 0; i < frames; ++i) {
            const double t = double(i) / rate;
            // Pitch is the slope of the phase, so the sweep starts at 200 Hz and rises by 1800 Hz
            // a second, reaching 2900 Hz after 1.5 s.
            const double phase = sweep ? 200 * t + 900 * t * t : 440 * t;
            for (int c = 0; c < channels; ++c)
                u16(std::uint16_t(std::int16_t(16000 * std::sin(2 * M_PI * phase))));
        }
        f.close();
        const std::string cmd = "lame --quiet -b 128 '" + wav + "' '" + mp3 + "'";
        // An ASSERT can't be used here, since it returns without a value and this function returns
        // a string.
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return mp3;
    }
    std::string dir;
};

TEST_F(Mp3, DecodesToStereoAtTheMixerRate) {
    struct Case {
        int rate, channels;
    };
    for (Case c : {Case{44100, 2}, Case{44100, 1}, Case{22050, 1}, Case{48000, 2}}) {
        SCOPED_TRACE(testing::Message() << c.rate << "/" << c.channels);
        const std::string name =
            "tone_" + std::to_string(c.rate) + "_" + std::to_string(c.channels);
        SoundPtr s = eng::decodeMp3(makeMp3(name, c.rate, c.channels, 500));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->name, name);
        EXPECT_EQ(s->samples.size() % 2, 0u);
        EXPECT_NEAR(s->lengthMs(), 500, 30);
        int peak = 0;
        for (std::int16_t v : s->samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_NEAR(peak, 16000, 1500);
        // Both sides carry the tone.
        EXPECT_EQ(s->samples[s->samples.size() / 2 & ~std::size_t(1)],
                  s->samples[(s->samples.size() / 2 & ~std::size_t(1)) + 1]);
    }
}

TEST_F(Mp3, BadInputGivesNullAndATrace) {
    std::vector<std::string> traces;
    eng::setTraceHook([&](const std::string& l) { traces.push_back(l); }, true);
    const std::string good = makeMp3("good", 44100, 2, 200);
    std::ifstream in(good, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<unsigned char> noise(4000);
    // A fixed formula gives the same bytes on each run. Values stay at 250 or below, so the 0xFF
    // that opens an MP3 frame header cannot turn up by chance.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = (unsigned char)(i * 7919 % 251);

    EXPECT_FALSE(eng::decodeMp3(dir + "/missing.mp3"));
    EXPECT_FALSE(eng::decodeMp3Memory({}, "empty"));
    EXPECT_FALSE(eng::decodeMp3Memory(noise, "noise"));
    EXPECT_FALSE(eng::decodeMp3Memory({'I', 'D', '3'}, "stub"));
    // A cut file keeps what decodes.
    std::vector<unsigned char> half(bytes.begin(), bytes.begin() + bytes.size() / 2);
    // Half of a 200 ms file gives about 100 ms, hence the limits of 50 and 150. This call must
    // leave no trace: the four counted below belong to the four refusals above.
    SoundPtr part = eng::decodeMp3Memory(half, "half");
    eng::setTraceHook(nullptr);
    EXPECT_EQ(traces.size(), 4u);
    ASSERT_TRUE(part);
    EXPECT_GT(part->lengthMs(), 50);
    EXPECT_LT(part->lengthMs(), 150);
}

// A piece streamed from its file's bytes, or from the file itself, plays exactly the samples
// of the piece decoded whole: the same length, the same frames after a seek to any place (on
// and beside the decoder's frame edges), and through the mixer the same positions, loops
// and end. A piece read from its file holds none of it; gone from the disk since, it does
// not play, with a trace.
TEST_F(Mp3, StreamedSoundPlaysTheSamplesOfTheDecodedOne) {
    const std::string file = makeMp3("sweep", 44100, 2, 1500, true);
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    SoundPtr whole = eng::detail::decodeMp3Bytes(bytes, "sweep", error);
    ASSERT_TRUE(whole) << error;
    // The last field is what bytes() should report: the size of the encoded data when the sound
    // keeps it, 0 when it reads from disk. The file form is used again by index after the loop, so
    // the order of the two matters.
    const struct Form {
        const char* what;
        SoundPtr sound;
        std::size_t held;
    } forms[] = {
        {"from its bytes", eng::detail::streamMp3Bytes(bytes, "sweep", error), bytes.size()},
        {"from its file", eng::detail::streamMp3File(file, "sweep", error), 0}};
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        const SoundPtr& streamed = form.sound;
        ASSERT_TRUE(streamed) << error;
        ASSERT_TRUE(streamed->streamed());
        EXPECT_TRUE(streamed->samples.empty());
        ASSERT_EQ(streamed->frames(), whole->frames());
        EXPECT_EQ(streamed->bytes(), form.held);

        const std::size_t n = whole->frames();
        for (std::size_t at : {std::size_t(0), std::size_t(1), std::size_t(1151), std::size_t(1152),
                               std::size_t(1153), n / 2, n - 10}) {
            SCOPED_TRACE(at);
            auto stream = eng::detail::Mp3Stream::open(*streamed, error);
            ASSERT_TRUE(stream) << error;
            ASSERT_TRUE(stream->seek(at));
            // Up to 3000 frames, 40 more than the piece has left when it ends sooner.
            const std::size_t ask = std::min<std::size_t>(3000, n - at + 40);
            const std::size_t want = std::min(ask, n - at);
            // Filled with 1, so that the zeros checked after the end must have been written by
            // read.
            std::vector<std::int16_t> got(ask * 2, 1);
            EXPECT_EQ(stream->read(got.data(), ask), want);
            EXPECT_TRUE(std::equal(got.begin(), got.begin() + std::ptrdiff_t(want * 2),
                                   whole->samples.begin() + std::ptrdiff_t(at * 2)));
            EXPECT_TRUE(std::all_of(got.begin() + std::ptrdiff_t(want * 2), got.end(),
                                    [](std::int16_t v) { return v == 0; }));
        }

        // Three plays from 400 ms, side by side in two mixers, stepped unevenly.
        auto a = AudioEngine::openFake(), b = AudioEngine::openFake();
        int endsA = 0, endsB = 0;
        const ChannelId ca = a->play(whole, 400, 3), cb = b->play(streamed, 400, 3);
        a->onComplete(ca, [&] { ++endsA; });
        b->onComplete(cb, [&] { ++endsB; });
        // Steps run from 3 to 31 ms in a scattered order, about 17 on average, so 400 of them
        // cover the roughly 3.3 s of three plays twice over. The bound also stops the loop if an
        // end does not come.
        for (int i = 0; i < 400 && (a->isPlaying(ca) || b->isPlaying(cb)); ++i) {
            const double ms = 3 + (i * 37) % 29;
            a->advance(ms);
            b->advance(ms);
            a->pump();
            b->pump();
            ASSERT_EQ(a->isPlaying(ca), b->isPlaying(cb)) << i;
            ASSERT_EQ(a->position(ca), b->position(cb)) << i;
            ASSERT_EQ(a->takePeak(), b->takePeak()) << i;
        }
        EXPECT_EQ(endsA, 1);
        EXPECT_EQ(endsB, 1);
    }
    std::vector<std::string> traces;
    eng::setTraceHook([&](const std::string& l) { traces.push_back(l); }, true);
    std::filesystem::remove(file);
    EXPECT_EQ(AudioEngine::openFake()->play(forms[1].sound), ChannelId(0));
    eng::setTraceHook(nullptr);
    EXPECT_EQ(traces.size(), 1u);

    // Anything but 44100 Hz is decoded whole, resampled as before.
    std::ifstream low(makeMp3("low", 22050, 1, 300), std::ios::binary);
    SoundPtr resampled = eng::detail::streamMp3Bytes(
        std::vector<unsigned char>((std::istreambuf_iterator<char>(low)), {}), "low", error);
    ASSERT_TRUE(resampled);
    EXPECT_FALSE(resampled->streamed());
    EXPECT_NEAR(resampled->lengthMs(), 300, 30);
}

}  // namespace
