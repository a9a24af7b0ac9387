/*
 * Paints background and prop artwork straight onto a cairo context in the caller's coordinates,
 * with y growing downwards. Larger pieces are composed from smaller ones, such as a sea floor
 * built on the hill ridge or a cottage holding the glowing window, and parts are painted back to
 * front so that later shapes hide the joins of earlier ones. The context is the shared state: its
 * path, source colour, line width and caps carry over from one step to the next, and many
 * functions leave the last settings in place. Transforms and clips are wrapped in save and restore
 * so that they do not leak out. Randomised pieces seed a local generator, so they share no random
 * state between calls.
 */
#include "world/scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::scenery {

using namespace style;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Appends to the current path instead of clearing it, so several circles can be collected and
// painted by one fill. The new sub-path stops cairo from joining the previous point to the start
// of the arc with a straight line.
void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// Builds a unit circle under a scaled matrix. Cairo transforms points as they are added and
// save/restore does not cover the path, so the ellipse survives the restore while a later stroke
// keeps an even width. Both radii must be non-zero, because a zero scale puts the context into an
// error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

}  // namespace

// Each gradient runs from the top of the canvas (0) to the bottom (1). There is no default branch,
// so a new Sky value paints nothing until it gets its own case.
void sky(cairo_t* cr, double w, double h, Sky kind) {
    switch (kind) {
        case Sky::Day:
            verticalGradient(cr, 0, 0, w, h, {{0, {0.62, 0.84, 0.98}}, {0.55, pal::sky}, {1, pal::pinkPale}});
            break;
        case Sky::Dusk:
            verticalGradient(cr, 0, 0, w, h,
                             {{0, {0.55, 0.47, 0.82}}, {0.4, pal::lilac}, {0.7, pal::pink}, {1, pal::goldPale}});
            break;
        case Sky::Night:
            verticalGradient(cr, 0, 0, w, h, {{0, pal::nightDeep}, {0.6, pal::night}, {1, {0.42, 0.32, 0.62}}});
            break;
    }
}

void stars(cairo_t* cr, double w, double h, int count, uint64_t seed) {
    scatterSparkles(cr, 0, 0, w, h, count, 9, withAlpha(pal::goldPale, 0.95), seed);
}

void sun(cairo_t* cr, double cx, double cy, double r) {
    glow(cr, cx, cy, r * 2.6, withAlpha(pal::goldPale, 0.8));
    circle(cr, cx, cy, r);
    fillOutlined(cr, pal::gold, withAlpha(pal::goldDeep, 0.6), r * 0.06);
}

// Cuts the crescent with a clip, then fills a full disc and its craters through it. The save and
// restore pair removes both the clip and the even-odd rule afterwards.
void crescentMoon(cairo_t* cr, double cx, double cy, double r, double glowAlpha) {
    glow(cr, cx, cy, r * 2.2, withAlpha(pal::goldPale, glowAlpha));
    cairo_save(cr);
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    // The second circle takes the bite out of the upper right. Its centre lies about 0.43 r away
    // and its radius is 0.85 r, so it also sticks out past the first circle, and even-odd keeps
    // that outer sliver in the clip.
    circle(cr, cx + r * 0.38, cy - r * 0.21, r * 0.85);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    // Filling just the first circle leaves the outer sliver of the clip unpainted, so the crescent
    // alone appears. The path has to be rebuilt because cairo_clip consumed it.
    circle(cr, cx, cy, r);
    setColor(cr, {1.0, 0.96, 0.78});
    cairo_fill(cr);
    setColor(cr, withAlpha(pal::goldDeep, 0.25));
    circle(cr, cx - r * 0.55, cy + r * 0.1, r * 0.12);
    circle(cr, cx - r * 0.3, cy + r * 0.55, r * 0.08);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Cloud heights are drawn from the band between 8% and 32% of h, so h = 1000 places them at 80 to
// 320. The outline uses 0.6 of the fill's alpha, which makes both fade together when a caller
// lowers alpha.
void clouds(cairo_t* cr, double w, double h, int count, uint64_t seed, double alpha) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double cw = rng.uniform(160, 300);
        cloudPath(cr, rng.uniform(0, w), rng.uniform(h * 0.08, h * 0.32), cw);
        fillOutlined(cr, withAlpha(pal::white, alpha), withAlpha(pal::lilac, alpha * 0.6), 3);
    }
}

