/*
 * Works out affine transforms, angles and a point-in-polygon test as functions of their arguments
 * alone, with no shared state. Turns between two directions pass through normalizeAngle, so a
 * difference that crosses the half-turn comes back the short way round.
 */
#include "geom.h"

#include <cmath>

namespace eng {

Matrix Matrix::operator*(const Matrix& o) const {
    Matrix m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Matrix Matrix::inverted() const {
    // Worked out in double, as the product of two tiny float scales could underflow to 0. A scale
    // of 0 on either axis does give 0 here, and the caller gets the identity.
    const double det = double(a) * d - double(b) * c;
    if (det == 0 || !std::isfinite(det)) return Matrix{};
    Matrix m;
    m.a = float(d / det);
    m.b = float(-b / det);
    m.c = float(-c / det);
    m.d = float(a / det);
    m.tx = float((double(c) * ty - double(d) * tx) / det);
    m.ty = float((double(b) * tx - double(a) * ty) / det);
    return m;
}

Matrix Matrix::make(float x, float y, float sx, float sy, float rot, float pivotX, float pivotY) {
    Matrix m;
    if (rot == 0) {
        m.a = sx;
        m.d = sy;
    } else {
        const float cs = std::cos(rot), sn = std::sin(rot);
        m.a = sx * cs;
        m.b = sx * sn;
        m.c = -sy * sn;
        m.d = sy * cs;
    }
    // Translate by -pivot first, then scale and rotate, then move to (x, y).
    m.tx = x - pivotX * m.a - pivotY * m.c;
    m.ty = y - pivotX * m.b - pivotY * m.d;
    return m;
}

float normalizeAngle(float radians) {
    if (!std::isfinite(radians)) return 0;
    if (radians >= -kPi && radians <= kPi) return radians;
    // One step for any size: the remainder of a division by a full turn lies in -pi..pi.
    const double twoPi = 6.283185307179586476925286766559;
    float r = float(std::remainder(double(radians), twoPi));
    if (r < -kPi) r = -kPi;
    if (r > kPi) r = kPi;
    return r;
}

float angleAbout(Point centre, Point p) {
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    if (dx == 0 && dy == 0) return 0;
    return std::atan2(dy, dx);
}

float turnBetween(float from, float to) {
    // From 3 to -3 the plain difference is -6, which becomes about 0.28, a short clockwise turn.
    return normalizeAngle(to - from);
}

Point rotateAbout(Point p, Point centre, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + c * dx - s * dy, centre.y + s * dx + c * dy};
}

bool polygonContains(const std::vector<Point>& poly, Point p) {
    const std::size_t n = poly.size();
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // A vertex level with p counts as not above it, so a corner where the outline carries on
        // up or down flips the result once, not twice. Horizontal edges fail this test, which
        // keeps the divisor below from being 0.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float xCross = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < xCross) inside = !inside;
        }
    }
    return inside;
}

}  // namespace eng
