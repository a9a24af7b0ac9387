#pragma once
// Painting the fabric of a picture: a new colour and a printed pattern, where a mask says
// the picture shows fabric, so that the picture looks drawn that way.
//
// The mask holds one byte per pixel: 255 where the picture is fabric, 0 where it is
// anything else (outlines, ornaments, empty), in between along the fabric's soft edges.
// Pixels the mask leaves at 0 and fully transparent pixels are never changed, nor is any
// pixel's alpha.
//
// Recolouring keeps the light and dark of the drawing: each fabric pixel's lightness is
// mapped through one rising curve that takes the fabric's mean lightness to the target
// colour's, then the pixel becomes the target colour darkened or lightened to exactly
// that lightness. A darker fold therefore stays darker than its neighbour, a highlight
// lighter. A pattern's motifs are shaded the same way, so folds darken them too.
#include <cstdint>
#include <string>

namespace eng {

enum class FabricPattern : uint8_t { None, Dots, Stripes, Stars, Hearts };

struct FabricPaint {
    bool recolour = false;  ///< false: the fabric keeps its own colours (a pattern alone)
    uint8_t r = 0, g = 0, b = 0;
    FabricPattern pattern = FabricPattern::None;
    /// Motif spacing in picture pixels (the pattern repeats every `period` pixels).
    int period = 24;

    bool asDrawn() const { return !recolour && pattern == FabricPattern::None; }
    /// A short text naming this paint, for keys of cached pictures.
    std::string key() const;
};

/// The lightness the painting works with: 0 (black) to 255 (white), from sRGB values.
inline int lumaOf(int r, int g, int b) { return (77 * r + 150 * g + 29 * b + 128) >> 8; }

/// Paints `paint` into `width` × `height` RGBA pixels (straight alpha, `pitch` bytes a
/// row) where `mask` (one byte every `maskStride` bytes, `maskPitch` bytes a row) marks
/// fabric. The as-drawn paint changes nothing.
void paintFabric(uint8_t* rgba, int pitch, int width, int height, const uint8_t* mask, int maskStride, int maskPitch,
                 const FabricPaint& paint);

}  // namespace eng
