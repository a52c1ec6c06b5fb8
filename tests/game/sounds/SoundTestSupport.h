#pragma once
// A headless program for the sound tests: application (clock, renderer), the fake audio
// device and the platform, with a frame step that also mixes and delivers completions, a
// trace catcher and a media folder of silent MP3 files written on demand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app.h"
#include "engine/audio.h"
#include "engine/platform.h"
#include "engine/trace.h"

namespace soundtest {

// A sound of `ms` milliseconds of a quiet square wave.
inline eng::SoundPtr makeSound(const std::string& name, double ms) {
    auto s = std::make_shared<eng::SoundData>();
    s->name = name;
    const auto frames = std::size_t(ms * eng::SoundData::kRate / 1000);
    s->samples.resize(frames * eng::SoundData::kChannels);
    for (std::size_t i = 0; i < s->samples.size(); ++i) s->samples[i] = (i / 64) % 2 ? 1000 : -1000;
    return s;
}

// One MPEG-1 Layer III frame (44.1 kHz, 128 kbit/s, mono) is 417 bytes and 1152 samples.
constexpr double kMp3FrameMs = 1152 * 1000.0 / 44100;

// Writes a silent MP3 of `frames` frames (26 ms each); its parent folders are made.
inline void writeSilentMp3(const std::filesystem::path& path, int frames) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const unsigned char header[4] = {0xFF, 0xFB, 0x90, 0xC0};
    const std::vector<char> body(417 - 4, 0);
    for (int i = 0; i < frames; ++i) {
        out.write(reinterpret_cast<const char*>(header), 4);
        out.write(body.data(), std::streamsize(body.size()));
    }
}

class HeadlessSound : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::AppConfig cfg;
        cfg.headless = true;
        app = std::make_unique<eng::App>(cfg);
        audio = eng::AudioEngine::openFake();
        platform.app = app.get();
        platform.audio = audio.get();
        platform.mediaBase = std::filesystem::path(MARROWCREST_MEDIA_DIR).parent_path().string();
        eng::setPlatform(&platform);
        eng::setTraceHook([this](const std::string& line) { traced.push_back(line); }, true);
    }

    void TearDown() override {
        eng::setTraceHook(nullptr);
        eng::setPlatform(nullptr);
        if (!mediaRoot.empty()) std::filesystem::remove_all(mediaRoot);
    }

    // A media folder of its own for this test; the platform's base points at it. Call
    // before making the players, which take the base when they are made.
    std::filesystem::path useOwnMedia() {
        mediaRoot = std::filesystem::temp_directory_path() /
                    ("marrowcrest-sound-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mediaRoot);
        std::filesystem::create_directories(mediaRoot / "media");
        platform.mediaBase = mediaRoot.string();
        return mediaRoot;
    }

    // Frames of `frameMs` until `seconds` have passed: the clock, then the mixer, then the
    // completions, as the game's loop does.
    void run(double seconds, double frameMs = 10) {
        const int frames = int(seconds * 1000 / frameMs + 0.5);
        for (int i = 0; i < frames; ++i) {
            app->step(frameMs / 1000);
            audio->advance(frameMs);
            audio->pump();
        }
    }

    // Frames until `done` holds (at most `limit` seconds); false when it never did.
    bool runUntil(const std::function<bool()>& done, double limit = 10) {
        for (double t = 0; t < limit; t += 0.01) {
            if (done()) return true;
            run(0.01);
        }
        return done();
    }

    bool tracedLine(const std::string& line) const {
        for (const auto& l : traced)
            if (l == line) return true;
        return false;
    }
    bool tracedContaining(const std::string& part) const {
        for (const auto& l : traced)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<eng::App> app;
    std::unique_ptr<eng::AudioEngine> audio;
    eng::Platform platform;
    std::vector<std::string> traced;
    std::filesystem::path mediaRoot;
};

}  // namespace soundtest
