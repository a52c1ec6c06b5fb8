#pragma once
// The star chart's catalogue: the twelve zodiac constellations of the chart's cycle, each
// with its named stars (a picture, a tap region and a display text each) and its lesser
// stars (pictures only). Where each star stands and the outline of its region come with the
// chart's drawing; this table holds what the stars are.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stars {

struct Star {
    const char* field;   // picture field; its region is "hit_" + field
    const char* colour;  // "yellow", "blue", "white", "red" or "green"
};

struct Constellation {
    const char* name;         // also its picture's texture and the constellation line's text
    std::vector<Star> named;  // in tap-test order
    // The lesser stars' colours in number order; their fields are `lesserPrefix` + "01" ...
    std::vector<const char*> lesserColours;
    const char* lesserWord;  // "_lesser_", or "_lessor_" where the names are so spelt
    // Regions answer anywhere inside the rectangle around their outline.
    bool rectangles = false;
};

// The cycle, index 0 to 11: Capricornus first, Sagittarius last.
const std::array<Constellation, 12>& catalogue();
// A constellation by name, or null for a name outside the catalogue.
const Constellation* find(std::string_view name);
// The cycle neighbour of `name` ("next" or else previous); an unknown name counts as the
// first of the cycle.
std::string neighbour(std::string_view name, bool next);

// The texture of a star colour: "blue" gives "blue_star_001a001".
std::string texture(const char* colour);
// What the display shows for a named star: underscores as blanks, "Situla" as "Situlai".
std::string displayText(std::string_view field);
// Every named star's display text of the catalogue includes `text`.
bool isDisplayText(std::string_view text);

struct Picture {
    std::string field;
    const char* colour;
    bool lesser;
};
// The star pictures of a constellation in the order they are added to its container (the
// constellation picture comes before all of them).
std::vector<Picture> pictureOrder(const Constellation& c);

}  // namespace stars
