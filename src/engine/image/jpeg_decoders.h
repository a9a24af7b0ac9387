#pragma once
// The two decoders behind readJpeg, each from the file's bytes in memory to an opaque
// RGBA32 surface (nullptr when refused). libjpeg-turbo exists in the desktop build only;
// SDL_image in both, so that the desktop's tests and benchmarks can set them side by side.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace eng {

#if !defined(__EMSCRIPTEN__)
/// libjpeg-turbo straight into the surface. Refuses a picture over `maxPixels` from its
/// header, and any file the library reports as damaged or cut short, even where it
/// could make up the rest.
SDL_Surface* decodeJpegWithTurbo(const uint8_t* bytes, size_t size, long long maxPixels);
#endif

/// SDL_image, then converted to RGBA32; refuses a picture over `maxPixels`.
SDL_Surface* decodeJpegWithSdlImage(const uint8_t* bytes, size_t size, long long maxPixels);

}  // namespace eng
