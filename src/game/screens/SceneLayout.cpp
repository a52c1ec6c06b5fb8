/*
 * Turns a layout text into two maps, picture places and region outlines, and looks names up in
 * them. read() loads the file and hands its text to parse(), which runs LayoutReader over it; the
 * reader's callbacks follow the nesting depth and store each entry as it closes. One bad entry is
 * left out, traced and marks the layout damaged, while the rest stays usable. A file that can't be
 * read, or a text that is not a JSON object, gives an empty layout marked damaged.
 */
#include "screens/SceneLayout.h"

#include <cmath>

#include "engine/files.h"
#include "engine/store.h"
#include "engine/trace.h"

SceneLayout SceneLayout::read(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::string why;
    if (!eng::readFileBytes(path, bytes, &why)) {
        eng::trace("layout: cannot read " + path + " (" + why +
                   "); the scene has no tap regions but a way back");
        SceneLayout l;
        // The path is kept even on failure, so that the traces of region() can name the file.
        l.source = path;
        l.damaged = true;
        return l;
    }
    return parse(std::string(bytes.begin(), bytes.end()), path);
}

namespace {

// Reads a layout straight from the text into its places and corners, without building the
// whole document first: a scene reads its layout while it builds, and a large one (a puzzle
// of many pieces) would otherwise cost a good part of the build. What is kept and what is
// traced is as for the document: places need a finite x and y, corners are [x, y] pairs.
class LayoutReader : public nlohmann::json_sax<eng::Json> {
  public:
    explicit LayoutReader(SceneLayout& out) : out_(out) {}

    // Trace lines wait for the end: a text that turns out not to be a layout gives only
    // the one line that says so.
    std::vector<std::string> badPictures, badRegions;

    // Returning true keeps the parser going: a misplaced value spoils at most its own entry, not
    // the document.
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    // All three number kinds become a double, so number() is the single place where range and
    // position are checked.
    bool number_integer(number_integer_t v) override { return number(double(v)); }
    bool number_unsigned(number_unsigned_t v) override { return number(double(v)); }
    bool number_float(number_float_t v, const string_t&) override { return number(v); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }

    bool start_object(std::size_t) override {
        open(true);
        return true;
    }
    bool end_object() override {
        close();
        return true;
    }
    bool start_array(std::size_t) override {
        open(false);
        return true;
    }
    bool end_array() override {
        close();
        return true;
    }

    // A key arrives before its value opens, so depth_ is that of the object holding it. In
    // {"pictures": {"door": {"x": 5}}} the keys come at depths 1, 2 and 3 and set section_, name_
    // and field_ in turn. Other keys at depth 3 give -1, and their values are ignored.
    bool key(string_t& k) override {
        if (depth_ == 1) {
            section_ = k == "pictures"  ? Section::Pictures
                       : k == "regions" ? Section::Regions
                                        : Section::None;
            // A section given twice counts as its last.
            if (section_ == Section::Pictures) out_.pictures.clear();
            if (section_ == Section::Regions) out_.regions.clear();
        } else if (depth_ == 2) {
            name_ = k;
        } else if (depth_ == 3 && section_ == Section::Pictures) {
            field_ = k == "x" ? 0 : k == "y" ? 1 : k == "w" ? 2 : k == "h" ? 3 : -1;
        }
        return true;
    }

    // False ends the parse without an exception; parse() then discards what was read so far.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool rootIsObject() const { return rootIsObject_; }

  private:
    enum class Section { None, Pictures, Regions };

    // A container opens at depth_ + 1.
    void open(bool object) {
        ++depth_;
        if (depth_ == 1) rootIsObject_ = object;
        if (depth_ == 2) sectionIsObject_ = object;
        // A section that is a list has no entry names, so everything within it is skipped, like
        // the content of unknown sections.
        if (!sectionIsObject_ || section_ == Section::None) return;
        if (section_ == Section::Pictures) {
            if (depth_ == 3) {
                entryOk_ = object;
                // Cleared for each picture, or one without a size would take over the w and h of
                // the picture before it.
                if (object) have_[0] = have_[1] = have_[2] = have_[3] = false;
            } else if (depth_ == 4) {
                setField(false, 0);  // a container where a number belongs
            }
        } else {
            if (depth_ == 3) {
                entryOk_ = !object;
                corners_.clear();
            } else if (depth_ == 4) {
                if (object) entryOk_ = false;
                // Counting starts anew for each corner.
                pair_ = 0;
            } else if (depth_ > 4) {
                entryOk_ = false;
            }
        }
    }

    // depth_ drops last, as the tests need the depth of the container being closed. A corner such
    // as [10] closes with pair_ at 1 and spoils its region; an empty region list has no corners to
    // fail and is kept as an empty outline.
    void close() {
        if (sectionIsObject_ && depth_ == 3 && section_ != Section::None) finishEntry();
        if (sectionIsObject_ && depth_ == 4 && section_ == Section::Regions && pair_ != 2)
            entryOk_ = false;
        --depth_;
    }

