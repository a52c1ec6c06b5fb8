// KTX 1.1 pictures as our media tool writes them: uncompressed RGBA8, one face, one mip
// level, rows from top to bottom.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "assets.h"

namespace eng {

namespace {

constexpr unsigned char kIdentifier[12] = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31,
                                           0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t kEndianness = 0x04030201;
constexpr std::uint32_t kGlUnsignedByte = 0x1401;
constexpr std::uint32_t kGlRgba = 0x1908;
constexpr std::uint32_t kGlRgba8 = 0x8058;
constexpr std::size_t kHeaderSize = 64;
constexpr std::uint32_t kMaxSide = 16384;

std::uint32_t u32At(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

}  // namespace

// Checks the header of a file of `fileSize` bytes whose first bytes are `bytes` (at least
// the header and its key/value data, when the file has them); the picture's size and where
// its pixels begin.
bool readKtxHeader(const std::vector<unsigned char>& bytes, std::uint64_t fileSize, int& outW,
                   int& outH, std::size_t& pixelsAt, std::string& error) {
    if (bytes.size() < kHeaderSize) {
        error = "KTX header cut short (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (std::memcmp(bytes.data(), kIdentifier, sizeof kIdentifier) != 0) {
        error = "not a KTX 1.1 file";
        return false;
    }
    // The 13 header words after the identifier.
    std::uint32_t h[13];
    for (int i = 0; i < 13; ++i) h[i] = u32At(bytes, 12 + 4 * std::size_t(i));
    const std::uint32_t endianness = h[0], glType = h[1], glTypeSize = h[2], glFormat = h[3],
                        glInternalFormat = h[4], glBaseInternalFormat = h[5], width = h[6],
                        height = h[7], depth = h[8], arrayElements = h[9], faces = h[10],
                        mips = h[11], keyValueBytes = h[12];
    auto bad = [&](const std::string& what, std::uint32_t value) {
        error = "KTX " + what + " " + std::to_string(value) + " not supported";
        return false;
    };
    if (endianness != kEndianness) return bad("endianness", endianness);
    if (glType != kGlUnsignedByte) return bad("glType", glType);
    if (glTypeSize != 1) return bad("glTypeSize", glTypeSize);
    if (glFormat != kGlRgba) return bad("glFormat", glFormat);
    if (glInternalFormat != kGlRgba8) return bad("glInternalFormat", glInternalFormat);
    if (glBaseInternalFormat != kGlRgba) return bad("glBaseInternalFormat", glBaseInternalFormat);
    if (width == 0 || width > kMaxSide) return bad("width", width);
    if (height == 0 || height > kMaxSide) return bad("height", height);
    if (depth != 0) return bad("depth", depth);
    if (arrayElements != 0) return bad("array element count", arrayElements);
    if (faces != 1) return bad("face count", faces);
    if (mips > 1) return bad("mip level count", mips);

    const std::uint64_t sizeAt = kHeaderSize + std::uint64_t(keyValueBytes);
    if (sizeAt + 4 > bytes.size()) {
        error = "KTX key/value data runs past the end of the file";
        return false;
    }
    const std::uint64_t imageSize = u32At(bytes, std::size_t(sizeAt));
    const std::uint64_t want = std::uint64_t(width) * height * 4;
    if (imageSize != want) {
        error = "KTX image size " + std::to_string(imageSize) + " is not " + std::to_string(width) +
                "x" + std::to_string(height) + "x4";
        return false;
    }
    if (sizeAt + 4 + imageSize > fileSize) {
        error = "KTX image data cut short";
        return false;
    }
    outW = int(width);
    outH = int(height);
    pixelsAt = std::size_t(sizeAt + 4);
    return true;
}

SDL_Surface* readKtx(const std::vector<unsigned char>& bytes, std::string& error) {
    int width = 0, height = 0;
    std::size_t pixelsAt = 0;
    if (!readKtxHeader(bytes, bytes.size(), width, height, pixelsAt, error)) return nullptr;

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("no memory for the picture: ") + SDL_GetError();
        return nullptr;
    }
    const unsigned char* src = bytes.data() + pixelsAt;
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<unsigned char*>(s->pixels) + std::size_t(y) * s->pitch,
                    src + std::size_t(y) * row, row);
    return s;
}

namespace {

// Reads `n` bytes at `at` of an open file: false when the file ends sooner.
bool readAt(int fd, unsigned char* to, std::size_t n, std::uint64_t at) {
    while (n > 0) {
        const ssize_t got = ::pread(fd, to, n, off_t(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        n -= std::size_t(got);
        at += std::uint64_t(got);
    }
    return true;
}

}  // namespace

bool fillFromKtx(const std::string& path, SDL_Texture* tex, std::string& error,
                 const SDL_Rect* part) {
    // Read with no stream buffer: the part's rows are short reads at places of their own,
    // and a puzzle reads a frame again whenever it comes back into view.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        error = "cannot read";
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const auto size = std::uint64_t(st.st_size);
    // The header, then its key/value data and the image size word (within the first 64 KiB).
    std::vector<unsigned char> buf(std::size_t(std::min<std::uint64_t>(size, kHeaderSize)));
    if (!readAt(fd, buf.data(), buf.size(), 0)) buf.clear();
    if (buf.size() == kHeaderSize) {
        const std::uint64_t head = std::min<std::uint64_t>(
            {size, 64 * 1024, kHeaderSize + std::uint64_t(u32At(buf, 60)) + 4});
        buf.resize(std::size_t(head));
        if (!readAt(fd, buf.data() + kHeaderSize, buf.size() - kHeaderSize, kHeaderSize))
            buf.resize(kHeaderSize);
    }
    int width = 0, height = 0, texW = 0, texH = 0;
    std::size_t pixelsAt = 0;
    if (!readKtxHeader(buf, size, width, height, pixelsAt, error)) {
        if (error.empty()) error = "cannot read";
        return false;
    }
    const SDL_Rect whole{0, 0, width, height};
    const SDL_Rect at = part ? *part : whole;
    if (at.x < 0 || at.y < 0 || at.w <= 0 || at.h <= 0 || at.x + at.w > width ||
        at.y + at.h > height || SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0 ||
        texW != at.w || texH != at.h) {
        error = "the picture changed size on disk (" + std::to_string(width) + " by " +
                std::to_string(height) + ")";
        return false;
    }
    // A strip of rows at a time: about a quarter of a megabyte.
    const std::size_t fileRow = std::size_t(width) * 4, row = std::size_t(at.w) * 4;
    const int rowsPerStrip = std::max(1, int((256 * 1024) / row));
    buf.resize(row * std::size_t(rowsPerStrip));
    for (int y = 0; y < at.h; y += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, at.h - y);
        // Rows of the whole width lie one after another in the file: read together.
        if (at.w == width) {
            if (!readAt(fd, buf.data(), row * std::size_t(rows),
                        pixelsAt + std::uint64_t(at.y + y) * fileRow)) {
                error = "KTX image data cut short";
                return false;
            }
        }
        for (int r = 0; r < rows && at.w != width; ++r)
            if (!readAt(
                    fd, buf.data() + std::size_t(r) * row, row,
                    pixelsAt + std::uint64_t(at.y + y + r) * fileRow + std::uint64_t(at.x) * 4)) {
                error = "KTX image data cut short";
                return false;
            }
        const SDL_Rect strip{0, y, at.w, rows};
        if (SDL_UpdateTexture(tex, &strip, buf.data(), int(row)) != 0) {
            error = SDL_GetError();
            return false;
        }
    }
    return true;
}

}  // namespace eng
