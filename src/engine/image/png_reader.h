#pragma once
// Reading PNG files straight into RGBA32 surfaces, the pictures' texture format.
#include <SDL.h>

#include <string>

namespace eng {

/// The PNG file `file` as an RGBA32 surface, or nullptr when it is no readable PNG, is
/// damaged or truncated anywhere (a failed checksum included), or holds more than
/// `maxPixels` pixels (refused before any pixel data is read). 8-bit RGBA, RGB and palette
/// pictures (a palette's without colour management) are inflated straight into the
/// picture's own memory and unfiltered there, with the file's bytes and the inflater kept
/// by the thread for its next decode (no fresh memory but the pixels); every other kind
/// goes through libpng.
SDL_Surface* readPng(const std::string& file, long long maxPixels);

}  // namespace eng
