// The unicorn and the hippocampus: side views facing left, drawn from their anatomy.
#include <cmath>
#include <numbers>

#include "characters/figures.h"

namespace assetgen::characters::detail {

using app::data::FigureAnatomy;
using app::data::Part;
using app::data::Region;
using namespace paint;

namespace {

/// A point along a region's long (local y) axis: t = -1 at its top end, 1 at its bottom end.
Pt alongAxis(const Region& r, double t) {
    // The angle is in degrees and y grows downwards, so a positive angle swings the bottom end to
    // the left. A region at (100, 200) with ry 40 and angle 30 puts t = 1 at about (80, 234.6). At
    // angle 0 the point moves straight up or down.
    const double a = r.angle * std::numbers::pi / 180;
    return {r.x - std::sin(a) * r.ry * t, r.y + std::cos(a) * r.ry * t};
}

// A trapezoid that flares from 0.75 rx at the top to 0.95 rx at the ground. The region's angle
// isn't used, so the sole stays level however the leg is tilted.
void drawHoof(cairo_t* cr, const Region& h, Colour c) {
    cairo_move_to(cr, h.x - h.rx * 0.75, h.y - h.ry * 0.8);
    cairo_line_to(cr, h.x + h.rx * 0.75, h.y - h.ry * 0.8);
    cairo_line_to(cr, h.x + h.rx * 0.95, h.y + h.ry * 0.85);
    cairo_line_to(cr, h.x - h.rx * 0.95, h.y + h.ry * 0.85);
    cairo_close_path(cr);
    fillOutlined(cr, c, 2.5);
}

// Builds the leg as one tapering tube through the joints, from the top region's upper edge down
// into the hoof. The line and widths vectors are filled in step, one width for each point, so a
// new joint needs an entry in both.
void drawLeg(cairo_t* cr, const FigureAnatomy& f, Part top, Part leg, Part fetlock, Part hoof, Colour coat,
             Colour hoofColour) {
    const Region &t = f.part(top), &l = f.part(leg), &h = f.part(hoof);
    std::vector<Pt> line{{t.x, t.y - t.ry}, alongAxis(l, -1), alongAxis(l, 0.9)};
    std::vector<double> widths{t.rx * 1.2, l.rx * 0.95, l.rx * 0.75};
    // The fetlock is looked up only after has() confirms it; without one the tube runs straight
    // from the lower leg to the hoof.
    if (f.has(fetlock)) {
        const Region& k = f.part(fetlock);
        line.push_back({k.x, k.y});
        widths.push_back(k.rx * 0.7);
    }
    // The tube ends at 0.7 ry above the hoof's centre while the hoof's top edge is at 0.8 ry, so
    // the hoof, drawn last, covers the open end.
    line.push_back({h.x, h.y - h.ry * 0.7});
    widths.push_back(h.rx * 0.62);
    tube(cr, line, widths);
    fillShaded(cr, coat, line.front().y, line.back().y, 2.5);
    drawHoof(cr, h, hoofColour);
}

// Paints from back to front: the head outline joining the ear, head and muzzle regions, then the
// muzzle patch, nostril and mouth, then the ear and the eye. Each shape is filled before the next
// begins, because later ones lie on top of earlier ones.
void drawHead(cairo_t* cr, const FigureAnatomy& f, const Look& look) {
    const Region &h = f.part(Part::Head), &m = f.part(Part::Muzzle), &e = f.part(Part::Ear);
    blob(cr, {{e.x + e.rx * 0.5, e.y + e.ry * 1.1},
              {h.x - h.rx * 0.5, h.y - h.ry * 0.85},
              {m.x - m.rx * 0.3, m.y - m.ry * 1.0},
              {m.x - m.rx * 0.95, m.y + m.ry * 0.05},
              {m.x - m.rx * 0.1, m.y + m.ry * 0.95},
              {h.x - h.rx * 0.05, h.y + h.ry * 1.1},
              {h.x + h.rx * 0.75, h.y + h.ry * 0.5}});
    fillShaded(cr, look.skin, h.y - h.ry, m.y + m.ry, 3);
    ellipse(cr, m.x - m.rx * 0.1, m.y + m.ry * 0.1, m.rx * 0.75, m.ry * 0.65);
    setColour(cr, mix(look.skin, look.hairShade, 0.12));
    cairo_fill(cr);
    ellipse(cr, m.x - m.rx * 0.5, m.y - m.ry * 0.05, m.rx * 0.12, m.ry * 0.1, -20);
    setColour(cr, darker(look.skin, 0.5));
    cairo_fill(cr);
    smile(cr, m.x - m.rx * 0.05, m.y + m.ry * 0.5, m.rx * 0.6, 2.5);
    // Ear.
    blob(cr, {{e.x - e.rx * 0.9, e.y + e.ry * 0.9}, {e.x, e.y - e.ry}, {e.x + e.rx, e.y + e.ry * 0.8}});
    fillOutlined(cr, look.skin, 2.5);
    ellipse(cr, e.x, e.y + e.ry * 0.2, e.rx * 0.4, e.ry * 0.55, e.angle);
    setColour(cr, lighter(look.hair, 0.3));
    cairo_fill(cr);
    // One big friendly eye with lashes, as a side view shows.
    const double ex = h.x - h.rx * 0.15, ey = h.y - h.ry * 0.15, s = h.ry * 0.3;
    ellipse(cr, ex, ey, s * 0.8, s);
    setColour(cr, rgb(0x3b2a4a));
    cairo_fill(cr);
    // The iris sits 0.25 s low with a half-height of 0.6 s, so it ends at 0.85 s and leaves a dark
    // rim below; the white highlight goes on last, up and to the left.
    ellipse(cr, ex, ey + s * 0.25, s * 0.55, s * 0.6);
    setColour(cr, look.eye);
    cairo_fill(cr);
    ellipse(cr, ex - s * 0.25, ey - s * 0.35, s * 0.3, s * 0.32);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The lashes fan out: their roots are 0.35 s apart and their tips 0.5 s apart. The roots start
    // at 0.85 s, just inside the eye's upper edge at s, so no gap shows. All three are gathered in
    // one path and stroked together.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, ex - s * 0.3 + i * s * 0.35, ey - s * 0.85);
        cairo_line_to(cr, ex - s * 0.5 + i * s * 0.5, ey - s * 1.45);
    }
    setColour(cr, rgb(0x3b2a4a));
    cairo_set_line_width(cr, s * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    blush(cr, h.x + h.rx * 0.1, h.y + h.ry * 0.5, h.rx * 0.3);
}

// Runs from inside the head to the upper chest. Both ends overlap their neighbours, so the neck
// must be painted after the body and before the head, as drawHorse does.
void drawNeck(cairo_t* cr, const FigureAnatomy& f, const Look& look) {
    const Region &h = f.part(Part::Head), &n = f.part(Part::HorseNeck), &c = f.part(Part::Chest);
    tube(cr, {{h.x + h.rx * 0.45, h.y + h.ry * 0.1}, {n.x, n.y}, {c.x + c.rx * 0.4, c.y - c.ry * 0.5}},
         {h.ry * 0.85, n.rx * 0.95, c.rx * 1.05});
    fillShaded(cr, look.skin, h.y, c.y, 3);
}

void drawMane(cairo_t* cr, const FigureAnatomy& f, const Look& look) {
    const Region &e = f.part(Part::Ear), &n = f.part(Part::HorseNeck), &b = f.part(Part::Back);
    // The withers come from the back region and the poll from the ear region, so the mane follows
    // those two if the anatomy moves. The neck region only supplies the scale of the offsets.
    const Pt withers{b.x - b.rx * 0.72, b.y - b.ry * 0.45};
    const Pt poll{e.x + e.rx * 0.6, e.y + e.ry * 0.8};
    const double dx = withers.x - poll.x, dy = withers.y - poll.y;
    std::vector<Pt> outline{poll};
    // The first edge goes down from poll to withers in quarter steps, shifted up and to the right
    // of the straight line between them, so it stands above the neck.
    for (int i = 1; i <= 4; ++i) {
        const double t = i / 4.0;
        outline.push_back({poll.x + dx * t + n.rx * 0.15, poll.y + dy * t - n.rx * 0.35});
    }
    outline.push_back({withers.x + 6, withers.y + 10});
    // The return edge uses half steps (t = 0.875, 0.625, 0.375, 0.125), and its sideways offset
    // switches between 0.25 and 0.35 of the neck's rx, which gives the lower edge its waves.
    // Walking back up keeps the outline in one direction around the shape.
    for (int i = 4; i >= 1; --i) {
        const double t = (i - 0.5) / 4.0;
        outline.push_back({poll.x + dx * t - n.rx * (0.25 + 0.1 * (i % 2)), poll.y + dy * t + n.rx * 0.45});
    }
    blob(cr, outline);
    fillShaded(cr, look.hair, poll.y, withers.y, 3);
    // Forelock between the ears.
    blob(cr, {{poll.x - e.rx * 0.5, poll.y - e.ry * 0.2},
              {poll.x - e.rx * 2.6, poll.y + e.ry * 0.3},
              {poll.x - e.rx * 2.2, poll.y + e.ry * 1.1},
              {poll.x - e.rx * 0.6, poll.y + e.ry * 0.9}});
    fillOutlined(cr, look.hairShade, 2.5);
}

void drawHorseTail(cairo_t* cr, const Region& t, const Look& look) {
    blob(cr, {{t.x - t.rx * 0.9, t.y - t.ry * 0.95},
              {t.x + t.rx * 0.4, t.y - t.ry * 0.85},
              {t.x + t.rx * 0.95, t.y - t.ry * 0.2},
              {t.x + t.rx * 0.75, t.y + t.ry * 0.6},
              {t.x + t.rx * 0.3, t.y + t.ry},
              {t.x - t.rx * 0.1, t.y + t.ry * 0.55},
              {t.x - t.rx * 0.35, t.y - t.ry * 0.1},
              {t.x - t.rx * 0.8, t.y - t.ry * 0.55}});
    fillShaded(cr, look.hair, t.y - t.ry, t.y + t.ry, 3);
    setColour(cr, look.hairShade);
    cairo_set_line_width(cr, 3);
    curve(cr, {{t.x - t.rx * 0.3, t.y - t.ry * 0.7},
               {t.x + t.rx * 0.3, t.y - t.ry * 0.1},
               {t.x + t.rx * 0.3, t.y + t.ry * 0.7}});
    cairo_stroke(cr);
}

// The outline is given in figure pixels from the body's centre. Changing the region's rx or ry
// therefore moves only the shading range, not the shape; the points must be edited by hand.
void drawUnicornBody(cairo_t* cr, const FigureAnatomy& f, const Look& look) {
    const Region& b = f.part(Part::Body);
    auto p = [&](double dx, double dy) { return Pt{b.x + dx, b.y + dy}; };
    blob(cr, {p(-50, -105), p(20, -95), p(115, -85), p(158, -40), p(160, 20), p(140, 70), p(90, 85), p(0, 92),
              p(-80, 80), p(-135, 50), p(-155, 0), p(-140, -50)});
    fillShaded(cr, look.skin, b.y - b.ry, b.y + b.ry, 3);
    if (look.raisedArm) {  // the second unicorn's mark: a little star on its flank
        star(cr, b.x + 95, b.y - 10, 16);
        fillOutlined(cr, palette::gold, 2);
    }
}

// Layers the parts from the tail end forwards: the fin first, then the tail over the fin's root,
// then the body over the tail's start, and the back fin last. The body points are fixed pixel
// offsets, while the tail and its fin scale with their regions.
void drawHippoBody(cairo_t* cr, const FigureAnatomy& f, const Look& look) {
    const Region &b = f.part(Part::Body), &t = f.part(Part::FishTail), &bend = f.part(Part::FishTailBend),
                 &fin = f.part(Part::FishTailFin);
    // The fin at the tail's end, two soft lobes.
    blob(cr, {{bend.x - bend.rx * 1.2, bend.y + bend.ry * 0.4},
              {fin.x - fin.rx * 0.2, fin.y - fin.ry * 1.0},
              {fin.x - fin.rx * 1.0, fin.y - fin.ry * 0.4},
              {fin.x - fin.rx * 0.45, fin.y + fin.ry * 0.05},
              {fin.x - fin.rx * 0.9, fin.y + fin.ry * 0.9},
              {fin.x + fin.rx * 0.1, fin.y + fin.ry * 0.75},
              {bend.x - bend.rx * 0.9, bend.y + bend.ry * 1.1}});
    fillShaded(cr, look.base, fin.y - fin.ry, fin.y + fin.ry, 3);
    // Five points down the tail, each matched by the entry at the same index in widths. The last
    // one reaches past the bend region to cover where the fin begins.
    const std::vector<Pt> line{{t.x, t.y - t.ry * 1.35},
                               {t.x + t.rx * 0.55, t.y - t.ry * 0.65},
                               {t.x + t.rx * 0.4, t.y + t.ry * 0.05},
                               {bend.x, bend.y},
                               {bend.x - bend.rx * 1.5, bend.y + bend.ry * 0.8}};
    const std::vector<double> widths{t.rx * 0.85, t.rx * 0.72, t.rx * 0.58, bend.rx * 0.8, bend.rx * 0.5};
    tube(cr, line, widths);
    fillShaded(cr, look.baseShade, line.front().y, line.back().y, 3);
    setColour(cr, mix(look.baseShade, palette::white, 0.35));
    cairo_set_line_width(cr, 2.5);
    // Skips the first and last points, where the body and the fin join, so i is 1, 2 and 3 with
    // three arcs across each. The arcs run from 0.2 to 2.9 radians, which in cairo's downward y is
    // the lower half of a circle, like a scale's edge.
    for (size_t i = 1; i + 1 < line.size(); ++i)
        for (int k = -1; k <= 1; ++k) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, line[i].x + k * widths[i] * 0.45, line[i].y, widths[i] * 0.2, 0.2, 2.9);
            cairo_stroke(cr);
        }
    auto p = [&](double dx, double dy) { return Pt{b.x + dx, b.y + dy}; };
    blob(cr, {p(-60, -62), p(0, -64), p(62, -55), p(100, -25), p(95, 30), p(60, 58), p(-20, 66), p(-85, 48), p(-112, 5),
              p(-98, -42)});
    fillShaded(cr, look.skin, b.y - b.ry, b.y + b.ry, 3);
    // A wavy fin along the back.
    blob(cr, {p(-30, -60), p(10, -88), p(50, -80), p(85, -60), p(60, -50), p(10, -55)});
    fillOutlined(cr, lighter(look.base, 0.2), 2.5);
}

}  // namespace

