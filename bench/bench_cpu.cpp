#include "bench_cpu.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

#include "PlayDriver.h"
#include "engine/app.h"
#include "screens/Scene.h"

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

namespace {

// A mouse worked from a thread of its own: its presses, moves and releases go into SDL's
// queue at their own times, as a player's do, and the frame loop takes them as it takes any.
// `plan` is asked every few milliseconds with the seconds since the start; it pushes what
// falls due (with press, move, release).
class Mouse {
  public:
    using Plan = std::function<void(Mouse&, double)>;
    explicit Mouse(Plan plan) : plan_(std::move(plan)) {
        thread_ = std::thread([this] {
            const double start = wallSeconds();
            while (!stop_) {
                plan_(*this, wallSeconds() - start);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (down_) release(lastX_, lastY_);
        });
    }
    ~Mouse() {
        stop_ = true;
        thread_.join();
    }
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    void press(float x, float y) { button(SDL_MOUSEBUTTONDOWN, x, y); }
    void release(float x, float y) { button(SDL_MOUSEBUTTONUP, x, y); }
    void move(float x, float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = down_ ? SDL_BUTTON_LMASK : 0;
        e.motion.x = int(std::lround(x));
        e.motion.y = int(std::lround(y));
        e.motion.xrel = e.motion.x - int(std::lround(lastX_));
        e.motion.yrel = e.motion.y - int(std::lround(lastY_));
        lastX_ = x, lastY_ = y;
        SDL_PushEvent(&e);
    }

  private:
    void button(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(std::lround(x));
        e.button.y = int(std::lround(y));
        down_ = type == SDL_MOUSEBUTTONDOWN;
        lastX_ = x, lastY_ = y;
        SDL_PushEvent(&e);
    }

    Plan plan_;
    std::atomic<bool> stop_{false};
    bool down_ = false;  // the mouse thread's own
    float lastX_ = 0, lastY_ = 0;
    std::thread thread_;
};

// Taps `p` every `period` seconds (the press and the release 40 ms apart).
Mouse::Plan tapsEvery(eng::Point p, double period) {
    auto next = std::make_shared<double>(0.05);
    auto up = std::make_shared<double>(-1);
    return [p, period, next, up](Mouse& m, double t) {
        if (*up >= 0 && t >= *up) {
            m.release(p.x, p.y);
            *up = -1;
        }
        if (t >= *next) {
            m.press(p.x, p.y);
            *up = t + 0.04;
            *next += period;
        }
    };
}

// Presses at `radius` from `centre` and goes round it for as long as it runs, at
// `degreesPerSecond`, one move about every 1/60 s (as a mouse reports).
Mouse::Plan roundAndRound(eng::Point centre, float radius, double degreesPerSecond) {
    auto pressed = std::make_shared<bool>(false);
    auto nextMove = std::make_shared<double>(0.0);
    return [=](Mouse& m, double t) {
        const double a = t * degreesPerSecond * 3.14159265358979 / 180;
        const float x = centre.x + radius * float(std::cos(a));
        const float y = centre.y + radius * float(std::sin(a));
        if (!*pressed) {
            m.press(x, y);
            *pressed = true;
            *nextMove = t + 1.0 / 60;
            return;
        }
        if (t >= *nextMove) {
            m.move(x, y);
            *nextMove += 1.0 / 60;
        }
    };
}

eng::Point centreOf(const eng::Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

PlayDriver::Options windowedDriver() {
    PlayDriver::Options o;
    o.windowed = true;
    return o;
}

// Into `room` on these records, settled, the read-out gone.
bool into(PlayDriver& d, const std::string& room, const eng::Json& records) {
    const std::string why = d.resume(room, records);
    if (!why.empty()) {
        std::printf("%s: %s\n", room.c_str(), why.c_str());
        return false;
    }
    d.advance(3);
    return true;
}

// The centre of a region of the current scene's drawing (a region the scene has made).
bool regionCentre(PlayDriver& d, const std::string& name, eng::Point& out) {
    Scene* s = d.scene();
    auto poly = s ? s->regionNamed(name) : nullptr;
    if (!poly) {
        std::printf("no region %s\n", name.c_str());
        return false;
    }
    out = centreOf(poly->boundsIn(nullptr));
    return true;
}

}  // namespace

double CpuSamples::median() const {
    if (perSecond.empty()) return 0;
    std::vector<double> v = perSecond;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double CpuSamples::max() const {
    return perSecond.empty() ? 0 : *std::max_element(perSecond.begin(), perSecond.end());
}

CpuSamples sampleCpu(PlayDriver& d, double seconds, double sample) {
    eng::App& app = d.app();
    CpuSamples out;
    const double start = wallSeconds();
    double from = start, cpuFrom = processCpuSeconds();
    const eng::App::HookId hook = app.addFrameHook([&](double) {
        const double t = wallSeconds();
        if (t - from >= sample) {
            const double cpu = processCpuSeconds();
            out.perSecond.push_back((cpu - cpuFrom) / (t - from));
            from = t;
            cpuFrom = cpu;
        }
        if (t - start >= seconds) app.quit();
    });
    const auto frames0 = app.framesDrawn();
    app.run();
    app.removeFrameHook(hook);
    const double wall = wallSeconds() - start;
    std::printf("  (%.1f s, %llu frames drawn, %.1f a second)\n", wall,
                static_cast<unsigned long long>(app.framesDrawn() - frames0),
                double(app.framesDrawn() - frames0) / wall);
    return out;
}

void printCpu(const char* what, const CpuSamples& s, double target, double sampleTarget) {
    std::printf("%s: median %.3f CPU-s/s (target %.3f)", what, s.median(), target);
    if (sampleTarget > 0) std::printf(", highest sample %.3f (target %.2f)", s.max(), sampleTarget);
    int over = 0;
    for (double v : s.perSecond) over += sampleTarget > 0 && v > sampleTarget;
    if (sampleTarget > 0) std::printf(", %d of %zu samples over", over, s.perSecond.size());
    std::printf("\n");
}

int blinkBench() {
    PlayDriver d(windowedDriver());
    if (!into(d, "Computer", eng::Json::object())) return 1;
    std::printf("the lab computer's login, its cursor blinking:\n");
    printCpu("computer login, cursor blinking", sampleCpu(d, 12), 0.005);
    return 0;
}

int motionBench() {
    constexpr double kTarget = 0.3;
    int rc = 0;
    // Taps that keep a scene moving: each comes as the motion of the one before ends.
    struct Taps {
        const char* room;
        eng::Json records;
        const char* region;
        double period;
        const char* what;
        const char* figure;
    };
    const Taps taps[] = {
        {"StarWheel",
         {{"Quantum", {{"PowerTubed", "green"}}}},
         "hit_buttonRight",
         0.8,
         "the star wheel, sliding from one constellation to the next (0.75 s)",
         "star wheel slides"},
        {"WheelLock", eng::Json::object(), "hit_LargeWheel_Left", 0.25,
         "the wheel lock, its large wheel turned stop by stop (some 12 frames)", "wheel lock taps"},
    };
    for (const Taps& t : taps) {
        PlayDriver d(windowedDriver());
        eng::Point p;
        if (!into(d, t.room, t.records) || !regionCentre(d, t.region, p)) {
            rc = 1;
            continue;
        }
        std::printf("%s:\n", t.what);
        Mouse m(tapsEvery(p, t.period));
        printCpu(t.figure, sampleCpu(d, 9), kTarget);
    }
    PlayDriver d(windowedDriver());
    if (!into(d, "FourDisc", eng::Json::object())) return 1;
    // Round the outermost disc, which turns the other three with it, and round the one on
    // top, which turns alone.
    struct Drag {
        const char* what;
        eng::Point centre;
        float radius;
    };
    for (const Drag& g : {Drag{"four-disc drag, all four turning", {446, 60}, 50},
                          Drag{"four-disc drag, the top disc turning", {353, 293}, 60}}) {
        std::printf("the four discs, dragged round and round (%s):\n", g.what);
        Mouse m(roundAndRound(g.centre, g.radius, 120));
        printCpu(g.what, sampleCpu(d, 8), kTarget);
    }
    return rc;
}
