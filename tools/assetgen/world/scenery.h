#pragma once
// Landscape and underwater elements, drawn in picture pixels. Scenes are collages of these.
#include <cairo.h>

#include <cstdint>

#include "world/style.h"

namespace assetgen::scenery {

using style::Color;

// Sky and land
enum class Sky { Day, Dusk, Night };
void sky(cairo_t* cr, double w, double h, Sky kind);
void stars(cairo_t* cr, double w, double h, int count, uint64_t seed);
void sun(cairo_t* cr, double cx, double cy, double r);
/// A crescent moon with a glow: outer disc of radius r, cut by a disc shifted up-right.
void crescentMoon(cairo_t* cr, double cx, double cy, double r, double glowAlpha = 0.5);
void clouds(cairo_t* cr, double w, double h, int count, uint64_t seed, double alpha = 0.9);
/// A band of land from the wavy line around `top` down to the bottom edge.
void hills(cairo_t* cr, double w, double h, double top, double amplitude, double waves, double phase, Color c);
/// A mountain whose peak is at (peakX, peakY), reaching `halfWidth` to each side at `baseY`.
void mountain(cairo_t* cr, double peakX, double peakY, double baseY, double halfWidth, Color c, bool snow);
/// A pointed crystal spire, tip at (x, tipY).
void crystal(cairo_t* cr, double x, double tipY, double baseY, double halfWidth, Color c);
void roundTree(cairo_t* cr, double x, double groundY, double height, Color leaves);
void pineTree(cairo_t* cr, double x, double groundY, double height, Color c);
/// Flowers and grass tufts scattered over a strip.
void meadowFlowers(cairo_t* cr, double x, double y, double w, double h, int count, uint64_t seed);
/// A fairy-tale castle standing on `groundY`, centred at x, `scale` 1 ≈ 420 px tall.
/// Window `lit` glow warm yellow.
void castle(cairo_t* cr, double x, double groundY, double scale, bool lit);
/// A round cottage window glowing (for night scenes), centred.
void glowingWindow(cairo_t* cr, double cx, double cy, double size);
/// A little house with its window centred at (wx, wy).
void cottage(cairo_t* cr, double wx, double wy, double size, bool night);
/// A glowing orb (firefly, lantern light) of radius r.
void lightOrb(cairo_t* cr, double cx, double cy, double r, Color c);
/// A paper lantern hanging at (cx, cy).
void lantern(cairo_t* cr, double cx, double cy, double size, Color c);
/// A glittering pond (ellipse).
void pond(cairo_t* cr, double cx, double cy, double rx, double ry, bool night);
/// A waterfall pouring down from (x, top) to `bottom`, `width` wide.
void waterfall(cairo_t* cr, double x, double top, double bottom, double width);

// Under the sea
void water(cairo_t* cr, double w, double h, Color top, Color bottom);
/// Soft light rays from the surface.
void surfaceRays(cairo_t* cr, double w, double h, int count, uint64_t seed, double alpha);
/// A single beam of light whose axis passes through (cx, cy), tilted (radians, 0 vertical,
/// positive: the top leans right), `length` long and `width` wide at its lower end.
void lightBeam(cairo_t* cr, double cx, double cy, double tilt, double length, double width, double alpha);
/// Sand from the wavy line around `top` down.
void seaFloor(cairo_t* cr, double w, double h, double top, Color c, uint64_t seed);
void branchCoral(cairo_t* cr, double x, double baseY, double height, Color c, uint64_t seed);
void fanCoral(cairo_t* cr, double x, double baseY, double height, Color c);
void seaweed(cairo_t* cr, double x, double baseY, double height, Color c, double sway);
void bubble(cairo_t* cr, double cx, double cy, double r);
void smallBubbles(cairo_t* cr, double x, double y, double w, double h, int count, uint64_t seed);
void fish(cairo_t* cr, double cx, double cy, double size, Color c, bool facingLeft);
void starfish(cairo_t* cr, double cx, double cy, double r, Color c);
/// An open shell holding a pearl at (cx, cy).
void pearlShell(cairo_t* cr, double cx, double cy, double size);
/// A stone column of a sunken temple, centred at cx from topY to baseY.
void column(cairo_t* cr, double cx, double topY, double baseY, double width);
/// An underwater castle of towers (its lit windows are drawn by the scene, where its
/// sparkles sit).
void seaCastle(cairo_t* cr, double x, double groundY, double scale);
void rock(cairo_t* cr, double cx, double baseY, double w, double h, Color c);

}  // namespace assetgen::scenery
