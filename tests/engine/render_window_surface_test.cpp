// The frame fitted into a window's surface a region at a time: whatever regions change,
// the surface holds what fitting the whole frame gives, and only what changed is put.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/render/window_surface.h"

namespace eng {
namespace {

// Drives FittedFrame with plain memory surfaces in place of a real window. The tests run per shape
// first call fit, which takes the sizes and the target surface, then show with the frame regions
// that were painted, and then read both the window's pixels and the list of rectangles put. On a
// first show an empty region list is expected to fill the whole window; later shows are expected
// to write only differences until forget is called. Two plain tests at the end cover refused
// surfaces and the renderer names.
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

Surface surface(int w, int h, Uint32 format) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)); }
// The pitch counts bytes, so the row is found on a byte pointer before the cast to pixels. This
// holds only for surfaces of four bytes a pixel. The result is a reference, so tests also write
// through it.
Uint32& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}
// SDL_PointInRect leaves out the right and bottom edges, so rectangles that touch do not share
// pixels.
bool inside(const std::vector<SDL_Rect>& rects, int x, int y) {
    const SDL_Point p{x, y};
    for (const SDL_Rect& r : rects)
        if (SDL_PointInRect(&p, &r)) return true;
    return false;
}

// One shape under test: frame and window sizes, the window's pixel format, and the rectangle the
// content should fill.
struct Fit {
    int frameW, frameH, windowW, windowH;
    Uint32 format;
    SDL_Rect placed;
};

class FittedFrameTest : public ::testing::TestWithParam<Fit> {};

// The frame's pixels where the window shows them one to one, black bars around.
TEST_P(FittedFrameTest, ShowsTheFrameScaledWithBlackBars) {
    const Fit f = GetParam();
    Surface frame = surface(f.frameW, f.frameH, SDL_PIXELFORMAT_RGBA32);
    Surface window = surface(f.windowW, f.windowH, f.format);
    // Grey beforehand, so a bar that show leaves unwritten fails the check for black.
    SDL_FillRect(window.get(), nullptr, SDL_MapRGB(window->format, 9, 9, 9));
    SDL_FillRect(frame.get(), nullptr, SDL_MapRGBA(frame->format, 10, 200, 30, 255));
    const SDL_Rect half{0, 0, f.frameW / 2, f.frameH};
    SDL_FillRect(frame.get(), &half, SDL_MapRGBA(frame->format, 250, 40, 120, 255));
    FittedFrame fitted;
    ASSERT_TRUE(fitted.fit(f.frameW, f.frameH, window.get()));
    const SDL_Rect placed = fitted.placed();
    EXPECT_TRUE(SDL_RectEquals(&placed, &f.placed));
    std::vector<SDL_Rect> put;
    fitted.show(frame.get(), {}, put);
    ASSERT_EQ(put.size(), 1u);
    const SDL_Rect whole{0, 0, f.windowW, f.windowH};
    EXPECT_TRUE(SDL_RectEquals(&put[0], &whole));
    for (int y = 0; y < f.windowH; ++y)
        for (int x = 0; x < f.windowW; ++x) {
            uint8_t r = 0, g = 0, b = 0, a = 0;
            // For formats without alpha SDL reports 255, so the alpha check tells something only
            // for ARGB8888.
            SDL_GetRGBA(at(window.get(), x, y), window->format, &r, &g, &b, &a);
            const SDL_Point p{x, y};
            const bool content = SDL_PointInRect(&p, &placed);
            const int fx = (x - placed.x) * f.frameW / placed.w;
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            ASSERT_EQ(a, 255);
            if (!content) {
                // The left side is twice the distance from the pixel's centre to the middle of the
                // content, kept whole by the doubling. At a width of 81 the limit is 2 * 81 / 40 +
                // 2 = 6, so content columns 37 to 43 are skipped.
                ASSERT_EQ(r + g + b, 0);  // a bar
            } else if (std::abs(2 * (x - placed.x) + 1 - placed.w) > 2 * placed.w / f.frameW + 2) {
                // Away from where the halves meet (the scaling blends there).
                ASSERT_EQ(r, fx < f.frameW / 2 ? 250 : 10);
                ASSERT_EQ(g, fx < f.frameW / 2 ? 40 : 200);
                ASSERT_EQ(b, fx < f.frameW / 2 ? 120 : 30);
            }
        }
}

