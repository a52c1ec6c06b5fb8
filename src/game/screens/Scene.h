#pragma once
// The scene contract: every room, close-up, puzzle and story sequence is a Scene.
//
// A scene is created by the host with (assets, game) and does nothing until it is added
// to the stage. Then it queues the files of its table whose asset tags are not set,
// loads them, builds itself (onLoadAssets), starts taking touches and saves itself as
// the current room. It leaves with FadeOut (once), and its Exit releases everything it
// made: pictures, regions, clock entries, files and tags.
//
// A small scene:
//
//   class Bench : public Scene {
//   public:
//       Bench(eng::AssetManager& a, Game& g) : Scene(a, g, SceneName::Bench) {}
//   protected:
//       FileTable files() const override {
//           return {{"bench_01", "Bench_SpriteSheet.png"}, {"bench_02", "Bench_SpriteSheet.xml"}};
//       }
//       void onLoadAssets() override {
//           addPlate("bg_bench");
//           shoe = addElement("element_shoe", !recordIs("Bench", "Shoe", "PickedUp"));
//           addRegion("hit_shoe");
//           onTap("hit_shoe", [this] { remark("An old boot."); });
//           addGoBack(SceneName::Foyer);
//       }
//       std::shared_ptr<eng::Image> shoe;
//   };
//   MC_REGISTER_SCENE(Bench);   // in Bench.cpp
//
// Geometry (element places, region corners) comes from the scene's layout.json.
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/store.h"
#include "screens/RecordShapes.h"
#include "screens/SceneLayout.h"
#include "screens/SceneTable.h"

class Game;
class GamePlayHandler;
class GoBackButton;
class Save;
class SoundFX;

// What a leaving scene hands the host: its Exit. The black-out calls it with true, the
// cross-fade with false.
using SceneCallback = std::function<void(bool blackOut)>;

class Scene : public eng::Container {
  public:
    // One file of the scene: its asset tag and its path, relative to folder() unless it
    // begins with "media/". ".xml" is an atlas description, ".png", ".jpg" and ".ktx"
    // pictures, ".mp3" a sound.
    // `framesOnDemand`: a picture of frames shown one at a time (a clip's sheet): each frame
    // is cut from it when first drawn, and the scene gives a frame back once it has moved on.
    struct File {
        std::string tag;
        std::string path;
        bool framesOnDemand = false;
    };
    using FileTable = std::vector<File>;

    // slotName defaults to className + "Obj".
    Scene(eng::AssetManager& assets, Game& game, std::string className, std::string slotName = "");
    ~Scene() override;

    const std::string& className() const { return className_; }
    const std::string& slotName() const { return slotName_; }

    // Leaves for `loadClass` by black-out (Fade false) or cross-fade (Fade true). A scene
    // leaves once; later calls do nothing. loadObj is the host's name slot (no effect).
    // blackOutSeconds is the black-out's first half (a story sequence takes longer).
    void FadeOut(const std::string& loadClass, std::string_view loadObj = {}, bool Fade = false,
                 double blackOutSeconds = 0.5);
    // Releases the scene: listeners, clock entries, pictures, regions, files and tags;
    // the second half of the black-out when blackOut; then the host removes it.
    virtual void Exit(bool blackOut = false);
    // Play left through the menu button: pictures and clock entries go, files and tags
    // stay so the scene builds at once when the game resumes.
    void releaseWithoutExit();
    // Play is being left around the scene (the menu button's fade to the menu): from now on
    // it counts as leaving, takes no touch, and its pending steps end without running. A
    // scene that is released (the program closing among the roads) counts as leaving too.
    void leaveWithPlay();
    void dispose() override;

    bool built() const { return built_; }
    // Its file table with the paths as queued (from the media folder's parent).
    FileTable mediaFiles() const;
    bool leaving() const { return leaving_; }
    bool released() const { return released_; }

