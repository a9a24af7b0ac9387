#pragma once
#include <algorithm>
#include <cmath>

namespace eng {

struct Point {
    double x = 0, y = 0;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

/// Axis-aligned rectangle in content units. `empty` when it encloses nothing.
struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool empty = true;
    bool contains(Point p) const { return !empty && p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    void add(Point p);
    void add(const Bounds& b);
    Bounds intersect(const Bounds& b) const;
    double width() const { return empty ? 0 : xMax - xMin; }
    double height() const { return empty ? 0 : yMax - yMin; }
};

/// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotateDegrees(double deg);  ///< clockwise on screen (y points down)
    Affine operator*(const Affine& o) const;  ///< this after o
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const;
};

}  // namespace eng
