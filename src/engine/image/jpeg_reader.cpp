/*
 * Reads the whole file into a local buffer, which outlives the decode, and passes it to the one
 * decoder chosen when the build is compiled.
 */
#include "engine/image/jpeg_reader.h"

#include <cstdint>
#include <vector>

#include "engine/image/jpeg_decoders.h"
#include "engine/image/picture_file.h"

namespace eng {

SDL_Surface* readJpeg(const std::string& file, long long maxPixels) {
    std::vector<uint8_t> bytes;
    if (!readRegularFile(file, bytes)) return nullptr;
#if defined(__EMSCRIPTEN__)
    return decodeJpegWithSdlImage(bytes.data(), bytes.size(), maxPixels);
#else
    return decodeJpegWithTurbo(bytes.data(), bytes.size(), maxPixels);
#endif
}

}  // namespace eng
