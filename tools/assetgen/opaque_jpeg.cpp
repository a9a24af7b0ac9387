/*
 * Searches for the smallest JPEG that stays close enough to an opaque cairo surface. The surface
 * is unpacked to RGB once; each trial then compresses it, decodes the result and measures the
 * decoded pixels against the drawing, so the decision rests on real error and not on the quality
 * number. Compression and decompression each set up a jump point through which libjpeg errors come
 * back as an empty optional. smallerOpaquePicture weighs the winner against the PNG and falls back
 * to the PNG when there is none.
 */
#include "opaque_jpeg.h"

#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <limits>

namespace assetgen {
namespace {

// Tried from the smallest file up; the first within the limit is taken.
constexpr int kQualities[] = {80, 85, 88, 90, 92, 95};
constexpr int kTile = 16;

// The manager must stay the first member: libjpeg hands back a pointer to it, and jumpOnError
// casts that to the whole struct to reach the jump buffer.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. An error_exit handler must not
// return to libjpeg, hence the jump.
void jumpOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }

/// RGB bytes of an ARGB32 surface; nothing when a pixel is not fully opaque.
std::optional<std::vector<uint8_t>> opaqueRgb(cairo_surface_t* surface, int w, int h) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // In cairo's RGB24 format the top byte is undefined, so it is tested only for ARGB32. Cairo's
    // colours are premultiplied, but at alpha 255 they equal the straight ones and can be copied
    // as they are.
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            if (alpha && (p >> 24) != 255) return std::nullopt;
            uint8_t* o = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            o[0] = static_cast<uint8_t>(p >> 16);
            o[1] = static_cast<uint8_t>(p >> 8);
            o[2] = static_cast<uint8_t>(p);
        }
    }
    return rgb;
}

std::optional<std::vector<uint8_t>> compress(const std::vector<uint8_t>& rgb, int w, int h, int quality,
                                             bool fullColour) {
    jpeg_compress_struct c{};
    ErrorJump error{};
    c.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&c);
        std::free(buffer);
        return std::nullopt;
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // Needs in_color_space set before it, and must come before the quality, Huffman and sampling
    // settings, which it would otherwise reset.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    c.optimize_coding = TRUE;  // the smallest Huffman tables: fewer bytes, the same pixels
    // Full colour keeps coloured outlines sharp; colour at half resolution (the default)
    // costs fewer bytes where colours change softly.
    if (fullColour) c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<size_t>(c.next_scanline) * w * 3]);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    // The memory destination hands over its final buffer and size in jpeg_finish_compress, so the
    // copy waits until after it. The buffer comes from malloc and is the caller's to free.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return out;
}

std::optional<std::vector<uint8_t>> decompress(const std::vector<uint8_t>& jpeg, int w, int h) {
    jpeg_decompress_struct d{};
    ErrorJump error{};
    d.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&d);
        return std::nullopt;
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    // The caller compares the result byte by byte with the drawing, so another size or channel
    // count counts as failure.
    if (static_cast<int>(d.output_width) != w || static_cast<int>(d.output_height) != h || d.output_components != 3) {
        jpeg_destroy_decompress(&d);
        return std::nullopt;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = &rgb[static_cast<size_t>(d.output_scanline) * w * 3];
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return rgb;
}

// Both buffers must have the same, non-zero length. PSNR comes from the mean squared error over
// all channel bytes: an error of 3 gives about 43.4 dB and passes the limit, 4 gives about 42.1 dB
// and does not. Identical buffers would divide by zero, so they get infinity.
void measure(const std::vector<uint8_t>& drawn, const std::vector<uint8_t>& decoded, int w, int h, OpaqueJpeg& j) {
    double squares = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const double d = double(drawn[i]) - decoded[i];
        squares += d * d;
    }
    const double mse = squares / static_cast<double>(drawn.size());
    j.psnr = mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : std::numeric_limits<double>::infinity();
    j.worstTileError = 0;
    // Tiles at the right and bottom edges are cut to the picture, and n counts the values really
    // summed: at a width of 20 the second tile is 4 pixels wide, so a full-height one averages 192
    // values.
    for (int ty = 0; ty < h; ty += kTile)
        for (int tx = 0; tx < w; tx += kTile) {
            double sum = 0;
            int n = 0;
            for (int y = ty; y < std::min(h, ty + kTile); ++y)
                for (int x = tx; x < std::min(w, tx + kTile); ++x)
                    for (int c = 0; c < 3; ++c, ++n) {
                        const size_t i = (static_cast<size_t>(y) * w + x) * 3 + c;
                        sum += std::abs(double(drawn[i]) - decoded[i]);
                    }
            j.worstTileError = std::max(j.worstTileError, sum / n);
        }
}

}  // namespace

std::optional<OpaqueJpeg> encodeOpaqueJpeg(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0) return std::nullopt;
    const auto rgb = opaqueRgb(surface, w, h);
    if (!rgb) return std::nullopt;
    std::optional<OpaqueJpeg> best;
    for (bool fullColour : {true, false}) {
        // Each colour mode stops at its first quality within the limit. If full colour passes at
        // 88, half resolution starts again at 80 and replaces it only if it passes while still
        // smaller. A codec failure gives up the whole search, even with a result in hand.
        for (int quality : kQualities) {
            auto bytes = compress(*rgb, w, h, quality, fullColour);
            if (!bytes) return std::nullopt;
            if (best && bytes->size() >= best->bytes.size()) break;  // higher qualities only grow
            const auto decoded = decompress(*bytes, w, h);
            if (!decoded) return std::nullopt;
            OpaqueJpeg j{std::move(*bytes), quality, fullColour};
            measure(*rgb, *decoded, w, h, j);
            if (j.psnr < kJpegPsnrLimit) continue;
            best = std::move(j);
            break;
        }
    }
    return best;
}

std::vector<uint8_t> smallerOpaquePicture(cairo_surface_t* surface, std::vector<uint8_t> png) {
    const auto jpeg = encodeOpaqueJpeg(surface);
    // For a PNG of 100000 bytes, a JPEG of 79000 is taken and one of 81000 is not.
    if (!jpeg || static_cast<double>(jpeg->bytes.size()) > kJpegMostShare * static_cast<double>(png.size())) return png;
    return jpeg->bytes;
}

}  // namespace assetgen
