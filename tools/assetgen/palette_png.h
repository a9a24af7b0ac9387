#pragma once
// Smaller PNG files for pictures a child sees as they are: a palette of at most 256
// colours with alpha (libimagequant), kept only where it stays as close to the drawing
// as the eye can tell and smaller than the lossless file.
#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace assetgen {

/// How far a palette picture lies from its drawing, in levels of 0–255 per channel of
/// the premultiplied pixels (what the picture shows over any ground).
struct PaletteFidelity {
    double meanError = 0;       ///< mean over every channel of every pixel
    double worstTileError = 0;  ///< the largest such mean over one tile of kPaletteTile² pixels
    int maxError = 0;           ///< the largest of any channel
    double psnr = 0;            ///< dB; infinite for an exact copy
    /// Every pixel that was drawn is still drawn and every empty one still empty: the
    /// pictures that go with a drawing (its fabric mask) keep lining up with it.
    bool coverageKept = true;
};

/// The limits a palette picture keeps: within one level per channel on average, over the
/// whole picture and over every small tile of it. A gradient cut into visible bands
/// (steps of a few levels) errs by about a quarter of a step on each of its pixels, so
/// its tiles fail; a few far-off pixels at the edges of a drawing's lines do not.
inline constexpr double kPaletteMeanLimit = 1.0;
inline constexpr double kPaletteTileLimit = 1.0;
inline constexpr int kPaletteTile = 16;

struct PalettePng {
    std::vector<uint8_t> bytes;
    PaletteFidelity fidelity;
};

/// `surface` (Cairo ARGB32) as a palette PNG with its fidelity, without regard to the
/// limits; nothing when the quantiser fails.
std::optional<PalettePng> encodePalettePng(cairo_surface_t* surface);

/// `lossless` (the surface's lossless PNG) or, where it is within the limits and
/// smaller, the palette PNG of `surface`.
std::vector<uint8_t> smallerPng(cairo_surface_t* surface, std::vector<uint8_t> lossless);

}  // namespace assetgen
