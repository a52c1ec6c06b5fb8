// The two scene changes seen at 0, 0.5, 1.0 and 1.5 seconds from the scene's FadeOut,
// and the scene contract: loading by tag, regions, tap tests, release.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/platform.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"

using namespace shelltest;

namespace {

// A little past a moment, so that what comes due exactly then has run (a tween counts
// time from its first frame on).
constexpr double kPast = 4 * PlayDriver::kFrame;

class SceneChange : public ::testing::Test {
  protected:
    void SetUp() override {
        d = launch(savedGameAt("Bench"));
        ASSERT_TRUE(d->toMenu());
        ASSERT_TRUE(d->startPlay());
        d->advance(1.1);
        bench = std::static_pointer_cast<ProbeScene>(d->host()->current());
        ASSERT_TRUE(bench && bench->built());
    }
    GamePlayHandler& host() { return *d->host(); }
    // Presses inside a region without the release, so the change starts at that instant.
    void pressRegion(const std::string& name) {
        const auto p = d->regionPoint(name);
        ASSERT_TRUE(p);
        d->press(p->x, p->y);
    }
    // Whether a tap on the new scene's key reaches it now.
    bool keyTapReaches(ProbeScene& s) {
        const int before = s.keyTaps;
        const auto p = d->regionPoint("hit_key");
        if (!p) return false;
        d->tap(p->x, p->y);
        return s.keyTaps > before;
    }

