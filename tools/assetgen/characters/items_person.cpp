// Items of the mermaid and the elf: hair, tops, fish tails and fins, skirts and trousers,
// shoes, wings and jewellery, drawn on the figure's parts.
#include <cmath>
#include <numbers>
#include <string>

#include "characters/items.h"
#include "characters/paint.h"

namespace assetgen::characters::detail {

using namespace app::data;
using namespace paint;

namespace {

// ---- Hair -----------------------------------------------------------------------------

struct HairStyle {
    // The first colour fills the hair itself; the second goes to the bow, clip, band or other trim
    // that drawHair adds last.
    Colour hair, accent;
    int shape;
};

// Row number and shape number agree, and drawPersonItem picks a row with i % 9, so index 10 gives
// row 1, the pigtails. That 9 is written out by hand there: a row added here is not reached until
// it grows too, and a shape without its own case in drawHair falls to the hat in the default
// branch.
const HairStyle kHair[] = {
    {rgb(0xf59ac0), palette::white, 0}, {rgb(0x7fdcd6), palette::pink, 1},      {rgb(0xc8a2e8), palette::cream, 2},
    {rgb(0xf6d47a), palette::gold, 3},  {rgb(0xe2669b), palette::turquoise, 4}, {rgb(0x9fb6f2), palette::pink, 5},
    {rgb(0xa8e6bf), palette::peach, 6}, {rgb(0xffb38a), palette::lilac, 7},     {rgb(0xf7c3d8), palette::gold, 8},
};

// Lays one closed outline: the first five points run from the left temple over the crown to the
// right temple, and the last five come back along the fringe. As y grows downwards, the fringe at
// -0.2 to -0.5 head radii leaves the face below it free. drawHair calls this after the side locks,
// so that the cap hides their upper ends.
void hairCap(cairo_t* cr, const Region& h, Colour c) {
    blob(cr, {{h.x - h.rx * 1.22, h.y + h.ry * 0.25},
              {h.x - h.rx * 1.05, h.y - h.ry * 0.8},
              {h.x, h.y - h.ry * 1.22},
              {h.x + h.rx * 1.05, h.y - h.ry * 0.8},
              {h.x + h.rx * 1.22, h.y + h.ry * 0.25},
              {h.x + h.rx * 0.9, h.y - h.ry * 0.2},
              {h.x + h.rx * 0.45, h.y - h.ry * 0.45},
              {h.x, h.y - h.ry * 0.32},
              {h.x - h.rx * 0.45, h.y - h.ry * 0.5},
              {h.x - h.rx * 0.9, h.y - h.ry * 0.2}});
    // The shading range ends at the head's centre, although the temples hang a little lower, to
    // +0.25 radii.
    fillShaded(cr, c, h.y - h.ry * 1.2, h.y, 3);
    gloss(cr, h.x - h.rx * 0.4, h.y - h.ry * 0.85, h.rx * 0.28, h.ry * 0.08, 0.5);
}

/// A lock hanging beside the face, down to `length` head radii below the head's centre.
void sideLock(cairo_t* cr, const Region& h, double side, double length, double width, Colour c, bool wavy) {
    // The lock starts at -0.75 head radii, a height that the cap covers later. `side` is -1 or 1
    // and multiplies each horizontal offset, so the two locks of a pair mirror each other, waves
    // included.
    std::vector<Pt> line{{h.x + side * h.rx * 0.9, h.y - h.ry * 0.75}};
    std::vector<double> widths{width * 0.9};
    const int steps = 5;
    // Adding 0.75 to `length` makes up for the raised start, so the last point lands exactly
    // `length` radii below the centre. With length 3.0 each of the five steps drops 3.75 / 5 =
    // 0.75 radii: 0, 0.75, 1.5, 2.25, 3.0.
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // Over the five points the angle runs from 1.4 to 7 radians, a little less than one full
        // wave, which swings the lock by up to 0.12 head radii either way.
        const double wave = wavy ? std::sin(t * 7) * h.rx * 0.12 : 0;
        line.push_back(
            {h.x + side * (h.rx * (1.08 + 0.12 * t) + wave), h.y - h.ry * 0.75 + (length + 0.75) * h.ry * t});
        // The lock is widest just below its start and thins towards the tip: 0.99 of `width` at
        // the first step, 0.55 at the last. One width is pushed for each point, since tube() takes
        // the two lists side by side.
        widths.push_back(width * (1.1 - 0.55 * t));
    }
    tube(cr, line, widths);
    fillShaded(cr, c, line.front().y, line.back().y, 3);
    // A few strands, so that it reads as hair.
    setColour(cr, darker(c, 0.18));
    cairo_set_line_width(cr, 2);
    for (double k : {-0.35, 0.3}) {
        std::vector<Pt> strand;
        // The first and last points are left out, so the strands stop short of both ends of the
        // lock. The offset follows the local width, which keeps a strand inside the lock as it
        // tapers; -0.35 lies towards the face and 0.3 away from it.
        for (size_t i = 1; i + 1 < line.size(); ++i) strand.push_back({line[i].x + side * k * widths[i], line[i].y});
        curve(cr, strand);
        cairo_stroke(cr);
    }
}

// Both loops start at (x, y), and the knot is painted last to cover the point where they meet. `s`
// is roughly half the width of the bow, as the loops reach 1.1 * s to each side.
void bow(cairo_t* cr, double x, double y, double s, Colour c) {
    blob(cr, {{x, y}, {x - s, y - s * 0.7}, {x - s * 1.1, y + s * 0.6}});
    fillOutlined(cr, c, 2);
    blob(cr, {{x, y}, {x + s, y - s * 0.7}, {x + s * 1.1, y + s * 0.6}});
    fillOutlined(cr, c, 2);
    ellipse(cr, x, y, s * 0.32, s * 0.32);
    fillOutlined(cr, lighter(c, 0.2), 2);
}

// Paint order matters in every shape: the hair that hangs down or stands up goes first, then the
// cap over its roots, then the accent on top. Moving hairCap to the front would show the cut ends
// of the locks. Sizes are fractions of the head's radii, so the styles scale with the figure.
void drawHair(cairo_t* cr, const FigureAnatomy& f, const HairStyle& s) {
    const Region& h = f.part(Part::Head);
    const Colour c = s.hair;
    const double w = h.rx * 0.32;
    switch (s.shape) {
        case 0:  // long waves
            sideLock(cr, h, -1, 3.0, w * 1.3, c, true);
            sideLock(cr, h, 1, 3.0, w * 1.3, c, true);
            hairCap(cr, h, c);
            flower(cr, h.x + h.rx * 0.75, h.y - h.ry * 0.7, h.rx * 0.3, s.accent);
            break;
        case 1:  // pigtails with bows
            for (double side : {-1.0, 1.0}) {
                // The first point sits at 1.1 radii out and 0.3 up, the same spot where the bows
                // are tied below, so that the bow covers the narrow root of the pigtail.
                blob(cr, {{h.x + side * h.rx * 1.1, h.y - h.ry * 0.3},
                          {h.x + side * h.rx * 1.55, h.y + h.ry * 0.3},
                          {h.x + side * h.rx * 1.45, h.y + h.ry * 1.6},
                          {h.x + side * h.rx * 1.2, h.y + h.ry * 0.8}});
                fillShaded(cr, c, h.y, h.y + h.ry * 1.6, 3);
            }
            hairCap(cr, h, c);
            bow(cr, h.x - h.rx * 1.1, h.y - h.ry * 0.3, h.rx * 0.28, s.accent);
            bow(cr, h.x + h.rx * 1.1, h.y - h.ry * 0.3, h.rx * 0.28, s.accent);
            break;
        case 2:  // high bun with pearls
            sideLock(cr, h, -1, 0.6, w, c, false);
            sideLock(cr, h, 1, 0.6, w, c, false);
            // The bun is centred just above the head, and its lower part reaches down to -0.65
            // radii, where the cap overlaps it and joins the two.
            ellipse(cr, h.x, h.y - h.ry * 1.05, h.rx * 0.55, h.ry * 0.4);
            fillShaded(cr, c, h.y - h.ry * 1.4, h.y - h.ry * 0.7, 3);
            hairCap(cr, h, c);
            for (int i = -2; i <= 2; ++i) pearl(cr, h.x + i * h.rx * 0.22, h.y - h.ry * 0.78, h.rx * 0.08);
            break;
        case 3:  // very long, with a star clip
            sideLock(cr, h, -1, 3.1, w * 1.5, c, false);
            sideLock(cr, h, 1, 3.1, w * 1.5, c, false);
            hairCap(cr, h, c);
            star(cr, h.x - h.rx * 0.7, h.y - h.ry * 0.65, h.rx * 0.24);
            fillOutlined(cr, s.accent, 2);
            break;
        case 4:  // bob with a headband
            sideLock(cr, h, -1, 0.75, w * 1.4, c, false);
            sideLock(cr, h, 1, 0.75, w * 1.4, c, false);
            hairCap(cr, h, c);
            cairo_new_sub_path(cr);
            // Cairo's angles run clockwise from the right because y points down, so the top of the
            // head is at 3 * pi / 2, about 4.71. The arc from 3.6 to 5.82 reaches some 1.11
            // radians to either side of it and makes an even headband.
            cairo_arc(cr, h.x, h.y + h.ry * 0.1, h.rx * 1.08, 3.6, 5.82);
            setColour(cr, s.accent);
            cairo_set_line_width(cr, h.rx * 0.16);
            cairo_stroke(cr);
            break;
        case 5: {  // a braid over the left shoulder
            sideLock(cr, h, 1, 0.5, w, c, false);
            // Links sit 0.48 radii apart but are about 0.6 high, so each overlaps the one before.
            // The last centre is at 0.1 + 5 * 0.48 = 2.5 radii, and the bow at 2.85 closes the
            // end. All links get the same shading range, so the shade runs along the whole braid
            // instead of starting again in each link.
            for (int i = 0; i < 6; ++i) {
                ellipse(cr, h.x - h.rx * (1.1 + 0.05 * i), h.y + h.ry * (0.1 + 0.48 * i), h.rx * 0.26, h.ry * 0.3, 20);
                fillShaded(cr, c, h.y, h.y + h.ry * 3, 2.5);
            }
            hairCap(cr, h, c);
            bow(cr, h.x - h.rx * 1.4, h.y + h.ry * 2.85, h.rx * 0.22, s.accent);
            break;
        }
        case 6:  // curls with shells
            for (int i = 0; i < 9; ++i) {
                // Nine curls are spread from 0.95 pi to 2.05 pi, over the top of the head. Curl 4
                // falls on 1.5 pi, exactly above the centre, and the first and last lie slightly
                // below the middle of the head, where the columns drawn next carry on downwards.
                const double a = std::numbers::pi * (0.95 + 1.1 * i / 8.0);
                ellipse(cr, h.x + std::cos(a) * h.rx * 1.15, h.y + std::sin(a) * h.ry * 1.05, h.rx * 0.3, h.rx * 0.3);
                fillShaded(cr, c, h.y - h.ry, h.y + h.ry, 2.5);
            }
            for (double side : {-1.0, 1.0})
                for (int i = 0; i < 3; ++i) {
                    ellipse(cr, h.x + side * h.rx * 1.2, h.y + h.ry * (0.2 + 0.45 * i), h.rx * 0.27, h.rx * 0.27);
                    fillShaded(cr, c, h.y - h.ry, h.y + h.ry, 2.5);
                }
            hairCap(cr, h, c);
            ellipse(cr, h.x + h.rx * 0.6, h.y - h.ry * 0.75, h.rx * 0.2, h.rx * 0.16);
            fillOutlined(cr, s.accent, 2);
            break;
        case 7:  // side ponytail
            sideLock(cr, h, -1, 0.7, w, c, false);
            // The ponytail takes the place of the right side lock. Its root is at 1.0 radii out
            // and 0.55 up, and the bow goes to almost the same point after the cap.
            tube(cr,
                 {{h.x + h.rx * 1.0, h.y - h.ry * 0.55},
                  {h.x + h.rx * 1.45, h.y + h.ry * 0.4},
                  {h.x + h.rx * 1.35, h.y + h.ry * 1.5},
                  {h.x + h.rx * 1.1, h.y + h.ry * 2.3}},
                 {w * 1.2, w * 1.5, w * 1.2, w * 0.5});
            fillShaded(cr, c, h.y - h.ry, h.y + h.ry * 2.3, 3);
            hairCap(cr, h, c);
            bow(cr, h.x + h.rx * 1.02, h.y - h.ry * 0.55, h.rx * 0.3, s.accent);
            break;
        default: {  // long hair under a tall princess hat with a veil
            sideLock(cr, h, -1, 2.6, w * 1.3, c, true);
            sideLock(cr, h, 1, 2.6, w * 1.3, c, true);
            hairCap(cr, h, c);
            const Pt tip{h.x + h.rx * 1.5, h.y - h.ry * 2.45};
            // The veil is painted before the cone, so that the hat covers the edge where the two
            // overlap and the veil seems to hang from behind the tip.
            blob(cr, {{tip.x, tip.y},
                      {tip.x + h.rx * 0.9, tip.y + h.ry * 0.6},
                      {h.x + h.rx * 2.3, h.y - h.ry * 0.2},
                      {h.x + h.rx * 1.6, h.y + h.ry * 0.9},
                      {tip.x + h.rx * 0.1, tip.y + h.ry * 0.4}});
            setColour(cr, rgb(0xffffff, 0.55));
            cairo_fill(cr);
            cairo_move_to(cr, h.x - h.rx * 0.75, h.y - h.ry * 0.72);
            cairo_line_to(cr, tip.x, tip.y);
            cairo_line_to(cr, h.x + h.rx * 0.85, h.y - h.ry * 0.62);
            cairo_close_path(cr);
            fillShaded(cr, rgb(0xc8a2e8), tip.y, h.y, 3);
            // The loop just lays paths; the single fill after it paints the three stars together,
            // without an outline.
            for (int i = 1; i <= 3; ++i)
                star(cr, h.x + i * h.rx * 0.35 - h.rx * 0.1, h.y - h.ry * (0.85 + 0.45 * i), h.rx * 0.1);
            setColour(cr, palette::gold);
            cairo_fill(cr);
            // The brim goes last to hide the straight lower edge of the cone. That edge runs from
            // -0.75 to 0.85 radii, so its middle is 0.05 and its half width 0.8; the brim has the
            // same middle and a half width of 0.88.
            ellipse(cr, h.x + h.rx * 0.05, h.y - h.ry * 0.68, h.rx * 0.88, h.ry * 0.12, -6);
            fillOutlined(cr, s.accent, 2.5);
            break;
        }
    }
}

// ---- Tops -------------------------------------------------------------------------------

struct TopStyle {
    Colour main, trim;
    int shape;  // 0 shells, 1 band with star, 2 wrap with pearls, 3 scales, 4 corset heart, 5 ruffle, 6 leaf tunic, 7 petals, 8 star belt
};

// `top` and `bottom` are heights on the canvas, while `halfTop` and `halfBottom` are half widths
// around the chest's centre. The outline goes slightly past the given heights: for a top 100 units
// high the humps are at -6, the dip at 14 and the middle of the hem at 106. Callers need to leave
// room for that.
void topBody(cairo_t* cr, const Region& c, double top, double bottom, double halfTop, double halfBottom, Colour fill) {
    const double hgt = bottom - top;
    // A sweetheart neckline: two soft humps with a dip between them.
    blob(cr, {{c.x - halfTop, top + hgt * 0.08},
              {c.x - halfTop * 0.5, top - hgt * 0.06},
              {c.x, top + hgt * 0.14},
              {c.x + halfTop * 0.5, top - hgt * 0.06},
              {c.x + halfTop, top + hgt * 0.08},
              {c.x + halfBottom * 1.02, (top + bottom) / 2},
              {c.x + halfBottom, bottom},
              {c.x, bottom + hgt * 0.06},
              {c.x - halfBottom, bottom},
              {c.x - halfBottom * 1.02, (top + bottom) / 2}});
    fillShaded(cr, fill, top, bottom, 3);
}

/// Thin straps from the top's neckline up over the shoulders.
void straps(cairo_t* cr, const FigureAnatomy& f, double top, Colour c) {
    // drawMermaidTop calls this before topBody, because the straps begin 4 units below the
    // neckline and the body has to cover those ends.
    const Region &sl = f.part(Part::ShoulderL), &sr = f.part(Part::ShoulderR), &ch = f.part(Part::Chest);
    for (const Region* s : {&sl, &sr}) {
        // The side is taken from where the shoulder lies relative to the chest, not from the L or
        // R in its name, so the strap stays on the right side even if the figure is mirrored.
        const double x = ch.x + (s->x < ch.x ? -1 : 1) * ch.rx * 0.5;
        cairo_move_to(cr, x, top + 4);
        cairo_line_to(cr, s->x + (s->x < ch.x ? 6 : -6), s->y - s->ry * 0.3);
    }
    setColour(cr, darker(c, 0.3));
    cairo_set_line_width(cr, 6);
    // The path is kept for a second stroke. The dark line is 6 wide and the coloured one 3.5,
    // which leaves an edge of 1.25 units on both sides.
    cairo_stroke_preserve(cr);
    setColour(cr, c);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

// Handles shapes 0 to 5 of TopStyle, with the ruffle as the default. Bodies are placed from the
// chest region alone; shapes 2 and 3 also need the shoulders for their straps.
void drawMermaidTop(cairo_t* cr, const FigureAnatomy& f, const TopStyle& s) {
    const Region& c = f.part(Part::Chest);
    switch (s.shape) {
        case 0:  // two shells
            for (double side : {-1.0, 1.0}) {
                const double x = c.x + side * c.rx * 0.42, y = c.y - c.ry * 0.05;
                // Starting at the arc's own centre turns the arc into a closed fan with its point
                // at the bottom. Offset and radius are both 0.42 chest radii, so the two shells
                // just about meet in the middle, where the pearl is set afterwards.
                cairo_move_to(cr, x, y + c.ry * 0.4);
                cairo_arc(cr, x, y + c.ry * 0.4, c.rx * 0.42, std::numbers::pi * 1.05, std::numbers::pi * 1.95);
                cairo_close_path(cr);
                fillShaded(cr, s.main, y - c.ry * 0.1, y + c.ry * 0.4, 3);
                setColour(cr, darker(s.main, 0.2));
                cairo_set_line_width(cr, 2);
                // The ribs spread from near the hinge to five points, 0.16 chest radii apart, and
                // are gathered in one path for a single stroke.
                for (int k = -2; k <= 2; ++k) {
                    cairo_move_to(cr, x, y + c.ry * 0.38);
                    cairo_line_to(cr, x + k * c.rx * 0.16, y - c.ry * 0.05);
                }
                cairo_stroke(cr);
            }
            pearl(cr, c.x, c.y + c.ry * 0.3, c.rx * 0.09);
            break;
        case 1:
            topBody(cr, c, c.y - c.ry * 0.45, c.y + c.ry * 0.55, c.rx * 0.86, c.rx * 0.84, s.main);
            star(cr, c.x, c.y + c.ry * 0.05, c.rx * 0.2);
            fillOutlined(cr, s.trim, 2);
            break;
        case 2:
            straps(cr, f, c.y - c.ry * 0.5, s.trim);
            topBody(cr, c, c.y - c.ry * 0.5, c.y + c.ry * 0.9, c.rx * 0.86, c.rx * 0.8, s.main);
            // Seven pearls run diagonally over the wrap, from -0.6 radii across and -0.35 down to
            // 0.6 across and 0.67 down, which stays above the hem at 0.9.
            for (int i = 0; i < 7; ++i)
                pearl(cr, c.x - c.rx * 0.6 + i * c.rx * 0.2, c.y - c.ry * 0.35 + i * c.ry * 0.17, c.rx * 0.06);
            break;
        case 3:
            straps(cr, f, c.y - c.ry * 0.5, s.trim);
            topBody(cr, c, c.y - c.ry * 0.5, c.y + c.ry * 0.6, c.rx * 0.86, c.rx * 0.84, s.main);
            setColour(cr, darker(s.main, 0.2));
            cairo_set_line_width(cr, 2);
            for (int row = 0; row < 3; ++row)
                for (int k = -3; k <= 3; ++k) {
                    // A new sub-path for each scale keeps cairo from joining it to the previous
                    // one with a straight line. The arc from 0.2 to 2.9 radians is the lower half
                    // of a circle, and odd rows move by 0.11, half the spacing of 0.22, so the
                    // scales interlock.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, c.x + k * c.rx * 0.22 + (row % 2) * c.rx * 0.11, c.y - c.ry * 0.25 + row * c.ry * 0.3,
                              c.rx * 0.1, 0.2, 2.9);
                }
            cairo_stroke(cr);
            break;
        case 4:
            topBody(cr, c, c.y - c.ry * 0.5, c.y + c.ry * 1.45, c.rx * 0.86, c.rx * 0.72, s.main);
            heart(cr, c.x, c.y + c.ry * 0.1, c.rx * 0.2);
            fillOutlined(cr, s.trim, 2);
            setColour(cr, s.trim);
            cairo_set_line_width(cr, 2.5);
            // Three slanted laces, each 0.28 chest radii below the last. The lowest ends at 0.7 +
            // 2 * 0.28 = 1.26, inside the bodice that goes down to 1.45.
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, c.x - c.rx * 0.15, c.y + c.ry * (0.55 + i * 0.28));
                cairo_line_to(cr, c.x + c.rx * 0.15, c.y + c.ry * (0.7 + i * 0.28));
            }
            cairo_stroke(cr);
            break;
        default:
            topBody(cr, c, c.y - c.ry * 0.45, c.y + c.ry * 0.55, c.rx * 0.86, c.rx * 0.84, s.main);
            // The ruffle is painted over the hem, which lies at 0.55 radii, while the ellipses are
            // centred at 0.6. They are 0.32 wide and 0.25 apart, so neighbours overlap and leave
            // no gaps.
            for (int k = -3; k <= 3; ++k) {
                ellipse(cr, c.x + k * c.rx * 0.25, c.y + c.ry * 0.6, c.rx * 0.16, c.ry * 0.18);
                fillOutlined(cr, s.trim, 2);
            }
            break;
    }
}

