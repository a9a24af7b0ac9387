// The sixteen scene pictures of the dress-up world (1536 × 899) and their small copies.
// Every scene draws the feature its sparkles glitter on exactly where the sparkle rows
// put them (offsets from the picture's centre, in picture pixels), and keeps the left
// part calm, where the figure stands.
#include <cmath>
#include <functional>
#include <string>

#include "app/data/tables/scenes.h"
#include "world/scenery.h"
#include "world/style.h"
#include "world/world.h"

namespace assetgen::world {

namespace {

using namespace style;
using namespace scenery;

// Each scene is a plain function that paints back to front in this fixed 1536 × 899 space, so a
// later call covers an earlier one. addScenes wraps the function in a scale for the output size,
// and scenes therefore never need to know how large they are rendered. Literal coordinates such as
// 1010 assume these values too, not just the points made by at().
constexpr double W = 1536, H = 899;
constexpr double kPi = 3.14159265358979323846;

// A point given as an offset from the picture's centre, as the sparkle rows give them.
struct At {
    // Once built by at(), the two numbers are absolute picture pixels with y growing downwards, no
    // longer offsets.
    double x, y;
};
// The centre is (768, 449.5), so at(-735, -75) gives (33, 374.5).
constexpr At at(double dx, double dy) { return {W / 2 + dx, H / 2 + dy}; }

// Land ---------------------------------------------------------------------------------

// A curtain of glowing fairy lights hanging from a tree at the picture's edge.
void fairyLightTree(cairo_t* cr, At lights, bool left) {
    // The trunk stands 20 px nearer the picture's edge than the lights: lights at x 33 put it at
    // 13, lights at x 1503 put it at 1523.
    const double trunkX = left ? lights.x - 20 : lights.x + 20;
    roundTree(cr, trunkX, 700, 620, pal::green);
    // Five strands 22 px apart make a curtain 88 px wide.
    for (int s = -2; s <= 2; ++s) {
        const double x = lights.x + s * 22;
        cairo_new_path(cr);
        cairo_move_to(cr, x, lights.y - 190);
        // Strands shorten by 30 px per step from the middle, so the outermost end 60 px higher
        // than the centre one.
        cairo_line_to(cr, x, lights.y + 170 - std::abs(s) * 30);
        setColor(cr, withAlpha(pal::greenDeep, 0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // In C++ -1 % 2 is -1, so the strand left of the middle starts its orbs 18 px higher and
        // the one right of it 18 px lower, while the even strands are not shifted. The highest
        // start, lights.y - 188, is still on the string, which begins at -190. The limit stops 10
        // px short of the string's end.
        for (double y = lights.y - 170 + (s % 2) * 18; y < lights.y + 160 - std::abs(s) * 30; y += 36)
            lightOrb(cr, x, y, 6, pal::goldPale);
    }
}

void scene1(cairo_t* cr) {
    sky(cr, W, H, Sky::Day);
    sun(cr, 1180, 130, 60);
    // The 11 is the random seed. Seeds are numbered after their scene (11 and 12 here, 21 and 22
    // in scene2), and no two scenes pass the same one.
    clouds(cr, W, H, 5, 11);
    hills(cr, W, H, 470, 30, 1.2, 0.5, pal::mint);
    castle(cr, 1010, 470, 0.45, false);
    hills(cr, W, H, 560, 24, 1.8, 2.0, shade(pal::mint, 0.92));
    fairyLightTree(cr, at(-735, -75), true);
    fairyLightTree(cr, at(735, -145), false);
    hills(cr, W, H, 690, 14, 2.2, 1.0, pal::green);
    // The strip starts at x 500, which leaves the ground on the left without flowers.
    meadowFlowers(cr, 500, 700, 1000, 190, 90, 12);
}

void scene2(cairo_t* cr) {
    sky(cr, W, H, Sky::Dusk);
    // Passing 300 instead of H limits the stars to the upper third, above the land.
    stars(cr, W, 300, 30, 21);
    hills(cr, W, H, 520, 26, 1.4, 1.2, shade(pal::lilac, 0.9));
    for (double x : {60.0, 260.0, 620.0, 1100.0, 1300.0, 1480.0})
        pineTree(cr, x, 640, 380, shade(pal::turquoiseDeep, 0.85));
    // x 413 is the same column as the firefly at(-355, -350), so the two must move together.
    roundTree(cr, 413, 600, 640, shade(pal::green, 0.8));
    // x 1418 equals at(650, -210).x: the lantern below hangs from this tree. Its crown tops out at
    // 640 - 520 = 120, just above the start of the cord at 129.5.
    roundTree(cr, 1418, 640, 520, shade(pal::green, 0.85));
    hills(cr, W, H, 640, 20, 2.0, 0.3, shade(pal::green, 0.85));
    // Glowing points: fireflies and a lantern, where the sparkles sit.
    for (At p : {at(-315, -50), at(-645, -160), at(190, 20), at(-355, -350)}) lightOrb(cr, p.x, p.y, 14, pal::goldPale);
    const At hanging = at(650, -210);
    cairo_new_path(cr);
    cairo_move_to(cr, hanging.x, hanging.y - 110);
    // The cord stops 30 px above the lantern's centre, half of its size of 60.
    cairo_line_to(cr, hanging.x, hanging.y - 30);
    setColor(cr, pal::brownDeep);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    lantern(cr, hanging.x, hanging.y, 60, pal::pink);
    for (double x : {820.0, 900.0, 1240.0}) {  // glowing toadstools
        roundedRect(cr, x - 8, 700, 16, 40, 6);
        fillSoft(cr, pal::cream, 2);
        cairo_new_path(cr);
        // Cairo's angles run clockwise on screen, so π to 2π traces the upper half circle. Closing
        // the path then draws the flat underside at y 705, which overlaps the stem's top by 5 px.
        cairo_arc(cr, x, 705, 30, kPi, 2 * kPi);
        cairo_close_path(cr);
        fillSoft(cr, pal::pink, 3);
        glow(cr, x, 700, 60, withAlpha(pal::pinkPale, 0.35));
    }
    meadowFlowers(cr, 560, 760, 950, 130, 50, 22);
}

void scene3(cairo_t* cr) {
    sky(cr, W, H, Sky::Day);
    clouds(cr, W, H, 4, 31);
    // Two snowy peaks at the top left, where the mountain sparkles glitter.
    const At big = at(-615, -340), small = at(-425, -290);
    // The sparkle point is the middle of the glitter, not the summit, so the peak is raised above
    // it: 109.5 - 115 = -5.5, just over the top edge. The mountain mask likewise has its tip about
    // 100 of its 256 units above its centre.
    mountain(cr, big.x, big.y - 115, 560, 330, pal::stone, true);
    mountain(cr, small.x, small.y - 95, 560, 250, shade(pal::stone, 0.95), true);
    mountain(cr, 1250, 230, 560, 300, shade(pal::lilac, 1.1), true);
    hills(cr, W, H, 540, 26, 1.3, 0.8, pal::mint);
    pond(cr, 1050, 640, 220, 45, false);
    for (double x : {1300.0, 1380.0, 1460.0}) pineTree(cr, x, 620, 200, pal::greenDeep);
    hills(cr, W, H, 700, 16, 2.0, 2.4, pal::green);
    meadowFlowers(cr, 520, 720, 1000, 170, 70, 32);
}

void scene4(cairo_t* cr) {
    sky(cr, W, H, Sky::Day);
    sun(cr, 640, 110, 50);
    clouds(cr, W, H, 3, 41);
    const At wide = at(250, -235), ridge = at(460, -105), left = at(-660, 20);
    // The lift from sparkle point to peak is set for each mountain separately. Here 214.5 - 120
    // puts the summit at y 94.5.
    mountain(cr, wide.x, wide.y - 120, 600, 430, pal::stone, true);
    mountain(cr, ridge.x, ridge.y - 62, 620, 280, shade(pal::lilac, 1.05), true);
    mountain(cr, left.x, left.y - 175, 660, 310, shade(pal::stone, 0.94), true);
    hills(cr, W, H, 600, 28, 1.1, 2.2, pal::mint);
    for (double x : {900.0, 980.0, 1320.0}) roundTree(cr, x, 660, 170, pal::green);
    hills(cr, W, H, 720, 14, 2.4, 0.4, pal::green);
    meadowFlowers(cr, 500, 740, 1030, 150, 60, 42);
}

void scene5(cairo_t* cr) {
    sky(cr, W, H, Sky::Day);
    // The pink tint is fully transparent at the top and strongest at the bottom. It comes before
    // the clouds so that they keep their own colour.
    verticalGradient(cr, 0, 0, W, H, {{0, withAlpha(pal::pinkPale, 0.0)}, {1, withAlpha(pal::pink, 0.35)}});
    clouds(cr, W, H, 3, 51);
    // This mountain must precede the crystals: their tips lie at x 323 to 593, around its peak at
    // 470, and they stand on its slopes.
    mountain(cr, 470, 120, 640, 420, shade(pal::lilac, 1.08), false);
    // Crystal spires at the tips where the six sparkles glitter.
    const At tips[] = {at(-300, -400), at(-365, -280), at(-175, -220), at(-445, -185), at(-390, -175), at(-235, -150)};
    for (At t : tips) crystal(cr, t.x, t.y - 45, t.y + 140, 34, mix(pal::lilac, pal::turquoisePale, 0.4));
    mountain(cr, 1230, 260, 640, 330, pal::stone, true);
    // Both mountains end at y 640, below this wavy line around 600, so the land hides their bases.
    // The small crystals come afterwards because they stand on it.
    hills(cr, W, H, 600, 24, 1.5, 0.2, pal::mint);
    for (double x : {880.0, 1020.0, 1400.0}) crystal(cr, x, 560, 640, 16, pal::pinkPale);
    hills(cr, W, H, 720, 16, 2.0, 1.4, pal::green);
    meadowFlowers(cr, 520, 740, 1000, 150, 60, 52);
}

// The dusk and night village of scenes 6 and 7: a cottage with a lit window and a pond.
void village(cairo_t* cr, bool night) {
    // The land is painted over whatever is there, so the caller has to draw sky, stars and moon
    // first.
    hills(cr, W, H, 560, 30, 1.0, 0.9, night ? shade(pal::green, 0.55) : shade(pal::mint, 0.9));
    for (double x : {1000.0, 1290.0, 1450.0})
        pineTree(cr, x, 600, 240, night ? shade(pal::greenDeep, 0.6) : pal::greenDeep);
    const At window = at(-145, 30);
    // The shift is 0.3 of the cottage's size, so both 90s have to change together.
    cottage(cr, window.x + 0.3 * 90, window.y, 90, night);
    hills(cr, W, H, 700, 14, 2.0, 2.6, night ? shade(pal::green, 0.5) : pal::green);
    const At water = at(385, 435);
    // The pond's centre is at y 864.5 with a vertical radius of 80, so its lower part runs off the
    // bottom edge.
    pond(cr, water.x, water.y - 20, 240, 80, night);
    meadowFlowers(cr, 470, 740, 600, 150, 40, night ? 62 : 61);
}

void scene6(cairo_t* cr) {
    sky(cr, W, H, Sky::Dusk);
    stars(cr, W, 260, 20, 63);
    village(cr, false);
    // A garland of lanterns in an arc across the sky, one lantern at each sparkle.
    const At arc[] = {at(-285, -230), at(-175, -300), at(-25, -350), at(150, -360),
                      at(285, -335),  at(395, -285),  at(515, -205), at(605, -90)};
    cairo_new_path(cr);
    // The cord begins and ends lower and further out than the outer lanterns, so both ends sag
    // away from the arc. It is stroked before the lanterns, which then cover it.
    cairo_move_to(cr, arc[0].x - 60, arc[0].y + 70);
    for (At p : arc) cairo_line_to(cr, p.x, p.y - 20);
    cairo_line_to(cr, arc[7].x + 40, arc[7].y + 80);
    setColor(cr, pal::brownDeep);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    const Color colours[] = {pal::pink, pal::gold, pal::turquoise, pal::lilac};
    // The cord passes 20 px above each sparkle point and the lantern's centre sits 8 px below it.
    // The four colours repeat, so lanterns 0 and 4 are both pink.
    for (int i = 0; i < 8; ++i) lantern(cr, arc[i].x, arc[i].y + 8, 44, colours[i % 4]);
}

void scene7(cairo_t* cr) {
    sky(cr, W, H, Sky::Night);
    stars(cr, W, 500, 70, 71);
    const At moon = at(100, -220);
    // The moon mask has a radius of 118 in a 256 square, so glitter 208 px wide fits this radius
    // of 96 (96 × 256 / 118).
    crescentMoon(cr, moon.x, moon.y, 96);
    village(cr, true);
}

void scene8(cairo_t* cr) {
    sky(cr, W, H, Sky::Day);
    clouds(cr, W, H, 3, 81);
    const At far = at(-275, -370), hill = at(35, 175);
    mountain(cr, far.x, far.y - 50, 700, 330, shade(pal::stone, 1.1), true);
    mountain(cr, 1000, 150, 700, 400, shade(pal::stone, 1.05), true);
    // Cliffs at both sides with waterfalls where the tall sparkles glitter.
    cairo_new_path(cr);
    // The cliff starts 10 px outside the picture so that its outer edge is never seen. Its foot at
    // 720 is covered by the hills drawn later around 690.
    cairo_move_to(cr, -10, 170);
    cairo_curve_to(cr, 200, 150, 330, 190, 360, 230);
    cairo_line_to(cr, 400, 720);
    cairo_line_to(cr, -10, 720);
    cairo_close_path(cr);
    fillSoft(cr, pal::stoneDeep, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, W + 10, 180);
    cairo_curve_to(cr, 1400, 160, 1200, 190, 1130, 240);
    cairo_line_to(cr, 1090, 720);
    cairo_line_to(cr, W + 10, 720);
    cairo_close_path(cr);
    fillSoft(cr, pal::stoneDeep, 4);
    // Only x follows the sparkles; top and bottom are fixed to the cliff. These two stand 120 px
    // apart, exactly their width, and read as one broad fall, whereas the right pair is 180 apart.
    for (At p : {at(-655, -15), at(-535, -15)}) waterfall(cr, p.x, 190, 680, 120);
    for (At p : {at(465, -10), at(645, -60)}) waterfall(cr, p.x, 205, 680, 110);
    mountain(cr, hill.x, hill.y - 210, 820, 330, pal::lilac, true);
    hills(cr, W, H, 690, 18, 1.6, 1.1, pal::mint);
    hills(cr, W, H, 770, 12, 2.4, 0.2, pal::green);
    meadowFlowers(cr, 480, 780, 1040, 110, 50, 82);
}

void scene13(cairo_t* cr) {
    sky(cr, W, H, Sky::Dusk);
    stars(cr, W, 220, 24, 131);
    // The glowing band: a lake at the horizon catching the sunset.
    const At band = at(75, -130);
    hills(cr, W, H, band.y - 6, 8, 1.0, 0.5, shade(pal::lilac, 0.95));
    // The sun spans y 243.5 to 335.5 and the lake drawn next reaches up to about 283 at this x, so
    // the sun appears to be sinking into it.
    sun(cr, band.x + 120, band.y - 30, 46);
    cairo_save(cr);
    cairo_translate(cr, band.x, band.y + 4);
    cairo_scale(cr, 300, 44);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The unit circle has already become an ellipse in the path, so the scale is dropped before
    // filling. Otherwise the gradient's picture coordinates would be stretched as well.
    cairo_restore(cr);
    // The gradient runs exactly from the ellipse's top to its bottom: band.y + 4 ± 44.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, band.y - 40, 0, band.y + 48);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.70);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.70, 0.82);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can be released here.
    cairo_pattern_destroy(g);
    glow(cr, band.x, band.y, 320, withAlpha(pal::goldPale, 0.45));
    hills(cr, W, H, band.y + 60, 36, 1.2, 2.8, shade(pal::mint, 0.95));
    castle(cr, 1300, 560, 0.55, true);
    hills(cr, W, H, 620, 26, 1.6, 0.4, pal::mint);
    hills(cr, W, H, 740, 14, 2.2, 1.9, pal::green);
    meadowFlowers(cr, 460, 750, 1060, 140, 70, 132);
}

// Under the sea -------------------------------------------------------------------------

// Water, rays, then whatever stands behind the sea floor, then the floor.
void seaBase(cairo_t* cr, double floorTop, uint64_t seed, bool deep = false,
             const std::function<void()>& behindFloor = {}) {
    water(cr, W, H, deep ? Color{0.42, 0.72, 0.86} : Color{0.70, 0.93, 0.95},
          deep ? Color{0.24, 0.32, 0.62} : Color{0.38, 0.62, 0.86});
    surfaceRays(cr, W, H, 6, seed, deep ? 0.12 : 0.22);
    // An empty std::function tests false, so scenes without a backdrop skip this. The callback
    // runs before seaBase returns, which lets it capture the caller's locals by reference.
    if (behindFloor) behindFloor();
    seaFloor(cr, W, H, floorTop, {0.98, 0.90, 0.74}, seed + 1);
}

void reefLife(cairo_t* cr, uint64_t seed) {
    // Positions are the same in every scene that calls this; only the bubbles vary with the seed.
    // The plants root at 820 and 830, so the floor has to begin above that.
    seaweed(cr, 60, 820, 300, pal::green, 30);
    seaweed(cr, 120, 830, 220, pal::mint, -24);
    seaweed(cr, 1480, 820, 320, pal::green, -30);
    fish(cr, 1300, 170, 70, pal::gold, true);
    fish(cr, 1380, 240, 50, pal::pink, true);
    fish(cr, 860, 120, 56, pal::turquoise, false);
    smallBubbles(cr, 900, 80, 600, 500, 14, seed);
    starfish(cr, 1330, 830, 34, pal::pink);
}

void scene9(cairo_t* cr) {
    seaBase(cr, 740, 91);
    const At coral = at(-235, 180);
    // Seed 92 must stay equal to the one in the coral mask, which draws the same branches for the
    // glitter. The proportions match roughly too: the mask's base is 116 below its centre at
    // height 236, which scales to about 162 at height 330.
    branchCoral(cr, coral.x, coral.y + 170, 330, pal::pink, 92);
    branchCoral(cr, 1150, 800, 260, pal::lilac, 93);
    fanCoral(cr, 1350, 790, 200, pal::gold);
    rock(cr, 950, 800, 220, 90, pal::stone);
    reefLife(cr, 94);
}

void scene10(cairo_t* cr) {
    seaBase(cr, 700, 101);
    const At fan = at(-435, 100);
    // The fan mask has its base 116 below centre at height 226, which scales to about 139 here.
    fanCoral(cr, fan.x, fan.y + 140, 270, pal::pink);
    branchCoral(cr, 1000, 760, 240, pal::turquoise, 102);
    fanCoral(cr, 1420, 760, 220, pal::lilac);
    for (At p : {at(445, 335), at(-165, 425)}) pearlShell(cr, p.x, p.y, 62);
    reefLife(cr, 103);
}

void scene11(cairo_t* cr) {
    const At peak = at(55, -280);
    // The mountain's base at 760 lies below the floor line at 700, so the sand drawn after it
    // buries the foot.
    seaBase(cr, 700, 111, false, [&] { mountain(cr, peak.x, peak.y - 70, 760, 420, {0.66, 0.66, 0.84}, false); });
    // The castle, its windows lit where the castle-light sparkles sit.
    const double ground = 720;
    auto tower = [&](double cx, double w, double top) {
        // The roof overhangs the wall, 0.62 of the width to each side against 0.5, and rises 1.1
        // widths. For tower(883, 110, 270) the wall spans 828 to 938 and the tip is at y 149.
        roundedRect(cr, cx - w / 2, top, w, ground - top, 8);
        fillOutlined(cr, {0.82, 0.86, 0.97}, pal::lilacDeep, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w * 0.62, top + 6);
        cairo_curve_to(cr, cx - w * 0.5, top - w * 0.5, cx - w * 0.1, top - w * 0.9, cx, top - w * 1.1);
        cairo_curve_to(cr, cx + w * 0.1, top - w * 0.9, cx + w * 0.5, top - w * 0.5, cx + w * 0.62, top + 6);
        cairo_close_path(cr);
        fillOutlined(cr, pal::turquoise, pal::turquoiseDeep, 3);
    };
    roundedRect(cr, 925, 400, 270, ground - 400, 10);
    fillOutlined(cr, {0.82, 0.86, 0.97}, pal::lilacDeep, 3);
    // The towers follow their windows: 883 is at(115, ...).x, and 1148 lies midway between the
    // windows at 1133 and 1163. They are drawn after the main wall to cover its ends.
    tower(883, 110, 270);
    tower(1148, 130, 230);
    cairo_new_path(cr);
    cairo_move_to(cr, 1040, ground);
    cairo_line_to(cr, 1040, 640);
    cairo_arc(cr, 1075, 640, 35, kPi, 2 * kPi);
    cairo_line_to(cr, 1110, ground);
    cairo_close_path(cr);
    fillOutlined(cr, pal::lilacDeep, shade(pal::lilacDeep, 0.7), 3);
    for (At p : {at(365, -160), at(395, -10), at(395, 50), at(220, -5), at(220, 50), at(115, -120)})
        glowingWindow(cr, p.x, p.y, 34);
    seaweed(cr, 850, 740, 160, pal::green, 18);
    seaweed(cr, 1260, 740, 200, pal::mint, -20);
    reefLife(cr, 112);
}

void scene12(cairo_t* cr) {
    seaBase(cr, 740, 121);
    for (auto [p, r] : {std::pair{at(475, -150), 92.0}, std::pair{at(0, -150), 92.0}, std::pair{at(-350, -210), 69.0}})
        bubble(cr, p.x, p.y, r);
    smallBubbles(cr, 350, 380, 1100, 380, 30, 122);
    branchCoral(cr, 1100, 800, 200, pal::pink, 123);
    fanCoral(cr, 880, 790, 160, pal::lilac);
    pearlShell(cr, 1300, 800, 44);
    reefLife(cr, 124);
}

void scene14(cairo_t* cr) {
    seaBase(cr, 610, 141);
    // Columns of a sunken temple, each where a pylon sparkle glitters.
    struct Pillar {
        At centre;
        // A plain picture y, unlike the centre, which comes from at(). All three columns share the
        // base 620, just below the floor line at 610.
        double width, top;
    };
    const Pillar pillars[] = {{at(-540, -15), 72, 250}, {at(-265, -45), 84, 225}, {at(-100, -55), 90, 215}};
    for (const Pillar& p : pillars) column(cr, p.centre.x, p.top, 620, p.width);
    // Its underside at y 225 meets the top of the column at x 503 and overlaps the one at x 668 by
    // 10 px.
    roundedRect(cr, 430, 185, 320, 40, 8);  // the beam still lying on two of them
    fillSoft(cr, shade(pal::stone, 1.06), 3);
    rock(cr, 1000, 640, 180, 60, pal::stone);
    column(cr, 1080, 470, 640, 60);
    seaweed(cr, 300, 640, 180, pal::green, 20);
    seaweed(cr, 760, 650, 150, pal::mint, -16);
    fish(cr, 1250, 300, 64, pal::pink, true);
    fish(cr, 1150, 380, 44, pal::gold, true);
    smallBubbles(cr, 900, 100, 500, 400, 12, 142);
    starfish(cr, 1200, 760, 30, pal::gold);
}

void scene15(cairo_t* cr) {
    seaBase(cr, 760, 151);
    // Two bright beams of sunlight reaching the floor, tilted as their sparkles are.
    const At left = at(-510, 135), right = at(-150, 145);
    // Opposite tilts make the beams converge upwards: 360 px apart at their sparkle points, they
    // are only about 100 px apart at the surface.
    lightBeam(cr, left.x, left.y, 15 * kPi / 180, 1000, 230, 0.55);
    lightBeam(cr, right.x, right.y, -10 * kPi / 180, 1000, 240, 0.55);
    for (At p : {left, right}) glow(cr, p.x - 10, 790, 140, withAlpha(pal::goldPale, 0.5));
    branchCoral(cr, 1100, 820, 220, pal::lilac, 152);
    fanCoral(cr, 1380, 800, 190, pal::pink);
    reefLife(cr, 153);
}

void scene16(cairo_t* cr) {
    seaBase(cr, 780, 161, true);
    // A fan of light from the surface, turned as its sparkle is.
    const At beams = at(115, -260);
    // Steps of 90 px and 9° give x 793, 883 and 973 with tilts of 11°, 20° and 29°.
    for (int i = -1; i <= 1; ++i)
        lightBeam(cr, beams.x + i * 90, beams.y + 60, (20 + i * 9) * kPi / 180, 900, 190, 0.42);
    // A glowing anemone at the bottom left.
    const At anemone = at(-520, 430);
    glow(cr, anemone.x, anemone.y - 20, 170, withAlpha(pal::pinkPale, 0.6));
    // Nine tentacles spread from roots 8 px apart to tips 26 px apart. The middle one rises 80 px
    // above the point, the outermost 48. The roots lie at y 899.5, on the picture's bottom edge,
    // so their round ends are cut off.
    for (int i = -4; i <= 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, anemone.x + i * 8, anemone.y + 20);
        cairo_curve_to(cr, anemone.x + i * 14, anemone.y - 30, anemone.x + i * 22, anemone.y - 50, anemone.x + i * 26,
                       anemone.y - 80 + std::abs(i) * 8);
        setColor(cr, pal::pink);
        cairo_set_line_width(cr, 14);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    fanCoral(cr, 1250, 820, 230, pal::lilac);
    branchCoral(cr, 1020, 840, 200, pal::turquoise, 162);
    fish(cr, 1350, 420, 60, pal::gold, true);
    smallBubbles(cr, 700, 250, 700, 400, 14, 163);
}

using SceneFn = void (*)(cairo_t*);
struct SceneEntry {
    const char* file;
    SceneFn draw;
};
// The order here is the order in the manifest, not the scene number: scene13 stands with the other
// land scenes, so index 8 is not scene9.
const SceneEntry kScenes[] = {
    {"scene1.jpg", scene1},   {"scene2.jpg", scene2},   {"scene3.jpg", scene3},   {"scene4.jpg", scene4},
    {"scene5.jpg", scene5},   {"scene6.jpg", scene6},   {"scene7.jpg", scene7},   {"scene8.jpg", scene8},
    {"scene13.jpg", scene13}, {"scene9.jpg", scene9},   {"scene10.jpg", scene10}, {"scene11.jpg", scene11},
    {"scene12.jpg", scene12}, {"scene14.jpg", scene14}, {"scene15.jpg", scene15}, {"scene16.jpg", scene16}};

// Small copies are shown about 130 units wide and up to 92 units tall, about 390 pixels
// on a 2048 × 1536 tablet; they are images at their own size, so one size serves all.
constexpr double kSmallW = 672, kSmallH = 393;

}  // namespace

void addScenes(Manifest& m) {
    for (const SceneEntry& s : kScenes) {
        // The pointer is copied so that the stored lambda owns its value and does not refer to the
        // loop variable.
        const SceneFn fn = s.draw;
        // Both sizes share this lambda, so the small copy is drawn afresh instead of shrunk from
        // the large one. At 672 × 393 the factors are 0.4375 and about 0.4372, a distortion too
        // slight to see.
        auto draw = [fn](cairo_t* cr, double w, double h) {
            cairo_scale(cr, w / W, h / H);
            fn(cr);
        };
        m.pictures.push_back({std::string(app::data::SCENE_TIDEWISP_PATH) + s.file, W, H, draw, {}, "scenes"});
        m.pictures.push_back({std::string(app::data::SCENE_TIDEWISP_SMALL_PATH) + s.file,
                              kSmallW,
                              kSmallH,
                              draw,
                              {},
                              "scene thumbnails"});
    }
}

}  // namespace assetgen::world
