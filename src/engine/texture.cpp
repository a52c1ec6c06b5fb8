#include "texture.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "renderer.h"
#include "trace.h"

namespace eng {

// SDL frees every texture of a renderer when the renderer goes, but a picture may hold
// its texture longer than that. Textures made here are remembered with their renderer, so
// that a texture whose renderer is gone is never handed back to SDL.
namespace detail {
namespace {
std::mutex g_mutex;
std::map<SDL_Texture*, SDL_Renderer*> g_textures;
std::set<SDL_Renderer*> g_renderers;
}  // namespace

void registerTexture(SDL_Texture* tex, SDL_Renderer* owner) {
    if (!tex) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_textures[tex] = owner;
}

void rendererCreated(SDL_Renderer* r) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_renderers.insert(r);
}

void rendererDestroyed(SDL_Renderer* r) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_renderers.erase(r);
    for (auto it = g_textures.begin(); it != g_textures.end();) {
        if (it->second == r)
            it = g_textures.erase(it);
        else
            ++it;
    }
}

bool rendererAlive(SDL_Renderer* r) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_renderers.count(r) > 0;
}

// True when the caller should destroy the texture (its renderer still lives).
bool releaseTexture(SDL_Texture* tex) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_textures.find(tex);
    if (it != g_textures.end()) {
        g_textures.erase(it);
        return true;
    }
    // Not made through this file: destroy it while any renderer is alive.
    return !g_renderers.empty();
}
}  // namespace detail

std::size_t liveTextureCount() {
    std::lock_guard<std::mutex> lock(detail::g_mutex);
    return detail::g_textures.size();
}

namespace {
std::atomic<std::size_t> g_residentBytes{0};
std::atomic<std::uint64_t> g_framesOfDraws{1};

std::atomic<std::uint64_t> g_nextPixelsId{1};

// A picture with no way to be transparent: no alpha, no palette, no colour key.
bool withoutTransparency(SDL_Surface* s) {
    const Uint32 f = s->format->format;
    return !SDL_ISPIXELFORMAT_ALPHA(f) && !SDL_ISPIXELFORMAT_INDEXED(f) && !SDL_HasColorKey(s);
}

std::size_t bytesOf(int w, int h) {
    return std::size_t(w > 0 ? w : 0) * std::size_t(h > 0 ? h : 0) * 4;
}
}  // namespace

std::size_t textureBytesInUse() {
    return g_residentBytes.load();
}

namespace {
// A texture of the surface's pixels, sent a strip of rows at a time: a surface in a format
// the renderer does not take is converted strip by strip, never as a whole copy.
SDL_Texture* textureOf(SDL_Renderer* r, SDL_Surface* s) {
    if (s->format->palette || SDL_HasColorKey(s) || SDL_MUSTLOCK(s))
        return SDL_CreateTextureFromSurface(r, s);
    SDL_Texture* tex =
        SDL_CreateTexture(r, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (!tex) return SDL_CreateTextureFromSurface(r, s);
    const int rows = std::max(1, (256 * 1024) / std::max(1, s->pitch));
    for (int y = 0; y < s->h; y += rows) {
        const SDL_Rect strip{0, y, s->w, std::min(rows, s->h - y)};
        if (SDL_UpdateTexture(tex, &strip, static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                              s->pitch) != 0) {
            SDL_DestroyTexture(tex);
            return nullptr;
        }
    }
    return tex;
}
}  // namespace

TextureSource::TextureSource(SDL_Texture* tex, int w, int h, bool opaque)
    : tex_(tex), w_(w), h_(h), pixelsId_(g_nextPixelsId++), opaque_(opaque) {
    if (tex_) g_residentBytes += bytesOf(w_, h_);
}

TextureSource::TextureSource(SDL_Renderer* renderer, Loader loader, int w, int h, Filler filler)
    : tex_(nullptr),
      w_(w),
      h_(h),
      renderer_(renderer),
      loader_(std::move(loader)),
      filler_(std::move(filler)),
      pixelsId_(g_nextPixelsId++) {}

void TextureSource::changed() {
    pixelsId_ = g_nextPixelsId++;
}

TextureSource::~TextureSource() {
    destroy();
}

void TextureSource::destroy() const {
    if (!tex_) return;
    if (detail::releaseTexture(tex_)) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    g_residentBytes -= bytesOf(w_, h_);
}

void TextureSource::beginFrameOfDraws() {
    ++g_framesOfDraws;
}

std::uint64_t TextureSource::framesOfDraws() {
    return g_framesOfDraws.load();
}

SDL_Texture* TextureSource::sdl() const {
    lastDrawn_ = g_framesOfDraws.load(std::memory_order_relaxed);
    if (tex_ || !loader_ || failed_) return tex_;
    if (!renderer_ || !detail::rendererAlive(renderer_)) return nullptr;
    if (filler_) {
        if (!fill()) failed_ = true;
        return tex_;
    }
    SDL_Surface* s = loader_();
    if (!s) {
        failed_ = true;
        return nullptr;
    }
    make(s);
    SDL_FreeSurface(s);
    return tex_;
}

bool TextureSource::adopt(SDL_Surface* surface) {
    if (tex_ || !loader_ || failed_ || !surface) return false;
    if (!renderer_ || !detail::rendererAlive(renderer_)) return false;
    lastDrawn_ = g_framesOfDraws.load(std::memory_order_relaxed);
    return make(surface);
}

// Makes the SDL texture of an on-demand source from `s`; on failure the source is marked
// failed, so that it is not tried again.
bool TextureSource::make(SDL_Surface* s) const {
    if (s->w != w_ || s->h != h_) {
        trace("texture: the picture changed size on disk (" + std::to_string(s->w) + " by " +
              std::to_string(s->h) + ", not " + std::to_string(w_) + " by " + std::to_string(h_) +
              ")");
        failed_ = true;
        return false;
    }
    if (!keep(textureOf(renderer_, s))) {
        failed_ = true;
        return false;
    }
    opaque_ = withoutTransparency(s);
    return true;
}

// An on-demand source with a filler: an empty texture, filled from the file.
bool TextureSource::fill() const {
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w_, h_);
    if (!tex) {
        trace(std::string("texture: ") + SDL_GetError());
        return false;
    }
    if (!filler_(tex)) {
        SDL_DestroyTexture(tex);
        return false;
    }
    return keep(tex);
}