// One tunic outline serves all the elf tops, and `shape` changes just the trim: 6 and 7 are
// tested, everything else gets the belt. Heights come from the torso, widths from the chest and
// the waist, so the tunic follows the figure's own proportions.
void drawElfTop(cairo_t* cr, const FigureAnatomy& f, const TopStyle& s) {
    const Region &t = f.part(Part::Torso), &c = f.part(Part::Chest), &w = f.part(Part::Waist);
    const double top = t.y - t.ry * 0.92, bottom = t.y + t.ry * 0.98;
    // The points go down the right side and back up the left. The sides narrow to 1.05 waist radii
    // and then flare to 1.3 at the hem, and the middle of the neckline dips by 10 units.
    blob(cr, {{c.x - c.rx * 0.9, top},
              {c.x, top + 10},
              {c.x + c.rx * 0.9, top},
              {c.x + c.rx * 0.88, c.y + c.ry * 0.4},
              {w.x + w.rx * 1.05, w.y},
              {w.x + w.rx * 1.3, bottom},
              {w.x, bottom + 8},
              {w.x - w.rx * 1.3, bottom},
              {w.x - w.rx * 1.05, w.y},
              {c.x - c.rx * 0.88, c.y + c.ry * 0.4}});
    fillShaded(cr, s.main, top, bottom, 3);
    if (s.shape == 6) {  // leaves at the hem
        for (int k = -2; k <= 2; ++k) {
            // The last argument tilts the leaf in degrees, from -24 for the leftmost to 24 for the
            // rightmost, so they fan out along the hem.
            ellipse(cr, w.x + k * w.rx * 0.5, bottom - 2, w.rx * 0.28, w.ry * 0.7, k * 12);
            fillOutlined(cr, s.trim, 2);
        }
    } else if (s.shape == 7) {  // petals around the neckline and a flower
        for (int k = -3; k <= 3; ++k) {
            ellipse(cr, c.x + k * c.rx * 0.26, top + 6, c.rx * 0.16, c.ry * 0.2);
            fillOutlined(cr, s.trim, 2);
        }
        flower(cr, c.x, c.y + c.ry * 0.35, c.rx * 0.3, s.trim);
    } else {  // a belt with a star
        // The belt is centred on the waist: it starts 1.1 radii to the left and is 2.2 wide. The
        // tunic is 1.05 radii wide there on each side, so the belt juts out a little and covers
        // its outline.
        cairo_rectangle(cr, w.x - w.rx * 1.1, w.y - w.ry * 0.45, w.rx * 2.2, w.ry * 0.9);
        fillOutlined(cr, s.trim, 2);
        star(cr, w.x, w.y, w.ry * 0.9);
        fillOutlined(cr, palette::gold, 2);
    }
}

