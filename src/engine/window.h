#pragma once
// Where the window goes on the desktop: its place in a window, and what it really covers.
#include <SDL.h>

namespace eng {

// The frame a window manager draws around a window's client area (all 0 without one).
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The client area of a window that shows a stageW by stageH stage: the stage's own size when
// the window with its frame fits inside `usable` (the display without its panels), otherwise
// scaled down to fit, keeping the stage's proportions; centred in `usable`. An empty `usable`
// (the display could not be asked) gives the stage's own size at its origin.
SDL_Rect windowedPlace(int stageW, int stageH, const SDL_Rect& usable, const WindowFrame& frame);

// True when the window, its frame included, lies wholly inside `usable`.
bool fitsInside(const SDL_Rect& client, const WindowFrame& frame, const SDL_Rect& usable);

// What the window really covers on the screen, asked of the display server: SDL's own figures
// can be wrong (on X11 without a window manager, a full-screen request changes SDL's idea of
// the window's size but not the window). False where the server cannot be asked (not X11).
bool windowOnScreen(SDL_Window* window, SDL_Rect& out);

// The frame around the window as the window manager last told it (all 0 when unknown).
WindowFrame windowFrame(SDL_Window* window);

}  // namespace eng