    ProbeOverride benchProbe{"Bench", "", "Foyer"};
    ProbeOverride foyerProbe{"Foyer", "", "Bench"};
    std::unique_ptr<PlayDriver> d;
    std::shared_ptr<ProbeScene> bench;
};

TEST_F(SceneChange, BlackOutTimeline) {
    host().ReadOutObj->ToggleReadOut("A dusty bench.");
    d->advance(0.5);
    ASSERT_TRUE(host().ReadOutObj->shown());
    pressRegion("hit_door");
    // 0: old scene deaf, read-out hidden, rectangle on top from alpha 0, new scene beneath.
    auto foyer = std::static_pointer_cast<ProbeScene>(host().current());
    ASSERT_NE(foyer, bench);
    EXPECT_FALSE(bench->touchable());
    EXPECT_FALSE(host().ReadOutObj->shown());
    EXPECT_EQ(indexIn(host(), foyer), 0);
    EXPECT_EQ(indexIn(host(), bench), 1);
    EXPECT_EQ(indexIn(host(), host().InventoryObj), 2);
    EXPECT_EQ(indexIn(host(), host().BlackOutRect), host().numChildren() - 1);
    EXPECT_FLOAT_EQ(host().BlackOutRect->alpha(), 0);
    EXPECT_TRUE(host().BlackOutRect->touchable());
    d->release(400, 240);
    d->advance(0.5 - PlayDriver::kFrame + kPast);
    // 0.5: the old scene has exited, released its files and tags; the rectangle clears.
    EXPECT_TRUE(bench->released());
    EXPECT_EQ(indexIn(host(), bench), -1);
    EXPECT_FALSE(host().previous());
    EXPECT_EQ(indexIn(host(), host().BlackOutRect), host().numChildren() - 1);
    EXPECT_GT(host().BlackOutRect->alpha(), 0.8f);
    EXPECT_FALSE(d->game().CheckAsset("probe_01"));  // the two probes share the example files
    EXPECT_TRUE(foyer->built());
    d->advance(0.5 - kPast);
    EXPECT_LT(host().BlackOutRect->alpha(), 0.1f);
    d->advance(kPast);
    // 1.0: the stage is clear and the new scene takes touches.
    EXPECT_EQ(indexIn(host(), host().BlackOutRect), -1);
    EXPECT_FALSE(host().BlackOutRect->touchable());
    EXPECT_TRUE(keyTapReaches(*foyer));
    EXPECT_EQ(d->store(Save::kProgressStore)["CurrentRoomClass"], "Foyer");
}

TEST_F(SceneChange, CrossFadeTimeline) {
    host().ReadOutObj->ToggleReadOut("A dusty bench.");
    d->advance(0.5);
    pressRegion("hit_window");
    // 0: new scene beneath, empty snapshot above it, old scene visible, read-out still up.
    auto foyer = std::static_pointer_cast<ProbeScene>(host().current());
    ASSERT_NE(foyer, bench);
    auto snap = host().snapshot();
    ASSERT_TRUE(snap);
    EXPECT_EQ(indexIn(host(), foyer), 0);
    EXPECT_EQ(indexIn(host(), snap), 1);
    EXPECT_EQ(indexIn(host(), bench), 2);
    EXPECT_EQ(indexIn(host(), host().InventoryObj), 3);
    EXPECT_FLOAT_EQ(snap->alpha(), 0);
    EXPECT_FLOAT_EQ(bench->alpha(), 1);
    EXPECT_FALSE(bench->touchable());
    EXPECT_TRUE(host().ReadOutObj->shown());
    d->release(400, 240);
    d->advance(0.5 - PlayDriver::kFrame + kPast);
    // 0.5: the old scene drawn into the snapshot, hidden; the snapshot fades from 1.
    EXPECT_FALSE(host().ReadOutObj->shown());
    EXPECT_FLOAT_EQ(bench->alpha(), 0);
    EXPECT_GT(snap->alpha(), 0.9f);
    EXPECT_FALSE(bench->released());
    d->advance(0.5);
    // 1.0: half faded; the snapshot takes the touches meant for either scene.
    EXPECT_NEAR(snap->alpha(), 0.5f, 0.1f);
    EXPECT_FALSE(keyTapReaches(*foyer));
    d->advance(0.5 - 2 * PlayDriver::kFrame);
    // 1.5: the old scene's exit; the snapshot is gone and the new scene takes touches.
    EXPECT_TRUE(bench->released());
    EXPECT_EQ(indexIn(host(), snap), -1);
    EXPECT_FALSE(host().snapshot());
    EXPECT_FALSE(host().previous());
    EXPECT_TRUE(keyTapReaches(*foyer));
}

TEST_F(SceneChange, HudStaysUsableDuringACrossFade) {
    pressRegion("hit_window");
    d->release(400, 240);
    d->advance(0.3);
    // The read-out lies above the snapshot: a remark can still be shown and read.
    host().ReadOutObj->ToggleReadOut("Still here.");
    EXPECT_TRUE(host().ReadOutObj->shown());
    EXPECT_GT(indexIn(host(), host().ReadOutObj), indexIn(host(), host().snapshot()));
}

TEST_F(SceneChange, ASceneLeavesOnce) {
    bench->FadeOut("Foyer", {}, false);
    auto first = host().current();
    bench->FadeOut("Foyer", {}, true);
    EXPECT_EQ(host().current(), first);
    EXPECT_FALSE(host().snapshot());
    d->advance(1.1);
    EXPECT_EQ(d->sceneClass(), "Foyer");
    EXPECT_EQ(host().numChildren(), 4);  // the scene and the HUD's three elements
}

TEST_F(SceneChange, LoadSceneWithoutAClassDoesNothing) {
    host().LoadScene("");
    host().LoadSceneAlphaFade("");
    EXPECT_EQ(host().current(), bench);
    EXPECT_FALSE(host().snapshot());
}

// A scene entered again is a new object; with its tags set it builds in the step it is
// added.
TEST_F(SceneChange, EnteringWithTheFilesLoadedBuildsAtOnce) {
    auto first = host().current();
    host().LoadScene("Bench", GamePlayHandler::BenchObj);
    EXPECT_NE(host().current(), first);
    EXPECT_TRUE(host().current()->built());
}

TEST_F(SceneChange, ExitDropsPendingStepsAndReleasesEverything) {
    bool ran = false;
    bench->delayedCall(0.8, [&] { ran = true; });
    bool early = false;
    bench->delayedCall(0.2, [&] { early = true; });
    pressRegion("hit_door");
    d->release(400, 240);
    d->advance(1.2);
    EXPECT_TRUE(early);  // came due while the scene was still leaving
    EXPECT_FALSE(ran);
    EXPECT_EQ(bench->numChildren(), 0);
    EXPECT_FALSE(bench->goback);
    EXPECT_FALSE(d->game().CheckAsset("probe_01"));
    EXPECT_FALSE(d->game().assets->hasTexture("plate_example_v001a001"));
}

TEST_F(SceneChange, RegionsFromTheLayout) {
    EXPECT_EQ(bench->regionNames(),
              (std::vector<std::string>{"hit_door", "hit_key", "hit_window", "hit_missing"}));
    // Regions lie above the pictures, at alpha 0, and are never touch targets.
    const int regionIndex = indexIn(*bench, bench->regionNamed("hit_door"));
    EXPECT_GT(regionIndex, indexIn(*bench, bench->key));
    EXPECT_FLOAT_EQ(bench->regionNamed("hit_door")->alpha(), 0);
    EXPECT_FALSE(bench->regionNamed("hit_door")->touchable());
    EXPECT_EQ(indexIn(*bench, bench->bg), 0);
    EXPECT_EQ(bench->door->x(), 92);
    EXPECT_EQ(bench->door->y(), 92);
    // The region the layout lacks matches nothing, with a trace line.
    EXPECT_TRUE(hasTrace(*d, "no region hit_missing"));
    EXPECT_TRUE(bench->regionNamed("hit_missing")->points().empty());
    d->tap(100, 100);
    EXPECT_EQ(bench->missingTaps, 0);
}

TEST_F(SceneChange, ClearedRegionNeverAnswersAndRedrawMovesIt) {
    const auto keyPoint = d->regionPoint("hit_key");
    ASSERT_TRUE(keyPoint);
    bench->clearRegion("hit_key");
    EXPECT_FALSE(bench->runTapTests(*keyPoint));
    EXPECT_EQ(bench->keyTaps, 0);
    bench->redrawRegion("hit_key", "hit_window");
    EXPECT_FALSE(bench->inRegion("hit_key", *keyPoint));
    EXPECT_TRUE(bench->inRegion("hit_key", {600, 160}));
}

// Two overlapping regions: a chain acts on the first match only, independent tests on
// every match in order.
TEST_F(SceneChange, ChainAndIndependentTapTests) {
    struct Case {
        ProbeScene::TapMode mode;
        std::vector<int> acted;
    };
    const Case cases[] = {{ProbeScene::TapMode::Chain, {1}},
                          {ProbeScene::TapMode::Independent, {1, 2}}};
    for (const Case& c : cases) {
        ProbeOverride probe("Vista");
        host().LoadScene("Vista");
        auto s = std::static_pointer_cast<ProbeScene>(host().current());
        ASSERT_TRUE(s->built());
        s->setTapMode(c.mode);
        std::vector<int> acted;
        // Away from the probe's own regions.
        s->addRegion("hit_a",
                     std::vector<eng::Point>{{600, 300}, {800, 300}, {800, 480}, {600, 480}});
        s->addRegion("hit_b",
                     std::vector<eng::Point>{{650, 350}, {800, 350}, {800, 480}, {650, 480}});
        s->onTap("hit_a", [&] { acted.push_back(1); });
        s->onTap("hit_b", [&] { acted.push_back(2); });
        EXPECT_TRUE(s->runTapTests({700, 420}));
        EXPECT_EQ(acted, c.acted);
    }
}

TEST_F(SceneChange, MissingLayoutStillBuilds) {
    StandInOverride none("Well");
    struct NoLayout : Scene {
        NoLayout(eng::AssetManager& a, Game& g) : Scene(a, g, "Well") {}
        void onLoadAssets() override {
            addPlate("plate_example_v001a001");
            addRegion("hit_rope");
            onTap("hit_rope", [this] { ++taps; });
        }
        int taps = 0;
    };
    auto old = SceneRegistry::replace("Well", [](eng::AssetManager& a, Game& g) {
        return std::static_pointer_cast<Scene>(std::make_shared<NoLayout>(a, g));
    });
    d->clearTraces();
    host().LoadScene("Well");
    SceneRegistry::replace("Well", old);
    auto s = host().current();
    ASSERT_TRUE(s->built());
    EXPECT_TRUE(hasTrace(*d, "layout.json"));
    d->tap(400, 240);
    EXPECT_EQ(static_cast<NoLayout&>(*s).taps, 0);
}

}  // namespace
