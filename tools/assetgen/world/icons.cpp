/*
 * Paints each pictogram in a small space of its own, centred on the origin with y growing downward
 * and reaching about one unit each way. The caller moves and scales the context first, for example
 * by 44 for a badge or 40 for a dialog answer, so lengths and line widths here are fractions of
 * that scale. Small helpers add shapes to the current path, and the colouring helpers then paint
 * it. Shapes are laid from back to front, later ones hiding the joins of earlier ones. Colour,
 * line width, caps and joins stay set in the context afterwards, so callers wrap an icon in
 * cairo_save and cairo_restore.
 */
#include "world/icons.h"

#include <cmath>

#include "world/style.h"

namespace assetgen::icons {

namespace {

using namespace style;
constexpr double kPi = 3.14159265358979323846;
// Outline width in icon units. It grows with the caller's scale: 0.085 × 44 is about 3.7 units of
// a 160-unit badge, and 0.085 × 54 about 4.6 on a labelled tile.
constexpr double kLine = 0.085;
const Color kInk = shade(pal::lilacDeep, 0.8);
const Color kSkin{1.0, 0.88, 0.80};

// The callers add their next shape straight after this or ink(), without cairo_new_path, so they
// count on the path being used up here.
void white(cairo_t* cr) { fillOutlined(cr, pal::white, kInk, kLine); }
// The outline is a darker shade of the fill itself, so ink() with white gives a grey rim where
// white() gives the lilac one.
void ink(cairo_t* cr, Color c) { fillOutlined(cr, c, shade(c, 0.62), kLine); }

// Adds a closed polygon to the path without painting it. After cairo_new_sub_path there is no
// current point, so the first cairo_line_to acts as a move and no line runs in from an earlier
// shape.
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
    cairo_new_sub_path(cr);
    for (const auto& [x, y] : pts) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

// The rotation is in radians and, with y downward, positive turns clockwise. Both radii must be
// non-zero, as a zero scale puts the cairo context into an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rotation = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotation);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The path outlives cairo_restore, but the stretched scale does not. Restoring before anything
    // is stroked keeps the outline equally thick all round; stroked inside the scale, it would be
    // thinner along the short radius.
    cairo_restore(cr);
}

// Starts its own sub-path, so several circles can be gathered and painted by one fill, as the eyes
// and cheeks are.
void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// A thick white stroke with a darker rim along the current path.
void whiteStroke(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kInk);
    // The rim shows kLine on either side of the white: a width of 0.24 is stroked first at 0.41,
    // then covered by 0.24 of white. The path must be preserved between the two strokes; the
    // second uses it up.
    cairo_set_line_width(cr, width + 2 * kLine);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Shared by the sound icons. It ends at x = 0, which leaves the right half free for the waves or
// the cross.
void speaker(cairo_t* cr) {
    poly(cr, {{-0.72, -0.22}, {-0.38, -0.22}, {0.0, -0.55}, {0.0, 0.55}, {-0.38, 0.22}, {-0.72, 0.22}});
    white(cr);
}

// Sizes and places the features as fractions of r, while the outlines of hair and skin keep the
// fixed kLine, so they look heavier on a smaller face.
void face(cairo_t* cr, double cx, double cy, double r, Color hair) {
    ellipse(cr, cx, cy - r * 0.1, r * 1.15, r * 1.2);  // hair behind the face
    ink(cr, hair);
    circle(cr, cx, cy + r * 0.12, r * 0.82);
    ink(cr, kSkin);
    cairo_new_path(cr);
    // Angles from π to 2π run over the top, since y points down. Closing the arc gives a cap that
    // ends about 0.25 r above the centre and hides the upper edge of the skin, outline included.
    // It is filled without an outline so that it melts into the hair.
    cairo_arc(cr, cx, cy - r * 0.2, r * 0.86, kPi * 1.02, kPi * 1.98);  // fringe
    cairo_close_path(cr);
    setColor(cr, hair);
    cairo_fill(cr);
    setColor(cr, kInk);
    circle(cr, cx - r * 0.3, cy + r * 0.12, r * 0.1);
    circle(cr, cx + r * 0.3, cy + r * 0.12, r * 0.1);
    cairo_fill(cr);
    setColor(cr, withAlpha(pal::pinkDeep, 0.45));
    circle(cr, cx - r * 0.5, cy + r * 0.38, r * 0.13);
    circle(cr, cx + r * 0.5, cy + r * 0.38, r * 0.13);
    cairo_fill(cr);
    cairo_new_path(cr);
    // Angles between 0 and π lie below the centre, which makes the arc a smile.
    cairo_arc(cr, cx, cy + r * 0.32, r * 0.28, 0.15 * kPi, 0.85 * kPi);
    setColor(cr, kInk);
    cairo_set_line_width(cr, r * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void arrowBack(cairo_t* cr) {
    poly(cr, {{-0.72, 0}, {-0.06, -0.62}, {-0.06, -0.26}, {0.66, -0.26}, {0.66, 0.26}, {-0.06, 0.26}, {-0.06, 0.62}});
    white(cr);
}

// Painted from back to front: the roof comes after the walls to hide their top edge, and the door
// stands on the wall's base line, 0.2 + 0.45 = 0.65.
void house(cairo_t* cr) {
    // The foot slants by 0.16 over 0.18, close to the roof's 0.74 over 0.8, so the chimney follows
    // the slope.
    poly(cr, {{0.38, -0.5}, {0.38, -0.72}, {0.56, -0.72}, {0.56, -0.34}});  // chimney
    white(cr);
    poly(cr, {{-0.55, -0.1}, {0.55, -0.1}, {0.55, 0.65}, {-0.55, 0.65}});
    white(cr);
    poly(cr, {{-0.8, -0.02}, {0, -0.76}, {0.8, -0.02}});
    ink(cr, pal::pink);
    roundedRect(cr, -0.16, 0.2, 0.32, 0.45, 0.12);
    ink(cr, pal::lilac);
}

void replay(cairo_t* cr) {
    cairo_new_path(cr);
    // Sweeps 1.6π, or 288 degrees, clockwise and leaves the gap at the top.
    cairo_arc(cr, 0, 0.05, 0.52, -0.35 * kPi, 1.25 * kPi);
    whiteStroke(cr, 0.2);
    const double a = -0.35 * kPi;
    // The arc's starting point, about (0.24, -0.41), carries the arrowhead. It repeats the arc's
    // centre, radius and start angle, so a change to one must be made in the other.
    const double x = 0.52 * std::cos(a), y = 0.05 + 0.52 * std::sin(a);
    poly(cr, {{x - 0.28, y - 0.2}, {x + 0.26, y - 0.24}, {x + 0.08, y + 0.28}});
    white(cr);
}

void undo(cairo_t* cr) {
    cairo_new_path(cr);
    // Runs anticlockwise over the top and ends at (0.1 - 0.45, 0.2) = (-0.35, 0.2), inside the
    // arrowhead, whose tip is also at x = -0.35. Plain cairo_arc would take the short way along
    // the bottom instead.
    cairo_arc_negative(cr, 0.1, 0.2, 0.45, 0.15 * kPi, -kPi);
    whiteStroke(cr, 0.2);
    poly(cr, {{-0.66, 0.12}, {-0.04, 0.12}, {-0.35, 0.56}});
    white(cr);
}

void emptyHanger(cairo_t* cr) {
    cairo_new_path(cr);
    // Three quarters of a circle, from the left over the top to the bottom at (0, -0.42 + 0.16) =
    // (0, -0.26), where the triangle's peak begins.
    cairo_arc(cr, 0, -0.42, 0.16, -1.0 * kPi, 0.5 * kPi);
    whiteStroke(cr, 0.12);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.26);
    cairo_line_to(cr, 0.7, 0.3);
    cairo_line_to(cr, -0.7, 0.3);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked but not filled, so the badge shows through the hanger.
    whiteStroke(cr, 0.14);
}

void check(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -0.55, 0.02);
    cairo_line_to(cr, -0.14, 0.44);
    cairo_line_to(cr, 0.6, -0.46);
    whiteStroke(cr, 0.24);
}

// Both bars share one path, so both rims are laid before any white. Stroked one after the other,
// the second bar's rim would cut across the first.
void cross(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -0.44, -0.44);
    cairo_line_to(cr, 0.44, 0.44);
    cairo_move_to(cr, 0.44, -0.44);
    cairo_line_to(cr, -0.44, 0.44);
    whiteStroke(cr, 0.24);
}

