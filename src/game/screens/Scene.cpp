/*
 * The common base of the game's scenes: it loads a scene's files, builds it, routes touches, reads
 * and writes room records, and takes the scene down. Being added to the stage queues the files;
 * when the queue is done, build() calls onLoadAssets() and only then listens for touches. A touch
 * goes through the way out, the modal layer, the go-back and drags before the tap tests. FadeOut()
 * starts leaving and passes the host a callback to Exit(), which releases the files and ends in
 * dispose(). The flags leaving_, exited_ and released_ keep these steps from running twice, and
 * alive_ guards delayed callbacks.
 */
#include "screens/Scene.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "Save.h"
#include "engine/platform.h"
#include "engine/trace.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/sounds/SoundFX.h"

namespace {

// The dot must come after the last slash: "a.b/c" has no extension, and "a/c.xml" gives ".xml".
std::string extensionOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot);
}

// Only the last extension goes: "a/wheel.v2.xml" gives "wheel.v2". The asset manager is asked for
// atlases, sounds and textures by this name.
std::string stemOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// An empty slotName becomes the class name plus "Obj". The default reads the member className_,
// because the parameter has been moved from; so className_ must be declared before slotName_ in
// the class.
Scene::Scene(eng::AssetManager& assets, Game& game, std::string className, std::string slotName)
    : assets(assets),
      game(game),
      className_(std::move(className)),
      slotName_(slotName.empty() ? className_ + "Obj" : std::move(slotName)) {
    owner_ = eng::platform().clock().newOwner();
    addedListener_ =
        addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) { onAddedToStage(); });
}

Scene::~Scene() {
    dropPendingSteps();
}

std::string Scene::folder() const {
    return "media/graphics/InGame/" + className_ + "/";
}

// rfind() from position 0 is a starts-with test: a path under "media/" is taken whole, any other
// is relative to the scene's folder.
std::string Scene::fullPath(const std::string& path) const {
    if (path.rfind("media/", 0) == 0) return path;
    return folder() + path;
}

Scene::FileTable Scene::mediaFiles() const {
    FileTable out = files();
    for (File& f : out) f.path = fullPath(f.path);
    return out;
}

// ---- loading and building ------------------------------------------------------

void Scene::onAddedToStage() {
    // Loading is started once, even if the scene is later moved to another parent.
    removeEventListener(addedListener_);
    addedListener_ = 0;
    for (const File& f : files()) {
        // A tag that is already tracked is not queued again.
        if (game.CheckAsset(f.tag)) continue;
        if (f.framesOnDemand)
            assets.enqueuePiecesOnDemand(fullPath(f.path));
        else
            assets.enqueue(fullPath(f.path));
        game.TrackAssets(f.tag);
    }
    std::weak_ptr<int> alive = alive_;
    assets.loadQueue([this, alive](double progress) {
        // alive is tested first, so the members are not touched once the scene is gone. built_
        // stops a second build if full progress is reported more than once.
        if (alive.expired() || released_ || built_ || progress < 1) return;
        build();
    });
}

void Scene::build() {
    built_ = true;
    // onLoadAssets() may make the scene leave, which can drop the last outside reference; self
    // keeps the members readable for the test after it.
    auto self = shared_from_this();
    onLoadAssets();
    if (released_ || leaving_) return;  // it left while building
    touchListener_ = addEventListener(eng::EventType::Touch, [this](eng::Event& e) {
        if (leaving_ || released_) return;
        OnClickHandler(static_cast<eng::TouchEvent&>(e));
    });
    // Runs after building, since offerWayOut() looks at the go-back that onLoadAssets() may have
    // added.
    if (drawingDamaged())
        offerWayOut();
    else
        saveAsCurrentRoom();
}

void Scene::saveAsCurrentRoom() {
    save().SaveCurrentRoom(className_, slotName_);
}

