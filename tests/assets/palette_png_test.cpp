// assetgen's smaller PNG files: a drawing of few colours becomes a palette PNG that reads
// back within a level of the drawing; a smooth gradient, which a palette would cut into
// bands, stays lossless; every PNG deflated anew reads back as the very same pixels; an
// opaque gradient becomes a much smaller JPEG within the PSNR limit, and a picture with
// see-through pixels, or one whose PNG is small, stays PNG; a PNG's lossless WebP reads
// back as exactly its pixels, and what is no PNG passes as it is.
#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>
#include <webp/decode.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lossless_webp.h"
#include "opaque_jpeg.h"
#include "palette_png.h"
#include "png_squeeze.h"

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

SurfacePtr newSurface(int w, int h) {
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy};
}

std::vector<uint8_t> losslessPng(cairo_surface_t* s) {
    std::vector<uint8_t> out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* o = static_cast<std::vector<uint8_t>*>(closure);
            o->insert(o->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    return out;
}

// Three discs with soft edges and a translucent one on a clear ground, as a sticker is.
SurfacePtr discs() {
    auto s = newSurface(240, 160);
    cairo_t* cr = cairo_create(s.get());
    const double colours[4][4] = {{0.98, 0.73, 0.85, 1}, {0.52, 0.87, 0.85, 1}, {0.98, 0.83, 0.42, 1}, {1, 1, 1, 0.5}};
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, 40 + 52.5 * i, 80, 34, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, colours[i][0], colours[i][1], colours[i][2], colours[i][3]);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.55, 0.40, 0.78);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    return s;
}

// A gradient in both directions with a colour for almost every pixel.
SurfacePtr smoothGradient() {
    auto s = newSurface(256, 256);
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                0xff000000u | (uint32_t(x) << 16) | (uint32_t(y) << 8) | uint32_t(255 - (x + y) / 2);
    cairo_surface_mark_dirty(s.get());
    return s;
}

/// The first half of a file: chunks cut short.
std::vector<uint8_t> firstHalf(std::vector<uint8_t> png) {
    png.resize(png.size() / 2);
    return png;
}

struct Decoded {
    int colourType = -1;
    std::vector<uint8_t> rgba;  // straight RGBA
};

Decoded decode(const std::vector<uint8_t>& png) {
    Decoded d;
    if (png.size() > 25) d.colourType = png[25];
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return d;
    image.format = PNG_FORMAT_RGBA;
    d.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) d.rgba.clear();
    return d;
}

/// Mean difference per channel of the premultiplied pixels between `s` and `rgba`.
double meanDifference(cairo_surface_t* s, const std::vector<uint8_t>& rgba) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            const uint8_t* q = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            const double premultiplied[3] = {q[0] * q[3] / 255.0, q[1] * q[3] / 255.0, q[2] * q[3] / 255.0};
            for (int c = 0; c < 3; ++c) sum += std::abs(double((p >> (16 - 8 * c)) & 0xff) - premultiplied[c]);
            sum += std::abs(double(p >> 24) - q[3]);
        }
    return sum / (4.0 * w * h);
}

TEST(PalettePng, AFewColoursBecomeASmallerPaletteFileWithinALevel) {
    const SurfacePtr s = discs();
    const std::vector<uint8_t> lossless = losslessPng(s.get());
    const std::vector<uint8_t> small = assetgen::smallerPng(s.get(), lossless);
    EXPECT_LT(small.size(), lossless.size());
    const Decoded d = decode(small);
    EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(d.rgba.size(), 240u * 160 * 4);
    const double mean = meanDifference(s.get(), d.rgba);
    EXPECT_LE(mean, assetgen::kPaletteMeanLimit);
    const auto measured = assetgen::encodePalettePng(s.get());
    ASSERT_TRUE(measured);
    EXPECT_NEAR(measured->fidelity.meanError, mean, 0.05) << "the measure is what the file reads back as";
    EXPECT_GT(measured->fidelity.psnr, 40);
}

