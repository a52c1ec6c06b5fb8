#include "Interrupts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "Game.h"
#include "Save.h"
#include "engine/platform.h"
#include "screens/GamePlayHandler.h"
#include "screens/MainMenu.h"
#include "screens/Scene.h"
#include "screens/SceneRegistry.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

namespace fs = std::filesystem;

namespace interrupts {

namespace {

// The scene has a step on the clock that ends by itself.
bool endsByItself(const Scene& s) {
    const auto pending = eng::platform().clock().pending(s.owner());
    return std::any_of(pending.begin(), pending.end(), [](const auto& p) { return p.ends; });
}

// The current scene is built, no change is under way and it takes taps.
bool settled(const PlayDriver& d) {
    Scene* s = d.scene();
    return s && d.settledIn(s->className()) && !s->leaving() && s->touchable();
}

bool menuPageArmed(const PlayDriver& d) {
    const MainMenu* m = d.menu();
    return m && m->MenuLoaded && !d.game().BlackOutRect->parent();
}

bool hasOwnGoBack(const PlayDriver& d) {
    Scene* s = d.scene();
    return s && s->goback && s->goback->parent() == s && s->goback->SourceImage;
}

std::string where(const PlayDriver& d) {
    if (d.screen() != "play") return "screen " + d.screen();
    const Scene* s = d.scene();
    if (!s) return "play without a scene";
    std::string out = "in " + s->className();
    if (!s->built()) out += ", not built";
    if (s->leaving()) out += ", leaving";
    if (d.host()->previous() || d.host()->snapshot()) out += ", a change under way";
    if (d.game().BlackOutRect->parent() || d.host()->BlackOutRect->parent()) out += ", blacked out";
    return out;
}

std::string regionAt(Scene& s, eng::Point p) {
    for (const std::string& name : s.regionNames())
        if (s.inRegion(name, p)) return name;
    return "point " + std::to_string(int(std::lround(p.x))) + " " +
           std::to_string(int(std::lround(p.y)));
}

void inject(PlayDriver& d, const PlayDriver::Input& in) {
    switch (in.phase) {
        case PlayDriver::Input::Press:
            d.press(in.p.x, in.p.y);
            break;
        case PlayDriver::Input::Move:
            d.move(in.p.x, in.p.y);
            break;
        case PlayDriver::Input::Release:
            d.release(in.p.x, in.p.y);
            break;
    }
}

void until(PlayDriver& d, long frame) {
    while (d.frames() < frame) d.frame();
}

// Each store on disk is a whole map (or absent), none was put aside as damaged, and after a
// restart each loaded as it is on disk.
std::string storesWhole(const PlayDriver& d, bool loadedAgain) {
    if (loadedAgain)
        for (const std::string& t : d.traces())
            if (t.rfind("store", 0) == 0) return "a store did not load: " + t;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(d.storeDir(), ec))
        if (e.path().filename().string().find(".bad") != std::string::npos)
            return "a store was put aside: " + e.path().filename().string();
    for (const char* s : {Save::kProgressStore, Save::kSoundStore, Save::kHintStore}) {
        if (!fs::exists(fs::path(d.storeDir()) / (std::string(s) + ".json"))) continue;
        const eng::Json onDisk = d.storeOnDisk(s);
        if (!onDisk.is_object()) return std::string(s) + " on disk is no whole map";
        if (loadedAgain && onDisk != d.store(s))
            return std::string(s) + " loaded otherwise than it is on disk";
    }
    return "";
}

// The part of the HUD a resumed game lacks: "" when the read-out, the menu button, the
// inventory and (with hints on) the hint button are all on the scene host.
std::string hudMissing(const PlayDriver& d) {
    const GamePlayHandler* h = d.host();
    auto on = [h](const auto& part) { return part && part->parent() == h; };
    if (!on(h->ReadOutObj)) return "the read-out";
    if (!on(h->MenuButtonObj)) return "the menu button";
    if (!on(h->InventoryObj)) return "the inventory";
    if (d.game().SavedGame->HintsEnabled() && !on(h->HintObj)) return "the hint button";
    return "";
}

// From the armed menu page: start, the saved room settles with the whole HUD, and its go-back leads to another
// settled room (tapped again while it closes an overlay instead).
std::string resumesAndLeaves(PlayDriver& d) {
    const eng::Json saved = d.store(Save::kProgressStore);
    if (!d.startPlay()) return "play did not start again (" + where(d) + ")";
    const std::string room = d.sceneClass();
    if (saved.contains("CurrentRoomClass") && saved["CurrentRoomClass"].is_string() &&
        SceneRegistry::isResumable(saved["CurrentRoomClass"].get<std::string>()) &&
        room != saved["CurrentRoomClass"].get<std::string>())
        return "resumed in " + room + ", not in the saved " + saved["CurrentRoomClass"].dump();
    if (!d.advanceUntil([&] { return settled(d); }, 5))
        return "the resumed " + room + " never settled (" + where(d) + ")";
    if (auto e = hudMissing(d); !e.empty()) return "the resumed " + room + " lacks " + e;
    // (a go-back that came with an open page closes the page and goes with it)
    for (int i = 0; i < 3 && d.sceneClass() == room && hasOwnGoBack(d); ++i) {
        d.advanceUntil([&] { return settled(d); }, 2);
        d.tapGoBack();
        d.advanceUntil([&] { return d.sceneClass() != room; }, 2);
    }
    if (d.sceneClass() == room) {
        if (hasOwnGoBack(d))
            return "the go-back of the resumed " + room + " leads nowhere (" + where(d) + ")";
        return settled(d) ? "" : "the resumed " + room + " takes no taps (" + where(d) + ")";
    }
    if (!d.advanceUntil([&] { return settled(d); }, 5))
        return "the way out of the resumed " + room + " never settled (" + where(d) + ")";
    return "";
}

}  // namespace

