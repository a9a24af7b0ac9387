// The pictures of the browser page around the app: its play button and the icons a home
// screen shows. The start picture behind the button is the landing picture.
#include <cmath>

#include "world/style.h"
#include "world/world.h"

namespace assetgen::world {

namespace {

using namespace style;
constexpr double kPi = 3.14159265358979323846;

// A round pastel button with a white play triangle: the only thing a child must find.
void playButton(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.44;
    glow(cr, cx, cy, r * 1.13, withAlpha(pal::goldPale, 0.9));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgb(g, 0, pal::pink.r, pal::pink.g, pal::pink.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::lilac.r, pal::lilac.g, pal::lilac.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, r * 0.09);
    cairo_stroke(cr);
    // The triangle sits a little right of the centre, where the eye expects it.
    const double t = r * 0.46;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - t * 0.62, cy - t);
    cairo_line_to(cr, cx + t * 1.0, cy);
    cairo_line_to(cr, cx - t * 0.62, cy + t);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, pal::white, pal::lilacDeep, r * 0.06);
    setColor(cr, pal::goldPale);
    twinklePath(cr, cx + r * 0.62, cy - r * 0.62, r * 0.16);
    cairo_fill(cr);
}

}  // namespace

// The app's icon: a golden star with twinkles on the app's lilac-to-pink wash.
void appIcon(cairo_t* cr, double w, double h) {
    const double s = std::min(w, h);
    roundedRect(cr, 0, 0, w, h, s * 0.2);
    cairo_clip(cr);
    verticalGradient(cr, 0, 0, w, h, {{0, pal::lilac}, {0.6, pal::pink}, {1, pal::turquoise}});
    cloudPath(cr, w * 0.28, h * 0.98, w * 0.6);
    cloudPath(cr, w * 0.78, h * 1.02, w * 0.55);
    setColor(cr, withAlpha(pal::white, 0.75));
    cairo_fill(cr);
    glow(cr, w / 2, h * 0.47, s * 0.4, withAlpha(pal::goldPale, 0.8));
    starPath(cr, w / 2, h * 0.48, s * 0.33, s * 0.15, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, pal::gold, pal::goldDeep, s * 0.03);
    setColor(cr, pal::white);
    twinklePath(cr, w * 0.2, h * 0.22, s * 0.07);
    twinklePath(cr, w * 0.8, h * 0.28, s * 0.05);
    twinklePath(cr, w * 0.76, h * 0.72, s * 0.04);
    cairo_fill(cr);
}

void addWebPage(Manifest& m) {
    m.pictures.push_back({"web/play.png", 512, 512, playButton, {}, "web"});
    m.pictures.push_back({"web/icon-192.png", 192, 192, appIcon, {}, "web"});
    m.pictures.push_back({"web/icon-512.png", 512, 512, appIcon, {}, "web"});
    // The same icon on the desktop window and in the menu of an installed program.
    m.pictures.push_back({"images/app_icon.png", 256, 256, appIcon, {}, "web"});
    // The installed program's icons in the sizes desktops look for, and one that scales.
    for (int size : {48, 64, 128, 256, 512})
        m.pictures.push_back(
            {"desktop/icons/" + std::to_string(size) + ".png", double(size), double(size), appIcon, {}, "desktop"});
    m.pictures.push_back({"desktop/icons/scalable.svg", 256, 256, appIcon, {}, "desktop"});
}

}  // namespace assetgen::world