// Never names this scene itself: where cameFrom does not serve, the front door is the way back,
// and from the front door the foyer.
std::string Scene::wayBack() const {
    if (!cameFrom.empty() && cameFrom != className_ && SceneRegistry::isResumable(cameFrom))
        return cameFrom;
    return className_ == SceneName::FrontDoor ? SceneName::Foyer : SceneName::FrontDoor;
}

// The scene's own go-back is used only if it is still a child of the scene and leads to another
// class; otherwise an extra button is added on top.
void Scene::offerWayOut() {
    const bool ownGoBack =
        goback && goback->parent() == this && !goBackClass_.empty() && goBackClass_ != className_;
    const std::string back = ownGoBack ? goBackClass_ : wayBack();
    if (!ownGoBack) {
        wayOutClass_ = back;
        wayOut = std::make_shared<GoBackButton>(assets);
        wayOut->setName("wayOut");
        addChild(wayOut);
    }
    // Resuming here again would meet the same drawing: a saved game resumes where the way
    // back leads. A story sequence keeps its own rule.
    if (SceneRegistry::isResumable(className_) && SceneRegistry::isResumable(back))
        save().SaveCurrentRoom(back, back + "Obj");
    else
        saveAsCurrentRoom();
    eng::trace("scene " + className_ + ": its drawing is damaged; " +
               (ownGoBack ? "its go-back" : "a way out") + " leads to " + back);
}

// The flag is set before the read, so the file is read once at most, whatever the read gives.
const SceneLayout& Scene::layout() {
    if (!layoutRead_) {
        layoutRead_ = true;
        layout_ = SceneLayout::read(eng::platform().mediaBase + "/" + folder() + "layout.json");
    }
    return layout_;
}

// Finds the first child that is a region or the go-back and inserts there: with plate, region and
// go-back as children, the new object gets index 1. With neither present it goes on top.
void Scene::insertBelowRegions(const eng::DisplayPtr& obj) {
    int index = numChildren();
    for (int i = 0; i < numChildren(); ++i) {
        const eng::DisplayObject* c = getChildAt(i).get();
        const bool isRegion = std::any_of(regions_.begin(), regions_.end(),
                                          [c](const auto& r) { return r.get() == c; });
        if (isRegion || (goback && c == goback.get())) {
            index = i;
            break;
        }
    }
    addChildAt(obj, index);
}

// The scene's own atlases come first, in the order of files(), so a picture of the same name
// elsewhere cannot take its place. The shared lookup is the fallback.
eng::TexturePtr Scene::sceneTexture(const std::string& name) const {
    for (const File& f : files()) {
        if (extensionOf(f.path) != ".xml") continue;
        if (eng::AtlasPtr atlas = assets.getTextureAtlas(stemOf(f.path)))
            if (eng::TexturePtr t = atlas->get(name)) return t;
    }
    return assets.getTexture(name);
}

std::shared_ptr<eng::Image> Scene::addPlate(const std::string& texture) {
    // The old plate is disposed of, so a scene may call this again to change its background.
    if (bg) removeChild(bg, true);
    bg = std::make_shared<eng::Image>(sceneTexture(texture));
    bg->setName("bg");
    bg->setPosition(0, 0);
    bg->setAlpha(1);
    bg->setTouchable(true);
    // A plate whose file is missing, or drawn at another size, still covers the stage, so
    // the scene takes its taps everywhere.
    if (const auto& tex = bg->texture()) {
        // Sizes are rounded to whole pixels before comparison, so a fraction from scaling does not
        // count as a wrong size.
        const int w = int(std::lround(tex->width())), h = int(std::lround(tex->height()));
        const bool wrongSize =
            !tex->placeholder && (w != Game::STAGE_WIDTH || h != Game::STAGE_HEIGHT);
        if (wrongSize)
            eng::trace("scene " + className_ + ": plate " + texture + " is " + std::to_string(w) +
                       " x " + std::to_string(h) + ", not " + std::to_string(Game::STAGE_WIDTH) +
                       " x " + std::to_string(Game::STAGE_HEIGHT) + "; stretched over the stage");
        if (tex->placeholder || wrongSize) {
            bg->setWidth(float(Game::STAGE_WIDTH));
            bg->setHeight(float(Game::STAGE_HEIGHT));
        }
    }
    addChildAt(bg, 0);
    return bg;
}