// ---- windows ------------------------------------------------------------------------------

eng::Json Window::toJson() const {
    eng::Json in = eng::Json::array();
    for (const auto& e : inputs) in.push_back({int(e.phase), e.p.x, e.p.y, e.frame});
    return {{"scene", scene},     {"opener", opener}, {"progress", progress},
            {"before", before},   {"armed", armed},   {"barPage", barPage},
            {"barOpen", barOpen}, {"inputs", in},     {"openFrame", openFrame},
            {"seconds", seconds}};
}

Window Window::fromJson(const eng::Json& j) {
    Window w;
    w.scene = j.value("scene", "");
    w.opener = j.value("opener", "");
    w.progress = j.value("progress", eng::Json::object());
    w.before = j.value("before", w.progress);
    w.armed = j.value("armed", "");
    w.barPage = j.value("barPage", 1);
    w.barOpen = j.value("barOpen", false);
    for (const auto& e : j.value("inputs", eng::Json::array()))
        w.inputs.push_back({PlayDriver::Input::Phase(e[0].get<int>()),
                            {e[1].get<float>(), e[2].get<float>()},
                            e[3].get<long>()});
    w.openFrame = j.value("openFrame", 0L);
    w.seconds = j.value("seconds", 0.0);
    return w;
}

void Recorder::step(PlayDriver& d) {
    stepVisit(d);
    before_ = d.store(Save::kProgressStore);
}

