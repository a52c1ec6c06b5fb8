// The game's own figures, measured on the real Game in a window (under whatever display the
// caller gives: bench/run.sh starts a virtual one) and printed as ratios, not checked:
//   bench_game builds   each scene's build against decoding its files and making textures
//   bench_game title    CPU on the title page while its prompt pulses
//   bench_game blink    CPU on the lab computer's login while its cursor blinks
//   bench_game motion   CPU while the star wheel slides, the wheel lock turns, the discs turn
//   bench_game still    CPU and peak memory in a still room, and a bare SDL loop presenting
//                       the same frame
//   bench_game walk     peak memory over the story's walk to the credits
//   bench_game rooms    peak memory in every room resumed in a process of its own, each
//                       area's worst beside the target, then the CPU of each room left
//                       settled (bench_game room <Class>: one room)
//   bench_game churn    textures and memory after 10 and after 1,000 scene changes
// Each mode is run in a process of its own, so that its peak memory is its own.
#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Game.h"
#include "PlayDriver.h"
#include "PlayScript.h"
#include "Save.h"
#include "bench_cpu.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "screens/GamePlayHandler.h"
#include "screens/MainMenu.h"
#include "screens/Scene.h"
#include "screens/SceneRegistry.h"
#include "screens/StandInScene.h"

#ifndef MARROWCREST_SOURCE_DIR
#define MARROWCREST_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kLobby = "BenchLobby";
constexpr double kMiB = 1024.0 * 1024.0;
// Peak memory (RSS) the game may reach in any one room, and over the walk to the credits.
constexpr double kRoomPeakTarget = 150;
constexpr double kWalkPeakTarget = 160;
// CPU a settled room may take (blinking or pulsing ones included), and how long each is
// watched on the real loop in `rooms`.
constexpr double kStillTarget = 0.005;
constexpr double kStillSeconds = 3;
// Visits of each scene in `builds`; the best build and the best plain work count.
constexpr int kRounds = 3;

// CPU time of the calling thread (the loop's, where a build does its work), unlike the
// wall clock not lengthened by other processes taking the core meanwhile.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return std::atof(line.c_str() + prefix.size()) / 1024.0;
    return 0;
}

// What the memory is made of: live textures, decoded sound, the heap.
struct Parts {
    double rss = 0, textures = 0, sound = 0, heap = 0;
    std::size_t textureCount = 0, atlases = 0;
    std::string scene;
};

Parts partsOf(PlayDriver& d) {
    Parts p;
    p.rss = statusMiB("VmRSS");
    p.textures = double(eng::textureBytesInUse()) / kMiB;
    p.textureCount = eng::liveTextureCount();
    p.sound = double(eng::soundBytesInUse()) / kMiB;
    if (d.running()) p.atlases = d.game().assets->atlasNames().size();
    if (d.running()) p.scene = d.sceneClass();
    const struct mallinfo2 m = mallinfo2();
    p.heap = double(m.uordblks + m.hblkhd) / kMiB;
    return p;
}

void printParts(const char* what, const Parts& p) {
    std::printf("%-34s %7.1f MiB  (textures %.1f MiB in %zu, sound %.1f MiB, heap %.1f MiB)\n",
                what, p.rss, p.textures, p.textureCount, p.sound, p.heap);
}

PlayDriver::Options windowed() {
    PlayDriver::Options o;
    o.windowed = true;
    return o;
}

// Into play at the front door, then out to the lobby: a plain room of the bench alone, so
// every scene entered from it loads its own files.
bool intoTheLobby(PlayDriver& d) {
    eng::Json& p = d.game().SavedGame->progress();
    p["DeclareSave"] = true;
    p["CurrentRoomClass"] = "FrontDoor";
    p["CurrentRoomName"] = "FrontDoorObj";
    d.game().SavedGame->SavedGameObj->flush();
    if (!d.toMenu() || !d.startPlay()) return false;
    d.advance(1.1);
    return true;
}

