/*
 * Loads a whole regular file into memory with a single read, its size checked against the limit
 * before the buffer grows. Each refusal goes through one helper that empties the buffer.
 */
#include "files.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace eng {

bool readFileBytes(const std::string& path, std::vector<unsigned char>& out, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        out.clear();
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return fail("missing");
    if (!std::filesystem::is_regular_file(path, ec)) return fail("not a regular file");
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return fail("cannot be opened");
    // The stream was opened at its end, so this position is the byte count; reading needs the seek
    // back to 0.
    const std::streamoff size = in.tellg();
    if (size < 0) return fail("cannot be read");
    if (std::uint64_t(size) > kMaxFileBytes) return fail("larger than 64 MB");
    out.resize(std::size_t(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size))
        return fail("cannot be read");
    return true;
}

}  // namespace eng
