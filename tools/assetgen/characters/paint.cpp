/*
 * Draws the characters' shapes with cairo. The outline functions (ellipse, blob, curve, tube,
 * star, heart, crescent) only append to the context's current path; a fill and stroke by the
 * caller, or by fillOutlined() and fillShaded(), then paint and clear it. The ornaments and face
 * parts do both steps themselves, so they expect an empty path on entry. setColour() reads a
 * thread-local flag that FabricMaskInk sets, and turns colours into mask white or black by
 * Colour::outline, which darker() decides.
 */
#include "characters/paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::paint {

namespace {

constexpr double kPi = std::numbers::pi;

double rad(double deg) { return deg * kPi / 180; }

// Runs a Catmull-Rom spline through the points as cubic Béziers: the tangent at a point is half
// the way from its predecessor to its successor, and the control point lies a third of that off,
// hence the 6. For (0,0), (6,0), (12,6), (18,6) the middle piece gets the control points (8,1) and
// (10,5). Fewer than two points add no path.
void bezierThrough(cairo_t* cr, const std::vector<Pt>& p, bool closed) {
    const size_t n = p.size();
    if (n < 2) return;
    auto at = [&](long i) -> const Pt& {
        // In C++ % keeps the dividend's sign, so n is added before the second %: with n = 5, index
        // -1 becomes 4 and 6 becomes 1.
        if (closed)
            return p[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        // An open curve has no neighbour beyond its ends, so the end point is repeated.
        return p[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    cairo_move_to(cr, p[0].x, p[0].y);
    // A closed outline has one piece more, from the last point back to p[0].
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const Pt &p0 = at(i - 1), &p1 = at(i), &p2 = at(i + 1), &p3 = at(i + 2);
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

}  // namespace

Colour rgb(unsigned hex, double alpha) {
    // 0xf7a8cc gives r = 0xf7 / 255 = 0.969; bits above the lowest 24 are dropped.
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

Colour mix(Colour c, Colour o, double t) {
    // Only four members are given, so the result's outline flag is false, whatever c's was. t is
    // not clamped.
    return {c.r + (o.r - c.r) * t, c.g + (o.g - c.g) * t, c.b + (o.b - c.b) * t, c.a + (o.a - c.a) * t};
}

Colour darker(Colour c, double t) {
    // Towards a deep plum rather than black keeps the outlines soft and in the palette.
    Colour d = mix(c, rgb(0x3b2150), t);
    // mix() has also pulled the alpha towards the plum's 1; a half-clear colour must stay half
    // clear.
    d.a = c.a;
    // The default t of 0.35 and strokeOutline()'s 0.45 count as outline, a shade of 0.2 does not.
    d.outline = t >= 0.25;  // the deep shades are the outlines'; lighter ones shade folds
    return d;
}

Colour lighter(Colour c, double t) {
    Colour l = mix(c, rgb(0xffffff), t);
    l.a = c.a;
    return l;
}

namespace {

// Whether this thread draws a fabric mask.
thread_local bool maskInk = false;

// The colour a mask draws for `c`: white for fabric, opaque black for outlines.
void setMaskInk(cairo_t* cr, const Colour& c) {
    // Black at an alpha of 0.9, as strokeOutline() gives an opaque fill, would let a tenth of the
    // white below show, so a visible outline is made opaque; one with alpha 0 stays invisible.
    if (c.outline)
        cairo_set_source_rgba(cr, 0, 0, 0, c.a > 0 ? 1 : 0);
    else
        cairo_set_source_rgba(cr, 1, 1, 1, c.a);
}

}  // namespace

// A plain flag, not a count: the end of one instance turns mask drawing off for the thread, so
// instances must not nest.
FabricMaskInk::FabricMaskInk() { maskInk = true; }
FabricMaskInk::~FabricMaskInk() { maskInk = false; }
bool drawingMask() { return maskInk; }

void setColour(cairo_t* cr, Colour c) {
    if (maskInk)
        setMaskInk(cr, c);
    else
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

namespace {

// The outline of the current path: a darker line of the fill, a little more transparent.
void strokeOutline(cairo_t* cr, Colour fill, double lineWidth) {
    Colour line = darker(fill, 0.45);
    line.a = std::min(1.0, fill.a * 0.9);
    setColour(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Clears the path that fillOutlined() and fillShaded() preserved for this stroke.
    cairo_stroke(cr);
}

}  // namespace

void fillOutlined(cairo_t* cr, Colour fill, double lineWidth) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    strokeOutline(cr, fill, lineWidth);
}

void fillShaded(cairo_t* cr, Colour fill, double top, double bottom, double lineWidth) {
    // The gradient below is set as the source directly and would bypass setColour(), so a mask
    // takes the flat fill.
    if (maskInk) {
        fillOutlined(cr, fill, lineWidth);
        return;
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    const Colour l = lighter(fill, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0, l.r, l.g, l.b, l.a);
    cairo_pattern_add_color_stop_rgba(g, 1, fill.r, fill.g, fill.b, fill.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // cairo_set_source() holds its own reference; this drops only ours.
    cairo_pattern_destroy(g);
    strokeOutline(cr, fill, lineWidth);
}

void ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angleDeg) {
    // The path is not part of the saved state and its points are transformed as they are added, so
    // the ellipse survives the restore, while the scale does not distort the width of a later
    // stroke. rx and ry must not be zero: a singular matrix puts the context in an error state.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rad(angleDeg));
    cairo_scale(cr, rx, ry);
    // Without this a line would run from the current point to the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void blob(cairo_t* cr, const std::vector<Pt>& points) { bezierThrough(cr, points, true); }

void curve(cairo_t* cr, const std::vector<Pt>& points) { bezierThrough(cr, points, false); }

// Offsets each centre point to both sides, then joins left side, end cap, reversed right side and
// start cap into one blob. For (0,0), (10,0) with half widths 2 the outline is (0,2), (10,2),
// (11.7,0), (10,-2), (0,-2), (-1.7,0). Lists of different length add nothing.
void tube(cairo_t* cr, const std::vector<Pt>& c, const std::vector<double>& w) {
    const size_t n = c.size();
    if (n < 2 || w.size() != n) return;
    std::vector<Pt> left, right;
    Pt firstDir{}, lastDir{};
    for (size_t i = 0; i < n; ++i) {
        // The direction runs from the point before to the point after; at an end the point itself
        // stands in. The two must differ, since len divides.
        const Pt& a = c[i == 0 ? 0 : i - 1];
        const Pt& b = c[i + 1 < n ? i + 1 : n - 1];
        double tx = b.x - a.x, ty = b.y - a.y;
        const double len = std::hypot(tx, ty);
        tx /= len;
        ty /= len;
        if (i == 0) firstDir = {tx, ty};
        if (i + 1 == n) lastDir = {tx, ty};
        left.push_back({c[i].x - ty * w[i], c[i].y + tx * w[i]});
        right.push_back({c[i].x + ty * w[i], c[i].y - tx * w[i]});
    }
    std::vector<Pt> outline = left;
    const double we = w[n - 1] * 0.85, ws = w[0] * 0.85;
    outline.push_back({c[n - 1].x + lastDir.x * we, c[n - 1].y + lastDir.y * we});
    for (size_t i = n; i-- > 0;) outline.push_back(right[i]);
    outline.push_back({c[0].x - firstDir.x * ws, c[0].y - firstDir.y * ws});
    blob(cr, outline);
}

void star(cairo_t* cr, double x, double y, double r, int points, double inner, double angleDeg) {
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, as y grows downwards. With 5 points the ten corners are 36° apart,
        // alternating between r and r * inner.
        const double a = rad(angleDeg) - kPi / 2 + i * kPi / points;
        const double rr = (i % 2 == 0) ? r : r * inner;
        if (i == 0)
            cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        else
            cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y + s * 0.9);
    cairo_curve_to(cr, x - s * 1.3, y + s * 0.1, x - s * 0.8, y - s * 0.95, x, y - s * 0.35);
    cairo_curve_to(cr, x + s * 0.8, y - s * 0.95, x + s * 1.3, y + s * 0.1, x, y + s * 0.9);
    cairo_close_path(cr);
}

void sparkle(cairo_t* cr, double x, double y, double r, Colour c) {
    cairo_move_to(cr, x, y - r);
    // Both control points sit together near the centre, which draws the side inwards and leaves
    // four thin tips.
    cairo_curve_to(cr, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
    cairo_curve_to(cr, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
    cairo_curve_to(cr, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
    cairo_curve_to(cr, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

void crescent(cairo_t* cr, double x, double y, double r, double ix, double iy, double ir) {
    // The two circles meet where the outer arc hands over to the inner one.
    const double dx = ix - x, dy = iy - y, d = std::hypot(dx, dy);
    // a is the distance from (x, y) to the common chord, hgt half the chord: radii 5 and 5 with
    // centres 6 apart give 3 and 4. The centres must differ, and max() keeps the root real when
    // the circles do not meet.
    const double a = (r * r - ir * ir + d * d) / (2 * d), hgt = std::sqrt(std::max(0.0, r * r - a * a));
    const double mx = x + dx * a / d, my = y + dy * a / d;
    const Pt p1{mx + hgt * dy / d, my - hgt * dx / d}, p2{mx - hgt * dy / d, my + hgt * dx / d};
    const double o1 = std::atan2(p1.y - y, p1.x - x), o2 = std::atan2(p2.y - y, p2.x - x);
    const double i1 = std::atan2(p1.y - iy, p1.x - ix), i2 = std::atan2(p2.y - iy, p2.x - ix);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, o1, o2);
    cairo_arc_negative(cr, ix, iy, ir, i2, i1);
    cairo_close_path(cr);
}

void flower(cairo_t* cr, double x, double y, double r, Colour petal, int petals) {
    for (int i = 0; i < petals; ++i) {
        const double a = i * 2 * kPi / petals - kPi / 2;
        // Turned so that its long axis points outwards, a petal reaches 0.55 r + 0.5 r = 1.05 r;
        // the gold centre comes last to cover the petals' inner ends.
        ellipse(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.5, r * 0.36, a * 180 / kPi);
        fillOutlined(cr, petal, std::max(1.0, r * 0.08));
    }
    ellipse(cr, x, y, r * 0.3, r * 0.3);
    fillOutlined(cr, palette::gold, std::max(1.0, r * 0.08));
}

void gloss(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
    ellipse(cr, x, y, rx, ry, -25);
    setColour(cr, Colour{1, 1, 1, alpha});
    cairo_fill(cr);
}

void pearl(cairo_t* cr, double x, double y, double r, Colour tint) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, tint.r * 0.92, tint.g * 0.88, tint.b * 0.95);
    ellipse(cr, x, y, r, r);
    // A mask needs the flat tint through setColour(), not the gradient.
    if (maskInk)
        setColour(cr, tint);
    else
        cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, darker(tint, 0.35));
    cairo_set_line_width(cr, std::max(0.8, r * 0.12));
    cairo_stroke(cr);
}

void gem(cairo_t* cr, double x, double y, double r, Colour c) {
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r * 0.85, y - r * 0.2);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r * 0.85, y - r * 0.2);
    cairo_close_path(cr);
    fillOutlined(cr, c, std::max(1.0, r * 0.12));
    cairo_move_to(cr, x - r * 0.85, y - r * 0.2);
    cairo_line_to(cr, x + r * 0.85, y - r * 0.2);
    cairo_move_to(cr, x - r * 0.3, y - r * 0.2);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x + r * 0.3, y - r * 0.2);
    // lighter() leaves the outline flag off, so the facet lines stay white in a mask.
    setColour(cr, lighter(c, 0.5));
    cairo_set_line_width(cr, std::max(0.6, r * 0.07));
    cairo_stroke(cr);
    gloss(cr, x - r * 0.3, y - r * 0.45, r * 0.2, r * 0.12, 0.7);
}

void eyes(cairo_t* cr, Pt left, Pt right, double s, bool lashes, Colour iris) {
    for (const Pt& e : {left, right}) {
        ellipse(cr, e.x, e.y, s * 0.8, s);
        setColour(cr, rgb(0x3b2a4a));
        cairo_fill(cr);
        ellipse(cr, e.x, e.y + s * 0.25, s * 0.55, s * 0.6);
        setColour(cr, iris);
        cairo_fill(cr);
        ellipse(cr, e.x - s * 0.28, e.y - s * 0.38, s * 0.3, s * 0.32);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        ellipse(cr, e.x + s * 0.3, e.y + s * 0.35, s * 0.13, s * 0.13);
        cairo_fill(cr);
        if (lashes) {
            // Judged by x and not by argument order, so the lashes point away from the nose even
            // if left and right are swapped.
            const double side = e.x < (left.x + right.x) / 2 ? -1 : 1;
            cairo_move_to(cr, e.x + side * s * 0.6, e.y - s * 0.7);
            cairo_line_to(cr, e.x + side * s * 1.15, e.y - s * 1.05);
            setColour(cr, rgb(0x3b2a4a));
            cairo_set_line_width(cr, s * 0.22);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
}

void smile(cairo_t* cr, double x, double y, double width, double lineWidth) {
    cairo_move_to(cr, x - width / 2, y);
    // The curve sags by three quarters of the control points' depth: a width of 20 puts them 8
    // below the corners and the lowest point 6 below.
    cairo_curve_to(cr, x - width / 4, y + width * 0.4, x + width / 4, y + width * 0.4, x + width / 2, y);
    setColour(cr, rgb(0xc0577f));
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void blush(cairo_t* cr, double x, double y, double r) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.55, 0.65, 0.55);
    // Same colour at alpha 0, so the rim fades out without a change of hue.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.55, 0.65, 0);
    ellipse(cr, x, y, r, r * 0.75);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace assetgen::paint