// ---- Fish tails and fins ----------------------------------------------------------------

struct TailStyle {
    // `main` and `shade` are the two ends of the gradient, and the outline is a darker `shade`.
    // `spot` colours the sparkles and the waistband of the tail.
    Colour main, shade, spot;
};

// Fills the current path from the tail's colour to its shade along (x0, y0)–(x1, y1), outlined.
void fillTailGradient(cairo_t* cr, const TailStyle& s, double x0, double y0, double x1, double y1) {
    // The path must already be laid, and it is used up by the stroke at the end. Just the
    // direction from the first to the second point matters for the gradient; drawFishTail passes 0
    // for both x values to get a vertical one, drawTailFin 0 for both y values to get a horizontal
    // one.
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, s.main.r, s.main.g, s.main.b);
    cairo_pattern_add_color_stop_rgb(g, 1, s.shade.r, s.shade.g, s.shade.b);
    // While a mask is being drawn the area gets one flat colour in place of the gradient. The
    // pattern is created in both cases, so it is also released in both.
    if (drawingMask())
        setColour(cr, s.main);
    else
        cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // Cairo's context holds its own reference to the source it was given, so dropping ours here
    // does not pull the pattern away from the context.
    cairo_pattern_destroy(g);
    setColour(cr, darker(s.shade, 0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Joins five body regions from the hips to the end of the tail into one tube, then paints scales,
// sparkles and the waistband over it. The fin at the end is a separate item, see drawTailFin.
void drawFishTail(cairo_t* cr, const FigureAnatomy& f, const TailStyle& s) {
    std::vector<Pt> line;
    std::vector<double> widths;
    // The order of this list is the order of the points along the tail, so it has to run from top
    // to bottom.
    for (Part p : {Part::Hips, Part::TailUpper, Part::TailMid, Part::TailBend, Part::TailEnd}) {
        const Region& r = f.part(p);
        line.push_back({r.x, r.y});
        // The tail must cover the body underneath, so it is a bit wider than the region. With a
        // radius of 50 the hips get 50 * 1.08 + 3 = 57 and the other joints 54.
        widths.push_back(r.rx * (p == Part::Hips ? 1.08 : 1.02) + 3);
    }
    // Lifts the tube's upper end to 0.55 radii above the centre of the hips. The waistband spans
    // -0.75 to 0.15 there and hides that end.
    line.front().y -= f.part(Part::Hips).ry * 0.55;
    tube(cr, line, widths);
    fillTailGradient(cr, s, 0, line.front().y, 0, line.back().y);
    // Scales, row by row along the tail.
    setColour(cr, lighter(s.main, 0.4));
    cairo_set_line_width(cr, 2.2);
    for (size_t i = 0; i + 1 < line.size(); ++i)
        for (int step = 0; step < 3; ++step) {
            // Each stretch between two joints gets three rows, at 1/6, 1/2 and 5/6 of its length.
            // Rows thus never fall on a joint, and the distance stays even from one stretch to the
            // next if the stretches are equally long.
            const double t = (step + 0.5) / 3;
            const Pt c{line[i].x + (line[i + 1].x - line[i].x) * t, line[i].y + (line[i + 1].y - line[i].y) * t};
            // The width is interpolated like the position, so scales shrink with the tail. In a
            // shifted row the outermost scale ends at 0.66 + 0.16 + 0.15 = 0.97 of it, just inside
            // the edge.
            const double wv = widths[i] + (widths[i + 1] - widths[i]) * t;
            for (int k = -2; k <= 2; ++k) {
                if (std::abs(k) * 0.33 > 0.8) continue;
                cairo_new_sub_path(cr);
                cairo_arc(cr, c.x + k * wv * 0.33 + (step % 2) * wv * 0.16, c.y, wv * 0.15, 0.2, 2.9);
            }
        }
    cairo_stroke(cr);
    // The index 1 + i % 3 visits joints 1, 2, 3, 1, 2, 3, leaving out the hips and the end.
    // Sparkles i and i + 3 share a joint but differ by 24 units across and 27 down.
    for (int i = 0; i < 6; ++i) sparkle(cr, line[1 + i % 3].x + (i - 3) * 8, line[1 + i % 3].y + i * 9, 6, s.spot);
    // The waistband.
    const Region& h = f.part(Part::Hips);
    blob(cr, {{h.x - h.rx * 1.1, h.y - h.ry * 0.75},
              {h.x + h.rx * 1.1, h.y - h.ry * 0.75},
              {h.x + h.rx * 1.12, h.y - h.ry * 0.15},
              {h.x, h.y + h.ry * 0.15},
              {h.x - h.rx * 1.12, h.y - h.ry * 0.15}});
    fillOutlined(cr, s.spot, 2.5);
}

// The fin grows towards smaller x: it starts at the end of the tail, spreads into an upper and a
// lower lobe and has a notch between them at the height of the fin's centre. Shape 0 is taller by
// 15 percent, 2 adds a sparkle and 3 has thicker rays; other numbers give the plain fin.
void drawTailFin(cairo_t* cr, const FigureAnatomy& f, const TailStyle& s, int shape) {
    const Region &fin = f.part(Part::TailFin), &end = f.part(Part::TailEnd);
    const double spread = shape == 0 ? 1.15 : 1.0;
    blob(cr, {{end.x + end.rx * 0.6, end.y - end.ry * 0.7},
              {fin.x + fin.rx * 0.2, fin.y - fin.ry * 1.1 * spread},
              {fin.x - fin.rx * 1.05, fin.y - fin.ry * 0.75 * spread},
              {fin.x - fin.rx * 0.45, fin.y},
              {fin.x - fin.rx * 0.95, fin.y + fin.ry * 1.0 * spread},
              {fin.x + fin.rx * 0.3, fin.y + fin.ry * 0.9 * spread},
              {end.x + end.rx * 0.6, end.y + end.ry * 0.7}});
    // A horizontal gradient whose first colour sits at the end of the tail and whose second lies
    // at the fin's outer side.
    fillTailGradient(cr, s, end.x, 0, fin.x - fin.rx, 0);
    setColour(cr, lighter(s.main, 0.45));
    cairo_set_line_width(cr, shape == 3 ? 5 : 2.2);
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, end.x + end.rx * 0.2, end.y);
        cairo_line_to(cr, fin.x - fin.rx * 0.6, fin.y + k * fin.ry * 0.38);
    }
    cairo_stroke(cr);
    if (shape == 2) sparkle(cr, fin.x - fin.rx * 0.2, fin.y - fin.ry * 0.3, fin.rx * 0.2, palette::white);
}