// A hidden element stays in the display list with alpha 0, ready to be shown or faded in. Without
// a place in the layout it is still added, at its default position, and the lack is traced. It
// takes no touches, as taps are judged by regions.
std::shared_ptr<eng::Image> Scene::addElement(const std::string& texture, bool shown,
                                              const std::string& place) {
    auto pic = std::make_shared<eng::Image>(sceneTexture(texture));
    pic->setName(texture);
    const std::string key = place.empty() ? texture : place;
    if (auto p = layout().picture(key)) {
        pic->setPosition(p->x, p->y);
    } else {
        eng::trace("scene " + className_ + ": no place for " + key);
    }
    pic->setTouchable(false);
    pic->setAlpha(shown ? 1 : 0);
    insertBelowRegions(pic);
    return pic;
}

// Swaps the texture and then the place, since pictures of one part may differ in size and
// position. With no place in the layout the old position stays.
void Scene::setPicture(const std::shared_ptr<eng::Image>& pic, const std::string& texture,
                       const std::string& place) {
    if (!pic) return;
    pic->setTexture(sceneTexture(texture));
    pic->readjustSize();
    const std::string key = place.empty() ? texture : place;
    if (auto p = layout().picture(key))
        pic->setPosition(p->x, p->y);
    else
        eng::trace("scene " + className_ + ": no place for " + key);
}

std::shared_ptr<eng::Image> Scene::addPicture(const std::string& texture,
                                              const PictureOptions& options) {
    auto pic = addElement(texture, options.shown, options.place);
    pic->setSmoothing(options.smoothing);
    // addElement() has put the picture below the regions, so it is moved up here.
    if (options.aboveRegions) {
        if (goback && goback->parent() == this)
            addChildAt(pic, getChildIndex(goback.get()));
        else
            addChild(pic);
    }
    return pic;
}

// False means that obj was null or has no place in the layout; it is not moved then.
bool Scene::placeAt(const eng::DisplayPtr& obj, const std::string& place) {
    if (!obj) return false;
    const auto p = layout().picture(place);
    if (!p) {
        eng::trace("scene " + className_ + ": no place for " + place);
        return false;
    }
    obj->setPosition(p->x, p->y);
    return true;
}

// Disposes of the object in both cases, so the caller must not use it again.
void Scene::removePart(const eng::DisplayPtr& obj) {
    if (!obj) return;
    if (eng::Container* parent = obj->parent())
        parent->removeChild(obj, true);
    else
        obj->dispose();
}

float Scene::Pivot::angle() const {
    return holder ? holder->rotation() : 0;
}

// The normalised angle is what is stored, so angle() need not give back the number passed in.
void Scene::Pivot::turnTo(float radians) const {
    if (holder) holder->setRotation(eng::normalizeAngle(radians));
}

