#pragma once
// The drawing kit of the characters' pictures: the pastel palette, soft outlined shapes,
// smooth outlines through points and the little ornaments (stars, hearts, sparkles).
#include <cairo.h>

#include <vector>

namespace assetgen::paint {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
    /// A line drawn in this colour outlines a shape (darker() marks the deep shades), so a
    /// fabric mask leaves it out.
    bool outline = false;
};
/// A colour from 0xRRGGBB.
Colour rgb(unsigned hex, double alpha = 1);
/// Mixes towards `other` by t (0 = this colour).
Colour mix(Colour c, Colour other, double t);
Colour darker(Colour c, double t = 0.35);
Colour lighter(Colour c, double t = 0.45);

namespace palette {
inline const Colour lilac = rgb(0xc8a2e8), pink = rgb(0xf7a8cc), turquoise = rgb(0x7fdcd6), gold = rgb(0xf4cf6b),
                    cream = rgb(0xfff4e6), mint = rgb(0xb5ebc8), sky = rgb(0xa9d4f5), peach = rgb(0xffc9a8),
                    white = rgb(0xffffff), plum = rgb(0x7a4d8c), rose = rgb(0xe2669b), berry = rgb(0xb84a86),
                    navy = rgb(0x4a4f8c), coal = rgb(0x4a4458), silver = rgb(0xdcdde8), red = rgb(0xec6f7b),
                    skin = rgb(0xffe0cf), skinWarm = rgb(0xf2c4a4), brown = rgb(0xb07a5a), leaf = rgb(0x8fd49a);
}

struct Pt {
    double x = 0, y = 0;
};

void setColour(cairo_t* cr, Colour c);
/// Fills the current path with `fill` and outlines it softly in a darker shade.
void fillOutlined(cairo_t* cr, Colour fill, double lineWidth = 3);
/// Fills with a top-to-bottom gradient from a lighter shade to `fill`, outlined.
void fillShaded(cairo_t* cr, Colour fill, double top, double bottom, double lineWidth = 3);

void ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angleDeg = 0);
/// A smooth closed outline through the points.
void blob(cairo_t* cr, const std::vector<Pt>& points);
/// A smooth open curve through the points (for strokes).
void curve(cairo_t* cr, const std::vector<Pt>& points);
/// The outline of a rounded limb along a centre line, with a half width at each point.
void tube(cairo_t* cr, const std::vector<Pt>& centre, const std::vector<double>& halfWidths);

void star(cairo_t* cr, double x, double y, double r, int points = 5, double inner = 0.45, double angleDeg = 0);
void heart(cairo_t* cr, double x, double y, double size);
/// A four-pointed twinkle, filled.
void sparkle(cairo_t* cr, double x, double y, double r, Colour c);
/// A crescent: the disc (x, y, r) less the disc (ix, iy, ir), as one path.
void crescent(cairo_t* cr, double x, double y, double r, double ix, double iy, double ir);
/// A round flower of `petals` petals with a gold centre.
void flower(cairo_t* cr, double x, double y, double r, Colour petal, int petals = 5);
/// A white glossy highlight.
void gloss(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.55);
/// A pearl: white-lilac ball with a gloss.
void pearl(cairo_t* cr, double x, double y, double r, Colour tint = palette::cream);
/// A faceted gem.
void gem(cairo_t* cr, double x, double y, double r, Colour c);

/// Two friendly eyes looking ahead, with lashes when `lashes`.
void eyes(cairo_t* cr, Pt left, Pt right, double size, bool lashes, Colour iris = palette::plum);
void smile(cairo_t* cr, double x, double y, double width, double lineWidth = 2.5);
void blush(cairo_t* cr, double x, double y, double r);

/// While one lives on a thread, the kit draws that thread's pictures as fabric masks:
/// fills and their shading in white, outlines in black, so the picture is white exactly
/// where a child's paint may go (every filled part: cloth, hair, gems, pearls, flowers).
class FabricMaskInk {
public:
    FabricMaskInk();
    ~FabricMaskInk();
    FabricMaskInk(const FabricMaskInk&) = delete;
    FabricMaskInk& operator=(const FabricMaskInk&) = delete;
};
/// Whether this thread draws a fabric mask.
bool drawingMask();

/// Saves and restores the context around a drawing step.
class Saved {
public:
    explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~Saved() { cairo_restore(cr_); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    cairo_t* cr_;
};

}  // namespace assetgen::paint