// A scene change by black-out, as a scene's own FadeOut makes it; false when it never
// arrives. `onFrame` sees every frame's work on the loop thread in CPU-seconds, up to the
// drawing (the first frame's with the call that makes the new scene).
bool goTo(PlayDriver& d, const std::string& cls, const std::function<void(double)>& onFrame = {}) {
    eng::App& app = d.app();
    // Frame hooks run in the order they were added: this one after the game's, just
    // before the frame is drawn.
    double beforeDrawing = 0;
    const eng::App::HookId hook =
        app.addFrameHook([&beforeDrawing](double) { beforeDrawing = threadCpuSeconds(); });
    double start = threadCpuSeconds();
    if (d.scene())
        d.scene()->FadeOut(cls, {}, false);
    else
        d.host()->LoadScene(cls);
    bool arrived = false;
    for (double t = 0; t < 6 && !arrived; t += PlayDriver::kFrame) {
        d.frame();
        if (onFrame) onFrame(beforeDrawing - start);
        arrived = d.sceneClass() == cls && d.scene()->built() && !d.host()->previous();
        start = threadCpuSeconds();
    }
    app.removeFrameHook(hook);
    if (arrived) d.advance(0.6);
    return arrived;
}

std::set<std::string> tagsSet(const Game& g) {
    std::set<std::string> out;
    for (auto it = g.LoadedAssetArr.begin(); it != g.LoadedAssetArr.end(); ++it)
        if (it.value().is_boolean() && it.value().get<bool>()) out.insert(it.key());
    return out;
}

bool endsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The plain work of a scene's files: read each, decode it (a picture, a sound, an atlas
// description against its picture's size, a layout as a JSON document), make the
// textures (let go after the clock stops, as the scene keeps its own). `paths` are relative
// to `mediaBase`, or absolute.
double decodeAndUpload(eng::Renderer& r, const std::string& mediaBase,
                       const std::vector<std::string>& paths) {
    const double start = threadCpuSeconds();
    std::map<std::string, std::pair<int, int>> sizes;  // picture sizes by path without extension
    std::vector<std::pair<std::string, std::vector<unsigned char>>> texts;
    std::vector<eng::TexturePtr> made;
    for (const std::string& rel : paths) {
        std::vector<unsigned char> bytes;
        std::string why;
        if (!eng::readFileBytes(rel.rfind("/", 0) == 0 ? rel : mediaBase + "/" + rel, bytes, &why))
            continue;
        if (endsWith(rel, ".mp3")) {
            eng::decodeMp3Memory(bytes, rel);
            continue;
        }
        if (endsWith(rel, ".xml") || endsWith(rel, ".json")) {
            texts.emplace_back(rel, std::move(bytes));
            continue;
        }
        SDL_Surface* s = nullptr;
        if (endsWith(rel, ".ktx")) {
            std::string error;
            s = eng::readKtx(bytes, error);
        } else {
            s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        }
        if (!s) continue;
        sizes[rel.substr(0, rel.find_last_of('.'))] = {s->w, s->h};
        made.push_back(eng::makeTexture(r, s, rel));
        SDL_FreeSurface(s);
    }
    for (const auto& [rel, bytes] : texts) {
        const std::string text(bytes.begin(), bytes.end());
        if (endsWith(rel, ".json")) {
            const eng::Json doc = eng::Json::parse(text, nullptr, false);
            continue;
        }
        const auto size = sizes.find(rel.substr(0, rel.size() - 4));
        if (size == sizes.end()) continue;
        std::vector<eng::AtlasRegion> regions;
        std::string error;
        eng::parseAtlasXml(text, size->second.first, size->second.second, regions, error);
    }
    const double spent = threadCpuSeconds() - start;
    made.clear();
    return spent;
}

// Reads every media file once, so that no figure pays for a cold disk.
void warmTheFiles(const std::string& mediaDir) {
    std::error_code ec;
    std::vector<unsigned char> bytes;
    std::string why;
    for (const auto& e : fs::recursive_directory_iterator(mediaDir, ec))
        if (e.is_regular_file(ec)) eng::readFileBytes(e.path().string(), bytes, &why);
}

