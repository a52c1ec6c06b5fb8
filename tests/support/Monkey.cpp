#include "Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

#include "PlayDriver.h"
#include "Save.h"
#include "StoryStages.h"
#include "TextCheck.h"
#include "screens/GamePlayHandler.h"
#include "screens/MainMenu.h"
#include "screens/MenuResetDialogue.h"
#include "screens/RecordShapes.h"
#include "screens/hud/ReadOut.h"

namespace fs = std::filesystem;

namespace {

// splitmix64: small, fast and the same on every platform and library, so a seed plays the
// same run everywhere (the standard distributions are not fixed across libraries).
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1 (n > 0).
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // a .. b.
    float between(float a, float b) { return a + (b - a) * float(next() >> 40) / float(1 << 24); }

  private:
    std::uint64_t state_;
};

std::string number(float v) {
    std::ostringstream out;
    out << std::round(v * 10) / 10;
    return out.str();
}

// The actions and how often each comes, out of the sum of the weights.
enum class Act {
    Region,
    Point,
    Drag,
    Arm,
    UseOnRegion,
    UseOnItem,
    GoBack,
    Wait,
    MenuButton,
    Bag,
    CloseUp,
    Focus,
    Restart
};
struct Weighted {
    Act act;
    int weight;
};
// A restart and the menu cost the most (the title, the menu's song and a room loaded again),
// so they come less often than a tap.
constexpr Weighted kActs[] = {
    {Act::Region, 30},     {Act::Point, 16},    {Act::Drag, 9},    {Act::Arm, 4},
    {Act::UseOnRegion, 9}, {Act::UseOnItem, 3}, {Act::GoBack, 11}, {Act::Wait, 8},
    {Act::MenuButton, 3},  {Act::Bag, 4},       {Act::CloseUp, 4}, {Act::Focus, 3},
    {Act::Restart, 2},
};

Act pick(Dice& dice) {
    int total = 0;
    for (const Weighted& w : kActs) total += w.weight;
    int roll = dice.below(total);
    for (const Weighted& w : kActs) {
        if (roll < w.weight) return w.act;
        roll -= w.weight;
    }
    return Act::Wait;
}

class Monkey {
  public:
    // `stageFolder`: the stores to start from, for a start at a stage.
    Monkey(const MonkeyOptions& o, std::string stageFolder)
        : opts_(o),
          stageFolder_(std::move(stageFolder)),
          dice_(monkeySeed(o.seed, monkeyStart(o))),
          dir_(storeFolder()),
          driver_(driverOptions(o, dir_)) {}
    ~Monkey() {
        driver_.shutdown();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    MonkeyResult run() {
        MonkeyWatchdog watchdog(opts_.boundSeconds, monkeyReplay(opts_));
        watchdog.begin(
            0, opts_.stage < 0 && opts_.room.empty() ? "new game" : "resume " + monkeyStart(opts_));
        std::string error = opts_.stage >= 0     ? driver_.resumeStores(stageFolder_)
                            : opts_.room.empty() ? newGame()
                                                 : driver_.resume(opts_.room, {});
        watchdog.end();
        if (!error.empty()) return fail(0, error);
        for (int step = 1; step <= opts_.steps; ++step) {
            std::string line;
            const auto action = choose(line);
            watchdog.begin(step, line);
            error = action();
            if (error.empty()) error = recordShapeFault();
            watchdog.end();
            log(step, line);
            if (error.empty()) error = remarkMisfit();
            if (!error.empty()) return fail(step, error);
        }
        return result_;
    }

  private:
    // A value the game wrote that its record's table does not allow, or a read of a value no
    // table declares ("" when none).
    std::string recordShapeFault() const {
        for (const std::string& trace : driver_.traces())
            if (records::isShapeFault(trace)) return trace;
        return "";
    }

    // The stores go to a folder in memory where there is one: the monkey saves at every
    // room it enters, and a disk's syncs would take most of its time.
    static std::string storeFolder() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string dir = (base / "marrowcrest-monkey-XXXXXX").string();
        return ::mkdtemp(dir.data()) ? dir : std::string();
    }

    static PlayDriver::Options driverOptions(const MonkeyOptions& o, const std::string& dir) {
        PlayDriver::Options d;
        d.mediaDir = o.mediaDir;
        d.storeDir = dir;
        d.start = false;
        return d;
    }

    // Each new remark the read-out shows is checked against the bar's box.
    std::string remarkMisfit() {
        GamePlayHandler* h = driver_.host();
        if (!h || !h->ReadOutObj || !h->ReadOutObj->textBlock) return "";
        const eng::TextField& field = *h->ReadOutObj->textBlock;
        if (field.text() == lastRemark_) return "";
        lastRemark_ = field.text();
        const std::string misfit = textcheck::misfit(field, "the read-out");
        return misfit.empty() ? "" : "a remark outside its box: " + misfit;
    }

    std::string newGame() {
        driver_.start();
        if (!driver_.toMenu()) return "the menu page never came";
        return driver_.startPlay() ? "" : "play did not start";
    }

