/*
 * Turns the text of a field into lines, a picture and then a texture drawn on the stage, using
 * SDL_ttf. A family name leads to a registered file, then to a font opened at a pixel size;
 * breakLines cuts the text into byte spans, layOut places and measures them, and render caches the
 * result as a texture. TextField::layout runs the same layOut without the picture, so its
 * measurements and the drawn text agree at equal scale. Font paths, open fonts, glyph advances and
 * traced lines live in function-local statics shared by all fields and used without a lock, so
 * callers must stay on one thread. Fonts have to be registered before the text that needs them is
 * drawn.
 */
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "display.h"
#include "renderer.h"
#include "trace.h"

namespace eng {

namespace {
// Built on first use, so a registration made during static initialisation elsewhere still finds a
// constructed map.
std::map<std::string, std::string>& fontPaths() {
    static std::map<std::string, std::string> m;
    return m;
}

// Open fonts by file and pixel size; kept for the whole run and closed at exit.
struct OpenFonts {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    // The order matters: a font must be closed while the library is still running, so TTF_Quit
    // comes last. Entries can be null, since fontFor also stores failed opens.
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

// The whole line is the key, so a fault met again each frame is traced once, while the same fault
// with another family or file gets its own line.
void traceOnce(const std::string& line) {
    if (tracedOnce().insert(line).second) trace(line);
}

bool ttfReady() {
    if (TTF_WasInit()) return true;
    // A failed start is not remembered, so the next call tries again; only its message is held
    // back by traceOnce.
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

// Renders two letters and looks for one pixel with alpha above 0, stopping at the first. Blended
// surfaces have 32-bit pixels, hence the step of 4 bytes; rows are reached through pitch, which
// may exceed w * 4.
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
    // Keyed by file rather than family, so two families registered with one file share the open
    // font. Each pixel size is a separate entry because the font is opened at that size.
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

// Registering a family again replaces its path for later lookups. Fonts already open stay open,
// and a field that has its picture keeps it until its revision, scale or renderer changes.
void registerFont(const std::string& family, const std::string& ttfPath) {
    fontPaths()[family] = ttfPath;
}

bool hasFont(const std::string& family) {
    return fontPaths().count(family) > 0;
}

// ---- laying out ------------------------------------------------------------------

namespace {

// The next code point of `text` at byte `i`, and its length in bytes. A byte that does not
// begin a well-formed sequence reads as one unknown character.
std::pair<std::uint32_t, std::size_t> nextCodePoint(const std::string& text, std::size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) return {b, 1};
    // The lead byte gives the length: 0xC3 gives 2, 0xE2 gives 3. A continuation byte (0x80 to
    // 0xBF) cannot begin a sequence and gives 0. Failures report a length of 1, so the caller
    // always moves forward and resumes at the very next byte.
    const std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (len == 0 || b >= 0xF8 || i + len > text.size()) return {0xFFFD, 1};
    // The mask drops the length bits: for 2 bytes it is 0x1F. C3 A9 gives 3, then (3 << 6) | 0x29
    // = 0xE9.
    std::uint32_t cp = b & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return {0xFFFD, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, len};
}

// Advances of the characters a font has drawn so far, in pixels.
int advanceOf(TTF_Font* font, std::uint32_t cp) {
    // Keying by pointer relies on fonts staying open until exit; if one were closed earlier, a new
    // font at the same address would inherit its advances. A glyph without metrics is remembered
    // with advance 0.
    static std::map<TTF_Font*, std::unordered_map<std::uint32_t, int>> advances;
    auto& known = advances[font];
    auto it = known.find(cp);
    if (it != known.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    known.emplace(cp, advance);
    return advance;
}

// The end excludes the spaces or newline at which the line was broken, and the width belongs to
// those same bytes.
struct LineSpan {
    std::size_t begin, end;  // bytes of the text
    long width;              // pixels of its advances
};

struct Lines {
    std::vector<LineSpan> spans;
    bool cut = false;
    // Characters read by breakLines, counting again those read twice when a word moves to the next
    // line.
    std::size_t examined = 0;
};

bool isSpace(std::uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

// Breaks the text into lines no wider than `width` pixels, at spaces where it can and
// inside a word too long for a line, stopping at `maxLines`. One pass over what is laid
// out: a word carried to the next line is looked at twice at most.
Lines breakLines(TTF_Font* font, const std::string& text, int width, int maxLines) {
    Lines out;
    // a line never holds more characters than its pixels could show
    const std::size_t perLine = std::size_t(std::max(width, 1)) + 64;
    const bool kerning = TTF_GetFontKerning(font) != 0;
    std::size_t pos = 0;
    const std::size_t n = text.size();
    while (pos < n && int(out.spans.size()) < maxLines) {
        // lineEnd is where this line's bytes stop and next is where the following line starts;
        // they differ by the newline or the run of spaces dropped between them.
        std::size_t i = pos, count = 0, lineEnd = n, next = n;
        std::size_t breakEnd = std::string::npos, breakNext = 0;
        long x = 0, breakX = 0;
        std::uint32_t prev = 0;
        bool prevSpace = false;
        while (i < n) {
            const auto [cp, len] = nextCodePoint(text, i);
            ++out.examined;
            if (cp == '\n') {
                lineEnd = i;
                next = i + len;
                break;
            }
            const bool space = isSpace(cp);
            if (space) {
                // The break is set at the first space of a run, while breakNext moves past the
                // last: "ab  cd" gives breakEnd 2 and breakNext 4. Spaces opening a line set no
                // break, which would otherwise yield an empty line.
                if (!prevSpace && i > pos) breakEnd = i, breakX = x;
                breakNext = i + len;
            }
            long step = advanceOf(font, cp);
            if (kerning && prev) step += TTF_GetFontKerningSizeGlyphs32(font, prev, cp);
            // With advances of 10 and a width of 45, "ab cd" overflows at d (x is 40), so the line
            // goes back to "ab" with width 20 and the next starts at c. A space never overflows,
            // and i > pos keeps at least one character on each line, so a box narrower than a
            // glyph still makes progress.
            if (!space && x + step > width && i > pos) {
                if (breakEnd != std::string::npos) {
                    lineEnd = breakEnd;
                    next = breakNext;
                    x = breakX;
                } else {
                    lineEnd = next = i;
                }
                break;
            }
            x += step;
            prev = cp;
            prevSpace = space;
            i += len;
            // Bounds lines of characters that add no width, which the pixel test would never stop:
            // a width of 100 allows 164.
            if (++count >= perLine) {
                lineEnd = next = i;
                break;
            }
        }
        // The text ran out, so the rest is the line. A newline as the last byte leaves i below n
        // and next equal to n, so it adds no empty line after it.
        if (i >= n) lineEnd = next = n;
        out.spans.push_back({pos, lineEnd, x});
        pos = next;
    }
    out.cut = pos < n;
    return out;
}

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the end
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    // Empty rectangles are skipped on both sides; otherwise the default 0,0,0,0 would stretch the
    // union to the box's corner. Adding {5,5,9,9} to an empty one gives exactly that.
    void add(const PixelRect& r) {
        if (r.empty()) return;
        if (empty()) {
            *this = r;
            return;
        }
        x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0);
        x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
    }
};

// The surface must be locked and 32 bits per pixel, with x and y inside it.
Uint8 alphaAt(const SDL_Surface* s, int x, int y) {
    Uint32 px = 0;
    std::memcpy(&px, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return a;
}

// A laid-out text in pixels of its box: the lines drawn (when asked for) into one picture
// of the part of the box they cover, at `at`.
struct LaidOut {
    TextLayout info;  // in pixels until converted
    PixelRect ink;
    SDL_Surface* pixels = nullptr;
    int atX = 0, atY = 0;
};

// Breaks the text, renders each line in white to measure its ink, then, if draw is set, merges the
// lines into one surface in rgb. The caller owns out.pixels and must free it; it stays null when
// nothing falls inside the box.
LaidOut layOut(TTF_Font* font, const std::string& text, int boxW, int boxH, HAlign h, VAlign v,
               std::uint32_t rgb, bool draw) {
    LaidOut out;
    const int skip = std::max(1, TTF_FontLineSkip(font)), lineH = std::max(1, TTF_FontHeight(font));
    const int maxLines = boxH > 0 ? (boxH - 1) / skip + 1 : 1;  // lines starting inside the box
    const Lines lines = breakLines(font, text, boxW, maxLines);
    out.info.cut = lines.cut;
    out.info.examined = lines.examined;
    out.info.lines = int(lines.spans.size());
    // The last line counts its height, not a full skip: 3 lines with skip 20 and height 18 make
    // 58. Centred in a box of 50, top is -4, so the block overhangs equally above and below.
    const int blockH = (out.info.lines - 1) * skip + lineH;
    const int top = v == VAlign::Top      ? 0
                    : v == VAlign::Center ? (boxH - blockH) / 2
                                          : boxH - blockH;

    struct Drawn {
        SDL_Surface* s;
        int x, y;
    };
    std::vector<Drawn> drawn;
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t k = 0; k < lines.spans.size(); ++k) {
        std::string line;
        line.reserve(lines.spans[k].end - lines.spans[k].begin);
        // A NUL would end the C string early, and a carriage return from CRLF text is not meant to
        // show. Neither value occurs inside a multi-byte UTF-8 sequence, so dropping bytes is
        // harmless to the others.
        for (std::size_t b = lines.spans[k].begin; b < lines.spans[k].end; ++b)
            if (text[b] != '\0' && text[b] != '\r') line += text[b];
        // A blank line has nothing to render but keeps its index k, so the lines below it still
        // move down.
        if (lines.spans[k].width <= 0 || line.find_first_not_of(" \t") == std::string::npos)
            continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), white);
        if (!s) {
            traceOnce(std::string("text: cannot draw text: ") + TTF_GetError());
            continue;
        }
        const int x = h == HAlign::Left ? 0 : h == HAlign::Center ? (boxW - s->w) / 2 : boxW - s->w;
        const int y = top + int(k) * skip;
        if (SDL_LockSurface(s) == 0) {
            // Starts inside out, so the first inked pixel sets all four sides; with no ink it
            // stays empty and is not added.
            PixelRect ink{s->w, s->h, 0, 0};
            for (int py = 0; py < s->h; ++py)
                for (int px = 0; px < s->w; ++px)
                    if (alphaAt(s, px, py) > 0) {
                        ink.x0 = std::min(ink.x0, px), ink.y0 = std::min(ink.y0, py);
                        ink.x1 = std::max(ink.x1, px + 1), ink.y1 = std::max(ink.y1, py + 1);
                    }
            SDL_UnlockSurface(s);
            if (!ink.empty()) out.ink.add({x + ink.x0, y + ink.y0, x + ink.x1, y + ink.y1});
        }
        drawn.push_back({s, x, y});
    }
    // Judged by ink, not surface size: transparent margins may overhang the box without counting
    // as clipped.
    out.info.clipped = !out.ink.empty() &&
                       (out.ink.x0 < 0 || out.ink.y0 < 0 || out.ink.x1 > boxW || out.ink.y1 > boxH);

