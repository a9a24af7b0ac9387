// Resizing pictures that arrive a row at a time: every source pixel counted once with its
// share, flat colours kept exactly, whole blocks averaged, clear pixels lending no colour,
// enlargements mixed linearly, and the result complete only when the last row is in.
#include <gtest/gtest.h>
#include "case_name.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/image/row_scaler.h"

using namespace eng;

namespace {

struct Sizes {
    int source, result;
};

class AxisTapsSizes : public ::testing::TestWithParam<Sizes> {};

// Each result pixel's weights sum to one, its taps lie inside the source, and (shrinking)
// every source pixel gives away exactly its own area in all.
TEST_P(AxisTapsSizes, WeightsAreSharesOfTheSource) {
    const Sizes s = GetParam();
    const AxisTaps taps(s.source, s.result);
    ASSERT_EQ(taps.size(), s.result);
    std::vector<double> given(size_t(s.source), 0);
    for (int i = 0; i < s.result; ++i) {
        double sum = 0;
        ASSERT_GE(taps.first(i), 0);
        ASSERT_LE(taps.first(i) + taps.count(i), s.source);
        ASSERT_LE(taps.count(i), taps.widest());
        for (int k = 0; k < taps.count(i); ++k) {
            EXPECT_GE(taps.weights(i)[k], 0);
            sum += taps.weights(i)[k];
            const int at = taps.first(i) + k;
            given[size_t(at)] += taps.weights(i)[k];
        }
        EXPECT_NEAR(sum, 1, 1e-5) << "result pixel " << i;
    }
    if (s.result <= s.source) {
        for (int k = 0; k < s.source; ++k)
            EXPECT_NEAR(given[size_t(k)], double(s.result) / s.source, 1e-5) << "source pixel " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Render, AxisTapsSizes,
                         ::testing::Values(Sizes{2048, 733}, Sizes{1536, 550}, Sizes{10, 10}, Sizes{10, 3}, Sizes{7, 1},
                                           Sizes{1, 1}, Sizes{3, 8}, Sizes{1, 5}, Sizes{480, 734}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.source) + "To" +
                                    std::to_string(testCase.param.result);
                         });

using Picture = std::vector<uint8_t>;  // RGBA rows, tightly packed

Picture resize(const Picture& source, int w, int h, int rw, int rh) {
    Picture result(size_t(rw) * rh * 4, 0xAB);
    RowScaler scaler(w, h, result.data(), rw, rh, size_t(rw) * 4);
    for (int y = 0; y < h; ++y) {
        EXPECT_FALSE(scaler.done());
        scaler.addRow(&source[size_t(y) * w * 4]);
    }
    EXPECT_TRUE(scaler.done());
    return result;
}

template <class Paint>
Picture paint(int w, int h, Paint colour) {
    Picture p(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::vector<uint8_t> c = colour(x, y);
            std::copy(c.begin(), c.end(), p.begin() + (long(y) * w + x) * 4);
        }
    return p;
}

const uint8_t* at(const Picture& p, int w, int x, int y) { return &p[(size_t(y) * w + x) * 4]; }

TEST(RowScaler, AFlatColourStaysExactlyThatColourAtAnySize) {
    const Picture flat = paint(37, 23, [](int, int) { return std::vector<uint8_t>{200, 17, 99, 140}; });
    for (Sizes across : {Sizes{37, 37}, Sizes{37, 11}, Sizes{37, 80}, Sizes{37, 1}})
        for (Sizes down : {Sizes{23, 23}, Sizes{23, 7}, Sizes{23, 50}}) {
            const Picture r = resize(flat, 37, 23, across.result, down.result);
            for (size_t i = 0; i < r.size(); i += 4)
                ASSERT_EQ(std::vector<uint8_t>(r.begin() + long(i), r.begin() + long(i) + 4),
                          (std::vector<uint8_t>{200, 17, 99, 140}))
                    << across.result << "x" << down.result << " at byte " << i;
        }
}

TEST(RowScaler, HalvingAveragesEachTwoByTwoBlock) {
    const Picture p = paint(8, 6, [](int x, int y) {
        return std::vector<uint8_t>{uint8_t(x * 30), uint8_t(y * 40), uint8_t((x * y * 13) % 256), 255};
    });
    const Picture r = resize(p, 8, 6, 4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = at(p, 8, 2 * x, 2 * y)[c] + at(p, 8, 2 * x + 1, 2 * y)[c] +
                                at(p, 8, 2 * x, 2 * y + 1)[c] + at(p, 8, 2 * x + 1, 2 * y + 1)[c];
                EXPECT_NEAR(at(r, 4, x, y)[c], sum / 4.0, 0.5 + 1e-3) << x << "," << y << " channel " << c;
            }
}

// A clear pixel's colour (here red) must not tint its opaque neighbour's colour (blue) in
// the mix: the mix is blue at half cover, not purple.
TEST(RowScaler, ClearPixelsLendNoColour) {
    const Picture p = paint(2, 2, [](int x, int) {
        return x == 0 ? std::vector<uint8_t>{255, 0, 0, 0} : std::vector<uint8_t>{0, 0, 255, 255};
    });
    const Picture r = resize(p, 2, 2, 1, 1);
    EXPECT_EQ(std::vector<uint8_t>(r.begin(), r.end()), (std::vector<uint8_t>{0, 0, 255, 128}));
    const Picture clear = paint(3, 3, [](int, int) { return std::vector<uint8_t>{90, 90, 90, 0}; });
    EXPECT_EQ(resize(clear, 3, 3, 1, 1), (Picture{0, 0, 0, 0}));
}

TEST(RowScaler, EnlargingMixesTheNearestTwoLinearly) {
    const Picture p = paint(2, 1, [](int x, int) { return std::vector<uint8_t>{uint8_t(x * 200), 0, 0, 255}; });
    const Picture r = resize(p, 2, 1, 4, 1);
    // Result centres at source x = -0.25, 0.25, 0.75, 1.25; the borders extend outwards.
    const int expected[] = {0, 50, 150, 200};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(at(r, 4, x, 0)[0], expected[x]) << x;
}

// Shrinking a picture is what averaging its footprint gives, for sizes that are no whole
// multiple (a photo to its thumbnail).
TEST(RowScaler, ShrinkingByAnOddFactorMatchesTheAreaAverage) {
    constexpr int W = 61, H = 47, RW = 17, RH = 13;
    const Picture p = paint(W, H, [](int x, int y) {
        return std::vector<uint8_t>{uint8_t((x * 7 + y * 3) % 256), uint8_t((x * x + y) % 256), uint8_t(y * 5), 255};
    });
    const Picture r = resize(p, W, H, RW, RH);
    const double sx = double(W) / RW, sy = double(H) / RH;
    double worst = 0;
    for (int j = 0; j < RH; ++j)
        for (int i = 0; i < RW; ++i)
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const double ox = std::max(0.0, std::min(x + 1.0, (i + 1) * sx) - std::max(double(x), i * sx));
                        const double oy = std::max(0.0, std::min(y + 1.0, (j + 1) * sy) - std::max(double(y), j * sy));
                        sum += ox * oy * at(p, W, x, y)[c];
                    }
                worst = std::max(worst, std::abs(at(r, RW, i, j)[c] - sum / (sx * sy)));
            }
    EXPECT_LE(worst, 0.51);
}

TEST(RowScaler, RowsAfterTheLastAreIgnored) {
    const Picture p = paint(4, 2, [](int, int) { return std::vector<uint8_t>{10, 20, 30, 255}; });
    Picture result(4 * 4, 0);
    RowScaler scaler(4, 2, result.data(), 2, 2, 2 * 4);
    const Picture stray = paint(4, 1, [](int, int) { return std::vector<uint8_t>{250, 250, 250, 255}; });
    scaler.addRow(&p[0]);
    scaler.addRow(&p[16]);
    scaler.addRow(stray.data());
    EXPECT_TRUE(scaler.done());
    EXPECT_EQ(result[0], 10);
    EXPECT_EQ(result[12], 10);
}

}  // namespace
