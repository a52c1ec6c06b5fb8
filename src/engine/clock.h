#pragma once
// The animation clock: tweens, delayed calls and per-frame steps, advanced by the frame
// loop. Every entry belongs to an owner (0 = nobody in particular), so a scene can drop
// everything it put on the clock at once; purge() drops everything of everybody. Entries
// advance in the order they were added. Callbacks may add or remove entries or release
// their own target while the clock advances.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display.h"

namespace eng {

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, EaseOutBounce };
// "linear", "easeIn", "easeOut", "easeInOut", "easeOutBounce"; anything else is linear.
Ease easeByName(const std::string& name);
float applyEase(Ease e, float t);  // t in 0..1; 0 and 1 map to themselves

using OwnerId = std::uint64_t;
using EntryId = std::uint64_t;  // 0 is never an entry
constexpr OwnerId kNoOwner = 0;

enum class Prop { X, Y, Alpha, Rotation, ScaleX, ScaleY };

class Clock {
  public:
    Clock();
    ~Clock();

    OwnerId newOwner();

    // Tween of any numeric property given by getter and setter. The start value is read at
    // the tween's first advance. `alive` (optional) ties the tween to an object: once it
    // has expired the tween is dropped without completion.
    EntryId tween(OwnerId owner, std::function<float()> get, std::function<void(float)> set,
                  float to, double seconds, Ease ease = Ease::Linear,
                  std::function<void()> onComplete = {}, std::weak_ptr<void> alive = {});
    // Tween of a display property; held weakly, dropped when the object is gone.
    EntryId tween(OwnerId owner, const DisplayPtr& obj, Prop prop, float to, double seconds,
                  Ease ease = Ease::Linear, std::function<void()> onComplete = {});

    EntryId delayedCall(OwnerId owner, double seconds, std::function<void()> fn);
    // Runs every advance with the elapsed seconds, until removed.
    EntryId onFrame(OwnerId owner, std::function<void(double)> step);
    // Advances a clip (or anything animatable) every frame while it lives.
    EntryId add(OwnerId owner, const std::shared_ptr<Animatable>& a);

    void remove(EntryId id);  // no completion
    bool contains(EntryId id) const;
    void removeOwner(OwnerId owner);  // everything of one owner, no completions
    // What one owner has on the clock: each entry, whether it ends by itself (a tween or a
    // delayed call; per-frame steps and clips run until removed) and the seconds until it
    // does (a tween not yet started counts its whole length).
    struct Pending {
        EntryId id = 0;
        bool ends = false;
        double left = 0;
    };
    std::vector<Pending> pending(OwnerId owner) const;
    void purge();  // everything, no completions
    std::size_t size() const;

    void advanceTime(double seconds);
    double elapsed() const { return elapsed_; }
    // True while any entry is on the clock (the loop must keep drawing).
    bool busy() const { return size() > 0; }
    // How long the frame loop may wait before it advances the clock again, `frame` at the
    // least. Only fades leave room: while nothing but alpha tweens and delayed calls runs, the
    // wait lasts until the fastest fade has moved by `alphaStep` (or ends), never beyond
    // `maxWait` nor past a delayed call that falls due. Anything else needs every frame.
    double redrawInterval(double frame, double maxWait, float alphaStep) const;

  private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> entries_;
    EntryId nextId_ = 1;
    OwnerId nextOwner_ = 1;
    double elapsed_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace eng
