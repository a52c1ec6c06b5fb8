/*
 * Mixes the sounds being played into 16-bit stereo, either when SDL's audio callback asks for
 * samples or, on the fake device, when advance() is called. play() adds a voice, mix() moves the
 * voices forward and puts those whose last play has ended on a finished list, and pump() runs
 * their completion handlers on the caller's thread. The callback shares the voices and that list
 * with the public methods, so one mutex guards them.
 */
#include "audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "trace.h"

namespace eng {

// One sound being played: where it is, how many plays are left and how loud it is.
struct AudioEngine::Voice {
    ChannelId id = 0;
    SoundPtr sound;
    std::size_t startFrame = 0;  // where every play begins
    std::size_t frame = 0;       // next frame to mix
    int playsLeft = 1;           // including the current one
    float volume = 1;
    float pan = 0;
    std::function<void()> onComplete;
    std::unique_ptr<detail::Mp3Stream> stream;  // a streamed sound's decoder, at `frame`
};

struct AudioEngine::Impl {
    // Guards the rest of this struct against the device callback. It is mutable so that const
    // getters such as position() can lock it.
    mutable std::mutex mutex;
    std::vector<Voice> voices;
    // Channels whose last play has ended, in order, waiting for pump().
    std::vector<std::pair<ChannelId, std::function<void()>>> finished;
    // Counts up from 1, which leaves 0 free as play()'s answer for a sound that did not start.
    ChannelId nextId = 1;
    double pendingFrames = 0;  // fake device: fraction of a frame not yet mixed
    // Largest absolute sample mixed since takePeak() last reset it; at most 32768.
    int peak = 0;
    // Voices are summed as floats, so that several loud ones can pass the 16-bit range before the
    // final clamp.
    std::vector<float> mixBuffer;
    std::vector<std::int16_t> streamBuffer;  // what a streamed voice decoded for one mix
    std::vector<std::int16_t> fakeOut;
    SDL_AudioDeviceID device = 0;

    // Call with the mutex held and drop the pointer before unlocking: adding or erasing a voice
    // can move the others in the vector.
    Voice* find(ChannelId id) {
        for (auto& v : voices)
            if (v.id == id) return &v;
        return nullptr;
    }
    const Voice* find(ChannelId id) const {
        for (const auto& v : voices)
            if (v.id == id) return &v;
        return nullptr;
    }

    // Mixes `frames` stereo frames of every voice into `out`. Called with the mutex held.
    void mix(std::int16_t* out, std::size_t frames);

    // Runs on SDL's audio thread. `len` counts bytes, so it is divided by the size of one stereo
    // frame: 4096 bytes are 1024 frames.
    static void callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<Impl*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->mix(reinterpret_cast<std::int16_t*>(stream),
                  std::size_t(len) / (sizeof(std::int16_t) * SoundData::kChannels));
    }
};

namespace {

// NaN would pass through std::clamp unchanged, so non-finite input becomes 0 first: silence for a
// volume, the centre for a pan.
float clampUnit(float v, float lo) {
    if (!std::isfinite(v)) return 0.0f;
    return std::clamp(v, lo, 1.0f);
}

// Balance pan: the centre keeps full volume; one side fades out as the sound moves over.
void panGains(float volume, float pan, float& left, float& right) {
    left = volume * (pan > 0 ? 1 - pan : 1.0f);
    right = volume * (pan < 0 ? 1 + pan : 1.0f);
}

}  // namespace

