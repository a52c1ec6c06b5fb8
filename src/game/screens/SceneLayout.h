#pragma once
// A scene's geometry, exported by the media tool from the scene's drawing:
// media/graphics/InGame/<Scene>/layout.json =
//   {"pictures": {"element_x": {"x":..,"y":..,"w":..,"h":..}},
//    "regions":  {"hit_x": [[x,y], ...]}}
// A missing file, a missing entry or a malformed one gives a trace line; a missing
// region matches nothing and a missing picture place is (0, 0). A file that cannot be
// read, is not a layout or holds a malformed entry marks the layout `damaged`: the scene
// then gives the player a way back (Scene).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/geom.h"

struct SceneLayout {
    struct Place {
        float x = 0, y = 0, w = 0, h = 0;
    };

    // Reads the file at `path` (absolute, or relative to the working folder).
    static SceneLayout read(const std::string& path);
    // Parses the text of a layout; `what` names it in trace lines.
    static SceneLayout parse(const std::string& text, const std::string& what);

    std::optional<Place> picture(const std::string& name) const;
    // The corner points of a region; empty (and traced) when the layout lacks it.
    std::vector<eng::Point> region(const std::string& name) const;
    bool hasRegion(const std::string& name) const { return regions.count(name) > 0; }

    std::string source;  // for trace lines
    bool damaged = false;
    std::map<std::string, Place> pictures;
    std::map<std::string, std::vector<eng::Point>> regions;
};
