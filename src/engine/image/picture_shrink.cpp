/*
 * Makes resized copies of pictures by feeding source rows, in order, to a RowScaler that writes
 * into a newly created RGBA32 surface. Pictures in memory supply their rows from their surface,
 * while PNG files supply them from callbacks as they are read. shrinkPictureFile picks the route
 * by the file's first bytes: the PNG route, or a full load followed by the in-memory one. The
 * writers at the end pass a texture's pixels to the PNG writer.
 */
#include "engine/image/picture_shrink.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/image/png_rows.h"
#include "engine/image/png_writer.h"
#include "engine/image/row_scaler.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

SurfacePtr newRgba(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

}  // namespace

TexturePtr shrinkPicture(const Texture& picture, int width, int height) {
    const SDL_Surface* source = picture.surface();
    // Rows are handed on as raw RGBA bytes, so a surface in another pixel format is refused rather
    // than converted.
    if (!source || !source->format || source->format->format != SDL_PIXELFORMAT_RGBA32 || source->w <= 0 ||
        source->h <= 0)
        return nullptr;
    SurfacePtr result = newRgba(width, height);
    if (!result) return nullptr;
    RowScaler scaler(source->w, source->h, static_cast<uint8_t*>(result->pixels), width, height,
                     static_cast<size_t>(result->pitch));
    for (int y = 0; y < source->h; ++y)
        scaler.addRow(static_cast<const uint8_t*>(source->pixels) + static_cast<size_t>(y) * source->pitch);
    return std::make_shared<Texture>(result.release(), picture.file());
}

TexturePtr shrinkPngFile(const std::string& file, int width, int height, long long maxPixels) {
    SurfacePtr result = newRgba(width, height);
    if (!result) return nullptr;
    // Stays empty until the reader reports the source size, which the scaler needs to be built;
    // begin must therefore run before the first row.
    std::optional<RowScaler> scaler;
    const bool read = readPngRows(file, maxPixels,
                                  {.begin =
                                       [&](int w, int h) {
                                           scaler.emplace(w, h, static_cast<uint8_t*>(result->pixels), width, height,
                                                          static_cast<size_t>(result->pitch));
                                           return true;
                                       },
                                   .row = [&](const uint8_t* rgba) { scaler->addRow(rgba); }});
    // A successful read is not enough: the scaler must also report that it is done, or the surface
    // is dropped.
    if (!read || !scaler || !scaler->done()) return nullptr;
    return std::make_shared<Texture>(result.release(), file);
}

bool looksLikePng(const std::string& file) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    uint8_t head[8];
    // A file under 8 bytes gives a short count and a failed read gives -1; neither equals 8, so
    // head is compared only when filled.
    const bool png = ::read(fd, head, sizeof head) == sizeof head && std::memcmp(head, kSignature, 8) == 0;
    ::close(fd);
    return png;
}

TexturePtr shrinkPictureFile(const std::string& file, int width, int height, long long maxPixels) {
    if (looksLikePng(file)) return shrinkPngFile(file, width, height, maxPixels);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;  // never waits on a pipe
    int w = 0, h = 0;
    // Checked before the load, so an oversized picture is never decoded here. The product is
    // widened first: 50000 × 50000 is 2,500,000,000, more than a 32-bit int holds.
    if (!readPictureSize(file, w, h) || static_cast<long long>(w) * h > maxPixels) return nullptr;
    // This cache lasts only for the call, so it does not hold the full-size picture after the
    // return.
    TextureCache once;
    const TexturePtr whole = once.load(file, false);
    return whole ? shrinkPicture(*whole, width, height) : nullptr;
}

bool writePicturePng(const Texture& picture, const std::string& file) {
    const SDL_Surface* s = picture.surface();
    return s && writePng(file, static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch);
}

bool writePicturePngAt(const Texture& picture, int folderFd, const std::string& name) {
    const SDL_Surface* s = picture.surface();
    return s && writePngAt(folderFd, name, static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch);
}

}  // namespace eng
