/*
 * Holds the scene as a tree: a container owns its children through shared pointers, and each child
 * has a plain pointer back to its parent. Rendering goes down the tree, multiplying matrices and
 * alpha on the way, while coordinate conversion and bubbling events climb the parent pointers.
 * Setters that change the picture raise one dirty flag shared by all objects, which takeDirty
 * reads and clears. Listeners may rearrange the tree while it is being changed, so the code works
 * on copies and checks parents again after calling out.
 */
#include "display.h"

#include <algorithm>
#include <cmath>

#include "renderer.h"
#include "stage.h"
#include "trace.h"

namespace eng {

namespace detail {
void registerTexture(SDL_Texture* tex, SDL_Renderer* owner);
}  // namespace detail

namespace {
// One flag for the whole program; it starts set, so the first takeDirty reports that a draw is
// due.
bool g_dirty = true;
ListenerId g_nextListener = 1;

// Bounding box of four transformed corners of a rectangle.
Rect transformRect(const Matrix& m, const Rect& r) {
    // All four corners are needed because rotation can make any of them the outermost: a 10 by 10
    // square turned by 45 degrees gets a box about 14.1 wide.
    const Point c[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}),
                        m.apply({r.x + r.w, r.y + r.h}), m.apply({r.x, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Point& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The corners go round the rectangle in order, not row by row.
void quadCorners(const Matrix& m, float x, float y, float w, float h, Point out[4]) {
    out[0] = m.apply({x, y});
    out[1] = m.apply({x + w, y});
    out[2] = m.apply({x + w, y + h});
    out[3] = m.apply({x, y + h});
}

bool setIfChanged(float& field, float v) {
    // Setting the value already held does not ask for a redraw.
    if (field == v) return false;
    field = v;
    DisplayObject::markDirty();
    return true;
}
}  // namespace

// ---- events ----------------------------------------------------------------

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* obj) const {
    std::vector<Touch> out;
    for (const Touch& t : touches) {
        // Climbs from the touched object, so touches on descendants of `obj` count as well. The
        // break keeps a touch from being listed twice.
        for (const DisplayObject* o = t.target; o; o = o->parent()) {
            if (o == obj) {
                out.push_back(t);
                break;
            }
        }
    }
    return out;
}

// ---- base object -----------------------------------------------------------

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

void DisplayObject::markDirty() {
    g_dirty = true;
}

// Reading resets the flag, so a caller that gets true has to do the redraw itself.
bool DisplayObject::takeDirty() {
    const bool d = g_dirty;
    g_dirty = false;
    return d;
}

void DisplayObject::setX(float v) {
    setIfChanged(x_, v);
}
void DisplayObject::setY(float v) {
    setIfChanged(y_, v);
}
void DisplayObject::setPosition(float x, float y) {
    setX(x);
    setY(y);
}
void DisplayObject::setPivotX(float v) {
    setIfChanged(pivotX_, v);
}
void DisplayObject::setPivotY(float v) {
    setIfChanged(pivotY_, v);
}
void DisplayObject::setScaleX(float v) {
    setIfChanged(scaleX_, v);
}
void DisplayObject::setScaleY(float v) {
    setIfChanged(scaleY_, v);
}
void DisplayObject::setRotation(float radians) {
    // Normalised before the comparison, so an angle that comes out the same as the stored one
    // changes nothing.
    setIfChanged(rotation_, normalizeAngle(radians));
}

void DisplayObject::setAlpha(float v) {
    if (!(v > 0)) v = 0;  // NaN too
    if (v > 1) v = 1;
    setIfChanged(alpha_, v);
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    markDirty();
}

float DisplayObject::width() const {
    // Measured along the parent's axes, so scale and rotation are included; without a parent only
    // the object's own transform applies.
    return boundsIn(parent_).w;
}
float DisplayObject::height() const {
    return boundsIn(parent_).h;
}

// Finds the width at scale 1 and derives the scale from it: an unrotated object 50 wide at scale
// 0.5 is 100 unscaled, so a width of 200 sets the scale to 2.
void DisplayObject::setWidth(float w) {
    float actual;
    // A scale this near zero, or not finite, cannot be divided out, so the object is measured at
    // scale 1 instead.
    if (std::fabs(scaleX_) < 1e-8f || !std::isfinite(scaleX_)) {
        setScaleX(1);
        actual = width();
    } else {
        actual = std::fabs(width() / scaleX_);
    }
    // An object without extent has no scale that could give it the width asked for.
    if (actual != 0) setScaleX(w / actual);
}

void DisplayObject::setHeight(float h) {
    float actual;
    if (std::fabs(scaleY_) < 1e-8f || !std::isfinite(scaleY_)) {
        setScaleY(1);
        actual = height();
    } else {
        actual = std::fabs(height() / scaleY_);
    }
    if (actual != 0) setScaleY(h / actual);
}

Stage* DisplayObject::stage() const {
    // The topmost ancestor decides: under any root that is not a Stage, this is null.
    return dynamic_cast<Stage*>(root());
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Matrix DisplayObject::transformationMatrix() const {
    return Matrix::make(x_, y_, scaleX_, scaleY_, rotation_, pivotX_, pivotY_);
}

Matrix DisplayObject::globalTransform() const {
    Matrix m = transformationMatrix();
    // Each parent multiplies from the left, so a point passes through the object's own transform
    // first and the outermost one last.
    for (const DisplayObject* o = parent_; o; o = o->parent_) m = o->transformationMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const {
    return globalTransform().apply(p);
}
Point DisplayObject::globalToLocal(Point p) const {
    return globalTransform().inverted().apply(p);
}

Rect DisplayObject::localBounds() const {
    return {};
}

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
    if (space == this) return localBounds();
    // Up the parent chain until `space`; when it is not an ancestor, through the stage.
    Matrix m = transformationMatrix();
    const DisplayObject* o = parent_;
    // With a null `space` this climbs to the top, which gives bounds in global coordinates.
    for (; o && o != space; o = o->parent_) m = o->transformationMatrix() * m;
    // The loop ran past the top without meeting `space`, so m is now the global transform; the
    // inverse of the other object's global transform leads down into its coordinates.
    if (space && o != space) m = space->globalTransform().inverted() * m;
    return transformRect(m, localBounds());
}

// `local` is in this object's own coordinates; Container::hitTest converts it before asking a
// child.
DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    return localBounds().contains(local) ? this : nullptr;
}

ListenerId DisplayObject::addEventListener(const std::string& type,
                                           std::function<void(Event&)> fn) {
    const ListenerId id = g_nextListener++;
    // The function sits behind a shared pointer so that dispatchEvent can hold it while it runs,
    // even if the listener removes itself.
    listeners_.push_back(
        Listener{id, type, std::make_shared<std::function<void(Event&)>>(std::move(fn))});
    return id;
}

void DisplayObject::removeEventListener(ListenerId id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void DisplayObject::removeEventListeners(const std::string& type) {
    // An empty type means listeners of all types.
    if (type.empty()) {
        listeners_.clear();
        return;
    }
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Listener& l) { return l.type == type; }),
                     listeners_.end());
}