// Takes `tex` as the source's texture; false (traced) when SDL gave none.
bool TextureSource::keep(SDL_Texture* tex) const {
    if (!tex) {
        trace(std::string("texture: ") + SDL_GetError());
        return false;
    }
    tex_ = tex;
    SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    detail::registerTexture(tex_, renderer_);
    g_residentBytes += bytesOf(w_, h_);
    return true;
}

void TextureSource::release() {
    if (loader_) destroy();
}

TexturePtr makeTexture(Renderer& renderer, SDL_Surface* surface, const std::string& name) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    if (!surface) {
        trace("texture " + name + ": no picture");
        return t;
    }
    t->region = {0, 0, surface->w, surface->h};
    SDL_Texture* tex = textureOf(renderer.sdl(), surface);
    if (!tex) {
        trace("texture " + name + ": " + SDL_GetError());
        return t;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    detail::registerTexture(tex, renderer.sdl());
    t->source =
        std::make_shared<TextureSource>(tex, surface->w, surface->h, withoutTransparency(surface));
    return t;
}

TexturePtr makeOnDemandTexture(Renderer& renderer, TextureSource::Loader loader, int w, int h,
                               const std::string& name, TextureSource::Filler filler) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->region = {0, 0, w, h};
    t->source =
        std::make_shared<TextureSource>(renderer.sdl(), std::move(loader), w, h, std::move(filler));
    return t;
}

TexturePtr makePlaceholder(Renderer& renderer, const std::string& name, int w, int h) {
    w = w > 0 ? w : 64;
    h = h > 0 ? h : 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        trace("placeholder " + name + ": " + SDL_GetError());
        auto t = std::make_shared<Texture>();
        t->name = name;
        t->placeholder = true;
        t->region = {0, 0, w, h};
        return t;
    }
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    const int cell = 8;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = ((x / cell + y / cell) % 2) ? black : magenta;
    }
    auto made = makeTexture(renderer, s, name);
    SDL_FreeSurface(s);
    auto t = std::make_shared<Texture>(*made);
    t->placeholder = true;
    return t;
}

TexturePtr makeSubTexture(const TexturePtr& parent, const std::string& name, SDL_Rect region,
                          bool hasFrame, Rect frame) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    if (!parent) return t;
    t->source = parent->source;
    t->placeholder = parent->placeholder;
    t->scale = parent->scale;
    t->region = {parent->region.x + region.x, parent->region.y + region.y, region.w, region.h};
    t->hasFrame = hasFrame;
    t->frame = frame;
    return t;
}

}  // namespace eng
