#pragma once
// Checks that every built scene gets for free (tests/game/kit/test_every_scene.cpp walks
// the scene table): what its exit gives back, where its drawing's regions lie, and whether
// the pictures its code names are in its drawing. Each check is a plain function over data
// (a layout, a snapshot, trace lines) that gives back its findings, so a small made-up
// case shows that it catches the fault.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Game.h"
#include "PlayDriver.h"
#include "engine/assets.h"
#include "engine/geom.h"
#include "screens/SceneLayout.h"
#include "screens/hud/Hint.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/InventoryBar.h"

namespace kit {

// What the asset manager and the tag table hold at one moment.
struct AssetSnapshot {
    std::set<std::string> pictures, atlases, sounds, tags;
};

inline AssetSnapshot snapshotOf(const Game& game) {
    AssetSnapshot s;
    for (auto& n : game.assets->pictureNames()) s.pictures.insert(n);
    for (auto& n : game.assets->atlasNames()) s.atlases.insert(n);
    for (auto& n : game.assets->soundNames()) s.sounds.insert(n);
    for (auto it = game.LoadedAssetArr.begin(); it != game.LoadedAssetArr.end(); ++it)
        if (it.value().is_boolean() && it.value().get<bool>()) s.tags.insert(it.key());
    return s;
}

// What `after` holds that `before` did not: "picture x", "atlas y", "sound z", "tag t".
inline std::vector<std::string> leftBehind(const AssetSnapshot& before,
                                           const AssetSnapshot& after) {
    std::vector<std::string> out;
    auto diff = [&](const std::set<std::string>& a, const std::set<std::string>& b,
                    const char* what) {
        for (const auto& n : b)
            if (!a.count(n)) out.push_back(std::string(what) + " " + n);
    };
    diff(before.pictures, after.pictures, "picture");
    diff(before.atlases, after.atlases, "atlas");
    diff(before.sounds, after.sounds, "sound");
    diff(before.tags, after.tags, "tag");
    return out;
}

// The stage's corners that the HUD keeps: the go-back (top right), the bag (lower left),
// the armed-item box and the menu button (lower right), and with hints on the hint button
// (on the right edge, its picture 60 by 88).
struct HudCorner {
    std::string name;
    eng::Rect rect;
};
inline std::vector<HudCorner> hudCorners() {
    return {{"the go-back", {690, 0, 110, 90}},
            {"the bag", {0, 379, 70, 101}},
            {"the armed-item box", {601, 350, 120, 130}},
            {"the menu button", {721, 400, 79, 80}},
            {"the hint button", {Hint::kButtonX, Hint::kButtonY, 60, 88}}};
}

// Stage points (every other one) inside a region.
inline std::vector<eng::Point> pointsOf(const std::vector<eng::Point>& poly) {
    std::vector<eng::Point> pts;
    if (poly.size() < 3) return pts;
    float x0 = 800, y0 = 480, x1 = 0, y1 = 0;
    for (const eng::Point& p : poly) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    for (float y = std::max(0.f, y0 - 1); y <= std::min(480.f, y1 + 1); y += 2)
        for (float x = std::max(0.f, x0 - 1); x <= std::min(800.f, x1 + 1); x += 2)
            if (eng::polygonContains(poly, {x, y})) pts.push_back({x, y});
    return pts;
}

// "hit_open..." in any case: the region of a page overlay.
inline bool isPageRegion(const std::string& name) {
    if (name.size() < 8) return false;
    std::string head = name.substr(0, 8);
    for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
    return head == "hit_open";
}

// Regions of the layout that the HUD hides: one that reaches under the go-back (when the
// scene has one: "hit_x under the go-back"), or one that lies all but wholly under the
// other corners, so that nothing of it is left to tap ("hit_x under the HUD"). A page
// region ("hit_open...") answers only while its page is open, and never on the go-back.
inline std::vector<std::string> regionsUnderTheHud(const SceneLayout& l, bool hasGoBack = true) {
    std::vector<std::string> out;
    const auto corners = hudCorners();
    for (const auto& [name, poly] : l.regions) {
        const auto pts = pointsOf(poly);
        if (hasGoBack && !isPageRegion(name) &&
            std::any_of(pts.begin(), pts.end(),
                        [&](eng::Point p) { return corners[0].rect.contains(p); }))
            out.push_back(name + " under " + corners[0].name);
        const auto hidden = std::count_if(pts.begin(), pts.end(), [&](eng::Point p) {
            return std::any_of(corners.begin() + (hasGoBack ? 0 : 1), corners.end(),
                               [&](const HudCorner& c) { return c.rect.contains(p); });
        });
        if (!pts.empty() && hidden * 10 >= std::ptrdiff_t(pts.size()) * 9)
            out.push_back(name + " under the HUD");
    }
    return out;
}

// What a scene's layout.json (made by the media tool) says.
inline SceneLayout drawingOf(const std::string& folder) {
    return SceneLayout::read(PlayDriver::defaultMediaDir() + "/graphics/InGame/" + folder +
                             "/layout.json");
}

// The parts of a scene's drawing that its regions answer for (an arrow, a button): region
// name -> the boxes of what is drawn for it (layout.json's "drawn", from the parts of the
// drawing marked data-region).
// `seen` holds the parts the player must see (data-seen: a window, a dial).
struct DrawnParts {
    std::map<std::string, std::vector<eng::Rect>> forRegions;
    std::vector<eng::Rect> seen;
};
inline DrawnParts drawnPartsOf(const std::string& folder) {
    DrawnParts out;
    std::ifstream in(PlayDriver::defaultMediaDir() + "/graphics/InGame/" + folder + "/layout.json");
    const eng::Json j =
        eng::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    auto boxesOf = [](const eng::Json& list, std::vector<eng::Rect>& into) {
        if (!list.is_array()) return;
        for (const auto& b : list)
            if (b.is_array() && b.size() == 4)
                into.push_back(
                    {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()});
    };
    if (!j.is_object()) return out;
    if (j.contains("drawn") && j["drawn"].is_object())
        for (const auto& [name, boxes] : j["drawn"].items()) boxesOf(boxes, out.forRegions[name]);
    if (j.contains("seen")) boxesOf(j["seen"], out.seen);
    return out;
}

// How far past its drawing a region reaches on every side (within the stage), so that a tap
// on the drawing's edge or just beside it still answers.
constexpr float kReachPastDrawing = 4;

// The HUD pieces that lie over a box (the go-back only when the scene has one).
inline std::set<std::string> hudOver(const eng::Rect& b, bool hasGoBack) {
    std::set<std::string> out;
    const auto corners = hudCorners();
    for (std::size_t c = hasGoBack ? 0 : 1; c < corners.size(); ++c) {
        const eng::Rect& r = corners[c].rect;
        if (b.x < r.x + r.w && r.x < b.x + b.w && b.y < r.y + r.h && r.y < b.y + b.h)
            out.insert(corners[c].name);
    }
    return out;
}

// Drawn parts whose regions do not cover them with kReachPastDrawing to spare ("hit_x ends
// short of its drawing"), or that the HUD hides in part ("hit_x's drawing under the hint
// button", "the part seen at 676,184 under the hint button").
inline std::vector<std::string> drawingsAstray(const SceneLayout& l, const DrawnParts& drawn,
                                               bool hasGoBack = true) {
    std::vector<std::string> out;
    for (const auto& [name, boxes] : drawn.forRegions) {
        const std::vector<eng::Point> poly =
            l.hasRegion(name) ? l.regions.at(name) : std::vector<eng::Point>{};
        bool short_ = false;
        std::set<std::string> under;
        for (const eng::Rect& b : boxes) {
            const float m = kReachPastDrawing;
            const float x0 = std::max(0.5f, b.x - m), y0 = std::max(0.5f, b.y - m);
            const float x1 = std::min(799.5f, b.x + b.w + m), y1 = std::min(479.5f, b.y + b.h + m);
            for (float y = y0; y <= y1 && !short_; y += 1)
                for (float x = x0; x <= x1 && !short_; x += 1)
                    short_ = !eng::polygonContains(poly, {x, y});
            for (const std::string& c : hudOver(b, hasGoBack)) under.insert(c);
        }
        if (short_) out.push_back(name + " ends short of its drawing");
        for (const std::string& c : under) out.push_back(name + "'s drawing under " + c);
    }
    for (const eng::Rect& b : drawn.seen)
        for (const std::string& c : hudOver(b, hasGoBack))
            out.push_back("the part seen at " + std::to_string(int(b.x)) + "," +
                          std::to_string(int(b.y)) + " under " + c);
    return out;
}

// The strip of the stage that the open inventory bar covers. A pick-up opens the bar, and it
// stays open until the player shuts it.
inline eng::Rect openBarStrip() {
    return {Inventory::kBarX, Inventory::kBarOpenY, InventoryBar::kWidth,
            480 - Inventory::kBarOpenY};
}

// What hides the stage while the bar is open: its strip and the HUD's corners.
inline std::vector<eng::Rect> hiddenByTheOpenBar() {
    std::vector<eng::Rect> out = {openBarStrip()};
    for (const HudCorner& c : hudCorners()) out.push_back(c.rect);
    return out;
}

// The share of a region's points that the open bar or a HUD corner hides (all of an empty one).
inline float hiddenShare(const std::vector<eng::Point>& poly) {
    const auto pts = pointsOf(poly);
    const auto covers = hiddenByTheOpenBar();
    const auto hidden = std::count_if(pts.begin(), pts.end(), [&](eng::Point p) {
        return std::any_of(covers.begin(), covers.end(),
                           [&](const eng::Rect& r) { return r.contains(p); });
    });
    return pts.empty() ? 1.f : float(hidden) / float(pts.size());
}

// Whether a box (a picture's place) meets the open bar's strip or a HUD corner.
inline bool meetsTheOpenBar(const eng::Rect& box) {
    const auto covers = hiddenByTheOpenBar();
    return std::any_of(covers.begin(), covers.end(), [&](const eng::Rect& r) {
        return box.x < r.x + r.w && r.x < box.x + box.w && box.y < r.y + r.h && r.y < box.y + box.h;
    });
}

// A tap the player needs right after a pick-up, while the bar it opened is still up.
struct NeededAfterPickUp {
    const char* scene;
    const char* region;  // what the player taps next
    const char* after;   // the pick-up that opened the bar
};

// The needed regions that their drawings lack or that the open bar and the corners hide
// beyond 5% of them: "Scene hit_x, after ...: 30% hidden".
inline std::vector<std::string> hiddenWhenNeeded(const std::vector<NeededAfterPickUp>& list) {
    std::vector<std::string> out;
    for (const NeededAfterPickUp& n : list) {
        const std::string what = std::string(n.scene) + " " + n.region + ", after " + n.after;
        const SceneLayout l = drawingOf(n.scene);
        if (!l.hasRegion(n.region)) {
            out.push_back(what + ": not in the drawing");
            continue;
        }
        const float share = hiddenShare(l.region(n.region));
        if (share > 0.05f)
            out.push_back(what + ": " + std::to_string(int(share * 100)) + "% hidden");
    }
    return out;
}

// A page read over a scene: the picture drawn to its own size, or the region that turns or
// shuts a page drawn over the whole stage (either may be left out).
struct PageOverAScene {
    const char* scene;
    const char* picture;
    const char* region;
};

// The pages that meet the open bar or a corner, or that their drawings lack: "Scene x".
inline std::vector<std::string> pagesUnderTheOpenBar(const std::vector<PageOverAScene>& list) {
    std::vector<std::string> out;
    for (const PageOverAScene& p : list) {
        const SceneLayout l = drawingOf(p.scene);
        if (p.picture) {
            const auto place = l.picture(p.picture);
            if (!place || meetsTheOpenBar({place->x, place->y, place->w, place->h}))
                out.push_back(std::string(p.scene) + " " + p.picture);
        }
        if (p.region && (!l.hasRegion(p.region) || hiddenShare(l.region(p.region)) > 0.f))
            out.push_back(std::string(p.scene) + " " + p.region);
    }
    return out;
}

// Pairs of regions of the layout that share more than `slack` points (of every other one)
// and are not among `together` (a part drawn on another, a lid and what lies in it):
// "hit_a and hit_b". Two outlines of one region ("hit_lid" and "hit_lid_open") may share
// ground, and so may a page region ("hit_open..."), which lies over the scene while its
// page is open and takes the taps first.
using RegionPairs = std::vector<std::pair<std::string, std::string>>;
inline std::vector<std::string> regionsOverlapping(const SceneLayout& l,
                                                   const RegionPairs& together = {},
                                                   int slack = 4) {
    std::vector<std::string> out;
    std::vector<std::pair<std::string, std::vector<eng::Point>>> inside;
    for (const auto& [name, poly] : l.regions) inside.push_back({name, pointsOf(poly)});
    for (std::size_t i = 0; i < inside.size(); ++i)
        for (std::size_t j = i + 1; j < inside.size(); ++j) {
            const std::string &a = inside[i].first, &b = inside[j].first;
            const bool allowed = std::any_of(together.begin(), together.end(), [&](auto& t) {
                return (t.first == a && t.second == b) || (t.first == b && t.second == a);
            });
            if (allowed || isPageRegion(a) || isPageRegion(b) || b.rfind(a + "_", 0) == 0 ||
                a.rfind(b + "_", 0) == 0)
                continue;
            const auto& poly = l.regions.at(b);
            const auto shared =
                std::count_if(inside[i].second.begin(), inside[i].second.end(),
                              [&](eng::Point p) { return eng::polygonContains(poly, p); });
            if (shared > slack) out.push_back(a + " and " + b);
        }
    return out;
}

// Trace lines that say the scene's code named a picture or region its drawing lacks, or a
// texture that no file holds.
inline std::vector<std::string> missingFromTheDrawing(const std::vector<std::string>& traces) {
    std::vector<std::string> out;
    for (const auto& line : traces)
        if (line.find("no place for") != std::string::npos ||
            line.find("showing a placeholder") != std::string::npos ||
            line.find("no region") != std::string::npos ||
            line.find("cannot read") != std::string::npos)
            out.push_back(line);
    return out;
}

// A scene's drawing as the scene uses it: every shape in `regions` is drawn; no two overlap
// but the pairs in `mayOverlap`; none reaches the go-back's picture when `clearOfGoBack`,
// nor the HUD's lower corners (the bag, the armed-item box and the menu button, taken as one
// box each a little wider than the pictures). "" when it holds, else what is wrong and where.
inline std::string drawingFault(
    const std::string& scene, const std::vector<std::string>& regions, bool clearOfGoBack,
    const std::vector<std::pair<std::string, std::string>>& mayOverlap) {
    const SceneLayout layout = SceneLayout::read(PlayDriver::defaultMediaDir() +
                                                 "/graphics/InGame/" + scene + "/layout.json");
    std::vector<std::shared_ptr<eng::Polygon>> shapes;
    for (const auto& r : regions) {
        if (layout.region(r).size() < 3) return r + " is not drawn";
        shapes.push_back(std::make_shared<eng::Polygon>(layout.region(r)));
    }
    std::set<std::pair<std::string, std::string>> allowed;
    for (const auto& [a, b] : mayOverlap) allowed.insert({a, b}), allowed.insert({b, a});
    const eng::Rect back{690, 0, 106, 90};  // the go-back's picture
    const eng::Rect bag{0, 379, 100, 101}, box{601, 350, 199, 130};
    for (float y = 0.5f; y < 480; y += 2) {
        for (float x = 0.5f; x < 800; x += 2) {
            std::vector<std::string> hits;
            for (std::size_t i = 0; i < shapes.size(); ++i)
                if (shapes[i]->containsStagePoint({x, y})) hits.push_back(regions[i]);
            const std::string at = " at " + std::to_string(int(x)) + "," + std::to_string(int(y));
            for (std::size_t i = 0; i < hits.size(); ++i)
                for (std::size_t j = i + 1; j < hits.size(); ++j)
                    if (!allowed.count({hits[i], hits[j]}))
                        return hits[i] + " and " + hits[j] + " overlap" + at;
            if (hits.empty()) continue;
            if (clearOfGoBack && back.contains({x, y}))
                return hits.front() + " reaches the go-back";
            if (bag.contains({x, y}) || box.contains({x, y}))
                return hits.front() + " lies under the HUD" + at;
        }
    }
    return "";
}

}  // namespace kit
