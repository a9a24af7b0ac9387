// Items of the unicorn and the hippocampus: blankets, bandages, saddles, horns, neck
// jewellery, ankle pompoms and manes, drawn on the figure's parts.
#include <cmath>
#include <numbers>
#include <string>

#include "characters/figures.h"
#include "characters/items.h"
#include "characters/paint.h"

namespace assetgen::characters::detail {

using namespace app::data;
using namespace paint;

namespace {

// A case-sensitive search anywhere in the key, so "Einhorn" does not match "einhorn".
bool has(const std::string& key, const char* word) { return key.find(word) != std::string::npos; }

// The same formula as in figure_horse.cpp. Items sit on the figure's parts only while the two
// agree, so change them together.
Pt alongAxis(const Region& r, double t) {
    const double a = r.angle * std::numbers::pi / 180;
    return {r.x - std::sin(a) * r.ry * t, r.y + std::cos(a) * r.ry * t};
}

// The first match wins, and red is also the fallback for a key that names neither of the other
// colours.
Colour blanketColour(const std::string& key) {
    if (has(key, "blau")) return rgb(0x8ec5f2);
    if (has(key, "lila")) return rgb(0xc8a2e8);
    return rgb(0xf08a94);  // "rot": a soft red
}

void drawBlanket(cairo_t* cr, const FigureAnatomy& f, const std::string& key) {
    const Region& b = f.part(Part::Back);
    const bool shortOne = has(key, "kurz");
    const Colour c = blanketColour(key);
    // With b.y = 300 and b.ry = 40 the blanket starts at 282 and ends at 358 when short or 398
    // when long. The short one is also narrower, at 0.85 of the region's half-width.
    const double top = b.y - b.ry * 0.45, bottom = b.y + b.ry * (shortOne ? 1.45 : 2.45);
    const double front = b.x - b.rx * (shortOne ? 0.85 : 1.0), back = b.x + b.rx * (shortOne ? 0.85 : 1.0);
    blob(cr, {{front, top + b.ry * 0.2},
              {b.x, top - b.ry * 0.15},
              {back, top + b.ry * 0.25},
              {back + b.rx * 0.05, (top + bottom) / 2},
              {back - b.rx * 0.05, bottom},
              {b.x, bottom + b.ry * 0.1},
              {front + b.rx * 0.05, bottom},
              {front - b.rx * 0.05, (top + bottom) / 2}});
    fillShaded(cr, c, top, bottom, 3);
    // A golden hem with tassels and a few stars.
    cairo_move_to(cr, front + b.rx * 0.08, bottom - b.ry * 0.2);
    cairo_curve_to(cr, b.x - b.rx * 0.4, bottom - b.ry * 0.05, b.x + b.rx * 0.4, bottom - b.ry * 0.05,
                   back - b.rx * 0.08, bottom - b.ry * 0.2);
    setColour(cr, palette::gold);
    cairo_set_line_width(cr, b.ry * 0.2);
    cairo_stroke(cr);
    for (int i = 0; i <= 6; ++i) {
        // Seven tassels from 8% to 92% of the width. Between 100 and 300 they hang at 116, 144 and
        // so on to 284, which keeps them clear of the rounded corners.
        const double x = front + (back - front) * (0.08 + 0.84 * i / 6);
        ellipse(cr, x, bottom + b.ry * 0.12, b.ry * 0.1, b.ry * 0.16);
        fillOutlined(cr, palette::gold, 1.5);
    }
    for (int i = 0; i < 3; ++i) {
        // Only the middle star has an odd index, so it alone hangs 0.3 ry lower than its
        // neighbours.
        star(cr, b.x + (i - 1) * b.rx * 0.5, (top + bottom) / 2 + (i % 2) * b.ry * 0.3, b.ry * 0.22);
        fillOutlined(cr, lighter(c, 0.6), 1.5);
    }
}

// The key decides the style: "Einhorn" gives pink or lilac leather with a heart, other keys give
// tan or turquoise with an oval, and "_2" selects the second colour of each. The flap and strap
// are painted before the seat, which overlaps the flap's upper edge.
void drawSaddle(cairo_t* cr, const FigureAnatomy& f, const std::string& key) {
    const Region& b = f.part(Part::Back);
    const bool unicornStyle = has(key, "Einhorn");
    const bool second = has(key, "_2");
    const Colour leather =
        unicornStyle ? (second ? rgb(0xc8a2e8) : rgb(0xf7a8cc)) : (second ? rgb(0x7fdcd6) : rgb(0xe6b07a));
    const double top = b.y - b.ry * 0.6, w = b.rx * 0.55;
    // Flap hanging down the side, with the girth strap and a stirrup.
    blob(cr, {{b.x - w * 0.8, b.y - b.ry * 0.1},
              {b.x + w * 0.8, b.y - b.ry * 0.1},
              {b.x + w * 0.75, b.y + b.ry * 1.3},
              {b.x, b.y + b.ry * 1.45},
              {b.x - w * 0.75, b.y + b.ry * 1.3}});
    fillShaded(cr, darker(leather, 0.1), b.y, b.y + b.ry * 1.4, 3);
    cairo_move_to(cr, b.x, b.y + b.ry * 1.4);
    cairo_line_to(cr, b.x, b.y + b.ry * 1.75);
    setColour(cr, palette::gold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    // The ring's top is at 1.67 ry below the centre and the strap ends at 1.75 ry, so the two
    // overlap and the stirrup looks attached.
    cairo_arc(cr, b.x, b.y + b.ry * 1.85, b.ry * 0.18, 0, 2 * std::numbers::pi);
    cairo_stroke(cr);
    // Seat with pommel (front, left) and cantle (back, right).
    blob(cr, {{b.x - w * 1.15, top - b.ry * 0.35},
              {b.x - w * 0.6, top + b.ry * 0.15},
              {b.x + w * 0.5, top + b.ry * 0.15},
              {b.x + w * 1.2, top - b.ry * 0.45},
              {b.x + w * 1.15, top + b.ry * 0.55},
              {b.x, top + b.ry * 0.8},
              {b.x - w * 1.1, top + b.ry * 0.5}});
    fillShaded(cr, leather, top - b.ry * 0.4, top + b.ry * 0.8, 3);
    if (unicornStyle) {
        heart(cr, b.x, b.y + b.ry * 0.6, b.ry * 0.3);
        fillOutlined(cr, palette::gold, 2);
    } else {
        ellipse(cr, b.x, b.y + b.ry * 0.6, b.ry * 0.3, b.ry * 0.22);
        fillOutlined(cr, palette::pink, 2);
    }
}

// Wraps Leg1, which drawHorse paints on the near side. The colour words are tested before "Hippo",
// so a key with both takes the colour it names.
void drawBandage(cairo_t* cr, const FigureAnatomy& f, const std::string& key) {
    const Region& l = f.part(Part::Leg1);
    const Colour c = has(key, "schwarz") ? palette::coal
                     : has(key, "Wei")   ? rgb(0xfdfbff)
                     : has(key, "Hippo") ? palette::turquoise
                                         : palette::pink;
    // Stops short of both ends of the leg, leaving some coat visible above and below the cloth.
    const Pt a = alongAxis(l, -0.78), b = alongAxis(l, 0.82);
    tube(cr, {a, b}, {l.rx * 1.12, l.rx * 1.05});
    fillShaded(cr, c, a.y, b.y, 2.5);
    // The wraps.
    const Colour stripe = c.r + c.g + c.b < 1.2 ? rgb(0x9a90b0) : darker(c, 0.15);
    setColour(cr, stripe);
    cairo_set_line_width(cr, 2.5);
    // (ax, ay) points across the leg and is scaled by len to unit length. The 5 pixels taken off
    // one end and added to the other tilt each wrap by 10 pixels.
    const double ax = -(b.y - a.y), ay = b.x - a.x, len = std::hypot(ax, ay);
    for (int i = 1; i <= 4; ++i) {
        const double t = i / 5.0;
        const Pt c0{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        cairo_move_to(cr, c0.x - ax / len * l.rx, c0.y - ay / len * l.rx - 5);
        cairo_line_to(cr, c0.x + ax / len * l.rx, c0.y + ay / len * l.rx + 5);
    }
    cairo_stroke(cr);
}

// The full-length horn covers the short one drawHorse gives the unicorn. The sparkle and flower
// come afterwards because they sit on its tip and base.
void drawHornItem(cairo_t* cr, const FigureAnatomy& f, const std::string& key) {
    const bool black = has(key, "schwarz");
    detail::drawHornOn(cr, f, 1, black ? palette::coal : palette::gold, true);
    const Region& h = f.part(Part::Horn);
    const Pt tip = alongAxis(h, -1);
    sparkle(cr, tip.x + 4, tip.y + 2, h.rx * 0.9, black ? palette::silver : palette::white);
    const Pt base = alongAxis(h, 1);
    flower(cr, base.x, base.y, h.rx * 0.8, black ? palette::lilac : palette::pink);
}

void drawCollar(cairo_t* cr, const FigureAnatomy& f, const std::string& key) {
    const Region& n = f.part(Part::HorseNeck);
    const Pt c = alongAxis(n, 0.35);
    const double a = n.angle * std::numbers::pi / 180;
    // The long axis is (-sin a, cos a), so this unit vector is at a right angle to it and the
    // collar runs straight across a tilted neck.
    const Pt across{std::cos(a), std::sin(a)};
    const double half = n.rx * 1.05;
    const bool flowers = has(key, "2");
    std::vector<Pt> pts;
    for (int i = -4; i <= 4; ++i) {
        const double t = i / 4.0;
        // The term 1 - t * t makes the chain sag: nothing at the ends, 0.15 of the neck's rx at t
        // = 0.5 and the full 0.2 in the middle.
        pts.push_back({c.x + across.x * half * t, c.y + across.y * half * t + (1 - t * t) * n.rx * 0.2});
    }
    for (const Pt& p : pts) {
        if (flowers)
            flower(cr, p.x, p.y, n.rx * 0.22, (&p - &pts[0]) % 2 ? palette::pink : palette::lilac);
        else
            pearl(cr, p.x, p.y, n.rx * 0.13);
    }
    // Index 4 is the middle of the nine points, where t = 0. It has to change if the loop's range
    // does.
    const Pt mid = pts[4];
    if (flowers) {
        ellipse(cr, mid.x, mid.y + n.rx * 0.3, n.rx * 0.12, n.rx * 0.22);
        fillOutlined(cr, palette::leaf, 1.5);
    } else {
        heart(cr, mid.x, mid.y + n.rx * 0.3, n.rx * 0.2);
        fillOutlined(cr, palette::gold, 2);
    }
}

void drawPompom(cairo_t* cr, const FigureAnatomy& f, const std::string& key) {
    const Region& k = f.part(Part::Fetlock1);
    const Colour c = has(key, "schwarz") ? palette::coal : rgb(0xfffcff);
    // Ten tufts, 36 degrees apart, reach out to 1.2 times the region's radii. The plain disc
    // painted afterwards has no outline and hides the tufts' inner lines, so only the fluffy rim
    // shows.
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * std::numbers::pi / 10;
        ellipse(cr, k.x + std::cos(a) * k.rx * 0.75, k.y + std::sin(a) * k.ry * 0.75, k.rx * 0.45, k.ry * 0.45);
        fillOutlined(cr, c, 2);
    }
    ellipse(cr, k.x, k.y, k.rx * 0.85, k.ry * 0.85);
    setColour(cr, c);
    cairo_fill(cr);
    // The highlight is weaker on the dark pompom, where a strong one would stand out too much.
    gloss(cr, k.x - k.rx * 0.3, k.y - k.ry * 0.3, k.rx * 0.25, k.ry * 0.15, c.r < 0.5 ? 0.35 : 0.8);
}

// Covers the figure's own mane with longer hair. The upper edge follows the line from poll to
// withers, the lower edge depends on the mane region, and the streaks and forelock are painted
// over the result.
void drawManeItem(cairo_t* cr, const FigureAnatomy& f, const std::string& key) {
    const Region &e = f.part(Part::Ear), &n = f.part(Part::HorseNeck), &b = f.part(Part::Back);
    const Region& m = f.part(Part::Mane);
    const bool black = has(key, "schwarz");
    const Colour c = black ? rgb(0x5a4d6e) : rgb(0xe6d6f7);
    const Colour streak = black ? palette::lilac : palette::pink;
    const Pt poll{e.x + e.rx * 1.3, e.y + e.ry * 0.9};
    const Pt withers{b.x - b.rx * 0.7, b.y - b.ry * 0.55};
    const double low = m.y + m.ry * 0.95;
    // Long waves falling from the crest down the near side of the neck.
    std::vector<Pt> outline{{poll.x - e.rx, poll.y - e.ry * 0.4}};
    for (int i = 0; i <= 4; ++i) {
        const double t = i / 4.0;
        outline.push_back(
            {poll.x + (withers.x - poll.x) * t + n.rx * 0.2, poll.y + (withers.y - poll.y) * t - n.rx * 0.4});
    }
    outline.push_back({withers.x + n.rx * 0.6, withers.y + n.rx * 0.5});
    // Comes back from withers to poll with two points for each lock, a low tip and a notch 0.6 of
    // the neck's rx above the slope. The slope rises from low at t = 1 to 0.9 of the mane's ry
    // higher at t = 0, and odd locks hang a little longer.
    for (int i = 4; i >= 0; --i) {
        const double t = i / 4.0;
        const double x = poll.x + (withers.x - poll.x) * t - n.rx * 0.1;
        outline.push_back({x + n.rx * 0.25, low - (1 - t) * m.ry * 0.9 + (i % 2) * n.rx * 0.25});
        outline.push_back({x - n.rx * 0.15, low - (1 - t) * m.ry * 0.9 - n.rx * 0.6});
    }
    blob(cr, outline);
    fillShaded(cr, c, poll.y, low, 3);
    setColour(cr, streak);
    cairo_set_line_width(cr, 5);
    for (int i = 1; i <= 3; ++i) {
        const double t = i / 4.0;
        const Pt top{poll.x + (withers.x - poll.x) * t, poll.y + (withers.y - poll.y) * t};
        // Each streak ends on the same slope as the locks, raised by 0.2 of the neck's rx so that
        // it stays within the hair. A change to the lower edge has to be repeated here.
        curve(cr, {top,
                   {top.x - n.rx * 0.3, (top.y + low) / 2},
                   {top.x + n.rx * 0.1, low - (1 - t) * m.ry * 0.9 - n.rx * 0.2}});
        cairo_stroke(cr);
    }
    // Forelock with a ribbon.
    blob(cr, {{poll.x - e.rx * 0.4, poll.y - e.ry * 0.3},
              {poll.x - e.rx * 3.2, poll.y + e.ry * 0.4},
              {poll.x - e.rx * 2.5, poll.y + e.ry * 1.4},
              {poll.x - e.rx * 0.5, poll.y + e.ry * 0.9}});
    fillOutlined(cr, c, 2.5);
    flower(cr, poll.x - e.rx * 0.2, poll.y + e.ry * 0.2, e.rx * 1.0, streak);
}

}  // namespace

// Returns false before drawing anything when the type or category isn't handled here, so the
// caller can tell. Within "schmuck" the key's words choose the drawing, and a key with none of
// them is drawn as a horn; a new kind of jewellery therefore needs its own test before that last
// branch.
bool drawHorseItem(cairo_t* cr, const FigureAnatomy& f, const ItemFit& fit) {
    if (fit.type != "einhorn" && fit.type != "hippokampus") return false;
    const std::string& c = fit.category;
    const std::string& k = fit.key;
    if (c == "decken")
        drawBlanket(cr, f, k);
    else if (c == "sattel")
        drawSaddle(cr, f, k);
    else if (c == "bandagen")
        drawBandage(cr, f, k);
    else if (c != "schmuck")
        return false;
    else if (has(k, "Halsschmuck"))
        drawCollar(cr, f, k);
    else if (has(k, "Puschel"))
        drawPompom(cr, f, k);
    else if (has(k, "Schweif"))
        drawManeItem(cr, f, k);
    else
        drawHornItem(cr, f, k);
    return true;
}

}  // namespace assetgen::characters::detail
