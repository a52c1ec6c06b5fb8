#include "app.h"

#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "trace.h"
#include "window.h"

namespace eng {

namespace {
constexpr double kMaxFrame = 1.0 / 15.0;  // a hitch never jumps animations further
constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kIdleWaitMs = 250;
// While only fades run: the longest wait between frames, and the alpha step worth a frame
// (a fade of two seconds drawn in some 24 steps, as smooth to the eye as more; every frame
// presents the whole window, which costs a software renderer dear).
constexpr double kSlowFadeWait = 0.25;
constexpr float kFadeStep = 1.0f / 24.0f;
// How long a new or restored window waits for the window manager's frame before it is
// checked against the usable display without one.
constexpr Uint32 kFrameWaitMs = 1000;

// Mesa's software OpenGL (llvmpipe) draws with a thread for every core and wakes them all
// for each frame it shows. The stage's frames are light: one thread draws a whole frame of
// a 1920 by 1200 display within a frame's time, and the wake-ups cost more than the threads
// save (a blinking cursor some ten times over, an animation a third). A larger display gets
// a thread for each 1920 by 1200 display's worth of its pixels. A player's own setting
// stands; other drivers do not read it.
constexpr long kPixelsPerDrawingThread = 1920L * 1200L;

int softwareGlThreads(long displayPixels) {
    if (displayPixels <= kPixelsPerDrawingThread) return 0;  // drawn on the calling thread
    return int((displayPixels + kPixelsPerDrawingThread - 1) / kPixelsPerDrawingThread);
}

void chooseSoftwareGlThreads() {
    if (SDL_getenv("LP_NUM_THREADS")) return;
    long most = 0;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b{};
        if (SDL_GetDisplayBounds(i, &b) == 0) most = std::max(most, long(b.w) * long(b.h));
    }
    setenv("LP_NUM_THREADS", std::to_string(softwareGlThreads(most)).c_str(), 0);
}

SDL_Renderer* makeMemoryRenderer(int w, int h, SDL_Surface*& surface) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        trace(std::string("app: no memory surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) trace(std::string("app: no software renderer: ") + SDL_GetError());
    return r;
}
}  // namespace

App::App(const AppConfig& cfg) : cfg_(cfg) {
    // Pictures are decoded into large blocks that live only until their textures exist:
    // such blocks always come from the system and go back to it when freed, instead of
    // staying in the heap once the allocator's threshold has grown past them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    SDL_Renderer* r = nullptr;
    if (!cfg_.headless) {
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            trace(std::string("app: no video: ") + SDL_GetError() + "; running without a window");
        } else {
            chooseSoftwareGlThreads();
            Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
            if (cfg_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            // The window's frame is not known before the window is shown: it is checked
            // once the window manager has told it (see checkWindowFit).
            const SDL_Rect place = windowedPlace(cfg_.stageW, cfg_.stageH, usableBounds(0), {});
            window_ =
                SDL_CreateWindow(cfg_.title.c_str(), place.x, place.y, place.w, place.h, flags);
            if (!window_) {
                trace(std::string("app: no window: ") + SDL_GetError());
            } else {
                r = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                           SDL_RENDERER_TARGETTEXTURE);
                if (!r) {
                    trace(std::string("app: no accelerated renderer (") + SDL_GetError() +
                          "), drawing in software");
                    r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
                }
                if (!r) trace(std::string("app: no renderer: ") + SDL_GetError());
            }
        }
        if (r && cfg_.fullscreen) coverDisplay();
        if (r && !cfg_.fullscreen) awaitWindowFrame();
        if (!r) {
            // Go on without a screen rather than not at all.
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
            cfg_.headless = true;
        }
    }
    if (cfg_.headless) r = makeMemoryRenderer(cfg_.headlessW, cfg_.headlessH, surface_);
    renderer_ = std::make_unique<Renderer>(r, float(cfg_.stageW), float(cfg_.stageH));
    stage_ = std::make_shared<Stage>(float(cfg_.stageW), float(cfg_.stageH));
    resize();
}

App::~App() {
    clock_.purge();
    hooks_.clear();
    busy_.clear();
    stage_.reset();
    renderer_.reset();
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }
}