int builds(const std::vector<std::string>& only) {
    auto old = SceneRegistry::replace(kLobby, [](eng::AssetManager& a, Game& g) {
        return std::static_pointer_cast<Scene>(std::make_shared<StandInScene>(a, g, kLobby));
    });
    PlayDriver d(windowed());
    warmTheFiles(d.mediaDir());
    if (!intoTheLobby(d) || !goTo(d, kLobby)) {
        std::printf("builds: could not get into play\n");
        return 1;
    }
    // Nothing is drawn meanwhile (the window only clears): the changes go faster, and the
    // figure is the build's work alone either way.
    d.game().setVisible(false);
    const std::string mediaBase = fs::path(d.mediaDir()).parent_path().string();
    struct Row {
        std::string cls;
        double build = 1e9, plain = 1e9;
        std::size_t files = 0;
    };
    std::vector<Row> rows;
    for (const std::string& cls : only.empty() ? SceneRegistry::builtClasses() : only) {
        if (cls == kLobby) continue;
        Row row{cls};
        // The files the scene loads, found on its first visit.
        std::vector<std::string> paths;
        bool arrived = true;
        for (int round = 0; round < kRounds && arrived; ++round) {
            // The plain work and the build each start in the lobby after a stretch of
            // ordinary frames, neither straight after the other decoded the same files.
            if (round > 0) {
                row.plain =
                    std::min(row.plain, decodeAndUpload(d.app().renderer(), mediaBase, paths));
                d.advance(0.6);
            }
            const std::set<std::string> before = tagsSet(d.game());
            double work = 0;
            int buildFrames = 0;
            bool done = false;
            std::vector<double> others;
            arrived = goTo(d, cls, [&](double s) {
                // From the frame that makes the scene to the one that finishes it.
                if (done || d.sceneClass() != cls) {
                    others.push_back(s);
                    return;
                }
                work += s;
                ++buildFrames;
                done = d.scene()->built();
            });
            if (!arrived) break;
            // What any frame of the change costs (the black-out's steps, the HUD) is not the
            // build's.
            if (!others.empty()) {
                std::nth_element(others.begin(), others.begin() + others.size() / 2, others.end());
                work = std::max(0.0, work - buildFrames * others[others.size() / 2]);
            }
            if (round == 0) {
                const std::set<std::string> after = tagsSet(d.game());
                for (const Scene::File& f : d.scene()->mediaFiles())
                    if (after.count(f.tag) && !before.count(f.tag)) paths.push_back(f.path);
                row.files = paths.size();
                // The scene's layout is one of its files too.
                if (d.scene()->layoutRead() && fs::exists(d.scene()->layout().source))
                    paths.push_back(d.scene()->layout().source);
            }
            row.build = std::min(row.build, work);
            arrived = goTo(d, kLobby);
        }
        if (arrived)
            row.plain = std::min(row.plain, decodeAndUpload(d.app().renderer(), mediaBase, paths));
        if (row.build < 1e9 && row.plain < 1e9) rows.push_back(row);
    }
    std::printf("%-24s %6s %10s %10s %7s\n", "scene", "files", "build ms", "files ms", "ratio");
    std::vector<double> ratios;
    int over = 0;
    for (const Row& r : rows) {
        const double ratio = r.plain > 0 ? r.build / r.plain : 0;
        if (r.files > 0) ratios.push_back(ratio);
        if (r.files > 0 && ratio > 1.2) ++over;
        std::printf("%-24s %6zu %10.2f %10.2f %7.2f%s\n", r.cls.c_str(), r.files, r.build * 1e3,
                    r.plain * 1e3, ratio, r.files > 0 && ratio > 1.2 ? "  over 1.2" : "");
    }
    std::sort(ratios.begin(), ratios.end());
    if (!ratios.empty())
        std::printf(
            "scene build / decode + textures of its files: median %.2f, worst %.2f, "
            "%d of %zu scenes over 1.2\n",
            ratios[ratios.size() / 2], ratios.back(), over, ratios.size());
    SceneRegistry::replace(kLobby, old);
    return 0;
}

// CPU-seconds per second while the real frame loop runs for `seconds`; the frames it drew
// a second in `framesPerSecond`.
double cpuPerSecond(PlayDriver& d, double seconds, double* framesPerSecond = nullptr) {
    eng::App& app = d.app();
    const double start = wallSeconds(), cpu0 = processCpuSeconds();
    const auto frames0 = app.framesDrawn();
    const eng::App::HookId hook = app.addFrameHook([&](double) {
        if (wallSeconds() - start >= seconds) app.quit();
    });
    app.run();
    app.removeFrameHook(hook);
    const double wall = wallSeconds() - start, cpu = processCpuSeconds() - cpu0;
    const auto frames = app.framesDrawn() - frames0;
    std::printf("  (%.1f s, %llu frames drawn)\n", wall, static_cast<unsigned long long>(frames));
    if (framesPerSecond) *framesPerSecond = double(frames) / wall;
    return cpu / wall;
}

const char* rendererName(SDL_Renderer* r) {
    static SDL_RendererInfo info;
    if (!r || SDL_GetRendererInfo(r, &info) != 0) return "none";
    return info.name;
}

int title() {
    PlayDriver d(windowed());
    std::printf("renderer: %s\n", rendererName(d.app().renderer().sdl()));
    // The title fades in over four seconds; then only the prompt pulses.
    if (!d.advanceUntil([&] { return d.menu() && d.menu()->titleLoaded; }, 40)) return 1;
    d.advance(2.5);
    printCpu("title page, prompt pulsing", sampleCpu(d, 12), 0.06, 0.1);
    return 0;
}

