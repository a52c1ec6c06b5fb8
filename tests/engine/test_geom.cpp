/*
 * Checks the engine's plane geometry on bare numbers: wrapping of angles, angles and turns about a
 * point, matrices, the point-in-polygon test and the fitting of the stage into a window. Where a
 * test walks a table, it streams the input or a label into the failure message, so that a bad row
 * can be told from its neighbours. The tests share no changing state and open no window, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geom.h"
#include "engine/renderer.h"

using namespace eng;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

struct AngleCase {
    float in, out;
};

TEST(NormalizeAngle, BringsAnglesIntoHalfTurnRange) {
    const AngleCase cases[] = {
        {0, 0},
        {1.5f, 1.5f},
        {-3.0f, -3.0f},
        {kPi, kPi},
        {-kPi, -kPi},
        {1.5f * kPi, -0.5f * kPi},
        {-1.5f * kPi, 0.5f * kPi},
        {2 * kPi + 0.25f, 0.25f},
        {-2 * kPi - 0.25f, -0.25f},
        {200 * kPi + 1.0f, 1.0f},  // many turns in one step
        {-301 * kPi, -kPi},        // odd number of half turns ends on the boundary
        {kNaN, 0},
        {kInf, 0},
        {-kInf, 0},
    };
    // A full turn is taken off or added until the angle fits: 1.5 kPi less 2 kPi is -0.5 kPi. kPi
    // and -kPi name the same direction, so a case that wants either one is compared by magnitude
    // and both signs pass.
    for (const auto& c : cases) {
        const float r = normalizeAngle(c.in);
        // Both ends belong to the range and get no tolerance: a result one float step past kPi
        // fails.
        EXPECT_GE(r, -kPi) << c.in;
        EXPECT_LE(r, kPi) << c.in;
        // The same direction, up to float precision of the input.
        if (std::fabs(std::fabs(c.out) - kPi) < 1e-3f)
            EXPECT_NEAR(std::fabs(r), kPi, 2e-3f) << c.in;
        else
            EXPECT_NEAR(r, c.out, 2e-3f) << c.in;
    }
}

TEST(NormalizeAngle, HugeValuesStayInRange) {
    // Near 1e10 neighbouring floats lie 1024 apart, many turns, so no particular direction can be
    // expected, only a finite result within range.
    for (float v : {1e10f, -1e10f, 3e38f, -3e38f, std::numeric_limits<float>::max()}) {
        const float r = normalizeAngle(v);
        EXPECT_TRUE(std::isfinite(r));
        EXPECT_GE(r, -kPi);
        EXPECT_LE(r, kPi);
    }
}

TEST(Angles, AboutAPointBetweenTwoAndTurnedAboutAPoint) {
    EXPECT_FLOAT_EQ(toRadians(180), kPi);
    EXPECT_FLOAT_EQ(toDegrees(kPi / 2), 90);
    const Point c{400, 235};
    struct Case {
        Point p;
        float angle;
    };
    // on the stage y points down, so the angle grows clockwise
    for (const Case& k : {Case{{500, 235}, 0}, Case{{400, 335}, kPi / 2}, Case{{300, 235}, kPi},
                          Case{{400, 135}, -kPi / 2}, Case{c, 0}})
        EXPECT_NEAR(angleAbout(c, k.p), k.angle, 1e-5) << k.p.x << "," << k.p.y;
    // the short way round, across the boundary too
    EXPECT_NEAR(turnBetween(0.1f, 0.3f), 0.2f, 1e-5);
    // The step across the boundary is 0.2. Plain subtraction would give -2 kPi + 0.2, nearly a
    // full turn the wrong way.
    EXPECT_NEAR(turnBetween(kPi - 0.1f, -kPi + 0.1f), 0.2f, 1e-5);
    EXPECT_NEAR(turnBetween(-kPi + 0.1f, kPi - 0.1f), -0.2f, 1e-5);
    // The point lies 100 to the right of c, so a quarter turn clockwise puts it 100 below, at
    // (400, 335).
    const Point r = rotateAbout({500, 235}, c, kPi / 2);
    EXPECT_NEAR(r.x, 400, 1e-3);
    EXPECT_NEAR(r.y, 335, 1e-3);
}

TEST(Matrix, PivotScaleRotateTranslateRoundTrip) {
    // The arguments run position, scale, rotation, pivot. The unequal scales 2 and 3 would show up
    // a mix-up of the axes.
    const Matrix m = Matrix::make(100, 50, 2, 3, kPi / 2, 10, 5);
    // The pivot lands on (x, y).
    const Point p = m.apply({10, 5});
    EXPECT_NEAR(p.x, 100, 1e-4f);
    EXPECT_NEAR(p.y, 50, 1e-4f);
    // One unit right of the pivot: scaled by 2, turned a quarter clockwise (y down).
    const Point q = m.apply({11, 5});
    EXPECT_NEAR(q.x, 100, 1e-4f);
    EXPECT_NEAR(q.y, 52, 1e-4f);
    const Point back = m.inverted().apply(m.apply({-7, 13}));
    EXPECT_NEAR(back.x, -7, 1e-3f);
    EXPECT_NEAR(back.y, 13, 1e-3f);
    // Composition: apply the right-hand one first.
    const Matrix t = Matrix::make(5, 0, 1, 1, 0, 0, 0);
    // m takes the pivot to (100, 50), then t adds 5 to x. The other order would move the point to
    // (15, 5) first and land on (100, 60).
    const Point c = (t * m).apply({10, 5});
    EXPECT_NEAR(c.x, 105, 1e-4f);
    EXPECT_NEAR(c.y, 50, 1e-4f);
}

TEST(Matrix, SingularInvertsToIdentity) {
    // A zero x scale flattens the plane to a line, which cannot be undone; the identity hands (7,
    // 8) back unchanged.
    const Matrix m = Matrix::make(3, 4, 0, 1, 0, 0, 0);
    const Point p = m.inverted().apply({7, 8});
    EXPECT_FLOAT_EQ(p.x, 7);
    EXPECT_FLOAT_EQ(p.y, 8);
}

struct PolyCase {
    const char* what;
    Point p;
    bool inside;
};

TEST(PolygonContains, ConvexAndConcaveShapes) {
    const std::vector<Point> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A U: the notch from x 3..7, y 0..7 is outside.
    const std::vector<Point> u = {{0, 0}, {3, 0},  {3, 7},   {7, 7},
                                  {7, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Probes sit a hundredth to either side of an edge, not on it, so these tables leave open what
    // a point exactly on an edge gives.
    const PolyCase squareCases[] = {
        {"centre", {5, 5}, true},
        {"near left edge", {0.01f, 5}, true},
        {"left of it", {-0.01f, 5}, false},
        {"near right edge", {9.99f, 5}, true},
        {"right of it", {10.01f, 5}, false},
        {"above", {5, -0.01f}, false},
        {"below", {5, 10.01f}, false},
        {"far away", {500, -300}, false},
    };
    for (const auto& c : squareCases) EXPECT_EQ(polygonContains(square, c.p), c.inside) << c.what;
    const PolyCase uCases[] = {
        {"left arm", {1.5f, 2}, true},         {"right arm", {8.5f, 2}, true},
        {"in the notch", {5, 2}, false},       {"notch floor edge", {5, 6.99f}, false},
        {"under the notch", {5, 7.01f}, true}, {"bottom", {5, 9}, true},
    };
    for (const auto& c : uCases) EXPECT_EQ(polygonContains(u, c.p), c.inside) << c.what;
    // Order of the points (clockwise or not) makes no difference.
    std::vector<Point> reversed(u.rbegin(), u.rend());
    for (const auto& c : uCases) EXPECT_EQ(polygonContains(reversed, c.p), c.inside) << c.what;
}

TEST(PolygonContains, TooFewPointsNeverContain) {
    EXPECT_FALSE(polygonContains({}, {0, 0}));
    EXPECT_FALSE(polygonContains({{0, 0}}, {0, 0}));
    EXPECT_FALSE(polygonContains({{0, 0}, {10, 10}}, {5, 5}));
}

struct FitCase {
    int w, h;
    Viewport v;
};

TEST(FitStage, ScreenSizes) {
    const FitCase cases[] = {
        {800, 480, {0, 0, 800, 480}},   {960, 540, {30, 0, 900, 540}},
        {855, 480, {27, 0, 800, 480}},  {801, 600, {0, 60, 801, 480}},
        {640, 480, {0, 48, 640, 384}},  {1920, 1080, {60, 0, 1800, 1080}},
        {1600, 960, {0, 0, 1600, 960}}, {1280, 1024, {0, 128, 1280, 768}},
    };
    // The stage is 5:3. In 960x540 the height limits: 540 * 5 / 3 = 900, and the 60 left over
    // split into 30 on each side. In 855x480 the spare 55 is odd, so the left gets 27.
    for (const auto& c : cases) {
        const Viewport v = fitStage(c.w, c.h);
        EXPECT_EQ(v, c.v) << c.w << "x" << c.h << " gave " << v.x << "," << v.y << " " << v.w << "x"
                          << v.h;
    }
}