// Makes a picture that turns about a point of the stage. The holder stands at the pivot, and the
// picture is shifted back by it: with the pivot at (300, 200) and a layout place of (250, 150),
// the picture sits at (-50, -50) in the holder and appears at (250, 150) while the angle is 0.
Scene::Pivot Scene::addPivot(const std::string& texture, eng::Point pivot,
                             const std::string& region) {
    Pivot part;
    part.holder = std::make_shared<eng::Container>();
    part.holder->setName(texture + "_holder");
    part.holder->setPosition(pivot.x, pivot.y);
    part.picture = std::make_shared<eng::Image>(sceneTexture(texture));
    part.picture->setName(texture);
    part.picture->setTouchable(false);
    if (auto place = layout().picture(texture))
        part.picture->setPosition(place->x - pivot.x, place->y - pivot.y);
    else
        eng::trace("scene " + className_ + ": no place for " + texture);
    part.holder->addChild(part.picture);
    insertBelowRegions(part.holder);
    if (!region.empty()) {
        // Drawn at rest; inside the holder it turns with the picture.
        std::vector<eng::Point> corners = layout().region(region);
        for (eng::Point& c : corners) c = {c.x - pivot.x, c.y - pivot.y};
        part.region = addRegion(region, std::move(corners));
        // addRegion() made it a child of the scene; this moves it into the holder. It stays in
        // regions_, so inRegion() still finds it by name.
        part.holder->addChild(part.region);
    }
    return part;
}

void Scene::removePivot(Pivot& pivot) {
    // regions_ goes on holding the polygon after the holder is gone; with its outline cleared it
    // can no longer be hit.
    if (pivot.region) pivot.region->clear();
    removePart(pivot.holder);
    pivot = {};
}

// An empty shape means the layout outline of the same name. A known region is redrawn and not
// added twice, because regionNamed() gives the first match and would never reach a second.
std::shared_ptr<eng::Polygon> Scene::addRegion(const std::string& name, const std::string& shape) {
    if (auto existing = regionNamed(name)) {
        redrawRegion(name, shape.empty() ? name : shape);
        return existing;
    }
    return addRegion(name, layout().region(shape.empty() ? name : shape));
}

std::shared_ptr<eng::Polygon> Scene::addRegion(const std::string& name,
                                               std::vector<eng::Point> corners) {
    if (auto existing = regionNamed(name)) {
        existing->setPoints(std::move(corners));
        return existing;
    }
    auto poly = std::make_shared<eng::Polygon>(std::move(corners));
    poly->setName(name);
    // Invisible and untouchable: hits are worked out by inRegion(), while the touch itself lands
    // on the plate or the go-back.
    poly->setAlpha(0);
    poly->setTouchable(false);
    regions_.push_back(poly);
    if (goback && goback->parent() == this)
        addChildAt(poly, getChildIndex(goback.get()));
    else
        addChild(poly);
    return poly;
}

// Creates the region if there is none yet, so callers need not know whether it was added before.
void Scene::redrawRegion(const std::string& name, const std::string& shape) {
    auto poly = regionNamed(name);
    if (!poly) {
        addRegion(name, shape);
        return;
    }
    poly->setPoints(layout().region(shape));
}

// The region keeps its name and its entry, so redrawRegion() can bring it back.
void Scene::clearRegion(const std::string& name) {
    if (auto poly = regionNamed(name)) poly->clear();
}

// An unknown name counts as a miss, not as an error.
bool Scene::inRegion(const std::string& name, eng::Point stagePoint) const {
    auto poly = regionNamed(name);
    return poly && poly->containsStagePoint(stagePoint);
}

std::shared_ptr<eng::Polygon> Scene::regionNamed(const std::string& name) const {
    for (const auto& r : regions_)
        if (r->name() == name) return r;
    return nullptr;
}

std::vector<std::string> Scene::regionNames() const {
    std::vector<std::string> names;
    for (const auto& r : regions_) names.push_back(r->name());
    return names;
}

// Replaces an earlier button. An empty parentSlot becomes the class name plus "Obj", as in the
// constructor. Regions added later are slipped in below the button, so it stays on top.
void Scene::addGoBack(const std::string& parentClass, std::string_view parentSlot) {
    goBackClass_ = parentClass;
    goBackSlot_ = parentSlot.empty() ? parentClass + "Obj" : std::string(parentSlot);
    if (goback) removeChild(goback, true);
    goback = std::make_shared<GoBackButton>(assets);
    addChild(goback);
}

