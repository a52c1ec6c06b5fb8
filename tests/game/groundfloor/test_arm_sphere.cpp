// The armillary sphere: its moves between the poses, the nine lights, the right order and
// the shelf with the lab key, the restore of the lights and the scene without its atlases.
#include "PuzzleCloseUpRig.h"
#include "screens/SceneLayout.h"
#include "screens/ingamescreens/ArmSphereEmbedded.h"
#include "screens/ingamescreens/groundfloor/ArmSphere.h"

namespace {

// Button n sits at index n; the empty first entry lets numbers from 1 be used as they are.
const char* const kButtons[] = {"", "hit_ButtonOne", "hit_ButtonTwo", "hit_ButtonThree",
                                "hit_ButtonFour"};

// The record that puts the statuette on the device, without which presses light nothing.
eng::Json statuetteOn() {
    return {{"ArmSphere", {{"Statuette", "attached"}}}};
}

}  // namespace

TEST(ArmSphereTables, SegmentsAndColourWords) {
    // Ten segments of 15 frames lie end to end: CD is the eighth, so it starts at 7*15 = 105. A
    // segment is named with its letters in alphabetical order; the reverse, CB, is no segment and
    // gives -1.
    const std::pair<const char*, int> segments[] = {
        {"AB", 0},  {"AC", 15},  {"AD", 30},  {"AE", 45},  {"BC", 60}, {"BD", 75},
        {"BE", 90}, {"CD", 105}, {"CE", 120}, {"DE", 135}, {"CB", -1}, {"", -1}};
    for (const auto& [seg, first] : segments)
        EXPECT_EQ(ArmSphere::segmentFirstFrame(seg), first) << seg;
    const std::pair<eng::Json, bool> words[] = {
        {"red", true},     {"green", true}, {"blue", true}, {"yellow", true}, {"Red", false},
        {"purple", false}, {"", false},     {1, false},     {nullptr, false}};
    for (const auto& [w, ok] : words) EXPECT_EQ(ArmSphere::isColour(&w), ok) << w.dump();
    EXPECT_FALSE(ArmSphere::isColour(nullptr));
}

// Presses the sphere's buttons and reads its state straight from the scene object. press leaves
// the clock alone, so a test can look at the first frame of a move or press again in the middle of
// one; pressAndSettle is for tests that need the sphere at rest before the next step.
class ArmSphereGame : public gftest::CloseUpGame {
  protected:
    ArmSphere& sphere() { return scene<ArmSphere>(); }
    int frameNow() { return sphere().currentFrame(); }

    // Presses button n and lifts the finger, without letting a frame pass.
    void press(int n) {
        const eng::Point p = pointIn(kButtons[n]);
        d->press(p.x, p.y);
        d->release(p.x, p.y);
    }
    // Presses button n and lets its move run out.
    void pressAndSettle(int n) {
        press(n);
        // Longer than a move, which is over 15 frames after the press; the assertion checks that
        // this holds.
        d->advance(0.5);
        ASSERT_FALSE(sphere().Animating);
    }
    int lit() {
        int n = 0;
        for (const auto& l : sphere().lights) n += l->alpha() > 0 ? 1 : 0;
        return n;
    }
};

