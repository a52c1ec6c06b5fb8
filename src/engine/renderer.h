#pragma once
// Draws transformed, alpha-blended textured quads and solid shapes on an SDL_Renderer
// (GPU-accelerated in a window, the software renderer headless). Stage points are
// mapped to pixels by the viewport set for the current target.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "geom.h"
#include "texture.h"

namespace eng {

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

    // Redirects drawing into a target texture (stage points map to its pixels by `scale`)
    // and back to the screen with nullptr.
    void setTarget(SDL_Texture* target, float scale = 1.0f);

    // Copies the stage area of the current screen target into an RGBA surface (caller frees).
    SDL_Surface* readStage();

  private:
    SDL_Renderer* r_;
    float stageW_, stageH_;
    Viewport vp_;
    SDL_Texture* target_ = nullptr;
    float targetScale_ = 1;
    SDL_Point toPixel(Point p) const;
    float sx() const;
    float sy() const;
    float ox() const;
    float oy() const;
};

}  // namespace eng
