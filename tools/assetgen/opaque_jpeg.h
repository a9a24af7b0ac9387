#pragma once
// Opaque pictures (a full-screen frame, a painted ground) as JPEG where that is much
// smaller than their PNG and stays as close to the drawing as the eye can tell, measured
// by the PSNR of the decoded file against the drawing. The file keeps its name; the app
// knows a JPEG by its first bytes.
#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace assetgen {

/// The least PSNR (dB) over the colour channels a JPEG keeps against its drawing: about
/// 1.8 levels of error on average, a fraction of the steps of a smooth gradient.
inline constexpr double kJpegPsnrLimit = 43.0;
/// A JPEG is taken only where it has at most this share of the PNG's bytes.
inline constexpr double kJpegMostShare = 0.8;

struct OpaqueJpeg {
    std::vector<uint8_t> bytes;
    int quality = 0;
    bool fullColour = true;     ///< no chroma subsampling (else colour at half resolution)
    double psnr = 0;            ///< dB, of the file as libjpeg-turbo decodes it
    double worstTileError = 0;  ///< the largest mean error (levels) of a 16 × 16 tile
};

/// The smallest JPEG of `surface` (in full colour or with colour at half resolution)
/// whose PSNR is at least kJpegPsnrLimit; nothing when a pixel is not fully opaque or no
/// quality keeps the limit.
std::optional<OpaqueJpeg> encodeOpaqueJpeg(cairo_surface_t* surface);

/// `png` (the surface's PNG) or, where the surface is opaque and its JPEG within the
/// limit takes at most kJpegMostShare of the bytes, that JPEG.
std::vector<uint8_t> smallerOpaquePicture(cairo_surface_t* surface, std::vector<uint8_t> png);

}  // namespace assetgen
