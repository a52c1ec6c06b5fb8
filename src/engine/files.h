#pragma once
// Reading whole files.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

// No media file of the game comes near this; anything larger is damage and is refused
// rather than read into memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;

// The whole of a regular file of at most kMaxFileBytes; false when it is missing, not a
// regular file, too large or unreadable, with the reason in `why` when given.
bool readFileBytes(const std::string& path, std::vector<unsigned char>& out,
                   std::string* why = nullptr);

}  // namespace eng
