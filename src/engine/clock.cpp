/*
 * Drives timed work from one list of entries: the makers append an entry and return its id, and
 * advanceTime walks the list in that order, giving each entry the elapsed seconds. Tweens and
 * delayed calls take themselves off the list when their time is up, then run their completion.
 * Removal sets a flag on the entry besides erasing it, because advanceTime works on a copy of the
 * list. redrawInterval reads the same entries to tell the frame loop how long it can wait.
 */
#include "clock.h"

#include <algorithm>
#include <cmath>

namespace eng {

Ease easeByName(const std::string& name) {
    if (name == "easeIn") return Ease::EaseIn;
    if (name == "easeOut") return Ease::EaseOut;
    if (name == "easeInOut") return Ease::EaseInOut;
    if (name == "easeOutBounce") return Ease::EaseOutBounce;
    return Ease::Linear;
}

namespace {
float easeIn(float t) {
    return t * t * t;
}
float easeOut(float t) {
    const float u = t - 1;
    return u * u * u + 1;
}
// Four parabolas joined end to end, each branch shifting t to the middle of its own arc. They meet
// at 1: at t = 1/2.75 the first gives 1, and the second gives 0.25 + 0.75.
float bounce(float t) {
    const float s = 7.5625f, p = 2.75f;
    if (t < 1 / p) return s * t * t;
    if (t < 2 / p) {
        t -= 1.5f / p;
        return s * t * t + 0.75f;
    }
    if (t < 2.5f / p) {
        t -= 2.25f / p;
        return s * t * t + 0.9375f;
    }
    t -= 2.625f / p;
    return s * t * t + 0.984375f;
}
}  // namespace

float applyEase(Ease e, float t) {
    // Written as a negated test so that NaN gives 0 too.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::EaseIn:
            return easeIn(t);
        case Ease::EaseOut:
            return easeOut(t);
        case Ease::EaseInOut:
            // Each half runs its curve at double speed and half height: t = 0.25 gives 0.5 * 0.125
            // = 0.0625, and t = 0.75 gives 0.5 * 0.875 + 0.5 = 0.9375.
            return t < 0.5f ? 0.5f * easeIn(2 * t) : 0.5f * easeOut(2 * t - 1) + 0.5f;
        case Ease::EaseOutBounce:
            return bounce(t);
    }
    return t;
}

// One record serves the four kinds, each using only its own fields. `removed` outlives the entry's
// place in the list and tells a running advanceTime to skip it.
struct Clock::Entry {
    enum class Kind { Tween, Delayed, Frame, Anim };
    EntryId id = 0;
    OwnerId owner = kNoOwner;
    Kind kind = Kind::Delayed;
    bool removed = false;
    double duration = 0, time = 0;
    // tween
    std::function<float()> get;
    std::function<void(float)> set;
    float from = 0, to = 0;
    bool started = false;
    Ease ease = Ease::Linear;
    bool tied = false;
    bool alpha = false;  // a display object's alpha
    std::weak_ptr<void> alive;
    // tween completion or delayed call
    std::function<void()> done;
    // per-frame step
    std::function<void(double)> step;
    // clip
    std::weak_ptr<Animatable> anim;
};

Clock::Clock() = default;
Clock::~Clock() = default;

OwnerId Clock::newOwner() {
    return nextOwner_++;
}

EntryId Clock::tween(OwnerId owner, std::function<float()> get, std::function<void(float)> set,
                     float to, double seconds, Ease ease, std::function<void()> onComplete,
                     std::weak_ptr<void> alive) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->kind = Entry::Kind::Tween;
    e->get = std::move(get);
    e->set = std::move(set);
    e->to = to;
    e->duration = seconds;
    e->ease = ease;
    e->done = std::move(onComplete);
    // Tied when a pointer was given at all, even one already expired.
    const std::weak_ptr<void> none;
    // A pointer that never had an object orders equal to `none`, while an expired one still has
    // its control block and orders apart. expired() alone could not tell the two cases from each
    // other.
    e->tied = alive.owner_before(none) || none.owner_before(alive);
    e->alive = std::move(alive);
    entries_.push_back(e);
    return e->id;
}

