/*
 * Paints small cartoon animals, plants and objects onto a cairo context at whatever size the
 * caller asks for. A drawing first maps its design box onto the target, then lays down shapes from
 * back to front: a path is built with a helper or with raw cairo calls, then coloured and usually
 * outlined before the next one starts. Nothing is kept between calls; the state the steps share is
 * the cairo context, with its path, transform and line settings. The order of statements is
 * therefore the stacking order, and moving a shape changes what it hides. Colour and flag
 * parameters pick variants of one drawing.
 */
#include "characters/critters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace assetgen::characters::critters {

using namespace paint;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kLine = 1.6;  // outline width in the 100 × 100 design box

/// Every drawing works in a 100 × 100 box, fitted into w × h and centred.
class Box100 {
public:
    // The member is built before the body runs, so it receives the context while the caller's
    // transform is still in place. The object must stay alive for the whole drawing, which is why
    // callers name it even though they don't use it again.
    Box100(cairo_t* cr, double w, double h) : saved_(cr) {
        // The shorter side sets the scale, so nothing is stretched. For 300 x 200 the scale is 2
        // and the picture moves right by 50 and down by 0. Width and height must be above zero,
        // because cairo rejects a zero scale and leaves the context in an error state.
        const double s = std::min(w, h) / 100;
        // The shift comes before the scale because it is worked out in the caller's units. After
        // the scale, the 50 of a 300 x 200 target would be doubled to 100.
        cairo_translate(cr, (w - 100 * s) / 2, (h - 100 * s) / 2);
        cairo_scale(cr, s, s);
        // Round caps and joins stay set for the strokes that follow, so the open lines used for
        // legs, spikes and spirals end in round tips that reach half a line width past their end
        // points.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    }

private:
    Saved saved_;
};

void fill(cairo_t* cr, Colour c) { fillOutlined(cr, c, kLine); }
// The callers give top and bottom in box units, close to the shape's own vertical extent. An
// ellipse centred at y 72 with radius 20, for example, goes with 52 and 92. Move a shape and these
// two numbers have to move with it.
void shade(cairo_t* cr, Colour c, double top, double bottom) { fillShaded(cr, c, top, bottom, kLine); }

// Positions and sizes are multiples of size, so a face grows as one piece. With x 50, y 37 and
// size 7 the eyes sit at x 43.7 and 56.3, the cheeks at 39.5 and 60.5, and the smile at y 42.25.
// The last argument of smile stays at 1.3 whatever the size.
void face(cairo_t* cr, double x, double y, double size) {
    eyes(cr, {x - size * 0.9, y}, {x + size * 0.9, y}, size * 0.42, false);
    blush(cr, x - size * 1.5, y + size * 0.7, size * 0.5);
    blush(cr, x + size * 1.5, y + size * 0.7, size * 0.5);
    smile(cr, x, y + size * 0.75, size * 0.8, 1.3);
}

// Strokes whatever path has been built so far, which may be many separate lines, and cairo_stroke
// then clears it. A caller that wants the same line twice has to build it again.
void stroke(cairo_t* cr, Colour c, double width) {
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

// ---- Land animals ----------------------------------------------------------------------

void mammal(cairo_t* cr, double w, double h, Colour fur, Colour belly, int ears, int tail) {
    // Tails 2 to 5 are painted first so that the body hides their roots. A tail number outside 1
    // to 5 draws no tail, while an ears number other than 1, 2 or 3 falls through to the floppy
    // pair, so there is no value for an animal without ears.
    Box100 box(cr, w, h);
    // Tails: 1 fluffy ball, 2 big bushy, 3 long thin, 4 curly, 5 a fox's brush with a white tip.
    if (tail == 2) {
        blob(cr, {{62, 80}, {92, 60}, {88, 25}, {72, 30}, {74, 55}});
        shade(cr, fur, 25, 80);
    }
    if (tail == 5) {
        blob(cr, {{60, 84}, {84, 82}, {97, 64}, {90, 56}, {78, 70}});
        shade(cr, fur, 56, 84);
        // The white tip reuses the outer points of the brush, such as 97, 64, so the two outlines
        // meet there. Changing the brush means changing the tip too.
        blob(cr, {{88, 70}, {97, 64}, {92, 56}, {86, 62}});
        fill(cr, palette::white);
    }
    if (tail == 3) {
        curve(cr, {{62, 82}, {85, 85}, {92, 70}});
        stroke(cr, darker(fur, 0.2), 3);
    }
    if (tail == 4) {
        curve(cr, {{64, 78}, {80, 76}, {84, 66}, {76, 64}});
        stroke(cr, darker(fur, 0.1), 4);
    }
    ellipse(cr, 50, 72, 24, 20);
    shade(cr, fur, 52, 92);
    ellipse(cr, 50, 76, 13, 12);
    fill(cr, belly);
    // This tail comes after the body because it sits in front. It spans x 67 to 81 while the body
    // ends at 74, so painted earlier it would lose much of its inner half.
    if (tail == 1) {
        ellipse(cr, 74, 80, 7, 7);
        fill(cr, lighter(fur, 0.6));
    }
    for (double x : {40.0, 60.0}) {
        ellipse(cr, x, 91, 7, 4.5);
        fill(cr, fur);
    }
    // Ears: 1 round, 2 long, 3 pointed, 4 floppy.
    for (double side : {-1.0, 1.0}) {
        // Multiplying by side mirrors both the offset and the tilt, so round ears land at x 35 and
        // 65. The ears go down before the head, which then covers their lower ends.
        if (ears == 1)
            ellipse(cr, 50 + side * 15, 22, 8, 8);
        else if (ears == 2)
            ellipse(cr, 50 + side * 9, 12, 6, 16, side * 8);
        else if (ears == 3)
            blob(cr, {{50 + side * 6, 24}, {50 + side * 17, 8}, {50 + side * 20, 28}});
        else
            ellipse(cr, 50 + side * 20, 36, 6, 12, side * -20);
        fill(cr, fur);
    }
    ellipse(cr, 50, 40, 21, 18);
    shade(cr, fur, 22, 58);
    ellipse(cr, 50, 47, 9, 6);
    fill(cr, belly);
    ellipse(cr, 50, 44, 2.6, 2);
    setColour(cr, darker(fur, 0.6));
    cairo_fill(cr);
    face(cr, 50, 37, 7);
}

void hedgehog(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    std::vector<Pt> spikes;
    // Fifteen points run over the back from left to right. The angle goes from 0.95 to 2.05 pi,
    // which is the upper side because y grows downwards, and the radius alternates between 44 and
    // 36 to make the spikes. The first point is about 14.5, 71.9 and the middle one, at i = 7, is
    // 58, 35.4.
    for (int i = 0; i <= 14; ++i) {
        const double a = kPi * (0.95 + 1.1 * i / 14.0);
        const double r = i % 2 ? 36 : 44;
        spikes.push_back({58 + std::cos(a) * r, 66 + std::sin(a) * r * 0.85});
    }
    // These two points lead back along the ground from right to left, closing the shape under the
    // spikes. Swapping them would make the outline cross itself.
    spikes.push_back({92, 78});
    spikes.push_back({30, 80});
    blob(cr, spikes);
    shade(cr, rgb(0xb08a78), 28, 80);
    ellipse(cr, 32, 68, 20, 16);
    fill(cr, rgb(0xf7dcc8));
    ellipse(cr, 13, 70, 4, 3.5);
    setColour(cr, rgb(0x4a3a4a));
    cairo_fill(cr);
    eyes(cr, {28, 62}, {38, 62}, 3, false);
    blush(cr, 36, 72, 4);
    for (double x : {40.0, 64.0}) {
        ellipse(cr, x, 86, 6, 4);
        fill(cr, rgb(0xf7dcc8));
    }
    flower(cr, 62, 30, 8, palette::pink);
}

void bird(cairo_t* cr, double w, double h, Colour body, Colour wing, bool flying, bool longNeck) {
    Box100 box(cr, w, h);
    // The long-necked bird is a separate drawing that returns early, so flying has no effect on
    // it.
    if (longNeck) {  // a swan gliding
        blob(cr, {{15, 62}, {50, 55}, {88, 48}, {80, 75}, {45, 85}, {20, 78}});
        shade(cr, body, 50, 85);
        tube(cr, {{28, 62}, {22, 40}, {30, 22}}, {6, 5, 7});
        fill(cr, body);
        blob(cr, {{34, 22}, {44, 25}, {34, 28}});
        fill(cr, palette::peach);
        // Two eyes 0.1 apart lie on top of each other and read as one, which suits a head seen
        // from the side. The other profile drawings below use the same trick.
        eyes(cr, {28, 19}, {28.1, 19}, 2.2, true);
        blob(cr, {{45, 60}, {70, 45}, {85, 55}, {65, 68}});
        fill(cr, wing);
        return;
    }
    // Flying adds a raised wing behind the body and changes nothing else: the folded wing and the
    // legs are still drawn.
    if (flying) {
        blob(cr, {{45, 45}, {30, 12}, {62, 30}});
        fill(cr, wing);
    }
    ellipse(cr, 50, 58, 28, 24);
    shade(cr, body, 34, 82);
    ellipse(cr, 50, 66, 16, 13);
    fill(cr, lighter(body, 0.5));
    blob(cr, {{70, 50}, {92, 42}, {86, 62}});
    fill(cr, wing);
    ellipse(cr, 45, 34, 16, 15);
    shade(cr, body, 19, 49);
    blob(cr, {{30, 36}, {20, 39}, {30, 42}});
    fill(cr, palette::gold);
    eyes(cr, {40, 32}, {50, 32}, 3, false);
    blush(cr, 52, 40, 4);
    // The legs start at y 80, just inside the lower edge of the body, so no gap shows between
    // them.
    for (double x : {42.0, 56.0}) {
        curve(cr, {{x, 80}, {x, 90}});
        stroke(cr, palette::gold, 3);
    }
}

void owl(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    const Colour c = rgb(0xc9a98e);
    for (double side : {-1.0, 1.0}) {
        blob(cr, {{50 + side * 18, 22}, {50 + side * 26, 6}, {50 + side * 30, 26}});
        fill(cr, c);
    }
    ellipse(cr, 50, 56, 32, 38);
    shade(cr, c, 18, 94);
    ellipse(cr, 50, 66, 20, 24);
    fill(cr, palette::cream);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, 50 + side * 13, 38, 12, 12);
        fill(cr, palette::white);
    }
    eyes(cr, {37, 38}, {63, 38}, 5, true);
    blob(cr, {{46, 48}, {54, 48}, {50, 56}});
    fill(cr, palette::gold);
    // The wings are painted after the body and straddle its sides: their centres are at x 20 and
    // 80 and the body ends at 18 and 82. Negating the tilt with side keeps them symmetrical.
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, 50 + side * 30, 62, 8, 18, side * -10);
        fill(cr, darker(c, 0.15));
    }
}