// Draws at the SideFinL region alone. The fin widens from a root on the right of the region
// towards smaller x, and shape 2 has a deeper notch, at 0.7 instead of 0.9 radii.
void drawSideFin(cairo_t* cr, const FigureAnatomy& f, const TailStyle& s, int shape) {
    const Region& r = f.part(Part::SideFinL);
    const Pt root{r.x + r.rx * 0.55, r.y - r.ry * 0.2};
    blob(cr, {root,
              {r.x - r.rx * 0.3, r.y - r.ry * 1.0},
              {r.x - r.rx * 1.15, r.y - r.ry * 0.7},
              {r.x - r.rx * (shape == 2 ? 0.7 : 0.9), r.y + r.ry * 0.05},
              {r.x - r.rx * 1.05, r.y + r.ry * 0.85},
              {r.x + r.rx * 0.1, r.y + r.ry * 0.6}});
    fillShaded(cr, s.main, r.y - r.ry, r.y + r.ry, 2.5);
    setColour(cr, lighter(s.main, 0.5));
    cairo_set_line_width(cr, 2);
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, root.x - 4, root.y + 2);
        cairo_line_to(cr, r.x - r.rx * 0.85, r.y + k * r.ry * 0.35);
    }
    cairo_stroke(cr);
    // The pearl goes on the very point from which the rays start, so it covers the knot of lines
    // there and has to come after the stroke.
    if (shape == 3) pearl(cr, root.x - 4, root.y + 2, r.rx * 0.18);
}

