// A scene's layout read from its text: what is kept, and what damage gives a trace line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/trace.h"
#include "screens/SceneLayout.h"

namespace {

// One layout text with the names that must survive parsing it. The lists are compared whole and in
// the map's own order, so a name kept by mistake fails a case just as a lost one does.
struct Case {
    const char* text;
    std::vector<std::string> pictures;  // kept, by name
    std::vector<std::string> regions;   // kept, by name
    // Matched by index with the lines caught, each entry being searched for within its line; an
    // extra line or a changed order fails the case.
    std::vector<std::string> traced;    // parts of the trace lines, in order
};

// Collects names alone, so one helper serves both maps; the values are checked in
// ReadsPlacesAndCorners.
template <class Map>
std::vector<std::string> namesOf(const Map& m) {
    std::vector<std::string> out;
    for (const auto& [name, value] : m) out.push_back(name);
    return out;
}

}  // namespace

TEST(SceneLayout, KeepsWhatIsWholeAndTracesTheRest) {
    // Damage counts at three levels. Text that is not one whole object, even with words after a
    // good one, keeps nothing and gives a single line. A section of the wrong type is passed over
    // without a line. Inside a section each bad entry is dropped with its own line while its
    // neighbours stay: a y of 2e9 or a corner at 2e6 is refused, yet picture g keeps its place
    // although its w and h are unusable.
    const Case cases[] = {
        {"", {}, {}, {"is not a layout"}},
        {"{{{", {}, {}, {"is not a layout"}},
        {R"([{"pictures": {"a": {"x": 1, "y": 2}}}])", {}, {}, {"is not a layout"}},
        {R"({"regions": {"a": [[1, 2]]}} and more)", {}, {}, {"is not a layout"}},
        {R"({"pictures": 5, "regions": [1, 2]})", {}, {}, {}},
        {R"({"plate": "p.jpg", "pictures": {"a": {"x": 1.5, "y": -2, "atlas": "s.png",
            "place": true, "z": {"x": 9}}}})",
         {"a"},
         {},
         {}},
        {R"({"pictures": {"a": {"x": 1}, "b": [1, 2], "c": {"x": 1, "y": "2"},
            "d": {"x": {"y": 3}, "y": 2}, "e": {"x": 1, "y": 2e9}, "f": 7,
            "g": {"x": 1, "y": 2, "w": "wide", "h": [1]}}})",
         {"g"},
         {},
         {"picture a has", "picture b has", "picture c has", "picture d has", "picture e has",
          "picture f has"}},
        {R"({"regions": {"a": [[1, 2], [3, 4], [5, 6]], "b": [[1, 2, 3]], "c": [[1]],
            "d": [1, 2], "e": [], "f": [[1, "2"]], "g": [{"x": 1}], "h": [[[1], 2]],
            "i": {"x": [1, 2]}, "j": [[1, 2], null], "k": [[2e6, 2]]}})",
         {},
         {"a", "e"},
         {"region b is", "region c is", "region d is", "region f is", "region g is", "region h is",
          "region i is", "region j is", "region k is"}},
        // A section given twice: the last counts.
        {R"({"regions": {"a": [[1, 2]]}, "regions": {"b": [[1, 2]]},
            "pictures": {"p": {"x": 1, "y": 2}}, "pictures": 7})",
         {},
         {"b"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines;
        eng::setTraceHook([&lines](const std::string& l) { lines.push_back(l); }, true);
        const SceneLayout l = SceneLayout::parse(c.text, "room/layout.json");
        // The hook holds a reference to the local list, so it goes before the list does, and
        // before the checks.
        eng::setTraceHook(nullptr);
        EXPECT_EQ(namesOf(l.pictures), c.pictures);
        EXPECT_EQ(namesOf(l.regions), c.regions);
        // Stops the test on a mismatch, since the loop below uses the index of a caught line to
        // read the expected ones.
        ASSERT_EQ(lines.size(), c.traced.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].find("room/layout.json"), std::string::npos) << lines[i];
            EXPECT_NE(lines[i].find(c.traced[i]), std::string::npos) << lines[i];
        }
    }
}

TEST(SceneLayout, ReadsPlacesAndCorners) {
    const SceneLayout l = SceneLayout::parse(
        R"({"pictures": {"lamp": {"x": 10, "y": 20.5, "w": 30, "h": 40}, "rug": {"x": -1, "y": 0}},
            "regions": {"hit_lamp": [[1, 2], [3.25, 4], [5, -6]]}})",
        "room");
    // A picture the layout lacks would make the lines below dereference nothing, so this one must
    // stop the test.
    ASSERT_TRUE(l.picture("lamp"));
    EXPECT_FLOAT_EQ(l.picture("lamp")->x, 10);
    EXPECT_FLOAT_EQ(l.picture("lamp")->y, 20.5f);
    EXPECT_FLOAT_EQ(l.picture("lamp")->w, 30);
    EXPECT_FLOAT_EQ(l.picture("lamp")->h, 40);
    ASSERT_TRUE(l.picture("rug"));
    EXPECT_FLOAT_EQ(l.picture("rug")->x, -1);
    // The rug gives no w: a missing size reads as 0 and does not cost the picture its place.
    EXPECT_FLOAT_EQ(l.picture("rug")->w, 0);
    const std::vector<eng::Point> corners = l.region("hit_lamp");
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_FLOAT_EQ(corners[1].x, 3.25f);
    EXPECT_FLOAT_EQ(corners[2].y, -6);
}