bool DisplayObject::hasEventListener(const std::string& type) const {
    for (const Listener& l : listeners_)
        if (l.type == type) return true;
    return false;
}

void DisplayObject::dispatchEvent(Event& e) {
    // The whole path is fixed and kept alive before any listener runs, so listeners may
    // move or release objects on it.
    std::vector<DisplayObject*> path;
    std::vector<DisplayPtr> keep;
    for (DisplayObject* o = this; o; o = e.bubbles ? o->parent_ : nullptr) {
        path.push_back(o);
        // An object not owned by a shared pointer has nothing to lock; it stays on the path
        // without being kept alive.
        if (DisplayPtr p = o->weak_from_this().lock()) keep.push_back(std::move(p));
    }
    e.target = this;
    // Reset here, so an event object stopped in an earlier dispatch can be sent again.
    e.stopped = false;
    for (DisplayObject* o : path) {
        e.currentTarget = o;
        // Works from a copy because listeners may change the list. One added to this object
        // meanwhile waits for the next event, but one added to an ancestor not yet reached still
        // runs.
        std::vector<std::pair<ListenerId, std::shared_ptr<std::function<void(Event&)>>>> run;
        for (const Listener& l : o->listeners_)
            if (l.type == e.type) run.emplace_back(l.id, l.fn);
        for (auto& [id, fn] : run) {
            // A listener removed by an earlier one in this round no longer runs.
            bool still = false;
            for (const Listener& l : o->listeners_)
                if (l.id == id) {
                    still = true;
                    break;
                }
            if (still && *fn) (*fn)(e);
        }
        // Tested between objects only: stopping an event keeps it from going further up, but the
        // remaining listeners of the current object still run.
        if (e.stopped) break;
    }
    e.currentTarget = nullptr;
}