void Recorder::stepVisit(PlayDriver& d) {
    GamePlayHandler* h = d.host();
    Scene* s = h ? h->current().get() : nullptr;
    if (s != scene_) {
        if (open_) close(d);
        scene_ = s;
        begun_ = visiting_ = capped_ = false;
    }
    if (!s || !s->built()) return;
    if (!begun_) {
        begun_ = true;
        visiting_ = SceneRegistry::isResumable(s->className());
        build_ = d.frames();
        firstInput_ = d.inputs().size();
        current_ = Window{};
        current_.scene = s->className();
        current_.progress = d.store(Save::kProgressStore);
        current_.before = before_.is_null() ? current_.progress : before_;
        current_.armed = d.armedItem();
        current_.barPage = h->InventoryObj ? h->InventoryObj->currentSet : 1;
        current_.barOpen = h->InventoryObj && h->InventoryObj->barOpen();
    }
    if (!visiting_) return;
    if (s->leaving() || s->released()) {
        // what a departure leaves pending is the host's change, not a window of the scene
        open_ = false;
        visiting_ = false;
        return;
    }
    const bool pending = endsByItself(*s);
    if (open_) {
        const double since = double(d.frames() - build_ - current_.openFrame) * PlayDriver::kFrame;
        if (!pending || since >= kLongest) {
            capped_ = pending;
            close(d);
        }
        return;
    }
    if (capped_ && pending) return;
    capped_ = false;
    if (!pending) return;
    open_ = true;
    const auto& all = d.inputs();
    current_.inputs.clear();
    for (std::size_t i = firstInput_; i < all.size(); ++i) {
        PlayDriver::Input e = all[i];
        e.frame -= build_;
        current_.inputs.push_back(e);
    }
    opened_ = all.size();
    // the frame it opened on: a touch may open it some frames after the touch (a wheel
    // turned to its stop), an entry once the scene has come in
    current_.openFrame = d.frames() - build_;
    current_.opener = "entry";
    for (auto it = current_.inputs.rbegin(); it != current_.inputs.rend(); ++it)
        if (it->phase == PlayDriver::Input::Press) {
            current_.opener = regionAt(*s, it->p);
            break;
        }
}

void Recorder::close(PlayDriver& d) {
    open_ = false;
    Window w = current_;
    w.seconds = double(d.frames() - build_ - w.openFrame) * PlayDriver::kFrame;
    // the rest of the opening touch, up to its release
    const auto& all = d.inputs();
    const bool touchDown = !w.inputs.empty() && w.inputs.back().phase != PlayDriver::Input::Release;
    for (std::size_t i = opened_; touchDown && i < all.size(); ++i) {
        PlayDriver::Input e = all[i];
        e.frame -= build_;
        w.inputs.push_back(e);
        if (e.phase == PlayDriver::Input::Release) break;
    }
    for (Window& kept : windows_) {
        if (kept.name() != w.name()) continue;
        if (w.seconds > kept.seconds) kept = std::move(w);
        return;
    }
    windows_.push_back(std::move(w));
}

// ---- trials -------------------------------------------------------------------------------

const char* nameOf(Interrupt how) {
    switch (how) {
        case Interrupt::MenuButton:
            return "menu button";
        case Interrupt::Restart:
            return "restart";
        case Interrupt::Focus:
            return "focus lost and back";
        case Interrupt::GoBack:
            return "go-back";
        case Interrupt::SecondTap:
            return "second tap";
    }
    return "?";
}

namespace {

void writeSavedGame(PlayDriver& d, const std::string& room, const eng::Json& progress) {
    eng::Json p = progress.is_object() ? progress : eng::Json::object();
    p["DeclareSave"] = true;
    p["CurrentRoomClass"] = room;
    p["CurrentRoomName"] = room + "Obj";
    d.game().SavedGame->progress() = p;
    d.game().SavedGame->SavedGameObj->flush();
}

// In play: the scene host goes (its scenes released as when play is left) and a new one
// resumes the saved game, without the menu page in between.
std::string resumeInPlay(PlayDriver& d, const std::string& room, const eng::Json& progress) {
    writeSavedGame(d, room, progress);
    Game& game = d.game();
    auto host = game.screenGamePlayHandler;
    game.screenGamePlayHandler.reset();
    host->removeFromParent();
    host->dispose();
    game.BlackOutRect->removeFromParent();
    game.addGamePlay();
    if (!d.advanceUntil([&] { return d.scene() && d.scene()->built(); }, 10))
        return "play did not start (" + where(d) + ")";
    if (d.sceneClass() != room) return "resumed in " + d.sceneClass() + ", not in " + room;
    return "";
}

// What the three stores hold on disk now.
std::string storesOnDisk(const PlayDriver& d) {
    std::string out;
    for (const char* s : {Save::kProgressStore, Save::kSoundStore, Save::kHintStore})
        out += d.storeOnDisk(s).dump() + "\n";
    return out;
}

}  // namespace

