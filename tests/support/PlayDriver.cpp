/*
 * Runs the real game inside a test, one frame at a time, and records what it does. Starting builds
 * the app, the fake audio, the platform record and the game in that order; shutting down detaches
 * the callbacks and takes them apart again. Nothing moves between calls to frame(): input is
 * injected first and takes effect in the frames that follow, so the tap, drag and wait helpers are
 * all built from it. Readers look straight into the live game objects and give an empty answer
 * when no game runs. The resume functions prepare the store files while the program is down, then
 * play through the menu until the saved room has settled.
 */
#include "PlayDriver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "Game.h"
#include "Save.h"
#include "engine/display.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "screens/GamePlayHandler.h"
#include "screens/MainMenu.h"
#include "screens/Scene.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

#ifndef MARROWCREST_MEDIA_DIR
#define MARROWCREST_MEDIA_DIR "media"
#endif

namespace fs = std::filesystem;

namespace {

// mkdtemp writes the chosen name over the X's, so it needs a writable copy that ends in a null
// character, not the string itself. When it fails, a fixed name under the temporary folder is
// returned and no folder is made here.
std::string makeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "marrowcrest-play-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return (fs::temp_directory_path() / "marrowcrest-play").string();
    return buf.data();
}

// A point strictly inside a polygon given in stage points: the centroid when it lies
// well inside, else the grid point of the bounding box farthest from leaving it.
std::optional<eng::Point> insidePoint(const eng::Polygon& poly) {
    const auto& local = poly.points();
    if (local.size() < 3) return std::nullopt;
    std::vector<eng::Point> pts;
    // The limits start inside out, so the first corner sets all four of them.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    eng::Point c{0, 0};
    for (const eng::Point& p : local) {
        const eng::Point g = poly.localToGlobal(p);
        // One such corner would spoil the centroid and the bounding box, and the grid loops below
        // depend on both. The region counts as having no point, and the trace says why.
        if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
            eng::trace("play: region " + poly.name() + " has a corner that is not a finite number");
            return std::nullopt;
        }
        pts.push_back(g);
        c.x += g.x;
        c.y += g.y;
        x0 = std::min(x0, g.x), y0 = std::min(y0, g.y), x1 = std::max(x1, g.x),
        y1 = std::max(y1, g.y);
    }
    c.x /= float(pts.size());
    c.y /= float(pts.size());
    auto depth = [&](eng::Point p) {
        // How far the point can move in the four directions and stay inside (up to 8).
        int d = 0;
        // The result is the last distance at which all four neighbours were still inside. A point
        // 3.5 from the right edge and far from the others gives 3: the steps 1, 2 and 3 stay
        // inside, 4 does not.
        for (; d < 8; ++d) {
            const float s = float(d + 1);
            if (!poly.containsStagePoint({p.x + s, p.y}) ||
                !poly.containsStagePoint({p.x - s, p.y}) ||
                !poly.containsStagePoint({p.x, p.y + s}) ||
                !poly.containsStagePoint({p.x, p.y - s}))
                break;
        }
        return d;
    };
    // This is the mean of the corners, which can fall outside a concave shape or close to an edge,
    // so it is taken only with at least 3 points of room on each side.
    if (poly.containsStagePoint(c) && depth(c) >= 3) return c;
    std::optional<eng::Point> best;
    int bestDepth = -1;
    // About 24 samples span the shorter side, but they are never closer than 1 point. A box of 240
    // by 48 gets a step of 2, so 120 columns and 24 rows; one 12 high would get 0.5 and is held at
    // 1. Starting half a step in samples the middle of each cell.
    const float step = std::max(1.0f, std::min(x1 - x0, y1 - y0) / 24);
    for (float y = y0 + step / 2; y < y1; y += step) {
        for (float x = x0 + step / 2; x < x1; x += step) {
            if (!poly.containsStagePoint({x, y})) continue;
            const int d = depth({x, y});
            // Starting from -1 lets a point with no room around it still count. Among equals the
            // first one scanned stays, so the same shape always gives the same point.
            if (d > bestDepth) {
                bestDepth = d;
                best = eng::Point{x, y};
            }
        }
    }
    // A sliver can slip between the grid points; the centroid then serves even with less room than
    // asked for above.
    if (!best && poly.containsStagePoint(c)) best = c;
    return best;
}

