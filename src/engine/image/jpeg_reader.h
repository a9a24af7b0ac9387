#pragma once
// Reading JPEG files into RGBA32 surfaces, the pictures' texture format. The desktop build
// decodes with libjpeg-turbo, the browser build with SDL_image (see jpeg_decoders.h).
#include <SDL.h>

#include <string>

namespace eng {

/// The JPEG file `file` as an opaque RGBA32 surface, or nullptr when it is no regular
/// file, no readable JPEG or holds more than `maxPixels` pixels. On the desktop that size
/// is refused from the header, before any pixel is decoded, and a damaged or truncated
/// file is refused too.
SDL_Surface* readJpeg(const std::string& file, long long maxPixels);

}  // namespace eng
