/*
 * Checks where the window goes and that touches still hit the right stage point there. The first
 * tests work on plain rectangles: windowedPlace scales and centres the 800x480 stage in the usable
 * display less the window frame, and fitsInside checks a client area with its frame counted. The
 * last test runs on a real X server in a child process, with DISPLAY and the SDL hints pointed at
 * it before the App is made. The App is a local of the test body, so it is gone before TearDown
 * stops the server.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/app.h"
#include "engine/window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace eng;

namespace {
std::string rectText(const SDL_Rect& r) {
    return std::to_string(r.w) + "x" + std::to_string(r.h) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
}
}  // namespace

struct PlaceCase {
    const char* what;
    SDL_Rect usable;
    WindowFrame frame;
    SDL_Rect place;
};

TEST(WindowedPlace, StageSizeWhereItFitsElseScaledDownCentredOnTheUsableDisplay) {
    const WindowFrame openbox{20, 1, 5, 1};
    // Framed on a stage-sized screen, 800-1-1 = 798 across and 480-20-5 = 455 down are left.
    // 455/480 is the smaller scale, so the stage becomes 758x455, at x 1+(798-758)/2 = 21 and y
    // 20. Fractions of a pixel are dropped: 477.6 becomes 477 on the narrow screen.
    const PlaceCase cases[] = {
        {"large screen", {0, 0, 1280, 800}, {}, {240, 160, 800, 480}},
        {"panel at the top, framed", {0, 27, 1920, 1053}, openbox, {560, 321, 800, 480}},
        {"stage-sized screen, no frame", {0, 0, 800, 480}, {}, {0, 0, 800, 480}},
        // The frame's title bar would push the stage's bottom off: the height decides.
        {"stage-sized screen, framed", {0, 0, 800, 480}, openbox, {21, 20, 758, 455}},
        // Too narrow: the width decides.
        {"narrow screen with a bottom panel", {0, 0, 800, 570}, {24, 2, 2, 2}, {2, 57, 796, 477}},
        {"second display", {1920, 0, 1280, 800}, {}, {2160, 160, 800, 480}},
        {"unknown display", {0, 0, 0, 0}, openbox, {0, 0, 800, 480}},
        {"frame larger than the display", {0, 0, 10, 10}, {20, 20, 20, 20}, {20, 20, 1, 1}},
    };
    for (const auto& c : cases) {
        const SDL_Rect p = windowedPlace(800, 480, c.usable, c.frame);
        EXPECT_TRUE(SDL_RectEquals(&p, &c.place)) << c.what << ": " << rectText(p);
        // The unknown display and the 10x10 one have no room for a framed window, so there just
        // the fallback place is checked.
        if (c.usable.w >= 100) {
            EXPECT_TRUE(fitsInside(p, c.frame, c.usable)) << c.what << ": " << rectText(p);
        }
    }
}

TEST(WindowedPlace, FitsInsideCountsTheFrame) {
    const SDL_Rect usable{0, 0, 800, 480};
    const WindowFrame frame{20, 1, 5, 1};
    struct Case {
        SDL_Rect client;
        WindowFrame frame;
        bool fits;
    };
    // The exact fit is 1+798+1 = 800 across and 20+455+5 = 480 down; one more row of client area
    // is too much.
    const Case cases[] = {
        {{0, 0, 800, 480}, {}, true},
        {{0, 0, 800, 480}, frame, false},  // the frame reaches past every edge
        {{1, 20, 798, 455}, frame, true},  // the frame exactly fills the display
        {{1, 20, 798, 456}, frame, false},
        {{0, 20, 798, 455}, frame, false},  // the left edge of the frame off the display
        {{100, 60, 640, 384}, frame, true},
        {{-10, 0, 640, 384}, {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitsInside(c.client, c.frame, usable), c.fits) << rectText(c.client);
}

namespace {
// A bare X server of its own (no window manager) for as long as the fixture lives.
class BareXServer : public ::testing::Test {
  protected:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The child inherits the write end through exec and is told its number as text.
        const std::string fd = std::to_string(fds[1]);
        server_ = fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            close(fds[0]);
            // The server exits by itself once its last client has gone, should this test
            // end without stopping it.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
                   "-nolisten", "tcp", "-terminate", static_cast<char*>(nullptr));
            // Reached only when exec failed; _exit leaves without running the test program's exit
            // handlers in the child.
            _exit(127);
        }
        // With the parent's copy closed, a child that dies gives end of file at once instead of a
        // wait of 10 seconds.
        close(fds[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            stopServer();
            GTEST_SKIP() << "no X server to test on (Xvfb is not installed)";
        }
        const char* old = std::getenv("DISPLAY");
        if (old) oldDisplay_ = old;
        hadDisplay_ = old != nullptr;
        // Has to be set before SDL opens its X11 driver, which finds the server through it.
        setenv("DISPLAY", (":" + number).c_str(), 1);
#if defined(__SANITIZE_ADDRESS__)
        // The libraries behind SDL's X11 video (D-Bus among them) keep some memory for the
        // whole process; the window code itself is checked for leaks on the dummy driver.
        __lsan_disable();
        // Turning leak checks off and on must pair up, and SetUp can end before this point; the
        // flag tells TearDown.
        leakChecksOff_ = true;
#endif
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    }
    void TearDown() override {
        SDL_ResetHints();
        if (hadDisplay_)
            setenv("DISPLAY", oldDisplay_.c_str(), 1);
        else
            unsetenv("DISPLAY");
        stopServer();
#if defined(__SANITIZE_ADDRESS__)
        if (leakChecksOff_) __lsan_enable();
#endif
    }
    void stopServer() {
        // Makes a second call harmless and keeps 0 and -1 away from kill, where they mean groups
        // of processes.
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = -1;
    }
    static SDL_Rect shown(App& app) {
        SDL_Rect r{};
        EXPECT_TRUE(windowOnScreen(SDL_RenderGetWindow(app.renderer().sdl()), r));
        return r;
    }

    pid_t server_ = -1;
    std::string oldDisplay_;
    bool hadDisplay_ = false;
    bool leakChecksOff_ = false;
};
}  // namespace

TEST_F(BareXServer, FullScreenCoversTheDisplayAndTapsLandOnTheStage) {
    AppConfig cfg;
    cfg.fullscreen = true;
    App app(cfg);
    ASSERT_FALSE(app.headless());
    auto stage = std::make_shared<Quad>(800, 480);
    app.stage().addChild(stage);
    Point tapped{-1, -1};
    stage->addEventListener(EventType::Touch, [&](Event& e) {
        const Touch& t = static_cast<TouchEvent&>(e).touches.at(0);
        tapped = {t.globalX, t.globalY};
    });
    auto click = [&app](int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
        app.step(0.016);
    };
    const SDL_Rect display{0, 0, 1280, 800};
    // Centred on the display: (1280-800)/2 = 240 and (800-480)/2 = 160, with no frame since no
    // window manager runs.
    const SDL_Rect windowed{240, 160, 800, 480};
    for (int round = 0; round < 2; ++round) {
        app.step(0.016);
        EXPECT_TRUE(app.fullscreen());
        SDL_Rect r = shown(app);
        EXPECT_TRUE(SDL_RectEquals(&r, &display)) << rectText(r);
        // The width decides the scale, 1280/800 = 1.6, so the stage covers 1280x768 with bars of
        // 16 above and below.
        EXPECT_EQ(app.renderer().viewport(), fitStage(1280, 800));
        click(640, 16 + 384);  // the middle of the letterboxed stage
        EXPECT_NEAR(tapped.x, 400, 1);
        EXPECT_NEAR(tapped.y, 240, 1);

        app.toggleFullscreen();
        app.step(0.016);
        EXPECT_FALSE(app.fullscreen());
        r = shown(app);
        EXPECT_TRUE(SDL_RectEquals(&r, &windowed)) << rectText(r);
        EXPECT_EQ(app.renderer().viewport(), fitStage(800, 480));
        click(400, 240);
        EXPECT_NEAR(tapped.x, 400, 1);
        EXPECT_NEAR(tapped.y, 240, 1);
        // Back to full screen, so the second round also checks the return from a window.
        app.toggleFullscreen();
    }
}