// A bare SDL loop as a game would write it: the same frame as one texture, presented
// every frame at about 60 a second.
double bareLoop(SDL_Surface* frame, double seconds) {
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     frame->w, frame->h, 0);
    if (!w) return -1;
    SDL_Renderer* r =
        SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* t = r ? SDL_CreateTextureFromSurface(r, frame) : nullptr;
    double result = -1;
    if (t) {
        const double start = wallSeconds(), cpu0 = processCpuSeconds();
        while (wallSeconds() - start < seconds) {
            const double frameStart = wallSeconds();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_RenderClear(r);
            SDL_RenderCopy(r, t, nullptr, nullptr);
            SDL_RenderPresent(r);
            const double spent = wallSeconds() - frameStart;
            if (spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
        }
        result = (processCpuSeconds() - cpu0) / (wallSeconds() - start);
        SDL_DestroyTexture(t);
    }
    if (r) SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    return result;
}

int still() {
    SDL_Surface* frame = nullptr;
    double cpu = 0;
    {
        PlayDriver d(windowed());
        std::printf("renderer: %s\n", rendererName(d.app().renderer().sdl()));
        eng::Json& p = d.game().SavedGame->progress();
        p["DeclareSave"] = true;
        p["CurrentRoomClass"] = "Foyer";
        p["CurrentRoomName"] = "FoyerObj";
        d.game().SavedGame->SavedGameObj->flush();
        if (!d.toMenu() || !d.startPlay()) return 1;
        d.advance(3);
        std::printf("a still room (Foyer):\n");
        cpu = cpuPerSecond(d, 5);
        std::printf("still room: %.3f CPU-s/s\n", cpu);
        printParts("memory in the still room", partsOf(d));
        std::printf("peak memory (RSS) in the still room: %.1f MiB (target %.0f)\n",
                    statusMiB("VmHWM"), kRoomPeakTarget);
        eng::Renderer& r = d.app().renderer();
        r.beginFrame(0x000000);
        d.app().stage().render(r, eng::Matrix{}, 1.0f);
        frame = r.readStage();
        r.endFrame();
    }
    if (!frame) return 1;
    std::printf("a bare SDL loop presenting the same frame:\n");
    const double bare = bareLoop(frame, 5);
    SDL_FreeSurface(frame);
    std::printf("bare SDL loop: %.3f CPU-s/s\n", bare);
    if (bare > 0) std::printf("still room / bare SDL loop: %.3f\n", cpu / bare);
    return 0;
}

int walk() {
    PlayScriptOptions o;
    o.windowed = true;
    // Every scene shown is drawn (textures made when first drawn are counted), a tenth of
    // the frames is enough for that.
    o.drawEvery = 10;
    // Sampled every half second of play: the parts at the fullest moment.
    Parts fullest;
    const std::string script =
        std::string(MARROWCREST_SOURCE_DIR) + "/tests/play/story_walkthrough.play";
    std::printf("playing %s\n", script.c_str());
    o.onFrame = [&fullest](PlayDriver& d, long frame) {
        if (frame % 30 != 0) return;
        const Parts p = partsOf(d);
        if (p.rss > fullest.rss) fullest = p;
    };
    const double start = wallSeconds();
    const PlayScriptResult r = runPlayScriptFile(script, o);
    std::printf("walk %s in %.0f s%s%s\n", r.ok ? "played" : "FAILED", wallSeconds() - start,
                r.ok ? "" : ": ", r.failure.c_str());
    printParts("memory at the walk's fullest", fullest);
    std::printf("  (in %s)\n", fullest.scene.empty() ? "no scene" : fullest.scene.c_str());
    std::printf("peak memory (RSS) over the walk: %.1f MiB (target %.0f)\n", statusMiB("VmHWM"),
                kWalkPeakTarget);
    return r.ok ? 0 : 1;
}

// Into play resumed in `cls`, as a player who left the game there; false when it never
// arrives.
bool resumeIn(PlayDriver& d, const std::string& cls) {
    eng::Json& p = d.game().SavedGame->progress();
    p["DeclareSave"] = true;
    p["CurrentRoomClass"] = cls;
    p["CurrentRoomName"] = cls + "Obj";
    d.game().SavedGame->SavedGameObj->flush();
    if (!d.toMenu() || !d.startPlay()) return false;
    return d.advanceUntil([&] { return d.sceneClass() == cls && d.scene()->built(); }, 10);
}

