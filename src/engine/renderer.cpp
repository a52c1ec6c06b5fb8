#include "renderer.h"

#include <cmath>

#include "trace.h"

namespace eng {

namespace detail {
void rendererCreated(SDL_Renderer* r);
void rendererDestroyed(SDL_Renderer* r);
}  // namespace detail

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
        if (3 * W < 5 * H) v.y = int((H - v.h) / 2);
    }
    return v;
}

namespace {

SDL_Color colorOf(std::uint32_t rgb, float alpha) {
    if (!(alpha > 0)) alpha = 0;
    if (alpha > 1) alpha = 1;
    return SDL_Color{Uint8((rgb >> 16) & 0xFF), Uint8((rgb >> 8) & 0xFF), Uint8(rgb & 0xFF),
                     Uint8(std::lround(alpha * 255.0f))};
}

float cross(const SDL_FPoint& o, const SDL_FPoint& a, const SDL_FPoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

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
    double area = 0;
    for (int i = 0, j = n - 1; i < n; j = i++)
        area += double(pts[j].x) * pts[i].y - double(pts[i].x) * pts[j].y;
    const float sign = area >= 0 ? 1.0f : -1.0f;
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = i;
    int guard = 0;
    while (idx.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        const int m = int(idx.size());
        for (int i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const SDL_FPoint &a = pts[ia], &b = pts[ib], &c = pts[ic];
            if (cross(a, b, c) * sign <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (int k = 0; k < m && empty; ++k) {
                const int ik = idx[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                if (inTriangle(pts[ik], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back(ia);
            out.push_back(ib);
            out.push_back(ic);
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

Renderer::Renderer(SDL_Renderer* r, float stageW, float stageH)
    : r_(r), stageW_(stageW > 0 ? stageW : 800), stageH_(stageH > 0 ? stageH : 480) {
    vp_ = Viewport{0, 0, int(stageW_), int(stageH_)};
    if (r_) detail::rendererCreated(r_);
}

Renderer::~Renderer() {
    if (!r_) return;
    detail::rendererDestroyed(r_);
    SDL_DestroyRenderer(r_);
}

void Renderer::setViewport(const Viewport& v) {
    vp_ = v;
    if (vp_.w <= 0) vp_.w = 1;
    if (vp_.h <= 0) vp_.h = 1;
}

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

void Renderer::endFrame() {
    if (r_) SDL_RenderPresent(r_);
}

void Renderer::drawTexture(const Texture& t, const Point corners[4], float alpha, bool smoothing,
                           std::uint32_t tint, bool opaque) {
    if (!r_ || !t.source || !t.source->sdl() || !(alpha > 0)) return;
    SDL_Texture* tex = t.source->sdl();
    const float tw = float(t.source->width()), th = float(t.source->height());
    if (tw <= 0 || th <= 0) return;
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
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureScaleMode(tex, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(tex, opaque && alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, tex, v, 4, kIdx, 6);
}

void Renderer::drawSolid(const Point corners[4], std::uint32_t rgb, float alpha) {
    if (!r_ || !(alpha > 0)) return;
    const SDL_Color col = colorOf(rgb, alpha);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = SDL_FPoint{ox() + corners[i].x * sx(), oy() + corners[i].y * sy()};
        v[i].color = col;
        v[i].tex_coord = SDL_FPoint{0, 0};
    }
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, v, 4, kIdx, 6);
}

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
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void Renderer::setTarget(SDL_Texture* target, float scale) {
    if (!r_) return;
    if (SDL_SetRenderTarget(r_, target) != 0) {
        trace(std::string("render target: ") + SDL_GetError());
        return;
    }
    target_ = target;
    targetScale_ = scale > 0 ? scale : 1.0f;
    if (target_) {
        SDL_RenderSetClipRect(r_, nullptr);
    } else {
        const SDL_Rect stage{vp_.x, vp_.y, vp_.w, vp_.h};
        SDL_RenderSetClipRect(r_, &stage);
    }
}

SDL_Surface* Renderer::readStage() {
    if (!r_) return nullptr;
    SDL_Texture* keep = target_;
    const float keepScale = targetScale_;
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