// Takes the sphere into each of four poses and presses each of the four buttons there, 16 cases.
// Button n leads to the nth of the poses B, C, D, E. A move plays the segment between the two
// poses, forward when the target letter comes later and backward when it comes earlier: from B,
// button 2 runs BC from 60 to 74; from C, button 1 runs the same frames from 74 to 60.
TEST_F(ArmSphereGame, EveryMoveFromEveryPose) {
    struct Case {
        int toPose;  // the button that brings the sphere into the starting pose (0: stay in C)
        int button;
        const char* segment;  // nullptr: the sphere stays
        int from, to;
    } const cases[] = {
        {1, 2, "BC", 60, 74},   {1, 3, "BD", 75, 89},   {1, 4, "BE", 90, 104},
        {1, 1, nullptr, 0, 0},  {0, 1, "BC", 74, 60},   {0, 3, "CD", 105, 119},
        {0, 4, "CE", 120, 134}, {0, 2, nullptr, 0, 0},  {3, 1, "BD", 89, 75},
        {3, 2, "CD", 119, 105}, {3, 4, "DE", 135, 149}, {3, 3, nullptr, 0, 0},
        {4, 1, "BE", 104, 90},  {4, 2, "CE", 134, 120}, {4, 3, "DE", 149, 135},
        {4, 4, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.toPose) + " then " + std::to_string(c.button));
        enter("ArmSphere");
        EXPECT_EQ(sphere().pose(), 'C');
        // Frame 105 is the first of CD and shows C. Frame 74, the last of BC, is C as well, so a
        // move from here to B jumps to 74 and runs down.
        EXPECT_EQ(frameNow(), 105);
        if (c.toPose) pressAndSettle(c.toPose);
        const std::string before = sphere().SphereState;
        const int frameBefore = frameNow();
        mark();
        press(c.button);
        EXPECT_EQ(played("Bung"), 1);
        // The button of the pose the sphere is already in makes its sound, but starts no move and
        // shows no pressed picture.
        if (!c.segment) {
            EXPECT_FALSE(sphere().Animating);
            EXPECT_EQ(sphere().SphereState, before);
            EXPECT_EQ(frameNow(), frameBefore);
            EXPECT_EQ(sphere().buttonPressed[size_t(c.button - 1)]->alpha(), 0);
            continue;
        }
        EXPECT_EQ(sphere().SphereState, c.segment);
        EXPECT_EQ(frameNow(), c.from);
        EXPECT_EQ(sphere().StopFrame, c.to);
        EXPECT_TRUE(sphere().Animating);
        EXPECT_EQ(sphere().buttonPressed[size_t(c.button - 1)]->alpha(), 1);
        const int step = c.to > c.from ? 1 : -1;
        // The press has already set the first of the 15 frames, so 14 steps reach the last.
        for (int k = 1; k <= 14; ++k) {
            d->frame();
            ASSERT_EQ(frameNow(), c.from + step * k);
        }
        EXPECT_TRUE(sphere().Animating);  // clears at the next frame
        d->frame();
        EXPECT_FALSE(sphere().Animating);
        EXPECT_EQ(frameNow(), c.to);
        EXPECT_EQ(sphere().pose(), "BCDE"[c.button - 1]);
        for (const auto& b : sphere().buttonPressed) EXPECT_EQ(b->alpha(), 0);
    }
}

// A press in the middle of a move starts no move and makes no sound, but still lights a light:
// button 3 makes Pos01 blue and button 1, five frames later, makes Pos02 red.
TEST_F(ArmSphereGame, APressDuringAMoveLightsButLeavesTheSphereAlone) {
    enter("ArmSphere", statuetteOn());
    press(3);  // C to D
    for (int i = 0; i < 5; ++i) d->frame();
    mark();
    press(1);
    EXPECT_EQ(played("Bung"), 0);
    EXPECT_EQ(sphere().SphereState, "CD");
    EXPECT_EQ(sphere().StopFrame, 119);
    EXPECT_EQ(sphere().buttonPressed[0]->alpha(), 0);
    EXPECT_EQ(sphere().lightArray,
              (std::map<std::string, std::string>{{"Pos01", "blue"}, {"Pos02", "red"}}));
    d->advance(0.5);
    EXPECT_EQ(frameNow(), 119);
    EXPECT_EQ(sphere().pose(), 'D');
}

TEST_F(ArmSphereGame, WithoutTheStatuettePressesOnlyTurn) {
    enter("ArmSphere");
    // Each press changes the pose, from C to D, B, E and back to C, so the sphere does turn while
    // no light is lit or saved.
    for (int b : {3, 1, 4, 2}) pressAndSettle(b);
    EXPECT_EQ(lit(), 0);
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(hasSub("ArmSphere", ArmSphere::lightKey(n)));
}