// Fills everything from a wavy ridge down to below the canvas. The two sine weights add up to 1,
// so the ridge stays within top plus or minus amplitude, and the 2.3 frequency ratio keeps
// successive crests from looking alike. w must not be zero, since x is divided by it.
void hills(cairo_t* cr, double w, double h, double top, double amplitude, double waves, double phase, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, -10, h + 10);
    // The ridge is sampled every 6 units from 10 outside the left edge. The last sample always
    // lies beyond w + 4, so the side and bottom edges of the closed shape, and their outline, fall
    // outside the canvas.
    for (double x = -10; x <= w + 10; x += 6) {
        const double t = x / w * waves * 2 * kPi + phase;
        cairo_line_to(cr, x, top + amplitude * (0.65 * std::sin(t) + 0.35 * std::sin(2.3 * t + 1.7)));
    }
    cairo_line_to(cr, w + 10, h + 10);
    cairo_close_path(cr);
    setColor(cr, c);
    // The path is kept because the darker outline below strokes the same shape.
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(shade(c, 0.8), 0.8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void mountain(cairo_t* cr, double px, double py, double baseY, double hw, Color c, bool snow) {
    const double height = baseY - py;
    // The outline is a lambda because it is needed twice: the stroke consumes the first path, and
    // the snow clip needs the same shape again. The short middle curve rounds off the summit
    // between the two concave flanks.
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, px - hw, baseY);
        cairo_curve_to(cr, px - hw * 0.55, baseY - height * 0.45, px - hw * 0.12, py + height * 0.05, px - hw * 0.04,
                       py + height * 0.01);
        cairo_curve_to(cr, px - hw * 0.015, py - height * 0.005, px + hw * 0.015, py - height * 0.005, px + hw * 0.04,
                       py + height * 0.01);
        cairo_curve_to(cr, px + hw * 0.12, py + height * 0.05, px + hw * 0.55, baseY - height * 0.45, px + hw, baseY);
        cairo_close_path(cr);
    };
    outline();
    // A horizontal gradient across the full base makes the left flank lighter and the right flank
    // darker, as if lit from the left. Every stop carries c.a, so a translucent distant mountain
    // stays evenly translucent.
    cairo_pattern_t* g = cairo_pattern_create_linear(px - hw, 0, px + hw, 0);
    const Color light = shade(c, 1.12), dark = shade(c, 0.88);
    cairo_pattern_add_color_stop_rgba(g, 0, light.r, light.g, light.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 1, dark.r, dark.g, dark.b, c.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so releasing ours here does not
    // affect later drawing.
    cairo_pattern_destroy(g);
    setColor(cr, withAlpha(shade(c, 0.75), c.a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (!snow) return;
    cairo_save(cr);
    outline();
    // The snow shape below is a plain band as wide as the whole base. This clip trims it to the
    // flanks of the mountain.
    cairo_clip(cr);
    const double snowY = py + height * 0.32;
    cairo_new_path(cr);
    cairo_move_to(cr, px - hw, py - 10);
    cairo_line_to(cr, px + hw, py - 10);
    cairo_line_to(cr, px + hw, snowY);
    // The lower snow edge runs from right to left in five equal scallops. With hw = 100 each is 40
    // wide, the first going from px + 100 to px + 60. The control points sit 0.09 of the height
    // below snowY, so each scallop sags by three quarters of that.
    const int bumps = 5;
    for (int i = 0; i < bumps; ++i) {
        const double x0 = px + hw - (2 * hw) * i / bumps, x1 = px + hw - (2 * hw) * (i + 1) / bumps;
        cairo_curve_to(cr, x0, snowY + height * 0.09, x1, snowY + height * 0.09, x1, snowY);
    }
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1, 0.95});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a pointed prism whose shoulders sit 28% of the way down: tipY = 100 and baseY = 200 put
// them at 128. The second polygon reuses the tip and the left edge but stops right of centre, so
// its pale tint reads as the lit facets.
void crystal(cairo_t* cr, double x, double tipY, double baseY, double hw, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, tipY);
    cairo_line_to(cr, x + hw, tipY + (baseY - tipY) * 0.28);
    cairo_line_to(cr, x + hw * 0.9, baseY);
    cairo_line_to(cr, x - hw * 0.9, baseY);
    cairo_line_to(cr, x - hw, tipY + (baseY - tipY) * 0.28);
    cairo_close_path(cr);
    fillSoft(cr, c, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, x, tipY);
    cairo_line_to(cr, x + hw * 0.3, tipY + (baseY - tipY) * 0.28);
    cairo_line_to(cr, x + hw * 0.25, baseY);
    cairo_line_to(cr, x - hw * 0.9, baseY);
    cairo_line_to(cr, x - hw, tipY + (baseY - tipY) * 0.28);
    cairo_close_path(cr);
    setColor(cr, withAlpha(pal::white, 0.35));
    cairo_fill(cr);
}