// Every frame of every clip in `obj` shown for a frame of the game, so that each frame a
// puzzle turns through is made, as a player turning it all the way round makes it.
void showEveryFrame(PlayDriver& d, eng::DisplayObject& obj) {
    if (auto* clip = dynamic_cast<eng::MovieClip*>(&obj)) {
        const int was = clip->currentFrame();
        for (int f = 0; f < clip->numFrames(); ++f) {
            clip->setCurrentFrame(f);
            d.frame();
        }
        clip->setCurrentFrame(was);
    }
    if (auto* c = dynamic_cast<eng::Container*>(&obj))
        for (const eng::DisplayPtr& child : std::vector<eng::DisplayPtr>(c->children()))
            showEveryFrame(d, *child);
}

// One room in this process: its peak memory on one line for `rooms` to read.
int room(const std::string& cls) {
    PlayDriver d(windowed());
    if (!resumeIn(d, cls)) {
        std::printf("room %s: never arrived\n", cls.c_str());
        return 1;
    }
    d.advance(1.5);
    showEveryFrame(d, *d.scene());
    d.advance(0.5);
    const Parts p = partsOf(d);
    const double peak = statusMiB("VmHWM");
    // Then left alone, the read-out gone: what the settled room costs on the real loop.
    d.advance(3);
    double frames = 0;
    const double cpu = cpuPerSecond(d, kStillSeconds, &frames);
    std::printf("ROOM %s %.1f %.1f %.1f %.1f %.1f %.4f %.1f\n", cls.c_str(), peak, p.rss,
                p.textures, p.sound, p.heap, cpu, frames);
    return 0;
}

