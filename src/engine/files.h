#pragma once
// Reading whole files.
#include <string>
#include <vector>

namespace eng {

// The whole of a regular file; false when it is missing, not a regular file or unreadable.
bool readFileBytes(const std::string& path, std::vector<unsigned char>& out);

}  // namespace eng