// The hump goes down first because the body, starting at y = -0.4, has to cover its lower edge at
// -0.3.
void camera(cairo_t* cr) {
    roundedRect(cr, -0.32, -0.6, 0.64, 0.3, 0.08);
    white(cr);
    roundedRect(cr, -0.75, -0.4, 1.5, 0.95, 0.2);
    white(cr);
    circle(cr, 0, 0.08, 0.34);
    ink(cr, pal::lilac);
    circle(cr, 0, 0.08, 0.2);
    ink(cr, pal::turquoise);
    setColor(cr, withAlpha(pal::white, 0.9));
    circle(cr, -0.07, 0.0, 0.06);
    cairo_fill(cr);
    roundedRect(cr, 0.42, -0.3, 0.2, 0.12, 0.04);
    ink(cr, pal::gold);
}

void trash(cairo_t* cr) {
    roundedRect(cr, -0.16, -0.72, 0.32, 0.2, 0.06);
    white(cr);
    poly(cr, {{-0.48, -0.32}, {0.48, -0.32}, {0.38, 0.72}, {-0.38, 0.72}});
    white(cr);
    // The lid comes last of the three parts to cover the handle's foot and the upper rim of the
    // can.
    roundedRect(cr, -0.62, -0.56, 1.24, 0.22, 0.08);
    white(cr);
    setColor(cr, pal::lilac);
    cairo_set_line_width(cr, 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x : {-0.2, 0.0, 0.2}) {
        cairo_move_to(cr, x, -0.14);
        // The lower ends are drawn in to 85 per cent, 0.2 becoming 0.17, so the ribs lean with the
        // can's tapering sides.
        cairo_line_to(cr, x * 0.85, 0.54);
    }
    cairo_stroke(cr);
}