// Random changes, painted as whole rows (as the damage painter does), some of them leaving
// the pixels as they were: the window always equals a whole fit of the frame, every pixel
// that changed lies in what was put, and a frame that changed nothing puts nothing.
TEST_P(FittedFrameTest, RegionsShownEqualTheWholeFrameShown) {
    const Fit f = GetParam();
    Surface frame = surface(f.frameW, f.frameH, SDL_PIXELFORMAT_RGBA32);
    Surface window = surface(f.windowW, f.windowH, f.format);
    Surface whole = surface(f.windowW, f.windowH, f.format);
    Surface before = surface(f.windowW, f.windowH, f.format);
    // The fixed seed gives the same changes on every run, so a failing step can be repeated.
    std::mt19937 random(7);
    for (int y = 0; y < f.frameH; ++y)
        for (int x = 0; x < f.frameW; ++x) at(frame.get(), x, y) = random() | 0xFF000000u;
    FittedFrame fitted;
    ASSERT_TRUE(fitted.fit(f.frameW, f.frameH, window.get()));
    std::vector<SDL_Rect> put;
    fitted.show(frame.get(), {}, put);
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const int x = int(random() % f.frameW), y = int(random() % f.frameH);
        // The width stays within the frame, but the height may pass its bottom: y = 28 with 5 rows
        // ends at 33 of 30. The painting loop clips this, while show gets the region unclipped.
        const SDL_Rect changed{x, y, 1 + int(random() % (f.frameW - x)), 1 + int(random() % 5)};
        // Steps 3, 7, 11 and so on paint nothing but still report regions.
        const bool same = step % 4 == 3;
        if (!same)
            for (int yy = changed.y; yy < std::min(f.frameH, changed.y + changed.h); ++yy)
                for (int xx = changed.x; xx < changed.x + changed.w; ++xx)
                    at(frame.get(), xx, yy) = random() | 0xFF000000u;
        // The copy must be taken before show, as it is what tells which window pixels this step
        // changed.
        SDL_BlitSurface(window.get(), nullptr, before.get(), nullptr);
        put.clear();
        // The top two rows are reported each time, mostly unchanged, and overlap the first region
        // when the change starts there.
        fitted.show(frame.get(), {{0, changed.y, f.frameW, changed.h}, {0, 0, f.frameW, 2}}, put);
        EXPECT_EQ(put.empty(), same);

        // A new FittedFrame has shown nothing yet, so it draws everything and serves as the
        // reference.
        FittedFrame fresh;
        ASSERT_TRUE(fresh.fit(f.frameW, f.frameH, whole.get()));
        std::vector<SDL_Rect> all;
        fresh.show(frame.get(), {}, all);
        for (int wy = 0; wy < f.windowH; ++wy)
            for (int wx = 0; wx < f.windowW; ++wx) {
                ASSERT_EQ(at(window.get(), wx, wy), at(whole.get(), wx, wy)) << wx << ", " << wy;
                // Checked one way only: what was put may also cover pixels that stayed the same.
                if (at(window.get(), wx, wy) != at(before.get(), wx, wy)) {
                    ASSERT_TRUE(inside(put, wx, wy)) << wx << ", " << wy;
                }
            }
    }
}

// Forgotten (the window was uncovered): the whole window is drawn again, bars included.
TEST_P(FittedFrameTest, AForgottenWindowIsPutWhole) {
    const Fit f = GetParam();
    Surface frame = surface(f.frameW, f.frameH, SDL_PIXELFORMAT_RGBA32);
    Surface window = surface(f.windowW, f.windowH, f.format);
    SDL_FillRect(frame.get(), nullptr, SDL_MapRGBA(frame->format, 1, 2, 3, 255));
    FittedFrame fitted;
    ASSERT_TRUE(fitted.fit(f.frameW, f.frameH, window.get()));
    std::vector<SDL_Rect> put;
    fitted.show(frame.get(), {}, put);
    // The corner lies in a bar in every shape but the first. The other point lies in the upper
    // half of the content, outside the lower half reported below.
    const Uint32 corner = at(window.get(), 0, 0), middle = at(window.get(), f.windowW / 2, f.windowH / 4);
    at(window.get(), 0, 0) = at(window.get(), f.windowW / 2, f.windowH / 4) = 0x123456;  // lost
    put.clear();
    fitted.show(frame.get(), {{0, f.frameH / 2, f.frameW, f.frameH / 2}}, put);  // the same pixels painted
    EXPECT_TRUE(put.empty());
    EXPECT_EQ(at(window.get(), 0, 0), 0x123456u);  // nothing written
    fitted.forget();
    // The list is still empty here, so the single rectangle expected next comes from this call.
    fitted.show(frame.get(), {}, put);
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(put[0].w * put[0].h, f.windowW * f.windowH);
    EXPECT_EQ(at(window.get(), 0, 0), corner);
    EXPECT_EQ(at(window.get(), f.windowW / 2, f.windowH / 4), middle);
}

// One to one, bars at the sides, bars above and below, enlarged, and shrunk. For 97 × 61 the
// height limits: 40 * 61 / 30 gives 81 columns, and (97 - 81) / 2 leaves 8 on the left. For 23 ×
// 19 the width limits: 30 * 23 / 40 gives 17 rows, with 1 above.
INSTANTIATE_TEST_SUITE_P(Shapes, FittedFrameTest,
                         ::testing::Values(Fit{40, 30, 40, 30, SDL_PIXELFORMAT_RGB888, {0, 0, 40, 30}},
                                           Fit{40, 30, 60, 30, SDL_PIXELFORMAT_BGR888, {10, 0, 40, 30}},
                                           Fit{40, 30, 40, 50, SDL_PIXELFORMAT_ARGB8888, {0, 10, 40, 30}},
                                           Fit{40, 30, 97, 61, SDL_PIXELFORMAT_RGB888, {8, 0, 81, 61}},
                                           Fit{40, 30, 23, 19, SDL_PIXELFORMAT_RGB888, {0, 1, 23, 17}}));

// RGB565 has two bytes a pixel; SDL's RGB888 has four, one of them unused. An empty frame is
// refused even for a window that was just accepted.
TEST(FittedFrame, TakesOnlyWindowsOfFourBytesAPixel) {
    Surface narrow(SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 16, SDL_PIXELFORMAT_RGB565));
    Surface wide = surface(10, 10, SDL_PIXELFORMAT_RGB888);
    FittedFrame fitted;
    EXPECT_FALSE(fitted.fit(10, 10, narrow.get()));
    EXPECT_TRUE(fitted.fit(10, 10, wide.get()));
    EXPECT_FALSE(fitted.fit(0, 10, wide.get()));
}

// The radeonsi name also contains "LLVM", so that word alone must not mark a renderer as running
// on the CPU.
TEST(SoftwareRasterizer, KnowsTheCpuRasterizersByName) {
    const struct {
        const char* name;
        bool cpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(softwareRasterizer(c.name), c.cpu) << c.name;
}

}  // namespace
}  // namespace eng