// All sizes derive from height. For height = 100 the trunk is 12 wide and 50 tall, and the crown's
// main circle has radius 28 centred 70 above the ground. The lower circles reach down to about 33
// above the ground, which hides the top of the trunk.
void roundTree(cairo_t* cr, double x, double groundY, double height, Color leaves) {
    const double trunkW = height * 0.12;
    roundedRect(cr, x - trunkW / 2, groundY - height * 0.5, trunkW, height * 0.5, trunkW * 0.3);
    fillSoft(cr, pal::brown, 3);
    const double r = height * 0.28;
    cairo_new_path(cr);
    // The three crown circles are filled as one path, so a translucent leaf colour does not darken
    // where they overlap.
    circle(cr, x, groundY - height * 0.7, r);
    circle(cr, x - r * 0.75, groundY - height * 0.55, r * 0.8);
    circle(cr, x + r * 0.75, groundY - height * 0.55, r * 0.8);
    setColor(cr, leaves);
    cairo_fill(cr);
    cairo_new_path(cr);
    circle(cr, x - r * 0.3, groundY - height * 0.8, r * 0.35);
    setColor(cr, withAlpha(pal::white, 0.22));
    cairo_fill(cr);
}

void pineTree(cairo_t* cr, double x, double groundY, double height, Color c) {
    roundedRect(cr, x - height * 0.04, groundY - height * 0.2, height * 0.08, height * 0.2, 2);
    fillSoft(cr, pal::brown, 2);
    // Tiers are painted from the top down, each wider one overlapping the tier above. As fractions
    // of height, they span 1.0 to 0.5, 0.78 to 0.34 and 0.56 to 0.18 above the ground, and the
    // lowest one covers the top of the trunk at 0.2.
    for (int i = 0; i < 3; ++i) {
        const double top = groundY - height * (1.0 - i * 0.22), bottom = groundY - height * (0.5 - i * 0.16);
        const double hw = height * (0.2 + i * 0.07);
        cairo_new_path(cr);
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + hw * 0.3, top + (bottom - top) * 0.4, x + hw, bottom - 6, x + hw, bottom);
        cairo_line_to(cr, x - hw, bottom);
        cairo_curve_to(cr, x - hw, bottom - 6, x - hw * 0.3, top + (bottom - top) * 0.4, x, top);
        cairo_close_path(cr);
        fillSoft(cr, c, 2.5);
    }
}

void meadowFlowers(cairo_t* cr, double x, double y, double w, double h, int count, uint64_t seed) {
    Rng rng(seed);
    const Color petals[] = {pal::pink, pal::white, pal::gold, pal::lilac, pal::turquoisePale};
    for (int i = 0; i < count; ++i) {
        const double fx = rng.uniform(x, x + w), fy = rng.uniform(y, y + h);
        // Flowers grow towards the bottom edge to suggest depth: the factor goes from 0.6 at y to
        // 1.4 at y + h, so radii range from about 3 to 15.4. The max keeps the division defined
        // when h is 0.
        const double r = rng.uniform(5, 11) * (0.6 + 0.8 * (fy - y) / std::max(1.0, h));
        // The argument to below must match the number of entries in petals.
        const Color c = petals[rng.below(5)];
        // Five petals sit 72 degrees apart on a circle of radius r. At 0.62 r each they slightly
        // overlap their neighbours, and the centre disc painted afterwards covers the middle.
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            circle(cr, fx + r * std::cos(a), fy + r * std::sin(a), r * 0.62);
        }
        setColor(cr, c);
        cairo_fill(cr);
        circle(cr, fx, fy, r * 0.45);
        setColor(cr, pal::goldDeep);
        cairo_fill(cr);
    }
}

void castle(cairo_t* cr, double x, double groundY, double s, bool lit) {
    const Color wall = pal::pinkPale, roof = pal::lilac;
    // Paints one complete tower: wall, pointed roof, flag and a column of windows. The roof starts
    // 4 * s below the top of the wall so no gap shows between them. Offsets are multiplied by s,
    // while the outline widths stay fixed.
    auto tower = [&](double cx, double w, double top) {
        roundedRect(cr, cx - w / 2, top, w, groundY - top, 4 * s);
        fillOutlined(cr, wall, pal::pinkDeep, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w * 0.62, top + 4 * s);
        cairo_line_to(cr, cx, top - w * 1.2);
        cairo_line_to(cr, cx + w * 0.62, top + 4 * s);
        cairo_close_path(cr);
        fillOutlined(cr, roof, pal::lilacDeep, 3);
        cairo_new_path(cr);  // flag
        cairo_move_to(cr, cx, top - w * 1.2);
        cairo_line_to(cr, cx, top - w * 1.2 - 34 * s);
        setColor(cr, pal::lilacDeep);
        cairo_set_line_width(cr, 3 * s);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, top - w * 1.2 - 34 * s);
        cairo_line_to(cr, cx + 26 * s, top - w * 1.2 - 26 * s);
        cairo_line_to(cr, cx, top - w * 1.2 - 18 * s);
        cairo_close_path(cr);
        setColor(cr, pal::pinkDeep);
        cairo_fill(cr);
        // Windows repeat every 70 * s and stop short of the ground. With s = 1 the 400-high tower
        // starts them at 370 above the ground and gets five, at 370, 300, 230, 160 and 90; the
        // next, at 20, fails the test.
        for (double wy = top + 30 * s; wy < groundY - 60 * s; wy += 70 * s) {
            roundedRect(cr, cx - 9 * s, wy, 18 * s, 28 * s, 9 * s);
            if (lit) {
                setColor(cr, pal::gold);
                cairo_fill(cr);
            } else {
                fillOutlined(cr, pal::skyDeep, pal::lilacDeep, 2);
            }
        }
    };
    roundedRect(cr, x - 120 * s, groundY - 200 * s, 240 * s, 200 * s, 6 * s);
    fillOutlined(cr, wall, pal::pinkDeep, 3);
    for (int i = 0; i < 6; ++i) {  // battlements
        // Each block is 26 * s high but starts 22 * s above the wall top, so its foot overlaps the
        // wall by 4 * s. The 44 * s step leaves gaps of 18 * s.
        roundedRect(cr, x - 120 * s + i * 44 * s, groundY - 222 * s, 26 * s, 26 * s, 4 * s);
        fillOutlined(cr, wall, pal::pinkDeep, 3);
    }
    cairo_new_path(cr);  // gate
    cairo_move_to(cr, x - 34 * s, groundY);
    cairo_line_to(cr, x - 34 * s, groundY - 60 * s);
    cairo_arc(cr, x, groundY - 60 * s, 34 * s, kPi, 2 * kPi);
    cairo_line_to(cr, x + 34 * s, groundY);
    cairo_close_path(cr);
    fillOutlined(cr, lit ? pal::goldPale : pal::brown, pal::brownDeep, 3);
    // The side towers come after the main wall and overlap its edges by 15 * s, which hides the
    // wall's corners.
    tower(x - 140 * s, 70 * s, groundY - 320 * s);
    tower(x + 140 * s, 70 * s, groundY - 300 * s);
    tower(x, 80 * s, groundY - 400 * s);
}

