// The mermaid and the elf: head, face, short hair of their own, body, arms, and the
// mermaid's plain tail or the elf's legs, all in a neutral base the items dress.
#include <cmath>

#include "characters/figures.h"

namespace assetgen::characters::detail {

using app::data::FigureAnatomy;
using app::data::Part;
using app::data::Region;
using namespace paint;

namespace {

Pt centre(const Region& r) { return {r.x, r.y}; }

// The extra point halfway between elbow and hand lets the forearm taper evenly: an elbow at x =
// 100 and a hand at x = 140 put it at 120. The widths are fixed in figure pixels and don't follow
// the regions' sizes; the pose comes wholly from the three regions.
void drawArm(cairo_t* cr, const FigureAnatomy& f, Part shoulder, Part elbow, Part hand, const Look& look) {
    const Region &s = f.part(shoulder), &e = f.part(elbow), &h = f.part(hand);
    tube(cr, {centre(s), centre(e), {(e.x + h.x) / 2, (e.y + h.y) / 2}, centre(h)}, {18, 15, 13, 11});
    fillOutlined(cr, look.skin, 2.5);
    // Both radii come from rx, so the hand stays nearly round whatever the region's height. It is
    // drawn after the arm to cover the tube's end.
    ellipse(cr, h.x, h.y, h.rx * 0.55, h.rx * 0.6);
    fillOutlined(cr, look.skin, 2.5);
}

// One closed outline that goes from the neck down the left side, under the hips and up the right
// side. The points come in mirrored pairs around each region's centre, so a change on one side
// needs the same change on the other.
void drawTorso(cairo_t* cr, const FigureAnatomy& f, const Look& look) {
    const Region &n = f.part(Part::Neck), &sl = f.part(Part::ShoulderL), &sr = f.part(Part::ShoulderR);
    const Region &c = f.part(Part::Chest), &w = f.part(Part::Waist), &h = f.part(Part::Hips);
    blob(cr, {{n.x - n.rx * 0.8, n.y + n.ry * 0.6},
              {sl.x, sl.y - sl.ry * 0.6},
              {sl.x - sl.rx * 0.7, sl.y + sl.ry * 0.5},
              {c.x - c.rx * 0.82, c.y + c.ry * 0.3},
              {w.x - w.rx, w.y},
              {h.x - h.rx, h.y + h.ry * 0.2},
              {h.x, h.y + h.ry * 0.9},
              {h.x + h.rx, h.y + h.ry * 0.2},
              {w.x + w.rx, w.y},
              {c.x + c.rx * 0.82, c.y + c.ry * 0.3},
              {sr.x + sr.rx * 0.7, sr.y + sr.ry * 0.5},
              {sr.x, sr.y - sr.ry * 0.6},
              {n.x + n.rx * 0.8, n.y + n.ry * 0.6}});
    fillShaded(cr, look.skin, sl.y, h.y, 2.5);
    // The neutral base: a soft band over the chest.
    blob(cr, {{c.x - c.rx * 0.8, c.y - c.ry * 0.35},
              {c.x, c.y - c.ry * 0.2},
              {c.x + c.rx * 0.8, c.y - c.ry * 0.35},
              {c.x + c.rx * 0.84, c.y + c.ry * 0.35},
              {c.x, c.y + c.ry * 0.5},
              {c.x - c.rx * 0.84, c.y + c.ry * 0.35}});
    fillShaded(cr, look.base, c.y - c.ry * 0.4, c.y + c.ry * 0.5, 2);
}

// Works from back to front: back hair, neck, ears, face, features, fringe. The face ellipse hides
// the neck's upper end and the inner ends of the ears, which is why both come before it.
void drawHeadAndFace(cairo_t* cr, const FigureAnatomy& f, const Look& look, bool pointedEars) {
    const Region& h = f.part(Part::Head);
    const Region& n = f.part(Part::Neck);
    // Hair at the back of the head, a short bob the hair items cover.
    ellipse(cr, h.x, h.y - h.ry * 0.05, h.rx * 1.16, h.ry * 1.08);
    fillOutlined(cr, look.hair, 3);
    tube(cr, {{n.x, h.y + h.ry * 0.6}, {n.x, n.y + n.ry * 0.6}}, {n.rx * 0.8, n.rx * 0.85});
    fillOutlined(cr, look.skin, 2.5);
    const double earDir[] = {-1, 1};
    // The sign mirrors the same ear shape to both sides. A pointed ear reaches out to 1.45 rx,
    // past the hair's 1.16, so its tip stays in view.
    for (double side : earDir) {
        if (pointedEars) {
            blob(cr, {{h.x + side * h.rx * 0.85, h.y - h.ry * 0.05},
                      {h.x + side * h.rx * 1.45, h.y - h.ry * 0.42},
                      {h.x + side * h.rx * 1.0, h.y + h.ry * 0.3}});
        } else {
            ellipse(cr, h.x + side * h.rx * 0.95, h.y + h.ry * 0.08, h.rx * 0.16, h.ry * 0.2);
        }
        fillOutlined(cr, look.skin, 2.5);
    }
    ellipse(cr, h.x, h.y + h.ry * 0.05, h.rx * 0.95, h.ry * 0.92);
    fillOutlined(cr, look.skin, 3);
    eyes(cr, {h.x - h.rx * 0.36, h.y + h.ry * 0.12}, {h.x + h.rx * 0.36, h.y + h.ry * 0.12}, h.rx * 0.15, true,
         look.eye);
    blush(cr, h.x - h.rx * 0.58, h.y + h.ry * 0.4, h.rx * 0.2);
    blush(cr, h.x + h.rx * 0.58, h.y + h.ry * 0.4, h.rx * 0.2);
    smile(cr, h.x, h.y + h.ry * 0.5, h.rx * 0.36, 3);
    // Fringe.
    blob(cr, {{h.x - h.rx * 1.05, h.y - h.ry * 0.05},
              {h.x - h.rx * 0.8, h.y - h.ry * 0.75},
              {h.x, h.y - h.ry * 1.02},
              {h.x + h.rx * 0.8, h.y - h.ry * 0.75},
              {h.x + h.rx * 1.05, h.y - h.ry * 0.05},
              {h.x + h.rx * 0.8, h.y - h.ry * 0.35},
              {h.x + h.rx * 0.5, h.y - h.ry * 0.55},
              {h.x + h.rx * 0.25, h.y - h.ry * 0.36},
              {h.x - h.rx * 0.05, h.y - h.ry * 0.56},
              {h.x - h.rx * 0.35, h.y - h.ry * 0.38},
              {h.x - h.rx * 0.65, h.y - h.ry * 0.58},
              {h.x - h.rx * 0.85, h.y - h.ry * 0.3}});
    fillShaded(cr, look.hair, h.y - h.ry, h.y, 3);
    gloss(cr, h.x - h.rx * 0.35, h.y - h.ry * 0.7, h.rx * 0.22, h.ry * 0.07, 0.45);
}

// Draws the fin first so that the tail's narrow end covers its root, then runs one tube from the
// hips through the tail regions.
void drawPlainTail(cairo_t* cr, const FigureAnatomy& f, const Look& look) {
    const Region &fin = f.part(Part::TailFin), &end = f.part(Part::TailEnd);
    // A small plain fin the fin items cover.
    blob(cr, {{end.x + 6, end.y - 6},
              {fin.x + fin.rx * 0.1, fin.y - fin.ry * 0.9},
              {fin.x - fin.rx * 0.5, fin.y - fin.ry * 0.2},
              {fin.x + fin.rx * 0.05, fin.y + fin.ry * 0.05},
              {fin.x - fin.rx * 0.3, fin.y + fin.ry * 0.8},
              {end.x + 6, end.y + 8}});
    fillOutlined(cr, look.baseShade, 3);
    std::vector<Pt> line;
    std::vector<double> widths;
    // The order of this list is the order of the tube from top to bottom, and line and widths grow
    // together. The hips take a slightly larger share of their rx (0.98 against 0.92), so the tail
    // meets the torso at nearly its full width.
    for (Part p : {Part::Hips, Part::TailUpper, Part::TailMid, Part::TailBend, Part::TailEnd}) {
        const Region& r = f.part(p);
        line.push_back({r.x, r.y});
        widths.push_back(r.rx * (p == Part::Hips ? 0.98 : 0.92));
    }
    tube(cr, line, widths);
    fillShaded(cr, look.base, line.front().y, line.back().y, 3);
    // A few soft scale arcs.
    setColour(cr, mix(look.baseShade, look.base, 0.3));
    cairo_set_line_width(cr, 2);
    // The first and last points are skipped, leaving three rows of three arcs. They are spaced by
    // the tail's width at that point, so they shrink as it narrows.
    for (size_t i = 1; i + 1 < line.size(); ++i)
        for (int k = -1; k <= 1; ++k) {
            const double x = line[i].x + k * widths[i] * 0.45, y = line[i].y;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, widths[i] * 0.18, 0.2, 2.9);
            cairo_stroke(cr);
        }
}

void drawLegs(cairo_t* cr, const FigureAnatomy& f, const Look& look) {
    const Region& h = f.part(Part::Hips);
    const Part knees[] = {Part::KneeL, Part::KneeR}, ankles[] = {Part::AnkleL, Part::AnkleR},
               feet[] = {Part::FootL, Part::FootR};
    // Index 0 is the left leg and 1 the right. With hips at x = 200 and rx = 40 the legs start at
    // 182 and 218, each 20 wide by the tube's measure, so they nearly meet under the torso.
    for (int i = 0; i < 2; ++i) {
        const Region &k = f.part(knees[i]), &a = f.part(ankles[i]), &foot = f.part(feet[i]);
        const double hipX = h.x + (i == 0 ? -1 : 1) * h.rx * 0.45;
        tube(cr, {{hipX, h.y}, {k.x, k.y}, {a.x, a.y}}, {h.rx * 0.5, k.rx * 0.9, a.rx * 0.8});
        fillShaded(cr, look.skin, h.y, a.y, 2.5);
        const double side = i == 0 ? -1 : 1;
        // The foot is moved outwards by 0.15 rx, so the toes of the two feet point away from each
        // other.
        ellipse(cr, foot.x + side * foot.rx * 0.15, foot.y, foot.rx * 0.62, foot.ry * 0.55);
        fillOutlined(cr, look.baseShade, 2.5);
    }
}

}  // namespace