const eng::Polygon* findPolygon(const eng::DisplayObject& obj, const std::string& name) {
    if (auto* poly = dynamic_cast<const eng::Polygon*>(&obj); poly && poly->name() == name)
        return poly;
    if (auto* box = dynamic_cast<const eng::Container*>(&obj)) {
        // Later children are searched first, so of two polygons with the same name the one further
        // on in the child order is found.
        for (int i = box->numChildren() - 1; i >= 0; --i)
            if (auto* hit = findPolygon(*box->getChildAt(i), name)) return hit;
    }
    return nullptr;
}

}  // namespace

std::string PlayDriver::defaultMediaDir() {
    // A variable that is set but empty counts as not set.
    const char* env = std::getenv("MARROWCREST_MEDIA_DIR");
    return env && *env ? env : MARROWCREST_MEDIA_DIR;
}

PlayDriver::PlayDriver() : PlayDriver(Options{}) {}

PlayDriver::PlayDriver(Options opts) : opts_(std::move(opts)) {
    mediaDir_ = opts_.mediaDir.empty() ? defaultMediaDir() : opts_.mediaDir;
    if (opts_.storeDir.empty()) {
        storeDir_ = makeTempDir();
        ownsStoreDir_ = true;
    } else {
        storeDir_ = opts_.storeDir;
        eng::makeDirs(storeDir_);
    }
    // Hooked up before start(), so traces from the start-up are kept too. The hook holds this
    // driver's address, which is why the destructor has to take it out.
    eng::setTraceHook([this](const std::string& line) { traces_.push_back(line); }, true);
    if (opts_.start) start();
}

// The order matters: shutdown() waits for pending saves, which must not land in a folder already
// removed, and its traces still reach the hook. The error code keeps a failed removal from
// throwing out of the destructor.
PlayDriver::~PlayDriver() {
    shutdown();
    eng::setTraceHook(nullptr);
    if (ownsStoreDir_) {
        std::error_code ec;
        fs::remove_all(storeDir_, ec);
    }
}

void PlayDriver::start() {
    // A second call while the game runs changes nothing.
    if (game_) return;
    eng::AppConfig cfg;
    cfg.title = "Marrowcrest (play driver)";
    cfg.headless = !opts_.windowed;
    cfg.drawEvery = opts_.drawEvery;
    cfg.fullscreen = false;
    cfg.headlessDrawsFrames = false;  // the stage is drawn only for snapshots
    app_ = std::make_unique<eng::App>(cfg);
    // The script alone changes the focus: a window of an earlier start going away (or any
    // other window) must not deactivate the game.
    if (opts_.windowed) SDL_EventState(SDL_WINDOWEVENT, SDL_IGNORE);
    audio_ = eng::AudioEngine::openFake();
    platform_.app = app_.get();
    platform_.audio = audio_.get();
    // The base is the folder that holds the media folder: "build/media" gives "build", and a bare
    // "media" gives an empty path, turned into "." below. The path must not end in a slash, since
    // the parent of "build/media/" is "build/media".
    platform_.mediaBase = fs::path(mediaDir_).parent_path().string();
    if (platform_.mediaBase.empty()) platform_.mediaBase = ".";
    eng::setPlatform(&platform_);
    // The hook keeps a bare pointer, so no frame may run after the audio engine is gone.
    // shutdown() destroys both without a step in between.
    eng::AudioEngine* mixer = audio_.get();
    app_->addFrameHook([mixer](double) { mixer->pump(); });
    Game::registerFonts(platform_.mediaBase);

    game_ = std::make_shared<Game>(storeDir_);
    // Set before the game joins the stage, so no frame runs with background loading and what a
    // frame shows does not hang on the speed of the disk.
    game_->assets->setSynchronous(true);
    game_->SoundFXObj->assets->setSynchronous(true);
    game_->MusicObj->assets->setSynchronous(true);
    // The registry name is kept as a pointer, so it must outlive the observer; the literals passed
    // below do.
    auto record = [this](const char* registry) {
        return [this, registry](const std::string& id, const std::string& what) {
            sounds_.push_back({registry, id, what});
        };
    };
    game_->SoundFXObj->soundManager.setObserver(record("sfx"));
    game_->MusicObj->soundManager.setObserver(record("music"));
    Game* g = game_.get();
    app_->onDeactivate = [g] { g->handleDeactivate(); };
    app_->onActivate = [g] { g->handleActivate(); };
    app_->stage().addChild(game_);
}