void butterfly(cairo_t* cr, double w, double h, Colour upper, Colour lower) {
    Box100 box(cr, w, h);
    // Both wings of a side start on the centre line at x 50. The body ellipse, 5 units to either
    // side, is painted later and hides that seam.
    for (double side : {-1.0, 1.0}) {
        blob(cr, {{50, 45}, {50 + side * 30, 12}, {50 + side * 46, 28}, {50 + side * 36, 50}});
        fill(cr, upper);
        blob(cr, {{50, 52}, {50 + side * 34, 58}, {50 + side * 32, 84}, {50 + side * 12, 80}});
        fill(cr, lower);
        ellipse(cr, 50 + side * 28, 32, 6, 6);
        fill(cr, palette::white);
        ellipse(cr, 50 + side * 22, 68, 4, 4);
        fill(cr, palette::gold);
    }
    ellipse(cr, 50, 56, 5, 24);
    fill(cr, palette::plum);
    ellipse(cr, 50, 30, 7, 7);
    fill(cr, palette::plum);
    for (double side : {-1.0, 1.0}) {
        curve(cr, {{50 + side * 3, 24}, {50 + side * 8, 12}, {50 + side * 13, 8}});
        stroke(cr, palette::plum, 1.6);
    }
    eyes(cr, {47.5, 29}, {52.5, 29}, 1.5, false);
}

void bug(cairo_t* cr, double w, double h, Colour shell, bool stripes, bool glow) {
    // The two flags combine. With neither, the shell gets a centre line and spots and there are no
    // wings; stripes gives wings and bands; glow gives a halo, wings and a plain shell. With both
    // set, the halo, wings and bands are drawn.
    Box100 box(cr, w, h);
    if (glow) {
        // The halo keeps one colour and fades its alpha from 0.9 at radius 2 to 0 at radius 40.
        // The ellipse it fills is only 32 high from its centre, so at the top and bottom the halo
        // stops at an alpha of about 0.19.
        cairo_pattern_t* g = cairo_pattern_create_radial(50, 68, 2, 50, 68, 40);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.5, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.5, 0);
        ellipse(cr, 50, 68, 40, 32);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context took its own reference in cairo_set_source, so this drops just the one made
        // here. Without it, each glowing bug would leak a pattern.
        cairo_pattern_destroy(g);
    }
    if (stripes || glow)
        for (double side : {-1.0, 1.0}) {
            ellipse(cr, 50 + side * 20, 38, 16, 10, side * -30);
            fill(cr, rgb(0xffffff, 0.7));
        }
    ellipse(cr, 50, 60, 28, 26);
    shade(cr, shell, 34, 86);
    if (stripes) {
        for (int i = 0; i < 3; ++i) {
            cairo_rectangle(cr, 24, 48 + i * 12, 52, 5);
            setColour(cr, palette::coal);
            cairo_fill(cr);
        }
    } else if (!glow) {
        cairo_move_to(cr, 50, 36);
        cairo_line_to(cr, 50, 86);
        stroke(cr, palette::coal, 1.6);
        // The first element names its type and the bare braces after it are converted to that
        // type. Remove the name and the compiler has nothing to deduce the list from. The tuple
        // lists further down work the same way.
        for (auto [x, y] : {std::pair{38.0, 52.0}, {62.0, 52.0}, {36.0, 70.0}, {64.0, 70.0}, {50.0, 78.0}}) {
            ellipse(cr, x, y, 5, 5);
            setColour(cr, palette::coal);
            cairo_fill(cr);
        }
    }
    ellipse(cr, 50, 30, 16, 13);
    fill(cr, palette::coal);
    for (double side : {-1.0, 1.0}) {
        curve(cr, {{50 + side * 6, 19}, {50 + side * 12, 8}, {50 + side * 18, 6}});
        stroke(cr, palette::coal, 1.8);
    }
    eyes(cr, {44, 29}, {56, 29}, 3, false);
    smile(cr, 50, 35, 5, 1.2);
}

