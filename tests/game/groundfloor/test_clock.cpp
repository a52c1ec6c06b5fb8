// The grandfather clock: the hand steps, the 3:45 window, the restore of the saved angles,
// the wind-up loop and the gold key.
#include <cmath>
#include <limits>

#include "PuzzleCloseUpRig.h"
#include "screens/ingamescreens/groundfloor/Clock.h"
#include "screens/sounds/SoundFX.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Bringing an angle into range by whole turns, one at a time.
double byWholeTurns(double a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

double degrees(double radians) {
    return radians * 180 / kPi;
}

// A stage point at a touch angle (0 to 360, 180 to the right of the touch centre).
eng::Point atTouchAngle(double angle, double radius = 120) {
    const double a = (angle - 180) * kPi / 180;
    return {float(Clock::kTouchCentreX + radius * std::cos(a)),
            float(Clock::kTouchCentreY + radius * std::sin(a))};
}

}  // namespace

TEST(ClockAngles, OneStepGivesWhatWholeTurnsGive) {
    for (double a : {0.0, 1.0, -1.0, kPi, -kPi, 3.2, -3.2, 4.0, -4.0, 6.3, -6.3, 9.0, -9.0}) {
        EXPECT_EQ(Clock::normalizeAngle(a), byWholeTurns(a)) << a;
    }
    for (double a : {20.5, -20.5, 100.25, -100.25}) {
        EXPECT_NEAR(Clock::normalizeAngle(a), byWholeTurns(a), 1e-12) << a;
    }
}

TEST(ClockAngles, AnythingThatIsNoFiniteAngleIsTwelve) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double a : {inf, -inf, std::nan("")}) EXPECT_EQ(Clock::normalizeAngle(a), 0) << a;
    for (double a : {1e300, -1e300, 1e20, -7e15}) {
        const double r = Clock::normalizeAngle(a);
        EXPECT_TRUE(std::isfinite(r) && r >= -kPi && r <= kPi) << a << " gave " << r;
    }
}

