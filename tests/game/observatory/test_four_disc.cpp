// The four coupled discs: the finger angle, the coupled steps and their wrapping, the
// stored frames, the window check and solving, the solved puzzle, and a visit that comes
// before the disc atlases are in.
#include <cmath>

#include "Game.h"
#include "ObservatoryRig.h"
#include "screens/RecordShapes.h"
#include "screens/ingamescreens/FourDiscEmbedded.h"
#include "screens/ingamescreens/observatory/FourDisc.h"

namespace {

using obstest::ObservatoryGame;
constexpr double kPi = 3.14159265358979323846;
const std::array<int, 4> kCounts = {72, 12, 48, 28};

TEST(FourDiscRules, FingerAngleGrowsClockwiseWithTheSeamToTheLeft) {
    struct Case {
        eng::Point p;
        double want;
    } const cases[] = {
        {{110, 100}, 180},     // right of the centre
        {{100, 110}, 270},     // below
        {{100, 90}, 90},       // above
        {{90, 100.01f}, 360},  // just below the line to the left
        {{90, 99.99f}, 0},     // just above it
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FourDisc::fingerAngle(100, 100, c.p), c.want, 0.1) << c.p.x << "," << c.p.y;
}

TEST(FourDiscRules, AStepMovesTheDiscAndEveryDiscInFrontOfIt) {
    struct Case {
        const char* what;
        std::array<int, 4> from;
        int disc;  // 0 = front
        double change;
        std::array<int, 4> want;
    } const cases[] = {
        {"disc 2 counter-clockwise", {0, 0, 0, 0}, 1, -3, {1, 1, 0, 0}},
        {"disc 4 moves all four", {5, 5, 5, 5}, 3, -1, {6, 6, 6, 6}},
        {"disc 4 clockwise", {5, 5, 5, 5}, 3, 2, {4, 4, 4, 4}},
        {"disc 1 moves only itself", {5, 5, 5, 5}, 0, -1, {6, 5, 5, 5}},
        {"each wraps forward at its own length", {71, 11, 47, 27}, 3, -1, {0, 0, 0, 0}},
        {"and back", {0, 0, 0, 0}, 3, 1, {71, 11, 47, 27}},
        {"across the seam, clockwise", {5, 5, 5, 5}, 2, 2 - 358, {4, 4, 4, 5}},
        {"across the seam, counter-clockwise", {5, 5, 5, 5}, 2, 358 - 2, {6, 6, 6, 5}},
        {"a large turn is still one step", {5, 5, 5, 5}, 1, -170, {6, 6, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<int, 4> f = c.from;
        EXPECT_TRUE(FourDisc::stepDiscs(f, kCounts, c.disc, c.change));
        EXPECT_EQ(f, c.want);
    }
    std::array<int, 4> f = {3, 3, 3, 3};
    EXPECT_FALSE(FourDisc::stepDiscs(f, kCounts, 3, 0));
    EXPECT_EQ(f, (std::array<int, 4>{3, 3, 3, 3}));
}

// From the rear disc forward, each disc set leaves the ones behind it where they are.
TEST(FourDiscRules, EveryArrangementIsReachable) {
    const std::array<int, 4> target = {66, 2, 44, 25};
    std::array<int, 4> f = {0, 0, 0, 0};
    for (int disc = 3; disc >= 0; --disc) {
        while (f[std::size_t(disc)] != target[std::size_t(disc)])
            FourDisc::stepDiscs(f, kCounts, disc, -1);
    }
    EXPECT_EQ(f, target);
}

TEST(FourDiscRules, StoredFrames) {
    struct Case {
        eng::Json value;
        int want;
    } const cases[] = {
        {5, 5},
        {0, 0},
        {27, 27},
        {28, 0},
        {30, 2},
        {-1, 27},
        {3.7, 3},
        {"5", 0},
        {true, 0},
        {nullptr, 0},
        {eng::Json::array({4}), 0},
        {56, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FourDisc::storedFrame(&c.value, 28), c.want) << c.value.dump();
    EXPECT_EQ(FourDisc::storedFrame(nullptr, 28), 0);
}

TEST(FourDiscRules, WindowsIncludeBothEnds) {
    struct Case {
        int disc, frame;
        bool in;
    } const cases[] = {{0, 64, false}, {0, 65, true}, {0, 70, true}, {0, 71, false},
                       {1, 0, false},  {1, 1, true},  {1, 4, true},  {1, 5, false},
                       {2, 41, false}, {2, 42, true}, {2, 46, true}, {2, 47, false},
                       {3, 22, false}, {3, 23, true}, {3, 26, true}, {3, 27, false}};
    for (const Case& c : cases)
        EXPECT_EQ(FourDisc::inWindow(c.disc, c.frame), c.in) << c.disc << " " << c.frame;
}

class FourDiscGame : public ObservatoryGame {
  protected:
    FourDisc& puzzle() { return scene<FourDisc>(); }
    static eng::Json frames(std::array<int, 4> f, const char* solved = nullptr) {
        eng::Json r = {{"Disc_01", f[0]}, {"Disc_02", f[1]}, {"Disc_03", f[2]}, {"Disc_04", f[3]}};
        if (solved) r["Solved"] = solved;
        return {{"FourDisc", r}};
    }
    std::array<int, 4> shown() {
        return {puzzle().frame(0), puzzle().frame(1), puzzle().frame(2), puzzle().frame(3)};
    }
    std::array<int, 4> saved() {
        std::array<int, 4> f{};
        for (int i = 0; i < 4; ++i) {
            const eng::Json v = sub("FourDisc", FourDisc::kDiscs[std::size_t(i)].key);
            f[std::size_t(i)] = v.is_number() ? v.get<int>() : -1;
        }
        return f;
    }
    std::array<bool, 4> lit() {
        std::array<bool, 4> l{};
        for (std::size_t i = 0; i < 4; ++i) l[i] = puzzle().markers[i]->alpha() == 1;
        return l;
    }
    // A point at finger angle `a` about disc `n`'s centre.
    static eng::Point at(int n, double a, float radius = 50) {
        const auto& info = FourDisc::kDiscs[std::size_t(n)];
        const double r = (a - 180) * kPi / 180;
        return {float(info.cx + radius * std::cos(r)), float(info.cy + radius * std::sin(r))};
    }
    // Presses on disc `n` at finger angle `angles[0]`, moves through the rest, lets go.
    void turn(int n, const std::vector<double>& angles, bool release = true) {
        eng::Point p = at(n, angles.front());
        d->press(p.x, p.y);
        for (std::size_t i = 1; i < angles.size(); ++i) {
            p = at(n, angles[i]);
            d->move(p.x, p.y);
        }
        if (release) d->release(p.x, p.y);
        d->frame();
    }
};

TEST_F(FourDiscGame, NewGameThenOneStepOfDiscTwo) {
    enterAt("FourDisc", eng::Json::object());
    EXPECT_EQ(shown(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(lit(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(puzzle().frameCount(0), 72);
    turn(1, {90, 80});  // counter-clockwise
    EXPECT_EQ(shown(), (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(lit(), (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(played("ClickTiny"), 1);
    EXPECT_EQ(saved(), (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_FALSE(hasSub("FourDisc", "Solved"));
}

TEST_F(FourDiscGame, OneFramePerMoveEventAndBackAtTheNext) {
    enterAt("FourDisc", eng::Json::object());
    turn(3, {90, 80, 70, 60, 70}, false);  // three steps counter-clockwise, one back
    EXPECT_EQ(shown(), (std::array<int, 4>{2, 2, 2, 2}));
    EXPECT_EQ(played("ClickTiny"), 4);
    EXPECT_TRUE(record("FourDisc").is_null());  // saved only when the touch ends
    // The finger leaves the disc: nothing turns; back on it, the drag goes on.
    d->move(700, 420);
    eng::Point p = at(3, 50);
    d->move(p.x, p.y);
    d->release(p.x, p.y);
    d->frame();
    EXPECT_EQ(shown(), (std::array<int, 4>{3, 3, 3, 3}));
    EXPECT_EQ(saved(), (std::array<int, 4>{3, 3, 3, 3}));
}

TEST_F(FourDiscGame, AcrossTheSeamTheDiscKeepsTurningTheSameWay) {
    enterAt("FourDisc", eng::Json::object());
    turn(0, {350, 355, 5, 10});  // clockwise across the seam left of the centre
    EXPECT_EQ(shown()[0], 72 - 3);
}

TEST_F(FourDiscGame, ATapBesideTheDiscsStillSavesTheFrames) {
    enterAt("FourDisc", frames({7, 3, 9, 2}));
    d->tap(120, 420);
    d->frame();
    EXPECT_EQ(played("ClickTiny"), 0);
    EXPECT_EQ(saved(), (std::array<int, 4>{7, 3, 9, 2}));
    // A drag that began beside the discs turns nothing, also when it crosses one.
    const eng::Point p = at(0, 90);
    d->press(120, 420);
    d->move(p.x, p.y);
    d->move(p.x + 20, p.y);
    d->release(p.x + 20, p.y);
    d->frame();
    EXPECT_EQ(shown(), (std::array<int, 4>{7, 3, 9, 2}));
}

// The move that brings the last disc into its window solves; a step past it does not.
TEST_F(FourDiscGame, SolvingAndANearMiss) {
    struct Case {
        int disc1;
        bool solves;
    } const cases[] = {{66, true}, {69, true}, {70, false}, {62, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disc1);
        enterAt("FourDisc", frames({c.disc1, 0, 44, 24}));
        turn(1, {90, 80, 70}, false);  // disc 2 to frame 2; disc 1 two frames on
        const int want1 = (c.disc1 + 2) % 72;
        EXPECT_EQ(shown()[0], c.solves ? (c.disc1 + 1) % 72 : want1);
        EXPECT_EQ(puzzle().state() == FourDisc::State::Solving, c.solves);
        EXPECT_EQ(played("SuccessLow"), c.solves ? 1 : 0);
        EXPECT_EQ(played("BootUp"), c.solves ? 1 : 0);
        EXPECT_EQ(sub("FourDisc", "Solved") == "yes", c.solves);
        if (!c.solves) {
            d->release(100, 100);
            d->frame();
            continue;
        }
        EXPECT_EQ(saved(), shown());
        // The rest of the drag, the go-back and every other touch are ignored now.
        eng::Point p = at(1, 60);
        d->move(p.x, p.y);
        d->release(p.x, p.y);
        goBack();
        EXPECT_EQ(played("Powm"), 0);
        EXPECT_EQ(shown()[1], 1);
        d->advance(1.9);
        EXPECT_EQ(d->sceneClass(), "FourDisc");
        EXPECT_TRUE(leftFor("Telescope"));
    }
}

TEST_F(FourDiscGame, AStoredArrangementInAllWindowsSolvesAtEntry) {
    enterJustBuilt("FourDisc", frames({66, 2, 44, 25}));
    EXPECT_EQ(playedSinceEntry("SuccessLow"), 1);
    EXPECT_EQ(sub("FourDisc", "Solved"), "yes");
    EXPECT_TRUE(d->advanceUntil([&] { return d->sceneClass() == "Telescope"; }, 3));
}

TEST_F(FourDiscGame, ASolvedPuzzleRestoresQuietlyAndOnlyGoesBack) {
    enterJustBuilt("FourDisc", frames({66, 2, 44, 25}, "yes"));
    d->advance(1.2);
    EXPECT_EQ(playedSinceEntry("SuccessLow"), 0);
    EXPECT_EQ(playedSinceEntry("BootUp"), 0);
    EXPECT_EQ(puzzle().markers[2]->texture()->name, "element_node_pos4_green_v001a001");
    EXPECT_EQ(lit(), (std::array<bool, 4>{true, true, true, true}));
    mark();
    turn(0, {90, 80, 70});
    EXPECT_EQ(shown(), (std::array<int, 4>{66, 2, 44, 25}));
    EXPECT_EQ(played("ClickTiny"), 0);
    goBack();
    EXPECT_EQ(played("Powm"), 1);
    EXPECT_TRUE(leftFor("Telescope"));
}

// A stored frame that is no frame of its disc reads as none: the disc stands at frame 0.
TEST_F(FourDiscGame, CorruptStoredFramesReadAsFrameZero) {
    eng::Json r = {
        {"FourDisc",
         {{"Disc_01", "sixty"}, {"Disc_02", 25}, {"Disc_03", nullptr}, {"Disc_04", -2}}}};
    enterAt("FourDisc", r);
    EXPECT_EQ(shown(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(lit(), (std::array<bool, 4>{false, false, false, false}));
    r["FourDisc"] = {{"Disc_01", 71}, {"Disc_02", 11}, {"Disc_03", 47}, {"Disc_04", 27.5}};
    enterAt("FourDisc", r);
    EXPECT_EQ(shown(), (std::array<int, 4>{71, 11, 47, 0}));  // each disc's last frame
    // The record's table ends at each disc's last frame as the atlases draw it.
    for (int i = 0; i < 4; ++i) {
        const records::Shape* shape =
            records::shapeOf("FourDisc", "Disc_0" + std::to_string(i + 1));
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->high, puzzle().frameCount(i) - 1) << "disc " << i + 1;
    }
}

// A visit before the disc atlases are in shows the plate and the go-back; the discs come
// as soon as the atlases do, never a puzzle without them.
TEST_F(FourDiscGame, DiscsComeOnceTheirAtlasesAreLoaded) {
    enter("FourDisc", frames({3, 2, 1, 0}), {}, [this] {
        ASSERT_TRUE(d->game().FourDiscImages);  // made with the menu
        d->game().FourDiscImages->Loaded = false;
    });
    EXPECT_EQ(puzzle().state(), FourDisc::State::Waiting);
    EXPECT_FALSE(puzzle().discs[0]);
    EXPECT_FALSE(regionAnswers("hit_Disc01"));
    d->tap(120, 420);
    d->frame();
    EXPECT_TRUE(record("FourDisc")["Disc_01"] == 3);
    d->game().FourDiscImages->Loaded = true;
    d->advance(0.2);
    EXPECT_EQ(puzzle().state(), FourDisc::State::Unsolved);
    EXPECT_EQ(shown(), (std::array<int, 4>{3, 2, 1, 0}));
    EXPECT_TRUE(regionAnswers("hit_Disc01"));
    EXPECT_TRUE(puzzle().getChildIndex(puzzle().goback.get()) == puzzle().numChildren() - 1);
}

TEST(FourDiscDrawing, RegionsApartAndClearOfTheGoBack) {
    gftest::expectRegionsApart(gftest::drawingOf("FourDisc"),
                               {"hit_Disc01", "hit_Disc02", "hit_Disc03", "hit_Disc04"});
}

}  // namespace

namespace {

// Play left through the menu while the solved puzzle waits for its return: the return goes
// with the scene, and the next visit shows the solved puzzle.
TEST_F(FourDiscGame, LeavingPlayWhileSolvingDropsTheReturn) {
    enterAt("FourDisc", frames({66, 0, 44, 24}));
    turn(1, {90, 80}, false);
    ASSERT_EQ(puzzle().state(), FourDisc::State::Solving);
    leavePlay();
    d->advance(3);
    EXPECT_FALSE(d->host());
    resumePlay();
    ASSERT_EQ(d->sceneClass(), "FourDisc");
    d->advance(2.5);
    EXPECT_EQ(d->sceneClass(), "FourDisc");
    EXPECT_EQ(puzzle().state(), FourDisc::State::Solved);
}

}  // namespace
