// Rectangles filled straight into the target: on pixel borders they give SDL's own blended
// fill exactly, between pixels the part covered, a frame's sides meet without a seam, the
// clip holds, and the portable and wide kernels agree pixel for pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/render/raster/rect_fill.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;
using fixtures::Surface;

namespace {

constexpr int kW = 61, kH = 37;  // odd: spans end between groups of eight
constexpr SDL_Rect kAll{0, 0, kW, kH};

// Every channel and alpha varies, transparent and opaque ground included.
Rgba ground(int x, int y) { return {uint8_t(x * 4), uint8_t(255 - y * 6), uint8_t(x * y), uint8_t((x * 9 + y) % 256)}; }

// Each call builds a new surface, so two results being compared start from equal pixels.
SDL_Surface* groundSurface() { return fixtures::makeSurface(kW, kH, ground); }

// Stops at the first difference and reports its position; the caller's own message adds the colour
// or the round.
bool sameSurface(const Surface& a, const Surface& b) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!(a.at(x, y) == b.at(x, y))) {
                ADD_FAILURE() << "first difference at " << x << "," << y;
                return false;
            }
    return true;
}

TEST(RectFill, OnPixelBordersItIsSdlsBlendedFill) {
    const SDL_Color colours[] = {
        {200, 30, 90, 255}, {10, 250, 128, 1}, {255, 255, 255, 128}, {0, 0, 0, 77}, {33, 66, 99, 254}};
    for (SDL_Color c : colours) {
        Surface ours(groundSurface()), sdl(groundSurface());
        ASSERT_TRUE(fillRect(ours.s, kAll, {3, 2, 57, 35}, {}, c));
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.s);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_Vertex v[4];
        const float xs[4] = {3, 57, 57, 3}, ys[4] = {2, 2, 35, 35};
        for (int i = 0; i < 4; ++i) v[i] = {{xs[i], ys[i]}, c, {0, 0}};
        // Two triangles share the diagonal from corner 0 to corner 2 and together form the same
        // rectangle as the box above.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
        // SDL queues render commands, so they must be carried out before the surface is read.
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
        EXPECT_TRUE(sameSurface(ours, sdl)) << "colour alpha " << int(c.a);
    }
}

TEST(RectFill, PixelsCoveredInPartGetThatPartOfTheAlpha) {
    Surface s(fixtures::makeSurface(kW, kH, [](int, int) { return Rgba{0, 0, 0, 0}; }));
    // Columns 10 and 20 are covered by 0.75 and row 4 by 0.5, while row 8 is full because the box
    // ends exactly at 9. The corner pixel (10, 4) gets 0.75 × 0.5 × 255 = 95.6, rounded to 96.
    ASSERT_TRUE(fillRect(s.s, kAll, {10.25, 4.5, 20.75, 9}, {}, {255, 255, 255, 255}));
    EXPECT_EQ(s.at(9, 6).a, 0);
    EXPECT_EQ(s.at(10, 6).a, 191);  // three quarters of 255
    EXPECT_EQ(s.at(15, 6).a, 255);
    EXPECT_EQ(s.at(20, 6).a, 191);
    EXPECT_EQ(s.at(21, 6).a, 0);
    EXPECT_EQ(s.at(15, 4).a, 128);  // half the row
    EXPECT_EQ(s.at(10, 4).a, 96);   // three quarters of half
    EXPECT_EQ(s.at(15, 9).a, 0);    // the edge on a border covers nothing below
    EXPECT_EQ(s.at(15, 8).a, 255);
    EXPECT_EQ(s.at(12, 6).r, 255);  // colour at full alpha, as SDL's fill
    // Lies clear of the first box, so its single pixel still starts from empty ground.
    ASSERT_TRUE(fillRect(s.s, kAll, {30.2, 20.2, 30.7, 20.6}, {}, {255, 255, 255, 255}));
    EXPECT_EQ(s.at(30, 20).a, 51);  // inside one pixel: 0.5 × 0.4 of it
}

