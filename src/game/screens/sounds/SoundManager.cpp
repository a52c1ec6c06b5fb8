/*
 * Keeps sounds by id and, for each id, an entry for the channel started last. The play and resume
 * operations all go through start, which opens the channel, records the entry and hooks up its
 * completion; stopping, volume changes and queries then find the channel through that entry. An
 * entry holds the wanted volume, which stays apart from the channel's real volume while everything
 * is muted. Fades and delayed stops run on the clock and check alive_ before they touch the
 * registry.
 */
#include "screens/sounds/SoundManager.h"

#include <vector>

#include "engine/platform.h"
#include "engine/trace.h"

// Reads the platform at construction, so the platform's audio engine and clock must exist before a
// registry is made.
SoundManager::SoundManager() : SoundManager(*eng::platform().audio, eng::platform().clock()) {}

// Keeps plain pointers to both, so they must outlive every call that uses them. The owner token is
// passed along with each tween and delayed call made here.
SoundManager::SoundManager(eng::AudioEngine& audio, eng::Clock& clock)
    : audio_(&audio), clock_(&clock), owner_(clock.newOwner()) {}

// The audio engine and the clock may already be gone when the registry goes (the
// application tears them down first), so nothing here touches them: pending fades are tied
// to `alive_` and lapse, and completions and delayed stops check it.
SoundManager::~SoundManager() = default;

// Created at the first call. Registries held as members elsewhere, like those of the music and
// effect players, share nothing with it.
SoundManager& SoundManager::getInstance() {
    static SoundManager instance;
    return instance;
}

// Forgets the records without stopping any channel and without telling the observer; call
// stopAllSounds first if silence is wanted.
void SoundManager::clear() {
    sounds_.clear();
    currPlayingSounds_.clear();
}

std::string SoundManager::playErrorText(const std::string& id) {
    return "The sound you are trying to play (" + id +
           ") is not in the Sound Manager. Try adding it to the Sound Manager first.";
}

std::string SoundManager::removeErrorText() {
    return "The sound you are trying to remove is not in the sound manager";
}

std::string SoundManager::notPlayingErrorText(const std::string& id) {
    return "This sound (id = " + id + " ) is not currently playing";
}

std::string SoundManager::volumeErrorText() {
    return "You are trying to get a non-existent volume. Play the sound first in order to "
           "assign a volume.";
}

std::string SoundManager::channelErrorText() {
    return "You are trying to get a non-existent channel. Play the sound first in order to "
           "assign a channel.";
}

std::string SoundManager::transformErrorText() {
    return "You are trying to get a non-existent sound transform. Play the sound first in "
           "order to assign a sound transform.";
}

// A null sound is ignored, so a lookup in sounds_ never yields null. An id already present gets
// the new sound, while a running entry keeps its own pointer to the old one.
void SoundManager::addSound(const std::string& id, eng::SoundPtr sound) {
    if (!sound) return;
    sounds_[id] = std::move(sound);
}

void SoundManager::removeSound(const std::string& id) {
    if (!soundIsAdded(id)) {
        eng::trace(removeErrorText());
        return;
    }
    // Only the records go; the channel isn't stopped. Erasing an id that isn't playing does
    // nothing.
    sounds_.erase(id);
    currPlayingSounds_.erase(id);
}

bool SoundManager::soundIsAdded(const std::string& id) const {
    return sounds_.count(id) > 0;
}

// True from a successful start until the sound completes, is stopped, removed or cleared. A sound
// faded to silence still counts as playing.
bool SoundManager::soundIsPlaying(const std::string& id) const {
    return currPlayingSounds_.count(id) > 0;
}

// The pointer is borrowed: it may dangle once the id is started again, stopped or completes, so it
// shouldn't be kept.
const SoundManager::PlayingEntry* SoundManager::currPlayingSound(const std::string& id) const {
    auto it = currPlayingSounds_.find(id);
    return it == currPlayingSounds_.end() ? nullptr : it->second.get();
}

// Differs from playSound only in that the completion callback is kept.
bool SoundManager::playMusic(const std::string& id, float volume, int repetitions, float panning,
                             double position, Callback callback) {
    return start(id, volume, repetitions, panning, position, std::move(callback), true);
}

