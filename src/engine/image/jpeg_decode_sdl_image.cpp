/*
 * Decodes JPEG bytes through SDL_image and converts the surface to RGBA32, freeing the
 * intermediate one on both outcomes.
 */
#include <SDL_image.h>

#include "engine/image/jpeg_decoders.h"

namespace eng {

SDL_Surface* decodeJpegWithSdlImage(const uint8_t* bytes, size_t size, long long maxPixels) {
    if (size == 0 || size > INT32_MAX) return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!in) return nullptr;
    SDL_Surface* raw = IMG_LoadJPG_RW(in);
    SDL_RWclose(in);
    if (!raw) return nullptr;
    SDL_Surface* rgba = nullptr;
    // The product is taken as long long, so it cannot overflow int; over the limit, rgba stays
    // null.
    if (static_cast<long long>(raw->w) * raw->h <= maxPixels)
        rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

}  // namespace eng