TEST(RectFill, AFramesSidesMeetWithoutASeam) {
    Surface s(fixtures::makeSurface(kW, kH, [](int, int) { return Rgba{0, 0, 0, 0}; }));
    ASSERT_TRUE(fillRect(s.s, kAll, {5.5, 3.5, 50.5, 30.5}, {8.25, 6.75, 47.75, 27.25}, {90, 40, 140, 255}));
    double total = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgba p = s.at(x, y);
            // With an opaque colour on clear ground, alpha / 255 is the covered share of a pixel,
            // so the sum measures the painted area.
            total += p.a / 255.0;
            // The excluded block is the inner box widened to whole pixels (8..48 by 6..28). Pixels
            // cut by an inner or outer edge are checked only through the total.
            const bool inSide = x >= 6 && x < 50 && y >= 4 && y < 30 && !(x >= 8 && x < 48 && y >= 6 && y < 28);
            if (inSide) {
                EXPECT_EQ(p.a, 255) << x << "," << y;  // wholly inside a side or a corner
            }
            if (x >= 9 && x < 47 && y >= 7 && y < 27) {
                EXPECT_EQ(p.a, 0) << x << "," << y;
            }
        }
    // Outer minus inner area: 1215 - 809.75 = 405.25. The tolerance absorbs the rounding of edge
    // pixels to whole alpha steps.
    const double area = 45.0 * 27.0 - 39.5 * 20.5;
    EXPECT_NEAR(total, area, 2.0);
}

TEST(RectFill, NothingLeavesTheClip) {
    Surface s(fixtures::makeSurface(kW, kH, [](int, int) { return Rgba{1, 2, 3, 4}; }));
    const SDL_Rect clip{10, 5, 20, 10};
    // The far edge 1e12 does not fit a 32-bit integer, so edges converted before being limited to
    // the clip would go wrong here.
    ASSERT_TRUE(fillRect(s.s, clip, {-1e9, -3.5, 1e9, 1e12}, {}, {9, 9, 9, 200}));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 5 && y < 15;
            // Checks both directions: pixels outside keep their value, and those inside must all
            // have changed.
            EXPECT_EQ(s.at(x, y) == (Rgba{1, 2, 3, 4}), !inside) << x << "," << y;
        }
}

TEST(RectFill, PortableAndWideKernelsGiveTheSamePixels) {
    std::mt19937 random(26);
    // Edges may fall up to five pixels outside the target, so boxes cut by its borders, or missing
    // it, can occur.
    std::uniform_real_distribution<double> across(-5, kW + 5), down(-5, kH + 5), inset(0, 6);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        double x0 = across(random), x1 = across(random), y0 = down(random), y1 = down(random);
        if (x0 > x1) std::swap(x0, x1);
        if (y0 > y1) std::swap(y0, y1);
        const double in = inset(random);
        const PixelBox outer{x0, y0, x1, y1};
        // Odd rounds draw a frame, even rounds a solid box. On a narrow box the inset can turn the
        // inner box inside out: width 4 with inset 3 puts its left edge at x0 + 3 and its right at
        // x0 + 1. Both kernels must treat that alike.
        const PixelBox inner = round % 2 ? PixelBox{x0 + in, y0 + in, x1 - in, y1 - in} : PixelBox{};
        // Every fifth round forces alpha 255, which random bytes would rarely give. Braces
        // evaluate their items from left to right, so the seed fixes which draw goes to which
        // channel.
        const SDL_Color c{uint8_t(byte(random)), uint8_t(byte(random)), uint8_t(byte(random)),
                          uint8_t(round % 5 == 0 ? 255 : byte(random))};
        Surface portable(groundSurface()), wide(groundSurface());
        ASSERT_TRUE(fillRect(portable.s, kAll, outer, inner, c, QuadKernel::Portable));
        ASSERT_TRUE(fillRect(wide.s, kAll, outer, inner, c, QuadKernel::Fastest));
        ASSERT_TRUE(sameSurface(portable, wide)) << "round " << round;
    }
}

}  // namespace