    // A scalar: the whole entry where an object or a list belongs, else a part of one.
    bool value() {
        // An entry such as "door": 5 opens no container, so close() would never finish it; it is
        // reported as bad here.
        if (depth_ == 2 && sectionIsObject_ && section_ != Section::None) {
            entryOk_ = false;
            finishEntry();
        } else if (depth_ == 3 && section_ == Section::Pictures) {
            setField(false, 0);
        } else if (depth_ == 3 && section_ == Section::Regions) {
            entryOk_ = false;  // a corner that is not a pair
        } else if (depth_ == 4 && section_ == Section::Regions) {
            entryOk_ = false;
        }
        return true;
    }

    // For the corner [10, 20], the first number fills corner_[0], and the second brings pair_ to 2
    // and stores the point. A third number marks the region bad. Numbers at other depths are
    // handled as plain scalars.
    bool number(double d) {
        const bool fits = std::isfinite(d) && std::fabs(d) <= 1e6;
        if (depth_ == 3 && section_ == Section::Pictures) {
            setField(fits, d);
        } else if (depth_ == 4 && section_ == Section::Regions) {
            if (!fits || pair_ >= 2) entryOk_ = false;
            if (pair_ < 2) corner_[pair_] = float(d);
            if (++pair_ == 2) corners_.push_back({corner_[0], corner_[1]});
        } else {
            return value();
        }
        return true;
    }

    // An unfit value clears the flag, so a bad x or y loses the picture, while a bad w or h only
    // leaves that field at its default. If a key is repeated, its last value counts. Resetting
    // field_ makes each key serve one value.
    void setField(bool fits, double d) {
        if (depth_ < 3 || field_ < 0) return;
        have_[field_] = fits;
        if (fits) place_[field_] = float(d);
        field_ = -1;
    }

    void finishEntry() {
        if (section_ == Section::Pictures) {
            if (entryOk_ && have_[0] && have_[1]) {
                SceneLayout::Place p;
                p.x = place_[0];
                p.y = place_[1];
                if (have_[2]) p.w = place_[2];
                if (have_[3]) p.h = place_[3];
                out_.pictures[name_] = p;
            } else {
                // A repeated name counts as its last entry, so a bad repeat also removes the good
                // one stored earlier.
                out_.pictures.erase(name_);
                badPictures.push_back(name_);
            }
        } else if (section_ == Section::Regions) {
            if (entryOk_) {
                out_.regions[name_] = corners_;
            } else {
                out_.regions.erase(name_);
                badRegions.push_back(name_);
            }
        }
    }

    SceneLayout& out_;
    // 0 outside the root, 1 in the root, 2 in a section, 3 in a picture or region, 4 in a corner.
    int depth_ = 0;
    bool rootIsObject_ = false;
    bool sectionIsObject_ = false;
    Section section_ = Section::None;
    std::string name_;
    bool entryOk_ = false;
    int field_ = -1;
    bool have_[4] = {false, false, false, false};
    float place_[4] = {0, 0, 0, 0};
    std::vector<eng::Point> corners_;
    float corner_[2] = {0, 0};
    // Numbers seen in the current corner; it can pass 2, which also makes the corner bad.
    int pair_ = 0;
};

}  // namespace

SceneLayout SceneLayout::parse(const std::string& text, const std::string& what) {
    SceneLayout l;
    LayoutReader reader(l);
    const bool ok = eng::Json::sax_parse(text, &reader) && reader.rootIsObject();
    if (!ok) {
        // A fresh layout, because l may already hold entries read before the text broke off.
        SceneLayout none;
        none.source = what;
        none.damaged = true;
        eng::trace("layout: " + what +
                   " is not a layout; the scene has no tap regions but a way back");
        return none;
    }
    l.source = what;
    l.damaged = !reader.badPictures.empty() || !reader.badRegions.empty();
    for (const std::string& name : reader.badPictures)
        eng::trace("layout: " + what + ": picture " + name + " has no place");
    for (const std::string& name : reader.badRegions)
        eng::trace("layout: " + what + ": region " + name + " is malformed");
    return l;
}

// A missing place is a normal answer and leaves no trace, unlike a missing region.
std::optional<SceneLayout::Place> SceneLayout::picture(const std::string& name) const {
    auto it = pictures.find(name);
    if (it == pictures.end()) return std::nullopt;
    return it->second;
}

// An empty result means a missing region or one listed without corners; only the missing one is
// traced.
std::vector<eng::Point> SceneLayout::region(const std::string& name) const {
    auto it = regions.find(name);
    if (it == regions.end()) {
        eng::trace("layout: " + source + " has no region " + name);
        return {};
    }
    return it->second;
}
