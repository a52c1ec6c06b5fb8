// The drawings of the living room, the coffee table, the zodiac parchment, the reading chair
// and the dining room as the scenes use them: every region the scene taps is drawn, lies on
// the stage, overlaps no other (but where the scene says so) and keeps clear of the
// go-back; and each look of the five scenes finds its pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LivingSideFixture.h"
#include "engine/geom.h"

namespace {

using livingside::LivingSide;

struct Drawing {
    const char* scene;
    std::vector<std::string> regions;
    bool hasGoBack;
    // Pairs of regions that may overlap: never asked in the same state.
    std::vector<std::pair<std::string, std::string>> mayOverlap;
};

const std::vector<Drawing>& drawings() {
    static const std::vector<Drawing> list = {
        {"LivingRoom",
         {"hit_Foyer", "hit_VantrelChair", "hit_CoffeeTable", "hit_Masks", "hit_ConstelPainting",
          "hit_Fire", "hit_DiningRoom"},
         false,
         {}},
        {"CoffeeTable", {"hit_ArmSphere", "hit_CloseUp", "hit_sky"}, true, {}},
        {"ConstelPainting",
         {"hit_Aquarius", "hit_Pisces", "hit_Aries", "hit_Taurus", "hit_Gemini", "hit_Cancer",
          "hit_Leo", "hit_Virgo", "hit_Libre", "hit_Scorpius", "hit_Sagittarius",
          "hit_Capricornus"},
         true,
         {}},
        {"VantrelChair",
         {"hit_candle", "hit_well", "hit_DragonFly", "hit_notepad", "hit_openNotePad"},
         true,
         {{"hit_openNotePad", "hit_candle"},
          {"hit_openNotePad", "hit_DragonFly"},
          {"hit_openNotePad", "hit_notepad"}}},
        {"DiningRoom", {"hit_LivingRoom", "hit_Clock", "hit_Table", "hit_Kitchen"}, true, {}},
    };
    return list;
}

bool inside(const std::vector<eng::Point>& poly, eng::Point p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const eng::Point& a = poly[i];
        const eng::Point& b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

class LivingSideDrawings : public LivingSide, public ::testing::WithParamInterface<Drawing> {};

TEST_P(LivingSideDrawings, RegionsAreDrawnApartAndClearOfTheGoBack) {
    const Drawing& dr = GetParam();
    const SceneLayout layout = layoutOf(dr.scene);
    for (const auto& r : dr.regions) {
        ASSERT_TRUE(layout.hasRegion(r)) << r;
        ASSERT_GE(layout.region(r).size(), 3u) << r;
        for (const eng::Point& p : layout.region(r)) {
            EXPECT_TRUE(p.x >= 0 && p.x <= 800 && p.y >= 0 && p.y <= 480) << r;
        }
    }
    std::set<std::pair<std::string, std::string>> allowed;
    for (const auto& [a, b] : dr.mayOverlap) allowed.insert({a, b}), allowed.insert({b, a});
    // The go-back's picture at the top right (106 by 90 at x 690).
    const eng::Rect back{690, 0, 106, 90};
    for (float y = 0.5f; y < 480; y += 2) {
        for (float x = 0.5f; x < 800; x += 2) {
            std::vector<std::string> hits;
            for (const auto& r : dr.regions)
                if (inside(layout.region(r), {x, y})) hits.push_back(r);
            for (std::size_t i = 0; i < hits.size(); ++i)
                for (std::size_t j = i + 1; j < hits.size(); ++j)
                    ASSERT_TRUE(allowed.count({hits[i], hits[j]}))
                        << hits[i] << " and " << hits[j] << " overlap at " << x << "," << y;
            if (dr.hasGoBack && back.contains({x, y})) {
                ASSERT_TRUE(hits.empty()) << hits.front() << " reaches the go-back";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LivingSideDrawings, ::testing::ValuesIn(drawings()),
                         [](const auto& info) { return std::string(info.param.scene); });

// ---- the looks ---------------------------------------------------------------------------

struct Shot {
    const char* label;
    const char* scene;
    const char* records;
    const char* tap;  // a region to tap once built, "" for none
};

const Shot kShots[] = {
    {"LivingRoom: a new game", "LivingRoom", "{}", ""},
    {"LivingRoom: all done", "LivingRoom",
     R"({"Foyer":{"LivingRoomDoor":"open"},"LivingRoom":{"Fire":"lit"},"ArmSphere":{"Solved":"yes"},)"
     R"("Masks":{"pos_1":"grey","pos_2":"orange","pos_3":"bull","TopMask":"open"}})",
     ""},
    {"LivingRoom: statuette, masks moved", "LivingRoom",
     R"({"ArmSphere":{"Statuette":"attached"},"Masks":{"pos_1":"empty","pos_2":"bull","pos_3":"grey"}})",
     ""},
    {"CoffeeTable: a new game", "CoffeeTable", "{}", ""},
    {"CoffeeTable: statuette, mask taken", "CoffeeTable",
     R"({"ArmSphere":{"Statuette":"attached"},"CoffeeTableCloseUp":{"Mask":"PickedUp"}})", ""},
    {"CoffeeTable: solved, key waiting", "CoffeeTable", R"({"ArmSphere":{"Solved":"yes"}})", ""},
    {"ConstelPainting", "ConstelPainting", "{}", ""},
    {"ConstelPainting: a sign named", "ConstelPainting", "{}", "hit_Cancer"},
    {"VantrelChair: a new game", "VantrelChair", "{}", ""},
    {"VantrelChair: letter, page two", "VantrelChair",
     R"({"VantrelChair":{"NotePad":"open","NotePadcurrentPage":1,"DragonFly":"PickedUp"}})", ""},
    {"VantrelChair: letter, page three", "VantrelChair",
     R"({"VantrelChair":{"NotePad":"open","NotePadcurrentPage":2}})", ""},
    {"DiningRoom: a new game", "DiningRoom", "{}", ""},
    {"DiningRoom: clock solved, kitchen open", "DiningRoom",
     R"({"Clock":{"Solved":"yes"},"Kitchen":{"KitchenDoor":"open"}})", ""},
};

// Each look of the five scenes (the states a player leaves them in) finds all its pictures.
TEST_F(LivingSide, EveryLookFindsItsPictures) {
    for (const Shot& s : kShots) {
        SCOPED_TRACE(s.label);
        freshProgram();
        enter(s.scene, eng::Json::parse(s.records));
        if (*s.tap) {
            tap(s.tap);
            d->advance(0.6);
        }
        EXPECT_FALSE(placeholderShown());
    }
}

}  // namespace
