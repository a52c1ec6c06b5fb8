/*
 * Drives the application loop step by step with fixed times and checks when it draws, how it
 * advances the clock and its hooks, and how it answers focus, touches, keys and window events. The
 * first tests run headless and inject input directly. The window tests push SDL events into the
 * real queue and call step, which takes them out. Frame counts are compared with a count taken
 * earlier in the same test.
 */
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
    // Moving the quad costs exactly one frame, however many quiet steps went before.
    EXPECT_EQ(app.framesDrawn(), first + 1);
    // A running tween draws every frame, then the scene is still again.
    app.clock().tween(kNoOwner, q, Prop::Alpha, 0.5f, 0.1);
    // The tween lasts 0.1 s, which is two steps of 0.05. Those two draw, taking the count from
    // first + 1 to first + 3; the other two steps find nothing changed.
    for (int i = 0; i < 4; ++i) app.step(0.05);
    EXPECT_EQ(app.framesDrawn(), first + 3);
    EXPECT_FALSE(app.clock().busy());
}

// Drawing every third step: a change is drawn late, never lost, and a still stage still
// draws nothing.
TEST(App, DrawingEveryNthStepKeepsTheLastChange) {
    AppConfig cfg = headless();
    cfg.drawEvery = 3;
    App app(cfg);
    auto q = std::make_shared<Quad>(10, 10, 0xFF0000);
    app.stage().addChild(q);
    const auto first = app.framesDrawn();
    for (int i = 0; i < 9; ++i) {
        q->setX(float(i));
        app.step(0.016);
    }
    // Nine steps, each with a change, give 9 / 3 = 3 drawn frames.
    EXPECT_EQ(app.framesDrawn(), first + 3);
    q->setX(100);
    app.step(0.016);
    EXPECT_EQ(app.framesDrawn(), first + 3);
    // The move to 100 waited through the step above. One of these ten steps draws it, and the
    // later drawing turns find a still stage, so the count rises by one only.
    for (int i = 0; i < 10; ++i) app.step(0.016);
    EXPECT_EQ(app.framesDrawn(), first + 4);
}

TEST(App, StepAdvancesTheClockByItsSecondsAndRunsHooks) {
    App app(headless());
    bool fired = false;
    app.clock().delayedCall(kNoOwner, 1.0, [&] { fired = true; });
    double hookSeconds = 0;
    int hookRuns = 0;
    // Declared before the hook is added because the lambda holds it by reference and needs its
    // value on the second run, when it removes itself while the hooks are being run.
    App::HookId id = 0;
    id = app.addFrameHook([&](double s) {
        hookSeconds += s;
        if (++hookRuns == 2) app.removeFrameHook(id);
    });
    app.step(1.0);
    EXPECT_TRUE(fired);
    app.step(0.5);
    app.step(0.5);
    // The third step must not reach the removed hook, so the sum is 1.0 + 0.5 = 1.5.
    EXPECT_EQ(hookRuns, 2);
    EXPECT_DOUBLE_EQ(hookSeconds, 1.5);
}

TEST(App, ActivationEventsStrictlyAlternate) {
    App app(headless());
    std::string log;
    app.onDeactivate = [&] { log += "D"; };
    app.onActivate = [&] { log += "A"; };
    // The app starts out active, so the first gain is ignored. After that only a change of state
    // is reported: loss D, gain A, loss D, gain A, with the repeats in between silent.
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
            // The touch ends where the finger was last seen, at 30, 40, since losing focus brings
            // no position of its own.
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

namespace {
// A real window on SDL's dummy video driver: events go through SDL's own queue.
struct WindowedApp {
    WindowedApp() : app(config()) {}
    static AppConfig config() {
        // The hint must be set before SDL's video starts. It is, because config() is evaluated as
        // the argument of app's constructor.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        AppConfig c;
        c.fullscreen = false;
        return c;
    }
    void key(SDL_Keycode sym, Uint16 mod, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        // SDL copies the event into its queue, so the local one may go; the step that follows
        // handles it.
        SDL_PushEvent(&e);
        app.step(0.016);
    }
    App app;
};

void expectViewport(const Viewport& v, int x, int y, int w, int h) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.w, w);
    EXPECT_EQ(v.h, h);
}
}  // namespace

