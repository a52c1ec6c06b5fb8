// The checks every built scene gets from the scene table, and, on small made-up cases, that
// each check catches its fault: a file left loaded by the exit, a region under the go-back
// or another HUD corner, two regions that share ground, a picture the drawing lacks, a
// region that ends short of what is drawn for it or a drawing under the HUD.
#include <gtest/gtest.h>

#include "TextCheck.h"
#include "kit/SceneChecks.h"
#include "kit/SceneTest.h"
#include "screens/SceneTable.h"
#include "screens/hud/GoBackButton.h"

namespace {

using Strings = std::vector<std::string>;

class EveryScene : public kit::SceneTest, public ::testing::WithParamInterface<std::string> {};

// Entered from a lobby and left for it again: whatever the scene loaded is given back, its
// code named nothing its drawing lacks, its texts lie inside their boxes, and its drawing's
// regions are clear of the HUD.
// (Which regions must lie apart depends on the scene's taps: its own tests check that with
// kit::regionsOverlapping and the pairs drawn together.)
TEST_P(EveryScene, FitsItsDrawingAndGivesBackWhatItTook) {
    const std::string cls = GetParam();
    if (!d->host()) enter(cls == SceneName::FrontDoor ? SceneName::Foyer : SceneName::FrontDoor);
    goTo(kit::kLobby);
    const kit::AssetSnapshot before = kit::snapshotOf(d->game());
    d->clearTraces();
    goTo(cls);
    EXPECT_EQ(kit::missingFromTheDrawing(d->traces()), Strings{});
    EXPECT_EQ(textcheck::textsOutsideTheirBoxes(d->app().stage()), Strings{});
    // (a go-back that shows only over a page overlay is not the scene's own)
    const bool hasGoBack = current().goback && current().goback->parent() == &current();
    goTo(kit::kLobby);
    EXPECT_EQ(kit::leftBehind(before, kit::snapshotOf(d->game())), Strings{});

    EXPECT_EQ(kit::regionsUnderTheHud(kit::drawingOf(cls), hasGoBack), Strings{});
    EXPECT_EQ(kit::drawingsAstray(kit::drawingOf(cls), kit::drawnPartsOf(cls), hasGoBack),
              Strings{});
}

INSTANTIATE_TEST_SUITE_P(Built, EveryScene, ::testing::ValuesIn(SceneRegistry::builtClasses()),
                         [](const auto& info) { return info.param; });

// ---- the checks catch their faults ----

TEST(SceneChecks, AFileLeftLoadedIsFound) {
    kit::AssetSnapshot before{{"plate_a"}, {"Hud_SpriteSheet"}, {}, {"hud_01"}};
    kit::AssetSnapshot after = before;
    EXPECT_EQ(kit::leftBehind(before, after), Strings{});
    after.pictures.insert("plate_b");
    after.atlases.insert("Room_SpriteSheet");
    after.tags.insert("room_01");
    after.sounds.insert("Hum");
    EXPECT_EQ(kit::leftBehind(before, after),
              (Strings{"picture plate_b", "atlas Room_SpriteSheet", "sound Hum", "tag room_01"}));
}

TEST(SceneChecks, RegionsUnderTheHudOrOnEachOtherAreFound) {
    const SceneLayout l = SceneLayout::parse(R"({"pictures": {}, "regions": {
        "hit_door":   [[100,100],[300,100],[300,300],[100,300]],
        "hit_knob":   [[280,180],[320,180],[320,220],[280,220]],
        "hit_corner": [[700,10],[760,10],[760,60],[700,60]],
        "hit_floor":  [[10,400],[40,400],[40,470],[10,470]],
        "hit_shelf":  [[400,100],[500,100],[500,200],[400,200]]}})",
                                             "made up");
    EXPECT_EQ(kit::regionsUnderTheHud(l),
              (Strings{"hit_corner under the go-back", "hit_corner under the HUD",
                       "hit_floor under the HUD"}));
    EXPECT_EQ(kit::regionsUnderTheHud(l, false), (Strings{"hit_floor under the HUD"}));
    EXPECT_EQ(kit::regionsOverlapping(l), Strings{"hit_door and hit_knob"});
    EXPECT_EQ(kit::regionsOverlapping(l, {{"hit_knob", "hit_door"}}), Strings{});
    // two outlines of one region, and a page region over everything, are no fault
    const SceneLayout lid = SceneLayout::parse(R"({"pictures": {}, "regions": {
        "hit_lid":      [[100,100],[300,100],[300,300],[100,300]],
        "hit_lid_open": [[100,50],[300,50],[300,200],[100,200]],
        "hit_OpenPage": [[0,0],[800,0],[800,480],[0,480]]}})",
                                               "made up");
    EXPECT_EQ(kit::regionsOverlapping(lid), Strings{});
}

