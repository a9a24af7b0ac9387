// The wide kernel's shortcuts (one load and a permute along level rows, word-by-word loads
// elsewhere, skipped clear groups, stored opaque groups) against the portable path, pixel
// for pixel, including reads that end at the last word of the picture's memory.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/raster/quad_raster.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;
using fixtures::Surface;

namespace {

constexpr int kTargetW = 203, kTargetH = 157;  // odd sizes: spans end between groups of eight

// A texel pattern with clear, partial and opaque runs long enough for whole groups of each.
Rgba mixedTexel(int x, int y) {
    int band = (x / 9 + y / 5) % 4;
    const uint8_t alphas[4] = {0, 255, uint8_t(30 + (x * 7 + y * 3) % 200), 255};
    return {uint8_t(x * 13 + y), uint8_t(y * 11 + 5), uint8_t((x ^ y) * 3), alphas[band]};
}

Rgba opaqueTexel(int x, int y) { return {uint8_t(x * 5), uint8_t(y * 9), uint8_t(x + y), 255}; }

Rgba ground(int x, int y) { return {uint8_t(x), uint8_t(y), 77, uint8_t(x < kTargetW / 2 ? 255 : 40)}; }

struct PathCase {
    const char* name;
    int pictureW, pictureH;  // widths that are no multiple of eight leave no padding after rows
    PixelRect region;
    double x, y, rotation, xScale, yScale;
    int alpha;
    SDL_Rect clip;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

constexpr SDL_Rect kAll{0, 0, kTargetW, kTargetH};

// The picture in memory of exactly its size (SDL's own surfaces are padded), so that the
// sanitizer build sees any read past its last word.
struct ExactPicture {
    std::vector<uint32_t> words;
    Surface surface;
    ExactPicture(int w, int h)
        : words(size_t(w) * h),
          surface(SDL_CreateRGBSurfaceWithFormatFrom(words.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba c = mixedTexel(x, y);
                words[size_t(y) * w + x] = c.r | c.g << 8 | c.b << 16 | uint32_t(c.a) << 24;
            }
    }
};

// Draws the case with the given kernel onto a fresh ground; returns the target.
SDL_Surface* drawCase(const PathCase& c, QuadKernel kernel) {
    ExactPicture exact(c.pictureW, c.pictureH);
    const Surface& picture = exact.surface;
    SDL_Surface* target = fixtures::makeSurface(kTargetW, kTargetH, ground);
    Affine m = Affine::translate(c.x, c.y) * Affine::rotateDegrees(c.rotation) * Affine::scale(c.xScale, c.yScale);
    Bounds local{-c.region.w / 2.0, -c.region.h / 2.0, c.region.w / 2.0, c.region.h / 2.0, false};
    std::vector<uint32_t> scratch;
    EXPECT_TRUE(blendQuad(target, c.clip, picture.s, c.region, m, local, uint8_t(c.alpha), scratch, kernel));
    return target;
}

class QuadSpeedPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(QuadSpeedPath, FastestMatchesPortableExactly) {
    const PathCase& c = GetParam();
    Surface fast(drawCase(c, QuadKernel::Fastest)), portable(drawCase(c, QuadKernel::Portable));
    int changed = 0;
    for (int y = 0; y < kTargetH; ++y)
        for (int x = 0; x < kTargetW; ++x) {
            ASSERT_EQ(fast.at(x, y), portable.at(x, y)) << c.name << " at " << x << "," << y;
            changed += !(portable.at(x, y) == ground(x, y));
        }
    EXPECT_GT(changed, 200) << "the case must draw something";
}

INSTANTIATE_TEST_SUITE_P(
    Render, QuadSpeedPath,
    ::testing::Values(PathCase{"levelCopy", 64, 48, {0, 0, 64, 48}, 80, 60, 0, 1, 1, 255, kAll},
                      PathCase{"levelEnlargedHalfAlpha", 64, 48, {3, 2, 50, 40}, 100, 75, 0, 1.7, 1.3, 128, kAll},
                      PathCase{"levelMirrored", 64, 48, {0, 0, 64, 48}, 90, 70, 0, -1.3, 1, 255, kAll},
                      PathCase{"levelShrunk", 64, 48, {0, 0, 64, 48}, 90, 70, 0, 0.6, 0.8, 230, kAll},
                      PathCase{"levelUpsideDown", 64, 48, {0, 0, 64, 48}, 90, 70, 180, 1, 1, 255, kAll},
                      PathCase{"turned", 64, 48, {0, 0, 64, 48}, 100, 80, 37, 1, 1, 150, kAll},
                      PathCase{"turnedShrunkMirrored", 64, 48, {5, 4, 40, 30}, 100, 80, 200, -0.7, 0.8, 255, kAll},
                      PathCase{"lastWordsOfPicture", 37, 29, {26, 20, 11, 9}, 60, 50, 0, 2, 2, 255, kAll},
                      PathCase{"lastWordsMirrored", 37, 29, {25, 19, 12, 10}, 60, 50, 0, -2, 2, 190, kAll},
                      PathCase{
                          "clippedOddly", 64, 48, {0, 0, 64, 48}, 100, 80, 0, 2.2, 2.2, 255, SDL_Rect{31, 17, 97, 53}},
                      PathCase{"pastTheTargetEdges", 64, 48, {0, 0, 64, 48}, 10, 150, 15, 2, 2, 210, kAll}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A level copy at its own size and full alpha puts the opaque texels down unchanged.
TEST(QuadSpeedPathCopy, UnscaledOpaqueCopyIsExact) {
    for (QuadKernel kernel : {QuadKernel::Fastest, QuadKernel::Portable}) {
        Surface picture(fixtures::makeSurface(45, 33, opaqueTexel));
        Surface target(fixtures::makeSurface(kTargetW, kTargetH, ground));
        std::vector<uint32_t> scratch;
        const int left = 17, top = 23;
        Affine at = Affine::translate(left + 22.5, top + 16.5);
        ASSERT_TRUE(blendQuad(target.s, kAll, picture.s, {0, 0, 45, 33}, at, {-22.5, -16.5, 22.5, 16.5, false}, 255,
                              scratch, kernel));
        for (int y = 0; y < kTargetH; ++y)
            for (int x = 0; x < kTargetW; ++x) {
                bool inside = x >= left && x < left + 45 && y >= top && y < top + 33;
                Rgba want = inside ? opaqueTexel(x - left, y - top) : ground(x, y);
                ASSERT_EQ(target.at(x, y), want) << x << "," << y;
            }
    }
}

// Every texel value and every target value at both ends of the byte range, level and
// turned a quarter (the two ways of fetching), against the blend formula worked out here:
// a = round(texel alpha · object alpha / 255), channel = round((src·a + dst·(255 − a)) / 255),
// alpha = round((255·a + dst alpha·(255 − a)) / 255).
TEST(QuadSpeedPathBlend, EveryByteValueBlendsByTheFormula) {
    auto texel = [](int x, int y) { return Rgba{uint8_t(x), uint8_t(255 - x), uint8_t(y), uint8_t(y)}; };
    auto under = [](int x, int y) { return Rgba{uint8_t(y), uint8_t(255 - y), uint8_t(255 - x), uint8_t(x)}; };
    auto round255 = [](int v) { return uint8_t((v + 127) / 255); };  // v / 255 is never a half
    Surface picture(fixtures::makeSurface(256, 256, texel));
    for (double rotation : {0.0, 90.0})
        for (int alphaMod : {1, 77, 128, 254, 255})
            for (QuadKernel kernel : {QuadKernel::Fastest, QuadKernel::Portable}) {
                Surface target(fixtures::makeSurface(256, 256, under));
                std::vector<uint32_t> scratch;
                Affine m = Affine::translate(128, 128) * Affine::rotateDegrees(rotation);
                ASSERT_TRUE(blendQuad(target.s, {0, 0, 256, 256}, picture.s, {0, 0, 256, 256}, m,
                                      {-128, -128, 128, 128, false}, uint8_t(alphaMod), scratch, kernel));
                for (int y = 0; y < 256; ++y)
                    for (int x = 0; x < 256; ++x) {
                        // A quarter turn clockwise shows texel (y, 255 − x) at pixel (x, y).
                        Rgba s = rotation == 0 ? texel(x, y) : texel(y, 255 - x), d = under(x, y);
                        int a = round255(s.a * alphaMod), keep = 255 - a;
                        Rgba want{round255(s.r * a + d.r * keep), round255(s.g * a + d.g * keep),
                                  round255(s.b * a + d.b * keep), round255(255 * a + d.a * keep)};
                        ASSERT_EQ(target.at(x, y), want)
                            << "turn " << rotation << " alpha " << alphaMod << " at " << x << "," << y;
                    }
            }
}

}  // namespace
