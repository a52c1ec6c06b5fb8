#pragma once
// Small helpers that the scenes of every area share: doors, lids, pick-ups, page overlays
// and delayed reveals. Each works on a Scene and its room records; none is a base class.
// Everything a helper puts on the clock belongs to its scene, so it is dropped when the
// scene exits or is released.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/geom.h"
#include "engine/store.h"
#include "screens/Scene.h"
#include "screens/inventory/ItemCatalogue.h"

class SoundFX;

using PicturePtr = std::shared_ptr<eng::Image>;
// One of the effects of the game, as in &SoundFX::PlaySFX_CreakyDoorTwo.
using SoundFn = void (SoundFX::*)();

void playSound(Scene& scene, SoundFn sound);
// Hides the read-out bar at once (when there is one).
void hideReadOutBar(Scene& scene);

// ---- doors ---------------------------------------------------------------------------

// The door's sub-key holds "open".
bool doorIsOpen(const Scene& scene, const std::string& record, const std::string& sub);

// A closed door that is not locked: the first tap plays the creak, hides `closedPic` and
// shows `openPic` (either may be null), saves "open" and gives false, so the player stays.
// Once the door is open it gives true and changes nothing: the caller leads through.
//
//   onTap("hit_DiningRoom", [this] {
//       if (openDoorTap(*this, "Foyer", "DiningRoomDoor", diningClosed))
//           FadeOut(SceneName::DiningRoom, {}, true);
//   });
bool openDoorTap(Scene& scene, const std::string& record, const std::string& sub,
                 const PicturePtr& closedPic, const PicturePtr& openPic = nullptr,
                 SoundFn creak = nullptr);

// A locked door and its key: with `keyItem` armed, plays `success` then `creak`, takes the
// key from the inventory, hides `closedPic`, shows `openPic`, saves "open" and gives true;
// the player stays. With anything else armed (or nothing) it changes nothing and gives false.
//
//   if (doorIsOpen(*this, "Foyer", "BasementDoor")) FadeOut(SceneName::Basement);
//   else if (!unlockDoorTap(*this, "Foyer", "BasementDoor", ItemName::GoldKey, basementClosed))
//       lockedRemark();
bool unlockDoorTap(Scene& scene, const std::string& record, const std::string& sub,
                   const std::string& keyItem, const PicturePtr& closedPic,
                   const PicturePtr& openPic = nullptr, SoundFn success = nullptr,
                   SoundFn creak = nullptr);

// ---- items ---------------------------------------------------------------------------

// The armed test: `itemName` is held and armed.
bool isArmed(const Scene& scene, const std::string& itemName);
// Some item is armed.
bool anyArmed(const Scene& scene);
// A pickup through the inventory: its sound, saved, armed and shown in the close-up.
void giveItem(Scene& scene, const std::string& itemName, const std::string& icon);
// Takes a held item out of the inventory; afterwards nothing is armed.
void takeItem(Scene& scene, const std::string& itemName);

// An item lying in the scene: unless `sub` already holds "PickedUp", hides `pic`, saves
// "PickedUp" and gives the item (armed, shown in the close-up); true when it was taken.
//
//   key = addElement("element_key_v002a003", !recordIs("BirdHouse", "key", "PickedUp"));
//   onTap("hit_FrontDoorKey", [this] {
//       pickUpTap(*this, "BirdHouse", "key", key, ItemName::FrontDoorKey,
//                 "element_FrontDoorKey_v002a001");
//   });
bool pickUpTap(Scene& scene, const std::string& record, const std::string& sub,
               const PicturePtr& pic, const std::string& itemName, const std::string& icon);
// The item of that sub-key has been taken.
bool pickedUp(const Scene& scene, const std::string& record, const std::string& sub);

// ---- lids ----------------------------------------------------------------------------

// A lid with two outlines: one region drawn over the closed lid or over the raised one,
// the open picture shown while open, the state saved as "open" / "closed" in `sub`.
// The closed outline is the layout's region `closedShape`, the open one `openShape`.
//
//   lid = std::make_unique<Lid>(*this, "Bench", "cover", "hit_cover", "hit_cover",
//                               "hit_cover_open", benchOpen);
//   lid->build();                                              // in onLoadAssets
//   onTap("hit_cover", [this] {
//       if (lid->toggle()) showRope(); else hideRope();
//   });
class Lid {
  public:
    Lid(Scene& scene, std::string record, std::string sub, std::string region,
        std::string closedShape, std::string openShape, PicturePtr openPic);

    // The record says "open".
    bool isOpen() const;
    // Shows the open picture and draws the region from the saved state.
    void build();
    // One tap on the lid: opens it (openSound) or closes it (closeSound), saves at once and
    // redraws the region and the picture. True when it is open now.
    bool toggle();

    const std::string& region() const { return region_; }
    SoundFn openSound = nullptr;   // defaults to PlaySFX_BoxOpen
    SoundFn closeSound = nullptr;  // defaults to PlaySFX_BoxClose

  private:
    void show(bool open);
    Scene& scene_;
    std::string record_, sub_, region_, closedShape_, openShape_;
    PicturePtr openPic_;
};