bool Scene::isGoBackTarget(const eng::DisplayObject* target) const {
    // A go-back whose picture has not loaded yet matches nothing.
    return goback && goback->SourceImage && target && target == goback->SourceImage.get();
}

// ---- touches ---------------------------------------------------------------------

void Scene::OnClickHandler(eng::TouchEvent& e) {
    // Only the first touch is followed; further fingers are ignored.
    touches = e.getTouches(this);
    if (touches.empty()) return;
    const eng::Touch t = touches.front();
    targ = t.target;
    const eng::Point p{t.globalX, t.globalY};
    // Taps act when the finger goes down. Moves and releases matter only while a drag runs.
    if (t.phase != eng::TouchPhase::Began) {
        if (!dragging_) return;
        // Cleared before onDrag() runs: if the drop makes the scene leave, cancelDrag() finds
        // nothing to cancel and the drag does not end twice.
        if (t.phase == eng::TouchPhase::Ended) dragging_ = false;
        onDrag(t.phase == eng::TouchPhase::Ended ? DragPhase::Ended : DragPhase::Moved, p);
        return;
    }
    if (dragging_) {  // a new touch while one ran: the old one never ended
        dragging_ = false;
        onDrag(DragPhase::Cancelled, p);
    }
    // Tested before the modal layer, so no open layer can block the way out of a damaged scene.
    if (wayOut && wayOut->SourceImage && targ == wayOut->SourceImage.get()) {
        sfx().PlaySFX_Powm();
        FadeOut(wayOutClass_, wayOutClass_ + "Obj", true);
        return;
    }
    const bool onGoBackPic = isGoBackTarget(targ);
    if (modal_) {
        auto modal = modal_;  // the layer may clear itself while it runs
        // True means that the layer used the tap. On false the tap goes on to the scene below,
        // with the go-back still working.
        if (modal(p, onGoBackPic)) return;
    }
    if (onGoBackPic) {
        onGoBack();
        return;
    }
    // A drag that begins here uses up the touch, so the tap tests do not see it.
    if (onDragBegan(p)) {
        dragging_ = true;
        return;
    }
    if (!runTapTests(p)) onMissedTap(p);
}

void Scene::setModal(std::function<bool(eng::Point, bool)> tap) {
    modal_ = std::move(tap);
}

// Does nothing when no drag runs, so the leaving code can call it freely. The point passed on is a
// default one, so a Cancelled handler must not use it as a position.
void Scene::cancelDrag() {
    if (!dragging_) return;
    dragging_ = false;
    onDrag(DragPhase::Cancelled, {});
}

void Scene::onGoBack() {
    sfx().PlaySFX_Powm();
    FadeOut(goBackClass_, goBackSlot_, true);
}

// The empty condition means that the test applies whenever the region is hit.
void Scene::onTap(const std::string& region, std::function<void()> act) {
    taps_.push_back({region, {}, std::move(act)});
}

void Scene::onTap(const std::string& region, std::function<bool()> when,
                  std::function<void()> act) {
    taps_.push_back({region, std::move(when), std::move(act)});
}

// Runs the tests in the order they were added. In Chain mode the first one that acts ends the run;
// in the other mode every matching test acts, and a later condition sees what earlier ones
// changed. The result tells OnClickHandler() whether the tap was missed.
bool Scene::runTapTests(eng::Point p) {
    tapPoint_ = p;
    auto self = shared_from_this();
    bool acted = false;
    // A test may leave the scene or add tests; work on a copy.
    const std::vector<TapTest> tests = taps_;
    for (const TapTest& t : tests) {
        // An earlier act may have disposed of the scene; the copied tests must not run on it.
        if (released_) break;
        if (!inRegion(t.region, p)) continue;
        if (t.when && !t.when()) continue;
        if (t.act) t.act();
        acted = true;
        if (tapMode_ == TapMode::Chain) break;
    }
    return acted;
}

// ---- the root, the host and the clock ------------------------------------------

