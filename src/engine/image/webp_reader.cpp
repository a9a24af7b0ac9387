#include "engine/image/webp_reader.h"

#include <webp/decode.h>

#include <cstring>
#include <vector>

#include "engine/image/picture_file.h"

namespace eng {

bool looksLikeWebp(const uint8_t* head, size_t size) {
    return size >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0;
}

bool readWebpSize(const uint8_t* head, size_t size, int& width, int& height) {
    if (!looksLikeWebp(head, size)) return false;
    int w = 0, h = 0;
    // Given only the head, the library reads the sizes and waits for the rest.
    if (!WebPGetInfo(head, size, &w, &h) || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

SDL_Surface* readWebp(const std::string& file, long long maxPixels) {
    std::vector<uint8_t> bytes;
    if (!readRegularFile(file, bytes) || !looksLikeWebp(bytes.data(), bytes.size())) return nullptr;
    // With every byte at hand the library refuses a file its own header says is longer.
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK || features.has_animation)
        return nullptr;
    if (features.width <= 0 || features.height <= 0 ||
        static_cast<long long>(features.width) * features.height > maxPixels)
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, features.width, features.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    const size_t room = static_cast<size_t>(out->pitch) * out->h;
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), static_cast<uint8_t*>(out->pixels), room, out->pitch)) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

}  // namespace eng
