/*
 * Walks a display tree depth first, lays each text field out at one density after another, and
 * turns the first layout that does not fit into a line of text. An empty string means a fit all
 * the way through, so the walk collects only non-empty results.
 */
#include "TextCheck.h"

#include <cstdio>

namespace textcheck {

namespace {

std::string shortened(const std::string& text) {
    return text.size() <= 60 ? text : text.substr(0, 57) + "...";
}

// %g drops trailing zeros, so 1.0f prints as "1" and 2.25f as "2.25".
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

void walk(const eng::DisplayObject& obj, const std::string& path, std::vector<std::string>& out) {
    // An unnamed root leaves the path empty, so its child "leadText" is reported without a leading
    // slash; deeper unnamed objects show as "?".
    const std::string here =
        path.empty() ? obj.name() : path + "/" + (obj.name().empty() ? "?" : obj.name());
    if (auto* field = dynamic_cast<const eng::TextField*>(&obj)) {
        if (std::string m = misfit(*field, here); !m.empty()) out.push_back(m);
    } else if (auto* c = dynamic_cast<const eng::Container*>(&obj)) {
        for (const eng::DisplayPtr& child : c->children()) walk(*child, here, out);
    }
}

}  // namespace

std::string misfit(const eng::TextField& field, const std::string& path) {
    for (float density : densities()) {
        const eng::TextLayout l = field.layout(density);
        if (l.fits()) continue;
        std::string what = path + ": \"" + shortened(field.text()) + "\" in " + field.font() + " " +
                           number(field.fontSize()) + " at density " + number(density) + ":";
        if (l.clipped)
            what += " ink " + number(l.ink.x) + "," + number(l.ink.y) + " " + number(l.ink.w) +
                    "x" + number(l.ink.h) + " outside " + number(field.boxWidth()) + "x" +
                    number(field.boxHeight());
        if (l.cut) what += " lines left out (" + std::to_string(l.lines) + " shown)";
        // Returning at the first failing density keeps it to one line per field, though that line
        // can report both clipped ink and left-out lines.
        return what;
    }
    return "";
}

std::vector<std::string> textsOutsideTheirBoxes(const eng::DisplayObject& root) {
    std::vector<std::string> out;
    walk(root, "", out);
    return out;
}

}  // namespace textcheck