void menu(cairo_t* cr) {
    for (double y : {-0.42, 0.0, 0.42}) {
        // The corner radius is half the bar's height, which makes the ends full half circles.
        roundedRect(cr, -0.62, y - 0.12, 1.24, 0.24, 0.12);
        white(cr);
    }
}

void speakerOn(cairo_t* cr) {
    speaker(cr);
    // With its rim a wave is 0.1 + 2 × 0.085 = 0.27 thick, so the inner one reaches out to 0.435
    // and the outer one begins at 0.425: the rims just meet. Radii closer together would let the
    // outer rim eat into the inner wave.
    for (double r : {0.3, 0.56}) {
        cairo_new_path(cr);
        cairo_arc(cr, 0.02, 0, r, -0.28 * kPi, 0.28 * kPi);
        whiteStroke(cr, 0.1);
    }
}

void speakerOff(cairo_t* cr) {
    speaker(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.22, -0.25);
    cairo_line_to(cr, 0.7, 0.25);
    cairo_move_to(cr, 0.7, -0.25);
    cairo_line_to(cr, 0.22, 0.25);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, shade(pal::pinkDeep, 0.75));
    cairo_set_line_width(cr, 0.26);
    // The same two passes as whiteStroke, in pink: 0.26 under 0.14 leaves a rim of 0.06 on each
    // side.
    cairo_stroke_preserve(cr);
    setColor(cr, pal::pink);
    cairo_set_line_width(cr, 0.14);
    cairo_stroke(cr);
}

void gallery(cairo_t* cr) {
    cairo_save(cr);
    // About 11 degrees anticlockwise. The restore after painting keeps the front photo upright.
    cairo_rotate(cr, -0.2);
    roundedRect(cr, -0.66, -0.56, 1.3, 1.02, 0.1);
    ink(cr, pal::pink);
    cairo_restore(cr);
    roundedRect(cr, -0.68, -0.46, 1.36, 1.06, 0.1);
    white(cr);
    cairo_save(cr);
    roundedRect(cr, -0.54, -0.33, 1.08, 0.8, 0.05);
    // Sky, sun and hills are drawn past the window's edges and trimmed here. A clip can only be
    // narrowed, so the surrounding save and restore are what lift it again.
    cairo_clip(cr);
    verticalGradient(cr, -0.6, -0.4, 1.2, 0.9, {{0, pal::sky}, {1, pal::turquoisePale}});
    circle(cr, 0.28, -0.1, 0.12);
    ink(cr, pal::gold);
    poly(cr, {{-0.6, 0.5}, {-0.2, -0.02}, {0.05, 0.25}, {0.22, 0.1}, {0.6, 0.5}});
    ink(cr, pal::mint);
    cairo_restore(cr);
}