    // Regions by name (tests and the play driver find their taps here).
    std::shared_ptr<eng::Polygon> regionNamed(const std::string& name) const;
    std::vector<std::string> regionNames() const;

    // The class of the scene that led here (set by the host; empty on resume).
    std::string cameFrom;
    // The room a way back leads to: the one the player came from, else (after a resume)
    // the front door (the foyer from the front door itself).
    std::string wayBack() const;
    // The scene's drawing could not be read whole: its layout is missing, cut or holds a
    // malformed entry.
    bool drawingDamaged() const { return layoutRead_ && layout_.damaged; }
    // The way out of a scene with a damaged drawing and no go-back of its own (a hub whose
    // exits are regions): a go-back to wayBack(), above everything, answering before any
    // open page. Null otherwise.
    std::shared_ptr<GoBackButton> wayOut;

    eng::AssetManager& assets;
    Game& game;
    std::shared_ptr<eng::Image> bg;
    std::shared_ptr<GoBackButton> goback;
    eng::Json SaveArray = eng::Json::object();
    std::vector<eng::Touch> touches;
    eng::DisplayObject* targ = nullptr;

    // The parts below are public so that the shared helpers (SceneHelpers.h) act on a
    // scene the way the scene itself does.
    // ---- the host, the clock and the root ----
    GamePlayHandler* host() const;
    Save& save() const;
    SoundFX& sfx() const;
    eng::OwnerId owner() const { return owner_; }
    // Drops everything the scene has on the clock (its tweens, delayed calls, clips) without
    // their completions; what others have on it (the host's fades, the HUD's, the music's)
    // runs on.
    void dropPendingSteps();
    // Clock entries of the scene: dropped without running when it exits or is released.
    eng::EntryId delayedCall(double seconds, std::function<void()> fn);
    eng::EntryId tween(const eng::DisplayPtr& obj, eng::Prop prop, float to, double seconds,
                       eng::Ease ease = eng::Ease::Linear, std::function<void()> onComplete = {});
    // Shows a remark in the read-out bar.
    void remark(const std::string& text);

    // ---- pictures and regions ----
    const SceneLayout& layout();
    // Whether the layout has been read (its file is then one of those the scene loaded).
    bool layoutRead() const { return layoutRead_; }
    // A texture of the scene's own files: a region of one of its atlases, else one of its
    // pictures. Two scenes may hold a region of the same name in their atlases; each takes
    // its own. A name that none of its files holds comes from the shared manager.
    eng::TexturePtr sceneTexture(const std::string& name) const;
    // The plate at index 0 and (0, 0), opaque and touchable.
    std::shared_ptr<eng::Image> addPlate(const std::string& texture);
    // An element picture at its place from the layout (key: `place`, default the texture
    // name), untouchable, shown (alpha 1) or hidden (alpha 0), beneath the regions.
    std::shared_ptr<eng::Image> addElement(const std::string& texture, bool shown = true,
                                           const std::string& place = "");
    // Gives a picture another texture with that texture's own size and place (key `place`,
    // default the texture name): a door swung open, a lid raised.
    //   setPicture(face, "element_clock_face_open_v001a002");
    void setPicture(const std::shared_ptr<eng::Image>& pic, const std::string& texture,
                    const std::string& place = "");
    // A region named `name` with the corners of the layout's region `shape` (default the
    // name), invisible, above the pictures. Adding a name twice redraws it.
    std::shared_ptr<eng::Polygon> addRegion(const std::string& name, const std::string& shape = "");
    // A region with corners given here (in the scene's coordinates).
    std::shared_ptr<eng::Polygon> addRegion(const std::string& name,
                                            std::vector<eng::Point> corners);
    void redrawRegion(const std::string& name, const std::string& shape);
    void clearRegion(const std::string& name);
    // Precise test of a region against a stage point; an unknown or cleared one is false.
    bool inRegion(const std::string& name, eng::Point stagePoint) const;
    // The go-back button, added last; a tap on its picture calls onGoBack.
    void addGoBack(const std::string& parentClass, std::string_view parentSlot = {});
    bool isGoBackTarget(const eng::DisplayObject* target) const;