TEST_F(ArmSphereGame, TheRightOrderOpensTheShelf) {
    enter("ArmSphere", statuetteOn());
    // Buttons 1 to 4 give red, green, blue and yellow, so this is yellow, red, yellow, blue, red,
    // red, yellow, green, blue. The sixth press repeats the fifth and starts no move, yet it
    // counts for a light.
    const int order[] = {4, 1, 4, 3, 1, 1, 4, 2, 3};
    for (int i = 0; i < 8; ++i) pressAndSettle(order[i]);
    EXPECT_FALSE(hasSub("ArmSphere", "Solved"));
    mark();
    // Pressed without settling: the sounds, the saved record and the open shelf must be there
    // before the last move has run.
    press(order[8]);
    EXPECT_EQ(playedInOrder(), (std::vector<std::string>{"Bung", "ChestOpen", "SuccessLow"}));
    EXPECT_EQ(sub("ArmSphere", "Solved"), "yes");
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(sub("ArmSphere", ArmSphere::lightKey(n)), ArmSphere::kSolution[n - 1]);
    ArmSphere& s = sphere();
    EXPECT_EQ(s.statuette->texture(), d->game().assets->getTexture("element_shelf_open_v001a002"));
    EXPECT_GT(s.statuette->height(), 100);  // the shelf's larger frame
    EXPECT_EQ(s.LabKey->alpha(), 1);
    EXPECT_TRUE(regionAnswers("hit_LabKey"));

    // Entered again, the order plays the two sounds once more and changes nothing else.
    d->advance(0.5);
    pressAndSettle(1);  // the tenth press clears
    EXPECT_EQ(lit(), 0);
    for (int i = 0; i < 8; ++i) pressAndSettle(order[i]);
    mark();
    press(order[8]);
    EXPECT_EQ(played("ChestOpen"), 1);
    EXPECT_EQ(played("SuccessLow"), 1);
    EXPECT_EQ(s.LabKey->alpha(), 1);
}

TEST_F(ArmSphereGame, AWrongOrderThenTheClearingTenthPress) {
    enter("ArmSphere", statuetteOn());
    // Nine lights in a wrong order; the last press leaves the sphere in B on frame 90, the end of
    // BE run backward. Button 3 then starts BD at 75, which is why the frame differs before any
    // time has passed.
    for (int b : {1, 2, 3, 4, 1, 2, 3, 4, 1}) pressAndSettle(b);
    EXPECT_EQ(lit(), 9);
    EXPECT_FALSE(hasSub("ArmSphere", "Solved"));
    mark();
    const int frameBefore = frameNow();
    press(3);
    EXPECT_EQ(played("Bung"), 1);
    EXPECT_EQ(played("ChestOpen"), 0);
    EXPECT_NE(frameNow(), frameBefore);  // it turns like any press
    EXPECT_EQ(lit(), 0);
    EXPECT_TRUE(sphere().lightArray.empty());
    // Clearing keeps the nine keys and stores null in them, whereas a device that was never lit
    // has no such keys.
    for (int n = 1; n <= 9; ++n) {
        EXPECT_TRUE(hasSub("ArmSphere", ArmSphere::lightKey(n)));
        EXPECT_TRUE(sub("ArmSphere", ArmSphere::lightKey(n)).is_null());
    }
    d->advance(0.5);
    // The stored nulls have to be read back as no lights, with the count starting again at the
    // first.
    revisit();
    EXPECT_EQ(lit(), 0);
    pressAndSettle(4);  // the eleventh press lights light 1
    EXPECT_EQ(sphere().lightArray, (std::map<std::string, std::string>{{"Pos01", "yellow"}}));
}