void dragonfly(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    // The upper wings, at y 32, and the lower ones, at y 46, tilt in opposite directions, and side
    // mirrors that across the body. The colour is translucent, so whatever lies behind shows
    // through.
    for (double side : {-1.0, 1.0})
        for (double y : {32.0, 46.0}) {
            ellipse(cr, 50 + side * 24, y, 22, 7, side * (y < 40 ? -10 : 10));
            fill(cr, rgb(0xa9d4f5, 0.7));
        }
    tube(cr, {{50, 36}, {50, 60}, {50, 92}}, {5, 4, 2.5});
    shade(cr, palette::turquoise, 36, 92);
    ellipse(cr, 50, 26, 10, 9);
    fill(cr, palette::turquoise);
    eyes(cr, {46, 25}, {54, 25}, 2.6, false);
}

void caterpillar(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    // Counting down paints the segment nearest the head first, at x 24, and the last one at x 80
    // on top. Centres are 14 apart with a radius of 11, so neighbours overlap by 8, and the sine
    // lifts or lowers each by up to 6.
    for (int i = 4; i >= 0; --i) {
        ellipse(cr, 80 - i * 14, 62 - std::sin(i * 1.1) * 6, 11, 11);
        shade(cr, i % 2 ? palette::leaf : palette::mint, 48, 74);
    }
    ellipse(cr, 16, 52, 14, 14);
    shade(cr, palette::leaf, 38, 66);
    for (double side : {-1.0, 1.0}) {
        curve(cr, {{16 + side * 4, 39}, {16 + side * 8, 30}});
        stroke(cr, palette::plum, 1.6);
    }
    face(cr, 16, 51, 4.5);
}

void snail(cairo_t* cr, double w, double h, Colour shellColour) {
    Box100 box(cr, w, h);
    blob(cr, {{8, 80}, {20, 60}, {34, 70}, {80, 72}, {94, 82}, {20, 84}});
    shade(cr, rgb(0xf3d8b8), 60, 84);
    ellipse(cr, 58, 52, 26, 24);
    shade(cr, shellColour, 28, 76);
    cairo_new_sub_path(cr);
    // The spiral is made of short straight lines. The radius grows from 2 to 21.5, which stays
    // inside the shell's 26 x 24, and the angle reaches 13.65 radians, a little over two turns.
    // More steps would need a smaller growth per step to stay inside.
    for (int i = 0; i < 40; ++i) {
        const double a = i * 0.35, r = 2 + i * 0.5;
        if (i == 0)
            cairo_move_to(cr, 58 + std::cos(a) * r, 52 + std::sin(a) * r);
        else
            cairo_line_to(cr, 58 + std::cos(a) * r, 52 + std::sin(a) * r);
    }
    stroke(cr, darker(shellColour, 0.3), 2);
    for (double x : {14.0, 22.0}) {
        curve(cr, {{x, 64}, {x - 3, 48}});
        stroke(cr, rgb(0xd9b898), 2);
        ellipse(cr, x - 3, 47, 3, 3);
        fill(cr, rgb(0xf3d8b8));
    }
    eyes(cr, {16, 70}, {24, 70}, 2.2, false);
    blush(cr, 28, 76, 3);
}

void frog(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    const Colour g = rgb(0x9ee0a0);
    ellipse(cr, 50, 66, 34, 26);
    shade(cr, g, 40, 92);
    ellipse(cr, 50, 72, 20, 14);
    fill(cr, palette::cream);
    for (double side : {-1.0, 1.0}) {
        // The bulges are centred at x 32 and 68, y 36, the same points given to eyes below, so the
        // two calls have to move together.
        ellipse(cr, 50 + side * 18, 36, 12, 12);
        fill(cr, g);
        ellipse(cr, 50 + side * 30, 90, 12, 5);
        fill(cr, g);
    }
    eyes(cr, {32, 36}, {68, 36}, 5, false);
    smile(cr, 50, 56, 22, 2);
    blush(cr, 30, 58, 5);
    blush(cr, 70, 58, 5);
}

void tortoise(cairo_t* cr, double w, double h, Colour shellColour, bool swimming) {
    Box100 box(cr, w, h);
    const Colour skinC = swimming ? rgb(0xa6e6b8) : rgb(0xd9e8a8);
    for (auto [x, y] : {std::pair{28.0, 78.0}, {72.0, 78.0}}) {
        // Swimming turns the upright 7 x 9 legs into flat 12 x 5 flippers tilted by -20. The tilt
        // isn't mirrored, so both flippers point the same way.
        ellipse(cr, x, y, swimming ? 12 : 7, swimming ? 5 : 9, swimming ? -20 : 0);
        fill(cr, skinC);
    }
    ellipse(cr, 14, 56, 12, 11);
    fill(cr, skinC);
    eyes(cr, {10, 53}, {16, 53}, 2.4, false);
    blush(cr, 16, 60, 3);
    cairo_move_to(cr, 20, 70);
    // A curve with both control points at one height covers three quarters of the distance to
    // them. From y 70 with controls at 30, the top of the shell is at 40. The bell, lid and cap
    // curves further down follow the same rule.
    cairo_curve_to(cr, 22, 30, 80, 30, 84, 70);
    cairo_close_path(cr);
    shade(cr, shellColour, 34, 70);
    for (auto [x, y] : {std::pair{40.0, 52.0}, {60.0, 52.0}, {50.0, 62.0}}) {
        star(cr, x, y, 6, 6, 0.7);
        fill(cr, lighter(shellColour, 0.4));
    }
}

