// Backgrounds outside the dress-up scenes: the world home by day and night, the landing
// title picture, the soft pattern of menus and panels, the photo view's backdrop and
// the unicorn picker's oak and fog meadows.
#include <cmath>

#include "fonts.h"
#include "world/scenery.h"
#include "world/style.h"
#include "world/world.h"

namespace assetgen::world {

namespace {

using namespace style;
using namespace scenery;

constexpr double W = 1536, H = 899;
constexpr double kPi = 3.14159265358979323846;

// The world home: meadow and castle on the left, the sea on the right with a rock for
// the mermaid; the same landscape by day and by night.
void worldHome(cairo_t* cr, bool night) {
    sky(cr, W, H, night ? Sky::Night : Sky::Day);
    if (night) {
        stars(cr, W, 420, 80, 201);
        crescentMoon(cr, 560, 130, 60);
    } else {
        sun(cr, 560, 120, 56);
        clouds(cr, W, H, 5, 202);
    }
    const double dim = night ? 0.6 : 1.0;
    // The sea, from the horizon down on the right half.
    cairo_new_path(cr);
    cairo_move_to(cr, 700, 430);
    cairo_line_to(cr, W + 10, 430);
    cairo_line_to(cr, W + 10, H + 10);
    cairo_line_to(cr, 900, H + 10);
    cairo_close_path(cr);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 430, 0, H);
    const Color top = shade(pal::turquoise, dim), bottom = shade(pal::skyDeep, dim * 0.9);
    cairo_pattern_add_color_stop_rgb(sea, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sea, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, sea);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    setColor(cr, withAlpha(pal::white, night ? 0.3 : 0.6));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 14; ++i) {
        const double x = 950 + (i * 173) % 560, y = 470 + (i * 97) % 400;
        cairo_move_to(cr, x, y);
        cairo_rel_curve_to(cr, 12, -8, 28, -8, 40, 0);
    }
    cairo_stroke(cr);
    rock(cr, 1160, 470, 260, 90, shade(pal::stone, dim));  // the mermaid's rock
    // Land: hills, the beach edge, the castle.
    mountain(cr, 240, 190, 470, 300, shade(pal::stone, dim), true);
    castle(cr, 420, 450, 0.55, night);
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 440);
    cairo_curve_to(cr, 300, 400, 700, 420, 820, 470);
    cairo_curve_to(cr, 900, 600, 960, 760, 1040, H + 10);
    cairo_line_to(cr, -10, H + 10);
    cairo_close_path(cr);
    setColor(cr, shade(pal::goldPale, dim));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 455);
    cairo_curve_to(cr, 300, 420, 640, 440, 760, 480);
    cairo_curve_to(cr, 840, 600, 880, 760, 950, H + 10);
    cairo_line_to(cr, -10, H + 10);
    cairo_close_path(cr);
    setColor(cr, shade(pal::mint, dim));
    cairo_fill_preserve(cr);
    setColor(cr, shade(pal::green, dim));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double x : {80.0, 700.0}) roundTree(cr, x, 520, 220, shade(pal::green, dim));
    meadowFlowers(cr, 40, 620, 760, 260, 80, night ? 203 : 204);
    if (night) scatterSparkles(cr, 0, 500, 900, 380, 26, 7, withAlpha(pal::goldPale, 0.8), 205);  // fireflies
}

void homeDay(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / W, h / H);
    worldHome(cr, false);
}

void homeNight(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / W, h / H);
    worldHome(cr, true);
}

