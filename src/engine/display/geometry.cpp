/*
 * Grows and intersects bounding boxes, and builds, chains and inverts 2D affine transforms. A box
 * carries an empty flag, so its zero coordinates are not mistaken for a real point.
 */
#include "engine/display/geometry.h"

namespace eng {

void Bounds::add(Point p) {
    if (empty) {
        // The first point replaces the zeros; merging with them would pull the origin into the
        // box.
        xMin = xMax = p.x;
        yMin = yMax = p.y;
        empty = false;
        return;
    }
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
}

void Bounds::add(const Bounds& b) {
    if (b.empty) return;
    add(Point{b.xMin, b.yMin});
    add(Point{b.xMax, b.yMax});
}

Bounds Bounds::intersect(const Bounds& b) const {
    if (empty || b.empty) return {};
    Bounds r{std::max(xMin, b.xMin), std::max(yMin, b.yMin), std::min(xMax, b.xMax), std::min(yMax, b.yMax), false};
    // Boxes that merely touch give a zero-size result that is not empty.
    if (r.xMin > r.xMax || r.yMin > r.yMax) return {};
    return r;
}

Affine Affine::rotateDegrees(double deg) {
    // Exact values for the quarter turns keep mirrored and rotated layouts free of drift.
    double turns = deg / 90.0;
    if (turns == std::floor(turns)) {
        static constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
        // Adding 4 brings negative turns into 0 to 3: -90 degrees is -1, then 3, so cosine 0 and
        // sine -1.
        int q = static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
        return {kCos[q], kSin[q], -kSin[q], kCos[q], 0, 0};
    }
    double r = deg * M_PI / 180.0;
    double c = std::cos(r), s = std::sin(r);
    // With y pointing down this matrix turns clockwise on screen.
    return {c, s, -s, c, 0, 0};
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};  // degenerate (scale 0): maps everything to 0
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is the negated translation sent through the inverted linear part.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace eng
