#pragma once
// Rectangles of one colour, level with the target's axes, filled straight into an RGBA32
// surface: the software path for rectangles. SDL's software renderer sends every blended
// fill through its generic per-pixel blitter; here an opaque fill is a plain store and a
// translucent one a blend of one colour, eight pixels at a time. Pixels the rectangle
// covers only in part get its alpha times the part covered, so an edge that falls between
// pixels fades over one pixel instead of stepping.
//
// The blend is SDL_BLENDMODE_BLEND's arithmetic exactly as SDL's fills do it, each product
// rounded down: colour = ⌊src·a/255⌋ + ⌊dst·(255−a)/255⌋, alpha = a + ⌊dstAlpha·(255−a)/255⌋,
// so a rectangle whose edges lie on pixel borders comes out as SDL drew it. The portable
// (SSE2/scalar) and the wide (AVX2) forms give the same pixels.
#include <SDL.h>

#include <cstdint>

#include "engine/render/raster/quad_setup.h"

namespace eng {

/// A rectangle in target pixels, real numbers: [x0, x1) × [y0, y1); empty unless x0 < x1
/// and y0 < y1.
struct PixelBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// Fills what lies inside `outer` and outside `inner` (empty for a plain rectangle; a
/// frame's hole) with the straight colour `c`, inside `clip`. Every pixel gets c's alpha
/// times the part of it covered, worked out once for the whole shape, so the sides of a
/// frame meet without a seam. Returns false when the target is not RGBA32.
bool fillRect(SDL_Surface* target, const SDL_Rect& clip, const PixelBox& outer, const PixelBox& inner, SDL_Color c,
              QuadKernel kernel = QuadKernel::Fastest);

/// One pixel blended as fillRect blends it: `c` straight, with alpha `a` (0..255).
void blendFillPixel(uint8_t* d, SDL_Color c, unsigned a);

}  // namespace eng
