#pragma once
// Draws transformed, alpha-blended textured quads and solid shapes on an SDL_Renderer
// (GPU-accelerated in a window, the software renderer headless). Stage points are
// mapped to pixels by the viewport set for the current target.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geom.h"
#include "texture.h"

namespace eng {

class PartCopy;

struct Viewport {
    int x = 0, y = 0, w = 800, h = 480;
    bool operator==(const Viewport&) const = default;
};

// The stage-fit rule: an 800 by 480 stage on a W by H screen (pixels).
Viewport fitStage(int screenW, int screenH);

class Renderer {
  public:
    explicit Renderer(SDL_Renderer* r, float stageW = 800, float stageH = 480);
    ~Renderer();
    SDL_Renderer* sdl() const { return r_; }

    void setViewport(const Viewport& v);
    const Viewport& viewport() const { return vp_; }
    float stageWidth() const { return stageW_; }
    float stageHeight() const { return stageH_; }

    // Begins a frame: clears the whole target black (the bars) and the stage area.
    void beginFrame(std::uint32_t stageRgb = 0x000000);
    void endFrame();  // presents

    // corners: top-left, top-right, bottom-right, bottom-left, in stage points. An opaque
    // texture at full alpha replaces what lies beneath instead of being blended over it.
    void drawTexture(const Texture& t, const Point corners[4], float alpha, bool smoothing,
                     std::uint32_t tint = 0xFFFFFF, bool opaque = false);
    void drawSolid(const Point corners[4], std::uint32_t rgb, float alpha);
    void drawPolygon(const std::vector<Point>& stagePts, std::uint32_t rgb, float alpha);

    // Drawing until the matching popClip() is cut to this rectangle of stage points (within
    // the clip already set).
    void pushClip(const Rect& stageRect);
    void popClip();

    // Redirects drawing into a target texture (stage points map to its pixels by `scale`)
    // and back to the screen with nullptr.
    void setTarget(SDL_Texture* target, float scale = 1.0f);

    // Copies the stage area of the current screen target into an RGBA surface (caller frees).
    SDL_Surface* readStage();

    // ---- frames for the screen ----
    // A frame is first listed, then drawn: comparing its list of draws with the frame on the
    // screen gives the parts that differ. Where the screen keeps its pixels between frames,
    // only those parts are drawn again over black (and, where a part of the window can be
    // shown alone, only they are shown); a frame that differs nowhere is neither drawn nor
    // shown. How the screen keeps its pixels:
    enum class Screen {
        Swapped,  // not at all: every frame is drawn whole and swapped in (a GPU)
        Kept,     // the software renderer's picture in memory
        // a software OpenGL on X11: the back buffer stays as drawn and a part of it can be
        // copied to the window alone, so a small change costs a small part of the pixels
        KeptShownInParts,
    };
    Screen screen() const { return screen_; }
    // Whether a frame is drawn in parts where the screen keeps its pixels: by default only
    // on a software OpenGL. SDL's software renderer cuts a scaled copy by a clip a pixel off
    // from the same copy drawn whole, so it draws whole frames unless asked (with pictures
    // drawn at their own size it is exact).
    void setDrawsParts(bool on) { drawsParts_ = on; }
    bool drawsParts() const { return drawsParts_ && screen_ != Screen::Swapped; }
    // Begins listing a frame for the screen: the draws until showFrame() are kept, not drawn.
    void listFrame();
    // Draws the listed frame: whole when `whole` (or nothing is known of the screen), else
    // the parts that differ from the frame drawn before, and shows it. False when nothing
    // differed, so nothing was drawn.
    bool showFrame(bool whole);
    // The stage pixels the last showFrame() drew again (all of them for a whole frame).
    long lastPixelsDrawn() const { return lastPixels_; }

  private:
    struct Draw {
        SDL_Texture* tex = nullptr;  // null: a solid colour
        std::uint64_t pixels = 0;    // the texture's pixelsId()
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        int v0 = 0, nv = 0, i0 = 0, ni = 0;  // in the frame's vertices and indices
        bool clipped = false;
        SDL_Rect clip{0, 0, 0, 0};   // pixels, when clipped
        SDL_Rect box{0, 0, 0, 0};    // the pixels it may touch, within the stage and the clip
        SDL_Rect cover{0, 0, 0, 0};  // the pixels it surely replaces (an unblended rectangle)
    };
    struct Frame {
        std::vector<Draw> draws;
        std::vector<SDL_Vertex> verts;
        std::vector<int> idx;  // per draw, from its first vertex
        Viewport vp;
        void clear();
    };
    void submit(SDL_Texture* tex, std::uint64_t pixels, SDL_BlendMode blend, SDL_ScaleMode scale,
                const SDL_Vertex* v, int nv, const int* idx, int ni);
    void issue(const Frame& f, const Draw& d, const SDL_Rect& within);
    void applyClip();
    void useScaleMode(SDL_Texture* tex, SDL_ScaleMode scale);
    // True when a listed draw replaces every pixel of `part`; `first` is the last such draw
    // (what lies beneath it is not seen), else 0.
    bool hiddenBelow(const SDL_Rect& part, std::size_t& first) const;
    bool same(const Draw& a, const Frame& fa, const Draw& b, const Frame& fb) const;
    std::vector<SDL_Rect> changedParts() const;
    void clearScreen();
    void showParts(const std::vector<SDL_Rect>& parts);
    void detectScreen();

    SDL_Renderer* r_;
    float stageW_, stageH_;
    Viewport vp_;
    SDL_Texture* target_ = nullptr;
    float targetScale_ = 1;
    Screen screen_ = Screen::Swapped;
    bool drawsParts_ = false;
    bool listing_ = false;
    bool shownKnown_ = false;  // shown_ is what the screen holds
    Frame listed_, shown_;
    std::vector<SDL_Rect> clips_;   // pixels of the target drawn now, innermost last
    bool clippedAway_ = false;      // drawing at once inside an empty clip
    SDL_Rect clipSet_{0, 0, 0, 0};  // the clip given to SDL while a listed frame is drawn
    long lastPixels_ = 0;
    int swappedW_ = -1, swappedH_ = -1;   // the window's size at its last swap
    std::unique_ptr<PartCopy> partCopy_;  // the window system's way of showing parts alone
    SDL_Point toPixel(Point p) const;
    float sx() const;
    float sy() const;
    float ox() const;
    float oy() const;
};

}  // namespace eng