void drawHornOn(cairo_t* cr, const FigureAnatomy& f, double length, Colour colour, bool spiral) {
    const Region& h = f.part(Part::Horn);
    // The base is the region's bottom end and the tip lies 2 * length further up the axis: length
    // 1 gives t = -1, the top end, and 0.55 gives t = -0.1, just past the middle.
    const Pt base = alongAxis(h, 1), tip = alongAxis(h, 1 - 2 * length);
    // (nx, ny) is the horn's direction turned by a right angle; divided by len it becomes a unit
    // vector for stepping sideways. The length must not be 0, since base and tip would then
    // coincide and len would be a zero divisor.
    const double nx = -(tip.y - base.y), ny = tip.x - base.x;
    const double len = std::hypot(nx, ny), w = h.rx * 0.95;
    cairo_move_to(cr, base.x + nx / len * w, base.y + ny / len * w);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, base.x - nx / len * w, base.y - ny / len * w);
    cairo_close_path(cr);
    // Sorting the two ends keeps the shading running from top to bottom whichever way the horn
    // leans.
    fillShaded(cr, colour, std::min(tip.y, base.y), std::max(tip.y, base.y), 2.5);
    if (!spiral) return;
    setColour(cr, darker(colour, 0.25));
    cairo_set_line_width(cr, 2);
    // Four bands at t = 0.2 to 0.8. The factor 1 - t is the taper of the triangle, so each band
    // starts on the horn's edge, and shifting its far end 6% towards the tip gives the slant.
    for (int i = 1; i <= 4; ++i) {
        const double t = i / 5.0, wi = w * (1 - t);
        const Pt c{base.x + (tip.x - base.x) * t, base.y + (tip.y - base.y) * t};
        cairo_move_to(cr, c.x + nx / len * wi, c.y + ny / len * wi);
        cairo_line_to(cr, c.x - nx / len * wi + (tip.x - base.x) * 0.06, c.y - ny / len * wi + (tip.y - base.y) * 0.06);
    }
    cairo_stroke(cr);
}