void play(cairo_t* cr) {
    // The triangle reaches further right than left so that its centre of mass, (-0.34 - 0.34 +
    // 0.6) / 3 = -0.03, sits almost on the origin.
    poly(cr, {{-0.34, -0.56}, {0.6, 0}, {-0.34, 0.56}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    setColor(cr, pal::goldDeep);
    cairo_set_line_width(cr, 0.16);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::white);
    // White over the middle of the 0.16 gold stroke leaves two gold lines of 0.05, one on each
    // side of a white band.
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
}

void friends(cairo_t* cr) {
    // The right-hand face goes first: the hair of the two overlaps between about x = -0.07 and
    // 0.12, and the left-hand friend stands in front.
    face(cr, 0.34, 0.02, 0.36, pal::turquoise);
    face(cr, -0.32, 0.14, 0.38, pal::pink);
    heartPath(cr, 0.02, -0.6, 0.34);
    ink(cr, pal::pinkDeep);
}

void treasureChest(cairo_t* cr) {
    const Color wood{0.84, 0.58, 0.44};
    cairo_new_path(cr);
    cairo_move_to(cr, -0.7, -0.1);
    // The curve passes below its control points: the lid peaks at about y = -0.49, not -0.62.
    cairo_curve_to(cr, -0.7, -0.62, 0.7, -0.62, 0.7, -0.1);
    cairo_close_path(cr);
    ink(cr, wood);
    roundedRect(cr, -0.7, -0.1, 1.4, 0.72, 0.06);
    ink(cr, wood);
    for (double x : {-0.42, 0.42}) {
        // Each strap runs in one piece from the lid to the box's bottom, -0.48 + 1.1 = 0.62, so it
        // has to follow both wooden parts.
        roundedRect(cr, x - 0.07, -0.48, 0.14, 1.1, 0.04);
        ink(cr, pal::gold);
    }
    roundedRect(cr, -0.14, -0.2, 0.28, 0.3, 0.06);
    ink(cr, pal::gold);
    setColor(cr, pal::brownDeep);
    circle(cr, 0, -0.08, 0.045);
    cairo_fill(cr);
    twinklePath(cr, 0.58, -0.62, 0.2);
    twinklePath(cr, -0.6, -0.62, 0.13);
    ink(cr, pal::goldPale);
}

void head(cairo_t* cr) {
    ellipse(cr, 0, 0.12, 0.68, 0.78);  // long hair
    ink(cr, pal::pink);
    circle(cr, 0, 0.06, 0.46);
    ink(cr, kSkin);
    cairo_new_path(cr);
    // A half circle slightly wider than the face, 0.5 against 0.46, hides the upper skin outline.
    // Its straight edge at y = -0.08 stays above the eyes, and the crown then covers its top.
    cairo_arc(cr, 0, -0.08, 0.5, kPi * 1.0, kPi * 2.0);
    cairo_close_path(cr);
    setColor(cr, pal::pink);
    cairo_fill(cr);
    poly(cr, {{-0.3, -0.5}, {-0.22, -0.82}, {-0.08, -0.6}, {0, -0.88}, {0.08, -0.6}, {0.22, -0.82}, {0.3, -0.5}});
    ink(cr, pal::gold);
    setColor(cr, kInk);
    circle(cr, -0.17, 0.08, 0.06);
    circle(cr, 0.17, 0.08, 0.06);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0.2, 0.16, 0.15 * kPi, 0.85 * kPi);
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
}

// The outline runs clockwise from the neck's left corner, and each point on the right has a
// partner on the left with x negated; move them in pairs to keep the shirt even.
void top(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -0.28, -0.62);
    cairo_curve_to(cr, -0.15, -0.38, 0.15, -0.38, 0.28, -0.62);
    cairo_line_to(cr, 0.72, -0.42);
    cairo_line_to(cr, 0.86, -0.04);
    cairo_line_to(cr, 0.52, 0.06);
    cairo_line_to(cr, 0.46, -0.14);
    cairo_line_to(cr, 0.46, 0.66);
    cairo_line_to(cr, -0.46, 0.66);
    cairo_line_to(cr, -0.46, -0.14);
    cairo_line_to(cr, -0.52, 0.06);
    cairo_line_to(cr, -0.86, -0.04);
    cairo_line_to(cr, -0.72, -0.42);
    cairo_close_path(cr);
    ink(cr, pal::pink);
    heartPath(cr, 0, 0.16, 0.42);
    ink(cr, pal::white);
}

