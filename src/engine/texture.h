#pragma once
// Textures: a GPU picture (shared), a region of it, and an optional trim frame.
// A picture showing a texture holds a shared pointer, so removing the texture from the
// asset manager never leaves a picture on freed memory.
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>

#include "geom.h"

namespace eng {

class Renderer;

// Owns one SDL_Texture; destroyed when the last Texture using it goes.
class TextureSource {
  public:
    TextureSource(SDL_Texture* tex, int w, int h) : tex_(tex), w_(w), h_(h) {}
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;
    SDL_Texture* sdl() const { return tex_; }
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    SDL_Texture* tex_;
    int w_, h_;
};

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
// The visible stand-in for a missing picture: a magenta and black checker of the given size.
TexturePtr makePlaceholder(Renderer& renderer, const std::string& name, int w = 64, int h = 64);
// The SDL textures alive now and the bytes of their pixels (four a pixel).
struct TextureCount {
    std::size_t textures = 0, bytes = 0;
};
TextureCount liveTextures();

// A region of another texture (atlas sub-texture).
TexturePtr makeSubTexture(const TexturePtr& parent, const std::string& name, SDL_Rect region,
                          bool hasFrame = false, Rect frame = {});

}  // namespace eng
