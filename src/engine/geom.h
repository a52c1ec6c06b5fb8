#pragma once
// Small 2-D geometry: points, rectangles and affine matrices.
#include <cmath>
#include <vector>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;

struct Point {
    float x = 0, y = 0;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * other: apply `other` first, then this.
    Matrix operator*(const Matrix& o) const;
    Matrix inverted() const;  // identity when singular
    static Matrix make(float x, float y, float sx, float sy, float rot, float pivotX, float pivotY);
};

// ---- angles: radians in float, growing clockwise on the stage (y points down) ----

// Brings an angle in radians into -pi..pi in one step (no loops); non-finite gives 0.
float normalizeAngle(float radians);
constexpr float toRadians(float degrees) {
    return degrees * kPi / 180;
}
constexpr float toDegrees(float radians) {
    return radians * 180 / kPi;
}
// The direction from `centre` to `p`: 0 to the right, pi/2 below; 0 when they coincide.
//   float a = eng::angleAbout({400, 235}, touch);
float angleAbout(Point centre, Point p);
// The smallest turn from angle `from` to angle `to`, in -pi..pi (positive: clockwise).
//   hand.turnBy(eng::turnBetween(lastAngle, a));
float turnBetween(float from, float to);
// `p` turned about `centre` by `radians`.
Point rotateAbout(Point p, Point centre, float radians);

// Even-odd point-in-polygon test; the polygon is closed from the last point back to the first.
// Fewer than three points never contain anything.
bool polygonContains(const std::vector<Point>& poly, Point p);

}  // namespace eng