// The landing picture: a rainbow meadow with the app's name; the figures are placed on
// it by the app, in the middle and on both sides, so the title sits high on the right.
void landing(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / W, h / H);
    sky(cr, W, H, Sky::Dusk);
    stars(cr, W, 300, 30, 211);
    const Color bands[] = {pal::pink, pal::gold, pal::mint, pal::turquoise, pal::lilac};
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 1060, 620, 520 - i * 34, kPi, 2 * kPi);
        setColor(cr, withAlpha(bands[i], 0.75));
        cairo_set_line_width(cr, 34);
        cairo_stroke(cr);
    }
    clouds(cr, W, H, 3, 212);
    hills(cr, W, H, 560, 30, 1.0, 0.4, shade(pal::mint, 0.92));
    castle(cr, 1300, 570, 0.5, true);
    hills(cr, W, H, 660, 20, 1.6, 2.2, pal::mint);
    hills(cr, W, H, 780, 12, 2.4, 1.0, pal::green);
    meadowFlowers(cr, 0, 700, W, 190, 110, 213);
    // Title.
    const char* title = "Tidewisp";
    // Sized and placed to stay whole in the narrowest (4:3) crop of the picture.
    useFont(cr, Face::Bold, 125);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, title, &ext);
    const double x = 975 - ext.width / 2 - ext.x_bearing, y = 215;
    cairo_move_to(cr, x + 6, y + 8);
    cairo_text_path(cr, title);
    setColor(cr, withAlpha(pal::lilacDeep, 0.45));
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, title);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::lilacDeep);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 110, 0, y);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, pal::pinkPale.r, pal::pinkPale.g, pal::pinkPale.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    setColor(cr, pal::goldPale);
    twinklePath(cr, x + ext.width + 30, y - 110, 30);
    twinklePath(cr, x - 30, y - 20, 20);
    cairo_fill(cr);
}

// The soft pattern behind menus and panels: a pastel wash with stars, hearts and
// bubbles, calm enough to be stretched and to carry text and buttons.
void pastelPattern(cairo_t* cr, double w, double h, Color a, Color b, uint64_t seed) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Rng rng(seed);
    const int count = static_cast<int>(w * h / 9000);
    for (int i = 0; i < count; ++i) {
        const double x = rng.uniform(0, w), y = rng.uniform(0, h), s = rng.uniform(14, 34);
        const double alpha = rng.uniform(0.25, 0.5);
        switch (rng.below(3)) {
            case 0: starPath(cr, x, y, s, s * 0.45, 5, rng.uniform(0, 1)); break;
            case 1: heartPath(cr, x, y, s * 1.2); break;
            default: cairo_new_sub_path(cr); cairo_arc(cr, x, y, s * 0.5, 0, 2 * kPi);
        }
        setColor(cr, withAlpha(pal::white, alpha));
        cairo_fill(cr);
    }
}

void menuPattern(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / 1536, h / 1536);
    pastelPattern(cr, 1536, 1536, pal::lilacPale, pal::pink, 221);
}

void photoBackdrop(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / 1280, h / 1480);
    pastelPattern(cr, 1280, 1480, pal::turquoisePale, pal::lilac, 231);
}

// The unicorn picker's meadows: a great oak, or a meadow in morning fog.
void oakMeadow(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / W, h / H);
    sky(cr, W, H, Sky::Day);
    sun(cr, 1320, 110, 50);
    clouds(cr, W, H, 4, 241);
    hills(cr, W, H, 540, 30, 1.1, 0.6, pal::mint);
    const double x = 768, ground = 640;
    cairo_new_path(cr);  // trunk with roots and two boughs
    cairo_move_to(cr, x - 110, ground + 10);
    cairo_curve_to(cr, x - 60, ground - 40, x - 50, ground - 160, x - 60, ground - 300);
    cairo_curve_to(cr, x - 160, ground - 360, x - 220, ground - 380, x - 260, ground - 420);
    cairo_line_to(cr, x - 220, ground - 440);
    cairo_curve_to(cr, x - 140, ground - 400, x - 60, ground - 380, x, ground - 360);
    cairo_curve_to(cr, x + 60, ground - 380, x + 140, ground - 400, x + 220, ground - 440);
    cairo_line_to(cr, x + 260, ground - 420);
    cairo_curve_to(cr, x + 220, ground - 380, x + 160, ground - 360, x + 60, ground - 300);
    cairo_curve_to(cr, x + 50, ground - 160, x + 60, ground - 40, x + 110, ground + 10);
    cairo_close_path(cr);
    fillSoft(cr, pal::brown, 4);
    const double crowns[][3] = {{-300, -460, 170}, {300, -460, 170},  {-160, -560, 190}, {160, -560, 190},
                                {0, -620, 210},    {-420, -400, 120}, {420, -400, 120}};
    for (const auto& c : crowns) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + c[0], ground + c[1], c[2], 0, 2 * kPi);
    }
    setColor(cr, pal::green);
    cairo_fill_preserve(cr);
    setColor(cr, pal::greenDeep);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    scatterSparkles(cr, x - 500, ground - 800, 1000, 500, 40, 10, withAlpha(pal::mint, 0.9), 242);
    for (int i = 0; i < 9; ++i) {  // acorns
        cairo_new_sub_path(cr);
        cairo_arc(cr, x - 380 + i * 95, ground - 330 - (i % 3) * 60, 10, 0, 2 * kPi);
    }
    setColor(cr, pal::gold);
    cairo_fill(cr);
    hills(cr, W, H, 660, 18, 1.8, 2.0, pal::green);
    meadowFlowers(cr, 0, 690, W, 200, 120, 243);
}