// The window is an upright box closed by a half circle. The arc is centred at cy - 0.1 * size with
// radius size / 2, so the arch peaks at cy - 0.6 * size, which is where the vertical bar starts.
void glowingWindow(cairo_t* cr, double cx, double cy, double size) {
    glow(cr, cx, cy, size * 1.6, withAlpha(pal::goldPale, 0.7));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - size / 2, cy + size / 2);
    cairo_line_to(cr, cx - size / 2, cy - size * 0.1);
    // With y pointing down, going from pi to 2 pi sweeps from the left side over the top to the
    // right side.
    cairo_arc(cr, cx, cy - size * 0.1, size / 2, kPi, 2 * kPi);
    cairo_line_to(cr, cx + size / 2, cy + size / 2);
    cairo_close_path(cr);
    // The frame is 6% of size but never thinner than 2: size = 100 gives 6, while size = 20 would
    // give 1.2 and is raised to 2.
    fillOutlined(cr, {1.0, 0.88, 0.45}, pal::brownDeep, std::max(2.0, size * 0.06));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - size * 0.6);
    cairo_line_to(cr, cx, cy + size / 2);
    cairo_move_to(cr, cx - size / 2, cy + size * 0.08);
    cairo_line_to(cr, cx + size / 2, cy + size * 0.08);
    setColor(cr, withAlpha(pal::brownDeep, 0.8));
    cairo_set_line_width(cr, std::max(2.0, size * 0.06));
    cairo_stroke(cr);
}

// The house is laid out around wx, its centre line, and wy, the height of the window centre, not
// from a ground position. With size = 100 the wall is 240 by 200, starts at wx - 120 and stands on
// wy + 130.
void cottage(cairo_t* cr, double wx, double wy, double size, bool night) {
    const double w = size * 2.4, h = size * 2.0;
    const double left = wx - w / 2, bottom = wy + size * 1.3;
    roundedRect(cr, left, bottom - h, w, h, 10);
    fillOutlined(cr, night ? shade(pal::cream, 0.75) : pal::cream, pal::brownDeep, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, left - size * 0.4, bottom - h + 6);
    cairo_curve_to(cr, wx - size * 0.4, bottom - h - size * 1.1, wx + size * 0.4, bottom - h - size * 1.1,
                   left + w + size * 0.4, bottom - h + 6);
    cairo_close_path(cr);
    fillOutlined(cr, night ? shade(pal::pinkDeep, 0.75) : pal::pinkDeep, shade(pal::pinkDeep, 0.6), 3);
    roundedRect(cr, left + w * 0.72, bottom - size * 1.1, size * 0.5, size * 1.1, size * 0.2);
    fillOutlined(cr, pal::brown, pal::brownDeep, 3);
    // Painted last so that the glow falls over the wall. The window sits left of the centre line
    // and ends at wx + 0.1 * size, clear of the door, which starts at wx + 0.528 * size.
    glowingWindow(cr, wx - size * 0.3, wy, size * 0.8);
}

void lightOrb(cairo_t* cr, double cx, double cy, double r, Color c) {
    glow(cr, cx, cy, r * 3.2, withAlpha(c, 0.6));
    circle(cr, cx, cy, r);
    setColor(cr, shade(c, 1.5));
    cairo_fill(cr);
}