TEST(AppWindow, DesktopKeysSwitchFullScreenAndQuitWithoutTouchingTheStage) {
    WindowedApp w;
    App& app = w.app;
    ASSERT_FALSE(app.headless());
    int touches = 0;
    // The quad covers the whole 800 by 480 stage, so a touch made from a key press anywhere would
    // be counted.
    auto q = std::make_shared<Quad>(800, 480);
    app.stage().addChild(q);
    q->addEventListener(EventType::Touch, [&](Event&) { ++touches; });
    EXPECT_FALSE(app.fullscreen());
    w.key(SDLK_RETURN, KMOD_LALT);
    EXPECT_TRUE(app.fullscreen());
    w.key(SDLK_RETURN, KMOD_RALT, true);  // held: no second switch
    EXPECT_TRUE(app.fullscreen());
    w.key(SDLK_F11, KMOD_NONE);
    EXPECT_FALSE(app.fullscreen());
    w.key(SDLK_KP_ENTER, KMOD_LALT);
    EXPECT_TRUE(app.fullscreen());
    // Back to a window first, so that the keys below would show a wrong switch.
    w.key(SDLK_F11, KMOD_NONE);
    for (auto [sym, mod] : {std::pair<SDL_Keycode, Uint16>{SDLK_RETURN, KMOD_NONE},
                            {SDLK_q, KMOD_NONE},
                            {SDLK_q, KMOD_LALT}}) {
        w.key(sym, mod);
        EXPECT_FALSE(app.fullscreen());
        EXPECT_FALSE(app.quitRequested());
    }
    w.key(SDLK_q, KMOD_RCTRL);
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(touches, 0);
}

TEST(AppWindow, WindowCloseQuits) {
    WindowedApp w;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    w.app.step(0.016);
    EXPECT_TRUE(w.app.quitRequested());
}

TEST(AppWindow, StageFollowsTheRealDrawableSizeNotTheEvents) {
    WindowedApp w;
    App& app = w.app;
    expectViewport(app.renderer().viewport(), 0, 0, 800, 480);
    // A wider window: the stage keeps its height, centred with bars at the sides.
    SDL_Window* win = SDL_RenderGetWindow(app.renderer().sdl());
    ASSERT_NE(win, nullptr);
    // The height still allows a scale of 1, so the stage stays 800 wide and (1000 - 800) / 2 = 100
    // is left on each side.
    SDL_SetWindowSize(win, 1000, 480);
    app.step(0.016);
    expectViewport(app.renderer().viewport(), 100, 0, 800, 480);
    // A size event that claims what the window did not get (a refused size) changes nothing.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 1920;
    e.window.data2 = 1080;
    SDL_PushEvent(&e);
    app.step(0.016);
    expectViewport(app.renderer().viewport(), 100, 0, 800, 480);
    // Full screen and back: fitted to the drawable each time, whatever size it turns out.
    auto fittedToOutput = [&app] {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(app.renderer().sdl(), &ow, &oh);
        const Viewport f = fitStage(ow, oh);
        expectViewport(app.renderer().viewport(), f.x, f.y, f.w, f.h);
        return ow;
    };
    app.toggleFullscreen();
    app.step(0.016);
    EXPECT_TRUE(app.fullscreen());
    // A width other than 1000 shows that the output really changed, so the fit was worked out
    // anew.
    EXPECT_NE(fittedToOutput(), 1000);
    app.toggleFullscreen();
    app.step(0.016);
    EXPECT_FALSE(app.fullscreen());
    fittedToOutput();
}
