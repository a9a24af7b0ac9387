#pragma once
// Plane geometry of the gesture component, in degrees; the screen's y axis points down,
// so growing angles turn clockwise on screen.
#include "engine/display/geometry.h"

namespace app {

using Point = eng::Point;

double lengthOf(Point a, Point b);
/// Direction of the vector p in [0, 360).
double angleOfPoint(Point p);
/// Direction of the vector from a to b.
double angleBetweenPoints(Point a, Point b);
/// a − b brought into (−180, 180] by one turn at most.
double smallestAngleDiff(double a, double b);
Point rotatePoint(Point p, double degrees);
/// p rotated about `centre`; with `snap` both coordinates rounded to whole numbers (halves up).
Point rotateAboutPoint(Point p, Point centre, double degrees, bool snap);

}  // namespace app
