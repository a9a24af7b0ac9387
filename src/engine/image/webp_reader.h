#pragma once
// Reading WebP files into RGBA32 surfaces, the pictures' texture format. The generated
// pictures use it where its lossless form is much smaller than PNG; the app knows a WebP
// by its first bytes, whatever the file's name.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

/// Whether `head` (a file's first bytes) starts a WebP file: "RIFF", a size, "WEBP".
bool looksLikeWebp(const uint8_t* head, size_t size);

/// The picture size a WebP file's first bytes give (32 are enough for every kind of
/// WebP); false when they are not those of a WebP or give no size.
bool readWebpSize(const uint8_t* head, size_t size, int& width, int& height);

/// The WebP file `file` as an RGBA32 surface (colour not premultiplied, as a PNG's), or
/// nullptr when it is no regular file, no readable still WebP, cut short, or holds more
/// than `maxPixels` pixels (refused from its header, before any pixel is decoded).
SDL_Surface* readWebp(const std::string& file, long long maxPixels);

}  // namespace eng
