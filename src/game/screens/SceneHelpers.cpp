/*
 * The door, pick-up and lid helpers keep no open or taken flag of their own: they compare a string
 * in the scene's room record, then change pictures, sounds, inventory or regions and write the new
 * string back. PageOverlay also holds live state, because its layers fade over time. open() builds
 * a layer and starts its fade; close() moves that layer into closing_, where it stays until
 * release() removes it, so a new layer can open while older ones still fade. The overlays are also
 * listed in one static vector, through which a clearing of the scene's clock reaches the layers
 * whose fades it cut.
 */
#include "screens/SceneHelpers.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "engine/platform.h"
#include "screens/GamePlayHandler.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/sounds/SoundFX.h"

namespace {

// Null when either the handler or its inventory is absent. The callers below take that as nothing
// armed, or as nothing to do.
Inventory* inventoryOf(const Scene& scene) {
    GamePlayHandler* h = scene.game.screenGamePlayHandler.get();
    return h ? h->InventoryObj.get() : nullptr;
}

// Only the alpha changes: the picture keeps its place in the display list, so it can be shown
// again later.
void show(const PicturePtr& pic, bool shown) {
    if (pic) pic->setAlpha(shown ? 1 : 0);
}

}  // namespace

void playSound(Scene& scene, SoundFn sound) {
    if (sound && scene.game.SoundFXObj) (scene.game.SoundFXObj.get()->*sound)();
}

void hideReadOutBar(Scene& scene) {
    GamePlayHandler* h = scene.game.screenGamePlayHandler.get();
    if (h && h->ReadOutObj) h->ReadOutObj->HideReadOut();
}

// ---- doors ---------------------------------------------------------------------------

bool doorIsOpen(const Scene& scene, const std::string& record, const std::string& sub) {
    return scene.recordIs(record, sub, "open");
}

bool openDoorTap(Scene& scene, const std::string& record, const std::string& sub,
                 const PicturePtr& closedPic, const PicturePtr& openPic, SoundFn creak) {
    // This test comes before any effect, so a tap on an open door plays no creak and writes
    // nothing.
    if (doorIsOpen(scene, record, sub)) return true;
    playSound(scene, creak ? creak : &SoundFX::PlaySFX_CreakyDoorTwo);
    show(closedPic, false);
    show(openPic, true);
    scene.setRecord(record, sub, "open");
    return false;
}

// The record is not consulted here, so the caller tests doorIsOpen first; otherwise an open door
// would ask for its key again.
bool unlockDoorTap(Scene& scene, const std::string& record, const std::string& sub,
                   const std::string& keyItem, const PicturePtr& closedPic,
                   const PicturePtr& openPic, SoundFn success, SoundFn creak) {
    if (!isArmed(scene, keyItem)) return false;
    playSound(scene, success ? success : &SoundFX::PlaySFX_SuccessLow);
    playSound(scene, creak ? creak : &SoundFX::PlaySFX_CreakyDoorTwo);
    show(closedPic, false);
    show(openPic, true);
    takeItem(scene, keyItem);
    scene.setRecord(record, sub, "open");
    return true;
}

// ---- items ---------------------------------------------------------------------------

bool isArmed(const Scene& scene, const std::string& itemName) {
    Inventory* inv = inventoryOf(scene);
    if (!inv || !inv->inventoryBarObj) return false;
    // Armed means the same object as the one in the bar's field of that name, not an equal name. A
    // name the bar has no field for gives a null pointer and so false.
    const auto* field = std::as_const(*inv->inventoryBarObj).field(itemName);
    return field && inv->armedItem == *field;
}

bool anyArmed(const Scene& scene) {
    Inventory* inv = inventoryOf(scene);
    return inv && bool(inv->armedItem);
}

void giveItem(Scene& scene, const std::string& itemName, const std::string& icon) {
    Inventory* inv = inventoryOf(scene);
    if (!inv) return;
    // A name without a field still reaches the inventory, with a null object beside the name and
    // icon.
    const auto* field = inv->field(itemName);
    inv->AddItemToInventory(field ? *field : nullptr, itemName, icon);
}

void takeItem(Scene& scene, const std::string& itemName) {
    Inventory* inv = inventoryOf(scene);
    if (!inv) return;
    const auto* field = inv->field(itemName);
    inv->removeItemFromInventory(field ? *field : nullptr, itemName);
}

bool pickedUp(const Scene& scene, const std::string& record, const std::string& sub) {
    return scene.recordIs(record, sub, "PickedUp");
}