// Each voice adds its frames to mixBuffer, going back to startFrame as often as its plays allow.
// With 100 frames in the sound, a start at 40 and two plays left, a request for 150 takes 60, then
// 60 again; the voice ends and its last 30 frames stay silent.
void AudioEngine::Impl::mix(std::int16_t* out, std::size_t frames) {
    const std::size_t n = frames * SoundData::kChannels;
    mixBuffer.assign(n, 0.0f);
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& v = *it;
        const std::size_t total = v.sound->frames();
        const std::int16_t* src = v.sound->samples.data();
        // Caps what is decoded in one go; a longer request goes round the loop below in pieces.
        if (v.stream) streamBuffer.resize(std::min<std::size_t>(frames, 4096) * 2);
        float gl, gr;
        panGains(v.volume, v.pan, gl, gr);
        std::size_t done = 0;
        bool ended = false;
        while (done < frames) {
            // v.frame stays below total here, because play() refuses a start at or past the end
            // and the wrap below goes back to that start. So `take` is above zero and the loop
            // moves on.
            std::size_t take = std::min(frames - done, total - v.frame);
            float* dst = mixBuffer.data() + done * 2;
            const std::int16_t* s = nullptr;
            if (v.stream) {
                take = std::min(take, streamBuffer.size() / 2);
                v.stream->read(streamBuffer.data(), take);
                s = streamBuffer.data();
            } else {
                s = src + v.frame * 2;
            }
            for (std::size_t i = 0; i < take; ++i) {
                dst[2 * i] += float(s[2 * i]) * gl;
                dst[2 * i + 1] += float(s[2 * i + 1]) * gr;
            }
            done += take;
            v.frame += take;
            if (v.frame >= total) {
                // playsLeft includes the play that just ended, so a count of 1 ends the voice. On
                // a repeat the decoder has to seek along with v.frame, as the two must name the
                // same position.
                if (--v.playsLeft > 0) {
                    v.frame = v.startFrame;
                    if (v.stream) v.stream->seek(v.startFrame);
                } else {
                    ended = true;
                    break;
                }
            }
        }
        if (ended) {
            // The handler is moved out before the erase destroys the voice, and is not called
            // here: the mutex is held, and a handler that called play() or stop() would lock it
            // again.
            finished.emplace_back(v.id, std::move(v.onComplete));
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The clamp comes before the conversion because a sum outside the 16-bit range would not
        // fit the integer.
        const float s = std::clamp(mixBuffer[i], -32768.0f, 32767.0f);
        const auto q = std::int16_t(std::lrint(s));
        out[i] = q;
        peak = std::max(peak, std::abs(int(q)));
    }
}

AudioEngine::AudioEngine(bool fake) : impl_(std::make_unique<Impl>()), fake_(fake) {}

AudioEngine::~AudioEngine() {
    // Closing the device ends the callbacks before Impl, which they point to, is destroyed. A fake
    // engine has no device and started no subsystem, so it skips both calls.
    if (impl_->device) {
        SDL_CloseAudioDevice(impl_->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::unique_ptr<AudioEngine> AudioEngine::openFake() {
    return std::unique_ptr<AudioEngine>(new AudioEngine(true));
}

std::unique_ptr<AudioEngine> AudioEngine::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        trace(std::string("audio: no sound system (") + SDL_GetError() + "); playing silently");
        return openFake();
    }
    std::unique_ptr<AudioEngine> engine(new AudioEngine(false));
    SDL_AudioSpec want{};
    want.freq = SoundData::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = SoundData::kChannels;
    want.samples = 1024;
    want.callback = &Impl::callback;
    // The callback gets the address of the heap-allocated Impl, which stays the same when the
    // engine's unique_ptr is returned.
    want.userdata = engine->impl_.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        trace(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return openFake();
    }
    engine->impl_->device = dev;
    // SDL opens a device paused; callbacks begin only with this call, after the engine is set up.
    SDL_PauseAudioDevice(dev, 0);
    return engine;
}

ChannelId AudioEngine::play(const SoundPtr& sound, double startMs, int loops, float volume,
                            float pan) {
    if (!sound || sound->frames() == 0) return 0;
    if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
    // The small addition keeps rounding errors from losing a frame: a product of 440.9999999
    // counts as 441.
    const double startFrame = std::floor(startMs * SoundData::kRate / 1000.0 + 1e-6);
    if (startFrame >= double(sound->frames())) return 0;
    std::unique_ptr<detail::Mp3Stream> stream;
    if (sound->streamed()) {
        // Opened here, on the loop, not in the device's callback.
        std::string error;
        stream = detail::Mp3Stream::open(*sound, error);
        if (!stream || !stream->seek(std::size_t(startFrame))) {
            trace("audio: " + sound->name + " does not stream (" + error + ")");
            return 0;
        }
    }
    // Locked only now, so that opening and seeking the decoder does not hold up the mixer.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (impl_->voices.size() >= std::size_t(kMaxVoices)) {
        trace("audio: all " + std::to_string(kMaxVoices) + " voices busy; " + sound->name +
              " not played");
        return 0;
    }
    Voice v;
    v.id = impl_->nextId++;
    v.sound = sound;
    v.startFrame = std::size_t(startFrame);
    v.frame = v.startFrame;
    // `loops` is the total number of plays: 3 plays the sound three times, while 0 or less plays
    // it once.
    v.playsLeft = std::max(loops, 1);
    v.volume = clampUnit(volume, 0);
    v.pan = clampUnit(pan, -1);
    v.stream = std::move(stream);
    impl_->voices.push_back(std::move(v));
    return impl_->voices.back().id;
}