// ---- Elf bottoms, shoes and wings -----------------------------------------------------

void drawElfBottom(cairo_t* cr, const FigureAnatomy& f, int shape) {
    // The two knees and ankles are used by the leggings, and the ankles also by the long skirt;
    // the tutu and the shorts need just the hips. All four garments share the same upper edge, 1.2
    // hip radii above the centre.
    const Region &h = f.part(Part::Hips), &kl = f.part(Part::KneeL), &kr = f.part(Part::KneeR),
                 &al = f.part(Part::AnkleL), &ar = f.part(Part::AnkleR);
    const double top = h.y - h.ry * 1.2;
    switch (shape) {
        case 0:  // tutu of petals
            // The longer layer is painted first, based at 1.9 hip radii, and the shorter one over
            // it at 1.3, so the lower layer shows beneath it as a second frill.
            for (int layer = 0; layer < 2; ++layer) {
                std::vector<Pt> pts{{h.x - h.rx * 1.05, top}, {h.x + h.rx * 1.05, top}};
                // k counts down because the outline has already gone from the upper left to the
                // upper right corner. Walking the hem from right to left closes the shape without
                // crossing itself; it reaches 6 * 0.24 = 1.44 hip radii to each side.
                for (int k = 6; k >= -6; --k)
                    pts.push_back({h.x + k * h.rx * 0.24, h.y + h.ry * (1.9 - layer * 0.6) + (k % 2) * h.ry * 0.35});
                blob(cr, pts);
                fillShaded(cr, layer == 0 ? rgb(0xf7a8cc) : rgb(0xfbd3e4), top, h.y + h.ry * 2, 3);
            }
            break;
        case 1: {  // leggings
            // Each leg is a tube from hip over knee to ankle. The knee's position decides on which
            // side of the hips it starts, and the hip piece painted after the loop covers both
            // upper ends and the gap between them.
            for (auto [k, a] : {std::pair{&kl, &al}, std::pair{&kr, &ar}}) {
                const double hipX = h.x + (k->x < h.x ? -1 : 1) * h.rx * 0.45;
                tube(cr, {{hipX, h.y}, {k->x, k->y}, {a->x, a->y - 4}}, {h.rx * 0.52, k->rx * 0.95, a->rx * 0.95});
                fillShaded(cr, rgb(0xc8a2e8), h.y, a->y, 3);
            }
            blob(cr, {{h.x - h.rx * 1.05, top},
                      {h.x + h.rx * 1.05, top},
                      {h.x + h.rx * 1.0, h.y + h.ry * 0.6},
                      {h.x, h.y + h.ry * 1.2},
                      {h.x - h.rx * 1.0, h.y + h.ry * 0.6}});
            fillShaded(cr, rgb(0xc8a2e8), top, h.y + h.ry, 3);
            for (auto* a : {&al, &ar}) {
                star(cr, a->x, a->y - 30, 9);
                fillOutlined(cr, palette::gold, 1.5);
            }
            break;
        }
        case 2: {  // long flowing skirt
            // The hem follows the mean height of both ankles, so the skirt reaches the right
            // length on any leg length. The two middle points hang 10 and 4 units lower, which
            // makes the edge look slightly wavy.
            const double bottom = (al.y + ar.y) / 2 - 8;
            blob(cr, {{h.x - h.rx * 1.02, top},
                      {h.x + h.rx * 1.02, top},
                      {h.x + h.rx * 1.35, h.y + (bottom - h.y) * 0.5},
                      {h.x + h.rx * 1.6, bottom},
                      {h.x + h.rx * 0.5, bottom + 10},
                      {h.x - h.rx * 0.5, bottom + 4},
                      {h.x - h.rx * 1.6, bottom},
                      {h.x - h.rx * 1.35, h.y + (bottom - h.y) * 0.5}});
            fillShaded(cr, rgb(0x7fdcd6), top, bottom, 3);
            // The sparkles advance evenly from -1.2 to 1.2 hip radii while their height cycles
            // through 1.5, 3.7 and 5.9, so they look scattered and yet are the same on each run.
            for (int i = 0; i < 7; ++i)
                sparkle(cr, h.x + (i - 3) * h.rx * 0.4, h.y + h.ry * (1.5 + (i % 3) * 2.2), 7, palette::white);
            break;
        }
        default: {  // puffy shorts
            blob(cr, {{h.x - h.rx * 1.05, top},
                      {h.x + h.rx * 1.05, top},
                      {h.x + h.rx * 1.3, h.y + h.ry * 1.8},
                      {h.x + h.rx * 0.2, h.y + h.ry * 2.2},
                      {h.x, h.y + h.ry * 1.6},
                      {h.x - h.rx * 0.2, h.y + h.ry * 2.2},
                      {h.x - h.rx * 1.3, h.y + h.ry * 1.8}});
            fillShaded(cr, rgb(0xffc9a8), top, h.y + h.ry * 2.2, 3);
            flower(cr, h.x - h.rx * 0.6, h.y + h.ry * 0.2, h.rx * 0.25, palette::pink);
            break;
        }
    }
}

