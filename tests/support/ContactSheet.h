#pragma once
// Stage pictures put together three to a row at half size, each with its label under it,
// into one PNG: the contact sheets of `make contact`.
#include <string>
#include <utility>
#include <vector>

struct ContactShot {
    std::string label;
    std::string picture;  // a PNG
};

// The labels are set in the font at `fontPath` (none when it does not open). False when a
// picture does not load or the sheet cannot be written (what loads is on it all the same).
bool writeContactSheet(const std::vector<ContactShot>& shots, const std::string& fontPath,
                       const std::string& out);