bool pickUpTap(Scene& scene, const std::string& record, const std::string& sub,
               const PicturePtr& pic, const std::string& itemName, const std::string& icon) {
    // The record guards against a second tap: once it says "PickedUp", the item is not given
    // again.
    if (pickedUp(scene, record, sub)) return false;
    show(pic, false);
    scene.setRecord(record, sub, "PickedUp");
    giveItem(scene, itemName, icon);
    return true;
}

// ---- lids ----------------------------------------------------------------------------

Lid::Lid(Scene& scene, std::string record, std::string sub, std::string region,
         std::string closedShape, std::string openShape, PicturePtr openPic)
    : scene_(scene),
      record_(std::move(record)),
      sub_(std::move(sub)),
      region_(std::move(region)),
      closedShape_(std::move(closedShape)),
      openShape_(std::move(openShape)),
      openPic_(std::move(openPic)) {}

// Read from the record at each call, so toggle() must work out the new state before it saves.
bool Lid::isOpen() const {
    return scene_.recordIs(record_, sub_, "open");
}

// The leading :: is needed, as the plain name would find this method and not the picture helper.
// The old outline is cleared before the new one is added, because both use the same region name.
void Lid::show(bool open) {
    ::show(openPic_, open);
    scene_.clearRegion(region_);
    scene_.addRegion(region_, open ? openShape_ : closedShape_);
}

void Lid::build() {
    show(isOpen());
}

bool Lid::toggle() {
    // The state after the tap, not before it. With "closed" or nothing saved, open is true: the
    // opening sound plays, "open" is saved and the open outline is drawn.
    const bool open = !isOpen();
    playSound(scene_, open ? (openSound ? openSound : &SoundFX::PlaySFX_BoxOpen)
                           : (closeSound ? closeSound : &SoundFX::PlaySFX_BoxClose));
    scene_.setRecord(record_, sub_, open ? "open" : "closed");
    show(open);
    return open;
}

// ---- page overlays -------------------------------------------------------------------

namespace {

// Every page overlay alive, so that a clearing of the clock by one of them can release the
// closing layers of all of them (their fades will never end).
std::vector<PageOverlay*>& liveOverlays() {
    static std::vector<PageOverlay*> list;
    return list;
}

// The dark sheet is added first so that the page is drawn over it.
std::shared_ptr<eng::Container> makeLayer(const PicturePtr& page) {
    auto layer = std::make_shared<eng::Container>();
    layer->setName("pageOverlay");
    auto dim =
        std::make_shared<eng::Quad>(float(Game::STAGE_WIDTH), float(Game::STAGE_HEIGHT), 0x000000);
    dim->setAlpha(0.5f);
    dim->setTouchable(false);
    page->setTouchable(false);
    layer->addChild(dim);
    layer->addChild(page);
    // The layer lies over the whole stage; it must never be what a finger lands on.
    layer->setTouchable(false);
    return layer;
}

// A saved page: a whole number (or a digit text) from 0 to count - 1; anything else is
// the first page.
int savedPage(const eng::Json* v, int count) {
    // With three pages, 2 and "2" give page 2, while 2.5, -1 and "12" give page 0. A text holds
    // one digit at most, so pages from 10 on are read back only as numbers.
    int n = 0;
    if (v && v->is_number()) {
        // The range first: a double beyond int has no int to compare with.
        const double d = v->get<double>();
        if (d >= 0 && d < count && d == std::floor(d)) n = int(d);
    } else if (v && v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if (s.size() == 1 && s[0] >= '0' && s[0] <= '9') n = s[0] - '0';
    }
    // Needed for the digit text, which was not yet held against count: "7" with three pages ends
    // here as 0.
    return n >= 0 && n < count ? n : 0;
}

}  // namespace

PageOverlay::PageOverlay(Scene& scene, Setup setup) : scene_(scene), setup_(std::move(setup)) {
    liveOverlays().push_back(this);
}