// ---- page overlays -------------------------------------------------------------------

// A half-dark full-stage layer with a page picture, above the scene's pictures and below
// the go-back. It fades in and out in 0.5 s, pages on tap, and keeps its open state (and,
// with more than one page, its page) in the room record. Every opening builds a new layer;
// a closing layer is released at the end of its own fade. The layers take no touches, so a
// layer never stands between the finger and the go-back, whatever the fades do; and the
// page region never answers where the go-back lies.
//
// While open it is the scene's modal layer (modalTap): it takes every tap, the go-back
// closes it and a tap on the pages turns them, or does the scene's own steps instead.
//
//   letter = std::make_unique<PageOverlay>(*this, PageOverlay::Setup{
//       .record = "FrontDoor", .openKey = "Letter", .pages = {"plate_newspaper_v001a004"},
//       .region = "hit_openLetter", .onPage = [this] { remark("Old news."); }});
//   letter->restore();   // in onLoadAssets
//   setModal([this](eng::Point p, bool onGoBack) { return letter->modalTap(p, onGoBack); });
//   onTap("hit_letter", [this] { letter->tapOpen(); });
class PageOverlay {
  public:
    struct Setup {
        std::string record{};              // room record
        std::string openKey{};             // sub-key of the open state ("open", "closed")
        std::string pageKey{};             // sub-key of the page number; "" keeps no page
        std::vector<std::string> pages{};  // page textures, page 0 first
        std::string region{};              // the page region, its shape from the layout
        bool regionAtOpen = false;         // made when opening starts; else when the fade-in ends
        bool purgeOnClose = false;         // closing first clears what the scene has on the clock
        bool fadeGoBack = false;           // the go-back comes and goes with the layer
        bool hidesReadOut = true;          // the open and close taps hide the read-out bar
        std::function<void()> onPage{};    // a tap on the open pages; default tapPage
        std::function<void()> onClose{};   // the go-back while open; default tapClose
    };
    static constexpr double kFade = 0.5;

    PageOverlay(Scene& scene, Setup setup);
    ~PageOverlay();
    PageOverlay(const PageOverlay&) = delete;
    PageOverlay& operator=(const PageOverlay&) = delete;

    // Open or opening.
    bool isOpen() const { return open_; }
    // A fade of this overlay, in or out, is running.
    bool fading() const;
    int page() const { return page_; }
    const std::shared_ptr<eng::Container>& layer() const { return layer_; }
    const PicturePtr& pagePicture() const { return pagePic_; }

    // At the build: when the record says "open", shows the overlay at once at the saved
    // page and gives true.
    bool restore();
    // The tap that opens it: page turn, read-out hidden, "open" saved, fade in.
    void tapOpen();
    // The go-back while open: page turn, read-out hidden, "closed" saved, fade out.
    void tapClose();
    // A tap on the pages: page turn, the next page (the last goes back to the first), saved.
    void tapPage();
    // The point lies in the page region and not on the go-back.
    bool hitsPage(eng::Point stagePoint) const;
    // The overlay's part of the scene's modal layer. Closed, it takes no tap (false). Open,
    // it takes every tap (true): on the go-back it runs onClose, on the pages onPage, and
    // elsewhere nothing.
    bool modalTap(eng::Point stagePoint, bool onGoBack);

    // The parts of the taps, for scenes that need them apart.
    void open(bool fade);
    void close();
    void showPage(int n);

  private:
    struct Closing {
        std::shared_ptr<eng::Container> layer;
        eng::EntryId fade = 0;
    };
    void makeRegion();
    void placePage();
    void bringGoBackUp();
    void release(const std::shared_ptr<eng::Container>& layer);
    void dropCutClosings();
    void clearSceneClock();

    Scene& scene_;
    Setup setup_;
    bool open_ = false;
    int page_ = 0;
    std::shared_ptr<eng::Container> layer_;
    PicturePtr pagePic_;
    eng::EntryId openFade_ = 0, goBackFade_ = 0;
    std::vector<Closing> closing_;
};

// ---- delayed reveals -----------------------------------------------------------------

enum class RevealFlag { AtStart, AtEnd };

// A parent scene entered after its puzzle was solved: `seconds` after this call, `show`
// runs once (the opening: sound, pictures, regions) and record/sub = flag is saved: at
// once (AtStart, so leaving during the delay never replays it) or with the opening
// (AtEnd, so it plays again at the next entry). With cancelOnLeave it does not run once
// the scene has begun to leave. The caller tests whether it is due.
//
//   if (recordIs("WheelLock", "Solved", "yes") && !recordIs("Hall", "HeavyDoor", "open"))
//       delayedReveal(*this, 2, "Hall", "HeavyDoor", "open", [this] { openHeavyDoor(); },
//                     RevealFlag::AtEnd, true);
eng::EntryId delayedReveal(Scene& scene, double seconds, const std::string& record,
                           const std::string& sub, eng::Json flag, std::function<void()> show,
                           RevealFlag when = RevealFlag::AtEnd, bool cancelOnLeave = false);