void bat(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    const Colour c = rgb(0xa88fc8);
    // Wings and ears go down before the body, which hides the points where they meet it.
    for (double side : {-1.0, 1.0}) {
        blob(cr, {{50, 45},
                  {50 + side * 30, 28},
                  {50 + side * 48, 40},
                  {50 + side * 38, 50},
                  {50 + side * 30, 60},
                  {50 + side * 18, 56}});
        fill(cr, c);
        blob(cr, {{50 + side * 6, 36}, {50 + side * 14, 20}, {50 + side * 16, 38}});
        fill(cr, c);
    }
    ellipse(cr, 50, 50, 16, 18);
    shade(cr, c, 32, 68);
    face(cr, 50, 46, 5);
}

// ---- Sea animals -----------------------------------------------------------------------

void fish(cairo_t* cr, double w, double h, Colour body, Colour fins, bool stripes) {
    Box100 box(cr, w, h);
    blob(cr, {{70, 50}, {94, 30}, {90, 50}, {94, 70}});
    fill(cr, fins);
    blob(cr, {{40, 30}, {55, 16}, {62, 34}});
    fill(cr, fins);
    ellipse(cr, 44, 52, 34, 24);
    shade(cr, body, 28, 76);
    if (stripes)
        for (double x : {40.0, 60.0}) {
            cairo_rectangle(cr, x - 4, 30, 8, 44);
            setColour(cr, palette::white);
            cairo_fill(cr);
        }
    blob(cr, {{42, 58}, {54, 64}, {44, 70}});
    fill(cr, fins);
    eyes(cr, {24, 46}, {24.1, 46}, 4, false);
    smile(cr, 16, 58, 6, 1.4);
    // The bubbles rise to the left and grow: radius 2 at 10, 36, then 3 at 7, 26, then 4 at 4, 16.
    // The last one touches the left edge of the box, so a fourth would cross it.
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 10 - i * 3, 36 - i * 10, 2 + i, 2 + i);
        stroke(cr, palette::sky, 1);
    }
}

void puffer(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    const Colour c = rgb(0xf4d77a);
    // Twelve spikes, 30 degrees apart, run from radius 30 to 42. The body has radius 34 and is
    // painted over them, so 8 units remain visible. They form one path and are stroked together
    // after the loop.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, 50 + std::cos(a) * 30, 52 + std::sin(a) * 30);
        cairo_line_to(cr, 50 + std::cos(a) * 42, 52 + std::sin(a) * 42);
    }
    stroke(cr, darker(c, 0.2), 3);
    ellipse(cr, 50, 52, 34, 34);
    shade(cr, c, 18, 86);
    ellipse(cr, 50, 62, 20, 14);
    fill(cr, palette::cream);
    face(cr, 50, 48, 8);
}

void jelly(cairo_t* cr, double w, double h, Colour c) {
    Box100 box(cr, w, h);
    // The tentacles start at y 50, above the lower edge of the bell, which is painted afterwards
    // and covers their upper ends.
    for (int i = 0; i < 5; ++i) {
        const double x = 28 + i * 11;
        curve(cr, {{x, 50}, {x + 4, 66}, {x - 3, 80}, {x + 2, 94}});
        stroke(cr, c, 3);
    }
    cairo_move_to(cr, 16, 54);
    cairo_curve_to(cr, 16, 6, 84, 6, 84, 54);
    cairo_curve_to(cr, 70, 60, 30, 60, 16, 54);
    cairo_close_path(cr);
    shade(cr, mix(c, palette::white, 0.2), 14, 56);
    face(cr, 50, 38, 7);
}

void seahorse(cairo_t* cr, double w, double h, Colour c) {
    Box100 box(cr, w, h);
    // In the tube calls here the second list has one width per point. Adding or removing a point
    // means doing the same to the widths.
    tube(cr, {{52, 30}, {60, 50}, {54, 70}, {44, 82}, {52, 92}, {62, 86}}, {10, 13, 10, 6, 4, 3});
    shade(cr, c, 20, 92);
    blob(cr, {{48, 14}, {64, 20}, {60, 36}, {44, 34}});
    fill(cr, c);
    tube(cr, {{46, 26}, {28, 30}}, {5, 4});
    fill(cr, c);
    blob(cr, {{66, 44}, {82, 40}, {78, 56}});
    fill(cr, palette::pink);
    eyes(cr, {52, 24}, {52.1, 24}, 3, true);
    blush(cr, 56, 32, 4);
}

void crab(cairo_t* cr, double w, double h, Colour c) {
    Box100 box(cr, w, h);
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < 3; ++i) {
            // The .0 matters: the braces refuse to turn a computed int into a double, so 66 + i *
            // 6 wouldn't compile. The three legs begin at y 66, 72 and 78.
            curve(cr, {{50 + side * 20, 66.0 + i * 6}, {50 + side * 36, 70.0 + i * 8}, {50 + side * 40, 84.0 + i * 4}});
            stroke(cr, darker(c, 0.2), 3);
        }
        tube(cr, {{50 + side * 22, 56}, {50 + side * 36, 40}}, {4, 4});
        fill(cr, c);
        blob(cr, {{50 + side * 36, 42}, {50 + side * 44, 22}, {50 + side * 40, 34}, {50 + side * 30, 24}});
        fill(cr, c);
        // The stalks end at x 40 and 60, y 34, right behind the eyes drawn at y 32 further down.
        curve(cr, {{50 + side * 8, 48}, {50 + side * 10, 34}});
        stroke(cr, darker(c, 0.2), 2.5);
    }
    ellipse(cr, 50, 64, 28, 20);
    shade(cr, c, 44, 84);
    eyes(cr, {40, 32}, {60, 32}, 4, false);
    smile(cr, 50, 68, 10, 1.6);
    blush(cr, 34, 68, 4);
    blush(cr, 66, 68, 4);
}

void whale(cairo_t* cr, double w, double h, Colour c, bool dolphin) {
    Box100 box(cr, w, h);
    // The dolphin is a complete drawing of its own and returns before the whale starts. Its back
    // fin and tail come before the body, while the snout, belly and side fin lie on top of it.
    if (dolphin) {
        blob(cr, {{52, 34}, {62, 26}, {64, 38}});
        fill(cr, c);
        blob(cr, {{78, 52}, {96, 40}, {92, 56}, {96, 70}});
        fill(cr, c);
        blob(cr, {{22, 52}, {36, 36}, {60, 34}, {82, 50}, {70, 68}, {40, 72}, {24, 66}});
        shade(cr, c, 34, 72);
        ellipse(cr, 14, 60, 11, 6);
        fill(cr, c);
        blob(cr, {{24, 62}, {50, 62}, {62, 66}, {40, 71}});
        fill(cr, palette::cream);
        blob(cr, {{46, 62}, {56, 76}, {60, 64}});
        fill(cr, c);
        eyes(cr, {32, 50}, {32.1, 50}, 3.4, true);
        blush(cr, 36, 58, 4);
        smile(cr, 12, 62, 7, 1.4);
        return;
    }
    blob(cr, {{10, 60}, {26, 32}, {62, 30}, {78, 52}, {92, 36}, {94, 62}, {74, 72}, {30, 80}});
    shade(cr, c, 30, 80);
    blob(cr, {{16, 64}, {60, 68}, {40, 78}});
    fill(cr, lighter(c, 0.6));
    curve(cr, {{40, 28}, {38, 16}, {32, 10}});
    stroke(cr, palette::sky, 2.5);
    curve(cr, {{40, 28}, {44, 16}, {50, 10}});
    stroke(cr, palette::sky, 2.5);
    eyes(cr, {30, 52}, {30.1, 52}, 3.4, false);
    smile(cr, 20, 62, 8, 1.6);
    blush(cr, 36, 60, 4);
}