// Every room resumed in a process of its own (so that each peak is the room's), a few at a
// time; the worst room of each area beside the target.
int rooms(const char* self) {
    struct Row {
        std::string cls, area;
        double peak = 0, rss = 0, textures = 0, sound = 0, heap = 0, cpu = 0, frames = 0;
        bool ok = false;
    };
    std::vector<Row> rows;
    for (const SceneInfo& info : SceneRegistry::table())
        if (info.resumable && SceneRegistry::isRegistered(info.name))
            rows.push_back({info.name, info.area});
    constexpr std::size_t kAtOnce = 3;
    std::map<pid_t, std::pair<std::size_t, FILE*>> running;
    std::size_t next = 0;
    auto reap = [&] {
        int status = 0;
        const pid_t pid = wait(&status);
        auto it = running.find(pid);
        if (it == running.end()) return;
        Row& r = rows[it->second.first];
        char line[512];
        while (std::fgets(line, sizeof line, it->second.second)) {
            char name[128];
            if (std::sscanf(line, "ROOM %127s %lf %lf %lf %lf %lf %lf %lf", name, &r.peak, &r.rss,
                            &r.textures, &r.sound, &r.heap, &r.cpu, &r.frames) == 8)
                r.ok = true;
        }
        std::fclose(it->second.second);
        running.erase(it);
    };
    while (next < rows.size() || !running.empty()) {
        if (next < rows.size() && running.size() < kAtOnce) {
            int fds[2];
            if (pipe(fds) != 0) return 1;
            const pid_t pid = fork();
            if (pid == 0) {
                dup2(fds[1], STDOUT_FILENO);
                close(fds[0]);
                close(fds[1]);
                execl("/proc/self/exe", self, "room", rows[next].cls.c_str(),
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            close(fds[1]);
            running[pid] = {next, fdopen(fds[0], "r")};
            ++next;
            continue;
        }
        reap();
    }
    std::map<std::string, const Row*> worst;
    std::vector<std::string> order;
    int over = 0, failed = 0;
    for (const Row& r : rows) {
        if (!r.ok) {
            ++failed;
            std::printf("%s: no figure\n", r.cls.c_str());
            continue;
        }
        if (r.peak > kRoomPeakTarget) {
            ++over;
            std::printf("%-20s %9.1f MiB peak, over the target\n", r.cls.c_str(), r.peak);
        }
        if (!worst.count(r.area)) order.push_back(r.area);
        if (!worst.count(r.area) || r.peak > worst[r.area]->peak) worst[r.area] = &r;
    }
    std::printf("%-12s %-20s %9s %8s %10s %7s %7s\n", "area", "worst room", "peak MiB", "RSS",
                "textures", "sound", "heap");
    for (const std::string& area : order) {
        const Row& r = *worst[area];
        std::printf("%-12s %-20s %9.1f %8.1f %10.1f %7.1f %7.1f  (target %.0f)%s\n", area.c_str(),
                    r.cls.c_str(), r.peak, r.rss, r.textures, r.sound, r.heap, kRoomPeakTarget,
                    r.peak > kRoomPeakTarget ? "  over" : "");
    }
    std::printf("peak memory in a room: %zu rooms, %d over %.0f MiB, %d without a figure\n",
                rows.size() - std::size_t(failed), over, kRoomPeakTarget, failed);
    // The settled rooms on the real loop: the costliest, and every one over the target.
    const Row* costliest = nullptr;
    int stillOver = 0;
    for (const Row& r : rows) {
        if (!r.ok) continue;
        if (!costliest || r.cpu > costliest->cpu) costliest = &r;
        if (r.cpu > kStillTarget) {
            ++stillOver;
            std::printf(
                "%-20s settled: %.3f CPU-s/s, %.1f frames drawn a second, over the target\n",
                r.cls.c_str(), r.cpu, r.frames);
        }
    }
    if (costliest)
        std::printf(
            "settled rooms: costliest %s %.3f CPU-s/s (%.1f frames drawn a second; target "
            "%.3f), %d of %zu over\n",
            costliest->cls.c_str(), costliest->cpu, costliest->frames, kStillTarget, stillOver,
            rows.size() - std::size_t(failed));
    return failed ? 1 : 0;
}

int churn() {
    auto old = SceneRegistry::replace(kLobby, [](eng::AssetManager& a, Game& g) {
        return std::static_pointer_cast<Scene>(std::make_shared<StandInScene>(a, g, kLobby));
    });
    PlayDriver d;  // headless: a thousand changes drawn in a window would take too long
    if (!intoTheLobby(d)) return 1;
    std::vector<std::string> classes;
    for (const std::string& c : SceneRegistry::builtClasses())
        if (c != kLobby && !SceneRegistry::isStorySequence(c)) classes.push_back(c);
    Parts at10, at1000;
    double trimmed10 = 0;
    for (int change = 1; change <= 1000; ++change) {
        const std::string& cls =
            change % 2 ? classes[std::size_t(change / 2) % classes.size()] : std::string(kLobby);
        if (!goTo(d, cls)) {
            std::printf("churn: never came to %s\n", cls.c_str());
            return 1;
        }
        if (change == 10) {
            at10 = partsOf(d);
            malloc_trim(0);
            trimmed10 = statusMiB("VmRSS");
        }
    }
    at1000 = partsOf(d);
    malloc_trim(0);
    const double trimmed = statusMiB("VmRSS");
    printParts("after 10 scene changes", at10);
    printParts("after 1,000 scene changes", at1000);
    std::printf(
        "given back what the allocator kept and holds nothing in: after 10 %.1f MiB, "
        "after 1,000 %.1f MiB, ratio %.2f\n",
        trimmed10, trimmed, trimmed10 > 0 ? trimmed / trimmed10 : 0);
    std::printf(
        "after 1,000 / after 10 changes: textures %.2f (%zu / %zu), texture bytes %.2f, "
        "atlases %zu / %zu, memory %.2f\n",
        at10.textureCount ? double(at1000.textureCount) / double(at10.textureCount) : 0,
        at1000.textureCount, at10.textureCount,
        at10.textures > 0 ? at1000.textures / at10.textures : 0, at1000.atlases, at10.atlases,
        at10.rss > 0 ? at1000.rss / at10.rss : 0);
    SceneRegistry::replace(kLobby, old);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Saves go to the writer thread, as in the game itself.
    eng::setBackgroundStoreWrites(true);
    int rc = 2;
    if (mode == "builds")
        rc = builds(std::vector<std::string>(argv + 2, argv + argc));
    else if (mode == "title")
        rc = title();
    else if (mode == "still")
        rc = still();
    else if (mode == "blink")
        rc = blinkBench();
    else if (mode == "motion")
        rc = motionBench();
    else if (mode == "walk")
        rc = walk();
    else if (mode == "churn")
        rc = churn();
    else if (mode == "rooms")
        rc = rooms(argv[0]);
    else if (mode == "room" && argc > 2)
        rc = room(argv[2]);
    else
        std::fprintf(stderr,
                     "usage: bench_game builds [SCENE...]|title|still|blink|motion|walk|"
                     "churn|rooms|room CLASS\n");
    eng::setBackgroundStoreWrites(false);
    return rc;
}
