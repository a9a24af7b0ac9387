/*
 * Measures lengths and directions of points and rotates them, with angles in degrees outside and
 * radians only around the trigonometric calls.
 */
#include "app/gestures/geometry.h"

#include <cmath>

namespace app {
namespace {
constexpr double kPi = 3.14159265358979323846;
double radians(double degrees) { return degrees * kPi / 180; }
}  // namespace

double lengthOf(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

double angleOfPoint(Point p) {
    const double degrees = std::atan2(p.y, p.x) * 180 / kPi;
    return degrees < 0 ? degrees + 360 : degrees;
}

double angleBetweenPoints(Point a, Point b) { return angleOfPoint({b.x - a.x, b.y - a.y}); }

// Directions in [0, 360) differ by less than a full turn, so one correction is enough: 350 and 10
// give 340, then -20.
double smallestAngleDiff(double a, double b) {
    const double d = a - b;
    if (d > 180) return d - 360;
    if (d < -180) return d + 360;
    return d;
}

Point rotatePoint(Point p, double degrees) {
    const double t = radians(degrees);
    return {p.x * std::cos(t) - p.y * std::sin(t), p.x * std::sin(t) + p.y * std::cos(t)};
}

Point rotateAboutPoint(Point p, Point centre, double degrees, bool snap) {
    const Point r = rotatePoint({p.x - centre.x, p.y - centre.y}, degrees);
    Point out{r.x + centre.x, r.y + centre.y};
    // floor(v + 0.5) sends -2.5 to -2, where std::round would give -3.
    if (snap) out = {std::floor(out.x + 0.5), std::floor(out.y + 0.5)};
    return out;
}

}  // namespace app
