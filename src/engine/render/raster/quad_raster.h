#pragma once
// Textured quads drawn straight into an RGBA32 surface: the software path for pictures.
// SDL's own software renderer blends turned, semi-transparent triangles pixel by pixel
// through a generic converter, some ten times slower than this; screens full of turned
// stickers need the speed. Blending follows SDL_BLENDMODE_BLEND exactly in form
// (colour = src·a + dst·(1−a), alpha = a + dstAlpha·(1−a)), so both paths mix freely.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/geometry.h"
#include "engine/render/raster/mask_compose.h"
#include "engine/render/raster/quad_setup.h"

namespace eng {

/// Target pixel -> texel of `picture` for the region `src` drawn over the local rectangle
/// `local`, mapped to target pixels by `localToPixel`.
Affine pixelToTexel(PixelRect src, const Affine& localToPixel, const Bounds& local);

/// Draws the region `src` of `picture` (RGBA32) over the local rectangle `local`, mapped
/// to target pixels by `localToPixel`, with its alpha multiplied by `alpha` (0..255),
/// nearest-pixel sampling, inside `clip`; with `only`, just its pixels of that quad (painted
/// in parts, a quad comes out as painted whole). `scratch` holds a row of texels between
/// calls. Returns false when the formats do not fit.
bool blendQuad(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, PixelRect src,
               const Affine& localToPixel, const Bounds& local, uint8_t alpha, std::vector<uint32_t>& scratch,
               QuadKernel kernel = QuadKernel::Fastest, const SDL_Rect* only = nullptr);

}  // namespace eng
