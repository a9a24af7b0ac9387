/*
 * Builds deterministic RGBA pictures, passes them to the PNG writer and checks the result from
 * several sides. File tests go through writePng and look at the pixels read back and at what is
 * left in the folder. Strip tests call encodePng in memory, inflate the image data with zlib, and
 * then decode the whole picture with both libpng and readPng. Expected pixels come from the same
 * buffer that was encoded, with row padding skipped or removed before comparing.
 */
#include <gtest/gtest.h>
#include "case_name.h"
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "engine/image/png_deflate.h"
#include "engine/image/png_reader.h"
#include "engine/image/png_writer.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;

namespace {

enum class Pattern { Noise, Gradient, FlatWithAlpha, Illustration };

struct PngCase {
    int width, height, padding;  // padding: extra bytes at the end of each row
    Pattern pattern;
};

// As the app's pictures look: a sky ramp, a sun with a soft rim, dark outlines, a clear
// ground below.
void paintIllustration(int x, int y, int w, int h, uint8_t* p) {
    // For 800x600 the centre is (480, 240) and the radius 150. The rim is three pixels wide: inSun
    // is 1 up to r = 148.5, 0.5 at r = 150 and 0 from r = 151.5.
    const float dx = x - w * 0.6f, dy = y - h * 0.4f, r = std::sqrt(dx * dx + dy * dy), sun = 0.25f * std::min(w, h);
    const float inSun = std::clamp(sun + 1.5f - r, 0.0f, 3.0f) / 3.0f;  // 1 inside, 0 outside, soft between
    // Since y stays below h, the integer ramps end at 189 and 219 at most, so the casts to a byte
    // lose nothing.
    const uint8_t sky[3] = {uint8_t(90 + 100 * y / h), uint8_t(160 + 60 * y / h), 230}, gold[3] = {250, 210, 60};
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(sky[k] + (gold[k] - sky[k]) * inSun);
    // Drawn after the sky and sun so that it covers them: two dark columns in every 64, moving one
    // pixel left for every three rows down.
    if ((x + y / 3) % 64 < 2) p[0] = p[1] = p[2] = 40;
    // Only alpha is cleared, so the colour bytes under clear pixels still hold sky or sun and must
    // survive the round trip. A picture 5 rows high has no clear ground, because its last y, 4, is
    // not above 4.0.
    p[3] = y > h * 0.8 ? 0 : 255;
}

std::vector<uint8_t> makePixels(const PngCase& c) {
    int stride = c.width * 4 + c.padding;
    // Every pixel is overwritten below, so 0xEE remains only in the padding. A writer that took
    // padding for pixels would give wrong colours. Width 3 with padding 5 gives a stride of 17
    // bytes.
    std::vector<uint8_t> px(static_cast<size_t>(stride) * c.height, 0xEE);
    // The fixed seed makes each call with the same case return the same bytes, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            uint8_t* p = px.data() + y * stride + 4 * x;
            switch (c.pattern) {
                case Pattern::Noise:
                    for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(rng());
                    break;
                case Pattern::Gradient:
                    // The casts wrap at 256: x = 86 gives 258, stored as 2. Wide gradients
                    // therefore contain sharp jumps as well as slopes.
                    p[0] = uint8_t(x * 3), p[1] = uint8_t(y * 5), p[2] = uint8_t(x + y), p[3] = 255;
                    break;
                case Pattern::FlatWithAlpha:
                    // The clear left half keeps the same colour as the right, so losing colour
                    // under zero alpha would show up in the comparison.
                    p[0] = 200, p[1] = 10, p[2] = 30, p[3] = uint8_t(x < c.width / 2 ? 0 : 128);
                    break;
                case Pattern::Illustration: paintIllustration(x, y, c.width, c.height, p); break;
            }
        }
    return px;
}

std::vector<std::string> folderListing(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no specified order; sorting lets callers compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

bool pngcheckAccepts(const std::string& file) {
    // The shell also returns a non-zero status when pngcheck cannot be found, so the round-trip
    // tests need that tool installed.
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
            // ASSERT stops at the first wrong pixel instead of reporting thousands. The
            // parentheses around Rgba keep the macro from splitting its argument at the commas.
            ASSERT_EQ(back.at(x, y), (Rgba{p[0], p[1], p[2], p[3]})) << x << "," << y;
        }
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"out.png"});  // no temporary left
}

// Indexed by the numeric value of Pattern, so the order and number of names must follow the enum.
constexpr const char* kPatternNames[] = {"Noise", "Gradient", "FlatWithAlpha", "Illustration"};

