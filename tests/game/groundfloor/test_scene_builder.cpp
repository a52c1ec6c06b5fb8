// The builder's picture, pivot and record operations, on a probe scene that uses the
// clock's drawing (its face, glass, hands and their regions).
#include <gtest/gtest.h>

#include <cmath>

#include "Game.h"
#include "engine/app.h"
#include "engine/stage.h"
#include "kit/SceneTest.h"
#include "screens/Scene.h"
#include "screens/hud/GoBackButton.h"

namespace {

// A bare scene with one of each thing the builder makes: a plain picture, a region, a pivot, two
// pictures with options and a go-back. The handles are public so that the tests can pass them back
// to the builder's operations.
class BuilderProbe : public Scene {
  public:
    BuilderProbe(eng::AssetManager& a, Game& g) : Scene(a, g, "BuilderProbe") {}
    std::shared_ptr<eng::Image> face, glass, dots;
    Pivot hand;

  protected:
    std::string folder() const override { return "media/graphics/InGame/Clock/"; }
    FileTable files() const override {
        return {{"probe_01", "plate_clock_v001a002.jpg"},
                {"probe_02", "Clock_SpriteSheet.png"},
                {"probe_03", "Clock_SpriteSheet.xml"}};
    }
    // Empty, so that showing the probe doesn't record it as the room the player is in.
    void saveAsCurrentRoom() override {}
    // The order of these calls matters to the drawing order the first test checks: face, region,
    // glass, go-back, from back to front.
    void onLoadAssets() override {
        addPlate("plate_clock_v001a002");
        face = addElement("element_clock_face_closed_v001a002");
        addRegion("hit_face");
        hand = addPivot("element_minute_hand", {400, 235}, "hit_minuteHand");
        glass = addPicture("broken_glass_001a001", {.aboveRegions = true});
        dots = addPicture("element_gold_key_v002", {.shown = false, .smoothing = false});
        addGoBack("DiningRoom");
    }
};

class SceneBuilderTest : public kit::SceneTest {
  protected:
    // `Exit` runs while the probe is still on the stage; then it leaves its parent, and the last
    // handle is dropped. A test that never asked for the probe has nothing to undo.
    void TearDown() override {
        if (!probe_) return;
        probe_->Exit();
        probe_->removeFromParent();
        probe_.reset();
    }
    // Call it once per test: it makes a new probe and puts it on the running game's stage. The
    // short advance gives the scene time to build, and before that its pictures and pivot can't be
    // used.
    BuilderProbe& probe() {
        EXPECT_TRUE(resume("Foyer"));
        probe_ = std::make_shared<BuilderProbe>(*d->game().assets, d->game());
        d->app().stage().addChild(probe_);
        d->advance(0.1);
        EXPECT_TRUE(probe_->built());
        return *probe_;
    }
    std::shared_ptr<BuilderProbe> probe_;
};

// A higher child index is drawn later, so it lies on top. `aboveRegions` lifts the glass over the
// regions but keeps it under the go-back.
TEST_F(SceneBuilderTest, PictureOptionsPlaceAndDrawAsAsked) {
    BuilderProbe& p = probe();
    const int glassAt = p.getChildIndex(p.glass.get());
    const int regionAt = p.getChildIndex(p.regionNamed("hit_face").get());
    EXPECT_GT(glassAt, regionAt);
    EXPECT_LT(glassAt, p.getChildIndex(p.goback.get()));
    EXPECT_LT(p.getChildIndex(p.face.get()), regionAt);
    EXPECT_FLOAT_EQ(p.glass->x(), 234);
    EXPECT_TRUE(p.glass->smoothing());
    EXPECT_FALSE(p.dots->smoothing());
    EXPECT_EQ(p.dots->alpha(), 0);
    EXPECT_EQ(p.glass->alpha(), 1);
}

TEST_F(SceneBuilderTest, SetPictureTakesTheNewPictureItsSizeAndItsPlace) {
    BuilderProbe& p = probe();
    p.setPicture(p.face, "element_clock_face_open_v001a002");
    EXPECT_EQ(p.face->x(), 0);
    EXPECT_EQ(p.face->y(), 0);
    EXPECT_FLOAT_EQ(p.face->width(), 242);
    EXPECT_FLOAT_EQ(p.face->height(), 480);
    // a place the layout lacks leaves the picture where it stands
    EXPECT_FALSE(p.placeAt(p.face, "no_such_place"));
    EXPECT_EQ(p.face->x(), 0);
}

TEST_F(SceneBuilderTest, RemovedPicturesAndPivotsLeaveTheScene) {
    BuilderProbe& p = probe();
    // Kept for its address alone, since `removePicture` empties the handle it is given; it is
    // compared and never dereferenced.
    eng::Image* glass = p.glass.get();
    p.removePicture(p.glass);
    EXPECT_FALSE(p.glass);
    for (int i = 0; i < p.numChildren(); ++i) EXPECT_NE(p.getChildAt(i).get(), glass);
    p.removePicture(p.glass);  // twice is harmless
    p.removePivot(p.hand);
    EXPECT_FALSE(p.hand);
    // This point lies 85 above the pivot, along the resting hand, so the region must have gone
    // along with the picture.
    EXPECT_FALSE(p.inRegion("hit_minuteHand", {400, 150}));
}

TEST_F(SceneBuilderTest, APivotTurnsItsPictureAndItsRegionTogether) {
    BuilderProbe& p = probe();
    ASSERT_TRUE(p.hand && p.hand.region);
    // at rest the hand points up from the pivot; a quarter turn clockwise points it right
    EXPECT_TRUE(p.inRegion("hit_minuteHand", {400, 130}));
    EXPECT_FALSE(p.inRegion("hit_minuteHand", {500, 235}));
    // `turnTo` sets the angle outright. The point 105 above the pivot, (400, 130), swings to 105
    // right of it, (505, 235).
    p.hand.turnTo(eng::toRadians(90));
    EXPECT_NEAR(p.hand.angle(), eng::kPi / 2, 1e-5);
    EXPECT_FALSE(p.inRegion("hit_minuteHand", {400, 130}));
    EXPECT_TRUE(p.inRegion("hit_minuteHand", {505, 235}));
    // `turnBy` adds to the present angle: 90 - 450 = -360 degrees, a full turn, which is stored as
    // 0.
    p.hand.turnBy(eng::toRadians(-450));  // brought back into -pi..pi
    EXPECT_NEAR(p.hand.angle(), 0, 1e-5);
    // Back at 0 the picture must stand where it was at rest, its top left corner 12 left of the
    // pivot and 148 above it.
    const eng::Rect r = p.hand.picture->boundsIn(nullptr);
    EXPECT_NEAR(r.x, 388, 0.5);
    EXPECT_NEAR(r.y, 87, 0.5);
}

TEST_F(SceneBuilderTest, SeveralSubKeysAreSavedTogether) {
    BuilderProbe& p = probe();
    // A number and a word go into one map in a single call, and each must come back with its own
    // type.
    p.setRecords("Probe", {{"A", 1.5}, {"B", "yes"}});
    EXPECT_EQ(stored("Probe", "A"), 1.5);
    EXPECT_EQ(stored("Probe", "B"), "yes");
    p.setRecords("Probe", {{"B", "no"}});  // the stored map is kept and added to
    EXPECT_EQ(stored("Probe", "A"), 1.5);
    EXPECT_EQ(stored("Probe", "B"), "no");
}

}  // namespace