EntryId Clock::tween(OwnerId owner, const DisplayPtr& obj, Prop prop, float to, double seconds,
                     Ease ease, std::function<void()> onComplete) {
    // Both lambdas capture the object weakly, so a running tween does not keep it alive.
    std::weak_ptr<DisplayObject> w = obj;
    auto get = [w, prop]() -> float {
        auto o = w.lock();
        if (!o) return 0;
        switch (prop) {
            case Prop::X:
                return o->x();
            case Prop::Y:
                return o->y();
            case Prop::Alpha:
                return o->alpha();
            case Prop::Rotation:
                return o->rotation();
            case Prop::ScaleX:
                return o->scaleX();
            case Prop::ScaleY:
                return o->scaleY();
        }
        return 0;
    };
    auto set = [w, prop](float v) {
        auto o = w.lock();
        if (!o) return;
        switch (prop) {
            case Prop::X:
                o->setX(v);
                break;
            case Prop::Y:
                o->setY(v);
                break;
            case Prop::Alpha:
                o->setAlpha(v);
                break;
            case Prop::Rotation:
                o->setRotation(v);
                break;
            case Prop::ScaleX:
                o->setScaleX(v);
                break;
            case Prop::ScaleY:
                o->setScaleY(v);
                break;
        }
    };
    const EntryId id =
        tween(owner, std::move(get), std::move(set), to, seconds, ease, std::move(onComplete),
              std::weak_ptr<void>(std::weak_ptr<DisplayObject>(obj)));
    // The call above has just appended its entry, so back() is this tween. Only tweens marked as
    // alpha let redrawInterval give more than one frame.
    entries_.back()->alpha = prop == Prop::Alpha;
    return id;
}

EntryId Clock::delayedCall(OwnerId owner, double seconds, std::function<void()> fn) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->kind = Entry::Kind::Delayed;
    e->duration = seconds;
    e->done = std::move(fn);
    entries_.push_back(e);
    return e->id;
}

EntryId Clock::onFrame(OwnerId owner, std::function<void(double)> step) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->kind = Entry::Kind::Frame;
    e->step = std::move(step);
    entries_.push_back(e);
    return e->id;
}

EntryId Clock::add(OwnerId owner, const std::shared_ptr<Animatable>& a) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->kind = Entry::Kind::Anim;
    e->anim = a;
    entries_.push_back(e);
    return e->id;
}

// An id of 0 or one no longer listed does nothing. The flag must be set as well as the entry
// erased, since a running advanceTime may still hold it in its copy.
void Clock::remove(EntryId id) {
    if (id == 0) return;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->removed = true;
            entries_.erase(it);
            ++generation_;
            return;
        }
    }
}

bool Clock::contains(EntryId id) const {
    if (id == 0) return false;
    for (const auto& e : entries_)
        if (e->id == id) return true;
    return false;
}

void Clock::removeOwner(OwnerId owner) {
    bool any = false;
    for (auto& e : entries_) {
        if (e->owner == owner) e->removed = any = true;
    }
    if (!any) return;
    // All entries of the owner are flagged by now, so one pass drops them and the rest keep their
    // order.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::shared_ptr<Entry>& e) { return e->removed; }),
                   entries_.end());
    ++generation_;
}

std::vector<Clock::Pending> Clock::pending(OwnerId owner) const {
    std::vector<Pending> out;
    for (const auto& e : entries_) {
        if (e->owner != owner) continue;
        const bool ends = e->kind == Entry::Kind::Tween || e->kind == Entry::Kind::Delayed;
        // Time left is cut off at 0 for an entry that is overdue.
        out.push_back({e->id, ends, ends ? std::max(0.0, e->duration - e->time) : 0.0});
    }
    return out;
}

void Clock::purge() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
    ++generation_;
}