    // ---- tap tests, in the order they are added ----
    enum class TapMode { Chain, Independent };
    void setTapMode(TapMode m) { tapMode_ = m; }
    TapMode tapMode() const { return tapMode_; }
    void onTap(const std::string& region, std::function<void()> act);
    // Only while `when` gives true; otherwise the test does not match and a chain goes on.
    void onTap(const std::string& region, std::function<bool()> when, std::function<void()> act);
    // Chain: the first matching test acts. Independent: every matching test acts. True
    // when some test acted.
    bool runTapTests(eng::Point stagePoint);
    // The stage point of the tap the tests are running for (inside a tap test's action:
    // where on a region the finger landed).
    eng::Point tapPoint() const { return tapPoint_; }

    // ---- builder additions ----
    // How addPicture shows a picture.
    struct PictureOptions {
        bool shown = true;          // alpha 1, else 0
        std::string place{};        // layout key of its place; default the texture name
        bool smoothing = true;      // false: drawn without smoothing (pixel art, thin lines)
        bool aboveRegions = false;  // true: above the regions, below the go-back
    };
    // addElement with options:
    //   glass = addPicture("broken_glass_001a001", {.aboveRegions = true});
    //   dots = addPicture("element_dots", {.shown = false, .smoothing = false});
    std::shared_ptr<eng::Image> addPicture(const std::string& texture,
                                           const PictureOptions& options);
    // Puts a picture (or any display object) at the place `place` of the layout; false when
    // the layout has no such place.
    bool placeAt(const eng::DisplayPtr& obj, const std::string& place);
    // Takes a picture (or any part) off the scene and releases it; the pointer is emptied.
    // Null does nothing.
    //   removePicture(brokenGlass);
    template <class T>
    void removePicture(std::shared_ptr<T>& pic) {
        removePart(pic);
        pic.reset();
    }
    void removePart(const eng::DisplayPtr& obj);

    // A part that turns about a point of the stage (a clock hand, a disc, a wheel): a holder
    // at the pivot, its picture at the layout's place of `texture` (so the drawing shows it
    // at rest), and, when `region` is given, that layout region inside the holder, so the
    // region turns with the picture. Angles are in radians, growing clockwise, 0 at rest.
    //   hand = addPivot("element_minute_hand", {400, 235}, "hit_minuteHand");
    //   hand.turnTo(eng::toRadians(90));    // a quarter past
    struct Pivot {
        std::shared_ptr<eng::Container> holder;
        std::shared_ptr<eng::Image> picture;
        std::shared_ptr<eng::Polygon> region;  // null without a region
        float angle() const;
        void turnTo(float radians) const;
        void turnBy(float radians) const { turnTo(angle() + radians); }
        explicit operator bool() const { return static_cast<bool>(holder); }
    };
    Pivot addPivot(const std::string& texture, eng::Point pivot, const std::string& region = "");
    // Takes a pivot off the scene (its region is cleared) and empties it.
    void removePivot(Pivot& pivot);

    // Several sub-keys of one room record set together and saved once:
    //   setRecords("Clock", {{"HourHand", hour}, {"MinuteHand", minute}});
    void setRecords(const std::string& key,
                    std::initializer_list<std::pair<std::string, eng::Json>> values);

    // ---- room records (progress store) ----
    // The one reader of saved values: a value that does not fit the table its record
    // declares (`MC_RECORD_SHAPE`, screens/RecordShapes.h) reads as absent, with one trace
    // line for the record in this scene; every read is noted in the read log. A scene reads
    // its values one sub-key at a time, never the stored map: only a read through its table
    // is checked.
    // The record exists (as a map).
    bool hasRecord(const std::string& key) const;
    const eng::Json* recordValue(const std::string& key, const std::string& sub) const;
    // The sub-key holds exactly this text.
    bool recordIs(const std::string& key, const std::string& sub, const std::string& word) const;
    // The room-record rule: the stored map, else SaveArray; set, then saved at once.
    void setRecord(const std::string& key, const std::string& sub, eng::Json value);