INSTANTIATE_TEST_SUITE_P(Render, PngRoundTrip,
                         ::testing::Values(PngCase{1, 1, 0, Pattern::Noise}, PngCase{3, 2, 5, Pattern::Noise},
                                           PngCase{17, 9, 0, Pattern::Gradient},
                                           PngCase{256, 64, 12, Pattern::Gradient},
                                           PngCase{64, 33, 0, Pattern::FlatWithAlpha},
                                           PngCase{300, 200, 0, Pattern::Noise}),
                         [](const auto& testCase) {
                             const auto& c = testCase.param;
                             return test_names::caseName({std::to_string(c.width) + "x" + std::to_string(c.height),
                                                          "Padding" + std::to_string(c.padding),
                                                          kPatternNames[static_cast<int>(c.pattern)]});
                         });

TEST(PngFile, ExclusiveNeverReplacesAndPlainReplaces) {
    fixtures::TempDir dir;
    std::vector<uint8_t> a = makePixels({4, 4, 0, Pattern::Noise}), b = makePixels({4, 4, 0, Pattern::Gradient});
    std::string file = dir.file("1700000000.png");
    ASSERT_TRUE(writePng(file, a.data(), 4, 4, 16, true));
    // The exclusive flag is still set and the file now exists, so this write has to be refused.
    EXPECT_FALSE(writePng(file, b.data(), 4, 4, 16, true));
    {
        // The block ends this picture's life before the same path is written again.
        fixtures::Picture p(file);
        EXPECT_EQ(p.at(0, 0), (Rgba{a[0], a[1], a[2], a[3]}));  // the first photo is intact
    }
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"1700000000.png"});
    ASSERT_TRUE(writePng(file, b.data(), 4, 4, 16, false));
    fixtures::Picture p(file);
    EXPECT_EQ(p.at(0, 0), (Rgba{b[0], b[1], b[2], b[3]}));
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"1700000000.png"});
}

TEST(PngFile, FailuresLeaveNothing) {
    fixtures::TempDir dir;
    std::vector<uint8_t> a = makePixels({4, 4, 0, Pattern::Noise});
    EXPECT_FALSE(writePng(dir.file("missing/x.png"), a.data(), 4, 4, 16));
    EXPECT_FALSE(writePng(dir.file("zero.png"), a.data(), 0, 4, 16));
    // Four pixels need 16 bytes a row, so a stride of 8 is too short and must be refused.
    EXPECT_FALSE(writePng(dir.file("stride.png"), a.data(), 4, 4, 8));
    EXPECT_TRUE(folderListing(dir.path()).empty());
    EXPECT_TRUE(encodePng(nullptr, 4, 4, 16).empty());
}

TEST(PngFile, PacksFlatPicturesSmall) {
    std::vector<uint8_t> flat = makePixels({512, 512, 0, Pattern::FlatWithAlpha});
    std::vector<uint8_t> png = encodePng(flat.data(), 512, 512, 512 * 4);
    ASSERT_FALSE(png.empty());
    // The raw picture is 1,048,576 bytes, so the limit is 10,485.
    EXPECT_LT(png.size(), flat.size() / 100);
}

// ---- pictures packed in strips ----

// The zlib stream of a PNG's (single) image data chunk.
std::vector<uint8_t> imageData(const std::vector<uint8_t>& png) {
    // IHDR takes 25 bytes: length 4, type 4, data 13 and checksum 4. The code expects IDAT to
    // follow it directly; otherwise it returns an empty stream, which then fails the inflation
    // check.
    const size_t at = 8 + 25;  // the signature and IHDR
    if (png.size() < at + 12 || std::memcmp(&png[at + 4], "IDAT", 4) != 0) return {};
    // Chunk lengths are big-endian: the bytes 0, 0, 1, 2 mean 258.
    const size_t n = size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 | png[at + 3];
    return {png.begin() + std::ptrdiff_t(at + 8), png.begin() + std::ptrdiff_t(at + 8 + n)};
}

// zlib's inflation of the image data: it must end exactly at the chunk's end with a good
// checksum and give `expected` bytes.
bool zlibInflatesExactly(const std::vector<uint8_t>& stream, size_t expected) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    // The spare byte gives an overlong stream room to show itself: total_out then differs from
    // expected.
    std::vector<uint8_t> out(expected + 1);
    z.next_in = const_cast<uint8_t*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // Z_STREAM_END is reached only after zlib has verified the Adler-32 checksum. Requiring
    // avail_in to be 0 also rejects bytes after the end, such as a second stream appended for
    // another strip.
    const bool ok = inflate(&z, Z_FINISH) == Z_STREAM_END && z.avail_in == 0 && z.total_out == expected;
    inflateEnd(&z);
    return ok;
}

std::optional<std::vector<uint8_t>> libpngPixels(const std::vector<uint8_t>& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    // Set between the two calls because the first fills in the file's own format, and
    // PNG_IMAGE_SIZE depends on the chosen one.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return std::nullopt;
    return rgba;
}

