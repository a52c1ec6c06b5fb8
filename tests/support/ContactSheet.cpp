/*
 * Draws the shots into a fixed grid on one surface, row by row, then saves it. A picture that
 * fails only clears the result flag, so later shots keep their cells.
 */
#include "ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

bool writeContactSheet(const std::vector<ContactShot>& shots, const std::string& fontPath,
                       const std::string& out) {
    constexpr int kCols = 3, kW = 400, kH = 240, kLabel = 24, kGap = 8;
    // Rounds up: 7 shots give (7 + 2) / 3 = 3 rows; none give 0 rows and a sheet 8 pixels high.
    const int rows = int(shots.size() + kCols - 1) / kCols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kCols * (kW + kGap) + kGap,
                                                        rows * (kH + kLabel + kGap) + kGap, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return false;
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x17, 0x12, 0x2a));
    const bool ttf = TTF_WasInit() || TTF_Init() == 0;
    TTF_Font* font = ttf ? TTF_OpenFont(fontPath.c_str(), 15) : nullptr;
    bool ok = true;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // Index 4 is column 1, row 1: x = 8 + 408 = 416, y = 8 + 272 = 280.
        const SDL_Rect to{kGap + int(i % kCols) * (kW + kGap),
                          kGap + int(i / kCols) * (kH + kLabel + kGap), kW, kH};
        if (SDL_Surface* pic = IMG_Load(shots[i].picture.c_str())) {
            // The blit writes the clipped rectangle back, so it gets a copy and the label still
            // goes by the whole cell.
            SDL_Rect at = to;
            SDL_BlitScaled(pic, nullptr, sheet, &at);
            SDL_FreeSurface(pic);
        } else {
            ok = false;
        }
        if (!font) continue;
        if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, shots[i].label.c_str(),
                                                       SDL_Color{255, 216, 128, 255})) {
            SDL_Rect at{to.x + 6, to.y + kH + 3, text->w, text->h};
            SDL_BlitSurface(text, nullptr, sheet, &at);
            SDL_FreeSurface(text);
        }
    }
    if (font) TTF_CloseFont(font);
    // The save stands first in the && so that it runs even after a picture failed.
    ok = IMG_SavePNG(sheet, out.c_str()) == 0 && ok;
    SDL_FreeSurface(sheet);
    return ok;
}