void DisplayObject::dispose() {
    listeners_.clear();
}

void DisplayObject::render(Renderer&, const Matrix&, float) {}

void DisplayObject::onStageChanged(bool added) {
    Event e(added ? EventType::AddedToStage : EventType::RemovedFromStage);
    dispatchEvent(e);
}

// ---- container -------------------------------------------------------------

Container::~Container() {
    // Children held elsewhere can outlive the container, and their plain parent pointer would
    // dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Container::addChild(const DisplayPtr& child) {
    addChildAt(child, numChildren());
}

void Container::addChildAt(const DisplayPtr& c, int index) {
    if (!c) return;
    DisplayPtr child = c;  // the caller's pointer may live in the old parent's list
    if (child.get() == this) {
        trace("display: an object cannot be added to itself");
        return;
    }
    // Refuses a child that is an ancestor of this container. The tree would become a ring, and
    // walks up the parent pointers would not end.
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o == child.get()) {
            trace("display: an object cannot be added inside itself");
            return;
        }
    }
    // An object already in here only changes its place and gets no stage events. addChild
    // therefore moves such a child to the top.
    if (child->parent_ == this) {
        setChildIndex(child, index);
        return;
    }
    // The removal can run listeners that change this container too, so the index is clamped only
    // afterwards.
    if (child->parent_) child->parent_->removeChild(child.get());
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    markDirty();
    // Sent once the child is linked in, so its listeners can already reach the stage.
    if (stage()) child->onStageChanged(true);
}

void Container::removeChild(const DisplayPtr& child, bool dispose) {
    removeChild(child.get(), dispose);
}

void Container::removeChild(DisplayObject* child, bool dispose) {
    // An object that is not a direct child gives -1 and is left alone.
    const int i = getChildIndex(child);
    if (i >= 0) removeChildAt(i, dispose);
}

void Container::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return;
    // This reference keeps the child alive after the list lets go of it, for the event and the
    // disposal below.
    DisplayPtr child = children_[std::size_t(index)];
    const bool wasOnStage = stage() != nullptr;
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    markDirty();
    // Must follow the unlinking: Container::onStageChanged passes the news on only to children
    // whose stage() already agrees with it.
    if (wasOnStage) child->onStageChanged(false);
    if (dispose) child->dispose();
}

void Container::removeChildren(bool dispose) {
    // Goes through a copy from the top down, since removal listeners may change the list. A child
    // that one of them has moved elsewhere is left there.
    const std::vector<DisplayPtr> old = children_;
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        if ((*it)->parent_ == this) removeChild(it->get(), dispose);
}

DisplayPtr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[std::size_t(index)];
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

void Container::setChildIndex(const DisplayPtr& child, int index) {
    const int old = getChildIndex(child.get());
    if (old < 0) return;
    // The index counts places after the child is taken out: moving A to 2 in A, B, C gives B, C,
    // A.
    index = std::clamp(index, 0, numChildren() - 1);
    if (old == index) return;
    DisplayPtr keep = children_[std::size_t(old)];
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, keep);
    markDirty();
}

bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

DisplayPtr Container::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

// The union of the children's boxes in this container's coordinates, invisible children included.
Rect Container::localBounds() const {
    if (children_.empty()) return {};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const auto& c : children_) {
        const Rect r = c->boundsIn(this);
        // The first box sets the limits; starting from zeros would stretch the result to the
        // origin.
        if (first) {
            x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
            first = false;
        } else {
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.w);
            y1 = std::max(y1, r.y + r.h);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

DisplayObject* Container::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Later children are drawn over earlier ones, so the search starts at the end and the topmost
    // hit wins.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[std::size_t(i)].get();
        const Point p = c->transformationMatrix().inverted().apply(local);
        if (DisplayObject* hit = c->hitTest(p)) return hit;
    }
    // The container is not a target itself: a point that no child claims gives null.
    return nullptr;
}

void Container::dispose() {
    // The list is emptied before any child is disposed of, so nothing done in a child's dispose()
    // can disturb this loop. No removal events are sent.
    const std::vector<DisplayPtr> old = std::move(children_);
    children_.clear();
    for (const auto& c : old) {
        c->parent_ = nullptr;
        c->dispose();
    }
    if (!old.empty()) markDirty();
    DisplayObject::dispose();
}