void lantern(cairo_t* cr, double cx, double cy, double size, Color c) {
    glow(cr, cx, cy, size * 1.8, withAlpha(pal::goldPale, 0.65));
    ellipse(cr, cx, cy, size * 0.42, size * 0.5);
    fillOutlined(cr, shade(c, 1.3), shade(c, 0.75), std::max(1.5, size * 0.05));
    // The top and bottom caps each overlap the paper body by 0.04 * size, so no gap opens between
    // them.
    roundedRect(cr, cx - size * 0.18, cy - size * 0.6, size * 0.36, size * 0.14, 2);
    roundedRect(cr, cx - size * 0.18, cy + size * 0.46, size * 0.36, size * 0.14, 2);
    setColor(cr, pal::goldDeep);
    cairo_fill(cr);
}

// The bank is a larger ellipse underneath, of which a border 10 wide at the sides and 8 at top and
// bottom remains visible. Both radii must be non-zero, as for any ellipse here.
void pond(cairo_t* cr, double cx, double cy, double rx, double ry, bool night) {
    ellipse(cr, cx, cy, rx + 10, ry + 8);
    setColor(cr, night ? shade(pal::stoneDeep, 0.7) : pal::stone);
    cairo_fill(cr);
    ellipse(cr, cx, cy, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    const Color a = night ? Color{0.32, 0.36, 0.62} : pal::turquoise, b = night ? pal::night : pal::turquoiseDeep;
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    setColor(cr, withAlpha(pal::white, 0.45));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The three glints are equally long, 0.35 * rx, and each starts further right and lower than
    // the one before, giving a diagonal shimmer.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx - rx * (0.5 - i * 0.25), cy - ry * 0.3 + i * ry * 0.25);
        cairo_line_to(cr, cx - rx * (0.5 - i * 0.25) + rx * 0.35, cy - ry * 0.3 + i * ry * 0.25);
    }
    cairo_stroke(cr);
}

// The stream widens from 0.8 of width at the top to 1.1 at the bottom. The curve handles and
// streak insets are fixed distances, so the fall should be more than 140 high; below that the
// outermost streaks would run upwards.
void waterfall(cairo_t* cr, double x, double top, double bottom, double width) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x - width / 2, 0, x + width / 2, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.75, 0.93, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.95, 1.0, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.70, 0.90, 0.98, 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, x - width * 0.4, top);
    cairo_line_to(cr, x + width * 0.4, top);
    cairo_curve_to(cr, x + width * 0.45, top + 40, x + width * 0.5, bottom - 40, x + width * 0.55, bottom);
    cairo_line_to(cr, x - width * 0.55, bottom);
    cairo_curve_to(cr, x - width * 0.5, bottom - 40, x - width * 0.45, top + 40, x - width * 0.4, top);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    setColor(cr, withAlpha(pal::white, 0.8));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -2; i <= 2; ++i) {
        const double lx = x + i * width * 0.16;
        // Outer streaks are shorter and lean outwards with the stream. The middle one runs from
        // top + 20 to bottom - 30, the outermost from top + 70 to bottom - 70 with a sideways
        // drift of 6.
        cairo_move_to(cr, lx, top + 20 + std::abs(i) * 25);
        cairo_line_to(cr, lx + i * 3, bottom - 30 - std::abs(i) * 20);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {  // foam
        // Foam circles are spaced 0.18 of width apart with radius 0.13, so they overlap into one
        // band that hides the straight lower edge of the stream.
        circle(cr, x - width * 0.55 + i * width * 0.18, bottom, width * 0.13);
    }
    setColor(cr, withAlpha(pal::white, 0.95));
    cairo_fill(cr);
}

void water(cairo_t* cr, double w, double h, Color top, Color bottom) {
    verticalGradient(cr, 0, 0, w, h, {{0, top}, {1, bottom}});
    cairo_new_path(cr);  // ripples of the surface
    setColor(cr, withAlpha(pal::white, 0.35));
    cairo_set_line_width(cr, 5);
    for (int row = 0; row < 2; ++row) {
        cairo_move_to(cr, 0, 22 + row * 26);
        // Each relative curve continues from the end of the previous one, so x just counts the
        // waves. The last may run past the right edge: w = 130 gives three waves ending at 192.
        for (double x = 0; x < w; x += 64) cairo_rel_curve_to(cr, 16, -10, 48, -10, 64, 0);
        cairo_stroke(cr);
    }
}

void surfaceRays(cairo_t* cr, double w, double h, int count, uint64_t seed, double alpha) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.uniform(0, w);
        // An upright beam is centred at 0.35 h and is 0.9 h long, so it reaches from 0.1 h above
        // the canvas to 0.8 h. Its bright upper end is therefore hidden, and it fades out before
        // the bottom.
        lightBeam(cr, x, h * 0.35, rng.uniform(-0.2, 0.2), h * 0.9, rng.uniform(60, 140), alpha * rng.uniform(0.5, 1));
    }
}