    void log(int step, const std::string& line) {
        const std::string entry = std::to_string(step) + ": " + line;
        if (opts_.echo) std::cout << entry << std::endl;
        result_.log.push_back(entry);
    }

    MonkeyResult fail(int step, const std::string& what) {
        result_.ok = false;
        result_.step = step;
        result_.failure =
            "step " + std::to_string(step) + ": " + what + " (" + monkeyReplay(opts_) + ")";
        return result_;
    }

    // Chooses one action: `line` says what it does (in the words of the play scripts where
    // they have a step for it), the function takes it and gives what went wrong, if anything.
    std::function<std::string()> choose(std::string& line) {
        PlayDriver& d = driver_;
        if (d.screen() != "play" && dice_.below(3) > 0) {
            // The menu page (after the credits, or a way out of play): mostly back into play,
            // sometimes a tap on it.
            line = "menu, start";
            return [this, &d] {
                if (!toMenuPage()) return std::string("the menu page never came");
                if (d.screen() != "play")
                    d.startPlay();  // after a reset a new game starts with its introduction
                return std::string();
            };
        }
        const Act act = pick(dice_);
        switch (act) {
            case Act::Region: {
                const auto names = d.regionNames();
                if (names.empty()) break;
                const std::string name = names[std::size_t(dice_.below(int(names.size())))];
                line = "tap " + name;
                return then([&d, name] { d.tapRegion(name); });
            }
            case Act::Point: {
                const float x = dice_.between(0, 800), y = dice_.between(0, 480);
                line = "tap " + number(x) + " " + number(y);
                return then([&d, x, y] { d.tap(x, y); });
            }
            case Act::Drag: {
                std::vector<eng::Point> pts;
                line = "drag";
                eng::Point p{dice_.between(0, 800), dice_.between(0, 480)};
                for (int i = 0, n = 2 + dice_.below(12); i < n; ++i) {
                    pts.push_back(p);
                    line += " " + number(p.x) + " " + number(p.y);
                    p.x = std::clamp(p.x + dice_.between(-90, 90), 0.f, 800.f);
                    p.y = std::clamp(p.y + dice_.between(-90, 90), 0.f, 480.f);
                }
                return then([&d, pts] { d.drag(pts); });
            }
            case Act::Arm:
            case Act::UseOnRegion:
            case Act::UseOnItem: {
                const auto held = d.heldItems();
                if (held.empty()) break;
                const std::string item = held[std::size_t(dice_.below(int(held.size())))];
                line = "arm " + item;
                std::function<void()> use = [] {};
                if (act == Act::UseOnRegion) {
                    // the bar shut first, as a player would to reach the whole room
                    const auto names = d.regionNames();
                    if (!names.empty()) {
                        const std::string name = names[std::size_t(dice_.below(int(names.size())))];
                        line += ", close the bar, tap " + name;
                        use = [&d, name] {
                            d.closeBar();
                            d.tapRegion(name);
                        };
                    }
                } else if (act == Act::UseOnItem && held.size() > 1) {
                    std::string other = item;
                    while (other == item) other = held[std::size_t(dice_.below(int(held.size())))];
                    line += ", arm " + other;
                    use = [&d, other] { d.armItem(other); };
                }
                return then([&d, item, use] {
                    d.armItem(item);
                    use();
                });
            }
            case Act::GoBack:
                line = "goback";
                return then([&d] { d.tapGoBack(); });
            case Act::MenuButton:
                line = "menubutton";
                return then([&d] { d.tapMenuButton(); });
            case Act::Bag:
                line = "tap the bag";
                return then([&d] { d.tapBag(); });
            case Act::CloseUp:
                line = "close the close-up";
                return then([&d] { d.closeCloseUp(); });
            case Act::Focus: {
                const float s = dice_.between(0, 3);
                line = "deactivate, wait " + number(s) + ", activate";
                return then([&d, s] {
                    d.deactivate();
                    d.advance(s);
                    d.activate();
                });
            }
            case Act::Restart:
                line = "restart, menu, start";
                return [this] { return restart(); };
            case Act::Wait:
                break;
        }
        const float s = dice_.between(0, 4);
        line = "wait " + number(s);
        return [&d, s] {
            d.advance(s);
            return std::string();
        };
    }

    // Back from the menu's other pages (options, reset dialogue, the studio's page) to the
    // menu page, as a player would: by their way back.
    bool toMenuPage() {
        PlayDriver& d = driver_;
        // A page on its way (or the menu on its way out into play) comes first.
        d.advanceUntil(
            [&d] {
                const MainMenu* m = d.menu();
                return !m || (!m->animating && (m->titleLoaded || m->MenuLoaded ||
                                                m->OptionsLoaded || m->TarnquillLoaded));
            },
            10);
        if (d.screen() == "play") return true;
        for (int i = 0; i < 4; ++i) {
            const MainMenu* m = d.menu();
            if (!m || m->MenuLoaded || m->titleLoaded) break;
            d.advanceUntil([m] { return !m->animating; }, 5);
            if (m->OptionsLoaded && m->ResetLoaded) {
                if (!m->ResetComplete) {
                    d.tapRegion("hit_no");
                } else if (m->ResetDialogue && m->ResetDialogue->transbg) {
                    const eng::Rect r = m->ResetDialogue->transbg->boundsIn(nullptr);
                    d.tap(r.x + r.w / 2, r.y + r.h / 2);
                }
            } else if (m->OptionsLoaded) {
                d.tapRegion("hit_return");
            } else if (m->TarnquillLoaded) {
                d.tapRegion("hit_back");
            }
            d.advance(1.2);
        }
        return d.toMenu();
    }