// The two lobes are deliberately uneven in outline, with tips at (0.74, 0.8) and (-0.76, 0.74), so
// one side cannot be mirrored from the other.
void fishTail(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -0.36, -0.78);
    cairo_line_to(cr, 0.36, -0.78);
    cairo_curve_to(cr, 0.42, -0.2, 0.2, 0.2, 0.1, 0.4);
    cairo_curve_to(cr, 0.4, 0.42, 0.62, 0.55, 0.74, 0.8);
    cairo_curve_to(cr, 0.4, 0.72, 0.12, 0.72, 0.0, 0.6);
    cairo_curve_to(cr, -0.14, 0.76, -0.46, 0.8, -0.76, 0.74);
    cairo_curve_to(cr, -0.6, 0.52, -0.36, 0.4, -0.1, 0.38);
    cairo_curve_to(cr, -0.22, 0.16, -0.42, -0.2, -0.36, -0.78);
    cairo_close_path(cr);
    ink(cr, pal::turquoise);
    setColor(cr, withAlpha(pal::turquoiseDeep, 0.7));
    cairo_set_line_width(cr, 0.05);
    for (int row = 0; row < 4; ++row)
        for (int k = -1; k <= 1; ++k) {
            // Scales shrink down the tail, from 0.22 wide in the first row to 0.13 in the fourth,
            // and their spacing shrinks with them.
            const double w = 0.22 - row * 0.03;
            const double x = k * w * 1.1, y = -0.62 + row * 0.22;
            // A scale is left out when its centre lies beyond a limit that narrows with each row.
            // In the fourth row the side scales sit at 0.143 against a limit of 0.16, so they
            // stay.
            if (std::fabs(x) > 0.34 - row * 0.06) continue;
            cairo_new_path(cr);
            cairo_arc(cr, x, y, w * 0.5, 0.1 * kPi, 0.9 * kPi);
            cairo_stroke(cr);
        }
}

void tailFin(cairo_t* cr) {
    // A mermaid's fluke seen from behind: a short stem and two wide lobes.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.16, -0.72);
    cairo_line_to(cr, 0.16, -0.72);
    cairo_curve_to(cr, 0.14, -0.4, 0.1, -0.2, 0.12, -0.06);
    cairo_curve_to(cr, 0.4, -0.14, 0.7, -0.3, 0.9, -0.5);
    cairo_curve_to(cr, 0.92, 0.0, 0.72, 0.5, 0.34, 0.6);
    cairo_curve_to(cr, 0.2, 0.62, 0.08, 0.5, 0.0, 0.36);
    cairo_curve_to(cr, -0.08, 0.5, -0.2, 0.62, -0.34, 0.6);
    cairo_curve_to(cr, -0.72, 0.5, -0.92, 0.0, -0.9, -0.5);
    cairo_curve_to(cr, -0.7, -0.3, -0.4, -0.14, -0.12, -0.06);
    cairo_curve_to(cr, -0.1, -0.2, -0.14, -0.4, -0.16, -0.72);
    cairo_close_path(cr);
    ink(cr, pal::lilac);
    setColor(cr, withAlpha(pal::white, 0.75));
    cairo_set_line_width(cr, 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double s : {-1.0, 1.0})
        for (double k : {0.0, 0.22, 0.44}) {
            cairo_move_to(cr, s * 0.1, 0.02);
            // The ribs fan out from one point on each side: k = 0 ends at (0.7, -0.25) and k =
            // 0.44 at (0.48, 0.37).
            cairo_line_to(cr, s * (0.7 - k * 0.5), -0.25 + k * 1.4);
        }
    // One stroke for all six ribs keeps the translucent white even where they meet; separate
    // strokes would build up brighter there.
    cairo_stroke(cr);
}

