#pragma once
// Drives the real game headless for end-to-end tests: a software-rendered App, the fake
// audio device, synchronous asset loading, a store folder of its own and the media the
// build made. Time advances in frames of 1/60 s; input is one finger in stage points.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/audio.h"
#include "engine/geom.h"
#include "engine/platform.h"
#include "engine/store.h"

class Game;
class GamePlayHandler;
class MainMenu;
class Scene;

class PlayDriver {
  public:
    struct Options {
        std::string mediaDir;  // the "media" folder; default: $MARROWCREST_MEDIA_DIR or the build's
        std::string storeDir;  // default: a new temporary folder, removed at the end
        bool start = true;     // build the program at once
        // Opens a real window with the platform's renderer instead of the memory surface
        // (measurements under a display); time, input and loading stay as headless.
        bool windowed = false;
        int drawEvery = 1;  // windowed: draw every nth frame only (see eng::AppConfig)
        // Called after every frame with the frames run so far (measurements).
        std::function<void(PlayDriver&, long)> onFrame;
    };
    // One start or stop of a sound: registry ("sfx" or "music"), id, "play" or "stop".
    struct SoundEvent {
        std::string registry, id, what;
    };

    PlayDriver();
    explicit PlayDriver(Options opts);
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    static std::string defaultMediaDir();

    // ---- the program ----
    void start();     // builds App, audio, platform and Game, and adds Game to the stage
    void shutdown();  // destroys them (the stores stay on disk)
    void restart();   // shutdown + start on the same stores
    bool running() const { return game_ != nullptr; }

    // ---- time ----
    static constexpr double kFrame = 1.0 / 60.0;
    void frame();
    void advance(double seconds);
    // Advances frame by frame until `done` gives true or `maxSeconds` pass; true when done.
    bool advanceUntil(const std::function<bool()>& done, double maxSeconds = 30);

    // Every frame from now on ends with `hook` (with the frames run so far), in place of the
    // one the options gave.
    void onEachFrame(std::function<void(PlayDriver&, long)> hook) {
        opts_.onFrame = std::move(hook);
    }
    long frames() const { return frames_; }

    // ---- input ----
    // One phase of a touch as it was injected, at the frame it came before.
    struct Input {
        enum Phase { Press, Move, Release } phase;
        eng::Point p;
        long frame;
    };
    // Every phase injected since the driver was made.
    const std::vector<Input>& inputs() const { return inputs_; }
    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    // Press and release at one point, one frame apart.
    void tap(float x, float y);
    // Press at the first point, move through the rest, release at the last.
    void drag(const std::vector<eng::Point>& points);
    // Taps a point strictly inside the named region: the current scene's first, else any
    // region of that name on the stage. False when there is none or it is empty.
    bool tapRegion(const std::string& name);
    std::optional<eng::Point> regionPoint(const std::string& name) const;
    // Taps the current scene's go-back picture (its way out when its drawing is damaged);
    // false when it has none (yet).
    bool tapGoBack();
    // Taps the HUD's menu button; false when there is none.
    bool tapMenuButton();
    // The names of the named regions on the stage (the scene's, the HUD's, an open
    // overlay's), each once, in the order of the display tree.
    std::vector<std::string> regionNames() const;
    // ---- the inventory (PlayDriverInventory.cpp) ----
    // Gives an item as a scene's pickup does (armed, close-up open, bar open); false when
    // no inventory is built or the name is no item.
    bool giveItem(const std::string& item);
    // Opens the bar, pages to the held item and taps its icon, unless it is armed already;
    // true when it is armed afterwards.
    bool armItem(const std::string& item);
    // Waits out a fade-in, taps the item close-up's go-back and waits until it is gone;
    // false when no close-up is open.
    bool closeCloseUp();
    // Shuts the inventory bar when it is open (tapping the bag); false without an inventory.
    bool closeBar();
    // Taps the bag once (opening or shutting the bar); false without an inventory.
    bool tapBag();
    // The armed item's name, "" when nothing is armed or no inventory is built.
    std::string armedItem() const;
    void deactivate();
    void activate();

    // ---- what the game shows ----
    Game& game() const { return *game_; }
    eng::App& app() const { return *app_; }
    eng::AudioEngine& audio() const { return *audio_; }
    GamePlayHandler* host() const;
    MainMenu* menu() const;
    Scene* scene() const;
    // The current scene's class name, or "" when no game runs.
    std::string sceneClass() const;
    // "startup", "menu" or "play".
    std::string screen() const;
    const std::string& storeDir() const { return storeDir_; }
    const std::string& mediaDir() const { return mediaDir_; }
    // A store's data in memory, by store name.
    eng::Json store(const std::string& name) const;
    // A store's file on disk as the game reads it: null when there is none, else the store
    // the game starts from (empty for a folder, a FIFO or a file it cannot read or parse),
    // without blocking and without moving the file aside.
    eng::Json storeOnDisk(const std::string& name) const;
    std::string readoutText() const;
    bool readoutShown() const;
    const std::vector<SoundEvent>& sounds() const { return sounds_; }
    std::optional<std::string> music() const;
    bool snapshot(const std::string& pngPath);
    const std::vector<std::string>& traces() const { return traces_; }
    void clearTraces() { traces_.clear(); }

    // ---- shortcuts ----
    // From start-up to the armed menu page (tapping through the title).
    bool toMenu(double maxSeconds = 40);
    // From the armed menu page: taps start and waits until the first scene is built.
    bool startPlay(double maxSeconds = 20);
    // `cls` is the current scene, built, and the change into it is over: the scene left is
    // gone and no black-out or cross-fade lies over the stage.
    bool settledIn(const std::string& cls) const;
    // Empty stores, then a saved game standing in `room` with only these progress records
    // (merged over the saved-game marks), the program started, from the menu into play,
    // until the room has settled. "" when it did, else what went wrong.
    std::string resume(const std::string& room, const eng::Json& records);

  private:
    Options opts_;
    std::string mediaDir_, storeDir_;
    bool ownsStoreDir_ = false;
    std::unique_ptr<eng::App> app_;
    std::unique_ptr<eng::AudioEngine> audio_;
    eng::Platform platform_;
    std::shared_ptr<Game> game_;
    std::vector<SoundEvent> sounds_;
    std::vector<std::string> traces_;
    std::vector<Input> inputs_;
    long frames_ = 0;
};