App::HookId App::addFrameHook(std::function<void(double)> hook) {
    const HookId id = nextHook_++;
    hooks_.push_back(Hook{id, std::move(hook)});
    return id;
}

void App::removeFrameHook(HookId id) {
    hooks_.erase(
        std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
        hooks_.end());
}

App::HookId App::addBusyCheck(std::function<bool()> busy) {
    const HookId id = nextHook_++;
    busy_.push_back(Busy{id, std::move(busy)});
    return id;
}

void App::removeBusyCheck(HookId id) {
    busy_.erase(
        std::remove_if(busy_.begin(), busy_.end(), [id](const Busy& b) { return b.id == id; }),
        busy_.end());
}

void App::resize() {
    int w = cfg_.headlessW, h = cfg_.headlessH;
    if (renderer_->sdl() && SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h) != 0) {
        w = cfg_.headlessW;
        h = cfg_.headlessH;
    }
    Viewport v = fitStage(w, h);
    if (cfg_.stageW != 800 || cfg_.stageH != 480) {
        // Another stage size: keep its own aspect, centred.
        const float k = std::min(float(w) / float(cfg_.stageW), float(h) / float(cfg_.stageH));
        v.w = int(float(cfg_.stageW) * k);
        v.h = int(float(cfg_.stageH) * k);
        v.x = (w - v.w) / 2;
        v.y = (h - v.h) / 2;
    }
    renderer_->setViewport(v);
    outputW_ = w;
    outputH_ = h;
    forceRedraw_ = true;
}

void App::resizeIfOutputChanged() {
    // The drawable size is what counts, whatever the events said: a window manager may refuse
    // a size, or there may be none to send the event at all.
    int w = 0, h = 0;
    if (!window_ || !renderer_->sdl() || SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h) != 0)
        return;
    if (w != outputW_ || h != outputH_) resize();
}

bool App::fullscreen() const {
    return window_ && (ownFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN));
}

void App::toggleFullscreen() {
    if (!window_) return;
    const bool leave = fullscreen();
    if (leave && ownFullscreen_) {
        ownFullscreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        placeWindowed();
    } else if (SDL_SetWindowFullscreen(window_,
                                       leave ? 0u : Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) {
        trace(std::string("app: cannot switch full screen: ") + SDL_GetError());
    }
    if (leave)
        awaitWindowFrame();
    else
        coverDisplay();
    resize();
}

SDL_Rect App::usableBounds(int display) {
    SDL_Rect u{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &u) != 0) u = SDL_Rect{0, 0, 0, 0};
    return u;
}

void App::coverDisplay() {
    // Without a window manager nobody carries out a full-screen request: SDL takes the
    // display's size for the window's while the window stays where it was. Then the window is
    // made a borderless one over the whole display by hand.
    SDL_Rect display{}, shown{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0 ||
        !windowOnScreen(window_, shown) || SDL_RectEquals(&shown, &display))
        return;
    trace("app: full screen left the window at " + std::to_string(shown.w) + " by " +
          std::to_string(shown.h) + "; covering the display with a borderless window");
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    ownFullscreen_ = true;
}

void App::placeWindowed() {
    const SDL_Rect usable = usableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)));
    const SDL_Rect p = windowedPlace(cfg_.stageW, cfg_.stageH, usable, windowFrame(window_));
    SDL_SetWindowSize(window_, p.w, p.h);
    SDL_SetWindowPosition(window_, p.x, p.y);
}

void App::awaitWindowFrame() {
    frameDue_ = SDL_GetTicks() + kFrameWaitMs;
    framePending_ = true;
}

void App::checkWindowFit() {
    if (!framePending_ || !window_) return;
    if (fullscreen()) {
        framePending_ = false;
        return;
    }
    const WindowFrame f = windowFrame(window_);
    const bool framed = f.top != 0 || f.left != 0 || f.bottom != 0 || f.right != 0;
    if (!framed && !SDL_TICKS_PASSED(SDL_GetTicks(), frameDue_)) return;
    framePending_ = false;
    // The window with its frame must lie on the usable display, or the stage's edge is lost
    // beneath a panel or past the screen's edge.
    SDL_Rect client{};
    SDL_GetWindowPosition(window_, &client.x, &client.y);
    SDL_GetWindowSize(window_, &client.w, &client.h);
    const SDL_Rect usable = usableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)));
    if (usable.w > 0 && usable.h > 0 && !fitsInside(client, f, usable)) placeWindowed();
}