TEST(ClockAngles, SavedValues) {
    struct Case {
        eng::Json value;
        double want;
    };
    const Case cases[] = {
        {1.25, 1.25},         {-3.0, -3.0},
        {7.0, 7.0 - 2 * kPi}, {std::numeric_limits<double>::infinity(), 0},
        {"1.25", 0},          {true, 0},
        {nullptr, 0},         {eng::Json::array({1}), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Clock::savedAngle(&c.value), c.want) << c.value.dump();
    EXPECT_EQ(Clock::savedAngle(nullptr), 0);
}

TEST(ClockAngles, TouchAnglesGrowClockwiseFromTheLeft) {
    struct Case {
        float x, y;
        double want;
    } const cases[] = {
        {490, 235, 180},      // right of the centre
        {390, 335, 270},      // below
        {390, 135, 90},       // above
        {290, 235.01f, 360},  // just below the line to the left
        {290, 234.99f, 0},    // just above it
        {400, 235, 180},      // the hands' pivot lies ten points right of the centre
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Clock::touchAngle(c.x, c.y), c.want, 0.01) << c.x << "," << c.y;
}

class ClockGame : public gftest::CloseUpGame {
  protected:
    Clock& clock() { return scene<Clock>(); }

    void enterClock(const eng::Json& clockRecord, const std::vector<std::string>& items = {}) {
        eng::Json records = eng::Json::object();
        if (!clockRecord.is_null()) records["Clock"] = clockRecord;
        enter("Clock", records, items);
    }

    // Presses at `at`, then moves through `angles` (touch angles) and lets go, unless
    // `release` is false.
    void drag(eng::Point at, const std::vector<double>& angles, bool release = true) {
        d->press(at.x, at.y);
        d->frame();
        for (double a : angles) {
            const eng::Point p = atTouchAngle(a);
            d->move(p.x, p.y);
        }
        d->frame();
        if (release) {
            const eng::Point p = angles.empty() ? at : atTouchAngle(angles.back());
            d->release(p.x, p.y);
            d->frame();
        }
    }
    // `n` clockwise steps from a fresh entry (the previous angle is 180): n rising angles.
    static std::vector<double> clockwise(int n) {
        std::vector<double> a;
        for (int i = 1; i <= n; ++i) a.push_back(180 + 170.0 * i / n);
        return a;
    }

    eng::Point minuteHandAtTwelve() { return pointIn("hit_minuteHand"); }
    // Inside the hour hand's wedge and outside the minute hand's, both at twelve.
    static constexpr eng::Point kHourOnly{378, 208};
    // The face, away from both hands.
    static constexpr eng::Point kFace{300, 390};

    double minuteDeg() { return degrees(clock().minuteAngle()); }
    double hourDeg() { return degrees(clock().hourAngle()); }
};

TEST_F(ClockGame, HourHandStepsAroundTheWindow) {
    struct Case {
        int steps;
        double hour, minute;
        bool solved;
    } const cases[] = {
        {112, 112, -96, true},
        {113, 113, -84, false},
        {111, 111, -108, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        enterClock({{"HourHandAttached", "yes"}});
        drag(pointIn("hit_hourHand"), clockwise(c.steps));
        EXPECT_NEAR(hourDeg(), c.hour, 1e-6);
        EXPECT_NEAR(minuteDeg(), c.minute, 1e-6);
        EXPECT_EQ(clock().Solved, c.solved);
        EXPECT_EQ(sub("Clock", "Solved") == "yes", c.solved);
        EXPECT_EQ(played("SuccessLow"), c.solved ? 1 : 0);
        EXPECT_EQ(played("ClockChime"), c.solved ? 1 : 0);
        EXPECT_EQ(played("WindUp"), 1);
        EXPECT_EQ(stopped("WindUp"), 1);
        EXPECT_EQ(regionAnswers("hit_GoldKey"), c.solved);
        if (!c.solved) {
            EXPECT_NEAR(sub("Clock", "HourHand").get<double>(), c.hour * kPi / 180, 1e-9);
            EXPECT_NEAR(sub("Clock", "MinuteHand").get<double>(), c.minute * kPi / 180, 1e-9);
        }
    }
}

// Three full turns and some more of the minute hand, made before the hour hand is back;
// attaching it then solves at the end of that same tap when both lie in the window.
TEST_F(ClockGame, MinuteTurnsBeforeTheHourHandThenAttaching) {
    struct Case {
        int extra;
        bool solved;
    } const cases[] = {{262, false}, {263, true}, {270, true}, {275, true}, {276, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        enterClock(nullptr);
        const int steps = 3 * 360 + c.extra;
        drag(minuteHandAtTwelve(), clockwise(steps));
        EXPECT_NEAR(hourDeg(), steps * 0.085, 1e-6);
        EXPECT_EQ(clock().hourHand->alpha(), 0);  // still missing, but turned along
        EXPECT_FALSE(clock().Solved);
        give("item_ClockHand");
        mark();
        d->tap(kFace.x, kFace.y);
        d->frame();
        EXPECT_EQ(sub("Clock", "HourHandAttached"), "yes");
        EXPECT_FALSE(inv().holds("item_ClockHand"));
        EXPECT_EQ(clock().Solved, c.solved);
        std::vector<std::string> want = {"ItemPlace", "SuccessLow"};
        if (c.solved) want.insert(want.end(), {"SuccessLow", "ClockChime"});
        EXPECT_EQ(playedInOrder(), want);
        if (!c.solved) {
            EXPECT_EQ(clock().hourHand->alpha(), 1);
        }
    }
}

TEST_F(ClockGame, OneStepPerMoveEventWhicheverWayTheFingerGoes) {
    struct Case {
        const char* what;
        std::vector<double> angles;
        double hourSteps;
    } const cases[] = {
        {"clockwise", {200, 260, 300}, 3},
        {"counter-clockwise", {170, 100, 30}, -3},
        {"no change", {180, 180}, 0},
        {"across the line to the left, clockwise", {300, 355, 5, 20}, 2 - 1 + 1},
        {"across it the other way", {170, 20, 350, 300}, -1 - 1 + 1 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterClock({{"HourHandAttached", "yes"}});
        drag(pointIn("hit_hourHand"), c.angles);
        EXPECT_NEAR(hourDeg(), c.hourSteps, 1e-9);
        EXPECT_NEAR(minuteDeg(), degrees(Clock::normalizeAngle(c.hourSteps * 12 * kPi / 180)),
                    1e-9);
    }
}

TEST_F(ClockGame, ANewDragComparesWithWhereTheLastOneEnded) {
    enterClock({{"HourHandAttached", "yes"}});
    drag(pointIn("hit_hourHand"), {200, 300});  // +2, ends at 300
    EXPECT_NEAR(clock().MousePrevAngle, 300, 1e-3);
    // The hand now points at 2 degrees; its wedge still holds the point at twelve.
    drag(pointIn("hit_hourHand"), {250});  // 250 < 300: one step back
    EXPECT_NEAR(hourDeg(), 1, 1e-9);
}

TEST_F(ClockGame, WhatATapOnTheFaceSays) {
    struct Case {
        bool attached;
        eng::Point at;
        const char* remark;
    } const cases[] = {
        {false, kFace, "The clock appears to have a slight malfunction."},
        {false, kHourOnly, "The clock appears to have a slight malfunction."},
        {true, kFace, "Hmm... I can adjust the time indicated by turning the clocks hands."},
        {true, kHourOnly, ""},  // the hand is held: no remark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remark);
        enterClock(c.attached ? eng::Json{{"HourHandAttached", "yes"}} : eng::Json());
        d->press(c.at.x, c.at.y);
        d->frame();
        EXPECT_EQ(readout(), c.remark);
        EXPECT_EQ(clock().HandFlag, c.attached && c.at.x == kHourOnly.x ? "HourHand" : "");
        d->release(c.at.x, c.at.y);
        d->frame();
        // Every touch end while unsolved saves the hands: the record now exists.
        EXPECT_TRUE(hasSub("Clock", "HourHand") && hasSub("Clock", "MinuteHand"));
    }
}

TEST_F(ClockGame, AnotherArmedItemIsNeitherUsedNorRefused) {
    enterClock(nullptr, {"item_GoldKey"});
    d->tap(kFace.x, kFace.y);
    d->frame();
    EXPECT_EQ(readout(), "The clock appears to have a slight malfunction.");
    EXPECT_TRUE(inv().holds("item_GoldKey"));
    EXPECT_FALSE(hasSub("Clock", "HourHandAttached"));
}

TEST_F(ClockGame, SavedAnglesThatNoHandCanTake) {
    struct Case {
        const char* what;
        eng::Json minute, hour;
        double wantMinute, wantHour;
    };
    const Case cases[] = {
        {"ordinary", 1.5, -2.5, 1.5, -2.5},
        // Beyond a half turn is no angle the clock keeps: the hands start at rest.
        {"a turn too far", 7.0, -7.0, 0, 0},
        {"infinite", std::numeric_limits<double>::infinity(),
         -std::numeric_limits<double>::infinity(), 0, 0},
        {"huge", 1e300, -1e300, 0, 0},
        {"not a number", std::nan(""), "3", 0, 0},
        {"null", nullptr, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterClock({{"MinuteHand", c.minute}, {"HourHand", c.hour}, {"HourHandAttached", "yes"}});
        EXPECT_NEAR(clock().minuteAngle(), c.wantMinute, 1e-12);
        EXPECT_NEAR(clock().hourAngle(), c.wantHour, 1e-12);
        EXPECT_NEAR(clock().minuteHandHolder->rotation(), c.wantMinute, 1e-6);
        EXPECT_NEAR(clock().hourHandHolder->rotation(), c.wantHour, 1e-6);
        EXPECT_EQ(clock().hourHand->alpha(), 1);
    }
}

// The wind-up loop (999 plays) must end with the drag however the drag ends.
TEST_F(ClockGame, TheWindUpLoopEndsWithTheDrag) {
    enum class Cut { Release, FocusLost, LeavingPlay };
    struct Case {
        const char* what;
        Cut cut;
    } const cases[] = {
        {"the finger lifts", Cut::Release},
        {"the application loses focus", Cut::FocusLost},
        {"play is left with the finger down", Cut::LeavingPlay},  // last: no scene after it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterClock({{"HourHandAttached", "yes"}});
        drag(pointIn("hit_hourHand"), {200, 220, 240, 260}, false);
        EXPECT_EQ(played("WindUp"), 1);  // once per drag
        EXPECT_TRUE(d->game().SoundFXObj->soundManager.soundIsPlaying("WindUp"));
        switch (c.cut) {
            case Cut::Release:
                d->release(200, 300);
                break;
            case Cut::FocusLost:
                d->deactivate();
                d->activate();
                break;
            case Cut::LeavingPlay:
                d->host()->UnloadScene(true);
                break;
        }
        d->frame();
        EXPECT_FALSE(d->game().SoundFXObj->soundManager.soundIsPlaying("WindUp"));
        EXPECT_EQ(stopped("WindUp"), 1);
        if (c.cut != Cut::LeavingPlay) {
            // A cut-off touch counts as ended: the hands are saved.
            EXPECT_NEAR(sub("Clock", "HourHand").get<double>(), 4 * kPi / 180, 1e-9);
            EXPECT_TRUE(clock().HandFlag.empty());
        }
    }
}

TEST_F(ClockGame, OpenOnEntryWithoutASoundAndTheKeyTakenOnce) {
    enterClock({{"HourHandAttached", "yes"}, {"Solved", "yes"}});
    Clock& c = clock();
    EXPECT_TRUE(c.Solved);
    EXPECT_EQ(playedInOrder(), std::vector<std::string>{});
    EXPECT_FALSE(c.minuteHandHolder || c.hourHandHolder || c.brokenGlass);
    EXPECT_EQ(c.face->texture(), d->game().assets->getTexture("element_clock_face_open_v001a002"));
    const eng::Rect f = c.face->boundsIn(nullptr);
    EXPECT_EQ(f.x, 0);
    EXPECT_EQ(f.y, 0);
    EXPECT_NEAR(f.w, 242, 0.01);
    EXPECT_NEAR(f.h, 480, 0.01);
    EXPECT_FALSE(regionAnswers("hit_face"));
    ASSERT_TRUE(c.goldKey);
    EXPECT_EQ(c.goldKey->alpha(), 1);

    tap("hit_GoldKey");
    EXPECT_EQ(sub("Clock", "GoldKey"), "PickedUp");
    EXPECT_TRUE(inv().holds("item_GoldKey"));
    EXPECT_TRUE(inv().isArmed("item_GoldKey"));
    EXPECT_EQ(c.goldKey->alpha(), 0);
    closeTheCloseUp();
    const int slot = inv().slotOf("item_GoldKey");
    tap("hit_GoldKey");
    EXPECT_EQ(inv().slotOf("item_GoldKey"), slot);

    revisit();
    EXPECT_EQ(clock().goldKey->alpha(), 0);
    EXPECT_EQ(playedInOrder(), std::vector<std::string>{});
}

TEST_F(ClockGame, MovesAfterTheSolveDoNothing) {
    enterClock({{"HourHandAttached", "yes"}});
    drag(pointIn("hit_hourHand"), clockwise(112));
    ASSERT_TRUE(clock().Solved);
    const eng::Json saved = record("Clock");
    mark();
    drag({300, 300}, {200, 250, 300});
    EXPECT_EQ(played("WindUp"), 0);
    EXPECT_EQ(record("Clock"), saved);
}

TEST_F(ClockGame, TheHandsTurnAboutTheirPivot) {
    enterClock({{"HourHandAttached", "yes"}});
    Clock& c = clock();
    // Pictures hang from the pivot: the minute hand's top edge 148 points above it, the
    // shorter hour hand's 69.
    EXPECT_NEAR(c.minuteHand->boundsIn(nullptr).y, Clock::kPivotY - 148, 0.5);
    EXPECT_NEAR(c.hourHand->boundsIn(nullptr).y, Clock::kPivotY - 69, 0.5);
    drag(pointIn("hit_hourHand"), clockwise(90));  // the hour hand at three
    const eng::Rect h = c.hourHand->boundsIn(nullptr);
    EXPECT_NEAR(h.x + h.w, Clock::kPivotX + 69, 1.0);
    // Its region went with it: the wedge now lies to the right of the pivot.
    EXPECT_TRUE(
        c.regionNamed("hit_hourHand")->containsStagePoint({Clock::kPivotX + 100, Clock::kPivotY}));
    EXPECT_FALSE(
        c.regionNamed("hit_hourHand")->containsStagePoint({Clock::kPivotX, Clock::kPivotY - 100}));
}

TEST_F(ClockGame, ExitReleasesItsFilesAndTags) {
    enterClock(nullptr);
    goBack();
    EXPECT_EQ(played("Powm"), 1);
    ASSERT_TRUE(leftFor("DiningRoom"));
    d->advance(0.5);
    for (const char* tag : {"clock_01", "clock_02", "clock_03"})
        EXPECT_FALSE(d->game().CheckAsset(tag)) << tag;
    for (const char* tex : {"plate_clock_v001a002", "Clock_SpriteSheet", "element_minute_hand"})
        EXPECT_FALSE(d->game().assets->hasTexture(tex)) << tex;
    EXPECT_FALSE(d->game().assets->getTextureAtlas("Clock_SpriteSheet"));
}

TEST(ClockDrawing, HandWedgesAlongTheirHands) {
    const SceneLayout l = gftest::drawingOf("Clock");
    struct Hand {
        const char* region;
        const char* picture;
        float inner, top;  // the wedge's inner width; the picture's top edge above the pivot
    } const hands[] = {{"hit_minuteHand", "element_minute_hand", 38, 148},
                       {"hit_hourHand", "element_hour_hand", 48, 69}};
    for (const Hand& h : hands) {
        SCOPED_TRACE(h.region);
        const auto corners = l.region(h.region);
        ASSERT_EQ(corners.size(), 5u);
        float nearest = 1e9f, farthest = 0;
        for (const eng::Point& c : corners) {
            const float r = Clock::kPivotY - c.y;  // out along the hand, which points up
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
        }
        EXPECT_EQ(nearest, 24);
        EXPECT_EQ(farthest, 155);
        EXPECT_EQ(corners[1].x - corners[0].x, h.inner);
        const auto p = l.picture(h.picture);
        ASSERT_TRUE(p);
        EXPECT_EQ(Clock::kPivotY - p->y, h.top);
        EXPECT_EQ(p->x + p->w / 2, Clock::kPivotX);  // the hand stands on the pivot
    }
    // the hour hand reads as such beside the minute hand: clearly shorter, and broader
    const auto minute = l.picture("element_minute_hand"), hour = l.picture("element_hour_hand");
    EXPECT_LT(hour->h * 3, minute->h * 2);
    EXPECT_GT(hour->w, minute->w);
    gftest::expectRegionsApart(l, {"hit_face"});
    const auto key = l.picture("element_gold_key_v002");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->w, 82);
    EXPECT_EQ(key->h, 176);
    for (float y : {key->y, key->y + key->h})
        for (float x : {key->x, key->x + key->w})
            EXPECT_TRUE(eng::polygonContains(l.region("hit_GoldKey"), {x, y}));
    const auto open = l.picture("element_clock_face_open_v001a002");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->w, 242);
    EXPECT_EQ(open->h, 480);
}