void ray(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    blob(cr, {{50, 24}, {92, 50}, {60, 60}, {50, 70}, {40, 60}, {8, 50}});
    shade(cr, palette::lilac, 24, 70);
    curve(cr, {{50, 68}, {54, 84}, {46, 96}});
    stroke(cr, palette::lilac, 3);
    face(cr, 50, 46, 5);
}

void octopus(cairo_t* cr, double w, double h, Colour c) {
    Box100 box(cr, w, h);
    for (int i = 0; i < 6; ++i) {
        // Six arms spaced 10.4 apart run from x 24 to 76, which is symmetrical about 50. The first
        // three bend left and the others right, so a different count needs a new spacing and a new
        // split.
        const double x = 24 + i * 10.4;
        tube(cr, {{x, 58}, {x + (i < 3 ? -6 : 6), 76}, {x + (i < 3 ? -2 : 2), 90}}, {5, 4, 2.5});
        fill(cr, c);
    }
    ellipse(cr, 50, 44, 28, 28);
    shade(cr, c, 16, 72);
    face(cr, 50, 46, 7);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 38 + i * 12, 26 + (i % 2) * 4, 3, 3);
        fill(cr, lighter(c, 0.5));
    }
}

void seal(cairo_t* cr, double w, double h, Colour c, bool otter) {
    Box100 box(cr, w, h);
    blob(cr, {{20, 86}, {30, 50}, {50, 40}, {74, 54}, {94, 80}, {70, 76}, {50, 90}});
    shade(cr, c, 40, 90);
    ellipse(cr, 40, 38, 20, 18);
    shade(cr, c, 20, 56);
    // The flag swaps one detail for another: true adds two round ears, false puts a pink ball by
    // the head at the end.
    if (otter)
        for (double side : {-1.0, 1.0}) {
            ellipse(cr, 40 + side * 16, 24, 5, 5);
            fill(cr, c);
        }
    ellipse(cr, 40, 46, 9, 6);
    fill(cr, lighter(c, 0.5));
    ellipse(cr, 40, 43, 2.6, 2);
    setColour(cr, palette::coal);
    cairo_fill(cr);
    face(cr, 40, 36, 6);
    if (!otter) {
        ellipse(cr, 60, 24, 8, 8);
        fill(cr, palette::pink);
    }
}

void penguin(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    ellipse(cr, 50, 56, 28, 36);
    shade(cr, palette::navy, 20, 92);
    ellipse(cr, 50, 62, 19, 28);
    fill(cr, palette::white);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, 50 + side * 28, 60, 7, 16, side * -25);
        fill(cr, palette::navy);
    }
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, 50 + side * 10, 93, 8, 4);
        fill(cr, palette::gold);
    }
    blob(cr, {{45, 40}, {55, 40}, {50, 48}});
    fill(cr, palette::gold);
    eyes(cr, {43, 33}, {57, 33}, 3, false);
    blush(cr, 38, 44, 4);
    blush(cr, 62, 44, 4);
}

void urchin(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    for (int i = 0; i < 18; ++i) {
        // Dividing by 17 puts the first of the 18 spines at pi and the last at two pi, so the fan
        // covers the upper half with both ends included.
        const double a = kPi + i * kPi / 17;
        cairo_move_to(cr, 50 + std::cos(a) * 26, 70 + std::sin(a) * 26);
        cairo_line_to(cr, 50 + std::cos(a) * 44, 70 + std::sin(a) * 44);
    }
    stroke(cr, palette::berry, 2.6);
    ellipse(cr, 50, 70, 30, 22);
    shade(cr, palette::lilac, 48, 92);
    face(cr, 50, 70, 6);
}

void manatee(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    const Colour c = rgb(0xb8b4d8);
    blob(cr, {{14, 54}, {40, 34}, {72, 40}, {86, 56}, {96, 46}, {96, 74}, {80, 70}, {50, 74}, {22, 70}});
    shade(cr, c, 34, 74);
    ellipse(cr, 22, 60, 13, 10);
    fill(cr, lighter(c, 0.4));
    ellipse(cr, 46, 72, 10, 5, 30);
    fill(cr, c);
    eyes(cr, {28, 48}, {36, 48}, 2.6, false);
    blush(cr, 38, 56, 4);
}

// ---- Things -----------------------------------------------------------------------------

void shell(cairo_t* cr, double w, double h, Colour c) {
    Box100 box(cr, w, h);
    cairo_move_to(cr, 50, 88);
    cairo_curve_to(cr, 0, 70, 10, 14, 50, 14);
    cairo_curve_to(cr, 90, 14, 100, 70, 50, 88);
    cairo_close_path(cr);
    shade(cr, c, 14, 88);
    // Seven ribs fan out from one point to x 14 through 86. The outer ones stop lower, at y 38
    // against 20 in the middle, to follow the rounded edge. The small blob painted next hides the
    // point where they meet.
    for (int k = -3; k <= 3; ++k) {
        cairo_move_to(cr, 50, 86);
        cairo_line_to(cr, 50 + k * 12, 20 + std::abs(k) * 6);
    }
    stroke(cr, darker(c, 0.2), 1.6);
    blob(cr, {{40, 84}, {50, 94}, {60, 84}});
    fill(cr, c);
    gloss(cr, 36, 32, 8, 4);
}

void starfish(cairo_t* cr, double w, double h, Colour c) {
    Box100 box(cr, w, h);
    star(cr, 50, 54, 44, 5, 0.48, 8);
    shade(cr, c, 10, 96);
    for (int i = 0; i < 5; ++i) {
        // The 0.14 radians are 8 degrees, matching the last argument of star above, so the dots
        // lie along the arms. Change both together.
        const double a = -kPi / 2 + i * 2 * kPi / 5 + 0.14;
        ellipse(cr, 50 + std::cos(a) * 24, 54 + std::sin(a) * 24, 2.5, 2.5);
        fill(cr, lighter(c, 0.5));
    }
    face(cr, 50, 52, 5);
}

