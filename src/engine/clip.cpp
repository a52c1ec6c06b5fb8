/*
 * Steps through a list of textures at a given frame rate. The clock hands elapsed seconds to
 * advanceTime, which banks them in time_, turns them into whole frame steps and shows the result
 * through setCurrentFrame. A clip that does not loop halts on its last frame, then reports
 * completion, first to the onComplete callback and then as a Complete event.
 */
#include <algorithm>
#include <cmath>

#include "display.h"

namespace eng {

MovieClip::MovieClip(std::vector<TexturePtr> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()), frames_(std::move(frames)), fps_(fps) {}

void MovieClip::play() {
    if (frames_.empty()) return;
    // A finished clip starts again from its first frame.
    if (isComplete()) setCurrentFrame(0);
    playing_ = true;
}

void MovieClip::pause() {
    playing_ = false;
}

void MovieClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

void MovieClip::setCurrentFrame(int i) {
    if (frames_.empty()) return;
    current_ = std::clamp(i, 0, numFrames() - 1);
    time_ = 0;
    setTexture(frames_[std::size_t(current_)]);
}

void MovieClip::nextFrame() {
    if (frames_.empty()) return;
    setCurrentFrame((current_ + 1) % numFrames());
}

bool MovieClip::isComplete() const {
    return !loop_ && !frames_.empty() && current_ == numFrames() - 1;
}

void MovieClip::advanceTime(double seconds) {
    if (!playing_ || frames_.empty() || !(seconds > 0)) return;
    const int n = numFrames();
    bool finished = false;
    if (!loop_ && current_ == n - 1) {
        finished = true;  // already on the last frame when play began
    } else if (fps_ > 0 && std::isfinite(fps_)) {
        const double frameTime = 1.0 / fps_;
        time_ += seconds;
        const double steps = std::floor(time_ / frameTime);
        if (steps >= 1) {
            // Only whole frames are spent: at 10 fps, 0.25 s makes two steps and leaves about 0.05
            // s for the next call.
            time_ -= steps * frameTime;
            int next;
            if (loop_) {
                next = int(std::fmod(double(current_) + steps, double(n)));
            } else {
                next = int(std::min(double(current_) + steps, double(n - 1)));
                finished = next == n - 1;
            }
            // setCurrentFrame zeroes time_, so the unspent remainder is put back after it.
            const double keep = time_;
            setCurrentFrame(next);
            time_ = finished ? 0 : keep;
        }
    }
    if (!finished) return;
    // Cleared before the handlers run, so one that calls play() leaves the clip playing.
    playing_ = false;
    // The clip may be released by its own completion.
    auto self = weak_from_this().lock();
    if (auto done = onComplete) done();
    Event e(EventType::Complete);
    dispatchEvent(e);
}

}  // namespace eng
