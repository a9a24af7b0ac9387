#pragma once
// The one pastel look of the world's pictures: palette, soft outlines and the small
// shapes (stars, hearts, clouds, glows) that every picture is made of.
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace assetgen::style {

struct Color {
    double r, g, b, a = 1;
};

/// Palette.
namespace pal {
inline constexpr Color lilac{0.79, 0.66, 0.93}, lilacDeep{0.55, 0.40, 0.78}, lilacPale{0.93, 0.88, 0.99};
inline constexpr Color pink{0.98, 0.73, 0.85}, pinkDeep{0.88, 0.46, 0.68}, pinkPale{1.0, 0.91, 0.95};
inline constexpr Color turquoise{0.52, 0.87, 0.85}, turquoiseDeep{0.22, 0.66, 0.70}, turquoisePale{0.84, 0.97, 0.96};
inline constexpr Color gold{0.98, 0.83, 0.42}, goldDeep{0.85, 0.62, 0.18}, goldPale{1.0, 0.95, 0.78};
inline constexpr Color mint{0.69, 0.90, 0.67}, green{0.46, 0.78, 0.52}, greenDeep{0.27, 0.58, 0.40};
inline constexpr Color sky{0.76, 0.90, 1.0}, skyDeep{0.48, 0.70, 0.93};
inline constexpr Color night{0.20, 0.18, 0.42}, nightDeep{0.11, 0.10, 0.27};
inline constexpr Color cream{1.0, 0.97, 0.91}, white{1, 1, 1}, brown{0.72, 0.52, 0.42}, brownDeep{0.50, 0.34, 0.29};
inline constexpr Color stone{0.80, 0.78, 0.88}, stoneDeep{0.57, 0.54, 0.68};
}  // namespace pal

/// `c` with its alpha replaced.
Color withAlpha(Color c, double a);
/// Linear blend of two colours (t = 0 gives a).
Color mix(Color a, Color b, double t);
/// Darker (f < 1) or lighter (f > 1, towards white) shade.
Color shade(Color c, double f);

void setColor(cairo_t* cr, Color c);
/// Fills the current path with `fill` and strokes it with a soft, darker outline.
void fillOutlined(cairo_t* cr, Color fill, Color outline, double width);
/// Fills the current path with `fill` and strokes it with the fill's own darker shade.
void fillSoft(cairo_t* cr, Color fill, double width);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// A star path of `points` tips (rotation in radians, 0: a tip straight up).
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
/// A four-tipped twinkle, the sparkle of the whole app.
void twinklePath(cairo_t* cr, double cx, double cy, double r);
void heartPath(cairo_t* cr, double cx, double cy, double size);
/// A fluffy cloud of the given width (height about half of it), centre of its bottom.
void cloudPath(cairo_t* cr, double cx, double bottom, double width);

/// A soft round glow: colour at the centre fading to transparent at `r`.
void glow(cairo_t* cr, double cx, double cy, double r, Color c);
/// Fills the rectangle with a vertical gradient through the given (offset, colour) stops.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h,
                      std::initializer_list<std::pair<double, Color>> stops);
/// Fills the current path with a vertical gradient from `top` at y0 to `bottom` at y1.
void fillShaded(cairo_t* cr, double y0, double y1, Color top, Color bottom);

/// Small deterministic random numbers (xorshift), so pictures are the same every run.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double uniform(double lo = 0, double hi = 1);
    int below(int n);

private:
    uint64_t state_;
};

/// Scatters twinkles and dots of the colour over the rectangle.
void scatterSparkles(cairo_t* cr, double x, double y, double w, double h, int count, double size, Color c,
                     uint64_t seed);

}  // namespace assetgen::style
