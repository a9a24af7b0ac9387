/*
 * Turns a Cairo surface into a palette PNG and decides whether that may replace the lossless file.
 * The pixels are first unpremultiplied, since libimagequant and PNG both work on straight colour.
 * The quantiser then yields a palette and one index per pixel; the file is written from these, and
 * the error is measured by comparing them with the same RGBA buffer. smallerPng weighs size and
 * error, and returns the lossless bytes when no palette file came out or a limit is missed.
 */
#include "palette_png.h"

#include <libimagequant.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace assetgen {
namespace {

// A slower search gives a better palette; the result is the same from run to run.
constexpr int kQuantiserSpeed = 3;

// Overloads let one deleter serve all three handle types, each of which has to go back to its own
// destroy function.
struct LiqDeleter {
    void operator()(liq_attr* a) const { liq_attr_destroy(a); }
    void operator()(liq_image* i) const { liq_image_destroy(i); }
    void operator()(liq_result* r) const { liq_result_destroy(r); }
};
template <class T>
using LiqPtr = std::unique_ptr<T, LiqDeleter>;

/// Straight (not premultiplied) RGBA bytes of a Cairo ARGB32 surface.
std::vector<uint8_t> straightRgba(cairo_surface_t* surface, int w, int h) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Other formats such as RGB24 leave the top byte undefined, so their pixels count as fully
    // opaque.
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const unsigned a = alpha ? p >> 24 : 255;
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const unsigned v = (p >> (16 - 8 * c)) & 0xff;
                // Undoes the premultiplication, with a / 2 added to round to nearest: v = 64 at a
                // = 128 gives (16320 + 64) / 128 = 128. Empty pixels become plain zeros, which
                // also avoids the division by zero, and the cap keeps a channel larger than its
                // alpha within a byte.
                o[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
            }
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

// Walks the pixels once, gathering the whole-picture sums and the per-tile sums together.
// `indices` holds w × h entries in row order, and `rgba` four bytes for each of them.
PaletteFidelity compare(const std::vector<uint8_t>& rgba, const std::vector<uint8_t>& indices,
                        const liq_palette& palette, int w, int h) {
    PaletteFidelity f;
    double sum = 0, squares = 0;
    // Rounded up, so a remainder at the right or bottom gets a tile of its own: a width of 40
    // gives 55 / 16 = 3 tiles, the last 8 pixels wide.
    const int tilesX = (w + kPaletteTile - 1) / kPaletteTile, tilesY = (h + kPaletteTile - 1) / kPaletteTile;
    std::vector<double> tileSums(static_cast<size_t>(tilesX) * tilesY, 0);
    std::vector<int> tileCounts(tileSums.size(), 0);
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint8_t* a = &rgba[i * 4];
        const liq_color& b = palette.entries[indices[i]];
        // Premultiplied values kept at 255 times their size, so that nothing is rounded before the
        // difference is taken; dividing by 255.0 below brings it back to levels. Alpha is
        // multiplied by 255 to share that scale.
        const int mine[4] = {a[0] * a[3], a[1] * a[3], a[2] * a[3], a[3] * 255};
        const int theirs[4] = {b.r * b.a, b.g * b.a, b.b * b.a, b.a * 255};
        // Row tile times tiles per row, plus column tile: with w = 40, pixel 700 is row 17, column
        // 20, so its tile is 1 * 3 + 1 = 4.
        const size_t tile = (i / w / kPaletteTile) * tilesX + (i % w) / kPaletteTile;
        // Checked apart from the error sums because it hardly shows there: a pixel of alpha 1
        // turned empty differs by at most one level per channel.
        if ((a[3] == 0) != (b.a == 0)) f.coverageKept = false;
        for (int c = 0; c < 4; ++c) {
            const double d = std::abs(mine[c] - theirs[c]) / 255.0;
            sum += d;
            squares += d * d;
            tileSums[tile] += d;
            f.maxError = std::max(f.maxError, static_cast<int>(std::lround(d)));
        }
        // Counts channels actually seen, so a narrow edge tile is averaged over its own pixels and
        // not over a full tile.
        tileCounts[tile] += 4;
    }
    for (size_t t = 0; t < tileSums.size(); ++t)
        if (tileCounts[t] > 0) f.worstTileError = std::max(f.worstTileError, tileSums[t] / tileCounts[t]);
    const double n = static_cast<double>(indices.size()) * 4;
    f.meanError = n > 0 ? sum / n : 0;
    const double mse = n > 0 ? squares / n : 0;
    // An mse of 0 would divide by zero, hence the infinity; an mse of 1 gives about 48.1 dB.
    f.psnr = mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : std::numeric_limits<double>::infinity();
    return f;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Writes one byte per pixel whatever the size of the palette. `w` and `h` must be positive, which
// encodePalettePng checks first.
std::optional<std::vector<uint8_t>> writePalettePng(const std::vector<uint8_t>& indices, const liq_palette& palette,
                                                    int w, int h) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    // Both vectors are declared ahead of setjmp: a longjmp may not skip the destructor of an
    // object created after it.
    std::vector<uint8_t> out;
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    // libpng reports an error in any of the later calls by jumping back here, where the structs
    // are freed and the caller gets nothing.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return std::nullopt;
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);  // what palette rows compress best with
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_color colours[256];
    png_byte alphas[256];
    int lastTranslucent = -1;
    for (unsigned i = 0; i < palette.count; ++i) {
        colours[i] = {palette.entries[i].r, palette.entries[i].g, palette.entries[i].b};
        alphas[i] = palette.entries[i].a;
        // tRNS may stop after the last entry that is not opaque, as PNG readers take the rest as
        // 255. Alphas 0, 128, 255, 255 leave the index at 1, so two entries are written; a fully
        // opaque palette gets no tRNS chunk.
        if (alphas[i] != 255) lastTranslucent = static_cast<int>(i);
    }
    png_set_PLTE(png, info, colours, static_cast<int>(palette.count));
    if (lastTranslucent >= 0) png_set_tRNS(png, info, alphas, lastTranslucent + 1, nullptr);
    for (int y = 0; y < h; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(&indices[static_cast<size_t>(y) * w]);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

std::optional<PalettePng> encodePalettePng(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0) return std::nullopt;
    // The liq_image reads this buffer in place, so it has to outlive `image`; being declared
    // first, it is destroyed last.
    const std::vector<uint8_t> rgba = straightRgba(surface, w, h);
    LiqPtr<liq_attr> attr(liq_attr_create());
    if (!attr || liq_set_speed(attr.get(), kQuantiserSpeed) != LIQ_OK) return std::nullopt;
    LiqPtr<liq_image> image(liq_image_create_rgba(attr.get(), rgba.data(), w, h, 0));
    liq_result* raw = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) return std::nullopt;
    LiqPtr<liq_result> result(raw);
    // No dithering: its noise would cost bytes and measure as error on every pixel.
    liq_set_dithering_level(result.get(), 0);
    std::vector<uint8_t> indices(static_cast<size_t>(w) * h);
    if (liq_write_remapped_image(result.get(), image.get(), indices.data(), indices.size()) != LIQ_OK)
        return std::nullopt;
    // Fetched after the remapping, which may still refine the colours. The palette belongs to
    // `result` and is valid only while that lives.
    const liq_palette* palette = liq_get_palette(result.get());
    if (!palette) return std::nullopt;
    auto bytes = writePalettePng(indices, *palette, w, h);
    if (!bytes) return std::nullopt;
    return PalettePng{std::move(*bytes), compare(rgba, indices, *palette, w, h)};
}

std::vector<uint8_t> smallerPng(cairo_surface_t* surface, std::vector<uint8_t> lossless) {
    const auto palette = encodePalettePng(surface);
    // A tie in size keeps the lossless file, as the loss would buy nothing.
    if (!palette || palette->bytes.size() >= lossless.size()) return lossless;
    const PaletteFidelity& f = palette->fidelity;
    if (f.meanError > kPaletteMeanLimit || f.worstTileError > kPaletteTileLimit || !f.coverageKept) return lossless;
    return palette->bytes;
}

}  // namespace assetgen