// The rectangle is in the container's own coordinates and moves and scales with it.
void Container::setClip(const Rect& r) {
    if (clipped_ && clip_.x == r.x && clip_.y == r.y && clip_.w == r.w && clip_.h == r.h) return;
    clipped_ = true;
    clip_ = r;
    markDirty();
}

void Container::clearClip() {
    if (!clipped_) return;
    clipped_ = false;
    markDirty();
}

void Container::render(Renderer& r, const Matrix& parentToStage, float parentAlpha) {
    // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
    const float a = parentAlpha * alpha();
    if (!visible() || !(a > 0) || scaleX() == 0 || scaleY() == 0) return;
    const Matrix m = parentToStage * transformationMatrix();
    // The clip is the upright box around the transformed rectangle, so a rotated container clips
    // to a larger area. The pop below has to match this push.
    if (clipped_) r.pushClip(transformRect(m, clip_));
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->render(r, m, a);
    if (clipped_) r.popClip();
}

void Container::onStageChanged(bool added) {
    // The container's own listeners hear of the change before its children do.
    DisplayObject::onStageChanged(added);
    // Listeners may move objects around: only those still inside, and still on (or off)
    // the stage, hear of it.
    const std::vector<DisplayPtr> kids = children_;
    for (const auto& c : kids) {
        if (c->parent_ != this) continue;
        if ((c->stage() != nullptr) != added) continue;
        c->onStageChanged(added);
    }
}

// ---- image -----------------------------------------------------------------

Image::Image(TexturePtr tex) : tex_(std::move(tex)) {
    if (tex_) w_ = tex_->width(), h_ = tex_->height();
}

void Image::setTexture(TexturePtr tex) {
    if (tex == tex_) return;
    // An image that already has a size keeps it and stretches the new texture into it, so changing
    // a clip's frames does not resize it. Only one of size 0 by 0 takes the texture's size.
    const bool sized = w_ != 0 || h_ != 0;
    tex_ = std::move(tex);
    if (!sized && tex_) w_ = tex_->width(), h_ = tex_->height();
    markDirty();
}

// Takes the texture's size in place of the kept one. Without a texture the size becomes 0 by 0,
// and the next setTexture sets it again.
void Image::readjustSize() {
    const float w = tex_ ? tex_->width() : 0, h = tex_ ? tex_->height() : 0;
    if (w == w_ && h == h_) return;
    w_ = w, h_ = h;
    markDirty();
}

void Image::setSmoothing(bool on) {
    if (smoothing_ == on) return;
    smoothing_ = on;
    markDirty();
}

void Image::setOpaque(bool on) {
    if (opaque_ == on) return;
    opaque_ = on;
    markDirty();
}

void Image::setColor(std::uint32_t rgb) {
    // The top byte is dropped first, so colours that differ only there count as equal.
    rgb &= 0xFFFFFF;
    if (color_ == rgb) return;
    color_ = rgb;
    markDirty();
}

Rect Image::localBounds() const {
    return {0, 0, w_, h_};
}

DisplayObject* Image::hitTest(Point local) {
    return DisplayObject::hitTest(local);
}

void Image::render(Renderer& r, const Matrix& parentToStage, float parentAlpha) {
    const float a = parentAlpha * alpha();
    if (!visible() || !(a > 0) || !tex_ || !tex_->source) return;
    const Matrix m = parentToStage * transformationMatrix();
    const Texture& t = *tex_;
    Point c[4];
    if (t.hasFrame && t.frame.w > 0 && t.frame.h > 0) {
        // A trimmed region sits inside its untrimmed frame.
        const float kx = w_ / t.frame.w, ky = h_ / t.frame.h;
        // Say the frame is 100 by 50 at (-10, -5) and the region 80 by 40 pixels at scale 2, so rw
        // is 40 and rh 20. An image of 200 by 100 has kx = ky = 2, which puts the picture at (20,
        // 10), 80 wide and 40 high.
        const float rw = float(t.region.w) / t.scale, rh = float(t.region.h) / t.scale;
        quadCorners(m, -t.frame.x * kx, -t.frame.y * ky, rw * kx, rh * ky, c);
    } else {
        quadCorners(m, 0, 0, w_, h_, c);
    }
    r.drawTexture(t, c, a, smoothing_, color_, opaque_);
}

// ---- quad ------------------------------------------------------------------

Quad::Quad(float w, float h, std::uint32_t rgb) : w_(w), h_(h), color_(rgb & 0xFFFFFF) {}