void coral(cairo_t* cr, double w, double h, Colour c) {
    Box100 box(cr, w, h);
    tube(cr, {{50, 96}, {50, 60}, {40, 36}, {32, 14}}, {8, 7, 5, 4});
    fill(cr, c);
    tube(cr, {{50, 66}, {66, 44}, {70, 20}}, {6, 5, 4});
    fill(cr, c);
    tube(cr, {{44, 46}, {24, 40}, {16, 26}}, {4, 3.5, 3});
    fill(cr, c);
    tube(cr, {{62, 50}, {82, 46}, {88, 34}}, {4, 3.5, 3});
    fill(cr, c);
    // Each knob sits 2 units above the end of a branch, such as 70, 18 over 70, 20, so it has to
    // move with that branch.
    for (auto [x, y] : {std::pair{32.0, 12.0}, {70.0, 18.0}, {16.0, 24.0}, {88.0, 32.0}}) {
        ellipse(cr, x, y, 4, 4);
        fill(cr, lighter(c, 0.5));
    }
}

void seaweed(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    for (int i = 0; i < 3; ++i) {
        const double x = 32 + i * 18;
        tube(cr, {{x, 96}, {x - 8, 70}, {x + 6, 44}, {x - 4, 14.0 + i * 6}}, {6, 6, 5, 3});
        shade(cr, i == 1 ? palette::leaf : palette::mint, 14, 96);
    }
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 76, 20 + i * 12, 2 + i, 2 + i);
        stroke(cr, palette::sky, 1.2);
    }
}

void chest(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    const Colour wood = rgb(0xd9a06e);
    cairo_move_to(cr, 12, 44);
    cairo_curve_to(cr, 14, 16, 86, 16, 88, 44);
    cairo_close_path(cr);
    shade(cr, wood, 18, 44);
    cairo_rectangle(cr, 12, 44, 76, 42);
    shade(cr, wood, 44, 86);
    // The bands run from y 20 to 86, across lid and box alike, so they come after both.
    for (double x : {24.0, 76.0}) {
        cairo_rectangle(cr, x - 4, 20, 8, 66);
        fill(cr, palette::gold);
    }
    cairo_rectangle(cr, 44, 40, 12, 14);
    fill(cr, palette::gold);
    for (auto [x, y, c] :
         {std::tuple{34.0, 20.0, palette::pink}, {50.0, 14.0, palette::turquoise}, {64.0, 22.0, palette::lilac}})
        gem(cr, x, y, 7, c);
    for (int i = 0; i < 4; ++i) sparkle(cr, 20 + i * 22, 8 + (i % 2) * 6, 5, palette::gold);
}

void anchor(cairo_t* cr, double w, double h, Colour c) {
    Box100 box(cr, w, h);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 16, 8, 0, 2 * kPi);
    stroke(cr, darker(c, 0.2), 5);
    cairo_move_to(cr, 50, 24);
    cairo_line_to(cr, 50, 86);
    cairo_move_to(cr, 32, 36);
    cairo_line_to(cr, 68, 36);
    // The shaft and crossbar are drawn twice: 8 wide in a darker tone here, then 5 wide in the
    // plain colour, which leaves a rim of 1.5 on both sides. The hook gets the same treatment.
    stroke(cr, darker(c, 0.2), 8);
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen because y points down, so this arc passes through the bottom
    // at y 88 and its ends turn up at both sides.
    cairo_arc(cr, 50, 58, 30, 0.25, kPi - 0.25);
    stroke(cr, darker(c, 0.2), 8);
    cairo_move_to(cr, 50, 24);
    cairo_line_to(cr, 50, 86);
    cairo_move_to(cr, 32, 36);
    cairo_line_to(cr, 68, 36);
    stroke(cr, c, 5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 58, 30, 0.25, kPi - 0.25);
    stroke(cr, c, 5);
}

void bottle(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    // The bottle is drawn around its own origin, placed at 50, 54 and turned about 29 degrees
    // anticlockwise. Its coordinates are therefore relative to that point, and the restore at the
    // end undoes the turn.
    cairo_save(cr);
    cairo_translate(cr, 50, 54);
    cairo_rotate(cr, -0.5);
    blob(cr, {{-16, -20}, {-6, -26}, {-6, -40}, {6, -40}, {6, -26}, {16, -20}, {18, 34}, {-18, 34}});
    fill(cr, rgb(0xbfeee8, 0.8));
    cairo_rectangle(cr, -7, -48, 14, 10);
    fill(cr, rgb(0xd9a06e));
    cairo_rectangle(cr, -10, -6, 20, 26);
    fill(cr, palette::cream);
    heart(cr, 0, 6, 5);
    fill(cr, palette::pink);
    cairo_restore(cr);
}

void crown(cairo_t* cr, double w, double h, Colour c, bool pearlsOn) {
    Box100 box(cr, w, h);
    cairo_move_to(cr, 14, 80);
    cairo_line_to(cr, 10, 30);
    cairo_line_to(cr, 30, 52);
    cairo_line_to(cr, 50, 20);
    cairo_line_to(cr, 70, 52);
    cairo_line_to(cr, 90, 30);
    cairo_line_to(cr, 86, 80);
    cairo_close_path(cr);
    shade(cr, c, 20, 80);
    gem(cr, 50, 62, 9, palette::pink);
    gem(cr, 28, 66, 6, palette::turquoise);
    gem(cr, 72, 66, 6, palette::turquoise);
    // The pearls sit 2 units above the three tips, at y 18 in the middle and 28 at the sides.
    // Comparing x with 50 is exact because it comes straight from the literal list.
    if (pearlsOn)
        for (double x : {10.0, 50.0, 90.0}) pearl(cr, x, x == 50 ? 18 : 28, 5);
}

void mirror(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    tube(cr, {{50, 62}, {50, 94}}, {6, 5});
    fill(cr, palette::gold);
    ellipse(cr, 50, 38, 28, 32);
    fill(cr, palette::pink);
    ellipse(cr, 50, 38, 20, 24);
    fill(cr, palette::sky);
    gloss(cr, 42, 28, 7, 3, 0.9);
    pearl(cr, 50, 6, 5);
}

void pearls(cairo_t* cr, double w, double h, bool necklace) {
    Box100 box(cr, w, h);
    if (!necklace) {
        // The shell opens a box of its own inside this one. Passing 100 x 100 gives it a scale of
        // 1 and no shift, so both drawings share coordinates. With w and h, a 200 x 200 picture
        // would be scaled twice, to 4 instead of 2.
        shell(cr, 100, 100, palette::pink);
        pearl(cr, 50, 60, 16);
        return;
    }
    for (int i = 0; i <= 14; ++i) {
        // Fifteen pearls hang in an arc from 18 to 162 degrees. Subtracting the cosine makes them
        // run from left to right: the first is near 14, 45 and the middle one is at 50, 80, just
        // above the heart.
        const double a = kPi * 0.1 + i * kPi * 0.8 / 14;
        pearl(cr, 50 - std::cos(a) * 38, 30 + std::sin(a) * 50, 6);
    }
    heart(cr, 50, 86, 8);
    fill(cr, palette::pink);
}