    // The picture: the lines' part of the box, each pixel as inked as its most inked line.
    PixelRect cover;
    for (const Drawn& d : drawn) cover.add({d.x, d.y, d.x + d.s->w, d.y + d.s->h});
    // Clamping a cover that lies wholly outside the box gives x1 <= x0 or y1 <= y0, which empty()
    // catches before a surface is made.
    cover = {std::max(cover.x0, 0), std::max(cover.y0, 0), std::min(cover.x1, boxW),
             std::min(cover.y1, boxH)};
    if (draw && !cover.empty()) {
        out.pixels = SDL_CreateRGBSurfaceWithFormat(0, cover.x1 - cover.x0, cover.y1 - cover.y0, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
        if (out.pixels && SDL_LockSurface(out.pixels) == 0) {
            auto* dst = static_cast<Uint8*>(out.pixels->pixels);
            std::memset(dst, 0, std::size_t(out.pixels->pitch) * out.pixels->h);
            for (const Drawn& d : drawn) {
                if (SDL_LockSurface(d.s) != 0) continue;
                // Starts at the first row inside the cover: for a line at y -4 with the cover at
                // 0, that is row 4. Columns are clipped the same way.
                for (int py = std::max(0, cover.y0 - d.y); py < d.s->h; ++py) {
                    const int ty = d.y + py - cover.y0;
                    if (ty >= out.pixels->h) break;
                    for (int px = std::max(0, cover.x0 - d.x); px < d.s->w; ++px) {
                        const int tx = d.x + px - cover.x0;
                        if (tx >= out.pixels->w) break;
                        const Uint8 a = alphaAt(d.s, px, py);
                        auto* at = reinterpret_cast<Uint32*>(dst + ty * out.pixels->pitch) + tx;
                        // The stronger alpha wins where lines overlap, rather than the sum: 0x40
                        // over 0x90 leaves 0x90. The colour is the same for all lines, so only
                        // alpha needs comparing.
                        if (a > (*at >> 24)) *at = (Uint32(a) << 24) | (rgb & 0xFFFFFF);
                    }
                }
                SDL_UnlockSurface(d.s);
            }
            SDL_UnlockSurface(out.pixels);
            out.atX = cover.x0;
            out.atY = cover.y0;
        }
    }
    for (const Drawn& d : drawn) SDL_FreeSurface(d.s);
    return out;
}

// A box's side in pixels, within what a picture could ever be.
int pixelsOf(float points, float pixelScale) {
    // The cap comes before rounding so that a huge box still fits an int; negative and NaN sizes
    // fail the test and give 0.
    const float px = points * pixelScale;
    return px > 0 ? int(std::lround(std::min(px, 16777216.0f))) : 0;
}

}  // namespace

struct TextField::Cache {
    // What the texture was made from.
    std::uint64_t revision = 0;
    float pixelScale = 0;
    SDL_Renderer* renderer = nullptr;
    // Tells "not tried yet" from "tried, nothing to draw", so a blank text or an unusable font is
    // not laid out again every frame.
    bool made = false;
    TexturePtr tex;  // null: nothing to draw
    float atX = 0, atY = 0;
};

TextField::TextField(float w, float h, std::string text, std::string fontFamily, float size,
                     std::uint32_t rgb)
    : w_(w),
      h_(h),
      text_(std::move(text)),
      font_(std::move(fontFamily)),
      size_(size),
      color_(rgb & 0xFFFFFF) {}

// Defaulted here, below the definition of Cache, so the code that destroys cache_ sees the
// complete type.
TextField::~TextField() = default;

// The new revision makes the next render rebuild the texture. Setters return before this when the
// value is unchanged, so setting the same text every frame costs no layout.
void TextField::changed() {
    ++revision_;
    markDirty();
}

void TextField::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    changed();
}

void TextField::setFont(std::string family) {
    if (family == font_) return;
    font_ = std::move(family);
    changed();
}

void TextField::setFontSize(float s) {
    if (s == size_) return;
    size_ = s;
    changed();
}

void TextField::setColor(std::uint32_t rgb) {
    // Masked before comparing, so 0xFF112233 and 0x112233 count as the same colour.
    rgb &= 0xFFFFFF;
    if (rgb == color_) return;
    color_ = rgb;
    changed();
}

void TextField::setHAlign(HAlign a) {
    if (a == h_align_) return;
    h_align_ = a;
    changed();
}

void TextField::setVAlign(VAlign a) {
    if (a == v_align_) return;
    v_align_ = a;
    changed();
}

Rect TextField::localBounds() const {
    return {0, 0, w_, h_};
}

DisplayObject* TextField::hitTest(Point local) {
    return DisplayObject::hitTest(local);
}

// Lays the text out afresh on each call, without the cache. Ink comes back in the field's own
// units: at scale 2, pixels 10 to 50 become x 5 and width 20. Empty text, an empty box or no
// usable font gives a default layout.
TextLayout TextField::layout(float pixelScale) const {
    if (!(pixelScale > 0)) pixelScale = 1;
    if (text_.empty() || w_ <= 0 || h_ <= 0) return {};
    TTF_Font* font = fontFor(font_, std::max(1, int(std::lround(size_ * pixelScale))));
    if (!font) return {};
    LaidOut l = layOut(font, text_, pixelsOf(w_, pixelScale), pixelsOf(h_, pixelScale), h_align_,
                       v_align_, color_, false);
    TextLayout out = l.info;
    if (!l.ink.empty())
        out.ink = {l.ink.x0 / pixelScale, l.ink.y0 / pixelScale, (l.ink.x1 - l.ink.x0) / pixelScale,
                   (l.ink.y1 - l.ink.y0) / pixelScale};
    return out;
}

void TextField::render(Renderer& r, const Matrix& parentToStage, float parentAlpha) {
    const float a = parentAlpha * alpha();
    if (!visible() || !(a > 0) || text_.empty() || w_ <= 0 || h_ <= 0 || !r.sdl()) return;

    // Drawn at the screen's pixel density, so scaled-up stages keep sharp letters.
    float pixelScale = float(r.viewport().w) / r.stageWidth();
    if (!(pixelScale > 0)) pixelScale = 1;
    if (!cache_) cache_ = std::make_unique<Cache>();
    Cache& c = *cache_;
    // Alpha and position are not part of the test, since they are applied at drawing time: fading
    // or moving a field reuses its texture. The renderer is, because an SDL texture belongs to the
    // renderer that made it.
    if (!c.made || c.renderer != r.sdl() || c.revision != revision_ || c.pixelScale != pixelScale) {
        c.made = true;
        c.renderer = r.sdl();
        c.revision = revision_;
        c.pixelScale = pixelScale;
        // Dropped before the attempt, so a failed rebuild draws nothing rather than the old text.
        c.tex.reset();
        const int px = std::max(1, int(std::lround(size_ * pixelScale)));
        if (TTF_Font* font = fontFor(font_, px)) {
            LaidOut l = layOut(font, text_, pixelsOf(w_, pixelScale), pixelsOf(h_, pixelScale),
                               h_align_, v_align_, color_, true);
            if (l.pixels) {
                auto made = makeTexture(r, l.pixels, "text");
                SDL_FreeSurface(l.pixels);
                if (made->source) {
                    // The scale is set on a copy, leaving the texture returned by makeTexture as
                    // it was. It brings the size back from pixels to the field's units, matching
                    // atX and atY below.
                    auto t = std::make_shared<Texture>(*made);
                    t->scale = pixelScale;
                    c.tex = t;
                    c.atX = l.atX / pixelScale;
                    c.atY = l.atY / pixelScale;
                }
            }
        }
    }
    if (!c.tex) return;

    // The picture covers the lines' part of the box and nothing outside it.
    const Texture& t = *c.tex;
    const float x0 = c.atX, y0 = c.atY, x1 = x0 + t.width(), y1 = y0 + t.height();
    const Matrix m = parentToStage * transformationMatrix();
    // Clockwise from the top left, each corner taken through the field's own transformation and
    // then its parent's, so rotation and skew carry over to the picture.
    const Point corners[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}),
                              m.apply({x0, y1})};
    r.drawTexture(t, corners, a, true, 0xFFFFFF);
}

}  // namespace eng