// Draws one shoe, at FootL, with the toe towards smaller x.
void drawShoe(cairo_t* cr, const FigureAnatomy& f, int shape) {
    const Region& r = f.part(Part::FootL);
    const Colour colours[] = {rgb(0x8fd49a), rgb(0xf7a8cc), rgb(0xf4cf6b)};
    // The modulo applies to the colour alone; outline and trim compare the plain number. Shape 3
    // would therefore take colour 0, the low outline of shape 1 and the star.
    const Colour c = colours[shape % 3];
    if (shape == 2) {  // a little boot
        blob(cr, {{r.x + r.rx * 0.55, r.y - r.ry * 1.3},
                  {r.x + r.rx * 0.6, r.y + r.ry * 0.6},
                  {r.x - r.rx * 0.9, r.y + r.ry * 0.7},
                  {r.x - r.rx * 0.85, r.y - r.ry * 0.1},
                  {r.x - r.rx * 0.1, r.y - r.ry * 0.3},
                  {r.x - r.rx * 0.05, r.y - r.ry * 1.3}});
    } else {
        // For shape 0 the toe point moves out to 1.15 radii and up to 0.9, which gives a curled
        // tip, and the small golden ball below is placed at its end. Otherwise the toe stays low
        // at 0.85.
        blob(cr, {{r.x + r.rx * 0.6, r.y - r.ry * 0.5},
                  {r.x + r.rx * 0.55, r.y + r.ry * 0.55},
                  {r.x - r.rx * 0.7, r.y + r.ry * 0.6},
                  {r.x - r.rx * (shape == 0 ? 1.15 : 0.85), r.y - r.ry * (shape == 0 ? 0.9 : 0.1)},
                  {r.x - r.rx * 0.4, r.y - r.ry * 0.2},
                  {r.x, r.y - r.ry * 0.6}});
    }
    fillShaded(cr, c, r.y - r.ry, r.y + r.ry, 2.5);
    if (shape == 0) {
        ellipse(cr, r.x - r.rx * 1.12, r.y - r.ry * 0.95, r.rx * 0.12, r.rx * 0.12);
        fillOutlined(cr, palette::gold, 1.5);
    } else if (shape == 1) {
        setColour(cr, palette::rose);
        cairo_set_line_width(cr, 3);
        curve(cr,
              {{r.x, r.y - r.ry * 0.6}, {r.x + r.rx * 0.2, r.y - r.ry * 1.3}, {r.x + r.rx * 0.45, r.y - r.ry * 1.2}});
        cairo_stroke(cr);
        // The bow covers the lower end of the strap, so it is drawn after the stroke.
        bow(cr, r.x - r.rx * 0.05, r.y - r.ry * 0.55, r.ry * 0.35, palette::rose);
    } else {
        star(cr, r.x + r.rx * 0.2, r.y - r.ry * 0.6, r.ry * 0.4);
        fillOutlined(cr, palette::white, 1.5);
    }
}

// Both wings of a pair come from one set of points mirrored by `side`. Colours repeat after four
// shapes, but the sparkles and hearts test the plain number, so shape 6 would have the colours of
// 2 without its sparkles.
void drawWings(cairo_t* cr, const FigureAnatomy& f, int shape) {
    const Region& w = f.part(Part::Wings);
    const Colour main[] = {rgb(0xf7a8cc, 0.85), rgb(0x9fe6e0, 0.7), rgb(0xf4cf6b, 0.8), rgb(0xc8a2e8, 0.8)};
    const Colour edge[] = {palette::lilac, palette::sky, palette::peach, palette::pink};
    const Colour c = main[shape % 4];
    for (double side : {-1.0, 1.0}) {
        // The roots lie 0.05 radii off the centre line. Upper and lower wing share this point, and
        // the lower one is painted second, so it lies over the upper one near the body.
        const Pt root{w.x + side * w.rx * 0.05, w.y - w.ry * 0.05};
        // Upper wing.
        blob(cr, {root,
                  {w.x + side * w.rx * 0.55, w.y - w.ry * 1.0},
                  {w.x + side * w.rx * 0.98, w.y - w.ry * 0.85},
                  {w.x + side * w.rx * 0.92, w.y - w.ry * 0.2},
                  {w.x + side * w.rx * 0.5, w.y + w.ry * 0.05}});
        fillOutlined(cr, c, 3);
        // Lower wing.
        blob(cr, {root,
                  {w.x + side * w.rx * 0.7, w.y + w.ry * 0.25},
                  {w.x + side * w.rx * 0.75, w.y + w.ry * 0.85},
                  {w.x + side * w.rx * 0.35, w.y + w.ry * 0.95}});
        fillOutlined(cr, mix(c, edge[shape % 4], 0.3), 3);
        ellipse(cr, w.x + side * w.rx * 0.62, w.y - w.ry * 0.55, w.rx * 0.16, w.ry * 0.16);
        fillOutlined(cr, rgb(0xffffff, 0.6), 2);
        // Four sparkles step outwards and down, from 0.35 across and 0.7 above the centre to 0.8
        // across and 0.35 below it.
        if (shape == 2)
            for (int i = 0; i < 4; ++i)
                sparkle(cr, w.x + side * w.rx * (0.35 + 0.15 * i), w.y - w.ry * (0.7 - 0.35 * i), 10, palette::white);
        if (shape == 3) {
            heart(cr, w.x + side * w.rx * 0.5, w.y + w.ry * 0.55, w.rx * 0.1);
            fillOutlined(cr, palette::pink, 2);
        }
    }
}

// ---- Jewellery --------------------------------------------------------------------------

int keyNumber(const std::string& key) {
    // Reads the number after the first underscore; atoi stops at the first character that is not a
    // digit, so a key such as "x_12.png" gives 12. Without an underscore the result is -1, and
    // without digits after it 0. drawJewel sends both to the necklace branch.
    const auto pos = key.find('_');
    return pos == std::string::npos ? -1 : std::atoi(key.c_str() + pos + 1);
}

