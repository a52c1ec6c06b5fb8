/*
 * Cuts one rectangle out of a PNG or JPEG held in memory. decodePicturePart() picks the decoder by
 * the file's first bytes; each decoder reads the header, checks the rectangle with fits(), then
 * reads rows into one buffer from which keepRow() copies the wanted pixels. Both end in finish(),
 * which hands over the surface or frees it. A decoder error jumps back to the setjmp branch, which
 * does its own freeing, so whatever is allocated after setjmp must be released on both ways out.
 */
#include "picturepart.h"

// clang-format off
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <jpeglib.h>
#include <png.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// Both decoders report a broken file by a long jump back to the call that set it, so the
// code between works on plain memory only (no object with a destructor lives across it).

bool fits(const SDL_Rect& part, unsigned w, unsigned h) {
    // The signs are checked first so that the casts keep their values, and two non-negative ints
    // cannot overflow an unsigned sum. In a picture 100 wide, x 90 with width 10 fits and width 11
    // does not.
    return part.x >= 0 && part.y >= 0 && part.w > 0 && part.h > 0 &&
           unsigned(part.x) + unsigned(part.w) <= w && unsigned(part.y) + unsigned(part.h) <= h;
}

// The part's row `y` (counted in the picture) from a picture row of RGBA pixels.
void keepRow(SDL_Surface* out, const SDL_Rect& part, unsigned y, const unsigned char* row) {
    // For a part at y 40 and 10 high, picture rows 40 to 49 go to surface rows 0 to 9 and others
    // are ignored. The pitch is used for the target because SDL may pad its rows.
    if (int(y) < part.y || int(y) >= part.y + part.h) return;
    std::memcpy(
        static_cast<unsigned char*>(out->pixels) + std::size_t(int(y) - part.y) * out->pitch,
        row + std::size_t(part.x) * 4, std::size_t(part.w) * 4);
}

// Hands the decoded part out, or gives it back with the decoder's message.
PartDecode finish(PartDecode result, SDL_Surface* surface, const char* message, SDL_Surface*& out,
                  std::string& error) {
    // On Done the caller owns the surface. Otherwise it is freed, null being allowed, and `error`
    // is set for Bad alone, so Unsuited leaves it untouched.
    if (result == PartDecode::Done) {
        out = surface;
        return result;
    }
    SDL_FreeSurface(surface);
    if (result == PartDecode::Bad) error = message;
    return result;
}

// ---- PNG ----

struct PngSource {
    // Serves as both the read state and the error state of libpng. The message is a plain array,
    // so it survives the long jump.
    const unsigned char* data;
    std::size_t size, at;
    char message[200];
};

void pngRead(png_structp png, png_bytep to, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding to `at`, which could overflow. png_error() does
    // not return, so the copy never runs past the data.
    if (src->size - src->at < n) png_error(png, "the file is cut short");
    std::memcpy(to, src->data + src->at, n);
    src->at += n;
}

// libpng does not allow this handler to return, so it saves the message and jumps.
void pngError(png_structp png, png_const_charp message) {
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->message, sizeof src->message, "%s", message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

PartDecode pngPart(const std::vector<unsigned char>& bytes, const SDL_Rect& part, SDL_Surface*& out,
                   std::string& error) {
    PngSource src{bytes.data(), bytes.size(), 0, {0}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return PartDecode::Bad;
    }
    // Volatile because these change after setjmp; without it their values after the jump would be
    // indeterminate and the branch below could free the wrong pointers.
    SDL_Surface* volatile surface = nullptr;
    unsigned char* volatile row = nullptr;
    PartDecode volatile result = PartDecode::Bad;
    if (setjmp(png_jmpbuf(png))) {
        SDL_FreeSurface(surface);
        std::free(row);
        png_destroy_read_struct(&png, &info, nullptr);
        error = src.message;
        return PartDecode::Bad;
    }
    png_set_read_fn(png, &src, pngRead);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    // Interlaced rows arrive in several passes, so one reading from top to bottom would not give
    // finished rows.
    if (interlace != PNG_INTERLACE_NONE) {
        result = PartDecode::Unsuited;
    } else if (!fits(part, w, h)) {
        std::snprintf(src.message, sizeof src.message, "the part lies outside the picture");
    } else {
        // Every kind of PNG as 8-bit RGBA.
        if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        // A 4-bit grey picture without transparency, for example, is widened to 8 bits, turned
        // into RGB and given an alpha of 0xFF by the filler, which leaves pictures that already
        // have alpha as they are.
        if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        if (depth == 16) png_set_strip_16(png);
        if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        // The row size reflects the conversions only after png_read_update_info(). The check
        // guarantees that a row fits the buffer of four bytes a pixel.
        if (png_get_rowbytes(png, info) != std::size_t(w) * 4) {
            result = PartDecode::Unsuited;
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_RGBA32);
            row = static_cast<unsigned char*>(std::malloc(std::size_t(w) * 4));
            if (!surface || !row) {
                std::snprintf(src.message, sizeof src.message, "out of memory");
            } else {
                // PNG rows can only be decoded in order, so those above the part are read too: a
                // part at y 300 and 50 high reads 350 rows.
                for (unsigned y = 0; int(y) < part.y + part.h; ++y) {
                    png_read_row(png, row, nullptr);
                    keepRow(surface, part, y, row);
                }
                result = PartDecode::Done;
            }
        }
    }
    std::free(row);
    png_destroy_read_struct(&png, &info, nullptr);
    return finish(result, surface, src.message, out, error);
}

