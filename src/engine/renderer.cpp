/*
 * Maps stage-point quads and polygons to pixel vertices and hands them to SDL, either at once or
 * as a listed frame. The draw methods meet in submit(), which draws directly after beginFrame() or
 * into a target texture, and records into listed_ between listFrame() and showFrame(). showFrame()
 * compares listed_ with shown_, redraws the whole stage or a few disjoint rectangles, and swaps
 * the two lists. The viewport and target decide the mapping, and clips are stored already mapped,
 * so push and pop a clip under one viewport and target.
 */
#include "renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "partcopy.h"
#include "trace.h"

namespace eng {

namespace detail {
void rendererCreated(SDL_Renderer* r);
void rendererDestroyed(SDL_Renderer* r);
}  // namespace detail

// A screen without area gets the default 800 by 480 viewport at the origin. For 1920 by 1080, 5400
// < 5760 holds, so the stage is 1800 by 1080 at x = 60. For 1024 by 768, 3840 < 3072 fails, so it
// is 1024 by 614 at y = 77.
Viewport fitStage(int screenW, int screenH) {
    Viewport v;
    if (screenW <= 0 || screenH <= 0) return v;
    // Integer forms of H / W < 0.6 and W / 800 < H / 480, so no rounding can tip them.
    const long long W = screenW, H = screenH;
    if (5 * H < 3 * W) {
        // Wider than 5:3: full height, centred horizontally.
        v.h = screenH;
        v.w = int(H * 5 / 3);
        v.x = int((W - v.w) / 2);
        v.y = 0;
    } else {
        v.w = screenW;
        v.h = int(W * 3 / 5);
        v.x = 0;
        v.y = 0;
        // Only an exact 5:3 screen fails this test here, and its height then equals H, leaving no
        // bars.
        if (3 * W < 5 * H) v.y = int((H - v.h) / 2);
    }
    return v;
}

namespace {

SDL_Color colorOf(std::uint32_t rgb, float alpha) {
    // Written as a negated test so that NaN becomes 0 too.
    if (!(alpha > 0)) alpha = 0;
    if (alpha > 1) alpha = 1;
    // Alpha is rounded, so 0.5 gives 128 and 0.999 already gives 255; callers test the rounded
    // value to decide whether blending is needed.
    return SDL_Color{Uint8((rgb >> 16) & 0xFF), Uint8((rgb >> 8) & 0xFF), Uint8(rgb & 0xFF),
                     Uint8(std::lround(alpha * 255.0f))};
}

// Two triangles of a quad's corners (top-left, top-right, bottom-right, bottom-left).
const int kQuad[6] = {0, 1, 2, 0, 2, 3};
// Frames are drawn in at most this many parts, and whole once the parts would cover more
// than this share of the stage.
constexpr std::size_t kMaxParts = 4;
constexpr double kWholeShare = 0.6;

long areaOf(const SDL_Rect& r) {
    return long(r.w) * long(r.h);
}

// The smallest rectangle around both, which may include pixels that neither of them has.
SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Adds `r` to disjoint parts: merged with every part it meets, and the two parts that grow
// least merged while there are too many.
void addPart(std::vector<SDL_Rect>& parts, SDL_Rect r) {
    // Draws that touch no pixel have empty boxes and must not add a part.
    if (r.w <= 0 || r.h <= 0) return;
    for (std::size_t i = 0; i < parts.size();) {
        if (SDL_HasIntersection(&parts[i], &r)) {
            r = unionOf(parts[i], r);
            parts.erase(parts.begin() + long(i));
            // The grown rectangle may now meet parts already passed, so the search starts over.
            // Each merge removes one part, which ends it.
            i = 0;
        } else {
            ++i;
        }
    }
    parts.push_back(r);
    while (parts.size() > kMaxParts) {
        std::size_t bi = 0, bj = 1;
        // Negative means no pair tried yet. Parts are disjoint, so their union is never smaller
        // than their sum and a real growth is never negative.
        long best = -1;
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                // Two 10 by 10 parts at x = 0 and x = 20 on one row unite to 30 by 10: 300 - 100 -
                // 100 = 100 pixels redrawn for nothing.
                const long grow =
                    areaOf(unionOf(parts[i], parts[j])) - areaOf(parts[i]) - areaOf(parts[j]);
                if (best < 0 || grow < best) best = grow, bi = i, bj = j;
            }
        const SDL_Rect u = unionOf(parts[bi], parts[bj]);
        // bj is greater than bi, so erasing it first leaves bi pointing at the right part.
        parts.erase(parts.begin() + long(bj));
        parts.erase(parts.begin() + long(bi));
        // The union may reach over other parts, so it is added by the same merging rule. Two parts
        // have gone before one comes in, so five become at most four.
        addPart(parts, u);
    }
}

// Twice the signed area of the triangle o, a, b. With y pointing down, a positive value is a
// clockwise turn on the screen.
float cross(const SDL_FPoint& o, const SDL_FPoint& a, const SDL_FPoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Works for either winding: the point is outside only when it lies on different sides of two
// edges. A point on an edge counts as inside, so a corner touching a candidate ear blocks it.
bool inTriangle(const SDL_FPoint& p, const SDL_FPoint& a, const SDL_FPoint& b,
                const SDL_FPoint& c) {
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Ear clipping of a simple polygon; a fan when the outline is not simple.
void triangulate(const std::vector<SDL_FPoint>& pts, std::vector<int>& out) {
    const int n = int(pts.size());
    out.clear();
    if (n < 3) return;
    // The shoelace sum, in doubles to keep its sign dependable for large coordinates.
    double area = 0;
    for (int i = 0, j = n - 1; i < n; j = i++)
        area += double(pts[j].x) * pts[i].y - double(pts[i].x) * pts[j].y;
    // Multiplying by this sign makes convex corners positive whichever way the outline runs.
    const float sign = area >= 0 ? 1.0f : -1.0f;
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = i;
    int guard = 0;
    // Each pass clips one corner or returns, so at most n - 3 passes run and the guard is only a
    // backstop.
    while (idx.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        const int m = int(idx.size());
        for (int i = 0; i < m; ++i) {
            // Neighbours wrap round the remaining ring: with m = 5 and i = 0 they are places 4 and
            // 1.
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const SDL_FPoint &a = pts[ia], &b = pts[ib], &c = pts[ic];
            if (cross(a, b, c) * sign <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (int k = 0; k < m && empty; ++k) {
                const int ik = idx[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                // Another corner inside this triangle means that cutting it off would cover area
                // outside the outline.
                if (inTriangle(pts[ik], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back(ia);
            out.push_back(ib);
            out.push_back(ic);
            // Only the ear's tip leaves the ring; its neighbours are now joined. A simple outline
            // of 5 points ends with 3 triangles, or 9 indices.
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) {
            // Self-crossing or degenerate outline: drop what is left into a fan.
            for (std::size_t i = 1; i + 1 < idx.size(); ++i) {
                out.push_back(idx[0]);
                out.push_back(idx[i]);
                out.push_back(idx[i + 1]);
            }
            return;
        }
    }
    if (idx.size() == 3) {
        out.push_back(idx[0]);
        out.push_back(idx[1]);
        out.push_back(idx[2]);
    }
}

}  // namespace

// Takes ownership of `r`, which the destructor destroys. A null renderer is accepted and the
// drawing calls then do nothing. Stage sizes that are not positive fall back to 800 and 480, so
// sx() and sy() never divide by zero.
Renderer::Renderer(SDL_Renderer* r, float stageW, float stageH)
    : r_(r), stageW_(stageW > 0 ? stageW : 800), stageH_(stageH > 0 ? stageH : 480) {
    // Until setViewport() is called, one stage point is one pixel.
    vp_ = Viewport{0, 0, int(stageW_), int(stageH_)};
    if (r_) detail::rendererCreated(r_);
    detectScreen();
}

Renderer::~Renderer() {
    // Released by hand because members are destroyed after this body, when the renderer it was
    // made for would already be gone.
    partCopy_.reset();
    if (!r_) return;
    detail::rendererDestroyed(r_);
    SDL_DestroyRenderer(r_);
}

// Leaves screen_ at Swapped, the mode that assumes nothing about kept pixels, when the renderer
// cannot be queried or offers neither of the other two ways.
void Renderer::detectScreen() {
    SDL_RendererInfo info{};
    if (!r_ || SDL_GetRendererInfo(r_, &info) != 0) return;
    if (info.flags & SDL_RENDERER_SOFTWARE) {
        screen_ = Screen::Kept;
    } else if ((partCopy_ = PartCopy::forRenderer(r_))) {
        screen_ = Screen::KeptShownInParts;
        drawsParts_ = true;
    }
}

// Sizes below 1 become 1, so the scale stays positive. Clips already pushed keep the pixels they
// were mapped to before, and the next showFrame() draws whole because its viewport differs from
// the shown one.
void Renderer::setViewport(const Viewport& v) {
    vp_ = v;
    if (vp_.w <= 0) vp_.w = 1;
    if (vp_.h <= 0) vp_.h = 1;
}

// The screen scales each axis on its own: a viewport 1800 wide over 800 points gives 2.25. A
// target texture has one scale for both axes and no offset.
float Renderer::sx() const {
    return target_ ? targetScale_ : float(vp_.w) / stageW_;
}
float Renderer::sy() const {
    return target_ ? targetScale_ : float(vp_.h) / stageH_;
}
float Renderer::ox() const {
    return target_ ? 0.0f : float(vp_.x);
}
float Renderer::oy() const {
    return target_ ? 0.0f : float(vp_.y);
}

SDL_Point Renderer::toPixel(Point p) const {
    return SDL_Point{int(std::lround(ox() + p.x * sx())), int(std::lround(oy() + p.y * sy()))};
}

void Renderer::beginFrame(std::uint32_t stageRgb) {
    TextureSource::beginFrameOfDraws();
    if (!r_) return;
    listing_ = false;
    // The screen is about to hold pixels that shown_ does not describe, so the next showFrame()
    // must not compare with it.
    shownKnown_ = false;  // drawn now, not listed
    // The clear below must reach the screen, not a target texture left set.
    if (target_) setTarget(nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    const SDL_Rect stage{vp_.x, vp_.y, vp_.w, vp_.h};
    if ((stageRgb & 0xFFFFFF) != 0) {  // a black stage is black already
        SDL_SetRenderDrawColor(r_, Uint8(stageRgb >> 16), Uint8(stageRgb >> 8), Uint8(stageRgb),
                               255);
        SDL_RenderFillRect(r_, &stage);
    }
    // Nothing drawn on the stage spills into the bars.
    SDL_RenderSetClipRect(r_, &stage);
}

// Closes a frame begun with beginFrame(); a listed frame is shown by showFrame() instead.
void Renderer::endFrame() {
    if (r_) SDL_RenderPresent(r_);
}

void Renderer::drawTexture(const Texture& t, const Point corners[4], float alpha, bool smoothing,
                           std::uint32_t tint, bool opaque) {
    if (!r_ || !t.source || !t.source->sdl() || !(alpha > 0)) return;
    SDL_Texture* tex = t.source->sdl();
    const float tw = float(t.source->width()), th = float(t.source->height());
    if (tw <= 0 || th <= 0) return;
    // Texture coordinates are shares of the whole texture: a region at x = 64, 32 wide, in a
    // texture of 256 runs from 0.25 to 0.375.
    const float u0 = float(t.region.x) / tw, v0 = float(t.region.y) / th;
    const float u1 = float(t.region.x + t.region.w) / tw, v1 = float(t.region.y + t.region.h) / th;
    const SDL_Color col = colorOf(tint, alpha);
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = SDL_FPoint{ox() + corners[i].x * sx(), oy() + corners[i].y * sy()};
        v[i].color = col;
        v[i].tex_coord = SDL_FPoint{uv[i][0], uv[i][1]};
    }
    // At full alpha a picture without transparency needs no blending: the same pixels for
    // less work, and it hides what lies beneath.
    const bool replaces = (opaque || t.source->opaque()) && col.a == 255;
    // pixelsId() travels with the draw so that same() can tell new pixels in the same SDL texture
    // from old ones.
    submit(tex, t.source->pixelsId(), replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
           smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest, v, 4, kQuad, 6);
}

void Renderer::drawSolid(const Point corners[4], std::uint32_t rgb, float alpha) {
    if (!r_ || !(alpha > 0)) return;
    const SDL_Color col = colorOf(rgb, alpha);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = SDL_FPoint{ox() + corners[i].x * sx(), oy() + corners[i].y * sy()};
        v[i].color = col;
        // No texture reads this, but same() compares vertices byte by byte, so it must hold a
        // fixed value.
        v[i].tex_coord = SDL_FPoint{0, 0};
    }
    submit(nullptr, 0, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
           SDL_ScaleModeNearest, v, 4, kQuad, 6);
}

// Triangulates after mapping to pixels; the triangles share the outline's vertices through the
// index list. Fewer than three points draw nothing.
void Renderer::drawPolygon(const std::vector<Point>& stagePts, std::uint32_t rgb, float alpha) {
    if (!r_ || stagePts.size() < 3 || !(alpha > 0)) return;
    std::vector<SDL_FPoint> px(stagePts.size());
    for (std::size_t i = 0; i < stagePts.size(); ++i)
        px[i] = SDL_FPoint{ox() + stagePts[i].x * sx(), oy() + stagePts[i].y * sy()};
    std::vector<int> idx;
    triangulate(px, idx);
    if (idx.empty()) return;
    const SDL_Color col = colorOf(rgb, alpha);
    std::vector<SDL_Vertex> v(px.size());
    for (std::size_t i = 0; i < px.size(); ++i) v[i] = SDL_Vertex{px[i], col, SDL_FPoint{0, 0}};
    submit(nullptr, 0, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
           SDL_ScaleModeNearest, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void Renderer::pushClip(const Rect& stageRect) {
    // Both edges are rounded, not the width, so neighbouring clips meet without a gap or overlap.
    // At scale 2.25 with no offset, x = 1 and w = 1 gives pixels 2 to 5, and the next point gives
    // 5 to 7.
    const int x0 = int(std::lround(ox() + stageRect.x * sx()));
    const int y0 = int(std::lround(oy() + stageRect.y * sy()));
    const int x1 = int(std::lround(ox() + (stageRect.x + stageRect.w) * sx()));
    const int y1 = int(std::lround(oy() + (stageRect.y + stageRect.h) * sy()));
    SDL_Rect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!clips_.empty()) {
        SDL_Rect in;
        // A clip that misses the outer one is pushed as an empty rectangle, not dropped, so each
        // popClip() still matches its pushClip().
        c = SDL_IntersectRect(&c, &clips_.back(), &in) ? in : SDL_Rect{0, 0, 0, 0};
    }
    clips_.push_back(c);
    applyClip();
}

void Renderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip();
}

// Drawing at once (not listed): SDL cuts to the innermost clip, on the screen within the stage.
void Renderer::applyClip() {
    clippedAway_ = false;
    if (!r_) return;
    SDL_Rect c{0, 0, 0, 0};
    if (!target_) {
        const SDL_Rect stage{vp_.x, vp_.y, vp_.w, vp_.h};
        if (clips_.empty())
            c = stage;
        else if (!SDL_IntersectRect(&stage, &clips_.back(), &c))
            c = SDL_Rect{0, 0, 0, 0};
    } else if (!clips_.empty()) {
        c = clips_.back();
    } else {
        // A target texture without clips is open to its edges; the stage limit applies to the
        // screen only.
        SDL_RenderSetClipRect(r_, nullptr);
        return;
    }
    // An empty rectangle is no clip at all to SDL: what it would cut away entirely is not
    // drawn.
    clippedAway_ = c.w <= 0 || c.h <= 0;
    if (!clippedAway_) SDL_RenderSetClipRect(r_, &c);
}

void Renderer::setTarget(SDL_Texture* target, float scale) {
    if (!r_) return;
    // On failure target_ and targetScale_ stay as they were, so the mapping still fits the target
    // SDL is using.
    if (SDL_SetRenderTarget(r_, target) != 0) {
        trace(std::string("render target: ") + SDL_GetError());
        return;
    }
    target_ = target;
    targetScale_ = scale > 0 ? scale : 1.0f;
    // The limit depends on the target, as only the screen is cut to the stage.
    applyClip();
}

// ---- frames for the screen -----------------------------------------------------------

void Renderer::Frame::clear() {
    // Clearing keeps the vectors' memory for the next frame. vp is left alone because showFrame()
    // sets it.
    draws.clear();
    verts.clear();
    idx.clear();
}

void Renderer::submit(SDL_Texture* tex, std::uint64_t pixels, SDL_BlendMode blend,
                      SDL_ScaleMode scale, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    // Drawing into a target texture happens at once even while a frame is being listed, so the
    // texture is filled before showFrame() draws the list that uses it.
    if (!listing_ || target_) {
        if (clippedAway_) return;
        if (tex) {
            useScaleMode(tex, scale);
            SDL_SetTextureBlendMode(tex, blend);
        } else {
            SDL_SetRenderDrawBlendMode(r_, blend);
        }
        SDL_RenderGeometry(r_, tex, v, nv, idx, ni);
        return;
    }
    Draw d;
    d.tex = tex;
    d.pixels = pixels;
    d.blend = blend;
    d.scale = scale;
    // Offsets are taken before the data is appended: after one quad, the next draw has v0 = 4 and
    // i0 = 6. Indices still count from the draw's own first vertex, so equal draws compare equal
    // wherever they sit in a frame.
    d.v0 = int(listed_.verts.size());
    d.nv = nv;
    d.i0 = int(listed_.idx.size());
    d.ni = ni;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 0; i < nv; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    // A pixel beyond the corners either way: nothing drawn falls outside the box.
    const SDL_Rect stage{vp_.x, vp_.y, vp_.w, vp_.h};
    if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1) &&
        x1 - x0 < 1e6f && y1 - y0 < 1e6f) {
        // For corners from 10.2 to 20.7 this gives x = 9 and a width of 21 - 10 + 2 = 13, so
        // pixels 9 to 21.
        const SDL_Rect box{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1,
                           int(std::ceil(x1)) - int(std::floor(x0)) + 2,
                           int(std::ceil(y1)) - int(std::floor(y0)) + 2};
        if (!SDL_IntersectRect(&box, &stage, &d.box)) d.box = SDL_Rect{0, 0, 0, 0};
    } else {
        // Corners that are not finite or lie too far apart get no tight box. The whole stage
        // stands in, which can only cause extra redrawing.
        d.box = stage;
    }
    if (!clips_.empty()) {
        d.clipped = true;
        // The clip is copied because clips_ will have changed by the time the draw is issued.
        d.clip = clips_.back();
        SDL_Rect in;
        d.box = SDL_IntersectRect(&d.box, &d.clip, &in) ? in : SDL_Rect{0, 0, 0, 0};
    }
    // An unblended axis-aligned rectangle replaces every pixel whose centre it covers.
    if (blend == SDL_BLENDMODE_NONE && nv == 4 && ni == 6 &&
        std::memcmp(idx, kQuad, sizeof kQuad) == 0 && v[0].position.y == v[1].position.y &&
        v[2].position.y == v[3].position.y && v[0].position.x == v[3].position.x &&
        v[1].position.x == v[2].position.x && v[0].position.x < v[1].position.x &&
        v[0].position.y < v[3].position.y) {
        // Rounded inwards, the opposite of box, since hiddenBelow() drops draws on the strength of
        // it: 10.2 to 20.7 covers only pixels 11 to 19.
        const int cx0 = int(std::ceil(x0)), cy0 = int(std::ceil(y0));
        const SDL_Rect inner{cx0, cy0, int(std::floor(x1)) - cx0, int(std::floor(y1)) - cy0};
        SDL_Rect in;
        if (SDL_IntersectRect(&inner, &d.box, &in)) d.cover = in;
    }
    // The caller's arrays may be locals, so the list keeps its own copy.
    listed_.verts.insert(listed_.verts.end(), v, v + nv);
    listed_.idx.insert(listed_.idx.end(), idx, idx + ni);
    listed_.draws.push_back(d);
}

// SDL's OpenGL renderers set a texture's filter at once, binding it behind the back of the
// draws already queued and of their record of the texture bound: the queue is run first, and
// the record cleared after, so that every draw binds its own texture again.
void Renderer::useScaleMode(SDL_Texture* tex, SDL_ScaleMode scale) {
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    // Leaving early when the mode already fits also spares the flush. If the mode cannot be read,
    // it is set anyway.
    if (SDL_GetTextureScaleMode(tex, &now) == 0 && now == scale) return;
    SDL_RenderFlush(r_);
    SDL_SetTextureScaleMode(tex, scale);
    SDL_GL_UnbindTexture(tex);
}

// Replays one listed draw, cut to `within` and to the clip it was listed under; nothing is sent
// when the two do not meet.
void Renderer::issue(const Frame& f, const Draw& d, const SDL_Rect& within) {
    SDL_Rect clip = within;
    if (d.clipped && !SDL_IntersectRect(&within, &d.clip, &clip)) return;
    // clipSet_ mirrors the clip SDL holds, so a run of draws under one clip sets it once. Whoever
    // sets SDL's clip before calling this must update clipSet_ too.
    if (!SDL_RectEquals(&clip, &clipSet_)) {
        SDL_RenderSetClipRect(r_, &clip);
        clipSet_ = clip;
    }
    if (d.tex) {
        useScaleMode(d.tex, d.scale);
        SDL_SetTextureBlendMode(d.tex, d.blend);
    } else {
        SDL_SetRenderDrawBlendMode(r_, d.blend);
    }
    SDL_RenderGeometry(r_, d.tex, f.verts.data() + d.v0, d.nv, f.idx.data() + d.i0, d.ni);
}

bool Renderer::same(const Draw& a, const Frame& fa, const Draw& b, const Frame& fb) const {
    // The counts are compared before the bytes, so both memcmp calls read equal lengths. Comparing
    // bytes is strict: 0.0 and -0.0 differ, which costs a redraw but never misses a change.
    return a.tex == b.tex && a.pixels == b.pixels && a.blend == b.blend && a.scale == b.scale &&
           a.nv == b.nv && a.ni == b.ni && a.clipped == b.clipped &&
           (!a.clipped || SDL_RectEquals(&a.clip, &b.clip)) &&
           std::memcmp(fa.verts.data() + a.v0, fb.verts.data() + b.v0,
                       std::size_t(a.nv) * sizeof(SDL_Vertex)) == 0 &&
           std::memcmp(fa.idx.data() + a.i0, fb.idx.data() + b.i0,
                       std::size_t(a.ni) * sizeof(int)) == 0;
}

// Where the listed frame differs from the one shown: past the draws both begin and end with,
// the boxes of the draws that differ place by place, or of all the draws between when their
// numbers differ. A pixel outside these is covered by the same draws in the same order.
std::vector<SDL_Rect> Renderer::changedParts() const {
    const std::vector<Draw>&a = shown_.draws, &b = listed_.draws;
    const std::size_t n = a.size(), m = b.size();
    // The common end is counted only in what the common start left over, so no draw counts twice.
    // From A B C to A C, p = 1 and s = 1, and only B's box is added.
    std::size_t p = 0, s = 0;
    while (p < n && p < m && same(a[p], shown_, b[p], listed_)) ++p;
    while (s < n - p && s < m - p && same(a[n - 1 - s], shown_, b[m - 1 - s], listed_)) ++s;
    std::vector<SDL_Rect> parts;
    if (n == m) {
        for (std::size_t k = p; k < n - s; ++k)
            if (!same(a[k], shown_, b[k], listed_)) {
                // Both boxes are needed: the old one to uncover what was there, the new one to
                // draw what is there now.
                addPart(parts, a[k].box);
                addPart(parts, b[k].box);
            }
    } else {
        for (std::size_t k = p; k < n - s; ++k) addPart(parts, a[k].box);
        for (std::size_t k = p; k < m - s; ++k) addPart(parts, b[k].box);
    }
    return parts;
}

bool Renderer::hiddenBelow(const SDL_Rect& part, std::size_t& first) const {
    // Searches from the top draw down, so the first hit hides the most. One cover must hold the
    // whole part; two that hold half each do not count.
    for (std::size_t i = listed_.draws.size(); i-- > 0;) {
        const SDL_Rect& c = listed_.draws[i].cover;
        if (c.x <= part.x && c.y <= part.y && c.x + c.w >= part.x + part.w &&
            c.y + c.h >= part.y + part.h) {
            first = i;
            return true;
        }
    }
    first = 0;
    return false;
}

void Renderer::listFrame() {
    // A listed frame is a frame of draws: the textures it lists are seen in it, whether or
    // not their pixels are drawn again.
    TextureSource::beginFrameOfDraws();
    listed_.clear();
    listing_ = r_ != nullptr;
    if (target_) setTarget(nullptr);
}

// Blackens the bars as well as the stage, then leaves the clip at the stage, which is the value
// showFrame() stores in clipSet_.
void Renderer::clearScreen() {
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    const SDL_Rect stage{vp_.x, vp_.y, vp_.w, vp_.h};
    SDL_RenderSetClipRect(r_, &stage);
}

// Without a part copy the whole picture is presented, which suits a screen kept in memory. With
// one there is no swap, so the back buffer stays as drawn for the next comparison.
void Renderer::showParts(const std::vector<SDL_Rect>& parts) {
    if (partCopy_)
        partCopy_->show(r_, parts.data(), int(parts.size()));
    else
        SDL_RenderPresent(r_);
}

bool Renderer::showFrame(bool whole) {
    listing_ = false;
    lastPixels_ = 0;
    if (!r_) return false;
    // Stored with the list so that a viewport change is noticed next time and leads to a whole
    // redraw.
    listed_.vp = vp_;
    const long stageArea = long(vp_.w) * long(vp_.h);
    std::vector<SDL_Rect> parts;
    if (!whole && shownKnown_ && shown_.vp == vp_) {
        parts = changedParts();
        if (parts.empty()) {
            // The screen shows this frame already.
            std::swap(shown_, listed_);
            return false;
        }
        long area = 0;
        // The parts are disjoint, so the sum counts no pixel twice.
        for (const SDL_Rect& p : parts) area += areaOf(p);
        // On an 800 by 480 stage of 384000 pixels, parts adding up to more than 230400 are drawn
        // as a whole frame.
        whole = !drawsParts() || double(area) > kWholeShare * double(stageArea);
    } else {
        whole = true;
    }
    const SDL_Rect stage{vp_.x, vp_.y, vp_.w, vp_.h};
    if (whole) {
        clearScreen();
        clipSet_ = stage;
        std::size_t first = 0;
        // The result is not needed: `first` is 0 when nothing hides the stage, so the loop then
        // starts at the bottom draw.
        hiddenBelow(stage, first);
        for (std::size_t i = first; i < listed_.draws.size(); ++i)
            issue(listed_, listed_.draws[i], stage);
        lastPixels_ = stageArea;
        SDL_RenderSetClipRect(r_, &stage);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r_, &w, &h);
        if (partCopy_ && w == swappedW_ && h == swappedH_) {
            // The full output is copied, not just the stage, because the bars were cleared too.
            // The stored sizes start at -1, so the first whole frame swaps instead.
            showParts({SDL_Rect{0, 0, w, h}});
        } else {
            // A swap gives the window's back buffer its new size, and leaves it unknown.
            SDL_RenderPresent(r_);
            swappedW_ = w;
            swappedH_ = h;
            if (partCopy_) {
                std::swap(shown_, listed_);
                // The next showFrame() therefore draws whole again and, at an unchanged size,
                // copies it; only after that can parts be used.
                shownKnown_ = false;
                return true;
            }
        }
    } else {
        for (const SDL_Rect& part : parts) {
            SDL_RenderSetClipRect(r_, &part);
            clipSet_ = part;
            std::size_t first = 0;
            // Unless one draw replaces the whole part, it starts from black as in clearScreen(),
            // or blended draws would mix with the old picture.
            if (!hiddenBelow(part, first)) {
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
                SDL_RenderFillRect(r_, &part);
            }
            for (std::size_t i = first; i < listed_.draws.size(); ++i)
                if (SDL_HasIntersection(&listed_.draws[i].box, &part))
                    issue(listed_, listed_.draws[i], part);
            lastPixels_ += areaOf(part);
        }
        // Each part narrowed the clip; later drawing at once expects the stage again.
        SDL_RenderSetClipRect(r_, &stage);
        showParts(parts);
    }
    std::swap(shown_, listed_);
    shownKnown_ = true;
    return true;
}

// Returns null without a renderer or when creating or reading the surface fails. A listed frame is
// not in the picture until showFrame() has drawn it.
SDL_Surface* Renderer::readStage() {
    if (!r_) return nullptr;
    SDL_Texture* keep = target_;
    const float keepScale = targetScale_;
    // SDL reads from the current target, so a target texture is set aside for the read and
    // restored below with its own scale.
    if (keep) setTarget(nullptr);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, vp_.w, vp_.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        const SDL_Rect rect{vp_.x, vp_.y, vp_.w, vp_.h};
        if (SDL_RenderReadPixels(r_, &rect, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
            trace(std::string("reading the stage: ") + SDL_GetError());
            SDL_FreeSurface(s);
            s = nullptr;
        }
    } else {
        trace(std::string("reading the stage: ") + SDL_GetError());
    }
    if (keep) setTarget(keep, keepScale);
    return s;
}

}  // namespace eng
