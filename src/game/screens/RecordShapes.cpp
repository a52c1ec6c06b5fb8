/*
 * Keeps the tables of what saved record values may hold and checks values against them on reading
 * and writing. Scenes fill one shared table through declare(), usually from static initialisers.
 * Reader::value() notes each read, looks up the shape and gives a misfit as absent, while
 * checkWrite() only traces a misfit and changes nothing. The read log and the fault lines let
 * tests list what was read and tell the game's own faults from bad stored data.
 */
#include "screens/RecordShapes.h"

#include <cmath>
#include <set>

#include "engine/trace.h"

namespace records {

namespace {

// A local static, built on first use: MC_RECORD_SHAPE calls declare() during static initialisation
// of other source files, whose order against this one is not fixed.
std::map<std::string, std::map<std::string, Shape>>& table() {
    static std::map<std::string, std::map<std::string, Shape>> t;
    return t;
}

// order keeps the sequence of first reads; seen only stops a pair from being listed twice.
struct ReadLog {
    std::vector<std::pair<std::string, std::string>> order;
    std::set<std::pair<std::string, std::string>> seen;
};

ReadLog& log() {
    static ReadLog l;
    return l;
}

// Characters of a UTF-8 text (a stray byte counts as one).
std::size_t characters(const std::string& s) {
    // Counts the bytes that are not continuation bytes (10xxxxxx): "é" is C3 A9, so only C3 counts
    // and the result is 1.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// A number's own digits (at most a few, no leading zero) whose value lies within low..high.
bool digitsWithin(const std::string& s, double low, double high) {
    // "0" passes but "007" does not, and six digits at most keep the value exact in a double. A
    // sign or a point fails in the loop.
    if (s.empty() || s.size() > 6 || (s.size() > 1 && s[0] == '0')) return false;
    double d = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        d = d * 10 + (c - '0');
    }
    return d >= low && d <= high;
}

// Goes through an integer so that describe() prints 3 and not 3.000000.
std::string wholeText(double d) {
    return std::to_string(static_cast<long long>(d));
}

}  // namespace

bool Shape::fits(const eng::Json& v) const {
    switch (kind) {
        case Kind::Words:
            if (!v.is_string()) return false;
            for (const auto& w : words)
                if (v.get_ref<const std::string&>() == w) return true;
            return false;
        case Kind::Whole:
        case Kind::Number: {
            // With digits set, a string is judged by its digits alone: for 1 to 3, "2" fits and
            // "02" does not. Without it, a string fails the number test below.
            if (digits && v.is_string())
                return digitsWithin(v.get_ref<const std::string&>(), low, high);
            if (!v.is_number()) return false;
            // For whole(1, 3), both 2 and 2.0 fit, while 2.5 fails the floor test and 4 the range.
            const double d = v.get<double>();
            if (!std::isfinite(d) || d < low || d > high) return false;
            return kind == Kind::Number || d == std::floor(d);
        }
        // A UTF-8 character takes at most 4 bytes, so text(8) refuses anything over 32 bytes
        // before counting. The byte limit also bounds runs of stray continuation bytes, which
        // characters() does not count.
        case Kind::Text:
            return v.is_string() && v.get_ref<const std::string&>().size() <= 4 * maxLength &&
                   characters(v.get_ref<const std::string&>()) <= maxLength;
        // Size is in bytes, so a letter outside ASCII never fits.
        case Kind::Letter:
            return v.is_string() && v.get_ref<const std::string&>().size() == 1 &&
                   letters.find(v.get_ref<const std::string&>()[0]) != std::string::npos;
        case Kind::Map:
            return v.is_object();
        case Kind::Flag:
            return v.is_boolean() && v.get<bool>();
    }
    return false;
}

// Gives a value just past the rule: "~yes~" for oneOf({"yes"}), 4 for whole(1, 3), nine characters
// for text(8), "!" for letter("abc").
eng::Json Shape::outside() const {
    switch (kind) {
        case Kind::Words:
            return "~" + (words.empty() ? std::string() : words.front()) + "~";
        case Kind::Whole:
            return high + 1;
        case Kind::Number:
            return high + 1;
        case Kind::Text:
            return std::string(maxLength + 1, '7');
        case Kind::Letter: {
            for (char c = 33; c < 127; ++c)
                if (letters.find(c) == std::string::npos) return std::string(1, c);
            return "";
        }
        case Kind::Map:
            return "not a map";
        case Kind::Flag:
            return false;
    }
    return nullptr;
}

std::string Shape::describe() const {
    switch (kind) {
        case Kind::Words: {
            std::string out = "one of";
            for (const auto& w : words) out += " \"" + w + "\"";
            return out;
        }
        case Kind::Whole:
            return "a whole number " + wholeText(low) + " to " + wholeText(high) +
                   (digits ? " (or its digits)" : "");
        case Kind::Number:
            return "a number " + std::to_string(low) + " to " + std::to_string(high);
        case Kind::Text:
            return "a text of at most " + std::to_string(maxLength) + " characters";
        case Kind::Letter:
            return "one letter of \"" + letters + "\"";
        case Kind::Map:
            return "a map";
        case Kind::Flag:
            return "true";
    }
    return "";
}

Shape oneOf(std::vector<std::string> words) {
    Shape s;
    s.kind = Shape::Kind::Words;
    s.words = std::move(words);
    return s;
}

Shape whole(double low, double high) {
    Shape s;
    s.kind = Shape::Kind::Whole;
    s.low = low;
    s.high = high;
    return s;
}

Shape wholeOrDigits(double low, double high) {
    Shape s = whole(low, high);
    s.digits = true;
    return s;
}

// Differs from whole() in the kind alone, which makes fits() skip the floor test.
Shape number(double low, double high) {
    Shape s = whole(low, high);
    s.kind = Shape::Kind::Number;
    return s;
}

Shape text(std::size_t maxLength) {
    Shape s;
    s.kind = Shape::Kind::Text;
    s.maxLength = maxLength;
    return s;
}

Shape letter(std::string_view set) {
    Shape s;
    s.kind = Shape::Kind::Letter;
    s.letters = std::string(set);
    return s;
}

Shape map() {
    Shape s;
    s.kind = Shape::Kind::Map;
    return s;
}

Shape flag() {
    Shape s;
    s.kind = Shape::Kind::Flag;
    return s;
}

std::vector<Field> each(const std::vector<std::string>& subs, const Shape& shape) {
    std::vector<Field> out;
    for (const auto& sub : subs) out.push_back({sub, shape});
    return out;
}

// Declaring a sub-key again replaces its shape; the key's other sub-keys stay. The result is there
// so that the macro can initialise a static bool with the call.
bool declare(const std::string& key, std::vector<Field> fields) {
    auto& rec = table()[key];
    for (auto& f : fields) rec[f.sub] = std::move(f.shape);
    return true;
}

// Uses find(), since operator[] would add an empty entry and make isDeclared() true for a key
// nobody declared.
const Shape* shapeOf(const std::string& key, const std::string& sub) {
    const auto rec = table().find(key);
    if (rec == table().end()) return nullptr;
    const auto f = rec->second.find(sub);
    return f == rec->second.end() ? nullptr : &f->second;
}

bool isDeclared(const std::string& key, const std::string& sub) {
    const auto rec = table().find(key);
    return rec != table().end() && (sub.empty() || rec->second.count(sub) > 0);
}

namespace {
// Shared by the functions that write the fault lines and by isShapeFault(), which searches for
// them, so the wording can change here without breaking the match.
constexpr const char* kUndeclared = "read with no declared table";
constexpr const char* kWrittenOutside = "written outside its table";
}  // namespace

std::string undeclaredRead(const std::string& key, const std::string& sub) {
    return "records: " + key + (sub.empty() ? "" : "." + sub) + " " + kUndeclared;
}

std::string writtenOutside(const std::string& key, const std::string& sub, const eng::Json& value,
                           const Shape& shape) {
    return "records: " + key + "." + sub + " " + clipped(value) + " " + kWrittenOutside + " (" +
           shape.describe() + ")";
}

// The fixed wording of the misfit line in Reader::value() contains neither phrase, so bad stored
// data is not counted as a fault of the game.
bool isShapeFault(const std::string& trace) {
    return trace.find(kUndeclared) != std::string::npos ||
           trace.find(kWrittenOutside) != std::string::npos;
}

const std::map<std::string, std::map<std::string, Shape>>& declared() {
    return table();
}

void noteRead(const std::string& key, const std::string& sub) {
    if (log().seen.insert({key, sub}).second) log().order.emplace_back(key, sub);
}

// Both parts go together: a pair left in seen would never be listed again.
void clearReadLog() {
    log().order.clear();
    log().seen.clear();
}

const std::vector<std::pair<std::string, std::string>>& readLog() {
    return log().order;
}

// A null value and a sub-key without a table pass unchecked.
void checkWrite(const std::string& key, const std::string& sub, const eng::Json& value) {
    const Shape* shape = shapeOf(key, sub);
    if (shape && !value.is_null() && !shape->fits(value))
        eng::trace(writtenOutside(key, sub, value, *shape));
}

// Each Reader remembers what it has told, so a scene that reads an undeclared value on every tap
// traces it once.
void Reader::note(const std::string& key, const std::string& sub) const {
    noteRead(key, sub);
    if (!isDeclared(key, sub) && undeclared_.insert(key + "." + sub).second)
        eng::trace(undeclaredRead(key, sub));
}

// With whole(1, 3) declared, a stored 7 gives null and one trace line. A second misfit in the same
// record gives null silently, because misfits_ holds record keys and not sub-keys.
const eng::Json* Reader::value(const std::string& key, const std::string& sub,
                               const eng::Json* stored) const {
    note(key, sub);
    const Shape* shape = stored ? shapeOf(key, sub) : nullptr;
    if (!shape || shape->fits(*stored)) return stored;
    if (misfits_.insert(key).second)
        eng::trace("records: " + key + "." + sub + " holds " + clipped(*stored) + ", not " +
                   shape->describe() + "; read as absent (so is any other value of " + key +
                   " outside its table)");
    return nullptr;
}

// A text of 100 plain letters with max 60 is first cut to 60; its quotes make the dump 62 long, so
// that is cut to 60 again, and "..." and " (100 bytes)" follow.
std::string clipped(const eng::Json& value, std::size_t max) {
    // A long text or list is cut before it is written out: the cut is what a trace shows.
    eng::Json shown = value;
    std::string note;
    if (value.is_string() && value.get_ref<const std::string&>().size() > max) {
        shown = value.get_ref<const std::string&>().substr(0, max);
        note = " (" + std::to_string(value.get_ref<const std::string&>().size()) + " bytes)";
    } else if ((value.is_array() || value.is_object()) && value.size() > 8) {
        note = " (" + std::to_string(value.size()) + " entries)";
        shown = value.is_array() ? eng::Json::array() : eng::Json::object();
        std::size_t n = 0;
        for (auto it = value.begin(); it != value.end() && n < 8; ++it, ++n) {
            if (value.is_array())
                shown.push_back(*it);
            else
                shown[it.key()] = *it;
        }
    }
    // The byte cut above can split a UTF-8 character; with the default strict handler dump() would
    // throw on it, so broken bytes are replaced.
    std::string out = shown.dump(-1, ' ', false, eng::Json::error_handler_t::replace);
    if (out.size() > max) out = out.substr(0, max) + "...";
    return out + note;
}

}  // namespace records