std::string resumeFromTheMenu(PlayDriver& d, const std::string& room, const eng::Json& progress) {
    if (!d.running()) d.start();
    if (d.screen() == "play" &&
        !(d.tapMenuButton() && d.advanceUntil([&] { return menuPageArmed(d); }, 6)))
        d.restart();
    if (!d.toMenu()) {
        d.restart();
        if (!d.toMenu()) return "the menu page never came";
    }
    writeSavedGame(d, room, progress);
    if (!d.startPlay()) return "play did not start (" + where(d) + ")";
    if (d.sceneClass() != room) return "resumed in " + d.sceneClass() + ", not in " + room;
    return "";
}

Outcome trial(PlayDriver& d, const Window& w, Interrupt how, double at,
              std::set<std::string>& storesSeen) {
    Outcome out;
    if (how == Interrupt::SecondTap && w.opener == "entry") {
        out.applies = false;
        return out;
    }
    const bool inPlay = d.running() && d.host() && d.scene() && !d.host()->leavingPlay();
    const std::string in =
        inPlay ? resumeInPlay(d, w.scene, w.progress) : resumeFromTheMenu(d, w.scene, w.progress);
    if (!in.empty()) {
        out.failure = "before the window: " + in;
        return out;
    }
    const long build = d.frames();
    // The touches of the visit again, from the moment the scene has settled on.
    long shift = build;
    if (!w.armed.empty() || !w.inputs.empty()) {
        if (!d.advanceUntil([&] { return settled(d); }, 5)) {
            out.failure = "before the window: " + w.scene + " never settled (" + where(d) + ")";
            return out;
        }
        if (!w.armed.empty()) d.armItem(w.armed);
        // the bar open or shut as it stood: the touches may be on it, or under it
        if (Inventory* inv = d.host()->InventoryObj.get();
            inv && !w.inputs.empty() && inv->barOpen() != w.barOpen) {
            d.tapBag();
            d.advance(Inventory::kSlideSeconds + 0.05);
        }
        // the bar's page is no saved state: the touches on the bar need it as it was
        if (Inventory* inv = d.host()->InventoryObj.get(); inv && inv->inventoryBarObj) {
            inv->currentSet = w.barPage;
            inv->inventoryBarObj->showPage(w.barPage);
        }
        if (!w.inputs.empty()) shift = std::max(build, d.frames() - w.inputs.front().frame);
    }
    long open = shift + w.openFrame;
    // A resumed scene need not take as long to come in as the visit did: an entry's window
    // is looked for from the build on.
    if (w.opener == "entry") {
        d.advanceUntil(
            [&] {
                return d.scene() && d.scene()->className() == w.scene && endsByItself(*d.scene());
            },
            double(w.openFrame) * PlayDriver::kFrame + 2);
        open = d.frames();
    }
    std::size_t next = 0;
    for (; next < w.inputs.size() && w.inputs[next].frame < w.openFrame; ++next) {
        until(d, shift + w.inputs[next].frame);
        inject(d, w.inputs[next]);
    }
    until(d, open);
    Scene* s = d.scene();
    if (!s || s->className() != w.scene || s->leaving() || !endsByItself(*s)) {
        out.reopened = false;
        const eng::Json progress = d.store(Save::kProgressStore);
        out.failure = where(d) + ", armed " + (d.armedItem().empty() ? "nothing" : d.armedItem()) +
                      ", its record " +
                      (progress.contains(w.scene) ? progress[w.scene].dump() : "absent");
        return out;
    }
    if (how == Interrupt::GoBack && !hasOwnGoBack(d)) {
        out.applies = false;
        return out;
    }
    // the rest of the opening touch, then the moment of the interrupt
    const long moment = open + std::lround(at / PlayDriver::kFrame);
    for (; next < w.inputs.size(); ++next) {
        until(d, shift + w.inputs[next].frame);
        inject(d, w.inputs[next]);
    }
    until(d, std::max(moment, d.frames() + (w.inputs.empty() ? 0 : 1)));
    // The window's own steps keep their time: the 3 s count from its end when that is later.
    const double rest = std::max(0.0, w.seconds - at);
    auto fail = [&](const std::string& what) {
        out.failure = what;
        return out;
    };
    switch (how) {
        case Interrupt::MenuButton: {
            // A black-out over the stage takes every tap, the menu button's too.
            const bool blackedOut =
                d.game().BlackOutRect->parent() || d.host()->BlackOutRect->parent();
            if (!d.tapMenuButton()) return fail("no menu button (" + where(d) + ")");
            if (!d.host() || !d.host()->leavingPlay()) {
                if (!blackedOut) return fail("the menu button did not answer (" + where(d) + ")");
                break;
            }
            if (!d.advanceUntil([&] { return menuPageArmed(d); }, 3 + rest))
                return fail("not at the menu 3 s after the menu button (" + where(d) + ")");
            if (auto e = storesWhole(d, false); !e.empty()) return fail(e);
            if (!storesSeen.insert("menu\n" + storesOnDisk(d)).second) return out;
            if (auto e = resumesAndLeaves(d); !e.empty()) return fail(e);
            return out;
        }
        case Interrupt::Restart: {
            // What a restart finds is what is on disk at that moment.
            if (!storesSeen.insert("restart\n" + storesOnDisk(d)).second) {
                out.sameAsBefore = true;
                return out;
            }
            d.clearTraces();
            d.restart();
            if (auto e = storesWhole(d, true); !e.empty()) return fail(e);
            if (!d.toMenu()) return fail("the menu page never came after the restart");
            if (auto e = resumesAndLeaves(d); !e.empty()) return fail(e);
            return out;
        }
        case Interrupt::Focus:
            d.deactivate();
            d.advance(0.5);
            d.activate();
            break;
        case Interrupt::GoBack:
            d.tapGoBack();
            break;
        case Interrupt::SecondTap: {
            const auto press = std::find_if(w.inputs.rbegin(), w.inputs.rend(), [](const auto& e) {
                return e.phase == PlayDriver::Input::Press;
            });
            d.tap(press->p.x, press->p.y);
            break;
        }
    }
    if (!d.advanceUntil([&] { return settled(d); }, 3 + rest))
        return fail("no settled scene that takes taps 3 s later (" + where(d) + ")");
    if (auto e = storesWhole(d, false); !e.empty()) return fail(e);
    return out;
}

