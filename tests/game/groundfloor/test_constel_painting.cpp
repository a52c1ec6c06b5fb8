// The zodiac parchment: every point of the picture gives a remark, a sign's inside its
// panel and the parchment's everywhere else; the bar's toggle; a resume with its file
// still loaded; the go-back.
#include <gtest/gtest.h>

#include <string>

#include "LivingSideFixture.h"
#include "screens/ingamescreens/groundfloor/ConstelPainting.h"

namespace {

using livingside::LivingSide;

// Walks the scene's own table of signs, so a sign added there is tested without a change here.
TEST_F(LivingSide, ConstelPaintingNamesEachSignInsideItsPanel) {
    enter("ConstelPainting");
    for (const auto& sign : ConstelPainting::signs()) {
        SCOPED_TRACE(sign.region);
        tap(sign.region);
        EXPECT_EQ(readout(), sign.remark);
        tap(sign.region);  // hides it again
        // The bar must be gone before the next round, since a tap made while a remark shows hides
        // that remark and gives no new one.
        d->advance(0.6);
        EXPECT_FALSE(d->readoutShown());
    }
    EXPECT_TRUE(sounds().empty());
}

// A stage position outside the panels. The name becomes the suffix of the test's name, so it may
// hold only letters, digits and underscores.
struct Spot {
    const char* name;
    float x, y;
};

class ConstelParchment : public LivingSide, public ::testing::WithParamInterface<Spot> {};

TEST_P(ConstelParchment, AnywhereElseDescribesTheParchment) {
    enter("ConstelPainting");
    const Spot& s = GetParam();
    // Checks the precondition first: if a panel were moved over the spot, the failure names that
    // sign instead of reporting a wrong remark.
    for (const auto& sign : ConstelPainting::signs())
        ASSERT_FALSE(scene()->regionNamed(sign.region)->containsStagePoint({s.x, s.y}))
            << sign.region << " covers the spot";
    tapAt(s.x, s.y);
    EXPECT_EQ(readout(), ConstelPainting::kParchment);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, ConstelParchment,
    ::testing::Values(Spot{"TopLeftCorner", 12, 12}, Spot{"GapBetweenTwoPanels", 191, 100},
                      Spot{"GapBetweenTwoRows", 250, 144}, Spot{"WhereFourPanelsMeet", 422, 262},
                      Spot{"RightMargin", 700, 300}, Spot{"BottomMargin", 400, 458}),
    [](const auto& info) { return std::string(info.param.name); });

// The bar is one toggle shared by the signs: with Leo showing, the tap on Scorpius only hides it,
// and the next tap shows Scorpius.
TEST_F(LivingSide, ConstelPaintingSecondSignWhileOneShowsOnlyHidesTheBar) {
    enter("ConstelPainting");
    tap("hit_Leo");
    EXPECT_EQ(readout(), "Leo, the Lion");
    d->advance(0.5);
    tap("hit_Scorpius");
    d->advance(0.5);
    EXPECT_FALSE(d->readoutShown());
    tap("hit_Scorpius");
    EXPECT_EQ(readout(), "Scorpio, the Scorpion.");
}

TEST_F(LivingSide, ConstelPaintingResumedWithItsFileLoadedBuildsAtOnce) {
    enter("ConstelPainting");
    leaveAndResume();
    ASSERT_TRUE(tagSet("constel_01")) << "the menu button keeps the file loaded";
    auto& painting = as<ConstelPainting>();
    // Checked without advancing the clock: with the file already loaded there is nothing to wait
    // for.
    ASSERT_TRUE(painting.built());
    ASSERT_NE(painting.goback, nullptr);
    EXPECT_NE(painting.goback->SourceImage, nullptr);
    EXPECT_EQ(painting.regionNames().size(), 12u);
    tap("hit_Sagittarius");
    EXPECT_EQ(readout(), "Sagittarius, the mythogical Centaur - half horse, half archer.");
    d->advance(2.6);
    // Drops what was heard before, so the list below holds the go-back's sound alone.
    markSounds();
    goBack();
    EXPECT_EQ(sounds(), std::vector<std::string>{"Powm"});
    ASSERT_NE(d->host()->snapshot(), nullptr);
    arrive("LivingRoom");
    // Leaving by the go-back releases the file and its texture, whereas the resume above found the
    // tag still set.
    EXPECT_FALSE(tagSet("constel_01"));
    EXPECT_FALSE(hasTexture("plate_ConstelPainting_v001a003"));
}

TEST_F(LivingSide, ConstelPaintingSavesItselfAsTheCurrentRoom) {
    enter("ConstelPainting");
    EXPECT_EQ(savedOnDisk("CurrentRoomClass"), "ConstelPainting");
    EXPECT_EQ(savedOnDisk("CurrentRoomName"), "ConstelPaintingObj");
    EXPECT_FALSE(placeholderShown());
}

}  // namespace