// The gold and silver crowns share one outline. Gold has shallower notches, ending 0.3 radii above
// the centre instead of at it, and a pink gem in place of the turquoise one.
void drawCrown(cairo_t* cr, const FigureAnatomy& f, bool gold) {
    const Region& c = f.part(Part::CrownSpot);
    const Colour base = gold ? palette::gold : palette::silver;
    const double w = c.rx * 1.15, top = c.y - c.ry * 1.5, bottom = c.y + c.ry * 0.7;
    cairo_move_to(cr, c.x - w, bottom);
    cairo_line_to(cr, c.x - w * 1.05, top + c.ry * 0.4);
    // Each pass adds a notch and the spike to its right, half a `w` further along. After the left
    // corner spike the others stand at -0.5, 0, 0.5 and 1 times `w`: i == 1 is the middle one and
    // the tallest, and i == 3 is the right corner, as low as the left.
    for (int i = 0; i < 4; ++i) {
        const double x0 = c.x - w + i * w * 0.5;
        cairo_line_to(cr, x0 + w * 0.25, gold ? c.y - c.ry * 0.3 : c.y);
        cairo_line_to(cr, x0 + w * 0.5, i == 1 ? top - c.ry * 0.3 : top + c.ry * (i == 3 ? 0.4 : 0));
    }
    cairo_line_to(cr, c.x + w, bottom);
    cairo_close_path(cr);
    fillShaded(cr, base, top, bottom, 3);
    gem(cr, c.x, c.y + c.ry * 0.05, c.ry * 0.45, gold ? palette::pink : palette::turquoise);
    for (double side : {-1.0, 1.0}) pearl(cr, c.x + side * w * 0.55, c.y + c.ry * 0.2, c.ry * 0.22);
}

// Gives a vector of length 1 from the elbow to the hand. The two regions must not share a centre,
// as the division by a zero length would yield values that are not numbers.
Pt forearmDir(const FigureAnatomy& f) {
    const Region &e = f.part(Part::ElbowL), &h = f.part(Part::HandL);
    const double dx = h.x - e.x, dy = h.y - e.y, len = std::hypot(dx, dy);
    return {dx / len, dy / len};
}

// Expects n from 1 to 8, which drawJewel checks; with 0 the colour index would be -1, outside the
// table.
void drawBracelet(cairo_t* cr, const FigureAnatomy& f, int n) {
    const Region& h = f.part(Part::HandL);
    const Pt d = forearmDir(f);
    // The wrist is found by going back from the hand's centre towards the elbow, by 0.55 hand
    // radii.
    const Pt c{h.x - d.x * h.rx * 0.55, h.y - d.y * h.rx * 0.55};
    // The forearm's direction turned by a quarter, so the ring always lies across the arm. For an
    // arm hanging straight down, (0, 1) becomes (-1, 0), and `a` is 180 degrees: a level ring.
    const Pt across{-d.y, d.x};
    const Colour colours[] = {palette::gold,  palette::cream, palette::pink, palette::turquoise,
                              palette::lilac, palette::gold,  palette::rose, palette::silver};
    const Colour col = colours[(n - 1) % 8];
    const double half = h.rx * 0.62;
    const double a = std::atan2(across.y, across.x) * 180 / std::numbers::pi;
    if (n == 2 || n == 3 || n == 7) {  // bead strings round the wrist
        for (int i = 0; i < 10; ++i) {
            // Ten beads stand 36 degrees apart on a flattened circle, wide across the arm and just
            // 0.35 as deep along it. That makes the string look like a loop seen from the side.
            const double t = i * 2 * std::numbers::pi / 10;
            const double u = std::cos(t) * half, v = std::sin(t) * half * 0.35;
            pearl(cr, c.x + across.x * u + d.x * v, c.y + across.y * u + d.y * v, h.rx * 0.17, col);
        }
        return;
    }
    // A bangle seen from the side: a flat ring round the wrist.
    ellipse(cr, c.x, c.y, half, half * 0.38, a);
    setColour(cr, darker(col, 0.4));
    cairo_set_line_width(cr, h.rx * 0.34);
    cairo_stroke(cr);
    // The ellipse is laid again because the stroke before used up the path. The narrower line on
    // top leaves a dark rim of 0.06 hand radii on each side.
    ellipse(cr, c.x, c.y, half, half * 0.38, a);
    setColour(cr, col);
    cairo_set_line_width(cr, h.rx * 0.22);
    cairo_stroke(cr);
    // The point of the ring nearest to the hand, where the ornament sits. Bracelets 1 and 4 reach
    // the gem at the end, turquoise and pink.
    const Pt front{c.x + d.x * half * 0.38, c.y + d.y * half * 0.38};
    if (n == 5)
        flower(cr, front.x, front.y, h.rx * 0.34, palette::pink);
    else if (n == 6) {
        star(cr, front.x, front.y, h.rx * 0.32);
        fillOutlined(cr, palette::gold, 1.5);
    } else if (n == 8) {
        heart(cr, front.x, front.y, h.rx * 0.24);
        fillOutlined(cr, palette::pink, 1.5);
    } else
        gem(cr, front.x, front.y, h.rx * 0.26, n == 1 ? palette::turquoise : palette::pink);
}

void drawHeld(cairo_t* cr, const FigureAnatomy& f, int n) {
    const Region& h = f.part(Part::HandL);
    const Pt grip{h.x, h.y};
    // The far end of the held object, up and to the left of the hand. Both offsets use the
    // horizontal radius, so the angle stays the same whatever the hand's proportions.
    const Pt end{h.x - h.rx * 2.1, h.y - h.rx * 3.0};
    // Numbers 35 to 42 become 0 to 7: 37 and 41 are flowers, 38 is the mirror, and the rest are
    // wands. Flowers and mirror return early, before the golden stick is drawn.
    const int kind = n - 35;       // 0..7
    if (kind == 2 || kind == 6) {  // a little bouquet / a rose
        // The stems fan out from the hand; std::abs(i) puts the outer two 8 units lower than the
        // middle one, and the blossoms follow the same pattern.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, grip.x, grip.y);
            cairo_line_to(cr, end.x + i * 14, end.y + 10 + std::abs(i) * 8);
        }
        setColour(cr, palette::leaf);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int i = -1; i <= 1; ++i)
            flower(cr, end.x + i * 16, end.y + 8 + std::abs(i) * 8, h.rx * 0.55,
                   kind == 2 ? (i == 0 ? palette::pink : palette::lilac) : palette::rose, kind == 2 ? 5 : 7);
        return;
    }
    if (kind == 3) {  // a shell hand mirror
        cairo_move_to(cr, grip.x, grip.y);
        cairo_line_to(cr, end.x * 0.5 + grip.x * 0.5, end.y * 0.5 + grip.y * 0.5);
        setColour(cr, palette::gold);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        // The frame comes first and the smaller glass over it, with the same centre and tilt, so
        // an even pink border remains.
        ellipse(cr, end.x + 10, end.y + 12, h.rx * 1.1, h.rx * 1.25, -35);
        fillOutlined(cr, palette::pink, 3);
        ellipse(cr, end.x + 10, end.y + 12, h.rx * 0.75, h.rx * 0.9, -35);
        fillOutlined(cr, palette::sky, 2);
        gloss(cr, end.x + 2, end.y + 2, h.rx * 0.3, h.rx * 0.12, 0.8);
        return;
    }
    // Wands: a golden stick with a topper.
    cairo_move_to(cr, grip.x + (grip.x - end.x) * 0.12, grip.y + (grip.y - end.y) * 0.12);
    cairo_line_to(cr, end.x, end.y);
    setColour(cr, darker(palette::gold, 0.3));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_move_to(cr, grip.x + (grip.x - end.x) * 0.12, grip.y + (grip.y - end.y) * 0.12);
    cairo_line_to(cr, end.x, end.y);
    setColour(cr, palette::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    const double r = h.rx * 0.95;
    switch (kind) {
        case 0:
            star(cr, end.x, end.y, r);
            fillOutlined(cr, palette::gold, 2.5);
            break;
        case 1:
            heart(cr, end.x, end.y, r * 0.85);
            fillOutlined(cr, palette::pink, 2.5);
            break;
        case 4:
            crescent(cr, end.x, end.y, r, end.x + r * 0.45, end.y - r * 0.2, r * 0.85);
            fillOutlined(cr, palette::silver, 2.5);
            break;
        case 5: pearl(cr, end.x, end.y, r * 0.75, palette::lilac); break;
        default: gem(cr, end.x, end.y, r * 0.9, kind == 7 ? palette::turquoise : palette::pink); break;
    }
    // The sparkles stand at -1.2, -0.3 and 0.6 times r across, and the middle one is higher, at
    // 1.3 instead of 0.4, so they form a small arch over the topper.
    for (int i = 0; i < 3; ++i)
        sparkle(cr, end.x - r * (1.2 - i * 0.9), end.y - r * (0.4 + (i % 2) * 0.9), r * 0.35, palette::white);
}