void sideFins(cairo_t* cr) {
    for (double s : {-1.0, 1.0}) {
        cairo_save(cr);
        // A factor of -1 mirrors the fin to the left, so one set of coordinates serves both sides,
        // and line widths are unaffected.
        cairo_scale(cr, s, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 0.12, -0.4);
        cairo_curve_to(cr, 0.5, -0.55, 0.9, -0.2, 0.82, 0.55);
        cairo_curve_to(cr, 0.6, 0.35, 0.4, 0.4, 0.12, 0.2);
        cairo_close_path(cr);
        ink(cr, pal::turquoise);
        setColor(cr, withAlpha(pal::white, 0.75));
        cairo_set_line_width(cr, 0.05);
        for (double k : {0.0, 0.3, 0.6}) {
            cairo_move_to(cr, 0.18, -0.25 + k * 0.3);
            cairo_line_to(cr, 0.55 + k * 0.2, -0.15 + k * 0.8);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void jewel(cairo_t* cr) {
    for (int i = 0; i <= 10; ++i) {
        // Eleven beads from 0.05π to 0.95π, evenly spread about the lowest one, i = 5 at (0,
        // 0.08). The gem is painted afterwards and overlaps that bead.
        const double a = kPi * (0.05 + 0.09 * i);
        circle(cr, 0.66 * std::cos(a), -0.62 + 0.7 * std::sin(a), 0.07);
        ink(cr, pal::gold);
    }
    poly(cr, {{-0.3, 0.1}, {0.3, 0.1}, {0.44, 0.26}, {0, 0.8}, {-0.44, 0.26}});
    ink(cr, pal::pink);
    setColor(cr, withAlpha(pal::white, 0.85));
    cairo_set_line_width(cr, 0.04);
    cairo_move_to(cr, -0.44, 0.26);
    cairo_line_to(cr, 0.44, 0.26);
    cairo_move_to(cr, -0.12, 0.1);
    cairo_line_to(cr, 0, 0.8);
    cairo_line_to(cr, 0.12, 0.1);
    cairo_stroke(cr);
    twinklePath(cr, 0.5, -0.05, 0.16);
    ink(cr, pal::goldPale);
}

void paintPalette(cairo_t* cr) {
    // A kidney-shaped board with a thumb hole, turned a little, and six blobs of paint.
    cairo_save(cr);
    cairo_rotate(cr, -0.25);
    cairo_save(cr);
    cairo_scale(cr, 0.78, 0.6);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Only the stretching ends here; the board's path stays open for the hole, and the slight turn
    // still applies.
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    // Drawn against the board's direction, so under cairo's default winding rule the two cancel
    // and the thumb hole stays empty. The circle helper runs the other way and would fill it in.
    cairo_arc_negative(cr, -0.36, 0.2, 0.12, 0, -2 * kPi);
    ink(cr, pal::cream);
    cairo_restore(cr);
    // Colours and places are matched by index, and the loop count must agree with both lists. The
    // places are not turned with the board: its hole lands near (-0.30, 0.28), which the blobs
    // keep clear of.
    const Color blobs[] = {pal::pink, pal::gold, pal::mint, pal::turquoise, pal::lilac, pal::sky};
    const double at[][2] = {{-0.42, -0.22}, {-0.1, -0.42}, {0.26, -0.4}, {0.5, -0.12}, {0.44, 0.22}, {0.12, 0.34}};
    for (int i = 0; i < 6; ++i) {
        circle(cr, at[i][0], at[i][1], 0.13);
        ink(cr, blobs[i]);
    }
}

void trousers(cairo_t* cr) {
    poly(cr, {{-0.5, -0.5}, {0.5, -0.5}, {0.62, 0.74}, {0.12, 0.74}, {0, -0.02}, {-0.12, 0.74}, {-0.62, 0.74}});
    ink(cr, pal::turquoise);
    // Reaches down to y = -0.48 and so covers the upper edge of the legs at -0.5.
    roundedRect(cr, -0.54, -0.74, 1.08, 0.26, 0.06);
    ink(cr, pal::lilac);
    setColor(cr, withAlpha(pal::white, 0.8));
    circle(cr, 0, -0.61, 0.06);
    cairo_fill(cr);
}

void shoe(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -0.5, -0.62);
    cairo_line_to(cr, 0.02, -0.62);
    cairo_line_to(cr, 0.06, 0.02);
    cairo_curve_to(cr, 0.4, 0.04, 0.78, 0.14, 0.78, 0.42);
    cairo_curve_to(cr, 0.78, 0.6, 0.6, 0.62, 0.4, 0.62);
    cairo_line_to(cr, -0.5, 0.62);
    cairo_close_path(cr);
    ink(cr, pal::pink);
    // The sole and then the cuff are laid over the boot's lower and upper edges.
    roundedRect(cr, -0.56, 0.5, 1.36, 0.16, 0.08);
    ink(cr, pal::lilac);
    roundedRect(cr, -0.56, -0.72, 0.64, 0.18, 0.08);
    ink(cr, pal::white);
    starPath(cr, 0.3, 0.26, 0.18, 0.08, 5);
    ink(cr, pal::gold);
}

void wings(cairo_t* cr) {
    const Color wing = withAlpha(pal::turquoisePale, 0.95);
    for (double s : {-1.0, 1.0}) {
        // Mirroring needs the sign on both the centre and the angle; the outer ends of the upper
        // wings rise and those of the lower pair droop. The body is painted later to cover where
        // they meet.
        ellipse(cr, s * 0.44, -0.28, 0.46, 0.3, s * -0.6);
        fillOutlined(cr, wing, pal::turquoiseDeep, kLine);
        ellipse(cr, s * 0.32, 0.34, 0.3, 0.2, s * 0.5);
        fillOutlined(cr, withAlpha(pal::pinkPale, 0.95), pal::pinkDeep, kLine);
    }
    ellipse(cr, 0, 0.02, 0.1, 0.34);
    ink(cr, pal::lilac);
    scatterSparkles(cr, -0.7, -0.7, 1.4, 1.2, 6, 0.1, pal::gold, 5);
}

void blanket(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -0.78, -0.32);
    cairo_curve_to(cr, -0.4, -0.62, 0.4, -0.62, 0.78, -0.32);
    cairo_line_to(cr, 0.72, 0.42);
    for (int i = 0; i < 5; ++i) {
        // Five scallops of 0.288 make up the hem's 1.44, from x = 0.72 to -0.72. Changing their
        // number means changing the width too, or the hem misses the left side.
        const double x0 = 0.72 - i * 0.288, x1 = x0 - 0.288;
        cairo_curve_to(cr, x0 - 0.05, 0.6, x1 + 0.05, 0.6, x1, 0.42);
    }
    cairo_close_path(cr);
    ink(cr, pal::pink);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.7, 0.24);
    cairo_line_to(cr, 0.66, 0.24);
    setColor(cr, pal::gold);
    cairo_set_line_width(cr, 0.1);
    cairo_stroke(cr);
    starPath(cr, 0, -0.1, 0.26, 0.11, 5);
    ink(cr, pal::gold);
}

