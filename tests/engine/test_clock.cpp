/*
 * Checks the easing curves and the clock that runs tweens, delayed calls, per-frame steps and
 * movie clips. An entry is put on the clock under an owner and moves only when advanceTime is
 * called, in the order of adding. A tween reads its start value at its first advance and is off
 * the clock before its completion runs. Several tests lean on that order: callbacks add, remove
 * and purge entries or release targets in the middle of an advance. The last ones ask
 * redrawInterval how long the loop may wait before drawing again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clock.h"

using namespace eng;

TEST(Ease, NamesAndEndPoints) {
    // Names match by exact case, and an unknown or empty name falls back to Linear.
    const std::pair<const char*, Ease> names[] = {
        {"linear", Ease::Linear},
        {"easeIn", Ease::EaseIn},
        {"easeOut", Ease::EaseOut},
        {"easeInOut", Ease::EaseInOut},
        {"easeOutBounce", Ease::EaseOutBounce},
        {"EASEIN", Ease::Linear},
        {"", Ease::Linear},
    };
    for (const auto& [name, e] : names) EXPECT_EQ(easeByName(name), e) << name;
    for (Ease e :
         {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::EaseOutBounce}) {
        // Compared exactly, since a tween must end on its target and not a rounding error beside
        // it; progress outside 0 to 1 is held to the ends.
        EXPECT_EQ(applyEase(e, 0), 0);
        EXPECT_EQ(applyEase(e, 1), 1);
        EXPECT_EQ(applyEase(e, -0.5f), 0);
        EXPECT_EQ(applyEase(e, 1.5f), 1);
    }
    // A few values of the curves.
    EXPECT_NEAR(applyEase(Ease::EaseIn, 0.5f), 0.125f, 1e-6f);
    // The ease-in is a cubic, 0.5 cubed being 0.125, and the ease-out mirrors it as 1 - 0.125. The
    // in-out curve runs half of each: at 0.25 it gives half of 0.5 cubed, 0.0625.
    EXPECT_NEAR(applyEase(Ease::EaseOut, 0.5f), 0.875f, 1e-6f);
    EXPECT_NEAR(applyEase(Ease::EaseInOut, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(applyEase(Ease::EaseInOut, 0.25f), 0.0625f, 1e-6f);
    EXPECT_NEAR(applyEase(Ease::EaseOutBounce, 1 / 2.75f), 1.0f, 1e-5f);  // first bounce lands
    EXPECT_NEAR(applyEase(Ease::EaseOutBounce, 1.5f / 2.75f), 0.75f, 1e-5f);
    EXPECT_NEAR(applyEase(Ease::EaseOutBounce, 0.999f), 1.0f, 1e-3f);
}

namespace {
// Plays the part of a plain property. Both closures point at this object, so it must stay in place
// for as long as the clock may call them.
struct Value {
    float v = 0;
    std::function<float()> get() {
        return [this] { return v; };
    }
    std::function<void(float)> set() {
        return [this](float x) { v = x; };
    }
};
}  // namespace

TEST(Clock, TweenReadsItsStartAtFirstAdvanceAndCompletesAfterTheFinalValue) {
    Clock clock;
    Value val;
    bool done = false;
    // Declared before the call because the completion captures it by reference; the id is filled
    // in by the time an advance runs the completion.
    EntryId id = 0;
    id = clock.tween(kNoOwner, val.get(), val.set(), 10, 1.0, Ease::Linear, [&] {
        done = true;
        EXPECT_EQ(val.v, 10);
        EXPECT_FALSE(clock.contains(id));  // already off the clock
    });
    val.v = 2;  // changed after the tween was made: still the start
    // Halfway from 2 to 10 is 6; a start read when the tween was made would have been 0 and given
    // 5.
    clock.advanceTime(0.5);
    EXPECT_FLOAT_EQ(val.v, 6);
    EXPECT_FALSE(done);
    clock.advanceTime(0.75);  // past the end: exact end value
    EXPECT_EQ(val.v, 10);
    EXPECT_TRUE(done);
    EXPECT_EQ(clock.size(), 0u);
    EXPECT_FALSE(clock.busy());
}

TEST(Clock, ZeroLengthTweenAndDelayedCall) {
    Clock clock;
    Value val;
    int fired = 0;
    clock.tween(kNoOwner, val.get(), val.set(), 3, 0);
    clock.delayedCall(kNoOwner, 0.3, [&] { ++fired; });
    const EntryId cancelled = clock.delayedCall(kNoOwner, 0.1, [&] { fired += 100; });
    clock.remove(cancelled);
    // An advance of no time is still an advance, and a tween of length 0 finishes in it.
    clock.advanceTime(0);
    EXPECT_EQ(val.v, 3);
    clock.advanceTime(0.2);
    EXPECT_EQ(fired, 0);
    clock.advanceTime(0.1);
    EXPECT_EQ(fired, 1);
    clock.advanceTime(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(clock.contains(cancelled));
}

TEST(Clock, PurgeAndRemoveOwnerRunNoCompletions) {
    Clock clock;
    const OwnerId scene = clock.newOwner(), hud = clock.newOwner();
    EXPECT_NE(scene, hud);
    Value a, b;
    int completions = 0, frames = 0;
    auto count = [&] { ++completions; };
    clock.tween(scene, a.get(), a.set(), 1, 1, Ease::Linear, count);
    clock.delayedCall(scene, 0.5, count);
    clock.onFrame(scene, [&](double) { ++frames; });
    const EntryId hudTween = clock.tween(hud, b.get(), b.set(), 1, 1, Ease::Linear, count);
    // Takes the scene's tween, call and per-frame step in one go without running a completion, and
    // leaves the other owner's entry alone. The id stays usable: the scene adds a tween again
    // below.
    clock.removeOwner(scene);
    EXPECT_EQ(clock.size(), 1u);
    EXPECT_TRUE(clock.contains(hudTween));
    clock.advanceTime(2);
    EXPECT_EQ(completions, 1);  // the HUD's tween only
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(a.v, 0);

    clock.tween(scene, a.get(), a.set(), 1, 1, Ease::Linear, count);
    clock.delayedCall(hud, 0.5, count);
    clock.purge();
    EXPECT_EQ(clock.size(), 0u);
    clock.advanceTime(2);
    EXPECT_EQ(completions, 1);
}

TEST(Clock, AnOwnersPendingEntriesShowWhenTheyEnd) {
    Clock clock;
    const OwnerId scene = clock.newOwner(), hud = clock.newOwner();
    Value a;
    const EntryId fade = clock.tween(scene, a.get(), a.set(), 1, 1.5);
    const EntryId reveal = clock.delayedCall(scene, 2, [] {});
    const EntryId step = clock.onFrame(scene, [](double) {});
    clock.delayedCall(hud, 2.2, [] {});
    EXPECT_TRUE(clock.pending(clock.newOwner()).empty());
    clock.advanceTime(0.5);
    const auto p = clock.pending(scene);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].id, fade);
    EXPECT_TRUE(p[0].ends);
    EXPECT_DOUBLE_EQ(p[0].left, 1.0);
    EXPECT_EQ(p[1].id, reveal);
    EXPECT_DOUBLE_EQ(p[1].left, 1.5);
    EXPECT_EQ(p[2].id, step);
    EXPECT_FALSE(p[2].ends);
    clock.advanceTime(1.5);
    ASSERT_EQ(clock.pending(scene).size(), 1u);  // the per-frame step runs until removed
    EXPECT_EQ(clock.pending(hud).size(), 1u);
}

TEST(Clock, LaterTweenOfTheSamePropertyWins) {
    Clock clock;
    Value val;
    clock.tween(kNoOwner, val.get(), val.set(), 100, 1);
    clock.tween(kNoOwner, val.get(), val.set(), -100, 1);
    // The first tween writes 50, then the second reads 50 as its start and goes halfway to -100:
    // 50 - 75 = -25.
    clock.advanceTime(0.5);
    // The second one starts where the first one left the value in the same advance.
    EXPECT_FLOAT_EQ(val.v, -25);
    clock.advanceTime(0.5);
    EXPECT_FLOAT_EQ(val.v, -100);
}

TEST(Clock, CallbacksMayChangeTheClockWhileItAdvances) {
    struct Case {
        const char* what;
        // Runs inside the first entry's step; returns what the later entries must see.
        std::function<void(Clock&, EntryId self, EntryId later)> act;
        // An entry later in the same pass must be skipped once it is removed, and an entry added
        // in the pass waits for the next. The size below counts what is left, so a purge followed
        // by an add leaves 1.
        int laterRunsInFirstAdvance;
        std::size_t sizeAfter;
    };
    const Case cases[] = {
        {"adds an entry", [](Clock& c, EntryId, EntryId) { c.onFrame(kNoOwner, [](double) {}); }, 1,
         3},
        {"removes itself", [](Clock& c, EntryId self, EntryId) { c.remove(self); }, 1, 1},
        {"removes a later one", [](Clock& c, EntryId, EntryId later) { c.remove(later); }, 0, 1},
        {"purges", [](Clock& c, EntryId, EntryId) { c.purge(); }, 0, 0},
        {"purges and adds",
         [](Clock& c, EntryId, EntryId) {
             c.purge();
             c.onFrame(kNoOwner, [](double) {});
         },
         0, 1},
    };
    for (const auto& tc : cases) {
        Clock clock;
        EntryId self = 0, later = 0;
        int firstRuns = 0, laterRuns = 0;
        self = clock.onFrame(kNoOwner, [&](double) {
            if (firstRuns++ == 0) tc.act(clock, self, later);
        });
        later = clock.onFrame(kNoOwner, [&](double) { ++laterRuns; });
        clock.advanceTime(0.1);
        EXPECT_EQ(laterRuns, tc.laterRunsInFirstAdvance) << tc.what;
        EXPECT_EQ(clock.size(), tc.sizeAfter) << tc.what;
    }
}

TEST(Clock, EntriesAddedDuringAnAdvanceStartOnTheNext) {
    Clock clock;
    Value val;
    int addedRuns = 0;
    // A delay of 0 fires in the first advance. What it adds must wait, so val.v is still 4 after
    // it; the second advance then goes halfway from 4 to 10, to 7.
    clock.delayedCall(kNoOwner, 0, [&] {
        clock.onFrame(kNoOwner, [&](double) { ++addedRuns; });
        clock.tween(kNoOwner, val.get(), val.set(), 10, 1);
        val.v = 4;  // the tween reads this at its first advance
    });
    clock.advanceTime(0.5);
    EXPECT_EQ(addedRuns, 0);
    EXPECT_EQ(val.v, 4);
    clock.advanceTime(0.5);
    EXPECT_EQ(addedRuns, 1);
    EXPECT_FLOAT_EQ(val.v, 7);
}

TEST(Clock, DisplayTweensDropWhenTheTargetGoes) {
    Clock clock;
    auto q = std::make_shared<Quad>(10, 10);
    bool done = false;
    clock.tween(kNoOwner, q, Prop::Alpha, 0, 1, Ease::Linear, [&] { done = true; });
    clock.tween(kNoOwner, q, Prop::Rotation, 4 * kPi, 1);
    clock.advanceTime(0.5);
    EXPECT_FLOAT_EQ(q->alpha(), 0.5f);
    EXPECT_GE(q->rotation(), -kPi);  // brought back into range on every step
    EXPECT_LE(q->rotation(), kPi);
    // The clock holds no share in the quad, so this destroys it; both tweens leave at the next
    // advance and the completion is not run.
    q.reset();
    clock.advanceTime(1);
    EXPECT_FALSE(done);
    EXPECT_EQ(clock.size(), 0u);
}

TEST(Clock, CallbackMayReleaseItsOwnTarget) {
    Clock clock;
    auto q = std::make_shared<Quad>(10, 10);
    int frames = 0;
    // The step before the tween releases the tween's target.
    clock.onFrame(kNoOwner, [&](double) {
        ++frames;
        q.reset();
    });
    bool done = false;
    clock.tween(kNoOwner, q, Prop::X, 100, 1, Ease::Linear, [&] { done = true; });
    clock.advanceTime(0.5);
    EXPECT_EQ(clock.size(), 1u);
    // A completion that releases the object it tweened.
    auto r = std::make_shared<Quad>(10, 10);
    // The clock must not touch the target after the completion, since r held the last share in it.
    clock.tween(kNoOwner, r, Prop::Y, 50, 0.1, Ease::Linear, [&] { r.reset(); });
    clock.advanceTime(0.2);
    EXPECT_EQ(r, nullptr);
    EXPECT_FALSE(done);
    EXPECT_EQ(frames, 2);
}

TEST(Clock, ClipsAreHeldWeakly) {
    Clock clock;
    auto tex = std::make_shared<Texture>();
    tex->region = {0, 0, 4, 4};
    auto clip = std::make_shared<MovieClip>(std::vector<TexturePtr>{tex, tex, tex}, 10);
    clip->play();
    clock.add(kNoOwner, clip);
    clock.advanceTime(0.15);
    EXPECT_EQ(clip->currentFrame(), 1);
    std::weak_ptr<MovieClip> weak = clip;
    clip.reset();
    EXPECT_TRUE(weak.expired());  // the clock did not keep it
    clock.advanceTime(0.1);
    EXPECT_EQ(clock.size(), 0u);
}

// While only fades run the loop may wait until the fastest has moved by a visible step.
TEST(Clock, RedrawIntervalWaitsOnlyForSlowFades) {
    constexpr double f = 1.0 / 60.0, maxWait = 0.25;
    // A linear fade from 0 to 1 in 2 s needs 3.75 frames to move by 1/32, rounded up to 4. The
    // fast fade covers 0.5 in 0.2 s, about 0.042 a frame, which is more than a step, so it needs
    // each frame.
    constexpr float step = 1.0f / 32.0f;
    enum class Add { SlowFade, FastFade, SlowMove, ValueTween, StepEveryFrame, CallSoon };
    struct Case {
        const char* what;
        std::vector<Add> entries;
        double advanced;  // seconds run before asking
        double expected;
    };
    // The wait is cut short by whatever comes first: the end of the fade, 2 frames away in one
    // case, or a delayed call. Entries whose effect isn't a fade, and a fade that hasn't read its
    // start yet, ask for the next frame.
    const Case cases[] = {
        // 0 to 1 in 2 s moves 1/120 a frame: four frames make a step.
        {"slow linear fade", {Add::SlowFade}, f, 4 * f},
        {"slow fade before its first advance", {Add::SlowFade}, 0, f},
        {"slow fade near its end", {Add::SlowFade}, 2.0 - 2 * f, 2 * f},
        {"fast fade", {Add::FastFade}, f, f},
        {"slow fade beside a move", {Add::SlowFade, Add::SlowMove}, f, f},
        {"tween of a value", {Add::ValueTween}, f, f},
        {"slow fade beside a per-frame step", {Add::SlowFade, Add::StepEveryFrame}, f, f},
        {"slow fade and a call due sooner", {Add::SlowFade, Add::CallSoon}, f, 0.05 - f},
        {"a call alone", {Add::CallSoon}, 0, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clock clock;
        auto pic = std::make_shared<Quad>(10, 10);
        float value = 0;
        for (Add a : c.entries) {
            switch (a) {
                case Add::SlowFade:
                    pic->setAlpha(0);
                    clock.tween(0, pic, Prop::Alpha, 1, 2);
                    break;
                case Add::FastFade:
                    clock.tween(0, pic, Prop::Alpha, 0.5f, 0.2);
                    break;
                case Add::SlowMove:
                    clock.tween(0, pic, Prop::X, 10, 2);
                    break;
                case Add::ValueTween:
                    clock.tween(
                        0, [&] { return value; }, [&](float v) { value = v; }, 1, 2);
                    break;
                case Add::StepEveryFrame:
                    clock.onFrame(0, [](double) {});
                    break;
                case Add::CallSoon:
                    clock.delayedCall(0, 0.05, [] {});
                    break;
            }
        }
        // An advance of 0 would already let the tween read its start value, which the case before
        // its first advance must not do.
        if (c.advanced > 0) clock.advanceTime(c.advanced);
        EXPECT_NEAR(clock.redrawInterval(f, maxWait, step), c.expected, 1e-6);
    }
}

// An ease-in fade barely moves at first: the wait is capped.
TEST(Clock, RedrawIntervalIsCapped) {
    Clock clock;
    auto pic = std::make_shared<Quad>(10, 10);
    clock.tween(0, pic, Prop::Alpha, 0, 2, Ease::EaseIn);
    clock.advanceTime(1.0 / 60.0);
    // With the cubic ease-in the alpha takes about 0.63 s to fall by 1/32, well past the limit of
    // 0.25 s.
    EXPECT_DOUBLE_EQ(clock.redrawInterval(1.0 / 60.0, 0.25, 1.0f / 32.0f), 0.25);
}
