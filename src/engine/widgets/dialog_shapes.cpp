/*
 * Composes rounded rectangles and round badges out of plain rectangles, circles and lines added to
 * the caller's group. Later shapes cover earlier ones, so a badge puts down its white disc, then
 * the coloured one, then the strokes. Sizes are shares of the badge's diameter, so the picture
 * keeps its proportions at any size.
 */
#include "engine/widgets/dialog_shapes.h"

#include <initializer_list>

#include "engine/display/display.h"

namespace eng {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr double kRimShare = 0.06;     // the white rim, of the badge's diameter
constexpr double kStrokeShare = 0.13;  // the tick's and the cross's strokes

void addDisc(Display& display, Group& parent, double x, double y, double r, Color fill) {
    display.newCircle(&parent, x, y, r)->fill = fill;
}

// A polyline with round ends and joints: lines do not draw caps, so discs stand in.
void addRoundStroke(Display& display, Group& parent, std::initializer_list<Point> points, double width) {
    const Point* prev = nullptr;
    for (const Point& p : points) {
        if (prev) {
            LinePtr line = display.newLine(&parent, prev->x, prev->y, p.x, p.y);
            line->stroke = kWhite;
            line->strokeWidth = width;
        }
        // Has the stroke's width as its diameter, so it rounds a free end and fills the notch
        // where two lines meet.
        addDisc(display, parent, p.x, p.y, width / 2, kWhite);
        prev = &p;
    }
}

void addBadgeDisc(Display& display, Group& parent, double size, Color disc) {
    addDisc(display, parent, 0, 0, size / 2, kWhite);
    // The rim is taken off both sides: for size 68 the radii are 34 and 29.92, leaving 4.08 of
    // white.
    addDisc(display, parent, 0, 0, size / 2 * (1 - 2 * kRimShare), disc);
}

}  // namespace

// Needs r to be at most half the shorter side, or a rectangle gets a negative size. For 320 × 210
// with r = 22 the rectangles are 276 × 210 and 320 × 166, with discs at (±138, ±83).
void addRoundedRect(Display& display, Group& parent, double w, double h, double r, Color fill) {
    display.newRect(&parent, 0, 0, w - 2 * r, h)->fill = fill;
    display.newRect(&parent, 0, 0, w, h - 2 * r)->fill = fill;
    for (double sx : {-1.0, 1.0})
        for (double sy : {-1.0, 1.0}) addDisc(display, parent, sx * (w / 2 - r), sy * (h / 2 - r), r, fill);
}

void addTickBadge(Display& display, Group& parent, double size, Color disc) {
    addBadgeDisc(display, parent, size, disc);
    // The points are fractions of the radius, with y growing downwards: the short arm descends to
    // the middle point and the long one rises to the right.
    const double u = size / 2;
    addRoundStroke(display, parent, {{-0.42 * u, 0.02 * u}, {-0.12 * u, 0.32 * u}, {0.44 * u, -0.3 * u}},
                   size * kStrokeShare);
}

void addCrossBadge(Display& display, Group& parent, double size, Color disc) {
    addBadgeDisc(display, parent, size, disc);
    const double a = 0.32 * size / 2;
    // Two separate strokes, since a single polyline would also draw a line between the diagonals.
    addRoundStroke(display, parent, {{-a, -a}, {a, a}}, size * kStrokeShare);
    addRoundStroke(display, parent, {{-a, a}, {a, -a}}, size * kStrokeShare);
}

}  // namespace eng
