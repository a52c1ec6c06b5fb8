#include "screens/SceneLayout.h"

#include <cmath>

#include "engine/files.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace {

// A finite number that fits a float (the stage is 800 x 480; anything wild is damage).
bool number(const eng::Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6) return false;
    out = float(d);
    return true;
}

}  // namespace

SceneLayout SceneLayout::read(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::string why;
    if (!eng::readFileBytes(path, bytes, &why)) {
        eng::trace("layout: cannot read " + path + " (" + why +
                   "); the scene has no tap regions but its go-back");
        SceneLayout l;
        l.source = path;
        return l;
    }
    return parse(std::string(bytes.begin(), bytes.end()), path);
}

SceneLayout SceneLayout::parse(const std::string& text, const std::string& what) {
    SceneLayout l;
    l.source = what;
    const eng::Json doc = eng::Json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        eng::trace("layout: " + what +
                   " is not a layout; the scene has no tap regions but its go-back");
        return l;
    }
    if (auto it = doc.find("pictures"); it != doc.end() && it->is_object()) {
        for (auto p = it->begin(); p != it->end(); ++p) {
            Place place;
            const eng::Json& v = p.value();
            if (!v.is_object() || !v.contains("x") || !v.contains("y") ||
                !number(v["x"], place.x) || !number(v["y"], place.y)) {
                eng::trace("layout: " + what + ": picture " + p.key() + " has no place");
                continue;
            }
            if (v.contains("w")) number(v["w"], place.w);
            if (v.contains("h")) number(v["h"], place.h);
            l.pictures[p.key()] = place;
        }
    }
    if (auto it = doc.find("regions"); it != doc.end() && it->is_object()) {
        for (auto r = it->begin(); r != it->end(); ++r) {
            std::vector<eng::Point> pts;
            bool ok = r.value().is_array();
            if (ok) {
                for (const eng::Json& pt : r.value()) {
                    eng::Point p;
                    if (!pt.is_array() || pt.size() != 2 || !number(pt[0], p.x) ||
                        !number(pt[1], p.y)) {
                        ok = false;
                        break;
                    }
                    pts.push_back(p);
                }
            }
            if (!ok) {
                eng::trace("layout: " + what + ": region " + r.key() + " is malformed");
                continue;
            }
            l.regions[r.key()] = std::move(pts);
        }
    }
    return l;
}

std::optional<SceneLayout::Place> SceneLayout::picture(const std::string& name) const {
    auto it = pictures.find(name);
    if (it == pictures.end()) return std::nullopt;
    return it->second;
}

std::vector<eng::Point> SceneLayout::region(const std::string& name) const {
    auto it = regions.find(name);
    if (it == regions.end()) {
        eng::trace("layout: " + source + " has no region " + name);
        return {};
    }
    return it->second;
}
