// The wheel lock: the stops each wheel rests on, stored stops checked before use, turns
// of one frame per rendered frame, the solution and the return to the hall, and a turn or
// a leave that touches nothing on the animation clock but the lock's own steps.
#include <gtest/gtest.h>

#include "Clues.h"
#include "Game.h"
#include "engine/display.h"
#include "engine/platform.h"
#include "kit/SceneTest.h"
#include "screens/ingamescreens/WheelLockEmbedded.h"
#include "screens/ingamescreens/upperfloor/WheelLock.h"

using Strings = std::vector<std::string>;

namespace {

class WheelLockScene : public kit::SceneTest {
  protected:
    WheelLock& lock() { return dynamic_cast<WheelLock&>(current()); }
    // Frames until the wheel is no longer busy (a turn ends on the frame after its stop).
    int framesOfTurn(WheelLock::Wheel w) {
        int n = 0;
        while (lock().animating[w] && n < 200) {
            d->frame();
            ++n;
        }
        return n;
    }
    bool lit(WheelLock::Wheel w) { return lock().highlights[w]->alpha() > 0; }
};

TEST(WheelLockStops, StoredStopsAreOnlyThatWheelsStopFrames) {
    using W = WheelLock;
    struct Case {
        W::Wheel wheel;
        eng::Json value;
        int expected;
    };
    const Case cases[] = {
        {W::Large, 0, 0},      {W::Large, 95, 95},      {W::Mid, 47, 47},
        {W::Mid, 11.0, 11},    {W::Small, 23, 23},      {W::Small, 35, -1},
        {W::Small, 95, -1},    {W::Large, 12, -1},      {W::Large, 96, -1},
        {W::Large, -11, -1},   {W::Mid, 23.5, -1},      {W::Mid, "23", -1},
        {W::Large, true, -1},  {W::Large, nullptr, -1}, {W::Mid, eng::Json::array({23}), -1},
        {W::Large, 1e300, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(W::storedStop(c.wheel, &c.value), c.expected);
    }
    EXPECT_EQ(W::storedStop(W::Large, nullptr), -1);
    // the solved stops are stops of their wheels, and each stop lights its own picture
    for (W::Wheel w : {W::Large, W::Mid, W::Small}) {
        EXPECT_TRUE(W::isStop(w, W::solvedStop(w)));
        EXPECT_EQ(W::highlightOf(w, 12), "");
    }
    EXPECT_EQ(W::highlightOf(W::Large, 11), "large_yellow_star");
    EXPECT_EQ(W::highlightOf(W::Mid, 95), "mid_yellow_sun");
    EXPECT_EQ(W::highlightOf(W::Small, 23), "small_red_sun");
    EXPECT_EQ(W::solvedStop(W::Large), clues::kWheelLockLargeStop);
}

TEST_F(WheelLockScene, BuildRestoresOnlyValidStoredStops) {
    ASSERT_TRUE(
        resume("WheelLock",
               {{"WheelLock", {{"LargeWheel", 35}, {"MidWheel", 12}, {"SmallWheel", "11"}}}}));
    ASSERT_TRUE(lock().hasWheels());
    EXPECT_EQ(lock().frameOf(WheelLock::Large), 35);
    EXPECT_TRUE(lit(WheelLock::Large));
    EXPECT_EQ(lock().highlights[WheelLock::Large]->texture()->name, "large_red_star");
    for (WheelLock::Wheel w : {WheelLock::Mid, WheelLock::Small}) {
        EXPECT_EQ(lock().frameOf(w), 0);
        EXPECT_FALSE(lit(w));
    }
    EXPECT_EQ(stored("CurrentRoomClass"), "WheelLock");
}

TEST_F(WheelLockScene, ATurnStepsOneFramePerRenderedFrameToTheNextStop) {
    struct Case {
        const char* region;
        WheelLock::Wheel wheel;
        int from, to, frames;
    };
    const Case cases[] = {
        {"hit_LargeWheel_Left", WheelLock::Large, 0, 11, 11},
        {"hit_LargeWheel_Left", WheelLock::Large, 11, 23, 12},
        {"hit_LargeWheel_Right", WheelLock::Large, 0, 95, 0},  // wraps through the tail
        {"hit_MidWheel_Left", WheelLock::Mid, 95, 0, 0},
        {"hit_SmallWheel_Left", WheelLock::Small, 0, 23, 0},
        {"hit_SmallWheel_Right", WheelLock::Small, 23, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region + std::string(" from ") + std::to_string(c.from));
        const char* key = WheelLock::subKey(c.wheel);
        ASSERT_TRUE(resume("WheelLock", {{"WheelLock", {{key, c.from}}}}));
        tap(c.region);
        EXPECT_EQ(newSounds(), Strings{"StoneDrag"});
        EXPECT_TRUE(lock().animating[c.wheel]);
        EXPECT_FALSE(lit(c.wheel));
        // a second tap on the busy wheel does nothing
        tap(c.region);
        EXPECT_TRUE(newSounds().empty());
        const int n = framesOfTurn(c.wheel);
        // the two taps took three frames each (the tap's two and the one after it)
        if (c.frames) {
            EXPECT_EQ(n + 6, c.frames);
        }
        EXPECT_EQ(lock().frameOf(c.wheel), c.to);
        EXPECT_TRUE(lit(c.wheel));
        EXPECT_EQ(stored("WheelLock", key), c.to);
    }
}

TEST_F(WheelLockScene, TurnsAndLeavingLeaveTheRestOfTheClockAlone) {
    ASSERT_TRUE(resume("WheelLock"));
    bool ran = false;
    eng::platform().clock().delayedCall(eng::kNoOwner, 1.0, [&] { ran = true; });
    tap("hit_MidWheel_Right");
    tap("hit_SmallWheel_Left");
    d->advance(0.5);
    d->tapGoBack();
    EXPECT_TRUE(arrive("Hall"));
    EXPECT_TRUE(ran);
    EXPECT_EQ(stored("WheelLock", "MidWheel"), 95);
    EXPECT_EQ(stored("WheelLock", "SmallWheel"), 23);
}

TEST_F(WheelLockScene, TheLastTurnSolvesTheLockAndReturnsToTheHall) {
    const int large = clues::kWheelLockLargeStop, mid = clues::kWheelLockMidStop;
    // the small wheel one stop short of its solved stop, turning forward onto it
    const int small = clues::kWheelLockSmallStop == 0    ? 23
                      : clues::kWheelLockSmallStop == 11 ? 0
                                                         : 11;
    ASSERT_TRUE(
        resume("WheelLock",
               {{"WheelLock", {{"LargeWheel", large}, {"MidWheel", mid}, {"SmallWheel", small}}}}));
    EXPECT_TRUE(newSounds().empty());  // no check at the build
    tap("hit_SmallWheel_Right");
    framesOfTurn(WheelLock::Small);
    EXPECT_EQ(newSounds(), (Strings{"StoneDrag", "SuccessLow"}));
    EXPECT_TRUE(lock().Solved);
    EXPECT_EQ(stored("WheelLock", "Solved"), "yes");
    EXPECT_EQ(lock().highlights[WheelLock::Large]->texture()->name,
              WheelLock::successOf(WheelLock::Large));
    // every tap is ignored now, the go-back too
    tap("hit_LargeWheel_Left");
    EXPECT_TRUE(d->tapGoBack());
    EXPECT_TRUE(newSounds().empty());
    EXPECT_FALSE(lock().animating[WheelLock::Large]);
    d->advance(1.8);
    EXPECT_EQ(d->sceneClass(), "WheelLock");
    EXPECT_TRUE(arrive("Hall"));
}

TEST_F(WheelLockScene, WithoutThePreloadedWheelsOnlyTheRemarkAndTheWayBackWork) {
    ASSERT_TRUE(toMenu());
    ASSERT_TRUE(d->game().WheelLockImages);
    d->game().WheelLockImages->Loaded = false;
    const bool ok = resume("WheelLock");
    d->game().WheelLockImages->Loaded = true;
    ASSERT_TRUE(ok);
    EXPECT_FALSE(lock().hasWheels());
    tap("hit_LargeWheel_Left");
    EXPECT_TRUE(newSounds().empty());
    tap("hit_symbol");
    EXPECT_EQ(d->readoutText(), "An equation drawn in chalk.");
    EXPECT_TRUE(d->tapGoBack());
    EXPECT_TRUE(arrive("Hall"));
}

}  // namespace