// Chooses the animal by the presence of Leg3, so a figure with only two legs is drawn with the
// fish tail. The call order is the depth order: far legs, near legs, body, neck, mane, head.
// Moving a call changes what hides what.
void drawHorse(cairo_t* cr, const FigureAnatomy& f, const Look& look) {
    const bool unicorn = f.has(Part::Leg3);
    // Legs on the far side get 18% of the hair shade mixed in, so they recede behind the near
    // ones.
    const Colour far = mix(look.skin, look.hairShade, 0.18);
    const Colour hooves = look.raisedArm ? palette::silver : palette::gold;
    if (unicorn) {
        drawLeg(cr, f, Part::LegTop4, Part::Leg4, Part::Fetlock4, Part::Hoof4, far, hooves);
        drawLeg(cr, f, Part::LegTop2, Part::Leg2, Part::Fetlock2, Part::Hoof2, far, hooves);
        drawHorseTail(cr, f.part(Part::HorseTail), look);
        drawLeg(cr, f, Part::LegTop3, Part::Leg3, Part::Fetlock3, Part::Hoof3, look.skin, hooves);
        drawLeg(cr, f, Part::LegTop1, Part::Leg1, Part::Fetlock1, Part::Hoof1, look.skin, hooves);
        drawUnicornBody(cr, f, look);
    } else {
        drawLeg(cr, f, Part::LegTop2, Part::Leg2, Part::Fetlock2, Part::Hoof2, far, hooves);
        drawHippoBody(cr, f, look);
        // Unlike the unicorn's near legs, this one is painted after the body and lies over it.
        drawLeg(cr, f, Part::LegTop1, Part::Leg1, Part::Fetlock1, Part::Hoof1, look.skin, hooves);
    }
    drawNeck(cr, f, look);
    drawMane(cr, f, look);
    drawHead(cr, f, look);
    // The unicorn gets a short pale horn, 0.55 of the region's length. A full-length horn drawn
    // later has the same base width and axis, so it covers this one.
    if (unicorn) drawHornOn(cr, f, 0.55, lighter(palette::lilac, 0.6), false);
}

}  // namespace assetgen::characters::detail
