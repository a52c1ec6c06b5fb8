/*
 * Copies chosen rectangles of the back buffer to an X11 window through GLX when OpenGL runs on the
 * CPU. forRenderer() goes through a chain of checks and gives null at the first that fails. Only
 * after the last does it build the object, with the display, window and functions it found, and
 * show() then uses these without checking again. Builds without SDL's X11 driver get null.
 */
#include "partcopy.h"

#include <SDL_syswm.h>

#include <cstring>
#include <string>

#include "trace.h"

namespace eng {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

class GlxPartCopy : public PartCopy {
  public:
    using Copy = void (*)(Display*, Window, int, int, int, int);
    using Flush = void (*)();
    GlxPartCopy(Display* d, Window w, Copy copy, Flush flush)
        : display_(d), window_(w), copy_(copy), flush_(flush) {}

    void show(SDL_Renderer* r, const SDL_Rect* parts, int count) override {
        // SDL queues its drawing, so the queue goes to OpenGL first and OpenGL is flushed next;
        // copying earlier could show rectangles without their latest drawing.
        SDL_RenderFlush(r);
        flush_();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        // GL counts rows from the bottom.
        for (int i = 0; i < count; ++i)
            copy_(display_, window_, parts[i].x, h - parts[i].y - parts[i].h, parts[i].w,
                  parts[i].h);
    }

  private:
    Display* display_;
    Window window_;
    Copy copy_;
    Flush flush_;
};

bool contains(const char* text, const char* word) {
    return text && std::strstr(text, word) != nullptr;
}

}  // namespace

std::unique_ptr<PartCopy> PartCopy::forRenderer(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name) != "opengl")
        return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(r);
    SDL_SysWMinfo wm;
    // SDL requires the version to be filled in before SDL_GetWindowWMInfo().
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11)
        return nullptr;
    // glGetString answers for the current context, so that must be this window's.
    if (!SDL_GL_GetCurrentContext() || SDL_GL_GetCurrentWindow() != window) return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    using Extensions = const char* (*)(Display*, int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto extensions =
        reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<GlxPartCopy::Copy>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    auto flush = reinterpret_cast<GlxPartCopy::Flush>(SDL_GL_GetProcAddress("glFlush"));
    if (!getString || !extensions || !copy || !flush) return nullptr;
    const char* renderer = reinterpret_cast<const char*>(getString(kGlRenderer));
    // A GPU draws for next to nothing and shows whole frames in step with the screen.
    if (!contains(renderer, "llvmpipe") && !contains(renderer, "softpipe") &&
        !contains(renderer, "swrast"))
        return nullptr;
    Display* display = wm.info.x11.display;
    // GLX can return an address for a function it does not support, so only the extension string
    // settles it.
    if (!contains(extensions(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    trace(std::string("renderer: ") + renderer + ", showing the changed parts of frames alone");
    return std::make_unique<GlxPartCopy>(display, wm.info.x11.window, copy, flush);
}

#else

std::unique_ptr<PartCopy> PartCopy::forRenderer(SDL_Renderer*) {
    return nullptr;
}

#endif

}  // namespace eng
