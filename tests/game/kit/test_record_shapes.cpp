// The tables a saved value is read against: what each kind of table lets through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/trace.h"
#include "screens/RecordShapes.h"

namespace {

TEST(RecordShapes, EachTableLetsThroughItsOwnValuesOnly) {
    struct Case {
        const char* name;
        records::Shape shape;
        std::vector<eng::Json> fit, misfit;
    };
    const Case cases[] = {
        {"words",
         records::oneOf({"open", "closed"}),
         {"open", "closed"},
         {"Open", "", "open ", 1, true, eng::Json::array({"open"}), eng::Json::object()}},
        {"whole numbers",
         records::whole(1, 3),
         {1, 3, 2.0, 3u},
         {0, 4, 1.5, -1, 1e18, 9223372036854775808ULL, "2", true, eng::Json::array({2})}},
        {"numbers",
         records::number(-3.5, 3.5),
         {-3.5, 0, 0.25, 3},
         {3.6, -1e300, 1e300, "0", nullptr}},
        {"texts",
         records::text(8),
         {"", "12345678", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
         {"123456789", std::string(1 << 20, '9'), 12345678, eng::Json::array()}},
        {"letters", records::letter("abc"), {"a", "c"}, {"A", "d", "ab", "", "\u00e1", 97}},
        {"maps", records::map(), {eng::Json::object(), {{"hex01", "red"}}}, {"map", 1}},
        {"whole numbers or their digits",
         records::wholeOrDigits(0, 2),
         {0, 2, "0", "2"},
         {3, "3", "-1", "01", "1.0", " 1", "", "x", 0.5, true}},
        {"flags", records::flag(), {true}, {false, "true", 1, nullptr}},
    };
    for (const Case& c : cases) {
        for (const auto& v : c.fit) EXPECT_TRUE(c.shape.fits(v)) << c.name << ": " << v.dump();
        for (const auto& v : c.misfit)
            EXPECT_FALSE(c.shape.fits(v)) << c.name << ": " << records::clipped(v);
        // the value the tests use as outside the table is of the right type and a misfit
        EXPECT_FALSE(c.shape.fits(c.shape.outside())) << c.name;
    }
}

// The reader: a misfit reads as absent, told once for its record; a read no table declares
// is told once, in the words the play scripts and the monkey fail on.
TEST(RecordShapes, TheReaderTellsMisfitsAndUndeclaredReadsOnce) {
    records::declare("ShapesProbe", {{"Lid", records::oneOf({"open", "closed"})}});
    std::vector<std::string> lines;
    eng::setTraceHook([&](const std::string& l) { lines.push_back(l); }, true);
    const records::Reader reader;
    const eng::Json open = "open", ajar = "ajar";
    EXPECT_EQ(reader.value("ShapesProbe", "Lid", &open), &open);
    EXPECT_EQ(reader.value("ShapesProbe", "Lid", &ajar), nullptr);
    EXPECT_EQ(reader.value("ShapesProbe", "Lid", &ajar), nullptr);
    EXPECT_EQ(reader.value("ShapesProbe", "Drawer", &ajar), &ajar);  // given as stored
    reader.note("ShapesProbe", "Drawer");
    reader.note("ShapesProbe", "");
    reader.note("NoSuchRecord", "");
    eng::setTraceHook(nullptr);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(records::isShapeFault(lines[0]));  // the misfit: the save's fault
    EXPECT_TRUE(records::isShapeFault(lines[1])) << lines[1];
    EXPECT_NE(lines[1].find("ShapesProbe.Drawer"), std::string::npos) << lines[1];
    EXPECT_TRUE(records::isShapeFault(lines[2])) << lines[2];
    EXPECT_NE(lines[2].find("NoSuchRecord"), std::string::npos) << lines[2];
}

TEST(RecordShapes, TraceValuesAreCut) {
    EXPECT_EQ(records::clipped("open"), "\"open\"");
    const std::string longText = records::clipped(std::string(1 << 20, 'x'));
    EXPECT_LT(longText.size(), 100u);
    EXPECT_NE(longText.find("(1048576 bytes)"), std::string::npos) << longText;
    eng::Json list = eng::Json::array();
    for (int i = 0; i < 100000; ++i) list.push_back(i);
    const std::string longList = records::clipped(list);
    EXPECT_LT(longList.size(), 100u);
    EXPECT_NE(longList.find("(100000 entries)"), std::string::npos) << longList;
}

}  // namespace
