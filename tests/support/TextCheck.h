#pragma once
// Whether every text the game shows lies inside its box: each text field of a display tree
// laid out in the shipped faces, at the stage's own density and at a full-screen one.
#include <string>
#include <vector>

#include "engine/display.h"

namespace textcheck {

// The densities (screen pixels per stage point) the check lays texts out at: the 800 by
// 480 stage itself and a 1080p screen.
inline const std::vector<float>& densities() {
    static const std::vector<float> d = {1.0f, 2.25f};
    return d;
}

// One line per text field under `root` (itself included, hidden ones too) whose ink leaves
// its box or whose text does not all fit, naming the field by its path of names, its text
// and what is lost, e.g.
//   LoginScreen/leadText: "Password >>" in Windows Command Prompt 60: ink 0,-4 310x60 outside 300x80
std::vector<std::string> textsOutsideTheirBoxes(const eng::DisplayObject& root);

// The same for one field, "" when it fits.
std::string misfit(const eng::TextField& field, const std::string& path = "");

}  // namespace textcheck
