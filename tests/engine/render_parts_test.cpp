// Painting in parts: a quad or a rectangle painted piece by piece (column bands of odd
// widths, scattered rectangles) gives the pixels it gives painted whole, for every way
// of sampling (nearest, filtered at its size, enlarged sharp, shrunk from a smaller
// level), every kind of transform (moved by fractions, scaled, mirrored, quarter turned,
// turned), clipped or not, on the portable and the wide path.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/raster/filter_levels.h"
#include "engine/render/raster/quad_filtered.h"
#include "engine/render/raster/quad_raster.h"
#include "engine/render/raster/rect_fill.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;
using fixtures::Surface;

namespace {

// Neither size is a multiple of eight (211 = 26 × 8 + 3), so a full row ends in an incomplete
// group.
constexpr int kW = 211, kH = 149;
constexpr SDL_Rect kAll{0, 0, kW, kH};

// The alpha runs in bands five columns wide that shift every three rows, so clear, partial and
// opaque texels sit side by side. Texel (10, 0) has index 2 and alpha 20 + 50 = 70; texel (12, 4)
// has index 2 + 1 = 3 and is opaque.
Rgba texel(int x, int y) {
    const uint8_t alphas[4] = {0, 255, uint8_t(20 + (x * 5 + y * 11) % 220), 255};
    return {uint8_t(x * 29 + y * 3), uint8_t(y * 17 + x), uint8_t((x ^ y) * 7), alphas[(x / 5 + y / 3) % 4]};
}

// Opaque for x below 70 and alpha 90 from there on, so one wide quad blends over both kinds of
// target alpha.
Rgba ground(int x, int y) { return {uint8_t(3 * x), uint8_t(5 * y), 120, uint8_t(x < kW / 3 ? 255 : 90)}; }

// Compares w × 4 bytes a row and leaves out whatever the pitch adds behind them. Both surfaces
// must have four bytes per pixel, and b must be at least as large as a.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    return true;
}

// Guards against a comparison of two untouched targets, which would pass without proving anything.
// A painted pixel that happens to equal the ground is not counted, so the result is a lower bound.
int changedPixels(const Surface& s) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) n += !(s.at(x, y) == ground(x, y));
    return n;
}

// The ways a frame is split into parts that tile it: bands of columns (widths that do
// not line up with groups of eight), even tiles, and tiles of uneven sizes.
std::vector<std::vector<SDL_Rect>> splits() {
    // Parts of one split must not overlap, or translucent pixels would be blended twice, and must
    // leave no gap, or ground would show through.
    std::vector<std::vector<SDL_Rect>> out;
    for (int width : {1, 7, 13, 37}) {
        std::vector<SDL_Rect> bands;
        // The last band may reach past the target: with width 37 it starts at 185 and ends at 222,
        // beyond 211. The painters have to cut it themselves.
        for (int x = 0; x < kW; x += width) bands.push_back({x, 0, width, kH});
        out.push_back(bands);
    }
    std::vector<SDL_Rect> tiles;
    for (int y = 0; y < kH; y += 23)
        for (int x = 0; x < kW; x += 19) tiles.push_back({x, y, 19, 23});
    out.push_back(tiles);
    std::vector<SDL_Rect> uneven;
    const int xs[] = {0, 3, 50, 51, 97, 120, 125, 180, kW}, ys[] = {0, 10, 40, 57, 90, 95, kH};
    // The row index is rotated by the column number, which changes the painting order but still
    // visits each of the six rows once per column. Column 2 starts with row 2 (y 40, height 17)
    // and ends with row 1.
    for (size_t i = 0; i + 1 < std::size(xs); ++i)
        for (size_t j = 0; j + 1 < std::size(ys); ++j)
            uneven.push_back({xs[i], ys[(j + i) % (std::size(ys) - 1)], xs[i + 1] - xs[i],
                              ys[(j + i) % (std::size(ys) - 1) + 1] - ys[(j + i) % (std::size(ys) - 1)]});
    out.push_back(uneven);
    return out;
}