// ---- the story's end ---------------------------------------------------------------------

EndingWay endingWay(const std::string& walk, int afterLine) {
    static const std::regex tapPoint(R"(^tap\s+([0-9.]+)\s+([0-9.]+)\s*(#.*)?$)");
    static const std::regex tapRegion(R"(^tap\s+(\w+)\s*(#.*)?$)");
    EndingWay way;
    std::istringstream in(walk);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        if (++number <= afterLine) continue;
        std::smatch m;
        if (std::regex_match(line, m, tapPoint)) {
            way.point = {std::stof(m[1]), std::stof(m[2])};
        } else if (std::regex_match(line, m, tapRegion) &&
                   std::find(way.regions.begin(), way.regions.end(), m[1].str()) ==
                       way.regions.end()) {
            way.regions.push_back(m[1]);
        }
    }
    return way;
}

namespace {

bool fingerDown(const PlayDriver& d) {
    return !d.inputs().empty() && d.inputs().back().phase != PlayDriver::Input::Release;
}

bool focusAway(const PlayDriver& d) {
    return d.game().MusicObj->isPaused();
}

// The current scene waits for a tap: settled, and nothing of it that ends by itself pending.
bool waitsForATap(const PlayDriver& d) {
    return settled(d) && !endsByItself(*d.scene()) && !d.game().BlackOutRect->parent();
}

}  // namespace

EndingRun playEnding(PlayDriver& d, const EndingWay& way, double seconds,
                     const std::function<bool(PlayDriver&, long)>& before) {
    EndingRun run;
    const long start = d.frames();
    const long last = start + std::lround(seconds / PlayDriver::kFrame);
    std::optional<eng::Point> down;
    while (d.frames() < last) {
        const long f = d.frames() - start;
        if (before && !before(d, f)) {
            if (down) d.release(down->x, down->y);
            run.ended = true;
            return run;
        }
        if (d.menu()) {
            run.menu = f;
            return run;
        }
        if (down) {
            d.release(down->x, down->y);
            down.reset();
        } else if (!fingerDown(d) && waitsForATap(d)) {
            std::string target = "point";
            eng::Point p = way.point;
            for (const std::string& name : way.regions)
                if (d.scene()->regionNamed(name))
                    if (auto inside = d.regionPoint(name)) {
                        target = name;
                        p = *inside;
                        break;
                    }
            run.taps.push_back(d.sceneClass() + " " + target);
            run.tapFrames.push_back(f);
            d.press(p.x, p.y);
            down = p;
        }
        d.frame();
    }
    if (down) d.release(down->x, down->y);
    return run;
}

