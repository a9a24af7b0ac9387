// The browser page's pictures beside its play button: home-screen icons that fill their
// square (a maskable one, which the launcher cuts to its own shape, and the touch icon
// that iOS rounds itself) and the picture-only sign that asks for the tablet to be
// turned on its side.
#include <cmath>

#include "world/style.h"
#include "world/world.h"

namespace assetgen::world {

namespace {

using namespace style;
constexpr double kPi = 3.14159265358979323846;

// The icon with its wash to every edge, where its corners would be left transparent: a
// launcher cuts a maskable icon to its own shape and keeps at least the middle circle of
// 80 % (the star and its glow lie within it), and iOS rounds a touch icon itself.
void filledIcon(cairo_t* cr, double w, double h) {
    verticalGradient(cr, 0, 0, w, h, {{0, pal::lilac}, {0.6, pal::pink}, {1, pal::turquoise}});
    appIcon(cr, w, h);
}

// A tablet of width `tw` and height `th` centred on (cx, cy), turned by `angle`, with a
// star on its screen.
void tablet(cairo_t* cr, double cx, double cy, double tw, double th, double angle, double line) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRect(cr, -tw / 2, -th / 2, tw, th, std::min(tw, th) * 0.14);
    fillOutlined(cr, pal::lilacPale, pal::lilacDeep, line);
    const double inset = std::min(tw, th) * 0.12;
    roundedRect(cr, -tw / 2 + inset, -th / 2 + inset, tw - 2 * inset, th - 2 * inset, inset * 0.6);
    setColor(cr, pal::sky);
    cairo_fill(cr);
    starPath(cr, 0, 0, std::min(tw, th) * 0.22, std::min(tw, th) * 0.1, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, pal::gold, pal::goldDeep, line * 0.5);
    cairo_restore(cr);
}

// The turn sign: an upright tablet, a round arrow turning it, the same tablet on its side.
void turnSign(cairo_t* cr, double w, double h) {
    const double s = std::min(w, h), line = s * 0.025;
    const double cx = w / 2, cy = h / 2;
    glow(cr, cx, cy, s * 0.48, withAlpha(pal::lilacPale, 0.5));
    // The upright one, faint: where it stands now.
    cairo_push_group(cr);
    tablet(cr, cx - s * 0.18, cy, s * 0.3, s * 0.42, 0, line);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.55);
    // On its side: where it should be.
    tablet(cr, cx + s * 0.16, cy + s * 0.08, s * 0.42, s * 0.3, 0, line);
    // The arrow from the upright to the turned one, over the top.
    const double r = s * 0.3, ax = cx, ay = cy + s * 0.04;
    cairo_new_path(cr);
    cairo_arc(cr, ax, ay, r, kPi * 1.12, kPi * 1.78);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, line * 3.2);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::pinkDeep);
    cairo_set_line_width(cr, line * 1.6);
    cairo_stroke(cr);
    const double end = kPi * 1.78, hx = ax + r * std::cos(end), hy = ay + r * std::sin(end);
    const double tx = -std::sin(end), ty = std::cos(end);  // the arrow's direction at its end
    const double nx = std::cos(end), ny = std::sin(end);   // outwards
    const double head = s * 0.07;
    cairo_new_path(cr);
    cairo_move_to(cr, hx + tx * head, hy + ty * head);
    cairo_line_to(cr, hx + nx * head * 0.8, hy + ny * head * 0.8);
    cairo_line_to(cr, hx - nx * head * 0.8, hy - ny * head * 0.8);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, pal::pinkDeep, pal::white, line);
    setColor(cr, pal::goldPale);
    twinklePath(cr, cx + s * 0.36, cy - s * 0.3, s * 0.05);
    twinklePath(cr, cx - s * 0.38, cy - s * 0.26, s * 0.035);
    cairo_fill(cr);
}

}  // namespace

void addWebPageSigns(Manifest& m) {
    m.pictures.push_back({"web/icon-maskable-512.png", 512, 512, filledIcon, {}, "web"});
    m.pictures.push_back({"web/apple-touch-icon.png", 180, 180, filledIcon, {}, "web"});
    m.pictures.push_back({"web/turn.png", 512, 512, turnSign, {}, "web"});
}

}  // namespace assetgen::world
