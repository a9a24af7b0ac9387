// The family's pictures: the sleepy night the world goes to when the play timer runs out,
// the setting sun that warns of it a minute before, and the cubbies' picture symbols.
#include <cmath>
#include <string>

#include "app/data/tables/cubby_symbols.h"
#include "characters/critters.h"
#include "world/scenery.h"
#include "world/style.h"
#include "world/world.h"

namespace assetgen::world {

namespace {

using namespace style;
using namespace scenery;

constexpr double W = 1536, H = 899;
constexpr double kPi = 3.14159265358979323846;

void disc(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// A closed, sleeping eye: a soft downward arc with three lashes.
void sleepingEye(cairo_t* cr, double x, double y, double r, Color ink) {
    cairo_new_path(cr);
    cairo_arc_negative(cr, x, y - r * 0.4, r, kPi * 0.85, kPi * 0.15);
    setColor(cr, ink);
    cairo_set_line_width(cr, r * 0.28);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = -1; i <= 1; ++i) {
        const double a = kPi / 2 + i * 0.5;
        const double ex = x + std::cos(a) * r, ey = y - r * 0.4 + std::sin(a) * r;
        cairo_move_to(cr, ex, ey);
        cairo_line_to(cr, ex + std::cos(a) * r * 0.45, ey + std::sin(a) * r * 0.45);
    }
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
}

// A big sleeping crescent moon with a soft cheek and a smile.
void sleepyMoon(cairo_t* cr, double cx, double cy, double r) {
    glow(cr, cx, cy, r * 2.4, withAlpha(pal::goldPale, 0.45));
    cairo_save(cr);
    cairo_new_path(cr);
    disc(cr, cx, cy, r);
    disc(cr, cx + r * 0.52, cy - r * 0.22, r * 0.82);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_new_path(cr);
    disc(cr, cx, cy, r);
    fillShaded(cr, cy - r, cy + r, {1.0, 0.97, 0.82}, {0.99, 0.88, 0.6});
    const Color ink = shade(pal::goldDeep, 0.75);
    sleepingEye(cr, cx - r * 0.55, cy - r * 0.05, r * 0.13, ink);
    cairo_new_path(cr);
    disc(cr, cx - r * 0.62, cy + r * 0.22, r * 0.1);
    setColor(cr, withAlpha(pal::pinkDeep, 0.35));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.5, cy + r * 0.3, r * 0.12, kPi * 0.2, kPi * 0.8);
    setColor(cr, ink);
    cairo_set_line_width(cr, r * 0.035);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A little cloud to rest on, drifting under the moon.
void restingCloud(cairo_t* cr, double cx, double bottom, double width) {
    cloudPath(cr, cx, bottom, width);
    fillOutlined(cr, withAlpha(pal::lilacPale, 0.95), withAlpha(pal::lilacDeep, 0.5), 4);
}

void sleepNight(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / W, h / H);
    sky(cr, W, H, Sky::Night);
    stars(cr, W, H * 0.7, 120, 251);
    sleepyMoon(cr, W * 0.5, H * 0.4, 190);
    restingCloud(cr, W * 0.5 + 150, H * 0.4 + 265, 380);
    restingCloud(cr, W * 0.16, H * 0.33, 260);
    restingCloud(cr, W * 0.86, H * 0.26, 280);
    hills(cr, W, H, 720, 24, 1.3, 0.7, mix(pal::night, pal::lilacDeep, 0.35));
    castle(cr, 1170, 780, 0.4, false);
    hills(cr, W, H, 800, 16, 2.1, 2.0, mix(pal::nightDeep, pal::lilacDeep, 0.25));
}

// The evening sun, warm and low: gold turning orange at its rim.
void settingSun(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / 64, h / 64);
    glow(cr, 32, 32, 31, {1.0, 0.62, 0.25, 0.55});
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, 32 + std::cos(a) * 18, 32 + std::sin(a) * 18);
        cairo_line_to(cr, 32 + std::cos(a) * 27, 32 + std::sin(a) * 27);
    }
    setColor(cr, {1.0, 0.7, 0.3, 0.8});
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    disc(cr, 32, 32, 15);
    fillShaded(cr, 17, 47, {1.0, 0.86, 0.42}, {0.98, 0.52, 0.22});
}

namespace c = characters::critters;
using paint::palette::gold;
using paint::palette::lilac;
using paint::palette::pink;
using paint::palette::sky;

// What a symbol shows, drawn into a w × h box.
void symbolPicture(cairo_t* cr, const std::string& name, double w, double h) {
    if (name == "owl") c::owl(cr, w, h);
    if (name == "hedgehog") c::hedgehog(cr, w, h);
    if (name == "frog") c::frog(cr, w, h);
    if (name == "snail") c::snail(cr, w, h, pink);
    if (name == "fish") c::fish(cr, w, h, paint::palette::peach, gold, true);
    if (name == "penguin") c::penguin(cr, w, h);
    if (name == "butterfly") c::butterfly(cr, w, h, sky, lilac);
    if (name == "apple") c::apple(cr, w, h);
    if (name == "acorn") c::acorn(cr, w, h);
    if (name == "star") c::bigStar(cr, w, h);
    if (name == "moon") c::moon(cr, w, h);
    if (name == "rainbow") c::rainbow(cr, w, h);
}

// A round badge of its own colour with the symbol inside, as on a coat peg.
void cubbyBadge(cairo_t* cr, double w, double h, const std::string& name, int index) {
    cairo_scale(cr, w / 160, h / 160);
    const Color grounds[] = {pal::lilacPale, pal::turquoisePale, pal::goldPale, pal::pinkPale,
                             pal::sky,       pal::cream,         pal::mint,     pal::pinkPale,
                             pal::goldPale,  pal::lilacPale,     pal::sky,      pal::turquoisePale};
    cairo_new_path(cr);
    disc(cr, 80, 80, 74);
    fillOutlined(cr, grounds[index % 12], pal::lilacDeep, 6);
    cairo_save(cr);
    cairo_translate(cr, 30, 30);
    symbolPicture(cr, name, 100, 100);
    cairo_restore(cr);
}

}  // namespace

void addFamily(Manifest& m) {
    // Shown up to 80 units wide (the start menu's choice) and 36 in a corner.
    int index = 0;
    for (const char* symbol : app::CUBBY_SYMBOLS) {
        const std::string name = symbol;
        m.pictures.push_back({app::cubbyPicture(name),
                              160,
                              160,
                              [name, index](cairo_t* cr, double w, double h) { cubbyBadge(cr, w, h, name, index); },
                              {1.2, 2.2},
                              "signs"});
        ++index;
    }
    m.pictures.push_back({"images/family/sleep_night.jpg", W, H, sleepNight, {}, "backgrounds"});
    // Shown 60 units wide: 256 pixels on a 2048 × 1536 tablet.
    m.pictures.push_back({"images/family/sunset_sun.png", 64, 64, settingSun, {2, 4.3}, "signs"});
}

}  // namespace assetgen::world
