#pragma once
// A part of a PNG or JPEG picture, decoded a row at a time: only one row of the whole
// picture is held at once, and decoding stops at the part's last row, so cutting a frame out
// of a sheet never makes a decoded copy of the sheet.
#include <SDL.h>

#include <string>
#include <vector>

namespace eng {

enum class PartDecode {
    Done,     // `out` holds the part
    Bad,      // the file is broken, or the part does not lie inside it (`error` says which)
    Unsuited  // not a kind read by rows (another format, an interlaced PNG, a CMYK JPEG)
};

// The part `part` of the picture in `bytes` as a new SDL_PIXELFORMAT_RGBA32 surface.
PartDecode decodePicturePart(const std::vector<unsigned char>& bytes, const SDL_Rect& part,
                             SDL_Surface*& out, std::string& error);

}  // namespace eng