struct Placement {
    double x, y, rotation, xScale, yScale;
    // Scaling acts first, then the turn, then the move, so x and y say where the local origin
    // lands.
    Affine matrix() const {
        return Affine::translate(x, y) * Affine::rotateDegrees(rotation) * Affine::scale(xScale, yScale);
    }
};

struct QuadCase {
    const char* name;
    int pictureW, pictureH;
    PixelRect region;  // a sprite's frame, or the whole picture
    Placement at;
    int alpha;
    SDL_Rect clip;
};

void PrintTo(const QuadCase& c, std::ostream* os) { *os << c.name; }

// Puts the local origin in the middle of the region, so a case turns and mirrors about its centre:
// a 64 × 48 region spans -32..32 by -24..24.
Bounds centred(PixelRect r) { return {-r.w / 2.0, -r.h / 2.0, r.w / 2.0, r.h / 2.0, false}; }

enum class Sampled { Nearest, Filtered };

// The quad drawn over the ground, whole (no parts) or in `parts`, one after the other.
SDL_Surface* drawQuad(const QuadCase& c, Sampled how, QuadKernel kernel, const std::vector<SDL_Rect>* parts) {
    // Picture, levels and target are built anew in each call, so no run sees pixels of another.
    // The target goes back as a raw pointer, which the callers wrap in a Surface at once.
    Surface picture(fixtures::makeSurface(c.pictureW, c.pictureH, texel));
    FilterLevels levels(picture.s);
    SDL_Surface* target = fixtures::makeSurface(kW, kH, ground);
    std::vector<uint32_t> scratch;
    const std::vector<SDL_Rect> whole{kAll};
    for (const SDL_Rect& part : parts ? *parts : whole) {
        // Without parts the loop runs once and passes null, which exercises the unrestricted call
        // rather than a part as large as the target.
        const SDL_Rect* only = parts ? &part : nullptr;
        // EXPECT is needed here because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        if (how == Sampled::Nearest)
            EXPECT_TRUE(blendQuad(target, c.clip, picture.s, c.region, c.at.matrix(), centred(c.region),
                                  uint8_t(c.alpha), scratch, kernel, only));
        else
            EXPECT_TRUE(blendQuadFiltered(target, c.clip, levels, c.region, c.at.matrix(), centred(c.region),
                                          uint8_t(c.alpha), kernel, only));
    }
    return target;
}

class QuadInParts : public ::testing::TestWithParam<QuadCase> {};