void map(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    blob(cr, {{12, 20}, {50, 14}, {88, 20}, {86, 80}, {50, 86}, {14, 80}});
    shade(cr, palette::cream, 14, 86);
    curve(cr, {{24, 70}, {40, 56}, {36, 40}, {58, 40}, {70, 30}});
    setColour(cr, palette::rose);
    const double dash[] = {4, 4};
    // The pattern is 4 on and 4 off in box units. The round caps add half the line width at both
    // ends, so a dash looks 6.5 long and a gap 1.5.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A count of zero brings back solid lines. The stroke helper doesn't touch the dash setting,
    // so without this the cross below would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_move_to(cr, 66, 24);
    cairo_line_to(cr, 78, 36);
    cairo_move_to(cr, 78, 24);
    cairo_line_to(cr, 66, 36);
    stroke(cr, palette::berry, 3.5);
    ellipse(cr, 30, 36, 8, 6);
    fill(cr, palette::leaf);
}

void lily(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    // Starting at the centre is deliberate: cairo_arc joins the current point to the start of the
    // arc, and closing the path returns there. The result is a round leaf with a notch of 0.4
    // radians on its right.
    cairo_move_to(cr, 50, 70);
    cairo_arc(cr, 50, 70, 40, 0.2, 2 * kPi - 0.2);
    cairo_close_path(cr);
    fill(cr, palette::leaf);
    for (int i = 0; i < 7; ++i) {
        const double a = kPi + i * kPi / 6;
        // The petal's long axis is horizontal, so turning it by its own angle, converted to
        // degrees, makes it point away from the centre.
        ellipse(cr, 50 + std::cos(a) * 12, 50 + std::sin(a) * 12, 11, 6, a * 180 / kPi);
        fill(cr, palette::pink);
    }
    ellipse(cr, 50, 52, 7, 5);
    fill(cr, palette::gold);
}

void sandDollar(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    ellipse(cr, 50, 50, 40, 40);
    shade(cr, rgb(0xf5e2c8), 10, 90);
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        // Here the long axis is vertical, hence the extra 90. The first mark, at -90 degrees, ends
        // up with no turn and stands upright at 50, 32.
        ellipse(cr, 50 + std::cos(a) * 18, 50 + std::sin(a) * 18, 4, 10, a * 180 / kPi + 90);
        fill(cr, rgb(0xe8c8a8));
    }
}

void bubbles(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    for (auto [x, y, r] : {std::tuple{40.0, 66.0, 22.0}, {70.0, 36.0, 14.0}, {30.0, 24.0, 10.0}, {72.0, 78.0, 8.0}}) {
        ellipse(cr, x, y, r, r);
        setColour(cr, rgb(0xa9d4f5, 0.35));
        // Preserving the path lets the same circle be stroked next; a plain cairo_fill would clear
        // it and leave no outline.
        cairo_fill_preserve(cr);
        stroke(cr, palette::sky, 2);
        gloss(cr, x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.15, 0.9);
    }
}

void rainbow(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    const Colour bands[] = {palette::pink, palette::peach, palette::gold, palette::mint, palette::sky, palette::lilac};
    // The radii go from 42 down to 17 in steps of 5, and a width of 5.5 makes neighbouring bands
    // overlap by half a unit so no gap shows. The count must match the number of colours in the
    // array.
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 70, 42 - i * 5, kPi, 2 * kPi);
        stroke(cr, bands[i], 5.5);
    }
    for (double x : {12.0, 88.0}) {
        for (int k = -1; k <= 1; ++k) {
            ellipse(cr, x + k * 8, 72 - std::abs(k) * 2, 9, 8);
            fill(cr, palette::white);
        }
    }
}

void cloud(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    blob(cr, {{12, 66}, {18, 48}, {34, 46}, {42, 30}, {62, 30}, {70, 44}, {86, 46}, {90, 66}, {50, 72}});
    shade(cr, palette::white, 30, 72);
    face(cr, 50, 52, 6);
}

void bigStar(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    star(cr, 50, 54, 44, 5, 0.5);
    shade(cr, palette::gold, 10, 96);
    face(cr, 50, 54, 6);
}

void bigHeart(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    heart(cr, 50, 50, 44);
    shade(cr, palette::pink, 10, 90);
    gloss(cr, 30, 30, 8, 4);
}

void moon(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    crescent(cr, 50, 50, 40, 68, 40, 34);
    shade(cr, rgb(0xfbe7a0), 10, 90);
    eyes(cr, {26, 48}, {26.1, 48}, 3, true);
    blush(cr, 28, 60, 5);
    sparkle(cr, 80, 78, 8, palette::gold);
}

void bloom(cairo_t* cr, double w, double h, Colour c, bool tulip) {
    Box100 box(cr, w, h);
    tube(cr, {{50, 96}, {52, 60}, {50, 40}}, {3, 3, 3});
    fill(cr, palette::leaf);
    ellipse(cr, 38, 74, 12, 5, -30);
    fill(cr, palette::leaf);
    if (tulip) {
        blob(cr, {{30, 26}, {40, 36}, {50, 18}, {60, 36}, {70, 26}, {68, 48}, {50, 56}, {32, 48}});
        shade(cr, c, 18, 56);
    } else {
        flower(cr, 50, 34, 30, c, 6);
    }
}

void mushroom(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    // The stem begins at y 50 and the cap, painted over it, ends at 54, which hides the join.
    blob(cr, {{40, 50}, {60, 50}, {64, 90}, {36, 90}});
    shade(cr, palette::cream, 50, 90);
    cairo_move_to(cr, 8, 54);
    cairo_curve_to(cr, 10, 6, 90, 6, 92, 54);
    cairo_close_path(cr);
    shade(cr, rgb(0xf08a94), 10, 54);
    for (auto [x, y, r] : {std::tuple{30.0, 34.0, 6.0}, {54.0, 22.0, 7.0}, {72.0, 40.0, 5.0}}) {
        ellipse(cr, x, y, r, r);
        fill(cr, palette::white);
    }
    face(cr, 50, 68, 5);
}

void acorn(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    ellipse(cr, 50, 62, 24, 28);
    shade(cr, rgb(0xe3b27a), 34, 90);
    cairo_move_to(cr, 22, 46);
    cairo_curve_to(cr, 22, 18, 78, 18, 78, 46);
    cairo_close_path(cr);
    shade(cr, rgb(0xa87850), 20, 46);
    tube(cr, {{50, 22}, {54, 10}}, {3, 2.5});
    fill(cr, rgb(0xa87850));
    face(cr, 50, 62, 5);
}

void apple(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    blob(cr, {{50, 28}, {78, 22}, {88, 52}, {70, 88}, {50, 82}, {30, 88}, {12, 52}, {22, 22}});
    shade(cr, rgb(0xf08a94), 22, 88);
    tube(cr, {{50, 28}, {54, 12}}, {2.5, 2});
    fill(cr, palette::brown);
    ellipse(cr, 64, 14, 10, 5, -20);
    fill(cr, palette::leaf);
    gloss(cr, 32, 40, 7, 4);
}