// ---- JPEG ----

struct JpegErrors {
    // `mgr` must stay the first member, since jpegError() casts libjpeg's pointer to it back to
    // the whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg expects error_exit not to return; the text is formatted before the jump, while the
// decoder's state is still there.
void jpegError(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegErrors*>(info->err);
    e->mgr.format_message(info, e->message);
    std::longjmp(e->jump, 1);
}

void jpegMessage(j_common_ptr, int) {}

PartDecode jpegPart(const std::vector<unsigned char>& bytes, const SDL_Rect& part,
                    SDL_Surface*& out, std::string& error) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    // The error manager is installed before the decompressor is created, because creating it can
    // already report an error.
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegError;
    errors.mgr.emit_message = jpegMessage;
    errors.message[0] = 0;
    SDL_Surface* volatile surface = nullptr;
    unsigned char* volatile row = nullptr;
    PartDecode volatile result = PartDecode::Bad;
    if (setjmp(errors.jump)) {
        SDL_FreeSurface(surface);
        std::free(row);
        jpeg_destroy_decompress(&info);
        error = errors.message;
        return PartDecode::Bad;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // libjpeg does not convert these colour spaces to RGB.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        result = PartDecode::Unsuited;
    } else if (!fits(part, info.image_width, info.image_height)) {
        std::snprintf(errors.message, sizeof errors.message, "the part lies outside the picture");
    } else {
        // Has to come after the header, which sets the default output, and before decompression
        // starts. This libjpeg-turbo format gives the four bytes a pixel that keepRow() expects.
        info.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        surface = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_RGBA32);
        row = static_cast<unsigned char*>(std::malloc(std::size_t(info.output_width) * 4));
        if (!surface || !row) {
            std::snprintf(errors.message, sizeof errors.message, "out of memory");
        } else {
            // The rows above the part are only read through, not made into pixels.
            unsigned y = 0;
            // The return value is the number of rows skipped, so `y` goes on counting in picture
            // rows.
            if (part.y > 0) y = jpeg_skip_scanlines(&info, JDIMENSION(part.y));
            for (; int(y) < part.y + part.h; ++y) {
                JSAMPROW rows[1] = {row};
                if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
                keepRow(surface, part, y, row);
            }
            result = PartDecode::Done;
        }
    }
    std::free(row);
    // Destroying is allowed at any stage, while jpeg_finish_decompress() would report an error
    // when rows below the part are unread.
    jpeg_destroy_decompress(&info);
    return finish(result, surface, errors.message, out, error);
}

}  // namespace

PartDecode decodePicturePart(const std::vector<unsigned char>& bytes, const SDL_Rect& part,
                             SDL_Surface*& out, std::string& error) {
    out = nullptr;
    // The length is tested first so that short input is never read past its end.
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0)
        return pngPart(bytes, part, out, error);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return jpegPart(bytes, part, out, error);
    return PartDecode::Unsuited;
}

}  // namespace eng
