// Filtered drawing: the wide kernel against the portable path pixel for pixel, exact
// copies that stay exact, flat areas that keep their colour, soft edges without dark
// fringes, turned edges that cover the pixels they cross in part, enlarged texels that
// stay squares, and smaller levels that keep fine patterns from aliasing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/raster/filter_levels.h"
#include "engine/render/raster/quad_filtered.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;
using fixtures::Surface;

namespace {

constexpr int kTargetW = 203, kTargetH = 157;  // odd sizes: spans end between groups of eight
constexpr SDL_Rect kAll{0, 0, kTargetW, kTargetH};

Rgba mixedTexel(int x, int y) {
    int band = (x / 9 + y / 5) % 4;
    const uint8_t alphas[4] = {0, 255, uint8_t(30 + (x * 7 + y * 3) % 200), 255};
    return {uint8_t(x * 13 + y), uint8_t(y * 11 + 5), uint8_t((x ^ y) * 3), alphas[band]};
}

Rgba ground(int x, int y) { return {uint8_t(x), uint8_t(y), 77, uint8_t(x < kTargetW / 2 ? 255 : 40)}; }

uint32_t word(Rgba c) { return c.r | c.g << 8 | c.b << 16 | uint32_t(c.a) << 24; }

// A picture in memory of exactly its size, so that the sanitizer build sees any read past
// its last word (also in the premultiplied copy and the levels, which are exact too).
template <class Paint>
struct ExactPicture {
    std::vector<uint32_t> words;
    Surface surface;
    ExactPicture(int w, int h, Paint paint)
        : words(size_t(w) * h),
          surface(SDL_CreateRGBSurfaceWithFormatFrom(words.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) words[size_t(y) * w + x] = word(paint(x, y));
    }
};

struct Placement {
    double x, y, rotation, xScale, yScale;
    Affine matrix() const {
        return Affine::translate(x, y) * Affine::rotateDegrees(rotation) * Affine::scale(xScale, yScale);
    }
};

Bounds centred(PixelRect r) { return {-r.w / 2.0, -r.h / 2.0, r.w / 2.0, r.h / 2.0, false}; }

template <class Paint, class Under>
SDL_Surface* drawFiltered(int w, int h, Paint paint, PixelRect region, Placement at, int alpha, SDL_Rect clip,
                          QuadKernel kernel, Under under) {
    ExactPicture<Paint> picture(w, h, paint);
    FilterLevels levels(picture.surface.s);
    SDL_Surface* target = fixtures::makeSurface(kTargetW, kTargetH, under);
    EXPECT_TRUE(blendQuadFiltered(target, clip, levels, region, at.matrix(), centred(region), uint8_t(alpha), kernel));
    return target;
}

struct PathCase {
    const char* name;
    int pictureW, pictureH;
    PixelRect region;
    Placement at;
    int alpha;
    SDL_Rect clip;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class FilteredPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(FilteredPaths, FastestMatchesPortableExactly) {
    const PathCase& c = GetParam();
    Surface fast(
        drawFiltered(c.pictureW, c.pictureH, mixedTexel, c.region, c.at, c.alpha, c.clip, QuadKernel::Fastest, ground));
    Surface portable(drawFiltered(c.pictureW, c.pictureH, mixedTexel, c.region, c.at, c.alpha, c.clip,
                                  QuadKernel::Portable, ground));
    int changed = 0;
    for (int y = 0; y < kTargetH; ++y)
        for (int x = 0; x < kTargetW; ++x) {
            ASSERT_EQ(fast.at(x, y), portable.at(x, y)) << c.name << " at " << x << "," << y;
            changed += !(portable.at(x, y) == ground(x, y));
        }
    EXPECT_GT(changed, 200) << "the case must draw something";
}

INSTANTIATE_TEST_SUITE_P(
    Render, FilteredPaths,
    ::testing::Values(
        PathCase{"levelEnlarged", 64, 48, {0, 0, 64, 48}, {100, 75, 0, 1.7, 1.3}, 255, kAll},
        PathCase{"levelEnlargedHalfAlpha", 64, 48, {3, 2, 50, 40}, {100, 75, 0, 1.7, 1.3}, 128, kAll},
        PathCase{"levelOffByAFraction", 64, 48, {0, 0, 64, 48}, {80.3, 60.6, 0, 1, 1}, 255, kAll},
        PathCase{"levelMirrored", 64, 48, {0, 0, 64, 48}, {90, 70, 0, -1.3, 1}, 255, kAll},
        PathCase{"levelEnlargedFar", 16, 12, {0, 0, 16, 12}, {100, 75, 0, 7.3, 6.1}, 200, kAll},
        PathCase{"quarterTurnedEnlarged", 64, 48, {0, 0, 64, 48}, {100, 75, 90, 2.6, 1.9}, 255, kAll},
        PathCase{"levelShrunk", 64, 48, {0, 0, 64, 48}, {90, 70, 0, 0.6, 0.8}, 230, kAll},
        PathCase{"shrunkToAQuarter", 160, 120, {0, 0, 160, 120}, {90, 70, 0, 0.26, 0.24}, 255, kAll},
        PathCase{"turned", 64, 48, {0, 0, 64, 48}, {100, 80, 37, 1, 1}, 150, kAll},
        PathCase{"turnedShrunkMirrored", 64, 48, {5, 4, 40, 30}, {100, 80, 200, -0.7, 0.8}, 255, kAll},
        PathCase{"turnedFrameOfASheetShrunk", 128, 96, {64, 32, 64, 64}, {100, 80, 20, 0.4, 0.4}, 255, kAll},
        PathCase{"lastWordsOfPicture", 37, 29, {26, 20, 11, 9}, {60, 50, 0, 2, 2}, 255, kAll},
        PathCase{"lastWordsTurned", 37, 29, {25, 19, 12, 10}, {60, 50, 12, -2, 2}, 190, kAll},
        PathCase{"clippedOddly", 64, 48, {0, 0, 64, 48}, {100, 80, 0, 2.2, 2.2}, 255, SDL_Rect{31, 17, 97, 53}},
        PathCase{"pastTheTargetEdges", 64, 48, {0, 0, 64, 48}, {10, 150, 15, 2, 2}, 210, kAll}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FilteredClip, NothingOutsideTheClipChanges) {
    const SDL_Rect clip{40, 30, 61, 47};
    for (QuadKernel kernel : {QuadKernel::Fastest, QuadKernel::Portable}) {
        Surface t(drawFiltered(64, 48, mixedTexel, {0, 0, 64, 48}, {70, 60, 33, 2.5, 2.5}, 200, clip, kernel, ground));
        int inside = 0;
        for (int y = 0; y < kTargetH; ++y)
            for (int x = 0; x < kTargetW; ++x) {
                bool in = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                if (!in) {
                    ASSERT_EQ(t.at(x, y), ground(x, y)) << x << "," << y;
                }
                inside += in && !(t.at(x, y) == ground(x, y));
            }
        EXPECT_GT(inside, clip.w * clip.h / 2);
    }
}

TEST(FilteredExactCopy, OnlyWholePixelCopiesCountAsExact) {
    struct Case {
        const char* name;
        Affine m;
        bool exact;
    };
    const Case cases[] = {
        {"unscaled, whole pixels", Affine::translate(12, -7), true},
        {"a hair off whole pixels", Affine::translate(12.0004, 3), true},
        {"mirrored", Affine::translate(40, 0) * Affine::scale(-1, 1), true},
        {"quarter turn", Affine::translate(5, 9) * Affine::rotateDegrees(90), true},
        {"half a pixel off", Affine::translate(12.5, 0), false},
        {"a tenth of a pixel off", Affine::translate(0, 3.1), false},
        {"slightly enlarged", Affine::scale(1.01, 1.01), false},
        {"halved", Affine::scale(0.5, 0.5), false},
        {"turned 10 degrees", Affine::rotateDegrees(10), false},
        {"sheared", Affine{1, 0, 1, 1, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isExactCopy(c.m), c.exact) << c.name;
}

TEST(FilteredLevels, LevelsAreChosenBelowAboutHalfSize) {
    struct Case {
        double scale;  // drawn size / picture size
        int level;
    };
    for (Case c : {Case{2, 0}, Case{1, 0}, Case{0.6, 0}, Case{0.5, 1}, Case{0.3, 1}, Case{0.25, 2}, Case{0.1, 3},
                   Case{0.001, 9}})
        EXPECT_EQ(chooseLevel(Affine::scale(1 / c.scale, 1 / c.scale), 10), c.level) << "at " << c.scale;
    EXPECT_EQ(chooseLevel(Affine::scale(100, 100), 3), 2) << "never past the smallest level";
}

TEST(FilteredLevels, EachLevelHalvesTheOneBeforeDownToOneTexel) {
    auto paint = [](int x, int y) {
        return Rgba{uint8_t(x * 20), uint8_t(y * 30), uint8_t(x + y), uint8_t(50 + x * y)};
    };
    ExactPicture picture(7, 5, paint);
    FilterLevels levels(picture.surface.s);
    ASSERT_EQ(levels.levelCount(), 4);  // 7×5, 4×3, 2×2, 1×1
    const int sizes[4][2] = {{7, 5}, {4, 3}, {2, 2}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(levels.level(k).w, sizes[k][0]);
        EXPECT_EQ(levels.level(k).h, sizes[k][1]);
    }
    // Level 0 holds premultiplied texels; level 1's first texel is the mean of four.
    const FilterLevel& top = levels.level(0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(top.texels[y * top.pitch + x], premultiply(word(paint(x, y))));
    auto channel = [](uint32_t t, int k) { return int((t >> (8 * k)) & 0xFF); };
    const uint32_t block[4] = {top.texels[0], top.texels[1], top.texels[top.pitch], top.texels[top.pitch + 1]};
    for (int k = 0; k < 4; ++k) {
        int sum = channel(block[0], k) + channel(block[1], k) + channel(block[2], k) + channel(block[3], k);
        EXPECT_EQ(channel(levels.level(1).texels[0], k), (sum + 2) / 4) << "channel " << k;
    }
    EXPECT_GT(levels.bytes(), 0u);
}

TEST(FilteredLevels, PremultiplyRoundsAndAnOpaquePictureIsUsedAsItIs) {
    EXPECT_EQ(premultiply(word({255, 128, 1, 128})), word({128, 64, 1, 128}));
    EXPECT_EQ(premultiply(word({200, 100, 50, 0})), 0u);
    EXPECT_EQ(premultiply(word({200, 100, 50, 255})), word({200, 100, 50, 255}));
    ExactPicture opaque(9, 9, [](int x, int y) { return Rgba{uint8_t(x), uint8_t(y), 3, 255}; });
    FilterLevels levels(opaque.surface.s);
    EXPECT_EQ(levels.level(0).texels, opaque.words.data());
    EXPECT_EQ(levels.bytes(), 0u);
}

// Edge pixels of a picture whose two outermost rows and columns are clear are skipped.
TEST(FilteredLevels, AClearRimIsTwoClearTexelsAllRound) {
    struct Case {
        int w, h, dotX, dotY;  // one opaque texel; the rest clear
        bool clearRim;
    };
    for (Case c :
         {Case{12, 9, 6, 4, true}, Case{12, 9, 2, 2, true}, Case{12, 9, 1, 5, false}, Case{12, 9, 10, 4, false},
          Case{12, 9, 6, 7, false}, Case{12, 9, 6, 0, false}, Case{4, 9, 2, 4, false}}) {
        ExactPicture picture(c.w, c.h, [&](int x, int y) {
            return x == c.dotX && y == c.dotY ? Rgba{9, 9, 9, 255} : Rgba{9, 9, 9, 0};
        });
        FilterLevels levels(picture.surface.s);
        EXPECT_EQ(levels.level(0).clearRim, c.clearRim) << c.w << "x" << c.h << " dot at " << c.dotX << "," << c.dotY;
    }
}

// Draws `paint` (w × h) at `at` over `under` with the portable and the wide kernel, which
// must agree; returns the wide kernel's picture.
template <class Paint, class Under>
SDL_Surface* drawBoth(int w, int h, Paint paint, Placement at, int alpha, Under under) {
    Surface portable(drawFiltered(w, h, paint, {0, 0, w, h}, at, alpha, kAll, QuadKernel::Portable, under));
    SDL_Surface* fast = drawFiltered(w, h, paint, {0, 0, w, h}, at, alpha, kAll, QuadKernel::Fastest, under);
    Surface check(SDL_DuplicateSurface(fast));
    for (int y = 0; y < kTargetH; ++y)
        for (int x = 0; x < kTargetW; ++x) EXPECT_EQ(check.at(x, y), portable.at(x, y)) << x << "," << y;
    return fast;
}

Rgba black(int, int) { return {0, 0, 0, 255}; }
Rgba white(int, int) { return {255, 255, 255, 255}; }

TEST(FilteredPixels, FlatAreasKeepTheirColourWhenTurnedAndEnlarged) {
    const Rgba colour{200, 120, 40, 255};
    Surface t(drawBoth(
        20, 20, [&](int, int) { return colour; }, {100, 78, 23, 3, 3}, 255, black));
    int flat = 0;
    for (int y = 0; y < kTargetH; ++y)
        for (int x = 0; x < kTargetW; ++x) {
            // Pixels well inside the turned square (half-diagonal 42 px): exactly the colour.
            if (std::hypot(x + 0.5 - 100, y + 0.5 - 78) < 28) {
                ASSERT_EQ(t.at(x, y), colour) << x << "," << y;
                ++flat;
            }
        }
    EXPECT_GT(flat, 2000);
}

// A half-transparent flat picture blends by the premultiplied formula written out here:
// p = round(colour · alpha / 255), a = round(alpha · m / 255),
// channel = round((p · m + dst · (255 − a)) / 255), the same for alpha with p = alpha.
TEST(FilteredPixels, HalfTransparentAreasBlendByTheFormula) {
    const Rgba colour{200, 120, 40, 150};
    auto under = [](int x, int y) { return Rgba{uint8_t(x), uint8_t(y), uint8_t(x ^ y), uint8_t(255 - x)}; };
    auto round255 = [](int v) { return (v + 127) / 255; };
    for (int m : {255, 128, 33}) {
        Surface t(drawBoth(
            30, 30, [&](int, int) { return colour; }, {100, 78, 40, 2, 2}, m, under));
        const int p[4] = {round255(colour.r * colour.a), round255(colour.g * colour.a), round255(colour.b * colour.a),
                          colour.a};
        const int keep = 255 - round255(colour.a * m);
        for (int y = 60; y < 96; ++y)
            for (int x = 82; x < 118; ++x) {
                Rgba d = under(x, y);
                Rgba want{uint8_t(round255(p[0] * m + d.r * keep)), uint8_t(round255(p[1] * m + d.g * keep)),
                          uint8_t(round255(p[2] * m + d.b * keep)), uint8_t(round255(p[3] * m + d.a * keep))};
                ASSERT_EQ(t.at(x, y), want) << "alpha " << m << " at " << x << "," << y;
            }
    }
}

// Clear texels store no colour (black); mixing them in straight alpha would darken the
// edge of a red shape drawn over white. Premultiplied, every pixel stays a mix of the two.
TEST(FilteredPixels, SoftEdgesHaveNoDarkFringe) {
    auto disc = [](int x, int y) {
        bool in = std::hypot(x - 15.5, y - 15.5) < 11;
        return in ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 0};
    };
    Surface t(drawBoth(32, 32, disc, {100, 78, 17, 3.7, 3.7}, 255, white));
    int mixed = 0;
    for (int y = 0; y < kTargetH; ++y)
        for (int x = 0; x < kTargetW; ++x) {
            Rgba c = t.at(x, y);
            ASSERT_EQ(c.r, 255) << "darkened at " << x << "," << y;
            ASSERT_EQ(c.g, c.b) << x << "," << y;
            mixed += c.g > 0 && c.g < 255;
        }
    EXPECT_GT(mixed, 150) << "the disc's outline is a soft ramp";
}

// A turned opaque square over black: the pixels along its border are partly covered, and
// the light they add up to is the square's area.
TEST(FilteredPixels, TurnedEdgesCoverThePixelsTheyCross) {
    for (double turn : {0.0, 17.0, 45.0, 71.0}) {
        Surface t(drawBoth(60, 60, white, {101.3, 77.6, turn, 1.5, 1.5}, 255, black));
        double light = 0;
        int partial = 0;
        for (int y = 0; y < kTargetH; ++y)
            for (int x = 0; x < kTargetW; ++x) {
                int v = t.at(x, y).r;
                light += v / 255.0;
                partial += v > 0 && v < 255;
            }
        EXPECT_NEAR(light, 90.0 * 90.0, 90.0 * 90.0 * 0.005) << "turned " << turn;
        EXPECT_GT(partial, 4 * 90 * 0.8) << "turned " << turn << ": a soft border all round";
    }
}

// A picture enlarged without turning shows its texels as squares: a pixel inside one
// texel's square has that texel's colour, a pixel across a border the share of each it
// covers (bilinear sampling would blur every pixel within a texel of the border).
TEST(FilteredPixels, EnlargedTexelsAreSquaresOfPixels) {
    auto checker = [](int x, int y) { return (x + y) % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255}; };
    for (double scale : {1.7, 3.0, 5.4}) {
        const double left = 100 - 4 * scale, top = 78 - 4 * scale + 0.3;  // off whole pixels
        Surface t(drawBoth(8, 8, checker, {100, 78.3, 0, scale, scale}, 255, black));
        double light = 0, want = 0;
        for (int y = 60; y < 96; ++y)
            for (int x = 60; x < 140; ++x) {
                const double u0 = (x - left) / scale, u1 = (x + 1 - left) / scale;
                const double v0 = (y - top) / scale, v1 = (y + 1 - top) / scale;
                if (u0 < 0 || v0 < 0 || u1 > 8 || v1 > 8) continue;  // the picture's own border aside
                // Weights have six bits: a box that only touches a border may get a little of
                // the texel beyond it.
                constexpr double kSlack = 1.0 / 32;
                auto within = [&](double a, double b) { return std::floor(a - kSlack) == std::floor(b + kSlack); };
                if (within(u0, u1 - 1e-9) && within(v0, v1 - 1e-9)) {
                    ASSERT_EQ(t.at(x, y), checker(int(u0), int(v0))) << "scale " << scale << " at " << x << "," << y;
                }
                // The white area the pixel covers, summed along the row.
                double white = 0;
                for (int j = int(v0); j < int(std::ceil(v1)); ++j)
                    for (int i = int(u0); i < int(std::ceil(u1)); ++i)
                        if (checker(i, j).r) {
                            double w = std::min(u1, i + 1.0) - std::max(u0, double(i));
                            double h = std::min(v1, j + 1.0) - std::max(v0, double(j));
                            white += w * h * scale * scale;
                        }
                want += white;
                light += t.at(x, y).r / 255.0;
            }
        EXPECT_NEAR(light, want, want * 0.01) << "scale " << scale;
    }
}

// One-texel black and white stripes drawn at a quarter of their size come out grey with
// the smaller levels; nearest sampling would show black and white stripes instead.
TEST(FilteredPixels, FineStripesShrunkFarComeOutEvenGrey) {
    auto stripes = [](int x, int) { return x % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255}; };
    Surface t(drawBoth(256, 256, stripes, {100, 78, 0, 0.23, 0.23}, 255, black));
    for (int y = 60; y < 96; ++y)
        for (int x = 82; x < 118; ++x) {
            ASSERT_NEAR(t.at(x, y).r, 128, 2) << x << "," << y;
        }
}

}  // namespace