// Works in local coordinates with the beam's centre at the origin, so tilt, in radians, turns it
// about that point; a positive tilt swings the lower end to the left. The beam widens from 0.36 of
// width at the top to the full width at the bottom while its alpha falls to zero.
void lightBeam(cairo_t* cr, double cx, double cy, double tilt, double length, double width, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -length / 2, 0, length / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.92, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.92, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, -width * 0.18, -length / 2);
    cairo_line_to(cr, width * 0.18, -length / 2);
    cairo_line_to(cr, width / 2, length / 2);
    cairo_line_to(cr, -width / 2, length / 2);
    cairo_close_path(cr);
    // The source must be set before the restore, because cairo fixes a pattern to the matrix in
    // force at this call. That makes the fade follow the tilted beam.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void seaFloor(cairo_t* cr, double w, double h, double top, Color c, uint64_t seed) {
    hills(cr, w, h, top, 18, 2.5, 0.7, c);
    Rng rng(seed);
    for (int i = 0; i < 60; ++i) {  // pebbles and sand dots
        // The ridge dips at most 18 below top, so starting at top + 30 keeps the pebbles inside
        // the sand. h should exceed top + 30 for the range to make sense.
        const double x = rng.uniform(0, w), y = rng.uniform(top + 30, h);
        ellipse(cr, x, y, rng.uniform(3, 9), rng.uniform(2, 5));
        setColor(cr, withAlpha(shade(c, 0.82), 0.7));
        cairo_fill(cr);
    }
}

void branchCoral(cairo_t* cr, double x, double baseY, double height, Color c, uint64_t seed) {
    Rng rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Branches: from the base fanning upwards, each with a side twig; thick strokes with
    // a darker rim read as soft rounded coral.
    struct Branch {
        double x0, y0, x1, y1, width;
    };
    std::vector<Branch> branches;
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        // Branches fan out around straight up in steps of 0.32 radians, from -0.64 to 0.64, plus a
        // small jitter.
        const double a = -kPi / 2 + (i - (n - 1) / 2.0) * 0.32 + rng.uniform(-0.06, 0.06);
        // The middle branch gets the full height, so height sets how tall the coral stands, while
        // the others reach 65% to 85% of it.
        const double len = height * (i == n / 2 ? 1.0 : rng.uniform(0.65, 0.85));
        const double ex = x + std::cos(a) * len * 0.75, ey = baseY + std::sin(a) * len;
        branches.push_back({x, baseY, ex, ey, height * 0.12});
        // The twig starts midway between the branch's ends, which is close to the drawn curve
        // since that curve is nearly symmetric. Twigs point outwards: left for the first two
        // branches, right for the middle one and the rest.
        const double mx = (x + ex) / 2, my = (baseY + ey) / 2;
        const double side = (i < n / 2) ? -1 : 1;
        branches.push_back({mx, my, mx + side * height * 0.22, my - height * 0.22, height * 0.09});
    }
    // All dark rims are stroked before any of the lighter cores. Doing both per branch would draw
    // rims across the branches already finished, and the joints would no longer merge. The extra 6
    // of width leaves a rim of 3 on each side.
    for (int pass = 0; pass < 2; ++pass)
        for (const Branch& b : branches) {
            cairo_new_path(cr);
            cairo_move_to(cr, b.x0, b.y0);
            cairo_curve_to(cr, b.x0, (b.y0 + b.y1) / 2, b.x1, (b.y0 + b.y1) / 2 + 10, b.x1, b.y1);
            setColor(cr, pass ? c : shade(c, 0.75));
            cairo_set_line_width(cr, pass ? b.width : b.width + 6);
            cairo_stroke(cr);
        }
    for (const Branch& b : branches) {  // little polyps at the tips
        circle(cr, b.x1, b.y1, b.width * 0.28);
        setColor(cr, withAlpha(pal::white, 0.6));
        cairo_fill(cr);
    }
}

void fanCoral(cairo_t* cr, double x, double baseY, double height, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - height * 0.06, baseY);
    cairo_curve_to(cr, x - height * 0.7, baseY - height * 0.5, x - height * 0.55, baseY - height * 1.05, x,
                   baseY - height);
    cairo_curve_to(cr, x + height * 0.55, baseY - height * 1.05, x + height * 0.7, baseY - height * 0.5,
                   x + height * 0.06, baseY);
    cairo_close_path(cr);
    fillSoft(cr, withAlpha(c, 0.95), 4);
    setColor(cr, withAlpha(shade(c, 0.7), 0.8));
    cairo_set_line_width(cr, 3);
    // Nine ribs spread from the base. The middle one reaches 0.95 of the height and each step
    // outwards loses 0.05, down to 0.75, following the rounded top of the fan.
    for (int i = -4; i <= 4; ++i) {
        cairo_move_to(cr, x, baseY);
        cairo_curve_to(cr, x + i * height * 0.05, baseY - height * 0.4, x + i * height * 0.1, baseY - height * 0.7,
                       x + i * height * 0.1, baseY - height * (0.95 - std::abs(i) * 0.05));
    }
    cairo_stroke(cr);
    for (int r = 1; r <= 3; ++r) {
        cairo_new_path(cr);
        cairo_arc(cr, x, baseY, height * 0.28 * r, -kPi * 0.92, -kPi * 0.08);
        cairo_stroke(cr);
    }
}