TEST(SceneChecks, ARegionShortOfItsDrawingOrADrawingUnderTheHudIsFound) {
    const SceneLayout l = SceneLayout::parse(R"({"pictures": {}, "regions": {
        "hit_up":    [[100,100],[200,100],[200,200],[100,200]],
        "hit_down":  [[100,200],[200,200],[200,250],[100,250]],
        "hit_wheel": [[700,200],[790,200],[790,300],[700,300]],
        "hit_edge":  [[0,0],[60,0],[60,60],[0,60]]}})",
                                             "made up");
    const kit::DrawnParts drawn = {
        {{"hit_up", {{130, 120, 40, 30}}},           // well inside
         {"hit_down", {{130, 230, 40, 18}}},         // reaches within 2 points of the region's foot
         {"hit_wheel", {{720, 220, 40, 70}}},        // the hint button lies over its lower right
         {"hit_edge", {{0, 0, 30, 30}}},             // at the stage's edge: nothing to reach past
         {"hit_gone", {{300, 300, 10, 10}}}},        // not in the layout at all
        {{676, 184, 98, 140}, {300, 200, 50, 50}}};  // a window the hint button covers; one clear
    EXPECT_EQ(kit::drawingsAstray(l, drawn),
              (Strings{"hit_down ends short of its drawing", "hit_gone ends short of its drawing",
                       "hit_wheel's drawing under the hint button",
                       "the part seen at 676,184 under the hint button"}));
}

TEST(SceneChecks, APictureTheDrawingLacksIsFound) {
    const Strings traces = {"music: Intro starts", "scene Probe: no place for element_lamp",
                            "assets: no texture \"element_x\"; showing a placeholder"};
    EXPECT_EQ(kit::missingFromTheDrawing(traces), (Strings{traces[1], traces[2]}));
}

// The whole path on a made-up scene: its exit keeps one of its files, and the check above
// sees it.
class LeakyProbe : public Scene {
  public:
    LeakyProbe(eng::AssetManager& a, Game& g) : Scene(a, g, "LeakyProbe") {}
    static inline bool leaving = false;

  protected:
    std::string folder() const override { return "media/graphics/InGame/Clock/"; }
    FileTable files() const override {
        FileTable t = {{"leaky_01", "plate_clock_v001a002.jpg"}};
        if (!leaving) t.push_back({"leaky_02", "Clock_SpriteSheet.png"});
        return t;
    }
    void saveAsCurrentRoom() override {}
    void onLoadAssets() override {
        addPlate("plate_clock_v001a002");
        leaving = true;  // from now on its table forgets the sprite sheet
    }
};

class SceneCheckPath : public kit::SceneTest {};

TEST_F(SceneCheckPath, AnExitThatKeepsAFileIsCaught) {
    auto old = SceneRegistry::replace("LeakyProbe", [](eng::AssetManager& a, Game& g) {
        return std::static_pointer_cast<Scene>(std::make_shared<LeakyProbe>(a, g));
    });
    enter(SceneName::Foyer);
    goTo(kit::kLobby);
    const kit::AssetSnapshot before = kit::snapshotOf(d->game());
    goTo("LeakyProbe");
    goTo(kit::kLobby);
    EXPECT_EQ(kit::leftBehind(before, kit::snapshotOf(d->game())),
              (Strings{"picture Clock_SpriteSheet", "tag leaky_02"}));
    SceneRegistry::replace("LeakyProbe", old);
    d->game().assets->removeTexture("Clock_SpriteSheet");
    d->game().falseAsset("leaky_02");
}

}  // namespace