void carrot(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    for (int k = -1; k <= 1; ++k) {
        ellipse(cr, 50 + k * 8, 16, 5, 14, k * 20);
        fill(cr, palette::leaf);
    }
    blob(cr, {{34, 30}, {66, 30}, {54, 92}, {46, 92}});
    shade(cr, rgb(0xffb070), 30, 92);
    // The root marks step down by 14 and right by 2. They are separate lines in one path, drawn by
    // the single stroke after the loop.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 40 + i * 2, 44 + i * 14);
        cairo_line_to(cr, 50 + i * 2, 46 + i * 14);
    }
    stroke(cr, darker(rgb(0xffb070), 0.2), 1.6);
}

void horseshoe(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    cairo_new_sub_path(cr);
    // Going the negative way takes the long route over the top, 1.3 pi in total, and leaves the
    // opening at the bottom. A plain cairo_arc with the same angles would draw just the short
    // lower piece.
    cairo_arc_negative(cr, 50, 44, 30, kPi * 0.15, kPi * 0.85);
    stroke(cr, darker(palette::gold, 0.25), 16);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 50, 44, 30, kPi * 0.15, kPi * 0.85);
    stroke(cr, palette::gold, 11);
    for (int i = 0; i < 5; ++i) {
        const double a = kPi * (1.05 + i * 0.22);
        ellipse(cr, 50 + std::cos(a) * 30, 44 + std::sin(a) * 30, 2, 2);
        setColour(cr, palette::white);
        cairo_fill(cr);
    }
    sparkle(cr, 80, 80, 8, palette::gold);
}

void ribbon(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    for (double side : {-1.0, 1.0}) {
        blob(cr, {{50, 40}, {50 + side * 40, 18}, {50 + side * 42, 58}});
        shade(cr, palette::pink, 18, 58);
        blob(cr, {{50 + side * 4, 44}, {50 + side * 24, 90}, {50 + side * 12, 86}, {50 + side * 2, 50}});
        fill(cr, palette::rose);
    }
    ellipse(cr, 50, 40, 9, 11);
    fill(cr, palette::rose);
}

void crystal(cairo_t* cr, double w, double h, Colour c) {
    Box100 box(cr, w, h);
    // The third value is half the width, so the middle crystal spans x 34 to 66. It comes last
    // because it stands in front of the two side ones, which it overlaps by 10 and 6 units.
    for (auto [x, top, wd] : {std::tuple{32.0, 30.0, 12.0}, {68.0, 34.0, 12.0}, {50.0, 10.0, 16.0}}) {
        cairo_move_to(cr, x - wd, 90);
        cairo_line_to(cr, x - wd, top + 14);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + wd, top + 14);
        cairo_line_to(cr, x + wd, 90);
        cairo_close_path(cr);
        shade(cr, c, top, 90);
        gloss(cr, x - wd * 0.4, top + 24, wd * 0.2, 6, 0.6);
    }
}

void lollipop(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    tube(cr, {{50, 60}, {50, 96}}, {3, 3});
    fill(cr, palette::white);
    ellipse(cr, 50, 36, 30, 30);
    fill(cr, palette::pink);
    cairo_new_sub_path(cr);
    for (int i = 0; i < 60; ++i) {
        // The radius starts at 0 and ends at 26.55. With half the line width of 4 added, the swirl
        // stays inside the disc of radius 30. Turns are about 9.4 apart, leaving some 5.4 of pink
        // between the white lines.
        const double a = i * 0.3, r = i * 0.45;
        if (i == 0)
            cairo_move_to(cr, 50, 36);
        else
            cairo_line_to(cr, 50 + std::cos(a) * r, 36 + std::sin(a) * r);
    }
    stroke(cr, palette::white, 4);
}

void lantern(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    cairo_pattern_t* g = cairo_pattern_create_radial(50, 54, 4, 50, 54, 46);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.93, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.93, 0.6, 0);
    // The ellipse has the same radius, 46, as the outer end of the gradient, so the light has
    // faded to nothing where the shape stops and no edge shows.
    ellipse(cr, 50, 54, 46, 46);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 16, 8, kPi, 2 * kPi);
    stroke(cr, palette::gold, 3);
    ellipse(cr, 50, 54, 22, 30);
    shade(cr, palette::peach, 24, 84);
    // Both control points of a rib lie at 22 from the centre, so the outer ribs bulge to 19.5 at
    // mid height, inside the lantern's 22, and the middle one is straight. Their ends are at y 26
    // and 82, where the gold caps painted next begin.
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, 50 + k * 12, 26);
        cairo_curve_to(cr, 50 + k * 22, 54, 50 + k * 22, 54, 50 + k * 12, 82);
    }
    stroke(cr, palette::rose, 1.5);
    cairo_rectangle(cr, 38, 20, 24, 6);
    fill(cr, palette::gold);
    cairo_rectangle(cr, 40, 82, 20, 6);
    fill(cr, palette::gold);
}

void wand(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    cairo_move_to(cr, 20, 90);
    cairo_line_to(cr, 60, 40);
    stroke(cr, darker(palette::gold, 0.3), 7);
    // The line is built again because the first stroke cleared it. The dark line is 7 wide and
    // this one 4, which leaves a rim of 1.5 on both sides.
    cairo_move_to(cr, 20, 90);
    cairo_line_to(cr, 60, 40);
    stroke(cr, palette::gold, 4);
    star(cr, 66, 32, 22, 5, 0.48, 15);
    shade(cr, palette::gold, 10, 54);
    for (auto [x, y] : {std::pair{30.0, 30.0}, {88.0, 20.0}, {86.0, 60.0}}) sparkle(cr, x, y, 7, palette::lilac);
}

void dewdrop(cairo_t* cr, double w, double h) {
    Box100 box(cr, w, h);
    // A small drop on a leaf, with room around it: the shelf shows it larger than others.
    ellipse(cr, 50, 62, 24, 12, -15);
    fill(cr, palette::leaf);
    // The drop is symmetrical about x 50: it falls from the tip to 58, 57, crosses under to 42, 57
    // and climbs back. Its fill is translucent, so the leaf painted before it shows through the
    // lower part.
    cairo_move_to(cr, 50, 34);
    cairo_curve_to(cr, 60, 46, 62, 52, 58, 57);
    cairo_curve_to(cr, 54, 62, 46, 62, 42, 57);
    cairo_curve_to(cr, 38, 52, 40, 46, 50, 34);
    cairo_close_path(cr);
    setColour(cr, rgb(0xbfe8ff, 0.75));
    cairo_fill_preserve(cr);
    stroke(cr, palette::sky, 1.4);
    gloss(cr, 47, 48, 2.5, 1.5, 0.9);
}

}  // namespace assetgen::characters::critters
