#pragma once
// Filtered drawing of textured quads into an RGBA32 surface: bilinear sampling of the
// premultiplied picture (or of a smaller level when it is drawn at less than about half
// its size), sharper where an unturned picture is enlarged (each pixel the average of the
// texel squares it covers), and edges that cover the pixels they cross in part. A picture copied 1:1
// onto whole pixels (unturned, or turned by quarter turns or mirrored) is drawn texel
// for texel instead, exactly as the nearest-pixel path draws it.
#include <SDL.h>

#include <vector>

#include "engine/display/geometry.h"
#include "engine/render/raster/filter_levels.h"
#include "engine/render/raster/mask_compose.h"
#include "engine/render/raster/quad_raster.h"

namespace eng {

/// True when `toTexel` maps every pixel centre onto a texel centre 1:1.
bool isExactCopy(const Affine& toTexel);

/// Level of a picture to sample for `toTexel`: 0 unless drawn at less than about half size.
int chooseLevel(const Affine& toTexel, int levelCount);

/// Draws `src` of the picture prepared in `levels` like blendQuad, filtered; `alpha`
/// multiplies its alpha; with `only`, just its pixels of the quad drawn in `clip`.
/// Returns false when the target's format does not fit.
bool blendQuadFiltered(SDL_Surface* target, const SDL_Rect& clip, FilterLevels& levels, PixelRect src,
                       const Affine& localToPixel, const Bounds& local, uint8_t alpha,
                       QuadKernel kernel = QuadKernel::Fastest, const SDL_Rect* only = nullptr);

}  // namespace eng
