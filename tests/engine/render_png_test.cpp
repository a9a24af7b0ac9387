/*
 * Pixel buffers are encoded as PNG, in memory or to a file, and the results are checked by
 * decoding them, by the external pngcheck tool and by listing the folder. makePixels() supplies
 * repeatable buffers, optionally with padded rows, and the file tests work in a temporary folder
 * of their own. Listing that folder after a write shows whether anything besides the wanted file
 * stayed behind. The round trip needs pngcheck and a POSIX shell on the machine.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/render/png_writer.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;

namespace {

enum class Pattern { Noise, Gradient, FlatWithAlpha };

struct PngCase {
    int width, height, padding;   // padding: extra bytes at the end of each row
    Pattern pattern;
};

std::vector<uint8_t> makePixels(const PngCase& c) {
    int stride = c.width * 4 + c.padding;
    // Padding keeps the value 0xEE. For width 3 and padding 5 the second row starts at byte 17, so
    // a writer that assumed 12-byte rows would pick up padding and fail the comparison.
    std::vector<uint8_t> px(static_cast<size_t>(stride) * c.height, 0xEE);
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            uint8_t* p = px.data() + y * stride + 4 * x;
            switch (c.pattern) {
                case Pattern::Noise:
                    for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(rng());
                    break;
                case Pattern::Gradient:
                    p[0] = uint8_t(x * 3), p[1] = uint8_t(y * 5), p[2] = uint8_t(x + y), p[3] = 255;
                    break;
                case Pattern::FlatWithAlpha:
                    // The left half is fully clear yet keeps its colour, so the round trip also
                    // demands that colour under zero alpha survives.
                    p[0] = 200, p[1] = 10, p[2] = 30, p[3] = uint8_t(x < c.width / 2 ? 0 : 128);
                    break;
            }
        }
    return px;
}

std::vector<std::string> folderListing(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// Only exit status 0 counts, so a machine without pngcheck fails the round trip instead of
// skipping it.
bool pngcheckAccepts(const std::string& file) {
    return std::system(("pngcheck -q '" + file + "' > /dev/null 2>&1").c_str()) == 0;
}

class PngRoundTrip : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngRoundTrip, ValidFileWithTheSamePixels) {
    const PngCase& c = GetParam();
    fixtures::TempDir dir;
    std::vector<uint8_t> px = makePixels(c);
    int stride = c.width * 4 + c.padding;
    std::string file = dir.file("out.png");
    ASSERT_TRUE(writePng(file, px.data(), c.width, c.height, stride));
    EXPECT_TRUE(pngcheckAccepts(file));
    fixtures::Picture back(file);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.width(), c.width);
    ASSERT_EQ(back.height(), c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const uint8_t* p = px.data() + y * stride + 4 * x;
            // The parentheses around Rgba keep the commas inside its braces from splitting the
            // macro's arguments.
            ASSERT_EQ(back.at(x, y), (Rgba{p[0], p[1], p[2], p[3]})) << x << "," << y;
        }
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"out.png"});   // no temporary left
}

INSTANTIATE_TEST_SUITE_P(Render, PngRoundTrip, ::testing::Values(
    PngCase{1, 1, 0, Pattern::Noise}, PngCase{3, 2, 5, Pattern::Noise}, PngCase{17, 9, 0, Pattern::Gradient},
    PngCase{256, 64, 12, Pattern::Gradient}, PngCase{64, 33, 0, Pattern::FlatWithAlpha},
    PngCase{300, 200, 0, Pattern::Noise}));

TEST(PngFile, ExclusiveNeverReplacesAndPlainReplaces) {
    fixtures::TempDir dir;
    std::vector<uint8_t> a = makePixels({4, 4, 0, Pattern::Noise}), b = makePixels({4, 4, 0, Pattern::Gradient});
    std::string file = dir.file("1700000000.png");
    // The last argument asks for an exclusive write: the first call creates the file, the second
    // finds it there and must return false.
    ASSERT_TRUE(writePng(file, a.data(), 4, 4, 16, true));
    EXPECT_FALSE(writePng(file, b.data(), 4, 4, 16, true));
    {
        fixtures::Picture p(file);
        EXPECT_EQ(p.at(0, 0), (Rgba{a[0], a[1], a[2], a[3]}));   // the first photo is intact
    }
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"1700000000.png"});
    ASSERT_TRUE(writePng(file, b.data(), 4, 4, 16, false));
    fixtures::Picture p(file);
    // Pixel (0, 0) of the gradient is 0, 0, 0, 255, which shows that the plain write replaced the
    // noise.
    EXPECT_EQ(p.at(0, 0), (Rgba{b[0], b[1], b[2], b[3]}));
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"1700000000.png"});
}

// Refusals are a folder that does not exist, a width of zero, and a stride of 8 where four pixels
// need 16 bytes. The empty listing also rules out a folder created on the way.
TEST(PngFile, FailuresLeaveNothing) {
    fixtures::TempDir dir;
    std::vector<uint8_t> a = makePixels({4, 4, 0, Pattern::Noise});
    EXPECT_FALSE(writePng(dir.file("missing/x.png"), a.data(), 4, 4, 16));
    EXPECT_FALSE(writePng(dir.file("zero.png"), a.data(), 0, 4, 16));
    EXPECT_FALSE(writePng(dir.file("stride.png"), a.data(), 4, 4, 8));
    EXPECT_TRUE(folderListing(dir.path()).empty());
    EXPECT_TRUE(encodePng(nullptr, 4, 4, 16).empty());
}

TEST(PngFile, PacksFlatPicturesSmall) {
    std::vector<uint8_t> flat = makePixels({512, 512, 0, Pattern::FlatWithAlpha});
    std::vector<uint8_t> png = encodePng(flat.data(), 512, 512, 512 * 4);
    ASSERT_FALSE(png.empty());
    // The raw picture has 512 × 512 × 4 = 1,048,576 bytes, so the PNG must stay below 10,485. Its
    // rows are identical, which compression should exploit.
    EXPECT_LT(png.size(), flat.size() / 100);
}

}  // namespace