bool SoundManager::ResumeMusic(const std::string& id, float volume, int repetitions, float panning,
                               double position, Callback callback) {
    return start(id, volume, repetitions, panning, position, std::move(callback), true);
}

bool SoundManager::playSound(const std::string& id, float volume, int repetitions, float panning,
                             double position) {
    return start(id, volume, repetitions, panning, position, {}, false);
}

bool SoundManager::ResumeSound(const std::string& id, float volume, int repetitions, float panning,
                               double position) {
    return start(id, volume, repetitions, panning, position, {}, false);
}

bool SoundManager::start(const std::string& id, float volume, int repetitions, float panning,
                         double position, Callback callback, bool music) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) {
        eng::trace(playErrorText(id));
        return false;
    }
    const eng::SoundPtr sound = it->second;
    // While muted the channel opens at 0, but the entry below records the requested volume, so
    // unmuting can restore it.
    const eng::ChannelId channel =
        audio_->play(sound, position, repetitions, muted_ ? 0.0f : volume, panning);
    if (channel == 0) return false;  // no channel: nothing plays, nothing ever completes

    std::weak_ptr<int> alive = alive_;
    if (!music) callback = {};
    // Completion is bound to the channel and not to the id, because the id may have been started
    // again by then.
    audio_->onComplete(channel, [this, alive, channel, callback] {
        if (alive.lock()) onChannelComplete(channel, callback);
    });
    // A restart replaces the entry and leaves the older channel playing. The position is stored
    // twice: startPosition stays fixed, while getPausePos updates the other.
    currPlayingSounds_[id] =
        std::make_shared<PlayingEntry>(PlayingEntry{channel, sound, volume, position, position});
    // Comes after the entry is stored, so an observer that asks already finds the sound playing.
    notify(id, "play");
    return true;
}

void SoundManager::onChannelComplete(eng::ChannelId channel, const Callback& callback) {
    // The callback first: it may read or change what plays (the music player clears its
    // current song), and the finished entry must still be there while it runs.
    if (callback) callback();
    // Searches by channel. If an id was started on channel 4 and again on channel 5, the end of 4
    // matches nothing and the entry for 5 stays. The observer isn't told of a natural end.
    for (auto it = currPlayingSounds_.begin(); it != currPlayingSounds_.end();) {
        if (it->second->channel == channel)
            it = currPlayingSounds_.erase(it);
        else
            ++it;
    }
}

void SoundManager::stopSound(const std::string& id) {
    auto it = currPlayingSounds_.find(id);
    if (it == currPlayingSounds_.end()) return;
    // Copied out first, since erasing may free the entry. The entry is gone before the observer
    // hears "stop".
    const eng::ChannelId channel = it->second->channel;
    currPlayingSounds_.erase(it);
    audio_->stop(channel);
    notify(id, "stop");
}

// Collects the ids first, because stopSound erases from the map and would invalidate a loop
// running over it.
void SoundManager::stopAllSounds() {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : currPlayingSounds_) ids.push_back(id);
    for (const auto& id : ids) stopSound(id);
}

void SoundManager::setVolume(const std::string& id, float volume) {
    auto it = currPlayingSounds_.find(id);
    if (it == currPlayingSounds_.end()) {
        eng::trace(notPlayingErrorText(id));
        return;
    }
    // Recorded even while muted, so that it takes effect on unmuting.
    it->second->volume = volume;
    if (!muted_) audio_->setVolume(it->second->channel, volume);
}

void SoundManager::fade(const EntryPtr& entry, float volume, double seconds) {
    // From the volume it has now, not at the clock's next step, when another fade may
    // already have moved it.
    const float from = entry->volume;
    std::weak_ptr<int> alive = alive_;
    // The step holds the entry itself, so a fade stays with the start it was made for even if the
    // id is started again. From 0 to 0.5 over 2 seconds, the linear ease gives 0.25 after 1
    // second. While muted only the recorded volume moves.
    clock_->tween(
        owner_, [from] { return from; },
        [this, alive, entry](float v) {
            if (!alive.lock()) return;
            entry->volume = v;
            if (!muted_) audio_->setVolume(entry->channel, v);
        },
        volume, seconds, eng::Ease::Linear, {}, std::weak_ptr<void>(alive_));
}

