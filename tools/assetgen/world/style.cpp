/*
 * Draws the shapes, fills and gradients of the pictures on the caller's Cairo context. The path
 * functions only append a closed subpath, so several can be gathered and painted by one fill,
 * while the fill functions paint the current path and clear it. Sources, line widths and joins set
 * here stay on the context afterwards, since nothing saves or restores its state.
 */
#include "world/style.h"

#include <algorithm>
#include <cmath>

namespace assetgen::style {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Color withAlpha(Color c, double a) { return {c.r, c.g, c.b, a}; }

Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color shade(Color c, double f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    const double t = std::min(1.0, f - 1);
    return mix(c, {1, 1, 1, c.a}, t);
}

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void fillOutlined(cairo_t* cr, Color fill, Color outline, double width) {
    setColor(cr, fill);
    // The path must survive the fill because the stroke below follows the same outline and then
    // clears it.
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fillSoft(cairo_t* cr, Color fill, double width) { fillOutlined(cr, fill, shade(fill, 0.78), width); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half a side would make the corner arcs overlap: 100 by 40 with r = 30 is cut
    // to 20.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so five points give ten vertices 36 degrees apart. The
        // quarter turn puts the first tip on top, as y grows downwards.
        const double a = rotation - kPi / 2 + i * kPi / points;
        const double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void twinklePath(cairo_t* cr, double cx, double cy, double r) {
    // Four tips joined by inward curves: the classic sparkle.
    const double k = r * 0.18;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
    cairo_close_path(cr);
}

void cloudPath(cairo_t* cr, double cx, double bottom, double w) {
    // The flat base spans w exactly, from -5u to 5u, but the side curves bulge to about 5.7u.
    const double u = w / 10;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 5 * u, bottom);
    cairo_curve_to(cr, cx - 6.2 * u, bottom, cx - 6 * u, bottom - 2.6 * u, cx - 3.8 * u, bottom - 2.4 * u);
    cairo_curve_to(cr, cx - 3.8 * u, bottom - 4.6 * u, cx - 0.8 * u, bottom - 5.2 * u, cx, bottom - 3.6 * u);
    cairo_curve_to(cr, cx + 1.0 * u, bottom - 5.6 * u, cx + 4.2 * u, bottom - 4.6 * u, cx + 3.8 * u, bottom - 2.3 * u);
    cairo_curve_to(cr, cx + 6.0 * u, bottom - 2.6 * u, cx + 6.2 * u, bottom, cx + 5 * u, bottom);
    cairo_close_path(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Color c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, c.a * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h,
                      std::initializer_list<std::pair<double, Color>> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    for (const auto& [offset, c] : stops) cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void fillShaded(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    // The rgb stops ignore the alpha of both colours; beyond y0 and y1 the end colours simply
    // continue.
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

double Rng::uniform(double lo, double hi) {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits divided by 2^53 give a fraction from 0 up to, but not including, 1.
    return lo + (hi - lo) * static_cast<double>(v >> 11) / 9007199254740992.0;
}

// Truncation maps 7.9 to 7 for n = 8, so results run from 0 to n - 1. n must be at least 1, as 0
// would return -1.
int Rng::below(int n) { return std::min(n - 1, static_cast<int>(uniform(0, n))); }

void scatterSparkles(cairo_t* cr, double x, double y, double w, double h, int count, double size, Color c,
                     uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Each sparkle takes five draws in a fixed order: x, y, size, alpha, shape. Adding or
        // reordering a draw changes the picture for a given seed, whereas a larger count keeps the
        // earlier sparkles in place.
        const double px = rng.uniform(x, x + w), py = rng.uniform(y, y + h);
        const double r = size * rng.uniform(0.4, 1.0);
        setColor(cr, withAlpha(c, c.a * rng.uniform(0.5, 1.0)));
        if (rng.uniform() < 0.5) {
            twinklePath(cr, px, py, r);
        } else {
            cairo_new_sub_path(cr);
            cairo_arc(cr, px, py, r * 0.3, 0, 2 * kPi);
        }
        cairo_fill(cr);
    }
}

}  // namespace assetgen::style