void AudioEngine::stop(ChannelId ch) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto& vs = impl_->voices;
    vs.erase(std::remove_if(vs.begin(), vs.end(), [ch](const Voice& v) { return v.id == ch; }),
             vs.end());
    // A channel that ended but has not reported yet is stopped before it reports.
    auto& f = impl_->finished;
    f.erase(std::remove_if(f.begin(), f.end(), [ch](const auto& e) { return e.first == ch; }),
            f.end());
}

void AudioEngine::stopAll() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->voices.clear();
    impl_->finished.clear();
}

// Turns false once the last frame is mixed, which can be before pump() has run the handler.
bool AudioEngine::isPlaying(ChannelId ch) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->find(ch) != nullptr;
}

void AudioEngine::setVolume(ChannelId ch, float v) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (Voice* voice = impl_->find(ch)) voice->volume = clampUnit(v, 0);
}

float AudioEngine::volume(ChannelId ch) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const Voice* voice = impl_->find(ch);
    return voice ? voice->volume : 0.0f;
}

void AudioEngine::setPan(ChannelId ch, float p) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (Voice* voice = impl_->find(ch)) voice->pan = clampUnit(p, -1);
}

float AudioEngine::pan(ChannelId ch) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const Voice* voice = impl_->find(ch);
    return voice ? voice->pan : 0.0f;
}

// Milliseconds mixed in the current play, counted from its start frame rather than the sound's
// beginning, so it falls back to 0 on each repeat. A channel that is not playing also gives 0.
double AudioEngine::position(ChannelId ch) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const Voice* voice = impl_->find(ch);
    if (!voice) return 0;
    return double(voice->frame - voice->startFrame) * 1000.0 / SoundData::kRate;
}

// Replaces an earlier handler. For a channel that was stopped or already delivered by pump(), `fn`
// is dropped.
void AudioEngine::onComplete(ChannelId ch, std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (Voice* voice = impl_->find(ch)) {
        voice->onComplete = std::move(fn);
        return;
    }
    // Ended between play() and now: the handler still runs when the end is delivered.
    for (auto& e : impl_->finished)
        if (e.first == ch) e.second = std::move(fn);
}

void AudioEngine::pump() {
    std::vector<std::pair<ChannelId, std::function<void()>>> due;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // The swap empties the list under the lock; sounds that end while the handlers run wait
        // for the next pump().
        due.swap(impl_->finished);
    }
    // Outside the lock: a handler may start or stop sounds.
    for (auto& e : due)
        if (e.second) e.second();
}

// Stands in for the device's clock, and does nothing on a real device. The mixed samples are not
// played; what counts is that voices move on, ends are queued and the peak is updated.
void AudioEngine::advance(double ms) {
    if (!fake_ || !std::isfinite(ms) || ms <= 0) return;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->pendingFrames += ms * SoundData::kRate / 1000.0;
    const double whole = std::floor(impl_->pendingFrames + 1e-6);
    // The fraction is carried over: a call worth 705.6 frames mixes 705 and keeps 0.6, so the next
    // such call reaches 706.2 and mixes 706. The lower bound catches the case where the small
    // addition above rounded up past the pending amount.
    impl_->pendingFrames = std::max(0.0, impl_->pendingFrames - whole);
    std::size_t frames = std::size_t(whole);
    // Mix in slices so that a long jump needs no large buffer.
    constexpr std::size_t kSlice = 4096;
    impl_->fakeOut.resize(kSlice * SoundData::kChannels);
    while (frames > 0) {
        const std::size_t n = std::min(frames, kSlice);
        impl_->mix(impl_->fakeOut.data(), n);
        frames -= n;
    }
}

std::size_t AudioEngine::playingCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->voices.size();
}

// Reading resets the peak, so each call covers only what was mixed since the one before.
int AudioEngine::takePeak() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return std::exchange(impl_->peak, 0);
}

}  // namespace eng