// An id that isn't playing is skipped without a trace line, unlike in setVolume.
void SoundManager::tweenVolume(const std::string& id, float volume, double tweenDuration) {
    auto it = currPlayingSounds_.find(id);
    if (it == currPlayingSounds_.end()) return;
    fade(it->second, volume, tweenDuration);
}

void SoundManager::tweenVolumeComplex(const std::string& id, float volume, double tweenDuration,
                                      const std::string& onCompleteFunction) {
    auto it = currPlayingSounds_.find(id);
    if (it == currPlayingSounds_.end()) return;
    fade(it->second, volume, tweenDuration);
    // Only the exact word "stop" has an effect; with other text the sound stays at the target
    // volume and keeps its channel.
    if (onCompleteFunction == "stop") {
        std::weak_ptr<int> alive = alive_;
        clock_->delayedCall(owner_, tweenDuration, [this, alive, id] {
            if (alive.lock()) stopSound(id);
        });
    }
}

// A sound already playing fades in from its present volume, and fadeInRepetitions then goes
// unused. If the start fails, the fade-out still runs.
void SoundManager::crossFade(const std::string& fadeOutId, const std::string& fadeInId,
                             double tweenDuration, float fadeInVolume, int fadeInRepetitions) {
    if (!soundIsPlaying(fadeInId)) playSound(fadeInId, 0, fadeInRepetitions);
    tweenVolume(fadeOutId, 0, tweenDuration);
    tweenVolume(fadeInId, fadeInVolume, tweenDuration);
    // No stop is scheduled when there was nothing to fade out; otherwise it could cut off a later
    // start of that id.
    if (soundIsPlaying(fadeOutId)) {
        std::weak_ptr<int> alive = alive_;
        clock_->delayedCall(owner_, tweenDuration, [this, alive, fadeOutId] {
            if (alive.lock()) stopSound(fadeOutId);
        });
    }
}

// Reaches only what plays now; later starts use the volume they are given.
void SoundManager::setGlobalVolume(float volume) {
    for (auto& [id, entry] : currPlayingSounds_) {
        entry->volume = volume;
        if (!muted_) audio_->setVolume(entry->channel, volume);
    }
}

void SoundManager::muteAll(bool mute) {
    for (auto& [id, entry] : currPlayingSounds_)
        audio_->setVolume(entry->channel, mute ? 0.0f : entry->volume);
    muted_ = mute;
}

// A sound started at 30000 ms whose channel has run 5000 ms gives 35000. An id that isn't playing
// gives 0, the beginning.
double SoundManager::getPausePos(const std::string& id) {
    auto it = currPlayingSounds_.find(id);
    if (it == currPlayingSounds_.end()) return 0;
    // The channel counts from where this start began; the position asked for here is in
    // the sound, so that a resume from it and a later pause keep their place.
    it->second->position = it->second->startPosition + audio_->position(getSoundChannel(id));
    return it->second->position;
}

// Returns 0 for no channel, the same value a failed start gets from the audio engine.
eng::ChannelId SoundManager::getSoundChannel(const std::string& id) {
    auto it = currPlayingSounds_.find(id);
    if (it == currPlayingSounds_.end()) {
        eng::trace(channelErrorText());
        return 0;
    }
    return it->second->channel;
}

// Asks the channel itself, so while muted the volume here is the silenced one, whereas
// getSoundVolume gives the recorded one.
SoundManager::SoundTransform SoundManager::getSoundTransform(const std::string& id) {
    auto it = currPlayingSounds_.find(id);
    if (it == currPlayingSounds_.end()) {
        eng::trace(transformErrorText());
        return {};
    }
    return {audio_->volume(it->second->channel), audio_->pan(it->second->channel)};
}

float SoundManager::getSoundVolume(const std::string& id) {
    auto it = currPlayingSounds_.find(id);
    if (it == currPlayingSounds_.end()) {
        eng::trace(volumeErrorText());
        return 0;
    }
    return it->second->volume;
}

void SoundManager::notify(const std::string& id, const char* what) {
    if (observer_) {
        // Calling the copy keeps the running function alive if the member is overwritten during
        // the call.
        auto observer = observer_;  // the observer may replace itself
        observer(id, what);
    }
}