void drawNecklace(cairo_t* cr, const FigureAnatomy& f, int n) {
    const Region& nk = f.part(Part::Neck);
    const double w = nk.rx * 1.55, top = nk.y - nk.ry * 0.1, low = nk.y + nk.ry * 1.55;
    // Maps t from 0 to 1 onto the lower half of an ellipse: 0 is the left end at `top`, 0.5 the
    // lowest point at `low`, and 1 the right end. Beads, cord and pendant all take their places
    // from it, so they stay in line.
    auto chain = [&](double t) {
        return Pt{nk.x - w * std::cos(t * std::numbers::pi), top + (low - top) * std::sin(t * std::numbers::pi)};
    };
    if (n == 88 || n == 90) {
        // Thirteen beads, both ends included; i = 6 is the lowest one, and the shell of number 90
        // hangs below it.
        for (int i = 0; i <= 12; ++i) {
            const Pt p = chain(i / 12.0);
            if (n == 88)
                pearl(cr, p.x, p.y, nk.rx * 0.17);
            else {
                ellipse(cr, p.x, p.y, nk.rx * 0.2, nk.rx * 0.16);
                fillOutlined(cr, i % 2 ? palette::pink : palette::peach, 1.5);
            }
        }
        // As with the shell top, the path starts at the arc's centre so that it closes to a fan.
        if (n == 90) {
            const Pt p = chain(0.5);
            cairo_move_to(cr, p.x, p.y + nk.ry * 0.8);
            cairo_arc(cr, p.x, p.y + nk.ry * 0.8, nk.rx * 0.55, std::numbers::pi * 1.05, std::numbers::pi * 1.95);
            cairo_close_path(cr);
            fillOutlined(cr, palette::pink, 2);
        }
        return;
    }
    // Eleven points are enough for curve() to draw the cord. The pendant is painted afterwards and
    // overlaps its lowest part.
    std::vector<Pt> pts;
    for (int i = 0; i <= 10; ++i) pts.push_back(chain(i / 10.0));
    curve(cr, pts);
    setColour(cr, darker(palette::gold, 0.25));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const Pt p = chain(0.5);
    // Number 89 gets the heart; every other number that comes this far gets the turquoise gem,
    // including the -1 of a key without an underscore.
    if (n == 89) {
        heart(cr, p.x, p.y + nk.ry * 0.5, nk.rx * 0.42);
        fillOutlined(cr, palette::pink, 2.5);
    } else {
        gem(cr, p.x, p.y + nk.ry * 0.55, nk.rx * 0.45, palette::turquoise);
    }
}

bool drawJewel(cairo_t* cr, const FigureAnatomy& f, const std::string& key) {
    // A test for the beginning of the key, which goes before the number is read. Any key starting
    // this way is a crown, and just the exact name compared below is golden.
    if (key.rfind("Krone", 0) == 0) {
        drawCrown(cr, f, key == "Krone1.png");
        return true;
    }
    const int n = keyNumber(key);
    // The ranges choose the kind of jewel: 1 to 8 for the wrist, 35 to 42 for the hand, and the
    // neck for all the rest. The limits must match what drawBracelet and drawHeld expect.
    if (n >= 1 && n <= 8)
        drawBracelet(cr, f, n);
    else if (n >= 35 && n <= 42)
        drawHeld(cr, f, n);
    else
        drawNecklace(cr, f, n);
    return true;
}

// Shapes 0 to 5 are for drawMermaidTop and 6 to 8, in the next table, for drawElfTop. The two
// functions do not know each other's numbers and would use their fallback for them.
const TopStyle kMermaidTops[] = {{palette::pink, palette::white, 0},  {palette::turquoise, palette::gold, 1},
                                 {palette::lilac, palette::cream, 2}, {palette::gold, palette::peach, 3},
                                 {rgb(0xf38bb8), palette::gold, 4},   {rgb(0x8fe0da), palette::leaf, 5}};
const TopStyle kElfTops[] = {
    {rgb(0xa8e6bf), palette::leaf, 6}, {palette::pink, palette::rose, 7}, {palette::lilac, palette::turquoise, 8}};
// Shared by tails, tail fins and side fins, but each starts one row later: index 0 gives a tail
// from row 0, a fin from row 1 and a side fin from row 2. To match tail 0, a tail fin needs index
// 3. Reordering the rows recolours all three kinds.
const TailStyle kTails[] = {{rgb(0x7fdcd6), rgb(0x4fb8c0), palette::pink},
                            {rgb(0xf7a8cc), rgb(0xb98ae0), palette::gold},
                            {rgb(0xf4cf6b), rgb(0xf2a07a), palette::turquoise},
                            {rgb(0xc8a2e8), rgb(0x8aa6f0), palette::white}};

}  // namespace

// Returns false, without drawing, for a type or category it does not know, and true once an item
// has been drawn.
bool drawPersonItem(cairo_t* cr, const FigureAnatomy& f, const ItemFit& fit) {
    // Table lookups wrap this index with a modulo, which needs it to be zero or more. The
    // functions that take a shape number get it as it is and fall back to their last branch when
    // it is too large.
    const int i = styleIndex(fit);
    const std::string& c = fit.category;
    // Decides between the two versions of tops and bottoms. The other categories are drawn the
    // same way for both types, without checking that the figure has a use for them.
    const bool mermaid = fit.type == "meerjungfrau";
    if (fit.type != "meerjungfrau" && fit.type != "elfe") return false;
    if (c == "koepfe")
        drawHair(cr, f, kHair[i % 9]);
    else if (c == "oberteile" && mermaid)
        drawMermaidTop(cr, f, kMermaidTops[i % 6]);
    else if (c == "oberteile")
        drawElfTop(cr, f, kElfTops[i % 3]);
    else if (c == "unterteile" && mermaid)
        drawFishTail(cr, f, kTails[i % 4]);
    else if (c == "unterteile")
        drawElfBottom(cr, f, i);
    else if (c == "flossen")
        drawTailFin(cr, f, kTails[(i + 1) % 4], i);
    else if (c == "seitenflossen")
        drawSideFin(cr, f, kTails[(i + 2) % 4], i);
    else if (c == "schuhe")
        drawShoe(cr, f, i);
    else if (c == "fluegel")
        drawWings(cr, f, i);
    else if (c == "schmuck")
        return drawJewel(cr, f, fit.key);
    else
        return false;
    return true;
}

}  // namespace assetgen::characters::detail
