// The fabric painting on made-up pictures: what it changes and what it leaves, and how
// the texture cache keeps painted pictures. The same checks on the real wardrobe items
// are in tests/assets/fabric_paint_test.cpp.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/image/fabric_paint.h"
#include "engine/render/texture.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;

namespace {

// A 24 × 24 picture: a pink cloth shaded from dark (left) to light (right) with a dark
// outline ring, on an empty ground; the mask marks the cloth inside the ring.
constexpr int kSize = 24;
bool inCloth(int x, int y) { return x >= 4 && x < 20 && y >= 4 && y < 20; }
bool onRing(int x, int y) { return x >= 2 && x < 22 && y >= 2 && y < 22 && !inCloth(x, y); }

Rgba clothPixel(int x, int y) {
    if (inCloth(x, y)) return Rgba{uint8_t(150 + 5 * x), uint8_t(80 + 5 * x), uint8_t(120 + 5 * x), 255};
    if (onRing(x, y)) return Rgba{60, 30, 70, 255};
    return Rgba{0, 0, 0, 0};
}

struct Files {
    fixtures::TempDir dir;
    std::string picture = dir.file("cloth.png"), mask = dir.file("cloth_mask.png"), small = dir.file("small.png");
    Files() {
        EXPECT_TRUE(fixtures::writePicture(picture, kSize, kSize, clothPixel));
        EXPECT_TRUE(fixtures::writePicture(mask, kSize, kSize, [](int x, int y) {
            const uint8_t v = inCloth(x, y) ? 255 : 0;
            return Rgba{v, v, v, 255};
        }));
        EXPECT_TRUE(fixtures::writeSolid(small, 8, 8, Rgba{255, 255, 255, 255}));
    }
};

Rgba pixelOf(const Texture& t, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(t.surface()->pixels) + y * t.surface()->pitch + x * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
}

FabricPaint colour(uint8_t r, uint8_t g, uint8_t b, FabricPattern pattern = FabricPattern::None) {
    FabricPaint p;
    p.recolour = true;
    p.r = r;
    p.g = g;
    p.b = b;
    p.pattern = pattern;
    p.period = 8;
    return p;
}

}  // namespace

TEST(FabricPaint, RecoloursTheClothOnlyKeepingItsShading) {
    Files f;
    TextureCache cache;
    TexturePtr base = cache.load(f.picture), mask = cache.load(f.mask);
    ASSERT_TRUE(base && mask);
    TexturePtr yellow = cache.painted(base, mask, colour(0xfb, 0xe3, 0x8a));
    ASSERT_TRUE(yellow);
    ASSERT_NE(yellow, base);
    int previous = -1;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgba was = pixelOf(*base, x, y), now = pixelOf(*yellow, x, y);
            EXPECT_EQ(was.a, now.a);
            if (!inCloth(x, y)) {
                EXPECT_EQ(was, now) << x << "," << y << " is not cloth";
                continue;
            }
            // Yellow: red and green well above blue, red at least green.
            EXPECT_GT(now.r, now.b + 40) << x;
            EXPECT_GE(now.r + 2, now.g) << x;
            if (y == 10) {
                const int light = lumaOf(now.r, now.g, now.b);
                EXPECT_GT(light, previous) << "the cloth grows lighter to the right as drawn, at x " << x;
                previous = light;
            }
        }
}

TEST(FabricPaint, APatternPrintsOnlyOnTheClothAndColoursCombine) {
    Files f;
    TextureCache cache;
    TexturePtr base = cache.load(f.picture), mask = cache.load(f.mask);
    for (FabricPattern pattern :
         {FabricPattern::Dots, FabricPattern::Stripes, FabricPattern::Stars, FabricPattern::Hearts}) {
        SCOPED_TRACE(static_cast<int>(pattern));
        FabricPaint plain;
        plain.pattern = pattern;
        plain.period = 8;
        TexturePtr printed = cache.painted(base, mask, plain);
        TexturePtr both = cache.painted(base, mask, colour(0x86, 0xdc, 0xd4, pattern));
        TexturePtr colourOnly = cache.painted(base, mask, colour(0x86, 0xdc, 0xd4));
        ASSERT_TRUE(printed && both && colourOnly);
        int printedPixels = 0, differ = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (!inCloth(x, y)) {
                    EXPECT_EQ(pixelOf(*base, x, y), pixelOf(*printed, x, y));
                    EXPECT_EQ(pixelOf(*base, x, y), pixelOf(*both, x, y));
                    continue;
                }
                if (pixelOf(*printed, x, y) != pixelOf(*base, x, y)) ++printedPixels;
                if (pixelOf(*both, x, y) != pixelOf(*colourOnly, x, y)) ++differ;
            }
        // Motifs cover part of the cloth, never all of it.
        EXPECT_GT(printedPixels, 16 * 16 / 10);
        EXPECT_LT(printedPixels, 16 * 16);
        EXPECT_GT(differ, 16 * 16 / 10) << "the pattern shows on the coloured cloth too";
    }
}

TEST(FabricPaint, TheCacheMakesEachPaintOnceAndLetsIdleOnesGo) {
    Files f;
    TextureCache cache;
    TexturePtr base = cache.load(f.picture), mask = cache.load(f.mask), small = cache.load(f.small);
    EXPECT_EQ(cache.painted(base, mask, FabricPaint{}), base) << "as drawn is the picture itself";
    TexturePtr pink = cache.painted(base, mask, colour(0xf7, 0xa8, 0xcc));
    EXPECT_EQ(cache.painted(base, mask, colour(0xf7, 0xa8, 0xcc)), pink);
    EXPECT_EQ(cache.paintCount(), 1u);
    EXPECT_NE(cache.painted(base, mask, colour(0xa9, 0xd4, 0xf5)), pink);
    EXPECT_EQ(cache.paintCount(), 2u);
    EXPECT_EQ(cache.painted(base, small, colour(1, 2, 3)), nullptr) << "a mask of another size";
    EXPECT_EQ(cache.painted(base, nullptr, colour(1, 2, 3)), nullptr);

    // Under the budget a painted picture nothing holds goes like any other; a held one stays.
    const size_t before = cache.size();
    cache.setBudget(0);
    EXPECT_EQ(cache.size(), before - 1) << "the idle sky-blue one went";
    EXPECT_EQ(cache.painted(base, mask, colour(0xf7, 0xa8, 0xcc)), pink);
    pink.reset();
    cache.setBudget(0);
    EXPECT_EQ(cache.painted(base, mask, colour(0xf7, 0xa8, 0xcc))->width(), kSize);
    EXPECT_EQ(cache.paintCount(), 3u) << "made again once let go";
}