  protected:
    virtual FileTable files() const { return {}; }
    // "media/graphics/InGame/<className>/"
    virtual std::string folder() const;
    // Builds the scene once its files are loaded: plate, elements, regions, go-back.
    virtual void onLoadAssets() = 0;
    // Runs after onLoadAssets: SaveCurrentRoom(className, slotName). Story sequences
    // override it.
    virtual void saveAsCurrentRoom();
    // First step of Exit, for whatever the scene holds beyond the helpers below.
    virtual void onExit() {}
    // The step of Exit between releasing the files and being removed by the host: the
    // second half of the black-out when blackOut. Story sequences override it.
    virtual void exitTransition(bool blackOut);
    // ---- hooks of the tap path ----
    enum class DragPhase { Began, Moved, Ended, Cancelled };
    // A layer that takes taps while it is open (an open page overlay, a dialogue): `tap`
    // gets the point and whether it lies on the go-back, and gives true when it took the
    // tap (nothing else then runs). Cleared with clearModal(), or by giving an empty one.
    void setModal(std::function<bool(eng::Point stagePoint, bool onGoBack)> tap);
    void clearModal() { modal_ = nullptr; }
    bool hasModal() const { return static_cast<bool>(modal_); }
    // A began touch that was not the go-back: true starts a drag, and every later phase of
    // that touch goes to onDrag (the tap tests do not run for it).
    virtual bool onDragBegan(eng::Point /*stagePoint*/) { return false; }
    // Moved and Ended of a running drag; Cancelled when the scene is released or exits
    // while the drag runs.
    virtual void onDrag(DragPhase /*phase*/, eng::Point /*stagePoint*/) {}
    bool dragging() const { return dragging_; }
    // A began tap that no tap test took.
    virtual void onMissedTap(eng::Point /*stagePoint*/) {}
    // The go-back's tap: "Powm" and a cross-fade to the parent given to addGoBack.
    virtual void onGoBack();

    // The scene's Exit as the host calls it at the end of a scene change; does nothing once
    // the scene is gone.
    SceneCallback exitCallback();

  private:
    // This scene's reader of its saved values (what it has traced already).
    records::Reader reader_;
    // The one touch handler of every scene. On "began": the modal layer (when one is set)
    // takes the tap first; then the go-back; then a drag may start (onDragBegan); then the
    // tap tests; a tap that no test took goes to onMissedTap. "moved" and "ended" go to
    // onDrag while a drag runs. Scenes shape it through the hooks above.
    void OnClickHandler(eng::TouchEvent& e);
    void onAddedToStage();
    void build();
    void releaseFiles();
    std::string fullPath(const std::string& path) const;
    void insertBelowRegions(const eng::DisplayPtr& obj);

    std::string className_, slotName_;
    eng::OwnerId owner_ = 0;
    eng::ListenerId addedListener_ = 0, touchListener_ = 0;
    bool built_ = false, leaving_ = false, exited_ = false, released_ = false;
    bool layoutRead_ = false;
    SceneLayout layout_;
    std::string wayOutClass_;
    // After building: a scene whose drawing is damaged gets a way out, and a saved game
    // resumes where its way back leads, not in the scene again.
    void offerWayOut();
    std::vector<std::shared_ptr<eng::Polygon>> regions_;
    struct TapTest {
        std::string region;
        std::function<bool()> when;
        std::function<void()> act;
    };
    std::vector<TapTest> taps_;
    TapMode tapMode_ = TapMode::Chain;
    std::string goBackClass_, goBackSlot_;
    std::function<bool(eng::Point, bool)> modal_;
    bool dragging_ = false;
    eng::Point tapPoint_{};
    void cancelDrag();
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