void fogMeadow(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / W, h / H);
    verticalGradient(cr, 0, 0, W, H, {{0, pal::lilacPale}, {0.6, pal::pinkPale}, {1, pal::cream}});
    sun(cr, 1100, 170, 46);
    hills(cr, W, H, 470, 30, 1.3, 0.3, withAlpha(shade(pal::lilac, 1.1), 0.8));
    for (double x : {120.0, 240.0, 1250.0, 1400.0, 1500.0})
        pineTree(cr, x, 560, 260, withAlpha(shade(pal::lilac, 0.9), 0.7));
    for (int band = 0; band < 4; ++band) {  // drifting fog
        const double y = 430 + band * 90;
        for (int i = 0; i < 7; ++i) {
            cloudPath(cr, i * 260 + (band % 2) * 130, y + 40, 420);
            setColor(cr, withAlpha(pal::white, 0.45));
            cairo_fill(cr);
        }
    }
    hills(cr, W, H, 660, 18, 1.6, 1.5, withAlpha(pal::mint, 0.9));
    meadowFlowers(cr, 0, 700, W, 190, 80, 251);
    for (int i = 0; i < 6; ++i) {
        cloudPath(cr, i * 300 + 100, 760, 500);
        setColor(cr, withAlpha(pal::white, 0.35));
        cairo_fill(cr);
    }
}

}  // namespace

void addBackgrounds(Manifest& m) {
    m.pictures.push_back({"images/tidewisp_home/bg_tag.jpg", W, H, homeDay, {}, "backgrounds"});
    m.pictures.push_back({"images/tidewisp_home/bg_nacht.jpg", W, H, homeNight, {}, "backgrounds"});
    m.pictures.push_back({"images/landingpage/bg.jpg", W, H, landing, {}, "backgrounds"});
    // The browser page shows it behind its play button while the app loads.
    m.pictures.push_back({"web/start.jpg", W, H, landing, {}, "web"});
    // Created at 1536 (and 1280) units and cover-scaled to the 480-unit-wide screen:
    // 2048 pixels on a 2048 × 1536 tablet.
    m.pictures.push_back({"images/game_tidewisp/bg.jpg", 1536, 1536, menuPattern, {1.0, 4.0 / 3.0}, "backgrounds"});
    m.pictures.push_back({"images/game/select_scene_bg.jpg", 1280, 1480, photoBackdrop, {1.125, 1.6}, "backgrounds"});
    m.pictures.push_back({"images/game_tidewisp/select_char/elfen_eiche.jpg", W, H, oakMeadow, {}, "backgrounds"});
    m.pictures.push_back({"images/game_tidewisp/select_char/elfen_nebel.jpg", W, H, fogMeadow, {}, "backgrounds"});
}

}  // namespace assetgen::world