std::optional<std::vector<uint8_t>> appReaderPixels(const std::vector<uint8_t>& png, const fixtures::TempDir& dir) {
    const std::string file = dir.file("strips.png");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before readPng opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    SDL_Surface* s = readPng(file, 64LL * 1000 * 1000);
    if (!s) return std::nullopt;
    std::vector<uint8_t> rgba(size_t(s->w) * s->h * 4);
    // Copies row by row because a surface's pitch may be larger than its width times 4. The bytes
    // are taken unconverted, so the comparison also requires the surface to hold them in R, G, B,
    // A order.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&rgba[size_t(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(s->w) * 4);
    SDL_FreeSurface(s);
    return rgba;
}

std::vector<uint8_t> unpadded(const std::vector<uint8_t>& px, const PngCase& c) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < c.height; ++y) {
        // With width 37 and padding 3, rows start 151 bytes apart and 148 bytes of each are kept.
        auto row = px.begin() + static_cast<std::ptrdiff_t>(y) * (c.width * 4 + c.padding);
        rows.insert(rows.end(), row, row + c.width * 4);
    }
    return rows;
}

struct StripCase {
    const char* name;
    PngCase picture;
    // The number asked for, which may exceed the rows: the table asks for 8 strips from 3 rows.
    int strips;
};

const StripCase kStripCases[] = {
    {"one_pixel", {1, 1, 0, Pattern::Noise}, 1},
    {"one_pixel_asked_for_strips", {1, 1, 0, Pattern::Noise}, 4},
    {"a_strip_a_row", {37, 9, 3, Pattern::Gradient}, 9},
    {"a_column_a_strip_a_row", {1, 40, 0, Pattern::Gradient}, 40},
    {"more_strips_than_rows", {8, 3, 0, Pattern::Noise}, 8},
    {"uneven_strips", {50, 5, 0, Pattern::Illustration}, 4},
    {"noise_in_stored_blocks", {300, 200, 4, Pattern::Noise}, 3},
    {"flat_with_alpha", {512, 512, 0, Pattern::FlatWithAlpha}, 16},
    {"illustration_one_stream", {800, 600, 0, Pattern::Illustration}, 1},
    {"illustration_two_strips", {800, 600, 0, Pattern::Illustration}, 2},
    {"illustration_seven_strips", {800, 600, 8, Pattern::Illustration}, 7},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StripCase; failures then print the case's name.
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class PngStrips : public ::testing::TestWithParam<StripCase> {};

TEST_P(PngStrips, OneValidStreamThatEveryReaderReadsBackExactly) {
    const StripCase& c = GetParam();
    const PngCase& p = c.picture;
    const std::vector<uint8_t> px = makePixels(p);
    const std::vector<uint8_t> png = encodePng(px.data(), p.width, p.height, p.width * 4 + p.padding, c.strips);
    ASSERT_FALSE(png.empty());
    // PNG puts one filter byte before each row, hence the + 1: 800x600 must inflate to 3201 * 600
    // = 1,920,600 bytes.
    EXPECT_TRUE(zlibInflatesExactly(imageData(png), (size_t(p.width) * 4 + 1) * p.height));
    const std::vector<uint8_t> expected = unpadded(px, p);
    EXPECT_EQ(libpngPixels(png), expected);
    fixtures::TempDir dir;
    EXPECT_EQ(appReaderPixels(png, dir), expected);
}

INSTANTIATE_TEST_SUITE_P(Render, PngStrips, ::testing::ValuesIn(kStripCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Strips start without the window of the strip above: that may cost a little, no more.
TEST(PngStripsSize, CloseToOneStream) {
    const PngCase picture{1024, 768, 0, Pattern::Illustration};
    const std::vector<uint8_t> px = makePixels(picture);
    const size_t one = encodePng(px.data(), 1024, 768, 4096, 1).size();
    ASSERT_GT(one, 0u);
    for (int strips : {2, 4, 8}) {
        const size_t n = encodePng(px.data(), 1024, 768, 4096, strips).size();
        // An empty result would pass the size limit below, so failure to encode is checked
        // separately.
        EXPECT_GT(n, 0u);
        // Allows 2% growth: 100,000 bytes in one stream permit 102,000 in strips.
        EXPECT_LE(n, one + one / 50) << strips << " strips";
    }
}

TEST(PngStripCount, OneForSmallPicturesAndAFewForPhotos) {
    EXPECT_EQ(pngStripCount(1, 1), 1);
    EXPECT_EQ(pngStripCount(200, 200), 1);
    const int photo = pngStripCount(2048, 1536);
    EXPECT_GE(photo, 1);
    // hardware_concurrency may return 0 when the count is unknown; max keeps the upper limit at 1
    // or more, so it cannot contradict the check above.
    EXPECT_LE(photo, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

}  // namespace