namespace {

// The song that plays now, "" for none.
std::string songPlaying(const PlayDriver& d) {
    const Music& music = *d.game().MusicObj;
    if (!music.currentSong || !music.soundManager.soundIsPlaying(*music.currentSong)) return "";
    return *music.currentSong;
}

// The channels that play a sound no registry holds any more: a start of an id that still
// played left its channel behind, and nothing can stop it.
int soundsLostToTheirRegistries(const PlayDriver& d) {
    int held = 0;
    for (const SoundManager* m :
         {&d.game().MusicObj->soundManager, &d.game().SoundFXObj->soundManager})
        for (const auto& [id, sound] : m->sounds())
            if (const auto* e = m->currPlayingSound(id); e && d.audio().isPlaying(e->channel))
                ++held;
    return int(d.audio().playingCount()) - held;
}

// After the credits: the menu (its title, then its page), whole stores, the saved room as it was before the ending,
// no piece of the ending playing on into the menu, and the saved game resuming from the menu.
std::string afterTheCredits(PlayDriver& d, const std::string& room) {
    if (!d.toMenu()) return "after the credits the menu page never came (" + where(d) + ")";
    if (auto e = storesWhole(d, false); !e.empty()) return "after the credits, " + e;
    const eng::Json saved = d.store(Save::kProgressStore);
    if (saved.value("CurrentRoomClass", eng::Json()) != eng::Json(room))
        return "after the credits the saved room is " +
               saved.value("CurrentRoomClass", eng::Json()).dump() + ", not \"" + room + "\"";
    if (const int lost = soundsLostToTheirRegistries(d); lost > 0)
        return "after the credits " + std::to_string(lost) + " sound(s) play that nothing can stop";
    for (const Music::Piece& p : Music::pieces())
        if (std::string(p.id) != "MainTheme" &&
            d.game().MusicObj->soundManager.soundIsPlaying(p.id))
            return std::string("after the credits ") + p.id + " plays on into the menu";
    if (auto e = resumesAndLeaves(d); !e.empty()) return "after the credits: " + e;
    return "";
}

std::string at(long frame) {
    std::ostringstream out;
    out << "+" << double(frame) * PlayDriver::kFrame << " s";
    return out.str();
}

}  // namespace

