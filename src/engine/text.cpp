#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "display.h"
#include "renderer.h"
#include "trace.h"

namespace eng {

namespace {
std::map<std::string, std::string>& fontPaths() {
    static std::map<std::string, std::string> m;
    return m;
}

// Open fonts by file and pixel size; kept for the whole run and closed at exit.
struct OpenFonts {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    ~OpenFonts() {
        for (auto& [key, f] : fonts)
            if (f) TTF_CloseFont(f);
        if (TTF_WasInit()) TTF_Quit();
    }
};

std::map<std::pair<std::string, int>, TTF_Font*>& openFonts() {
    static OpenFonts m;
    return m.fonts;
}

std::set<std::string>& tracedOnce() {
    static std::set<std::string> s;
    return s;
}

void traceOnce(const std::string& line) {
    if (tracedOnce().insert(line).second) trace(line);
}

bool ttfReady() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        traceOnce(std::string("text: the font library did not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

// The font file for a family, or another registered one when the family is unknown.
const std::string* pathFor(const std::string& family) {
    auto& m = fontPaths();
    auto it = m.find(family);
    if (it != m.end()) return &it->second;
    if (m.empty()) {
        traceOnce("text: no font registered; \"" + family + "\" draws nothing");
        return nullptr;
    }
    traceOnce("text: unknown font \"" + family + "\", using \"" + m.begin()->first + "\"");
    return &m.begin()->second;
}

bool drawsSomething(TTF_Font* f) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, "Ag", SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    bool inked = false;
    if (SDL_LockSurface(s) == 0) {
        for (int y = 0; y < s->h && !inked; ++y) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w && !inked; ++x) {
                Uint32 px = 0;
                std::memcpy(&px, row + x * 4, 4);
                Uint8 r, g, b, a;
                SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
                inked = a > 0;
            }
        }
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return inked;
}

TTF_Font* fontFor(const std::string& family, int px) {
    if (!ttfReady()) return nullptr;
    const std::string* path = pathFor(family);
    if (!path) return nullptr;
    auto key = std::make_pair(*path, px);
    auto& fonts = openFonts();
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path->c_str(), px);
    if (!f) {
        traceOnce("text: cannot open font " + *path + ": " + TTF_GetError());
    } else if (!drawsSomething(f)) {
        // A file cut short can open and still draw nothing: say so once, by its name.
        traceOnce("text: font " + *path + " is damaged: it draws no letters");
    }
    fonts[key] = f;  // a failed file is not tried again
    return f;
}
}  // namespace

void registerFont(const std::string& family, const std::string& ttfPath) {
    fontPaths()[family] = ttfPath;
}

bool hasFont(const std::string& family) {
    return fontPaths().count(family) > 0;
}

struct TextField::Cache {
    // What the texture was made from.
    std::string text, font;
    float size = 0, w = 0, h = 0, pixelScale = 0;
    std::uint32_t color = 0;
    HAlign hAlign = HAlign::Left;
    SDL_Renderer* renderer = nullptr;
    std::string resolvedPath;
    TexturePtr tex;  // null: nothing to draw
};

TextField::TextField(float w, float h, std::string text, std::string fontFamily, float size,
                     std::uint32_t rgb)
    : w_(w),
      h_(h),
      text_(std::move(text)),
      font_(std::move(fontFamily)),
      size_(size),
      color_(rgb & 0xFFFFFF) {}

TextField::~TextField() = default;

void TextField::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    markDirty();
}

void TextField::setFont(std::string family) {
    if (family == font_) return;
    font_ = std::move(family);
    markDirty();
}

void TextField::setFontSize(float s) {
    if (s == size_) return;
    size_ = s;
    markDirty();
}

void TextField::setColor(std::uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (rgb == color_) return;
    color_ = rgb;
    markDirty();
}

void TextField::setHAlign(HAlign a) {
    if (a == h_align_) return;
    h_align_ = a;
    markDirty();
}

void TextField::setVAlign(VAlign a) {
    if (a == v_align_) return;
    v_align_ = a;
    markDirty();
}

Rect TextField::localBounds() const {
    return {0, 0, w_, h_};
}

DisplayObject* TextField::hitTest(Point local) {
    return DisplayObject::hitTest(local);
}

void TextField::render(Renderer& r, const Matrix& parentToStage, float parentAlpha) {
    const float a = parentAlpha * alpha();
    if (!visible() || !(a > 0) || text_.empty() || w_ <= 0 || h_ <= 0 || !r.sdl()) return;

    // Drawn at the screen's pixel density, so scaled-up stages keep sharp letters.
    float pixelScale = float(r.viewport().w) / r.stageWidth();
    if (!(pixelScale > 0)) pixelScale = 1;
    if (!cache_) cache_ = std::make_unique<Cache>();
    Cache& c = *cache_;
    if (c.renderer != r.sdl() || c.text != text_ || c.font != font_ || c.size != size_ ||
        c.w != w_ || c.h != h_ || c.color != color_ || c.hAlign != h_align_ ||
        c.pixelScale != pixelScale) {
        c.renderer = r.sdl();
        c.text = text_;
        c.font = font_;
        c.size = size_;
        c.w = w_;
        c.h = h_;
        c.color = color_;
        c.hAlign = h_align_;
        c.pixelScale = pixelScale;
        c.tex.reset();
        const int px = std::max(1, int(std::lround(size_ * pixelScale)));
        if (TTF_Font* font = fontFor(font_, px)) {
            TTF_SetFontWrappedAlign(font, h_align_ == HAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                          : h_align_ == HAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                       : TTF_WRAPPED_ALIGN_RIGHT);
            const SDL_Color col{Uint8(color_ >> 16), Uint8(color_ >> 8), Uint8(color_), 255};
            const Uint32 wrap = Uint32(std::max(1L, std::lround(w_ * pixelScale)));
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), col, wrap);
            if (!s) {
                traceOnce(std::string("text: cannot draw text: ") + TTF_GetError());
            } else {
                auto made = makeTexture(r, s, "text");
                SDL_FreeSurface(s);
                if (made->source) {
                    auto t = std::make_shared<Texture>(*made);
                    t->scale = pixelScale;
                    c.tex = t;
                }
            }
        }
    }
    if (!c.tex) return;

    // Place the block in the box, then cut off whatever falls outside it.
    const Texture& t = *c.tex;
    const float tw = t.width(), th = t.height();
    float x = 0, y = 0;
    if (h_align_ == HAlign::Center) x = (w_ - tw) / 2;
    if (h_align_ == HAlign::Right) x = w_ - tw;
    if (v_align_ == VAlign::Center) y = (h_ - th) / 2;
    if (v_align_ == VAlign::Bottom) y = h_ - th;
    const float x0 = std::max(x, 0.0f), y0 = std::max(y, 0.0f);
    const float x1 = std::min(x + tw, w_), y1 = std::min(y + th, h_);
    if (x1 <= x0 || y1 <= y0) return;
    Texture part = t;
    part.hasFrame = false;
    const int rx = int(std::lround((x0 - x) * t.scale)), ry = int(std::lround((y0 - y) * t.scale));
    part.region = {t.region.x + rx, t.region.y + ry,
                   std::max(1, std::min(t.region.w - rx, int(std::lround((x1 - x0) * t.scale)))),
                   std::max(1, std::min(t.region.h - ry, int(std::lround((y1 - y0) * t.scale))))};
    const Matrix m = parentToStage * transformationMatrix();
    const Point corners[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}),
                              m.apply({x0, y1})};
    r.drawTexture(part, corners, a, true, 0xFFFFFF);
}

}  // namespace eng
