#pragma once
// The sound registry: loaded sounds under short ids, and the sounds that play now, one
// entry per id. Starts, stops, sets and fades the volume of a playing sound by its id and
// reports its playback position. The effects player and the music player each own one.
//
// Asking for a sound it does not have writes a fixed error text to the trace and changes
// nothing; the caller goes on. Fades and delayed stops run on the animation clock under
// the registry's own owner, so no scene can drop them by leaving; clearing the whole clock
// still does.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/clock.h"

class SoundManager {
  public:
    using Callback = std::function<void()>;
    // Sees every start ("play") and every stop ("stop") by id; for tests and the play
    // driver.
    using Observer = std::function<void(const std::string& id, const std::string& what)>;

    struct PlayingEntry {
        eng::ChannelId channel = 0;
        eng::SoundPtr sound;
        float volume = 1;          // what the sound is meant to play at
        double position = 0;       // start position, then the last getPausePos, in ms
        double startPosition = 0;  // where each play of this start begins, in ms
    };
    struct SoundTransform {
        float volume = 0;
        float pan = 0;
    };

    // Uses the platform's audio engine and animation clock.
    SoundManager();
    SoundManager(eng::AudioEngine& audio, eng::Clock& clock);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The shared registry, made on the first call.
    static SoundManager& getInstance();
    // Drops both maps; the registry is not meant to be used afterwards.
    void clear();

    // Registers `sound` under `id`, replacing any earlier one; a null sound registers
    // nothing.
    void addSound(const std::string& id, eng::SoundPtr sound);
    // Unregisters `id` and forgets its playing entry without stopping its channel.
    void removeSound(const std::string& id);
    bool soundIsAdded(const std::string& id) const;
    bool soundIsPlaying(const std::string& id) const;

    // Starts a registered sound. `repetitions` 0 and 1 play once, n plays n times back to
    // back; `position` is where each play starts, in ms. The callback runs when the last
    // play ends (never after a stop), also when the id was started again meanwhile.
    // True when the sound started; false for an unregistered id (traced) or no channel.
    bool playMusic(const std::string& id, float volume = 1, int repetitions = 1, float panning = 0,
                   double position = 0, Callback callback = {});
    bool ResumeMusic(const std::string& id, float volume = 1, int repetitions = 1,
                     float panning = 0, double position = 0, Callback callback = {});
    bool playSound(const std::string& id, float volume = 1, int repetitions = 1, float panning = 0,
                   double position = 0);
    bool ResumeSound(const std::string& id, float volume = 1, int repetitions = 1,
                     float panning = 0, double position = 0);

    // Stops the channel of a playing id and removes its entry; nothing otherwise.
    void stopSound(const std::string& id);
    void stopAllSounds();

    void setVolume(const std::string& id, float volume);
    // Linear fade of a playing id's volume over `tweenDuration` seconds; nothing when the
    // id is not playing. The fade keeps the entry it began with.
    void tweenVolume(const std::string& id, float volume = 0, double tweenDuration = 2);
    // As tweenVolume; with onCompleteFunction "stop" whatever plays under `id` is stopped
    // when the fade's time is over.
    void tweenVolumeComplex(const std::string& id, float volume = 0, double tweenDuration = 2,
                            const std::string& onCompleteFunction = "");
    void crossFade(const std::string& fadeOutId, const std::string& fadeInId,
                   double tweenDuration = 2, float fadeInVolume = 1, int fadeInRepetitions = 1);
    // Sets every sound playing now to `volume`; later starts use their own volume.
    void setGlobalVolume(float volume);
    void muteAll(bool mute = true);

    // The playing id's position within its current play, kept in its entry; 0 when the
    // id is not playing.
    double getPausePos(const std::string& id);
    // 0 (and a trace line) when the id is not playing.
    eng::ChannelId getSoundChannel(const std::string& id);
    SoundTransform getSoundTransform(const std::string& id);
    float getSoundVolume(const std::string& id);
    bool isMuted() const { return muted_; }

    const std::map<std::string, eng::SoundPtr>& sounds() const { return sounds_; }
    // The playing entry of `id`, or null.
    const PlayingEntry* currPlayingSound(const std::string& id) const;

    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // The fixed error texts.
    static std::string playErrorText(const std::string& id);
    static std::string removeErrorText();
    static std::string notPlayingErrorText(const std::string& id);
    static std::string volumeErrorText();
    static std::string channelErrorText();
    static std::string transformErrorText();

  private:
    using EntryPtr = std::shared_ptr<PlayingEntry>;

    bool start(const std::string& id, float volume, int repetitions, float panning, double position,
               Callback callback, bool music);
    void onChannelComplete(eng::ChannelId channel, const Callback& callback);
    void fade(const EntryPtr& entry, float volume, double seconds);
    void notify(const std::string& id, const char* what);

    eng::AudioEngine* audio_;
    eng::Clock* clock_;
    eng::OwnerId owner_;
    std::map<std::string, eng::SoundPtr> sounds_;
    std::map<std::string, EntryPtr> currPlayingSounds_;
    bool muted_ = false;
    Observer observer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
