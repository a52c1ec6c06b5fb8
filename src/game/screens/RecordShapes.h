#pragma once
// What a saved room-record value may hold, written once beside the scene that reads it.
//
// A scene's `.cpp` declares the sub-keys of the records it reads and the table of each:
//
//   MC_RECORD_SHAPE("Calculator", {{"currentScreen", records::whole(1, 3)},
//                                  {"screenOne", records::text(8)},
//                                  {"Solved", records::oneOf({"yes"})}});
//
// The scene's reader (`Scene::recordValue`, `recordIs`) gives a stored value that does not
// fit its table as absent, value by value, with one trace line for the record; a sub-key
// with no table is given as stored (its reader checks its type). Every read is noted, so a
// test can list the records a scene read and try hostile values on each.
#include <cstddef>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store.h"

namespace records {

struct Shape {
    enum class Kind { Words, Whole, Number, Text, Letter, Map, Flag };
    Kind kind = Kind::Words;
    std::vector<std::string> words{};  // Words: one of these texts
    double low = 0, high = 0;          // Whole, Number: within low..high
    std::size_t maxLength = 0;         // Text: at most this many characters
    std::string letters{};             // Letter: one character of this set
    bool digits = false;               // Whole: its digits as a text count as the number

    bool fits(const eng::Json& value) const;
    // A value of the right type that the table does not allow, for the tests.
    eng::Json outside() const;
    std::string describe() const;
};

Shape oneOf(std::vector<std::string> words);
Shape whole(double low, double high);
// A whole number, or its digits as a text ("2"): a stored digit text reads by its value.
Shape wholeOrDigits(double low, double high);
Shape number(double low, double high);
Shape text(std::size_t maxLength);
Shape letter(std::string_view set);
Shape map();   // a nested record, its entries checked by its reader
Shape flag();  // the Boolean true

struct Field {
    std::string sub;
    Shape shape;
};
// The same table for several sub-keys ({"tBlock01", "tBlock02"}, letter("abc")).
std::vector<Field> each(const std::vector<std::string>& subs, const Shape& shape);

// Declares the tables of `key`'s sub-keys (added to what is declared already); true.
bool declare(const std::string& key, std::vector<Field> fields);
// The table of that sub-key, or null when none is declared.
const Shape* shapeOf(const std::string& key, const std::string& sub);
const std::map<std::string, std::map<std::string, Shape>>& declared();

// True when `key` declares `sub` ("" as sub: when it declares anything).
bool isDeclared(const std::string& key, const std::string& sub);
// The trace line of a read no table declares; `isShapeFault` is true for it and for the line
// of a value written outside its table: both are the game's own faults, and a play script
// and the monkey fail on them.
std::string undeclaredRead(const std::string& key, const std::string& sub);
std::string writtenOutside(const std::string& key, const std::string& sub, const eng::Json& value,
                           const Shape& shape);
bool isShapeFault(const std::string& trace);

// The read log: every (key, sub) read through the scene reader since the last clear, in the
// order of first reading ("" as sub: the whole record).
void noteRead(const std::string& key, const std::string& sub);
void clearReadLog();
const std::vector<std::pair<std::string, std::string>>& readLog();

// A value the game writes that its table does not allow is the game's own fault (the table
// or the writer is wrong): it is saved as written, and told.
void checkWrite(const std::string& key, const std::string& sub, const eng::Json& value);

// The one reader of saved values, for a scene and for the kit's own readers (the music cues,
// the hints). A read no table declares is told once; a stored value outside its table
// reads as absent, told once for its record.
class Reader {
  public:
    // Notes the read of `key`.`sub` ("": the whole record) in the read log.
    void note(const std::string& key, const std::string& sub) const;
    // `stored` (the value as stored, or null) as its table allows it; noted.
    const eng::Json* value(const std::string& key, const std::string& sub,
                           const eng::Json* stored) const;

  private:
    mutable std::set<std::string> misfits_;
    mutable std::set<std::string> undeclared_;
};

// A value for a trace line: its JSON text cut to `max` characters, with its length after.
std::string clipped(const eng::Json& value, std::size_t max = 60);

}  // namespace records

#define MC_RECORD_SHAPE_JOIN2(a, b) a##b
#define MC_RECORD_SHAPE_JOIN(a, b) MC_RECORD_SHAPE_JOIN2(a, b)
#define MC_RECORD_SHAPE(key, ...)                                                       \
    [[maybe_unused]] static const bool MC_RECORD_SHAPE_JOIN(mcRecordShape_, __LINE__) = \
        records::declare(key, __VA_ARGS__)