bool App::handleDesktopKey(const SDL_KeyboardEvent& k) {
    const SDL_Keycode key = k.keysym.sym;
    const Uint16 mod = k.keysym.mod;
    const bool alt = (mod & KMOD_ALT) != 0, ctrl = (mod & KMOD_CTRL) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (!k.repeat) toggleFullscreen();  // a held key switches once
        return true;
    }
    if (ctrl && key == SDLK_q) {
        quit_ = true;
        return true;
    }
    return false;
}

Point App::windowToStage(float px, float py) const {
    const Viewport& v = renderer_->viewport();
    return {(px - float(v.x)) * float(cfg_.stageW) / float(v.w),
            (py - float(v.y)) * float(cfg_.stageH) / float(v.h)};
}

void App::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!active) {
        // A press cut off by the focus loss ends where it was.
        mouseDown_ = false;
        fingerDown_ = false;
        stage_->cancelTouch();
        if (auto f = onDeactivate) f();
    } else {
        forceRedraw_ = true;
        if (auto f = onActivate) f();
    }
}

void App::injectFocus(bool gained) {
    setActive(gained);
}

void App::handleEvent(const SDL_Event& e) {
    // Window coordinates to renderer pixels (they differ on high-density screens).
    auto toPixels = [this](float x, float y) -> Point {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        if (window_) SDL_GetWindowSize(window_, &ww, &wh);
        if (renderer_->sdl()) SDL_GetRendererOutputSize(renderer_->sdl(), &pw, &ph);
        if (ww > 0 && wh > 0 && pw > 0 && ph > 0)
            return {x * float(pw) / float(ww), y * float(ph) / float(wh)};
        return {x, y};
    };
    auto fingerToPixels = [this](float nx, float ny) -> Point {
        int pw = cfg_.headlessW, ph = cfg_.headlessH;
        if (renderer_->sdl()) SDL_GetRendererOutputSize(renderer_->sdl(), &pw, &ph);
        return {nx * float(pw), ny * float(ph)};
    };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            // The desktop's own keys; the game itself takes no keys.
            handleDesktopKey(e.key);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    resize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setActive(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    setActive(true);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    forceRedraw_ = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            resize();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events below handle them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown_ && !fingerDown_) {
                mouseDown_ = true;
                const Point px = toPixels(float(e.button.x), float(e.button.y));
                const Point p = windowToStage(px.x, px.y);
                stage_->touchBegan(p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            {
                const Point px = toPixels(float(e.motion.x), float(e.motion.y));
                const Point p = windowToStage(px.x, px.y);
                stage_->touchMoved(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_) {
                mouseDown_ = false;
                const Point px = toPixels(float(e.button.x), float(e.button.y));
                const Point p = windowToStage(px.x, px.y);
                stage_->touchEnded(p.x, p.y);
            }
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // made up from the mouse
            if (!fingerDown_ && !mouseDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                const Point px = fingerToPixels(e.tfinger.x, e.tfinger.y);
                const Point p = windowToStage(px.x, px.y);
                stage_->touchBegan(p.x, p.y);
            }
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (fingerDown_ && e.tfinger.fingerId == finger_) {
                const Point px = fingerToPixels(e.tfinger.x, e.tfinger.y);
                const Point p = windowToStage(px.x, px.y);
                stage_->touchMoved(p.x, p.y);
            }
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (fingerDown_ && e.tfinger.fingerId == finger_) {
                fingerDown_ = false;
                const Point px = fingerToPixels(e.tfinger.x, e.tfinger.y);
                const Point p = windowToStage(px.x, px.y);
                stage_->touchEnded(p.x, p.y);
            }
            break;
        default:
            break;
    }
}

void App::render() {
    // Listed first: only what differs from the frame on the screen is drawn again.
    renderer_->listFrame();
    stage_->render(*renderer_, Matrix{}, 1.0f);
    if (renderer_->showFrame(forceRedraw_)) ++framesDrawn_;
    forceRedraw_ = false;
}

void App::step(double seconds) {
    if (!(seconds >= 0)) seconds = 0;
    if (!cfg_.headless) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleEvent(e);
        checkWindowFit();
        resizeIfOutputChanged();
    }
    clock_.advanceTime(seconds);
    // Hooks may add or remove hooks while they run.
    std::vector<HookId> ids;
    ids.reserve(hooks_.size());
    for (const Hook& h : hooks_) ids.push_back(h.id);
    for (HookId id : ids) {
        auto it =
            std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks_.end()) continue;
        auto fn = it->fn;
        if (fn) fn(seconds);
    }
    lastDraw_ = 0;
    if (cfg_.headless && !cfg_.headlessDrawsFrames) return;  // drawn on demand
    const bool dirty = DisplayObject::takeDirty();
    if ((dirty || forceRedraw_) && cfg_.drawEvery > 1 && ++stepsSinceDraw_ < cfg_.drawEvery) {
        forceRedraw_ = true;  // drawn at the next step that may draw
        return;
    }
    if (dirty || forceRedraw_) {
        stepsSinceDraw_ = 0;
        const Uint64 start = SDL_GetPerformanceCounter();
        render();
        lastDraw_ =
            double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    }
}