std::size_t Clock::size() const {
    return entries_.size();
}

// Takes the shortest wait that any entry allows, starting from the longer of `frame` and
// `maxWait`. The first entry that needs each frame ends the search at once.
double Clock::redrawInterval(double frame, double maxWait, float alphaStep) const {
    double wait = std::max(frame, maxWait);
    for (const auto& e : entries_) {
        switch (e->kind) {
            case Entry::Kind::Delayed:
                wait = std::min(wait, e->duration - e->time);
                break;
            case Entry::Kind::Tween: {
                // Its start value is read at its first advance; until then it is unknown.
                if (!e->alpha || !e->started || !(e->duration > 0)) return frame;
                const float range = std::fabs(e->to - e->from);
                const float now = applyEase(e->ease, float(e->time / e->duration));
                double t = frame;
                // Tries later moments one frame apart until the fade has moved visibly. With a
                // linear fade from 0 to 1 over 1 s, at its start, a frame of 0.02 and an alphaStep
                // of 0.05, it passes 0.02 and 0.04 and stops at 0.06.
                for (; t < wait; t += frame) {
                    if (e->time + t >= e->duration) break;
                    const float later = applyEase(e->ease, float((e->time + t) / e->duration));
                    if (std::fabs(later - now) * range >= alphaStep) break;
                }
                wait = std::min({wait, t, e->duration - e->time});
                break;
            }
            case Entry::Kind::Frame:
            case Entry::Kind::Anim:
                return frame;
        }
    }
    // A call due sooner than one frame, or overdue, still gives a whole frame.
    return std::max(frame, wait);
}

void Clock::advanceTime(double seconds) {
    // A negative, NaN or infinite step counts as 0: no time passes, but the entries still run.
    if (!(seconds >= 0) || !std::isfinite(seconds)) seconds = 0;
    elapsed_ += seconds;
    // Entries added while this runs wait for the next advance; removed ones never run again.
    const std::vector<std::shared_ptr<Entry>> now = entries_;
    // The copy shares ownership of the entries, so one that is removed by its own callback stays
    // valid until its turn is over.
    for (const auto& e : now) {
        if (e->removed) continue;
        switch (e->kind) {
            case Entry::Kind::Tween: {
                if (e->tied && e->alive.expired()) {
                    remove(e->id);
                    break;
                }
                if (!e->started) {
                    e->started = true;
                    e->from = e->get ? e->get() : 0;
                    // The getter may itself have removed the tween.
                    if (e->removed) break;
                }
                e->time += seconds;
                // A duration of 0, below 0 or NaN ends the tween at its first advance. The last
                // value is `to` itself, free of rounding; before that, a linear tween from 10 to
                // 20 over 2 s stands at 12.5 after 0.5 s.
                const bool end = !(e->duration > 0) || e->time >= e->duration;
                const float t = end ? 1.0f : float(e->time / e->duration);
                const float v = end ? e->to : e->from + (e->to - e->from) * applyEase(e->ease, t);
                if (e->set) e->set(v);
                // A setter that removed the tween has also cancelled its completion.
                if (end && !e->removed) {
                    // Off the list before the completion runs, so the handler finds the id gone
                    // and can add a follow-up. The function is copied to a local first.
                    remove(e->id);
                    if (auto done = e->done) done();
                }
                break;
            }
            case Entry::Kind::Delayed: {
                e->time += seconds;
                // Time beyond the due moment is not passed on to whatever the call schedules.
                if (e->time >= e->duration) {
                    remove(e->id);
                    if (auto done = e->done) done();
                }
                break;
            }
            case Entry::Kind::Frame:
                if (e->step) e->step(seconds);
                break;
            case Entry::Kind::Anim: {
                // The locked pointer keeps the clip alive through its own advance, even if a
                // handler drops the last other reference.
                auto a = e->anim.lock();
                if (!a) {
                    remove(e->id);
                    break;
                }
                a->advanceTime(seconds);
                break;
            }
        }
    }
}

}  // namespace eng