GamePlayHandler* Scene::host() const {
    // May be null, and callers test for it; save() and sfx() below have no such test and need
    // their objects to exist.
    return game.screenGamePlayHandler.get();
}
Save& Scene::save() const {
    return *game.SavedGame;
}
SoundFX& Scene::sfx() const {
    return *game.SoundFXObj;
}

// Booked under owner_, so dropPendingSteps() removes it together with the scene's tweens. The
// alive test covers a call that is already under way when the scene goes.
eng::EntryId Scene::delayedCall(double seconds, std::function<void()> fn) {
    std::weak_ptr<int> alive = alive_;
    return eng::platform().clock().delayedCall(owner_, seconds, [alive, fn = std::move(fn)] {
        if (!alive.expired() && fn) fn();
    });
}

eng::EntryId Scene::tween(const eng::DisplayPtr& obj, eng::Prop prop, float to, double seconds,
                          eng::Ease ease, std::function<void()> onComplete) {
    std::weak_ptr<int> alive = alive_;
    return eng::platform().clock().tween(owner_, obj, prop, to, seconds, ease,
                                         [alive, fn = std::move(onComplete)] {
                                             if (!alive.expired() && fn) fn();
                                         });
}

void Scene::remark(const std::string& text) {
    // Shows nothing when there is no host or the host has no read-out yet.
    if (GamePlayHandler* h = host(); h && h->ReadOutObj) h->ReadOutObj->ToggleReadOut(text);
}

// ---- room records ------------------------------------------------------------------

bool Scene::hasRecord(const std::string& key) const {
    // The empty sub-key notes a read of the whole record, so the key needs at least one declared
    // table to escape the undeclared trace.
    reader_.note(key, "");
    return save().RoomRecord(key) != nullptr;
}

const eng::Json* Scene::recordValue(const std::string& key, const std::string& sub) const {
    return reader_.value(key, sub, save().RoomValue(key, sub));
}

// False for an absent value, one outside its table and one that is not a text, so callers need no
// type test.
bool Scene::recordIs(const std::string& key, const std::string& sub,
                     const std::string& word) const {
    const eng::Json* v = recordValue(key, sub);
    return v && v->is_string() && v->get_ref<const std::string&>() == word;
}

void Scene::setRecord(const std::string& key, const std::string& sub, eng::Json value) {
    // Checked before the value is moved away below; a misfit is traced and still saved.
    records::checkWrite(key, sub, value);
    if (eng::Json* stored = save().RoomRecord(key)) {
        (*stored)[sub] = std::move(value);
        save().SaveRoomData(key, *stored);
        return;
    }
    if (!SaveArray.is_object()) SaveArray = eng::Json::object();
    SaveArray[sub] = std::move(value);
    save().SaveRoomData(key, SaveArray);
}

// Writes several sub-keys with a single save at the end, so the saved record never holds only some
// of them. The values are copied, because the elements of an initializer_list are const.
void Scene::setRecords(const std::string& key,
                       std::initializer_list<std::pair<std::string, eng::Json>> values) {
    eng::Json* stored = save().RoomRecord(key);
    if (!stored && !SaveArray.is_object()) SaveArray = eng::Json::object();
    eng::Json& rec = stored ? *stored : SaveArray;
    for (const auto& [sub, value] : values) {
        records::checkWrite(key, sub, value);
        rec[sub] = value;
    }
    save().SaveRoomData(key, rec);
}

// ---- leaving and releasing -----------------------------------------------------------

SceneCallback Scene::exitCallback() {
    // A weak reference: the host may keep the callback through a fade without keeping the scene
    // alive, and a call that comes too late does nothing.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    return [weak](bool blackOut) {
        if (auto self = weak.lock()) static_cast<Scene&>(*self).Exit(blackOut);
    };
}