void Quad::setColor(std::uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (color_ == rgb) return;
    color_ = rgb;
    markDirty();
}

Rect Quad::localBounds() const {
    return {0, 0, w_, h_};
}

DisplayObject* Quad::hitTest(Point local) {
    return DisplayObject::hitTest(local);
}

void Quad::render(Renderer& r, const Matrix& parentToStage, float parentAlpha) {
    const float a = parentAlpha * alpha();
    if (!visible() || !(a > 0)) return;
    Point c[4];
    quadCorners(parentToStage * transformationMatrix(), 0, 0, w_, h_, c);
    r.drawSolid(c, color_, a);
}

// ---- polygon ---------------------------------------------------------------

Polygon::Polygon(std::vector<Point> pts, std::uint32_t rgb)
    : pts_(std::move(pts)), color_(rgb & 0xFFFFFF) {}

void Polygon::setPoints(std::vector<Point> pts) {
    // Points are not compared with the old ones, so each call asks for a redraw.
    pts_ = std::move(pts);
    markDirty();
}

void Polygon::clear() {
    if (pts_.empty()) return;
    pts_.clear();
    markDirty();
}

bool Polygon::containsStagePoint(Point stagePoint) const {
    // Fewer than three points enclose no area.
    if (pts_.size() < 3) return false;
    return polygonContains(pts_, globalToLocal(stagePoint));
}

Rect Polygon::localBounds() const {
    if (pts_.empty()) return {};
    float x0 = pts_[0].x, x1 = pts_[0].x, y0 = pts_[0].y, y1 = pts_[0].y;
    for (const Point& p : pts_) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

DisplayObject* Polygon::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Tests the outline itself, so a point inside the bounding box but outside the shape misses.
    return polygonContains(pts_, local) ? this : nullptr;
}

void Polygon::render(Renderer& r, const Matrix& parentToStage, float parentAlpha) {
    const float a = parentAlpha * alpha();
    if (!visible() || !(a > 0) || pts_.size() < 3) return;
    const Matrix m = parentToStage * transformationMatrix();
    std::vector<Point> s(pts_.size());
    // The points go to the renderer in stage coordinates; pts_ stays in local ones.
    for (std::size_t i = 0; i < pts_.size(); ++i) s[i] = m.apply(pts_[i]);
    r.drawPolygon(s, color_, a);
}

// ---- render texture --------------------------------------------------------

RenderTexture::RenderTexture(Renderer& r, int w, int h, float scale)
    : r_(r), scale_(scale > 0 && std::isfinite(scale) ? scale : 1.0f) {
    auto t = std::make_shared<Texture>();
    t->name = "renderTexture";
    t->scale = scale_;
    // Sizes below 1 count as 1 and the scaled result is rounded to whole pixels: 100 at scale 1.5
    // makes 150.
    const int pw = std::max(1, int(std::lround(float(std::max(w, 1)) * scale_)));
    const int ph = std::max(1, int(std::lround(float(std::max(h, 1)) * scale_)));
    t->region = {0, 0, pw, ph};
    SDL_Texture* tex = r_.sdl() ? SDL_CreateTexture(r_.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_TARGET, pw, ph)
                                : nullptr;
    // On failure tex_ is still set but has no source; draw() then returns early and an Image
    // showing it draws nothing.
    if (!tex) {
        trace(std::string("render texture: ") + SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        detail::registerTexture(tex, r_.sdl());
        t->source = std::make_shared<TextureSource>(tex, pw, ph);
    }
    tex_ = t;
}

void RenderTexture::draw(DisplayObject& obj, std::uint32_t argb) {
    if (!tex_->source || !r_.sdl()) return;
    SDL_Renderer* sdl = r_.sdl();
    r_.setTarget(tex_->source->sdl(), scale_);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    // Alpha is in the top byte: 0x80FF0000 clears to half transparent red.
    SDL_SetRenderDrawColor(sdl, Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb),
                           Uint8(argb >> 24));
    SDL_RenderClear(sdl);
    // The identity matrix and full alpha leave out the object's parents, but its own position,
    // scale and alpha still apply.
    obj.render(r_, Matrix{}, 1.0f);
    r_.setTarget(nullptr);
    tex_->source->changed();
    // No property of the objects showing this texture has changed, so the redraw has to be asked
    // for here.
    DisplayObject::markDirty();
}

}  // namespace eng