// The two handles pull in opposite directions, which gives an S-shaped blade ending half a sway to
// the side. Changing the sign of sway mirrors it.
void seaweed(cairo_t* cr, double x, double baseY, double height, Color c, double sway) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseY);
    cairo_curve_to(cr, x + sway, baseY - height * 0.33, x - sway, baseY - height * 0.66, x + sway * 0.5,
                   baseY - height);
    setColor(cr, shade(c, 0.75));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, height * 0.09 + 5);
    // Preserving the path lets the narrower stroke in the main colour run over the same curve,
    // leaving a dark rim of 2.5 on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, height * 0.09);
    cairo_stroke(cr);
}

void bubble(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    // The inner circle is shifted up and left, so the clear spot sits off centre. Opacity rises
    // from 0.15 there to 0.7 at the rim, which makes the bubble look hollow.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 0.75, 0.85, 0.97, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.7);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, withAlpha(pal::white, 0.85));
    cairo_set_line_width(cr, std::max(1.5, r * 0.05));
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The angles run from 198 to 261 degrees, which with y pointing down is the upper left, the
    // same side as the clear spot. The arc reuses the white source set for the rim.
    cairo_arc(cr, cx, cy, r * 0.72, kPi * 1.1, kPi * 1.45);
    cairo_set_line_width(cr, std::max(2.0, r * 0.1));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void smallBubbles(cairo_t* cr, double x, double y, double w, double h, int count, uint64_t seed) {
    Rng rng(seed);
    // The random position is the bubble's centre, so bubbles can extend past the rectangle by
    // their radius. At these radii the minimum line widths in bubble apply.
    for (int i = 0; i < count; ++i) bubble(cr, rng.uniform(x, x + w), rng.uniform(y, y + h), rng.uniform(5, 16));
}

void fish(cairo_t* cr, double cx, double cy, double size, Color c, bool facingLeft) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The fish is modelled facing left, with its eye at negative x and its tail at positive x.
    // Flipping the x axis turns it right without a second set of coordinates.
    if (!facingLeft) cairo_scale(cr, -1, 1);
    cairo_new_path(cr);
    // The tail is painted before the body and its tip starts at 0.45 * size, inside the body's
    // 0.55 half-length, so the join is covered.
    cairo_move_to(cr, size * 0.45, 0);
    cairo_line_to(cr, size * 0.8, -size * 0.28);
    cairo_line_to(cr, size * 0.8, size * 0.28);
    cairo_close_path(cr);
    fillSoft(cr, shade(c, 0.9), 2.5);
    ellipse(cr, 0, 0, size * 0.55, size * 0.36);
    fillSoft(cr, c, 2.5);
    circle(cr, -size * 0.28, -size * 0.06, size * 0.08);
    setColor(cr, pal::nightDeep);
    cairo_fill(cr);
    circle(cr, -size * 0.3, -size * 0.08, size * 0.03);
    setColor(cr, pal::white);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0.05 * size, 0, size * 0.2, -kPi * 0.4, kPi * 0.4);
    setColor(cr, withAlpha(pal::white, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void starfish(cairo_t* cr, double cx, double cy, double r, Color c) {
    starPath(cr, cx, cy, r, r * 0.45, 5, 0.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillSoft(cr, c, 3);
    // The seed comes from the position, so callers need not supply one and starfish in different
    // places usually get different dots. cx = 100 and cy = 50 give 750.
    Rng rng(static_cast<uint64_t>(cx * 7 + cy));
    for (int i = 0; i < 6; ++i) {
        circle(cr, cx + rng.uniform(-r * 0.3, r * 0.3), cy + rng.uniform(-r * 0.3, r * 0.3), 2);
    }
    setColor(cr, withAlpha(pal::white, 0.8));
    cairo_fill(cr);
}

void pearlShell(cairo_t* cr, double cx, double cy, double size) {
    const Color shell = pal::pink;
    // Draws one shell half with its straight edge on cy. dir = 1 bulges downwards, and dir = -1
    // bulges upwards in a slightly lighter shade.
    auto half = [&](double dir) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - size, cy);
        cairo_curve_to(cr, cx - size, cy + dir * size * 0.9, cx + size, cy + dir * size * 0.9, cx + size, cy);
        cairo_close_path(cr);
        fillSoft(cr, dir > 0 ? shell : shade(shell, 1.1), 3);
        setColor(cr, withAlpha(shade(shell, 0.7), 0.7));
        cairo_set_line_width(cr, 2.5);
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, cx + i * size * 0.1, cy);
            cairo_line_to(cr, cx + i * size * 0.38, cy + dir * size * 0.6);
        }
        cairo_stroke(cr);
    };
    cairo_save(cr);
    // Raises the upper half by a quarter of size to open the shell. The lower half and the pearl
    // are painted afterwards at the unshifted position, in front of it.
    cairo_translate(cr, 0, -size * 0.25);
    half(-1);
    cairo_restore(cr);
    half(1);
    glow(cr, cx, cy - size * 0.05, size * 0.9, withAlpha(pal::white, 0.7));
    circle(cr, cx, cy - size * 0.05, size * 0.32);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - size * 0.1, cy - size * 0.15, 1, cx, cy, size * 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.86, 0.98);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The shaft goes down first and the two end blocks overlap it by 0.02 of width to hide the seams.
