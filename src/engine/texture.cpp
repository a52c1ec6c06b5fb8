#include "texture.h"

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

TextureCount liveTextures() {
    std::lock_guard<std::mutex> lock(detail::g_mutex);
    TextureCount c;
    for (const auto& [tex, owner] : detail::g_textures) {
        int w = 0, h = 0;
        if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) continue;
        ++c.textures;
        c.bytes += std::size_t(w) * std::size_t(h) * 4;
    }
    return c;
}

TextureSource::~TextureSource() {
    if (tex_ && detail::releaseTexture(tex_)) SDL_DestroyTexture(tex_);
}

TexturePtr makeTexture(Renderer& renderer, SDL_Surface* surface, const std::string& name) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    if (!surface) {
        trace("texture " + name + ": no picture");
        return t;
    }
    t->region = {0, 0, surface->w, surface->h};
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer.sdl(), surface);
    if (!tex) {
        trace("texture " + name + ": " + SDL_GetError());
        return t;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    detail::registerTexture(tex, renderer.sdl());
    t->source = std::make_shared<TextureSource>(tex, surface->w, surface->h);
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