void bandage(cairo_t* cr) {
    // A roll of bandage with its loose end unwinding in a wave.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.2, 0.2);
    cairo_curve_to(cr, -0.1, 0.5, -0.4, 0.1, -0.82, 0.42);
    cairo_line_to(cr, -0.82, 0.74);
    cairo_curve_to(cr, -0.4, 0.42, -0.1, 0.82, 0.24, 0.52);
    cairo_close_path(cr);
    ink(cr, pal::pink);
    setColor(cr, pal::white);
    for (int i = 0; i < 3; ++i) {
        cairo_new_sub_path(cr);
        // The middle dot sits 0.06 lower to follow the wave of the strip.
        cairo_arc(cr, -0.62 + i * 0.28, 0.56 + (i == 1 ? 0.06 : 0), 0.035, 0, 2 * kPi);
    }
    cairo_fill(cr);
    // The roll is painted over the strip's inner end, so the bandage seems to come out from behind
    // it.
    ellipse(cr, 0.28, -0.12, 0.46, 0.56);
    ink(cr, pal::pink);
    ellipse(cr, 0.28, -0.12, 0.3, 0.38);
    setColor(cr, shade(pal::pink, 0.62));
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    ellipse(cr, 0.28, -0.12, 0.14, 0.18);
    ink(cr, pal::white);
}

