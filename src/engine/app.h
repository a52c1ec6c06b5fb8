#pragma once
// The application: window (or headless memory surface), renderer, stage, animation clock
// and the frame loop. One thread. A frame runs: platform events -> touch handlers ->
// clock -> frame hooks (asset deliveries, audio completions) -> render when something
// changed. When nothing changes and the clock is empty the loop sleeps.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clock.h"
#include "renderer.h"
#include "stage.h"

namespace eng {

struct AppConfig {
    std::string title = "App";
    bool headless = false;   // software renderer on a memory surface, no window, manual time
    bool fullscreen = true;  // windowed: the stage's size (or less, to fit), resizable
    int stageW = 800, stageH = 480;
    int headlessW = 800, headlessH = 480;  // the memory surface's size
    // Headless only: draw every changed frame (true) or only when a picture of the stage is
    // asked for (false; long scripted runs skip the software rendering they never look at).
    bool headlessDrawsFrames = true;
    // Draws a changed stage on every nth step only (long measured runs in a window, where
    // what is shown matters but not every frame of it).
    int drawEvery = 1;
};

class App {
  public:
    explicit App(const AppConfig& cfg);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    Clock& clock() { return clock_; }
    Renderer& renderer() { return *renderer_; }
    bool headless() const { return cfg_.headless; }

    // Called every frame after the clock, with the frame's seconds.
    using HookId = std::uint64_t;
    HookId addFrameHook(std::function<void(double)> hook);
    void removeFrameHook(HookId id);
    // Something outside the display list needs frames (a load in flight, sound fading):
    // while any of these answers true the loop does not sleep.
    HookId addBusyCheck(std::function<bool()> busy);
    void removeBusyCheck(HookId id);

    // Activation: strictly alternating; the first event is a deactivation.
    std::function<void()> onDeactivate;
    std::function<void()> onActivate;

    // Real loop until quit (window mode).
    void run();
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Full screen (at the desktop's size) or a window; Alt+Enter and F11 switch, Ctrl+Q
    // quits. Where the switch leaves the window short of the display (no window manager to
    // carry it out) the window is made a borderless one over the whole display. A window is
    // never larger than the usable display, its frame included: the stage's size or scaled
    // down to fit. The stage is fitted to whatever drawable size the window really has.
    bool fullscreen() const;
    void toggleFullscreen();

    // One frame of `seconds` (headless tests; also used by run()).
    void step(double seconds);
    // Headless input, in stage points.
    void injectTouchBegan(float x, float y) { stage_->touchBegan(x, y); }
    void injectTouchMoved(float x, float y) { stage_->touchMoved(x, y); }
    void injectTouchEnded(float x, float y) { stage_->touchEnded(x, y); }
    void injectFocus(bool gained);

    // Renders the stage now and writes it as PNG.
    bool saveStagePNG(const std::string& path);
    // The number of frames actually drawn so far (a still scene draws none).
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Seconds the last step spent drawing (0 when it drew nothing).
    double lastDrawSeconds() const { return lastDraw_; }

    // Window pixel -> stage point, by the current viewport.
    Point windowToStage(float px, float py) const;

  private:
    void handleEvent(const SDL_Event& e);
    bool handleDesktopKey(const SDL_KeyboardEvent& k);
    void resize();
    void resizeIfOutputChanged();
    static SDL_Rect usableBounds(int display);
    void coverDisplay();
    void placeWindowed();
    void awaitWindowFrame();
    void checkWindowFit();
    void render();
    void setActive(bool active);
    bool anyBusy() const;
    void waitForEvent(double seconds);

    AppConfig cfg_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<Stage> stage_;
    Clock clock_;
    struct Hook {
        HookId id;
        std::function<void(double)> fn;
    };
    std::vector<Hook> hooks_;
    struct Busy {
        HookId id;
        std::function<bool()> fn;
    };
    std::vector<Busy> busy_;
    HookId nextHook_ = 1;
    bool quit_ = false;
    bool active_ = true;
    bool mouseDown_ = false;
    SDL_FingerID finger_ = -1;
    bool fingerDown_ = false;
    std::uint64_t framesDrawn_ = 0;
    double lastDraw_ = 0;
    int stepsSinceDraw_ = 0;
    bool forceRedraw_ = true;
    int outputW_ = 0, outputH_ = 0;  // the drawable size the viewport was fitted to
    bool ownFullscreen_ = false;     // full screen made by hand: a borderless window
    bool framePending_ = false;      // a window not yet checked against its frame
    Uint32 frameDue_ = 0;            // when it is checked without one
};

}  // namespace eng
