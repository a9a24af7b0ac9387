// Reading WebP files into RGBA32: lossless files give back exactly the pixels they were
// made of (straight colour, as a PNG holds it, the colour of clear pixels included),
// every kind of WebP gives its size from its first bytes, and cut, foreign or oversized
// files are refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <webp/encode.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/image/webp_reader.h"
#include "engine/render/texture.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;
using fixtures::Surface;

namespace {

// Makes small pictures from functions of x and y, encodes them with libwebp, writes them to a
// temporary folder and reads them back. The paint function that made a picture also says what each
// pixel must be afterwards, so no reference files are needed. Bytes flow from packed through
// encodeWebp and writeBytes to a file, which readWebp, readPictureSize or decodePictureFile then
// opens. encodeWebp reports failure only as an empty vector, so a test that slices or indexes the
// bytes first asserts their size.
constexpr long long kLimit = 64LL * 1000 * 1000;
constexpr int kW = 67, kH = 43;

// A sticker's kinds of pixel: soft translucent edges, solid colour, and clear pixels
// that still carry a colour.
Rgba stickerTexel(int x, int y) {
    // Clear pixels run along diagonals and keep their colour: (3, 8) gives 9, 40, 11 with alpha 0.
    // A reader that multiplied by alpha or blanked clear pixels would fail on them.
    const bool clear = (x + y) % 11 == 0;
    // Inside 67 by 43 nothing wraps: red reaches 198, green 210, and the other alphas run from 40
    // to 255, so none is clear by accident.
    return Rgba{uint8_t(x * 3), uint8_t(y * 5), uint8_t(x ^ y), uint8_t(clear ? 0 : 40 + (x * 7 + y) % 216)};
}

Rgba sceneTexel(int x, int y) {
    const bool stripe = (x / 9 + y / 7) % 2 == 0;
    // Whole-number division makes blocks of 9 by 7 pixels, so (10, 3) gives 1 + 0, which is odd,
    // and green 40. Alpha stays 255 because this picture is encoded without an alpha channel.
    return Rgba{uint8_t(x * 3), uint8_t(stripe ? 230 : 40), uint8_t(y * 2 + x), 255};
}

// Rows follow each other without padding, which is why the encoder is given a stride of w * 4.
std::vector<uint8_t> packed(int w, int h, Rgba (*paint)(int, int)) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = paint(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return rgba;
}

enum class Kind { Lossless, Lossy, LossyWithAlpha };

// A WebP of the picture; lossless keeps every pixel exactly (clear ones included).
std::vector<uint8_t> encodeWebp(Kind kind, int w, int h, Rgba (*paint)(int, int)) {
    const std::vector<uint8_t> rgba = packed(w, h, paint);
    WebPConfig config;
    WebPConfigInit(&config);
    if (kind == Kind::Lossless) {
        WebPConfigLosslessPreset(&config, 6);
        // Without this the encoder may change the colour under clear pixels to compress better,
        // and the exact comparison would fail there.
        config.exact = 1;
    }
    WebPPicture picture;
    WebPPictureInit(&picture);
    // Must be set before the import: it keeps the pixels as ARGB, where otherwise they would be
    // converted to YUV and lose exact colour.
    picture.use_argb = 1;
    picture.width = w;
    picture.height = h;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    // The encoder hands its output to this callback piece by piece, and custom_ptr tells the
    // callback which memory writer to append to.
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    std::vector<uint8_t> out;
    // The RGBX import ignores the fourth byte, so Lossy comes out opaque. The RGBA import keeps
    // alpha for the other two kinds.
    const bool imported = kind == Kind::Lossy ? WebPPictureImportRGBX(&picture, rgba.data(), w * 4)
                                              : WebPPictureImportRGBA(&picture, rgba.data(), w * 4);
    // Copied before the writer is cleared, since clearing frees writer.mem. If the import or the
    // encoding fails, the result stays empty.
    if (imported && WebPEncode(&config, &picture)) out.assign(writer.mem, writer.mem + writer.size);
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
    return out;
}

void writeBytes(const std::string& file, const std::vector<uint8_t>& b) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

bool samePixels(const SDL_Surface* s, int w, int h, Rgba (*paint)(int, int)) {
    if (!s || s->w != w || s->h != h || s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Steps by the surface's pitch, as its rows may be padded beyond 4 * w bytes. RGBA32
            // means red, green, blue, alpha in memory order on either endianness.
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
            const Rgba c = paint(x, y);
            if (Rgba{p[0], p[1], p[2], p[3]} != c) return false;
        }
    return true;
}

TEST(WebpReader, LosslessGivesBackTheVeryPixelsUnderAnyName) {
    fixtures::TempDir dir;
    const std::string file = dir.file("sticker.png");  // assetgen keeps the PNG name
    writeBytes(file, encodeWebp(Kind::Lossless, kW, kH, stickerTexel));
    Surface ours(readWebp(file, kLimit));
    EXPECT_TRUE(samePixels(ours.s, kW, kH, stickerTexel));
    // The app's loader knows it by its first bytes.
    const TexturePtr loaded = decodePictureFile(file);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(samePixels(loaded->surface(), kW, kH, stickerTexel));
}

TEST(WebpReader, EveryKindGivesItsSizeFromItsHeadAndReadsAsSdlImageReadsIt) {
    fixtures::TempDir dir;
    for (const Kind kind : {Kind::Lossless, Kind::Lossy, Kind::LossyWithAlpha}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::vector<uint8_t> bytes = encodeWebp(kind, kW, kH, kind == Kind::Lossy ? sceneTexel : stickerTexel);
        // The size is read from the first 32 bytes below, so there must be that many. This also
        // stops the test when encoding failed.
        ASSERT_GT(bytes.size(), 32u);
        int w = 0, h = 0;
        EXPECT_TRUE(readWebpSize(bytes.data(), 32, w, h));
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        const std::string file = dir.file("picture.webp");
        writeBytes(file, bytes);
        // Cleared so that the numbers left by readWebpSize cannot pass for an answer from
        // readPictureSize.
        w = h = 0;
        EXPECT_TRUE(readPictureSize(file, w, h));
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        Surface ours(readWebp(file, kLimit));
        const fixtures::Picture theirs(file);
        ASSERT_TRUE(ours.s && theirs.ok());
        ASSERT_EQ(ours.s->w, theirs.width());
        ASSERT_EQ(ours.s->h, theirs.height());
        // Counting gives one failure with a total instead of up to 2881 separate messages.
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differing += !(ours.at(x, y) == theirs.at(x, y));
        EXPECT_EQ(differing, 0);
    }
}

TEST(WebpReader, CutOrForeignFilesAreRefused) {
    fixtures::TempDir dir;
    const std::vector<uint8_t> good = encodeWebp(Kind::Lossless, kW, kH, stickerTexel);
    // Keeps the fixed cuts below, at most 30 bytes, truly shorter than the file.
    ASSERT_GT(good.size(), 64u);
    // Each case overwrites the same file and must fail both in the reader itself and in the app's
    // loader.
    auto refused = [&](const char* what, const std::vector<uint8_t>& bytes) {
        const std::string file = dir.file("hostile.png");
        writeBytes(file, bytes);
        Surface s(readWebp(file, kLimit));
        EXPECT_EQ(s.s, nullptr) << what;
        EXPECT_FALSE(decodePictureFile(file)) << what;
    };
    // 12 bytes are the whole RIFF header, 20 add the first chunk's header, and the last cut lacks
    // a single byte.
    for (const size_t keep : {size_t{4}, size_t{12}, size_t{20}, size_t{30}, good.size() / 2, good.size() - 1})
        refused(("cut to " + std::to_string(keep) + " bytes").c_str(),
                {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep)});
    std::vector<uint8_t> foreign = good;
    foreign.resize(std::max(foreign.size(), size_t{12}));
    const std::array<uint8_t, 4> wave{'W', 'A', 'V', 'E'};
    // Bytes 8 to 11 name the kind of RIFF file; the rest stays as in the good file.
    std::copy(wave.begin(), wave.end(), foreign.begin() + 8);
    refused("a RIFF file of another kind", foreign);
    EXPECT_FALSE(looksLikeWebp(foreign.data(), foreign.size()));
    int w = 0, h = 0;
    EXPECT_FALSE(readWebpSize(foreign.data(), foreign.size(), w, h));
    std::vector<uint8_t> longer = good;
    uint32_t riffSize = 0;  // little-endian, as RIFF sizes are
    // Starts at the highest byte, 7, and shifts down to byte 4, so the bytes 10 02 00 00 in hex
    // become 0x0210.
    for (int i = 3; i >= 0; --i) riffSize = riffSize << 8 | longer[4 + i];
    riffSize += 16;  // 16 more bytes than follow
    for (int i = 0; i < 4; ++i) longer[4 + i] = uint8_t(riffSize >> (8 * i));
    refused("shorter than its header says", longer);
}

TEST(WebpReader, PicturesOverTheLimitAreRefused) {
    fixtures::TempDir dir;
    const std::string file = dir.file("small.webp");
    writeBytes(file, encodeWebp(Kind::Lossless, 40, 30, stickerTexel));
    // The limit counts pixels and is inclusive: 1200 pixels fail at 1199 and pass at 1200.
    EXPECT_EQ(readWebp(file, 40 * 30 - 1), nullptr);
    Surface fits(readWebp(file, 40 * 30));
    EXPECT_NE(fits.s, nullptr);
}

TEST(WebpReader, FoldersAndPipesAreNotWaitedOn) {
    fixtures::TempDir dir;
    std::filesystem::create_directory(dir.file("folder.webp"));
    EXPECT_EQ(readWebp(dir.file("folder.webp"), kLimit), nullptr);
    // Opening a pipe for reading normally blocks until someone writes to it, and nobody does here,
    // so a reader that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(dir.file("pipe.webp").c_str(), 0600), 0);
    EXPECT_EQ(readWebp(dir.file("pipe.webp"), kLimit), nullptr);
    EXPECT_EQ(readWebp(dir.file("missing.webp"), kLimit), nullptr);
}

}  // namespace