void PlayDriver::shutdown() {
    // Makes a repeated call harmless, such as the destructor's after an explicit shutdown.
    if (!app_) return;
    app_->onDeactivate = nullptr;
    app_->onActivate = nullptr;
    if (game_) {
        // From here on, sounds stopped by the teardown add no events to the record.
        game_->SoundFXObj->soundManager.setObserver({});
        game_->MusicObj->soundManager.setObserver({});
        app_->stage().removeChildren(false);
        game_.reset();
    }
    // As the program does when it ends: every save handed to the writer thread is on disk
    // before the next start reads the stores or the temporary folder goes.
    eng::drainStoreWrites();
    app_->clock().purge();
    audio_.reset();
    // platform_ is still the current platform while the app is destroyed, so it must not keep the
    // address of the audio engine that has just gone.
    platform_.audio = nullptr;
    app_.reset();
    eng::setPlatform(nullptr);
    platform_ = eng::Platform{};
}

// The frame count and the recorded inputs, sounds and traces carry on across a restart; only the
// program is new.
void PlayDriver::restart() {
    shutdown();
    start();
}

// ---- time ---------------------------------------------------------------------------

void PlayDriver::frame() {
    if (!app_) return;
    // The audio clock moves first, by about 16.7 ms, so the pump run as a frame hook sees the
    // audio at this frame's time.
    audio_->advance(kFrame * 1000);
    app_->step(kFrame);
    ++frames_;
    if (opts_.onFrame) opts_.onFrame(*this, frames_);
}

void PlayDriver::advance(double seconds) {
    // Rounded to the nearest frame, because a quotient a hair below a whole number would lose one
    // if cut off. 0.02 s is 1.2 frames and runs 1; 0.005 s is 0.3 and runs none.
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) frame();
}

bool PlayDriver::advanceUntil(const std::function<bool()>& done, double maxSeconds) {
    // The condition is asked before each frame, so one that already holds costs no time, and once
    // more after the last frame. Time is counted here and not read from the game, so the loop also
    // ends when no app runs.
    for (double t = 0; t <= maxSeconds; t += kFrame) {
        if (done()) return true;
        frame();
    }
    return done();
}

// ---- input ----------------------------------------------------------------------------

void PlayDriver::press(float x, float y) {
    // The stamp is the number of frames already run, so an input stamped 10 is followed by frame
    // 11. The app must have been started.
    inputs_.push_back({Input::Press, {x, y}, frames_});
    app_->injectTouchBegan(x, y);
}
void PlayDriver::move(float x, float y) {
    inputs_.push_back({Input::Move, {x, y}, frames_});
    app_->injectTouchMoved(x, y);
}
void PlayDriver::release(float x, float y) {
    inputs_.push_back({Input::Release, {x, y}, frames_});
    app_->injectTouchEnded(x, y);
}

void PlayDriver::tap(float x, float y) {
    press(x, y);
    frame();
    release(x, y);
    frame();
}

// Each phase gets its own frame: three points take four frames, one for the press, two for the
// moves and one for the release at the last point. A single point acts as a tap.
void PlayDriver::drag(const std::vector<eng::Point>& points) {
    if (points.empty()) return;
    press(points.front().x, points.front().y);
    frame();
    for (std::size_t i = 1; i < points.size(); ++i) {
        move(points[i].x, points[i].y);
        frame();
    }
    release(points.back().x, points.back().y);
    frame();
}

std::optional<eng::Point> PlayDriver::regionPoint(const std::string& name) const {
    if (!app_) return std::nullopt;
    if (Scene* s = scene()) {
        // A region the scene knows decides the answer: if no inside point is found in it, the rest
        // of the stage is not searched.
        if (auto poly = s->regionNamed(name)) return insidePoint(*poly);
    }
    if (const eng::Polygon* poly = findPolygon(app_->stage(), name)) return insidePoint(*poly);
    return std::nullopt;
}