void saddle(cairo_t* cr) {
    // A riding saddle from the side: raised front and back, a flap and a stirrup.
    const Color leather{0.82, 0.56, 0.44};
    roundedRect(cr, -0.46, -0.24, 0.86, 0.7, 0.18);  // flap
    ink(cr, shade(leather, 0.86));
    starPath(cr, -0.02, 0.16, 0.16, 0.07, 5);
    ink(cr, pal::gold);
    cairo_new_path(cr);  // stirrup strap and iron
    cairo_move_to(cr, -0.02, 0.1);
    cairo_line_to(cr, -0.02, 0.6);
    setColor(cr, pal::brownDeep);
    cairo_set_line_width(cr, 0.08);
    cairo_stroke(cr);
    roundedRect(cr, -0.18, 0.56, 0.32, 0.24, 0.1);
    setColor(cr, pal::goldDeep);
    cairo_set_line_width(cr, 0.09);
    // Stroked only, which leaves the stirrup open for a foot.
    cairo_stroke(cr);
    // The seat comes after flap and strap so that it lies over the flap's upper part.
    cairo_new_path(cr);  // seat
    cairo_move_to(cr, -0.8, -0.66);
    cairo_curve_to(cr, -0.62, -0.2, 0.3, -0.12, 0.6, -0.5);
    cairo_curve_to(cr, 0.66, -0.62, 0.86, -0.62, 0.84, -0.44);
    cairo_curve_to(cr, 0.8, -0.04, 0.4, 0.06, -0.1, 0.06);
    cairo_curve_to(cr, -0.6, 0.06, -0.9, -0.2, -0.96, -0.5);
    cairo_curve_to(cr, -0.98, -0.66, -0.86, -0.74, -0.8, -0.66);
    cairo_close_path(cr);
    ink(cr, leather);
    setColor(cr, withAlpha(pal::white, 0.7));
    cairo_set_line_width(cr, 0.04);
    const double dash[] = {0.08, 0.06};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.78, -0.42);
    cairo_curve_to(cr, -0.5, -0.1, 0.3, -0.06, 0.66, -0.36);
    cairo_stroke(cr);
    // The dash pattern belongs to the context's state, so without this reset later strokes in the
    // same state would come out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void info(cairo_t* cr) {
    circle(cr, 0, 0, 0.74);
    white(cr);
    circle(cr, 0, -0.36, 0.11);
    setColor(cr, pal::lilacDeep);
    cairo_fill(cr);
    roundedRect(cr, -0.1, -0.14, 0.2, 0.62, 0.08);
    cairo_fill(cr);
}

void shield(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.8);
    cairo_curve_to(cr, 0.3, -0.62, 0.5, -0.6, 0.66, -0.6);
    cairo_curve_to(cr, 0.66, 0.1, 0.46, 0.56, 0, 0.82);
    cairo_curve_to(cr, -0.46, 0.56, -0.66, 0.1, -0.66, -0.6);
    cairo_curve_to(cr, -0.5, -0.6, -0.3, -0.62, 0, -0.8);
    cairo_close_path(cr);
    white(cr);
    cairo_new_path(cr);  // padlock
    // The shackle's ends lie at y = -0.08, exactly on the lock body's top edge, and the body is
    // painted over them.
    cairo_arc(cr, 0, -0.08, 0.17, kPi, 2 * kPi);
    setColor(cr, pal::turquoiseDeep);
    cairo_set_line_width(cr, 0.08);
    cairo_stroke(cr);
    roundedRect(cr, -0.26, -0.08, 0.52, 0.42, 0.08);
    ink(cr, pal::turquoise);
    circle(cr, 0, 0.1, 0.06);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

void parentsLock(cairo_t* cr) {
    cairo_new_path(cr);  // shackle
    cairo_arc(cr, 0, -0.22, 0.36, kPi, 2 * kPi);
    cairo_line_to(cr, 0.36, 0.0);
    // The arc starts on the left and flows into the right leg, so the left leg needs a piece of
    // its own; round caps hide the seam.
    cairo_move_to(cr, -0.36, 0.0);
    cairo_line_to(cr, -0.36, -0.22);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 0.26);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::goldPale);
    cairo_set_line_width(cr, 0.12);
    cairo_stroke(cr);
    // Begins at y = -0.12, above the ends of the shackle's legs at 0, and so hides their round
    // caps.
    roundedRect(cr, -0.62, -0.12, 1.24, 0.92, 0.2);  // body
    ink(cr, pal::gold);
    heartPath(cr, 0, 0.44, 0.44);
    ink(cr, pal::pink);
}

}  // namespace assetgen::icons