// Starts leaving for another scene, and only the first call counts. Touches are cut off at once,
// so nothing can be tapped during the transition. With Fade the host gets the exit callback along
// with the load; without it the callback goes with the black-out, and the next scene is asked for
// straight after.
void Scene::FadeOut(const std::string& loadClass, std::string_view loadObj, bool Fade,
                    double blackOutSeconds) {
    if (leaving_ || released_) return;
    leaving_ = true;
    removeEventListener(touchListener_);
    touchListener_ = 0;
    setTouchable(false);
    GamePlayHandler* h = host();
    if (!h) return;
    const SceneCallback exit = exitCallback();
    if (!Fade) {
        h->BlackOutRectangleFade(1, blackOutSeconds, exit);
        h->LoadScene(loadClass, loadObj);
    } else {
        h->LoadSceneAlphaFade(loadClass, loadObj, exit);
    }
}

void Scene::releaseFiles() {
    // Undoes the loading step: the extension picks the kind of asset, and any other than .xml and
    // .mp3 counts as a plain texture. Clearing the tag lets a later visit queue the file again.
    for (const File& f : files()) {
        const std::string ext = extensionOf(f.path);
        const std::string name = stemOf(f.path);
        if (ext == ".xml") {
            assets.removeTextureAtlas(name);
        } else if (ext == ".mp3") {
            assets.removeSound(name);
        } else {
            assets.removeTexture(name);
        }
        game.falseAsset(f.tag);
    }
}

// Takes the scene down in a fixed order. The drag is cancelled and onExit() runs while pictures,
// records and files are still there; then clock entries and listeners go, so nothing fires into a
// half-empty scene. Children are removed before releaseFiles(), so the pictures go before their
// textures.
void Scene::Exit(bool blackOut) {
    if (exited_ || released_) return;
    exited_ = true;
    // The host or the parent may drop its reference below, and dispose() still has to run.
    auto self = shared_from_this();
    cancelDrag();
    modal_ = nullptr;
    onExit();
    dropPendingSteps();
    removeEventListeners();
    touchListener_ = addedListener_ = 0;
    removeChildren(true);
    regions_.clear();
    taps_.clear();
    bg.reset();
    goback.reset();
    wayOut.reset();
    releaseFiles();
    exitTransition(blackOut);
    GamePlayHandler* h = host();
    if (h)
        h->SceneExited(*this);
    else
        removeFromParent();
    dispose();
}

// Lifts the black-out over half a second, but only if the scene left through one.
void Scene::exitTransition(bool blackOut) {
    if (GamePlayHandler* h = host(); blackOut && h) h->BlackOutRectangleFade(0, 0.5);
}

// Stops touches, the drag and all clock entries but leaves the pictures standing and the files
// loaded. It is no replacement for Exit() or releaseWithoutExit(), one of which still has to
// release the scene.
void Scene::leaveWithPlay() {
    if (released_) return;
    leaving_ = true;
    removeEventListener(touchListener_);
    touchListener_ = 0;
    setTouchable(false);
    auto self = shared_from_this();
    cancelDrag();
    dropPendingSteps();
}

void Scene::dropPendingSteps() {
    // The destructor comes here too, possibly after the platform has gone, hence the test.
    // Everything booked under owner_ is dropped without running its completion.
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
}

// Skips onExit(), the transition and releaseFiles(), so the files stay loaded and their tags stay
// tracked.
void Scene::releaseWithoutExit() {
    auto self = shared_from_this();
    removeFromParent();
    dispose();
}

void Scene::dispose() {
    if (released_) return;
    leaving_ = true;  // whatever a cancelled drag runs sees the scene going
    // Exit() has already cancelled the drag on its own path. Here it must come before released_ is
    // set and the regions are emptied, because the handler may still use them.
    if (!exited_) cancelDrag();
    released_ = true;
    modal_ = nullptr;
    // From here on the weak copies in delayed calls, tweens and the load callback are expired.
    alive_.reset();
    dropPendingSteps();
    regions_.clear();
    taps_.clear();
    Container::dispose();
}