// The list holds raw pointers, so an overlay must leave it before it dies, or clearSceneClock()
// would follow a dangling one.
PageOverlay::~PageOverlay() {
    auto& list = liveOverlays();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// An id of 0 means no fade. The go-back's own fade is not counted.
bool PageOverlay::fading() const {
    auto& clock = eng::platform().clock();
    if (openFade_ && clock.contains(openFade_)) return true;
    return std::any_of(closing_.begin(), closing_.end(),
                       [&](const Closing& c) { return c.fade && clock.contains(c.fade); });
}

bool PageOverlay::restore() {
    if (!scene_.recordIs(setup_.record, setup_.openKey, "open")) return false;
    // The page is set before open(), which picks its texture from page_.
    if (!setup_.pageKey.empty())
        page_ =
            savedPage(scene_.recordValue(setup_.record, setup_.pageKey), int(setup_.pages.size()));
    open(false);
    return true;
}

// page_ is left as it was, so within one visit a reopened overlay shows the page it was closed on.
void PageOverlay::tapOpen() {
    playSound(scene_, &SoundFX::PlaySFX_PageTurn);
    if (setup_.hidesReadOut) hideReadOutBar(scene_);
    scene_.setRecord(setup_.record, setup_.openKey, "open");
    open(true);
}

void PageOverlay::tapClose() {
    playSound(scene_, &SoundFX::PlaySFX_PageTurn);
    if (setup_.hidesReadOut) hideReadOutBar(scene_);
    scene_.setRecord(setup_.record, setup_.openKey, "closed");
    close();
}

void PageOverlay::tapPage() {
    if (setup_.pages.size() < 2) return;
    playSound(scene_, &SoundFX::PlaySFX_PageTurn);
    // With three pages, page 2 leads to (2 + 1) % 3 = 0. The save comes after showPage(), which is
    // what updates page_.
    showPage((page_ + 1) % int(setup_.pages.size()));
    if (!setup_.pageKey.empty()) scene_.setRecord(setup_.record, setup_.pageKey, page_);
}

// While closed this only stores the page for the next opening. With three pages, 5 becomes 2 and
// -1 becomes 0. Nothing is saved here; tapPage() does that.
void PageOverlay::showPage(int n) {
    if (setup_.pages.empty()) return;
    page_ = std::clamp(n, 0, int(setup_.pages.size()) - 1);
    if (!pagePic_) return;
    pagePic_->setTexture(scene_.assets.getTexture(setup_.pages[size_t(page_)]));
    placePage();
}

// A page drawn smaller than the stage stands where the scene's layout puts it, at its own
// size; a full-stage page has no place and stays at the origin.
void PageOverlay::placePage() {
    const auto place = scene_.layout().picture(setup_.pages[size_t(page_)]);
    if (!place) return;
    pagePic_->readjustSize();
    pagePic_->setPosition(place->x, place->y);
}

bool PageOverlay::hitsPage(eng::Point p) const {
    if (!open_ || !scene_.inRegion(setup_.region, p)) return false;
    // The go-back cuts a hole in the page region only while it is a child of this scene; a
    // detached one blocks nothing.
    const auto& back = scene_.goback;
    if (back && back->SourceImage && back->parent() == &scene_ &&
        back->SourceImage->boundsIn(nullptr).contains(p))
        return false;
    return true;
}

bool PageOverlay::modalTap(eng::Point p, bool onGoBack) {
    if (!open_) return false;
    if (onGoBack) {
        // A custom onClose replaces tapClose() entirely, so it has to call tapClose() or close()
        // itself if the overlay is to go.
        if (setup_.onClose)
            setup_.onClose();
        else
            tapClose();
    } else if (hitsPage(p)) {
        if (setup_.onPage)
            setup_.onPage();
        else
            tapPage();
    }
    return true;
}

// open() has just added the layer as the topmost child, which would cover the go-back without this
// step.
void PageOverlay::bringGoBackUp() {
    const auto& back = scene_.goback;
    if (!back) return;
    if (back->parent() == &scene_)
        scene_.setChildIndex(back, scene_.numChildren() - 1);
    else
        scene_.addChild(back);
}

void PageOverlay::makeRegion() {
    if (open_) scene_.addRegion(setup_.region, setup_.region);
}

void PageOverlay::open(bool fade) {
    if (setup_.pages.empty()) return;
    // Set before makeRegion() can run, since that does nothing while open_ is false.
    open_ = true;
    pagePic_ = std::make_shared<eng::Image>(scene_.assets.getTexture(setup_.pages[size_t(page_)]));
    placePage();
    layer_ = makeLayer(pagePic_);
    layer_->setAlpha(fade ? 0 : 1);
    scene_.addChild(layer_);
    bringGoBackUp();
    const auto& back = scene_.goback;
    // The restored overlay is complete at once: full alpha, region made, nothing put on the clock.
    if (!fade) {
        if (setup_.fadeGoBack && back) back->setAlpha(1);
        makeRegion();
        return;
    }
    if (setup_.regionAtOpen) makeRegion();
    if (setup_.fadeGoBack && back) {
        // a go-back still fading out with a closing layer comes back from where it is
        eng::platform().clock().remove(goBackFade_);
        goBackFade_ = scene_.tween(back, eng::Prop::Alpha, 1, kFade, eng::Ease::Linear, {});
    }
    openFade_ = scene_.tween(layer_, eng::Prop::Alpha, 1, kFade, eng::Ease::Linear, [this] {
        // The id is cleared as the fade ends, so no later test or removal refers to a finished
        // entry.
        openFade_ = 0;
        if (!setup_.regionAtOpen) makeRegion();
    });
}

void PageOverlay::close() {
    // close() empties layer_, so a second call during the fade-out stops here and starts no second
    // fade.
    if (!layer_) return;
    open_ = false;
    // The region goes at the start of the fade, so a vanishing page can't be turned.
    scene_.clearRegion(setup_.region);
    auto& clock = eng::platform().clock();
    // Either branch has to come before the new fades are started below, or the purge would drop
    // those as well.
    if (setup_.purgeOnClose) {
        clearSceneClock();
    } else {
        clock.remove(openFade_);
        clock.remove(goBackFade_);
    }
    openFade_ = goBackFade_ = 0;
    // The layer lives on in this local, in closing_ and in the fade's callback, while layer_ is
    // free for the next opening.
    std::shared_ptr<eng::Container> layer = std::move(layer_);
    layer_.reset();
    pagePic_.reset();
    if (setup_.fadeGoBack && scene_.goback)
        goBackFade_ =
            scene_.tween(scene_.goback, eng::Prop::Alpha, 0, kFade, eng::Ease::Linear, {});
    Closing c{layer, 0};
    c.fade = scene_.tween(layer, eng::Prop::Alpha, 0, kFade, eng::Ease::Linear,
                          [this, layer] { release(layer); });
    closing_.push_back(c);
}

// The argument must not refer into closing_, whose elements are shifted and erased here before the
// layer is used again. The erase also has to precede the emptiness test below: with two layers
// closing, the first leaves the go-back in place and the second removes it, unless the overlay has
// reopened.
void PageOverlay::release(const std::shared_ptr<eng::Container>& layer) {
    closing_.erase(std::remove_if(closing_.begin(), closing_.end(),
                                  [&](const Closing& c) { return c.layer == layer; }),
                   closing_.end());
    layer->removeFromParent();
    layer->dispose();
    // The go-back that came with the layer goes with the last of them.
    if (setup_.fadeGoBack && !open_ && closing_.empty() && scene_.goback)
        scene_.goback->removeFromParent();
}

void PageOverlay::dropCutClosings() {
    auto& clock = eng::platform().clock();
    // A copy, because release() erases from closing_ during the loop and takes its layer by
    // reference.
    const std::vector<Closing> cut = closing_;
    for (const Closing& c : cut)
        if (!clock.contains(c.fade)) release(c.layer);
}

void PageOverlay::clearSceneClock() {
    // The steps are dropped first: dropCutClosings() recognises a cut layer by its fade no longer
    // being on the clock.
    scene_.dropPendingSteps();
    // Whatever was closing in an overlay of the scene has lost its fade: it goes at once.
    const std::vector<PageOverlay*> overlays = liveOverlays();
    for (PageOverlay* o : overlays)
        if (&o->scene_ == &scene_) o->dropCutClosings();
}

// ---- delayed reveals -----------------------------------------------------------------

eng::EntryId delayedReveal(Scene& scene, double seconds, const std::string& record,
                           const std::string& sub, eng::Json flag, std::function<void()> show,
                           RevealFlag when, bool cancelOnLeave) {
    if (when == RevealFlag::AtStart) scene.setRecord(record, sub, flag);
    // The callback outlives this call, so it keeps a pointer to the scene and copies of everything
    // else.
    Scene* s = &scene;
    return scene.delayedCall(seconds, [s, record, sub, flag, show, when, cancelOnLeave] {
        // Leaving early skips the AtEnd save too, so the record still shows the reveal as due.
        if (cancelOnLeave && s->leaving()) return;
        if (show) show();
        // Saved after show(), which therefore still sees the old record. An empty show skips only
        // the opening, not the save.
        if (when == RevealFlag::AtEnd) s->setRecord(record, sub, flag);
    });
}
