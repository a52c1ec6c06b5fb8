#include <gtest/gtest.h>

#include <string>

#include "engine/app.h"

using namespace eng;

namespace {
AppConfig headless() {
    AppConfig c;
    c.headless = true;
    return c;
}
}  // namespace

TEST(App, StillSceneDrawsNoFrames) {
    App app(headless());
    auto q = std::make_shared<Quad>(10, 10, 0xFF0000);
    app.stage().addChild(q);
    app.step(0.016);
    const auto first = app.framesDrawn();
    EXPECT_GE(first, 1u);
    for (int i = 0; i < 20; ++i) app.step(0.016);
    EXPECT_EQ(app.framesDrawn(), first);
    EXPECT_FALSE(app.clock().busy());
    q->setX(20);
    app.step(0.016);
    EXPECT_EQ(app.framesDrawn(), first + 1);
    // A running tween draws every frame, then the scene is still again.
    app.clock().tween(kNoOwner, q, Prop::Alpha, 0.5f, 0.1);
    for (int i = 0; i < 4; ++i) app.step(0.05);
    EXPECT_EQ(app.framesDrawn(), first + 3);
    EXPECT_FALSE(app.clock().busy());
}

TEST(App, StepAdvancesTheClockByItsSecondsAndRunsHooks) {
    App app(headless());
    bool fired = false;
    app.clock().delayedCall(kNoOwner, 1.0, [&] { fired = true; });
    double hookSeconds = 0;
    int hookRuns = 0;
    App::HookId id = 0;
    id = app.addFrameHook([&](double s) {
        hookSeconds += s;
        if (++hookRuns == 2) app.removeFrameHook(id);
    });
    app.step(1.0);
    EXPECT_TRUE(fired);
    app.step(0.5);
    app.step(0.5);
    EXPECT_EQ(hookRuns, 2);
    EXPECT_DOUBLE_EQ(hookSeconds, 1.5);
}

TEST(App, ActivationEventsStrictlyAlternate) {
    App app(headless());
    std::string log;
    app.onDeactivate = [&] { log += "D"; };
    app.onActivate = [&] { log += "A"; };
    for (bool gained : {true, false, false, true, true, false, true}) app.injectFocus(gained);
    EXPECT_EQ(log, "DADA");
}

TEST(App, FocusLossEndsAHeldTouch) {
    App app(headless());
    auto q = std::make_shared<Quad>(100, 100);
    app.stage().addChild(q);
    std::string phases;
    q->addEventListener(EventType::Touch, [&](Event& e) {
        const Touch& t = static_cast<TouchEvent&>(e).touches.at(0);
        phases += t.phase == TouchPhase::Began ? "B" : t.phase == TouchPhase::Moved ? "M" : "E";
        if (t.phase == TouchPhase::Ended) {
            EXPECT_EQ(t.globalX, 30);
            EXPECT_EQ(t.globalY, 40);
        }
    });
    app.injectTouchBegan(10, 10);
    app.injectTouchMoved(30, 40);
    app.injectFocus(false);
    app.injectTouchEnded(50, 50);  // the finger lifts later: already ended
    EXPECT_EQ(phases, "BME");
}
