/*
 * Turns PNG bytes into a lossless WebP and decides which of the two to keep. The PNG is read into
 * packed RGBA, encoded in memory, then decoded again and compared byte for byte with what was
 * read. A step that fails gives an empty optional, and smallerLossless answers that, or too small
 * a saving, with the PNG bytes it was given.
 */
#include "lossless_webp.h"

#include <png.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <cstring>
#include <memory>

namespace assetgen {

namespace {

// The strongest preset: several times the encoding time of the default for about 5 %
// fewer bytes, paid once when the assets are made.
constexpr int kLosslessLevel = 9;

struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // straight RGBA, rows packed
};

std::optional<Rgba> readPng(const std::vector<uint8_t>& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    // Set between the two read calls: libpng then converts palette, grey and 16-bit files to 8-bit
    // RGBA, and PNG_IMAGE_SIZE counts four bytes a pixel, so a 10 × 10 picture gets 400.
    image.format = PNG_FORMAT_RGBA;
    Rgba out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

// WebPPictureFree releases the buffers a picture holds but not the struct itself, so a unique_ptr
// can guard one on the stack.
struct PictureFree {
    void operator()(WebPPicture* p) const { WebPPictureFree(p); }
};
struct WriterFree {
    void operator()(WebPMemoryWriter* w) const { WebPMemoryWriterClear(w); }
};

std::optional<std::vector<uint8_t>> encode(const Rgba& rgba) {
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kLosslessLevel)) return std::nullopt;
    config.exact = 1;  // keep the colour of clear pixels: a PNG decodes with it too
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return std::nullopt;
    // Lossless coding works on ARGB; without this the import would convert to YUV and lose colour
    // before encoding starts.
    picture.use_argb = 1;
    picture.width = rgba.width;
    picture.height = rgba.height;
    const std::unique_ptr<WebPPicture, PictureFree> owned(&picture);
    if (!WebPPictureImportRGBA(&picture, rgba.pixels.data(), rgba.width * 4)) return std::nullopt;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    const std::unique_ptr<WebPMemoryWriter, WriterFree> written(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    if (!WebPEncode(&config, &picture)) return std::nullopt;
    // Copied out here because the guard clears the writer's memory on return.
    return std::vector<uint8_t>(writer.mem, writer.mem + writer.size);
}

bool decodesTo(const std::vector<uint8_t>& webp, const Rgba& rgba) {
    std::vector<uint8_t> back(rgba.pixels.size());
    return WebPDecodeRGBAInto(webp.data(), webp.size(), back.data(), back.size(), rgba.width * 4) &&
           back == rgba.pixels;
}

}  // namespace

std::optional<std::vector<uint8_t>> encodeLosslessWebp(const std::vector<uint8_t>& png) {
    const std::optional<Rgba> rgba = readPng(png);
    if (!rgba || rgba->width <= 0 || rgba->height <= 0 || rgba->width > WEBP_MAX_DIMENSION ||
        rgba->height > WEBP_MAX_DIMENSION)
        return std::nullopt;
    std::optional<std::vector<uint8_t>> webp = encode(*rgba);
    // Checked, not trusted: a file that decodes differently would change the picture.
    if (!webp || !decodesTo(*webp, *rgba)) return std::nullopt;
    return webp;
}

std::vector<uint8_t> smallerLossless(std::vector<uint8_t> png) {
    const std::optional<std::vector<uint8_t>> webp = encodeLosslessWebp(png);
    // For a PNG of 1000 bytes, a WebP of 890 is taken and one of 910 is not.
    if (webp && static_cast<double>(webp->size()) <= kWebpMostShare * static_cast<double>(png.size())) return *webp;
    return png;
}

}  // namespace assetgen
