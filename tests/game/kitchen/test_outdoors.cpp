// The backyard and the view: remarks, the ways on (the tree house by black-out with the
// ladder, the rest by cross-fade) and the view's one shared strip of sky and station roof.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/SceneTest.h"
#include "screens/Scene.h"

using Strings = std::vector<std::string>;

namespace {

using Outdoors = kit::SceneTest;

struct Spot {
    const char* scene;
    const char* region;
    const char* remark;  // "" when it leads away
    const char* to;
    const char* sound;  // "" none
    bool blackOut;
};

void PrintTo(const Spot& s, std::ostream* os) {
    *os << s.scene << " " << s.region;
}

class OutdoorSpots : public Outdoors, public ::testing::WithParamInterface<Spot> {};

TEST_P(OutdoorSpots, AnswerOrLeadOn) {
    const Spot& s = GetParam();
    ASSERT_TRUE(resume(s.scene));
    arm("item_Rope");  // neither scene looks at the armed item
    tap(s.region);
    EXPECT_EQ(newSounds(), *s.sound ? Strings{s.sound} : Strings{});
    if (*s.remark) {
        EXPECT_EQ(readout(), s.remark);
        d->advance(1.6);
        EXPECT_EQ(d->sceneClass(), s.scene);
        return;
    }
    EXPECT_EQ(blackingOut(), s.blackOut);
    EXPECT_EQ(crossFading(), !s.blackOut);
    ASSERT_TRUE(arrive(s.to));
    EXPECT_FALSE(
        d->game().CheckAsset(std::string(s.scene) == "Backyard" ? "backyard_01" : "vista_01"));
}

INSTANTIATE_TEST_SUITE_P(
    Backyard, OutdoorSpots,
    ::testing::Values(
        Spot{"Backyard", "hit_grass", "The grass is moist, covered in a light dew.", "", "", false},
        Spot{"Backyard", "hit_limbs",
             "The limbs and branches of the tree are silhouetted against the bright night sky.", "",
             "", false},
        Spot{"Backyard", "hit_sky", "There is not a cloud in the sky.", "", "", false},
        Spot{"Backyard", "hit_Vista", "", "Vista", "", false},
        Spot{"Backyard", "hit_Well", "", "Well", "", false},
        Spot{"Backyard", "hit_TreeHouse", "", "TreeHouse", "Ladder", true},
        Spot{"Vista", "hit_bike", "That doesn't seem safe at all.", "", "", false},
        Spot{"Vista", "hit_town", "There's a small town in the distance.", "", "", false},
        Spot{"Vista", "hit_sky", "What a beautiful night.", "", "", false},
        Spot{"Vista", "hit_station",
             "Looks like some sort of radio station - with a big dome protruding from the ground",
             "", "", false}),
    [](const auto& info) { return std::string(info.param.scene) + "_" + (info.param.region + 4); });

TEST_F(Outdoors, BackyardGoBackCrossFadesToTheKitchen) {
    ASSERT_TRUE(resume("Backyard"));
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    EXPECT_TRUE(crossFading());
    ASSERT_TRUE(arrive("Kitchen"));
}

TEST_F(Outdoors, VistaGoBackCrossFadesToTheBackyard) {
    ASSERT_TRUE(resume("Vista"));
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    EXPECT_TRUE(crossFading());
    ASSERT_TRUE(arrive("Backyard"));
}

// The one strip where the sky's outline crosses the station's roof asks for both remarks,
// the sky's first: the second request slides the bar out again.
TEST_F(Outdoors, VistaSkyAndStationStripAsksForBothRemarks) {
    ASSERT_TRUE(resume("Vista"));
    const eng::Point strip{612, 92};
    ASSERT_TRUE(current().regionNamed("hit_sky")->containsStagePoint(strip));
    ASSERT_TRUE(current().regionNamed("hit_station")->containsStagePoint(strip));
    d->tap(strip.x, strip.y);
    d->advance(0.6);
    EXPECT_EQ(readout(), "");
}

TEST_F(Outdoors, APlateTapOutsideEveryRegionDoesNothing) {
    for (const char* room : {"Backyard", "Vista"}) {
        ASSERT_TRUE(resume(room));
        d->tap(60, 200);
        d->advance(0.5);
        EXPECT_EQ(readout(), "") << room;
        EXPECT_TRUE(newSounds().empty()) << room;
        EXPECT_EQ(d->sceneClass(), room);
    }
}

}  // namespace
