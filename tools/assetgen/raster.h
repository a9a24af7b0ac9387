#pragma once
// Turning a Picture into pixels and the pixels into PNG or JPEG bytes.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
/// An owned Cairo image surface.
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

/// The output path of a variant: "images/a.png" with "@2x" gives "images/a@2x.png".
std::string variantPath(const std::string& path, const std::string& suffix);

/// Pixel size of a picture drawn at `scale` × its stated size (at least 1 × 1).
int scaledPixels(double stated, double scale);

/// Draws the picture at `scale` × its stated size into a new ARGB surface. JPEG pictures
/// start on white, since their files have no transparency.
Surface renderPicture(const Picture& picture, double scale);

/// Draws the picture into a w × h pixel surface (any aspect), for thumbnails.
Surface renderPictureInto(const Picture& picture, int pixelWidth, int pixelHeight);

/// PNG bytes of the surface; an opaque surface is written without an alpha channel.
std::vector<uint8_t> encodePng(cairo_surface_t* surface);
/// 8-bit grey PNG bytes of how white each drawn pixel is (its red, unpremultiplied); 0 where
/// nothing is drawn.
std::vector<uint8_t> encodeGreyPng(cairo_surface_t* surface);
/// JPEG bytes of the surface (its alpha is ignored).
std::vector<uint8_t> encodeJpeg(cairo_surface_t* surface, int quality);

/// Whether the path names a JPEG file.
bool isJpegPath(const std::string& path);
/// Whether the path names an SVG file: the drawing is written as vectors at its stated size.
bool isSvgPath(const std::string& path);
/// SVG bytes of the picture's drawing (no variants: it scales by itself).
std::vector<uint8_t> encodeSvg(const Picture& picture);

}  // namespace assetgen