TEST_P(QuadInParts, PaintsAsWhole) {
    const QuadCase& c = GetParam();
    for (Sampled how : {Sampled::Nearest, Sampled::Filtered})
        for (QuadKernel kernel : {QuadKernel::Fastest, QuadKernel::Portable}) {
            const char* path = kernel == QuadKernel::Fastest ? "wide" : "portable";
            const char* sampling = how == Sampled::Nearest ? "nearest" : "filtered";
            Surface whole(drawQuad(c, how, kernel, nullptr));
            ASSERT_GT(changedPixels(whole), 150) << c.name << ": the case must draw something";
            // Names the split in a failure message: 0 to 3 are the bands of 1, 7, 13 and 37
            // columns, 4 the even tiles, 5 the uneven ones.
            int split = 0;
            for (const std::vector<SDL_Rect>& parts : splits()) {
                Surface pieces(drawQuad(c, how, kernel, &parts));
                EXPECT_TRUE(samePixels(pieces.s, whole.s))
                    << c.name << ", " << sampling << ", " << path << ": split " << split << " differs";
                ++split;
            }
        }
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits. Sizes on the target follow from region times scale: shrunkFromALevel covers 400 × 0.31 =
// 124 by 300 × 0.27 = 81 pixels.
INSTANTIATE_TEST_SUITE_P(
    Render, QuadInParts,
    ::testing::Values(
        QuadCase{"copiedOnWholePixels", 64, 48, {0, 0, 64, 48}, {100, 70, 0, 1, 1}, 255, kAll},
        QuadCase{"movedByFractions", 64, 48, {0, 0, 64, 48}, {100.37, 70.81, 0, 1, 1}, 200, kAll},
        QuadCase{"enlargedSharp", 40, 30, {0, 0, 40, 30}, {105, 74, 0, 4.3, 3.7}, 255, kAll},
        QuadCase{"enlargedALittle", 64, 48, {0, 0, 64, 48}, {101.2, 73.4, 0, 1.37, 1.21}, 230, kAll},
        QuadCase{"mirroredScaled", 64, 48, {0, 0, 64, 48}, {98.6, 71.1, 0, -1.53, 1.17}, 255, kAll},
        QuadCase{"quarterTurnedEnlarged", 64, 48, {0, 0, 64, 48}, {100.5, 75.25, 90, 1.9, 1.6}, 255, kAll},
        QuadCase{"shrunkALittle", 96, 72, {0, 0, 96, 72}, {104.1, 69.3, 0, 0.71, 0.83}, 255, kAll},
        QuadCase{"shrunkFromALevel", 400, 300, {0, 0, 400, 300}, {102.3, 71.7, 0, 0.31, 0.27}, 255, kAll},
        QuadCase{"turned", 64, 48, {0, 0, 64, 48}, {103.3, 72.9, 33, 1.8, 1.8}, 170, kAll},
        QuadCase{"turnedShrunk", 160, 120, {0, 0, 160, 120}, {100, 70, 200, -0.7, 0.6}, 255, kAll},
        QuadCase{"frameOfASheet", 128, 96, {64, 32, 64, 64}, {95.7, 77.1, 12, 1.6, 1.5}, 255, kAll},
        QuadCase{"pastTheTargetEdges", 64, 48, {0, 0, 64, 48}, {12.4, 130.2, 17, 2.3, 2.1}, 210, kAll},
        QuadCase{"enlargedPastTheLeft", 64, 48, {0, 0, 64, 48}, {-20.3, 70.6, 0, 3.71, 2.9}, 255, kAll},
        QuadCase{"clippedOddly", 64, 48, {0, 0, 64, 48}, {100.2, 80.1, 0, 2.23, 2.17}, 255, SDL_Rect{31, 17, 97, 53}},
        QuadCase{"turnedAndClipped", 64, 48, {0, 0, 64, 48}, {90, 70, 21, 2.1, 1.7}, 190, SDL_Rect{55, 12, 83, 111}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(RectInParts, PaintsAsWhole) {
    struct Case {
        PixelBox outer, inner;
        SDL_Color color;
    };
    // An empty inner box means a solid rectangle; the third case is a frame. The last one is a
    // single column of 110 pixels, barely above the 100 changed pixels asked for below.
    const Case cases[] = {
        {{10.3, 5.6, 190.2, 140.7}, {}, {200, 40, 90, 255}},
        {{-30.5, 20.25, 400.1, 60.75}, {}, {20, 140, 230, 140}},
        {{40.6, 30.4, 170.3, 120.8}, {50.2, 40.9, 160.7, 110.1}, {250, 250, 30, 210}},
        {{60, 20, 61, 130}, {}, {90, 10, 200, 77}},
    };
    for (QuadKernel kernel : {QuadKernel::Fastest, QuadKernel::Portable})
        for (const Case& c : cases) {
            Surface whole(fixtures::makeSurface(kW, kH, ground));
            ASSERT_TRUE(fillRect(whole.s, kAll, c.outer, c.inner, c.color, kernel));
            ASSERT_GT(changedPixels(whole), 100);
            for (const std::vector<SDL_Rect>& parts : splits()) {
                Surface pieces(fixtures::makeSurface(kW, kH, ground));
                // The part goes in as the clip while the outer and inner boxes stay whole.
                // Fractional edges therefore keep their coverage, and the borders between parts
                // add no edges of their own.
                for (const SDL_Rect& part : parts)
                    ASSERT_TRUE(fillRect(pieces.s, part, c.outer, c.inner, c.color, kernel));
                EXPECT_TRUE(samePixels(pieces.s, whole.s)) << "the rectangle at " << c.outer.x0 << "," << c.outer.y0;
            }
        }
}

}  // namespace