TEST(PalettePng, ASmoothGradientStaysLossless) {
    const SurfacePtr s = smoothGradient();
    const std::vector<uint8_t> lossless = losslessPng(s.get());
    const auto palette = assetgen::encodePalettePng(s.get());
    ASSERT_TRUE(palette);
    EXPECT_GT(palette->fidelity.worstTileError, assetgen::kPaletteTileLimit) << "a palette would show bands";
    EXPECT_EQ(assetgen::smallerPng(s.get(), lossless), lossless);
}

// Lossless and palette files of a drawing and of a gradient: deflated anew, each is no
// larger and decodes to exactly its pixels; what is no PNG passes as it is.
TEST(SqueezedPng, IsNoLargerAndReadsBackAsTheSamePixels) {
    const SurfacePtr pictures[] = {discs(), smoothGradient()};
    for (const SurfacePtr& s : pictures) {
        const std::vector<uint8_t> lossless = losslessPng(s.get());
        const auto palette = assetgen::encodePalettePng(s.get());
        ASSERT_TRUE(palette);
        for (const std::vector<uint8_t>& png : {lossless, palette->bytes}) {
            const std::vector<uint8_t> squeezed = assetgen::squeezePng(png);
            EXPECT_LE(squeezed.size(), png.size());
            const Decoded before = decode(png), after = decode(squeezed);
            ASSERT_FALSE(before.rgba.empty());
            EXPECT_EQ(after.colourType, before.colourType);
            EXPECT_EQ(after.rgba, before.rgba);
        }
    }
    EXPECT_LT(assetgen::squeezePng(losslessPng(pictures[1].get())).size(), losslessPng(pictures[1].get()).size())
        << "Cairo's deflate leaves room on a gradient";
    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3};
    EXPECT_EQ(assetgen::squeezePng(notPng), notPng);
    std::vector<uint8_t> cut = firstHalf(losslessPng(pictures[0].get()));
    EXPECT_EQ(assetgen::squeezePng(cut), cut) << "a cut file stays as it is";
}

// A full-screen frame of the intro's kind: a soft glow over a sky's gradient, a disc
// with an outline.
SurfacePtr opaqueGradientWithOutline() {
    auto s = newSurface(512, 300);
    cairo_t* cr = cairo_create(s.get());
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 40, 300);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.20, 0.16, 0.38);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.36, 0.22, 0.52);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    cairo_pattern_t* glow = cairo_pattern_create_radial(380, 150, 0, 380, 150, 140);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.96, 0.8, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.96, 0.8, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, 128, 150, 60, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 0.97, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.55, 0.40, 0.78);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

// A few flat colours on an opaque ground: its PNG is far smaller than any JPEG.
SurfacePtr opaqueFlatBands() {
    auto s = newSurface(256, 256);
    cairo_t* cr = cairo_create(s.get());
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, 0, 64 * i, 256, 64);
        cairo_set_source_rgb(cr, 0.2 * i, 0.5, 1 - 0.2 * i);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return s;
}

TEST(OpaqueJpeg, AnOpaqueGradientBecomesASmallerJpegWithinTheLimit) {
    const SurfacePtr s = opaqueGradientWithOutline();
    const std::vector<uint8_t> png = assetgen::squeezePng(losslessPng(s.get()));
    const auto jpeg = assetgen::encodeOpaqueJpeg(s.get());
    ASSERT_TRUE(jpeg);
    EXPECT_GE(jpeg->psnr, assetgen::kJpegPsnrLimit);
    EXPECT_LT(jpeg->worstTileError, 8) << "no tile far off the drawing";
    const std::vector<uint8_t> chosen = assetgen::smallerOpaquePicture(s.get(), png);
    EXPECT_EQ(chosen, jpeg->bytes);
    EXPECT_LE(chosen.size(), assetgen::kJpegMostShare * png.size());
    ASSERT_GE(chosen.size(), 3u);
    EXPECT_EQ(chosen[0], 0xFF);  // a JPEG's start of image, whatever the file is called
    EXPECT_EQ(chosen[1], 0xD8);
}

