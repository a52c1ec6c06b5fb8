#pragma once
// Textures: a GPU picture (shared), a region of it, and an optional trim frame.
// A picture showing a texture holds a shared pointer, so removing the texture from the
// asset manager never leaves a picture on freed memory.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "geom.h"

namespace eng {

class Renderer;

// Owns one SDL_Texture; destroyed when the last Texture using it goes. An on-demand
// source keeps only its size and a way to decode its picture: the SDL texture is made when
// it is first drawn and can be given back with release(), to be made again when needed.
class TextureSource {
  public:
    using Loader = std::function<SDL_Surface*()>;  // a new surface, or null (traced by it)
    // Fills a new w by h texture of SDL_PIXELFORMAT_RGBA32 straight from the picture's file,
    // a few rows at a time, so that no whole decoded copy is ever made; false (traced by it)
    // when the file does not give its pixels.
    using Filler = std::function<bool(SDL_Texture*)>;
    // `opaque`: see opaque().
    TextureSource(SDL_Texture* tex, int w, int h, bool opaque = false);
    // `filler`, when given, makes the texture in place of `loader` when it is first drawn.
    TextureSource(SDL_Renderer* renderer, Loader loader, int w, int h, Filler filler = {});
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;
    // Makes an on-demand texture that is not resident (null when that fails).
    SDL_Texture* sdl() const;
    int width() const { return w_; }
    int height() const { return h_; }
    bool onDemand() const { return bool(loader_); }
    bool resident() const { return tex_ != nullptr; }
    // On-demand sources: destroys the SDL texture; the next sdl() makes it again.
    void release();
    // Names these pixels: no two sources (nor one source before and after changed()) share
    // a number, so a frame drawing the same number of the same region draws the same.
    std::uint64_t pixelsId() const { return pixelsId_; }
    // The pixels were drawn again (a render texture).
    void changed();
    // Made from a picture without transparency (a JPEG): drawn at full alpha, it replaces
    // what lies beneath.
    bool opaque() const { return opaque_; }
    // The frame in which the texture was last drawn (see beginFrameOfDraws), or made.
    std::uint64_t lastDrawn() const { return lastDrawn_; }
    // Counts the frames drawn: a frame begins here.
    static void beginFrameOfDraws();
    static std::uint64_t framesOfDraws();
    // On-demand sources that are not resident: makes the SDL texture from pixels decoded
    // ahead of the first draw (the surface stays the caller's). False when the source is
    // resident already, has failed, or the surface does not fit it.
    bool adopt(SDL_Surface* surface);

  private:
    void destroy() const;
    bool make(SDL_Surface* surface) const;
    bool fill() const;
    bool keep(SDL_Texture* tex) const;
    mutable SDL_Texture* tex_;
    int w_, h_;
    SDL_Renderer* renderer_ = nullptr;
    Loader loader_;
    Filler filler_;
    mutable bool failed_ = false;  // the loader or SDL failed: not tried again
    std::uint64_t pixelsId_;
    mutable bool opaque_ = false;
    mutable std::uint64_t lastDrawn_ = 0;
};

// Bytes of every resident texture of the game (four per pixel), render targets included.
std::size_t textureBytesInUse();
// How many SDL textures are alive now.
std::size_t liveTextureCount();

struct Texture {
    std::string name;
    std::shared_ptr<TextureSource> source;
    SDL_Rect region{0, 0, 0, 0};  // the pixels within the source
    // Trim frame as in an atlas description: where the region sits inside the untrimmed
    // picture (frame.x and frame.y are zero or negative) and the untrimmed size.
    // hasFrame false: the region is the whole picture.
    bool hasFrame = false;
    Rect frame;
    bool placeholder = false;  // stands in for a file that failed to load
    float scale = 1;           // pixels per point (render textures below full size)

    float width() const { return hasFrame ? frame.w : float(region.w) / scale; }
    float height() const { return hasFrame ? frame.h : float(region.h) / scale; }
};

using TexturePtr = std::shared_ptr<const Texture>;

// A whole-surface texture; nullptr source when SDL fails (traced).
TexturePtr makeTexture(Renderer& renderer, SDL_Surface* surface, const std::string& name);
// A texture of an on-demand source of the given size (see TextureSource).
TexturePtr makeOnDemandTexture(Renderer& renderer, TextureSource::Loader loader, int w, int h,
                               const std::string& name, TextureSource::Filler filler = {});
// The visible stand-in for a missing picture: a magenta and black checker of the given size.
TexturePtr makePlaceholder(Renderer& renderer, const std::string& name, int w = 64, int h = 64);
// A region of another texture (atlas sub-texture).
TexturePtr makeSubTexture(const TexturePtr& parent, const std::string& name, SDL_Rect region,
                          bool hasFrame = false, Rect frame = {});

}  // namespace eng