bool PlayDriver::tapRegion(const std::string& name) {
    const auto p = regionPoint(name);
    if (!p) return false;
    tap(p->x, p->y);
    return true;
}

bool PlayDriver::tapGoBack() {
    Scene* s = scene();
    if (!s) return false;
    // A scene whose drawing is damaged shows its way out where it has no go-back of its own.
    const bool ownShown = s->goback && s->goback->parent();
    // The way out is used only when it exists and the scene's own go-back is not on display;
    // otherwise the go-back is taken.
    const auto& back = s->wayOut && !ownShown ? s->wayOut : s->goback;
    if (!back || !back->SourceImage) return false;
    const eng::Rect r = back->SourceImage->boundsIn(nullptr);
    tap(r.x + r.w / 2, r.y + r.h / 2);
    return true;
}

bool PlayDriver::tapMenuButton() {
    GamePlayHandler* h = host();
    if (!h || !h->MenuButtonObj || !h->MenuButtonObj->picture) return false;
    const eng::Rect r = h->MenuButtonObj->picture->boundsIn(nullptr);
    tap(r.x + r.w / 2, r.y + r.h / 2);
    return true;
}

std::vector<std::string> PlayDriver::regionNames() const {
    std::vector<std::string> out;
    if (!app_) return out;
    std::function<void(const eng::DisplayObject&)> walk = [&](const eng::DisplayObject& obj) {
        // A name already listed is skipped, so it keeps the place where it was first met.
        if (auto* poly = dynamic_cast<const eng::Polygon*>(&obj); poly && !poly->name().empty())
            if (std::find(out.begin(), out.end(), poly->name()) == out.end())
                out.push_back(poly->name());
        if (auto* box = dynamic_cast<const eng::Container*>(&obj))
            for (int i = 0; i < box->numChildren(); ++i) walk(*box->getChildAt(i));
    };
    walk(app_->stage());
    return out;
}

void PlayDriver::deactivate() {
    app_->injectFocus(false);
    frame();
}

void PlayDriver::activate() {
    app_->injectFocus(true);
    frame();
}

// ---- reading -------------------------------------------------------------------------

GamePlayHandler* PlayDriver::host() const {
    return game_ ? game_->screenGamePlayHandler.get() : nullptr;
}

MainMenu* PlayDriver::menu() const {
    return game_ ? game_->mainMenu().get() : nullptr;
}

Scene* PlayDriver::scene() const {
    GamePlayHandler* h = host();
    return h ? h->current().get() : nullptr;
}

std::string PlayDriver::sceneClass() const {
    Scene* s = scene();
    return s ? s->className() : "";
}

std::string PlayDriver::screen() const {
    if (!game_) return "";
    // Play is asked first, so it wins if a menu object is present as well.
    if (game_->screenGamePlayHandler) return "play";
    if (game_->mainMenu()) return "menu";
    return "startup";
}

eng::Json PlayDriver::store(const std::string& name) const {
    if (!game_) return eng::Json();
    // The data is returned by value, so a test can keep it and compare it with a later state. An
    // unknown store name gives null.
    Save& s = *game_->SavedGame;
    if (name == Save::kProgressStore) return s.SavedGameObj->data();
    if (name == Save::kSoundStore) return s.SavedSoundObj->data();
    if (name == Save::kHintStore) return s.SavedHintObj->data();
    return eng::Json();
}

eng::Json PlayDriver::storeOnDisk(const std::string& name) const {
    // Saves go through a writer thread, so the file can lag behind store() while the game runs;
    // after shutdown() they have been written.
    const eng::StoreFile f =
        eng::LocalStore::readFile((fs::path(storeDir_) / (name + ".json")).string());
    return f.state == eng::StoreFile::Missing ? eng::Json() : f.data;
}

std::string PlayDriver::readoutText() const {
    GamePlayHandler* h = host();
    return h && h->ReadOutObj ? h->ReadOutObj->text() : "";
}

bool PlayDriver::readoutShown() const {
    GamePlayHandler* h = host();
    return h && h->ReadOutObj && h->ReadOutObj->shown();
}

std::optional<std::string> PlayDriver::music() const {
    if (!game_) return std::nullopt;
    return game_->MusicObj->currentSong;
}