bool App::anyBusy() const {
    for (const Busy& b : busy_)
        if (b.fn && b.fn()) return true;
    return false;
}

void App::waitForEvent(double seconds) {
    if (cfg_.headless) {
        SDL_Delay(Uint32(seconds * 1000.0));
        return;
    }
    if (seconds <= kFrameTime) {
        SDL_Delay(Uint32(seconds * 1000.0));
        return;
    }
    // A press, a key or a window change during a long wait is taken at once; a pointer
    // moving with no button held waits with the rest.
    const Uint64 end =
        SDL_GetPerformanceCounter() + Uint64(seconds * double(SDL_GetPerformanceFrequency()));
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= end) return;
        const int ms = int(double(end - now) * 1000.0 / double(SDL_GetPerformanceFrequency()));
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, std::max(1, ms))) return;
        handleEvent(e);
        if (e.type != SDL_MOUSEMOTION || mouseDown_) return;
    }
}

void App::run() {
    quit_ = false;
    double planned = kFrameTime;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    while (!quit_) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        // A still scene: nothing drawn, nothing on the clock, nobody busy. Sleep until an
        // event comes (or a short while passes).
        bool idle = !forceRedraw_ && !clock_.busy() && !anyBusy();
        if (idle && DisplayObject::takeDirty()) {
            forceRedraw_ = true;
            idle = false;
        }
        if (idle && !cfg_.headless) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, kIdleWaitMs)) handleEvent(e);
            last = SDL_GetPerformanceCounter();  // the wait is not animation time
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / freq;
        last = now;
        // A wait the loop chose itself is animation time; only a hitch is cut short.
        step(std::min(dt, std::max(kMaxFrame, planned + kFrameTime)));
        if (cfg_.headless && idle) SDL_Delay(kIdleWaitMs);
        // Pace to about 60 frames when vsync does not, and wait longer while only slow
        // fades run: they are drawn again once they have moved by a step the eye can tell.
        planned = kFrameTime;
        if (!idle && !forceRedraw_ && !anyBusy())
            planned = clock_.redrawInterval(kFrameTime, kSlowFadeWait, kFadeStep);
        const double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
        if (spent < planned) waitForEvent(planned - spent);
    }
}

bool App::saveStagePNG(const std::string& path) {
    renderer_->beginFrame(0x000000);
    stage_->render(*renderer_, Matrix{}, 1.0f);
    SDL_Surface* s = renderer_->readStage();
    renderer_->endFrame();
    if (!s) {
        trace("app: cannot read the stage for " + path);
        return false;
    }
    static const bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)pngReady;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) trace("app: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
