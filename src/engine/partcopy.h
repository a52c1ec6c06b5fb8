#pragma once
// Showing parts of a window alone: on X11 with a software OpenGL (Mesa's llvmpipe and its
// kin), where every pixel drawn and shown costs CPU, the back buffer can be copied to the
// window a rectangle at a time (GLX_MESA_copy_sub_buffer), leaving the back buffer as
// drawn: once a frame has been drawn whole and shown so, the back buffer holds the frame on
// show and a change can be drawn and shown alone. (A swap is needed only to give the back
// buffer a new size.)
#include <SDL.h>

#include <memory>

namespace eng {

class PartCopy {
  public:
    // Null unless the renderer draws a window in a software OpenGL that can do this.
    static std::unique_ptr<PartCopy> forRenderer(SDL_Renderer* r);
    virtual ~PartCopy() = default;
    // Shows these rectangles of the back buffer (window pixels, from the top left) once
    // everything drawn so far has been done.
    virtual void show(SDL_Renderer* r, const SDL_Rect* parts, int count) = 0;
};

}  // namespace eng
