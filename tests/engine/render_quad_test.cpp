/*
 * Quads drawn by blendQuad() are compared with a slow floating-point computation, with the
 * portable kernel, and with an untouched surround outside the clip. Surfaces provides a fresh
 * sheet and target, and placement() turns a case into the matrix that both the drawing and
 * reference() use, the latter through its inverse. Blending happens in place, so the ground has to
 * be copied before the quad is drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/raster/quad_raster.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;

namespace {

constexpr int kTargetW = 160, kTargetH = 120;
constexpr Rgba kSentinel{1, 2, 3, 4};

// A 40 × 30 sheet: the region 4..36 × 3..27 is a smooth gradient with varying alpha
// (clear, partial and opaque); outside it a colour that must never show.
constexpr PixelRect kRegion{4, 3, 32, 24};
// This colour cannot arise by blending: blue is at least 146 inside the region and 90 on the
// ground, so a blue of 7 can only come from outside the region.
constexpr Rgba kOutside{7, 250, 7, 255};

Rgba sheetTexel(int x, int y) {
    if (x < kRegion.x || y < kRegion.y || x >= kRegion.x + kRegion.w || y >= kRegion.y + kRegion.h) return kOutside;
    int lx = x - kRegion.x, ly = y - kRegion.y;
    // Partial alpha climbs from 72 at lx 4 to 232 at lx 24 and so fits a byte; the columns left of
    // it are clear, those right of it opaque.
    uint8_t a = lx < 4 ? 0 : (lx > 24 ? 255 : uint8_t(40 + lx * 8));
    return {uint8_t(100 + lx * 3), uint8_t(60 + ly * 4), uint8_t(200 - lx - ly), a};
}

// Owns both surfaces and frees them at the end of the test, so it must not be copied.
struct Surfaces {
    SDL_Surface* sheet = fixtures::makeSurface(40, 30, sheetTexel);
    SDL_Surface* target = fixtures::makeSurface(kTargetW, kTargetH, [](int x, int y) {
        return Rgba{uint8_t(x), uint8_t(y), 90, uint8_t(x < 80 ? 255 : 0)};  // half opaque, half clear ground
    });
    ~Surfaces() {
        SDL_FreeSurface(sheet);
        SDL_FreeSurface(target);
    }
    Rgba at(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(target->pixels) + y * target->pitch + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }
};

struct QuadCase {
    const char* name;
    double x, y, rotation, xScale, yScale;
    int alpha;
    SDL_Rect clip;
};

// Takes local units to target pixels: in the case "straight", the local corner (-16, -12) lands on
// (44, 38).
Affine placement(const QuadCase& c) {
    return Affine::translate(c.x, c.y) * Affine::rotateDegrees(c.rotation) * Affine::scale(c.xScale, c.yScale);
}

const Bounds kLocal{-16, -12, 16, 12, false};  // one unit per texel before the case's scale

// What a pixel should become, computed plainly in floating point.
Rgba reference(const QuadCase& c, Rgba ground, int px, int py) {
    SDL_Rect k = c.clip;
    if (px < k.x || py < k.y || px >= k.x + k.w || py >= k.y + k.h) return ground;
    // Samples at the pixel's centre. For "straight", pixel (44, 38) gives local (-15.5, -11.5),
    // whose offset from the corner is (0.5, 0.5), hence sheet texel (4, 3).
    Point local = placement(c).inverse().apply({px + 0.5, py + 0.5});
    // The upper bounds are exclusive, so the floored offsets stay within 31 and 23 and never reach
    // a texel outside the region.
    if (local.x < kLocal.xMin || local.y < kLocal.yMin || local.x >= kLocal.xMax || local.y >= kLocal.yMax)
        return ground;
    Rgba t = sheetTexel(kRegion.x + static_cast<int>(std::floor(local.x - kLocal.xMin)),
                        kRegion.y + static_cast<int>(std::floor(local.y - kLocal.yMin)));
    double a = t.a / 255.0 * c.alpha / 255.0;
    auto mix = [a](double s, double d) { return static_cast<uint8_t>(std::lround(s * a + d * (1 - a))); };
    // Alpha blends as if the source were 255, weighted by a. Texel alpha 72 with case alpha 128
    // gives a ≈ 0.142, so clear ground ends at alpha 36.
    return {mix(t.r, ground.r), mix(t.g, ground.g), mix(t.b, ground.b), mix(255, ground.a)};
}

class QuadRaster : public ::testing::TestWithParam<QuadCase> {};

TEST_P(QuadRaster, MatchesThePlainComputation) {
    const QuadCase& c = GetParam();
    Surfaces s;
    std::vector<Rgba> ground(kTargetW * kTargetH);
    for (int y = 0; y < kTargetH; ++y)
        for (int x = 0; x < kTargetW; ++x) ground[y * kTargetW + x] = s.at(x, y);
    std::vector<uint32_t> scratch;
    ASSERT_TRUE(blendQuad(s.target, c.clip, s.sheet, kRegion, placement(c), kLocal, uint8_t(c.alpha), scratch));
    int covered = 0, off = 0;
    for (int y = 0; y < kTargetH; ++y)
        for (int x = 0; x < kTargetW; ++x) {
            Rgba want = reference(c, ground[y * kTargetW + x], x, y), got = s.at(x, y);
            // Counts pixels the reference changes; clear texels inside the quad do not add to it.
            if (!(want == ground[y * kTargetW + x])) ++covered;
            if (!fixtures::near(want, got, 1)) ++off;
            ASSERT_FALSE(got == kOutside) << "the sheet bled in at " << x << "," << y;
        }
    EXPECT_GT(covered, 100);
    // Texel edges may fall either way where a pixel centre lands exactly on them.
    EXPECT_LE(off, covered / 50 + 4) << off << " of " << covered;
}

// Unlike the comparison with reference(), this one allows no difference at all. The same scratch
// vector serves both calls, so the second must not depend on what the first left in it.
TEST_P(QuadRaster, WideAndPortableKernelsAgree) {
    const QuadCase& c = GetParam();
    Surfaces fast, portable;
    std::vector<uint32_t> scratch;
    blendQuad(fast.target, c.clip, fast.sheet, kRegion, placement(c), kLocal, uint8_t(c.alpha), scratch);
    blendQuad(portable.target, c.clip, portable.sheet, kRegion, placement(c), kLocal, uint8_t(c.alpha), scratch,
              QuadKernel::Portable);
    EXPECT_EQ(std::memcmp(fast.target->pixels, portable.target->pixels, size_t(kTargetH) * fast.target->pitch), 0);
}

constexpr SDL_Rect kAll{0, 0, kTargetW, kTargetH};

INSTANTIATE_TEST_SUITE_P(Render, QuadRaster,
                         ::testing::Values(QuadCase{"straight", 60, 50, 0, 1, 1, 255, kAll},
                                           QuadCase{"scaledOverBothGrounds", 80.3, 60.7, 0, 2.5, 1.7, 255, kAll},
                                           QuadCase{"turned", 70, 60, 33, 2, 2, 255, kAll},
                                           QuadCase{"turnedHalfAlpha", 90, 55, -71, 1.5, 2.2, 128, kAll},
                                           QuadCase{"mirrored", 60, 60, 12, -2, 2, 200, kAll},
                                           QuadCase{"flippedTurned", 75, 65, 135, 1.8, -1.3, 255, kAll},
                                           QuadCase{"clipped", 70, 60, 20, 3, 3, 230, SDL_Rect{50, 40, 45, 30}},
                                           QuadCase{"pastTheEdges", 5, 110, 50, 3, 3, 255, kAll}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The quad spans 192 × 144 pixels around (50, 45) and covers the whole clip, so a write past any
// of the clip's four sides would hit the uniform sentinel.
TEST(QuadRasterClip, NothingOutsideTheClipChanges) {
    Surfaces s;
    for (int y = 0; y < kTargetH; ++y)
        for (int x = 0; x < kTargetW; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s.target->pixels) + y * s.target->pitch + 4 * x;
            p[0] = kSentinel.r, p[1] = kSentinel.g, p[2] = kSentinel.b, p[3] = kSentinel.a;
        }
    std::vector<uint32_t> scratch;
    SDL_Rect clip{30, 20, 40, 50};
    blendQuad(s.target, clip, s.sheet, kRegion, Affine::translate(50, 45) * Affine::scale(6, 6), kLocal, 255, scratch);
    int inside = 0;
    for (int y = 0; y < kTargetH; ++y)
        for (int x = 0; x < kTargetW; ++x) {
            bool inClip = x >= 30 && x < 70 && y >= 20 && y < 70;
            if (!inClip)
                ASSERT_EQ(s.at(x, y), kSentinel) << x << "," << y;
            else
                inside += !(s.at(x, y) == kSentinel);
        }
    // The clip holds 40 × 50 = 2000 pixels; this bound keeps the test from passing when nothing is
    // drawn.
    EXPECT_GT(inside, 1500);
}

}  // namespace