std::vector<std::string> endingFaults(PlayDriver& d, const std::string& folder,
                                      const EndingWay& way, const EndingSteps& steps, int* trials) {
    std::vector<std::string> faults;
    int tried = 0;
    auto into = [&] {
        const std::string e = d.resumeStores(folder);
        if (!e.empty()) faults.push_back("before the ending: " + e);
        return e.empty();
    };
    auto frames = [](double seconds) {
        return std::max(1L, std::lround(seconds / PlayDriver::kFrame));
    };
    constexpr double kLongest = 120;

    // The ending as it comes: the scenes it passes and the stores on disk at every moment.
    if (!into()) return faults;
    const std::string room = d.sceneClass();
    std::vector<std::pair<long, std::string>> disk, scenes;  // each from its first frame
    std::vector<bool> buttonShown;                           // the menu button, frame by frame
    const EndingRun plain = playEnding(d, way, kLongest, [&](PlayDriver& dd, long f) {
        if (f % frames(0.1) == 0 && (disk.empty() || disk.back().second != storesOnDisk(dd)))
            disk.emplace_back(f, storesOnDisk(dd));
        if (scenes.empty() || scenes.back().second != dd.sceneClass())
            scenes.emplace_back(f, dd.sceneClass());
        const GamePlayHandler* h = dd.host();
        buttonShown.push_back(h && h->MenuButtonObj && h->MenuButtonObj->parent() == h);
        return true;
    });
    if (plain.menu < 0) {
        faults.push_back("the ending never reached the menu (" + where(d) + ")");
        return faults;
    }
    if (std::none_of(plain.taps.begin(), plain.taps.end(), [](const std::string& t) {
            return SceneRegistry::isStorySequence(t.substr(0, t.find(' ')));
        }))
        faults.push_back("the way on from " + room + " reached no story sequence");
    if (auto e = afterTheCredits(d, room); !e.empty()) faults.push_back(e);

    // Restarts: wherever the stores on disk change, and amid each scene on the way. What
    // follows a restart depends on the stores alone (a restart anywhere else finds one of
    // these on disk): the credits are played again once for each.
    std::vector<long> restarts;
    for (const auto& [f, state] : disk) restarts.push_back(f);
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (!scenes[i].second.empty())
            restarts.push_back(
                (scenes[i].first + (i + 1 < scenes.size() ? scenes[i + 1].first : plain.menu)) / 2);
    std::sort(restarts.begin(), restarts.end());
    restarts.erase(std::unique(restarts.begin(), restarts.end()), restarts.end());
    std::set<std::string> playedOn;
    for (long moment : restarts) {
        if (!into()) return faults;
        if (!playEnding(d, way, kLongest, [&](PlayDriver&, long f) { return f < moment; }).ended)
            continue;
        ++tried;
        const std::string name = "restart " + at(moment) + " (in " + d.sceneClass() + ")";
        const std::string onDisk = storesOnDisk(d);
        d.clearTraces();
        d.restart();
        std::string e = storesWhole(d, true);
        if (e.empty() && !d.toMenu()) e = "the menu page never came";
        if (e.empty() && !playedOn.insert(onDisk).second)
            e = resumesAndLeaves(d);
        else if (e.empty()) {
            // The saved game goes on: its room resumes and the way on leads to the credits.
            const std::string again =
                d.store(Save::kProgressStore).value("CurrentRoomClass", std::string());
            if (!SceneRegistry::isResumable(again))
                e = "the saved room \"" + again + "\" cannot be resumed";
            else if (!d.startPlay() || !d.advanceUntil([&] { return settled(d); }, 5))
                e = "the saved " + again + " never settled (" + where(d) + ")";
            else if (const std::string m = hudMissing(d); !m.empty())
                e = "the resumed " + again + " lacks " + m;
            else if (playEnding(d, way, kLongest).menu < 0)
                e = "the credits were never reached again (" + where(d) + ")";
            else
                e = afterTheCredits(d, again);
        }
        if (!e.empty()) faults.push_back(name + ": " + e);
    }

    // The menu button, where it shows (the capsule keeps it): amid each stretch between the
    // player's taps, one after another in one run, each followed by the menu page, whole
    // stores and the saved room resumed with the whole HUD, from which the player plays on.
    bool fresh = false;  // the run stands where the ending began
    for (std::size_t i = 0; i < plain.taps.size(); ++i) {
        const long moment = (plain.tapFrames[i] +
                             (i + 1 < plain.taps.size() ? plain.tapFrames[i + 1] : plain.menu)) /
                            2;
        if (moment >= long(buttonShown.size()) || !buttonShown[std::size_t(moment)]) continue;
        if (!fresh && !into()) return faults;
        fresh = false;
        if (!playEnding(d, way, kLongest, [&](PlayDriver&, long f) { return f < moment; }).ended)
            continue;
        ++tried;
        const std::string name = "menu button " + at(moment) + " (in " + d.sceneClass() + ")";
        // A black-out over the stage takes every tap, the menu button's too.
        const bool blackedOut = d.game().BlackOutRect->parent() || d.host()->BlackOutRect->parent();
        std::string e;
        if (!d.tapMenuButton())
            e = "no menu button (" + where(d) + ")";
        else if (!d.host() || !d.host()->leavingPlay())
            e = blackedOut ? "" : "the menu button did not answer (" + where(d) + ")";
        else if (!d.advanceUntil([&] { return menuPageArmed(d); }, 4))
            e = "not at the menu 4 s after the menu button (" + where(d) + ")";
        else if (e = storesWhole(d, false); e.empty()) {
            if (!d.startPlay() || !d.advanceUntil([&] { return settled(d); }, 5))
                e = "the saved game never settled (" + where(d) + ")";
            else if (d.sceneClass() != room)
                e = "resumed in " + d.sceneClass() + ", not in " + room;
            else if (e = hudMissing(d); !e.empty())
                e = "the resumed " + room + " lacks " + e;
            else
                fresh = true;
        }
        if (!e.empty()) faults.push_back(name + ": " + e);
    }

    // The focus lost at every `focusEvery` seconds, for half of it, in two runs (the second
    // away where the first was back, so that every moment falls in a loss; the player taps on
    // regardless): the ending waits for the same taps on the same frames, the song that played
    // before each loss plays again after the return, and no sound is left playing that
    // nothing can stop.
    const long every = frames(steps.focusEvery), away = std::max(1L, every / 2);
    for (const long phase : {0L, away}) {
        if (!into()) return faults;
        std::vector<std::string> lost;
        std::string song;
        int unstoppable = 0;
        const EndingRun blurred = playEnding(d, way, kLongest, [&](PlayDriver& dd, long f) {
            const long in = (f + every - phase) % every;
            if (in == 0 && f < plain.menu) {
                ++tried;
                song = songPlaying(dd);
                unstoppable = soundsLostToTheirRegistries(dd);
                dd.app().injectFocus(false);
            } else if (in == away && focusAway(dd)) {
                dd.app().injectFocus(true);
            } else if (in == away + 1 && lost.size() < 4) {
                const std::string moment =
                    "focus lost " + at(f - away - 1) + " (in " + dd.sceneClass() + "): ";
                if (!song.empty() && dd.game().MusicObj->currentSong == song &&
                    songPlaying(dd) != song)
                    lost.push_back(moment + song + " did not play again");
                if (soundsLostToTheirRegistries(dd) > unstoppable)
                    lost.push_back(moment + "a sound plays that nothing can stop");
            }
            return true;
        });
        faults.insert(faults.end(), lost.begin(), lost.end());
        std::string late;
        for (std::size_t i = 0; i < plain.taps.size() && late.empty(); ++i)
            if (i >= blurred.taps.size() || blurred.taps[i] != plain.taps[i] ||
                blurred.tapFrames[i] != plain.tapFrames[i])
                late = "the ending waited otherwise for its tap " + std::to_string(i + 1) + " (" +
                       plain.taps[i] + " at " + at(plain.tapFrames[i]) + ")";
        if (late.empty() && blurred.menu != plain.menu)
            late = "the menu came otherwise (" + where(d) + ")";
        if (late.empty()) late = afterTheCredits(d, room);
        if (!late.empty())
            faults.push_back("the focus lost every " + at(every) + " from " + at(phase) + ": " +
                             late);
    }

    // A tap on the stage at every `tapEvery` seconds, in runs whose taps stand half a second
    // apart: the ending still reaches the credits and the menu, no later than untouched.
    static const eng::Point kAnywhere[] = {{400, 240}, {250, 150}, {560, 320}, {120, 260}};
    const long tapEvery = frames(steps.tapEvery), spacing = std::max(tapEvery, frames(0.5));
    for (long phase = 0; phase < spacing; phase += tapEvery) {
        if (!into()) return faults;
        int taps = 0;
        std::optional<eng::Point> pressed;
        const EndingRun tapped = playEnding(d, way, kLongest, [&](PlayDriver& dd, long f) {
            if (pressed) {
                dd.release(pressed->x, pressed->y);
                pressed.reset();
            } else if (f % spacing == phase && f < plain.menu && !fingerDown(dd)) {
                ++tried;
                pressed = kAnywhere[taps++ % 4];
                dd.press(pressed->x, pressed->y);
            }
            return true;
        });
        std::string e;
        if (tapped.menu < 0)
            e = "the menu never came (" + where(d) + ")";
        else if (tapped.menu > plain.menu + frames(1))
            e = "the menu came " + at(tapped.menu - plain.menu) + " later";
        else
            e = afterTheCredits(d, room);
        if (!e.empty())
            faults.push_back("a tap every " + at(spacing) + " from " + at(phase) + ": " + e);
    }
    if (trials) *trials = tried;
    return faults;
}

}  // namespace interrupts
