#pragma once
// Sound playback: decoded sounds mixed by ourselves in one SDL audio callback (or, for
// tests, a fake device that mixes only when told how much time has passed). Starting a
// sound gives a channel; a channel reports completion once, when its last play ends,
// never when it is stopped. Completions are delivered on the frame loop by pump().
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// Interleaved signed 16-bit stereo PCM at 44100 Hz, decoded whole; or a streamed sound,
// decoded while it plays, `streamFrames` long: from the bytes of its MP3 file, or from the
// file itself (`file`, read as it plays; nothing of it is held).
struct SoundData {
    std::string name;
    std::vector<std::int16_t> samples;
    std::vector<unsigned char> mp3;
    std::string file;
    std::size_t streamFrames = 0;
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    bool streamed() const { return !mp3.empty() || !file.empty(); }
    std::size_t frames() const { return streamed() ? streamFrames : samples.size() / kChannels; }
    double lengthMs() const { return frames() * 1000.0 / kRate; }
    std::size_t bytes() const { return samples.size() * sizeof(std::int16_t) + mp3.size(); }
};
using SoundPtr = std::shared_ptr<const SoundData>;

// Bytes of every sound decoded or read for streaming that is still held somewhere.
std::size_t soundBytesInUse();

namespace detail {
// A decoder over the bytes of an MP3 file held elsewhere (they must outlive it), or over
// the file itself.
class Mp3Stream {
  public:
    static std::unique_ptr<Mp3Stream> open(const std::vector<unsigned char>& bytes,
                                           std::string& error);
    static std::unique_ptr<Mp3Stream> openFile(const std::string& path, std::string& error);
    // A streamed sound's decoder, from wherever it streams.
    static std::unique_ptr<Mp3Stream> open(const SoundData& sound, std::string& error);
    ~Mp3Stream();
    bool seek(std::size_t frame);
    // Fills `frames` stereo frames: decoded ones first, silence after the end. Gives how
    // many were decoded; `rate`, when given, is set to the decoder's rate once known.
    std::size_t read(std::int16_t* out, std::size_t frames, long* rate = nullptr);

  private:
    Mp3Stream();
    struct Impl;
    static std::unique_ptr<Mp3Stream> make(const std::function<bool(Impl&)>& openWith,
                                           std::string& error);
    std::unique_ptr<Impl> impl_;
};
// A streamed sound of an MP3 file at 44100 Hz; a file at any other rate is decoded whole.
SoundPtr streamMp3Bytes(std::vector<unsigned char> bytes, const std::string& name,
                        std::string& error);
// The same, read from the file `path` while it plays: only its name is held.
SoundPtr streamMp3File(const std::string& path, const std::string& name, std::string& error);
SoundPtr decodeMp3Bytes(const std::vector<unsigned char>& bytes, const std::string& name,
                        std::string& error);
}  // namespace detail

// Decodes an MP3 file (resampled to 44100 Hz stereo); null and a trace line on failure.
SoundPtr decodeMp3(const std::string& path);
SoundPtr decodeMp3Memory(const std::vector<unsigned char>& bytes, const std::string& name);

using ChannelId = std::uint64_t;  // 0 is no channel

class AudioEngine {
  public:
    // The real device (SDL audio); falls back to the fake one when no device opens.
    static std::unique_ptr<AudioEngine> openDevice();
    // Mixes only in advance(); for tests and headless runs.
    static std::unique_ptr<AudioEngine> openFake();
    ~AudioEngine();

    // startMs: where each play starts; loops: 0 and 1 play once, n plays n times.
    // Returns 0 when no channel can be opened (null sound, start beyond the end, or all
    // voices busy).
    ChannelId play(const SoundPtr& sound, double startMs = 0, int loops = 0, float volume = 1,
                   float pan = 0);
    void stop(ChannelId ch);  // no completion
    void stopAll();
    bool isPlaying(ChannelId ch) const;
    void setVolume(ChannelId ch, float v);  // 0..1, clamped
    float volume(ChannelId ch) const;       // 0 for a channel that is not playing
    void setPan(ChannelId ch, float p);     // -1..1, clamped
    float pan(ChannelId ch) const;
    // Position within the current play, in ms; 0 for a channel that is not playing.
    double position(ChannelId ch) const;
    // Replaces the completion handler of a playing channel.
    void onComplete(ChannelId ch, std::function<void()> fn);

    // Delivers due completions (call from the frame loop).
    void pump();
    // Fake device: mixes `ms` of audio now. Real device: does nothing.
    void advance(double ms);
    bool isFake() const { return fake_; }
    std::size_t playingCount() const;
    // Peak absolute sample of everything the fake device mixed since the last call.
    int takePeak();

    static constexpr int kMaxVoices = 64;

  private:
    AudioEngine(bool fake);
    struct Voice;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool fake_;
};

}  // namespace eng
