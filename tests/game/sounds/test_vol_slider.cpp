// The volume slider: where the knob stands for a saved volume, what a drag to a finger
// position gives, and the knob's region moving with it.
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "engine/assets.h"
#include "screens/sounds/VolSlider.h"

namespace {

// The travel runs from 13 to 413, so 400 points carry 100 steps of four. The knob keeps the exact
// clamped position, while the volume is cut down to the last full step: 20.5 is 7.5 points along,
// one full step, hence 0.01.
TEST(VolSliderDrag, KnobFollowsTheFingerWhileTheVolumeStepsEveryFourPoints) {
    struct Case {
        float d;
        float knobX;
        double volume;
    };
    const std::vector<Case> cases = {
        {-50, 13, 0},      {0, 13, 0},       {12.9f, 13, 0},       {13, 13, 0},
        {16.9f, 16.9f, 0}, {17, 17, 0.01},   {20.5f, 20.5f, 0.01}, {21, 21, 0.02},
        {213, 213, 0.5},   {214, 214, 0.5},  {412, 412, 0.99},     {412.9f, 412.9f, 0.99},
        {413, 413, 1},     {413.1f, 413, 1}, {800, 413, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        const VolSlider::Drag drag = VolSlider::dragTo(c.d);
        EXPECT_FLOAT_EQ(drag.knobX, c.knobX);
        EXPECT_DOUBLE_EQ(drag.volume, c.volume);
    }
}

// The round trip covers all 101 hundredths because the cut to a full step is sensitive to
// rounding: a knob position a hair below its multiple of four would give a volume one hundredth
// too low.
TEST(VolSliderDrag, EveryStepOfTheTravelIsAHundredthAndAKnobAtASavedVolumeGivesItBack) {
    for (int k = 0; k <= 100; ++k) {
        SCOPED_TRACE(k);
        const double v = k / 100.0;
        EXPECT_DOUBLE_EQ(VolSlider::dragTo(VolSlider::knobXForVolume(v)).volume, v);
    }
}

class VolSliderTest : public soundtest::HeadlessSound {
  protected:
    void SetUp() override {
        HeadlessSound::SetUp();
        textures = std::make_unique<eng::AssetManager>(app->renderer(), platform.mediaBase);
    }
    // Sliders are built from a reference to the asset manager, so the stage lets go of them before
    // the manager is freed. The base teardown comes last because app is still needed here.
    void TearDown() override {
        app->stage().removeChildren(true);
        textures.reset();
        HeadlessSound::TearDown();
    }

    std::shared_ptr<VolSlider> make(const std::string& identity, const eng::Json& store) {
        // Each store has its own allocation, so a reference given to an earlier slider stays valid
        // when the vector grows.
        stores.push_back(std::make_unique<eng::Json>(store));
        auto s = std::make_shared<VolSlider>(*textures, identity, *stores.back());
        app->stage().addChild(s);
        return s;
    }

    std::unique_ptr<eng::AssetManager> textures;
    std::vector<std::unique_ptr<eng::Json>> stores;
};

TEST_F(VolSliderTest, KnobStandsAtTheSavedVolumeAndTheLabelNamesTheSlider) {
    struct Case {
        const char* identity;
        eng::Json store;
        float knobX;
        float labelX;  // 0: no label
    };
    // A saved volume v puts the knob at 13 + 400 * v, so 0.5 gives 213. Without a number under the
    // slider's own key, be it missing, text or an unknown identity, the knob stands at 220.
    const std::vector<Case> cases = {
        {"Music", {{"MusicVol", 0}}, 13, -200},
        {"Music", {{"MusicVol", 1}}, 413, -200},
        {"Music", {{"MusicVol", 0.5}}, 213, -200},
        {"SoundFX", {{"SoundFXVol", 0.5}, {"MusicVol", 0}}, 213, -225},
        {"Music", eng::Json::object(), 220, -200},
        {"SoundFX", {{"MusicVol", 0.3}}, 220, -225},
        {"Music", {{"MusicVol", "0.7"}}, 220, -200},
        {"Other", {{"MusicVol", 0.3}, {"SoundFXVol", 0.3}}, 220, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identity) + " " + c.store.dump());
        auto slider = make(c.identity, c.store);
        ASSERT_NE(slider->sliderHolder, nullptr);
        EXPECT_FLOAT_EQ(slider->sliderHolder->x(), c.knobX);
        EXPECT_FLOAT_EQ(slider->sliderHolder->y(), 16);
        if (c.labelX == 0) {
            EXPECT_EQ(slider->Lable, nullptr);
            EXPECT_EQ(slider->numChildren(), 2);
        } else {
            ASSERT_NE(slider->Lable, nullptr);
            EXPECT_FLOAT_EQ(slider->Lable->x(), c.labelX);
            EXPECT_FLOAT_EQ(slider->Lable->y(), -15);
            EXPECT_EQ(slider->getChildIndex(slider->Lable.get()), 2);
        }
        EXPECT_EQ(slider->getChildIndex(slider->bg.get()), 0);
        EXPECT_EQ(slider->getChildIndex(slider->sliderHolder.get()), 1);
    }
}

TEST_F(VolSliderTest, KnobRegionMovesWithTheKnob) {
    auto slider = make("Music", {{"MusicVol", 0.5}});
    slider->setPosition(275, 50);
    // The region spans 20 left of and above the knob's corner to 70 right and 90 below.
    const auto inside = [&](float x, float y) {
        // x is given in the slider's own coordinates and y from the knob's top, which is 16 below
        // the slider's.
        return slider->hit_slider->containsStagePoint({275 + x, 50 + 16 + y});
    };
    EXPECT_TRUE(inside(213 - 19, -19));
    EXPECT_TRUE(inside(213 + 69, 89));
    EXPECT_FALSE(inside(213 - 21, 0));
    EXPECT_FALSE(inside(213 + 71, 0));
    EXPECT_FALSE(inside(213, 91));

    EXPECT_DOUBLE_EQ(slider->moveKnob(500), 1);
    EXPECT_FLOAT_EQ(slider->sliderHolder->x(), 413);
    EXPECT_TRUE(inside(413 + 60, 40));
    // This point was inside before the move; at 413 the region starts at 393.
    EXPECT_FALSE(inside(213, 40));
}

TEST_F(VolSliderTest, SliderTakesNoTouchesAndMissingPicturesGivePlaceholders) {
    auto slider = make("SoundFX", eng::Json::object());
    EXPECT_TRUE(slider->bg->texture() && slider->bg->texture()->placeholder);
    EXPECT_TRUE(slider->slider->texture() && slider->slider->texture()->placeholder);
    // With the knob at its default 220 the region covers x from 200 to 290, so this point is on
    // the knob, and still the stage itself is what is hit.
    EXPECT_EQ(app->stage().hitTest({230, 30}), &app->stage());
}

}  // namespace