bool PlayDriver::snapshot(const std::string& pngPath) {
    if (!app_) return false;
    const fs::path p(pngPath);
    if (p.has_parent_path()) eng::makeDirs(p.parent_path().string());
    return app_->saveStagePNG(pngPath);
}

// ---- shortcuts ---------------------------------------------------------------------------

bool PlayDriver::toMenu(double maxSeconds) {
    // Either page ends the wait, and the title is tapped only if it is the one showing. The time
    // limit holds for each of the two waits, so the whole can take twice as long.
    const bool title = advanceUntil(
        [this] {
            MainMenu* m = menu();
            return m && (m->titleLoaded || m->MenuLoaded);
        },
        maxSeconds);
    if (!title) return false;
    if (menu()->titleLoaded) tap(400, 240);
    // The menu page takes taps once it is armed and the black-out has cleared.
    return advanceUntil(
        [this] { return menu() && menu()->MenuLoaded && !game_->BlackOutRect->parent(); },
        maxSeconds);
}

bool PlayDriver::startPlay(double maxSeconds) {
    if (!menu() || !menu()->MenuLoaded || !tapRegion("hit_start")) return false;
    return advanceUntil(
        [this] {
            Scene* s = scene();
            return s && s->built();
        },
        maxSeconds);
}

bool PlayDriver::settledIn(const std::string& cls) const {
    const GamePlayHandler* h = host();
    // cls must not be empty: a match with a real name proves that there is a scene, which the
    // built() call relies on.
    if (!h || sceneClass() != cls || !scene()->built() || h->previous() || h->snapshot())
        return false;
    // The black rectangle takes taps until its fade is over and it has left the stage, also
    // in the last frame of a fade back, when it is already transparent.
    return !(h->BlackOutRect && h->BlackOutRect->parent());
}

std::string PlayDriver::resume(const std::string& room, const eng::Json& records) {
    eng::Json progress = {
        {"DeclareSave", true}, {"CurrentRoomClass", room}, {"CurrentRoomName", room + "Obj"}};
    // Given records go in last and replace marks of the same key. The wait at the end still looks
    // for the room passed in.
    if (records.is_object())
        for (const auto& [key, value] : records.items()) progress[key] = value;
    // The old program has to end first, or a save still on its way could bring back a file deleted
    // below.
    shutdown();
    for (const char* s : {Save::kProgressStore, Save::kSoundStore, Save::kHintStore})
        fs::remove(fs::path(storeDir_) / (std::string(s) + ".json"));
    {
        // The block ends this store object before the game opens the same file.
        eng::LocalStore saved(storeDir_, Save::kProgressStore);
        saved.data() = progress;
        saved.flush();
    }
    return playSavedGame(room);
}

std::string PlayDriver::resumeStores(const std::string& folder) {
    shutdown();
    std::string room;
    for (const char* s : {Save::kProgressStore, Save::kSoundStore, Save::kHintStore}) {
        const std::string leaf = std::string(s) + ".json";
        std::error_code ec;
        fs::remove(fs::path(storeDir_) / leaf, ec);
        // A store absent from the folder stays absent here, so the game starts without it rather
        // than with one left from an earlier run.
        if (!fs::exists(fs::path(folder) / leaf)) continue;
        fs::copy_file(fs::path(folder) / leaf, fs::path(storeDir_) / leaf, ec);
        if (ec) return "cannot copy " + leaf + " from " + folder + ": " + ec.message();
    }
    const eng::Json progress = storeOnDisk(Save::kProgressStore);
    // The key and its type are checked before reading, as get would throw on a value that is not a
    // string.
    if (progress.is_object() && progress.contains("CurrentRoomClass") &&
        progress["CurrentRoomClass"].is_string())
        room = progress["CurrentRoomClass"].get<std::string>();
    if (room.empty()) return "the stores in " + folder + " hold no saved room";
    return playSavedGame(room);
}

std::string PlayDriver::playSavedGame(const std::string& room) {
    start();
    if (!toMenu()) return "the menu page never came";
    if (!startPlay()) return "play did not start";
    // Each stage has its own time limit and message, so the text names the first one that failed;
    // here it also gives the scene that was reached instead.
    if (!advanceUntil([&] { return settledIn(room); }))
        return "scene " + room + " never settled (now: " + sceneClass() + ")";
    return "";
}