    // The action, then a few frames: the next one comes on the next frame or a little later.
    std::function<std::string()> then(std::function<void()> action) {
        const int frames = dice_.below(30);
        return [this, action = std::move(action), frames] {
            action();
            driver_.advance(double(frames) * PlayDriver::kFrame);
            return std::string();
        };
    }

    // The program ends and starts again on the same stores: each must load as it was left.
    std::string restart() {
        PlayDriver& d = driver_;
        ++result_.restarts;
        d.shutdown();
        d.clearTraces();
        d.start();
        for (const std::string& trace : d.traces())
            if (trace.rfind("store", 0) == 0) return "after a restart: " + trace;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(d.storeDir(), ec)) {
            const std::string leaf = e.path().filename().string();
            if (leaf.find(".bad") != std::string::npos) return "after a restart: " + leaf;
        }
        for (const char* s : {Save::kProgressStore, Save::kSoundStore, Save::kHintStore}) {
            if (!fs::exists(fs::path(d.storeDir()) / (std::string(s) + ".json"))) continue;
            const eng::Json onDisk = d.storeOnDisk(s);
            if (!onDisk.is_object()) return std::string("after a restart: ") + s + " is no map";
            if (onDisk != d.store(s))
                return std::string("after a restart: ") + s +
                       " loaded otherwise than it is on disk";
        }
        if (!toMenuPage()) return "the menu page never came after a restart";
        if (d.screen() != "play" && !d.startPlay()) return "play did not start after a restart";
        return "";
    }

    MonkeyOptions opts_;
    std::string stageFolder_;
    Dice dice_;
    std::string dir_;  // the stores' folder, removed at the end
    PlayDriver driver_;
    MonkeyResult result_;
    std::string lastRemark_;  // the read-out's text when last checked
};

}  // namespace

std::uint64_t monkeySeed(std::uint64_t base, const std::string& start) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the start's name
    for (unsigned char c : start) h = (h ^ c) * 1099511628211ull;
    return Dice(base ^ h).next();
}

std::string monkeyStart(const MonkeyOptions& o) {
    return o.stage >= 0 ? "stage " + std::to_string(o.stage) : o.room;
}

std::string monkeyReplay(const MonkeyOptions& o) {
    std::string line =
        "make monkey SEED=" + std::to_string(o.seed) + " STEPS=" + std::to_string(o.steps);
    if (o.stage >= 0)
        line += " STAGE=" + std::to_string(o.stage);
    else if (!o.room.empty())
        line += " ROOM=" + o.room;
    return line;
}

MonkeyResult runMonkey(const MonkeyOptions& options) {
    std::string folder;
    if (options.stage >= 0) {
        // The walk is played first (once, outside the steps' bound) when its stores are not
        // kept yet.
        std::string error;
        const std::vector<StageStores> stages = storyStageStores(&error);
        const StageStores* at = findStage(stages, options.stage);
        if (!at) {
            MonkeyResult r;
            r.ok = false;
            r.failure = !error.empty()
                            ? error
                            : "the story's walk has no stage " + std::to_string(options.stage);
            return r;
        }
        folder = at->folder;
    }
    Monkey monkey(options, folder);
    return monkey.run();
}

// ---- the watchdog ----------------------------------------------------------------------

MonkeyWatchdog::MonkeyWatchdog(double boundSeconds, std::string context)
    : context_(std::move(context)), bound_(boundSeconds) {
    thread_ = std::thread([this] {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            if (step_ > 0 || !what_.empty()) {
                const std::chrono::duration<double> took =
                    std::chrono::steady_clock::now() - since_;
                if (took > bound_) {
                    std::fprintf(stderr, "monkey: step %d (%s) did not return within %.1f s; %s\n",
                                 step_, what_.c_str(), bound_.count(), context_.c_str());
                    std::fflush(stderr);
                    std::abort();
                }
            }
            wake_.wait_for(lock, std::chrono::milliseconds(50));
        }
    });
}

MonkeyWatchdog::~MonkeyWatchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void MonkeyWatchdog::begin(int step, const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    step_ = step;
    what_ = what.empty() ? "step" : what;
    since_ = std::chrono::steady_clock::now();
}

void MonkeyWatchdog::end() {
    std::lock_guard<std::mutex> lock(mutex_);
    step_ = 0;
    what_.clear();
}