// With width = 100, topY = 0 and baseY = 400 the shaft spans 30 to 370 and the blocks 0 to 32 and
// 368 to 400. The height must exceed 0.8 of width, or the grooves turn upside down.
void column(cairo_t* cr, double cx, double topY, double baseY, double width) {
    const Color c = pal::stone;
    roundedRect(cr, cx - width * 0.42, topY + width * 0.3, width * 0.84, baseY - topY - width * 0.6, 4);
    fillSoft(cr, c, 3);
    setColor(cr, withAlpha(shade(c, 0.8), 0.8));
    cairo_set_line_width(cr, 3);
    for (double k : {-0.2, 0.0, 0.2}) {
        cairo_move_to(cr, cx + k * width, topY + width * 0.4);
        cairo_line_to(cr, cx + k * width, baseY - width * 0.4);
    }
    cairo_stroke(cr);
    roundedRect(cr, cx - width * 0.6, topY, width * 1.2, width * 0.32, 6);
    fillSoft(cr, shade(c, 1.08), 3);
    roundedRect(cr, cx - width * 0.6, baseY - width * 0.32, width * 1.2, width * 0.32, 6);
    fillSoft(cr, shade(c, 1.08), 3);
}

void seaCastle(cairo_t* cr, double x, double groundY, double s) {
    const Color wall = {0.80, 0.84, 0.96}, roof = pal::turquoise;
    // Each tower is a wall under a curved, onion-like roof that overlaps it by 6 * s, topped by a
    // gold ball centred on the roof's tip.
    auto tower = [&](double cx, double w, double top) {
        roundedRect(cr, cx - w / 2, top, w, groundY - top, 6 * s);
        fillOutlined(cr, wall, pal::lilacDeep, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w * 0.6, top + 6 * s);
        cairo_curve_to(cr, cx - w * 0.5, top - w * 0.5, cx - w * 0.1, top - w * 0.9, cx, top - w * 1.1);
        cairo_curve_to(cr, cx + w * 0.1, top - w * 0.9, cx + w * 0.5, top - w * 0.5, cx + w * 0.6, top + 6 * s);
        cairo_close_path(cr);
        fillOutlined(cr, roof, pal::turquoiseDeep, 3);
        circle(cr, cx, top - w * 1.1, 7 * s);
        setColor(cr, pal::gold);
        cairo_fill(cr);
    };
    roundedRect(cr, x - 170 * s, groundY - 250 * s, 340 * s, 250 * s, 10 * s);
    fillOutlined(cr, wall, pal::lilacDeep, 3);
    tower(x - 180 * s, 90 * s, groundY - 380 * s);
    tower(x + 180 * s, 90 * s, groundY - 330 * s);
    tower(x, 110 * s, groundY - 450 * s);
    // The gate has to follow the towers: the middle one is 110 * s wide and reaches the ground, so
    // it would otherwise cover this 80 * s opening.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 40 * s, groundY);
    cairo_line_to(cr, x - 40 * s, groundY - 70 * s);
    cairo_arc(cr, x, groundY - 70 * s, 40 * s, kPi, 2 * kPi);
    cairo_line_to(cr, x + 40 * s, groundY);
    cairo_close_path(cr);
    fillOutlined(cr, pal::lilacDeep, shade(pal::lilacDeep, 0.7), 3);
}

// Two curves meet at the top centre with level handles, so the summit is smooth. The right side
// uses longer, lower handles than the left, which keeps the rock from looking symmetric.
void rock(cairo_t* cr, double cx, double baseY, double w, double h, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, baseY);
    cairo_curve_to(cr, cx - w / 2, baseY - h * 0.8, cx - w * 0.2, baseY - h, cx, baseY - h);
    cairo_curve_to(cr, cx + w * 0.3, baseY - h, cx + w / 2, baseY - h * 0.7, cx + w / 2, baseY);
    cairo_close_path(cr);
    fillSoft(cr, c, 3);
}

}  // namespace assetgen::scenery