// A figure with a Tail part is drawn as the mermaid and must also have the tail regions
// drawPlainTail reads; without it the hip, knee, ankle and foot regions are needed. The lower body
// goes first so that the torso covers where it joins.
void drawPerson(cairo_t* cr, const FigureAnatomy& f, const Look& look) {
    const bool mermaid = f.has(Part::Tail);
    if (mermaid)
        drawPlainTail(cr, f, look);
    else
        drawLegs(cr, f, look);
    drawTorso(cr, f, look);
    if (!mermaid) {  // the neutral base: a swimsuit from the chest to the hips
        const Region &c = f.part(Part::Chest), &w = f.part(Part::Waist), &h = f.part(Part::Hips);
        // This lies over the chest band from drawTorso and the tops of the legs. The bottom edge
        // narrows to 0.35 rx on either side of the middle, which leaves the leg openings. It has
        // to come before the arms, or it would paint over them.
        blob(cr, {{c.x - c.rx * 0.84, c.y - c.ry * 0.2},
                  {c.x, c.y - c.ry * 0.05},
                  {c.x + c.rx * 0.84, c.y - c.ry * 0.2},
                  {w.x + w.rx * 1.02, w.y},
                  {h.x + h.rx * 0.98, h.y + h.ry * 0.1},
                  {h.x + h.rx * 0.35, h.y + h.ry * 1.0},
                  {h.x - h.rx * 0.35, h.y + h.ry * 1.0},
                  {h.x - h.rx * 0.98, h.y + h.ry * 0.1},
                  {w.x - w.rx * 1.02, w.y}});
        fillShaded(cr, look.base, c.y, h.y + h.ry, 2.5);
    }
    drawArm(cr, f, Part::ShoulderL, Part::ElbowL, Part::HandL, look);
    drawArm(cr, f, Part::ShoulderR, Part::ElbowR, Part::HandR, look);
    // The head is last, so the face and fringe lie over the shoulders and neck. The ears are
    // pointed for a figure without a tail.
    drawHeadAndFace(cr, f, look, !mermaid);
}

}  // namespace assetgen::characters::detail
