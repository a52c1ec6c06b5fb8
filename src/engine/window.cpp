/*
 * Works out where the client area goes on the desktop and reads back what the window covers. The
 * first two functions are plain arithmetic on client, frame and usable rectangles; the last two
 * ask X11 and SDL, and report failure as false or as an all-zero frame.
 */
#include "window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace eng {

SDL_Rect windowedPlace(int stageW, int stageH, const SDL_Rect& usable, const WindowFrame& frame) {
    stageW = std::max(1, stageW);
    stageH = std::max(1, stageH);
    if (usable.w <= 0 || usable.h <= 0) return SDL_Rect{usable.x, usable.y, stageW, stageH};
    // At least 1, even when the frame is larger than the display; long long keeps the products
    // below from overflowing int.
    const long long availW = std::max(1, usable.w - frame.left - frame.right);
    const long long availH = std::max(1, usable.h - frame.top - frame.bottom);
    long long w = stageW, h = stageH;
    if (w > availW || h > availH) {
        // The tighter side takes the whole room; the other follows the stage's proportions.
        if (availW * stageH <= availH * stageW) {
            w = availW;
            h = std::max(1LL, availW * stageH / stageW);
        } else {
            // Stage 1920 by 1080, usable 1920 by 1040 at 0,0, top frame 40: the room is 1920 by
            // 1000, so h is 1000, w is 1777, and the client area lands at 71,40.
            h = availH;
            w = std::max(1LL, availH * stageW / stageH);
        }
    }
    return SDL_Rect{int(usable.x + frame.left + (availW - w) / 2),
                    int(usable.y + frame.top + (availH - h) / 2), int(w), int(h)};
}

bool fitsInside(const SDL_Rect& client, const WindowFrame& frame, const SDL_Rect& usable) {
    const long long left = client.x - frame.left, top = client.y - frame.top;
    const long long right = (long long)client.x + client.w + frame.right;
    const long long bottom = (long long)client.y + client.h + frame.bottom;
    // Edges that just touch count as inside.
    return left >= usable.x && top >= usable.y && right <= (long long)usable.x + usable.w &&
           bottom <= (long long)usable.y + usable.h;
}

bool windowOnScreen(SDL_Window* window, SDL_Rect& out) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in beforehand.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* d = info.info.x11.display;
    const ::Window xw = info.info.x11.window;
    XWindowAttributes a;
    if (!d || !XGetWindowAttributes(d, xw, &a)) return false;
    int x = 0, y = 0;
    ::Window child = 0;
    // The attributes give a position relative to the parent window, which may be the window
    // manager's frame; translating 0,0 to the root gives the place on the screen.
    if (!XTranslateCoordinates(d, xw, a.root, 0, 0, &x, &y, &child)) return false;
    out = SDL_Rect{x, y, a.width, a.height};
    return true;
}

WindowFrame windowFrame(SDL_Window* window) {
    WindowFrame f;
    if (!window || SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right) != 0)
        return WindowFrame{};
    return f;
}

}  // namespace eng