// Stored lights come back from the first on, and only as far as each holds a colour word.
TEST_F(ArmSphereGame, SavedLightsComeBackWithoutGaps) {
    struct Case {
        const char* what;
        eng::Json lights;  // Pos01 onward
        int lit;
    } const cases[] = {
        {"five", {"red", "green", "blue", "yellow", "red"}, 5},
        {"all nine", {"blue", "blue", "blue", "blue", "blue", "blue", "blue", "blue", "blue"}, 9},
        {"a gap", {"red", nullptr, "blue"}, 1},
        {"no colour word", {"red", "purple", "blue"}, 1},
        {"wrong case", {"Red", "green"}, 0},
        {"numbers", {1, 2, 3}, 0},
        {"none", eng::Json::array(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Json rec = {{"Statuette", "attached"}};
        for (std::size_t i = 0; i < c.lights.size(); ++i)
            rec[ArmSphere::lightKey(int(i) + 1)] = c.lights[i];
        enter("ArmSphere", {{"ArmSphere", rec}});
        // For red, null, blue the restore stops at the second light, so the blue of the third
        // stays unlit although it is stored.
        EXPECT_EQ(lit(), c.lit);
        EXPECT_EQ(int(sphere().lightArray.size()), c.lit);
        for (int n = 1; n <= c.lit; ++n) {
            // The stored word is part of the texture's name: light 1 with red shows pos01_red.
            const std::string want =
                "pos0" + std::to_string(n) + "_" + c.lights[size_t(n - 1)].get<std::string>();
            EXPECT_EQ(sphere().lights[size_t(n - 1)]->texture(),
                      d->game().assets->getTexture(want));
        }
        // The next press lights the next light, or clears all nine.
        pressAndSettle(2);
        // In the gap case one light is lit, so button 2 puts green in place of the null at the
        // second.
        EXPECT_EQ(lit(), c.lit < 9 ? c.lit + 1 : 0);
        if (c.lit < 9) {
            EXPECT_EQ(sub("ArmSphere", ArmSphere::lightKey(c.lit + 1)), "green");
        }
    }
}

TEST_F(ArmSphereGame, TheDeviceTop) {
    struct Case {
        const char* what;
        eng::Json record;
        std::vector<std::string> items;
        const char* remark;
    };
    // Without the statuette, another armed item gets the same remark as an empty hand. Once the
    // order is solved, the top says nothing.
    const Case cases[] = {
        {"bare", nullptr, {}, "Looks like something is goes on top of this device."},
        {"bare, another item armed",
         nullptr,
         {"item_GoldKey"},
         "Looks like something is goes on top of this device."},
        {"with the statuette",
         {{"Statuette", "attached"}},
         {},
         "The wing statuette fit into the top of the device."},
        {"solved", {{"Statuette", "attached"}, {"Solved", "yes"}, {"LabKey", "PickedUp"}}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter("ArmSphere",
              c.record.is_null() ? eng::Json::object() : eng::Json{{"ArmSphere", c.record}},
              c.items);
        const eng::Json before = record("ArmSphere");
        mark();
        // A corner of the top, away from the key.
        d->tap(445, 130);
        EXPECT_EQ(readout(), c.remark);
        EXPECT_EQ(playedInOrder(), std::vector<std::string>{});
        EXPECT_EQ(record("ArmSphere"), before);
    }
}

// The armed statuette is used up: it leaves the inventory, is saved as attached and makes the
// coloured buttons visible. The press at the end shows that lights count from then on, without
// entering the scene again.
TEST_F(ArmSphereGame, TheStatuetteGoesOnTop) {
    enter("ArmSphere", eng::Json::object(), {"item_Statuette"});
    tap("hit_Statuette");
    EXPECT_EQ(playedInOrder(), (std::vector<std::string>{"Thump", "SuccessLow"}));
    EXPECT_EQ(sub("ArmSphere", "Statuette"), "attached");
    EXPECT_FALSE(inv().holds("item_Statuette"));
    EXPECT_FALSE(inv().armedItem);
    EXPECT_EQ(sphere().statuette->alpha(), 1);
    for (const auto& b : sphere().buttonColoured) EXPECT_EQ(b->alpha(), 1);
    pressAndSettle(3);
    EXPECT_EQ(sub("ArmSphere", "Pos01"), "blue");
}

// Starts solved with the key still there, takes it and comes back. The saved PickedUp keeps the
// key hidden while the shelf stays open, and a tap on its region then gives nothing.
TEST_F(ArmSphereGame, TheLabKeyIsTakenOnce) {
    enter("ArmSphere", {{"ArmSphere", {{"Statuette", "attached"}, {"Solved", "yes"}}}});
    EXPECT_EQ(playedInOrder(), std::vector<std::string>{});  // the revisit is silent
    EXPECT_EQ(sphere().LabKey->alpha(), 1);
    tap("hit_LabKey");
    EXPECT_EQ(sub("ArmSphere", "LabKey"), "PickedUp");
    EXPECT_TRUE(inv().isArmed("item_LabKey"));
    EXPECT_EQ(sphere().LabKey->alpha(), 0);
    closeTheCloseUp();
    revisit();
    EXPECT_EQ(sphere().LabKey->alpha(), 0);
    EXPECT_EQ(sphere().statuette->texture(),
              d->game().assets->getTexture("element_shelf_open_v001a002"));
    // An unchanged slot and no open close-up tell that the second tap gave no second key.
    const int slot = inv().slotOf("item_LabKey");
    tap("hit_LabKey");
    EXPECT_EQ(playedInOrder(), std::vector<std::string>{});
    EXPECT_EQ(inv().slotOf("item_LabKey"), slot);
    EXPECT_FALSE(inv().closeUpOpen());
}

TEST_F(ArmSphereGame, TheSphereRemarkFollowsThePlanetBook) {
    // The remark depends on another scene's record, CoffeeTableCloseUp: the word closed changes
    // it, while open and no record give the same text.
    const std::pair<eng::Json, const char*> cases[] = {
        {nullptr, "I think it has something to do with outer space."},
        {"open", "I think it has something to do with outer space."},
        {"closed", "A old way of measuring the position of planets and stars."},
    };
    for (const auto& [book, remark] : cases) {
        SCOPED_TRACE(book.dump());
        enter("ArmSphere", book.is_null() ? eng::Json::object()
                                          : eng::Json{{"CoffeeTableCloseUp", {{"Book", book}}}});
        tap("hit_sphere");
        EXPECT_EQ(readout(), remark);
    }
}

// Without its preloaded atlases the close-up shows its plate alone; the way back is there.
TEST_F(ArmSphereGame, WithoutItsAtlasesTheWayBackRemains) {
    for (bool dropHolder : {false, true}) {
        SCOPED_TRACE(dropHolder ? "no holder" : "holder not loaded");
        // Keeps the pictures alive while the game's own pointer is reset, so that the same object
        // can be put back at the end of the round.
        std::shared_ptr<ArmSphereEmbedded> kept;
        // The change has to be in place when the scene is built, hence a callback and not code
        // after enter.
        enter("ArmSphere", eng::Json::object(), {}, [&] {
            kept = d->game().ArmSphereImages;
            if (dropHolder)
                d->game().ArmSphereImages.reset();
            else
                kept->Loaded = false;
        });
        EXPECT_TRUE(sphere().regionNames().empty());
        EXPECT_FALSE(sphere().SphereAnimation_mc);
        goBack();
        EXPECT_EQ(played("Powm"), 1);
        EXPECT_TRUE(leftFor("CoffeeTable"));
        d->game().ArmSphereImages = kept;
        kept->Loaded = true;
    }
}

TEST_F(ArmSphereGame, ExitReleasesThePlateButNotTheAtlases) {
    enter("ArmSphere");
    goBack();
    ASSERT_TRUE(leftFor("CoffeeTable"));
    d->advance(0.5);
    EXPECT_FALSE(d->game().CheckAsset("armSphere_01"));
    EXPECT_FALSE(d->game().assets->hasTexture("plate_armillary_sphere_v001a0002"));
    EXPECT_TRUE(d->game().assets->getTextureAtlas("ArmSphere_Sprite01"));
    EXPECT_TRUE(d->game().assets->getTextureAtlas("ArmSphere_Sprite02"));
    // 150 is the ten segments of 15 frames each: these outlive the scene, while the plate and its
    // tag go with it.
    EXPECT_EQ(d->game().assets->getTextures("amSp_").size(), 150u);
}

// The scene's places and the preloaded pictures are drawn apart; they must agree in size.
TEST_F(ArmSphereGame, ThePreloadedPicturesFitTheirPlaces) {
    enter("ArmSphere");
    const SceneLayout layout =
        SceneLayout::read(d->mediaDir() + "/graphics/InGame/ArmSphere/layout.json");
    ArmSphere& s = sphere();
    std::vector<std::pair<std::string, const eng::DisplayObject*>> pics = {
        {"SphereAnimation_mc", s.SphereAnimation_mc.get()},
        {"element_Statuette_v001a002", s.statuette.get()},
        {"element_LabKey_v001a002", s.LabKey.get()},
    };
    for (int n = 0; n < 9; ++n)
        pics.push_back({"light_pos0" + std::to_string(n + 1), s.lights[size_t(n)].get()});
    // The coloured and the pressed picture of a button share one place, so both must match it.
    for (int b = 0; b < 4; ++b) {
        pics.push_back({"btn" + std::to_string(b + 1), s.buttonColoured[size_t(b)].get()});
        pics.push_back({"btn" + std::to_string(b + 1), s.buttonPressed[size_t(b)].get()});
    }
    for (const auto& [place, pic] : pics) {
        SCOPED_TRACE(place);
        const auto p = layout.picture(place);
        ASSERT_TRUE(p);
        const eng::Rect r = pic->boundsIn(nullptr);
        EXPECT_EQ(r.x, p->x);
        EXPECT_EQ(r.y, p->y);
        EXPECT_EQ(r.w, p->w);
        EXPECT_EQ(r.h, p->h);
    }
    // The shelf's frame is larger than the statuette's and reaches higher.
    const auto statuette = layout.picture("element_Statuette_v001a002");
    const auto shelf = layout.picture("element_shelf_open_v001a002");
    ASSERT_TRUE(statuette && shelf);
    EXPECT_LT(shelf->y, statuette->y);
    EXPECT_GT(shelf->w * shelf->h, statuette->w * statuette->h);
    // The buttons stay clear of the open inventory bar (from y 392).
    for (int b = 1; b <= 4; ++b) EXPECT_LE(layout.picture("btn" + std::to_string(b))->y + 44, 392);
}

TEST(ArmSphereDrawing, RegionsOverTheirThings) {
    const SceneLayout l = gftest::drawingOf("ArmSphere");
    // 1 << 20 is more than the 400 x 240 = 96000 points sampled, so this pair may overlap freely;
    // any other pair must share none.
    gftest::expectRegionsApart(l,
                               {"hit_sphere", "hit_ButtonOne", "hit_ButtonTwo", "hit_ButtonThree",
                                "hit_ButtonFour", "hit_Statuette", "hit_LabKey"},
                               {{"hit_Statuette", "hit_LabKey", 1 << 20}});
    // The key's region lies wholly within the device's top.
    for (const eng::Point& c : l.region("hit_LabKey"))
        EXPECT_TRUE(eng::polygonContains(l.region("hit_Statuette"), c));
    // Each button's region covers its picture's middle; the sphere's, the sphere's.
    const char* const buttons[] = {"hit_ButtonOne", "hit_ButtonTwo", "hit_ButtonThree",
                                   "hit_ButtonFour"};
    for (int b = 0; b < 4; ++b) {
        const auto p = l.picture("btn" + std::to_string(b + 1));
        ASSERT_TRUE(p);
        EXPECT_TRUE(eng::polygonContains(l.region(buttons[b]), {p->x + p->w / 2, p->y + p->h / 2}))
            << b;
    }
    const auto sphere = l.picture("SphereAnimation_mc");
    EXPECT_TRUE(eng::polygonContains(l.region("hit_sphere"), {sphere->x + 100, sphere->y + 100}));
}