TEST(OpaqueJpeg, SeeThroughPixelsOrASmallPngStayPng) {
    const SurfacePtr translucent = discs();
    EXPECT_FALSE(assetgen::encodeOpaqueJpeg(translucent.get()));
    const std::vector<uint8_t> stickerPng = losslessPng(translucent.get());
    EXPECT_EQ(assetgen::smallerOpaquePicture(translucent.get(), stickerPng), stickerPng);
    const SurfacePtr flat = opaqueFlatBands();
    const std::vector<uint8_t> flatPng = assetgen::squeezePng(losslessPng(flat.get()));
    EXPECT_EQ(assetgen::smallerOpaquePicture(flat.get(), flatPng), flatPng);
}

// A PNG of straight RGBA pixels, written by libpng: clear pixels keep their colour here,
// as Cairo's writer would not.
std::vector<uint8_t> pngOf(int w, int h, const std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

std::vector<uint8_t> webpPixels(const std::vector<uint8_t>& webp) {
    int w = 0, h = 0;
    uint8_t* rgba = WebPDecodeRGBA(webp.data(), webp.size(), &w, &h);
    std::vector<uint8_t> out;
    if (rgba) out.assign(rgba, rgba + static_cast<size_t>(w) * h * 4);
    WebPFree(rgba);
    return out;
}

bool isWebp(const std::vector<uint8_t>& b) {
    return b.size() > 12 && std::string(b.begin(), b.begin() + 4) == "RIFF" &&
           std::string(b.begin() + 8, b.begin() + 12) == "WEBP";
}

TEST(LosslessWebp, ReadsBackAsExactlyThePixelsOfEachPng) {
    const SurfacePtr stickers = discs(), gradient = smoothGradient();
    const auto palette = assetgen::encodePalettePng(stickers.get());
    ASSERT_TRUE(palette);
    // A sticker's edge with colour left under its clear pixels.
    std::vector<uint8_t> coloured(96 * 64 * 4);
    for (size_t i = 0; i < coloured.size(); i += 4) {
        const size_t n = i / 4;
        coloured[i] = uint8_t(n * 7), coloured[i + 1] = uint8_t(n / 3), coloured[i + 2] = uint8_t(200 - n % 90);
        coloured[i + 3] = n % 5 == 0 ? 0 : uint8_t(n % 256);
    }
    const std::vector<std::vector<uint8_t>> pngs = {losslessPng(stickers.get()), palette->bytes,
                                                    losslessPng(gradient.get()), pngOf(96, 64, coloured)};
    for (size_t i = 0; i < pngs.size(); ++i) {
        SCOPED_TRACE(i);
        const Decoded png = decode(pngs[i]);
        ASSERT_FALSE(png.rgba.empty());
        const auto webp = assetgen::encodeLosslessWebp(pngs[i]);
        ASSERT_TRUE(webp);
        EXPECT_TRUE(isWebp(*webp));
        EXPECT_EQ(webpPixels(*webp), png.rgba);
        const std::vector<uint8_t> chosen = assetgen::smallerLossless(pngs[i]);
        if (chosen != pngs[i]) {
            EXPECT_EQ(chosen, *webp);
            EXPECT_LE(chosen.size(), assetgen::kWebpMostShare * pngs[i].size());
        }
    }
    EXPECT_TRUE(isWebp(assetgen::smallerLossless(losslessPng(stickers.get())))) << "a sticker's WebP is much smaller";
}

TEST(LosslessWebp, WhatIsNoPngPassesAsItIs) {
    const SurfacePtr opaque = opaqueGradientWithOutline();
    const auto jpeg = assetgen::encodeOpaqueJpeg(opaque.get());
    ASSERT_TRUE(jpeg);
    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3};
    const std::vector<uint8_t> cut = firstHalf(losslessPng(opaque.get()));
    for (const std::vector<uint8_t>& bytes : {jpeg->bytes, notPng, cut}) {
        EXPECT_FALSE(assetgen::encodeLosslessWebp(bytes));
        EXPECT_EQ(assetgen::smallerLossless(bytes), bytes);
    }
}

}  // namespace
