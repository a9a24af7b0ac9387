// Reading JPEG files into RGBA32: the desktop's decoder (libjpeg-turbo) gives the pixels
// the browser's (SDL_image) gives, and refuses every damaged, truncated or oversized file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/image/jpeg_decoders.h"
#include "engine/image/jpeg_reader.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;
using fixtures::Surface;

namespace {

constexpr long long kLimit = 64LL * 1000 * 1000;

std::vector<uint8_t> readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& file, const std::vector<uint8_t>& b) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Soft gradients and hard edges, as painted scenes have them.
Rgba sceneTexel(int x, int y) {
    bool stripe = (x / 9 + y / 7) % 2 == 0;
    return Rgba{uint8_t(x * 3), uint8_t(stripe ? 230 : 40), uint8_t(y * 2 + x), 255};
}

// Where the entropy-coded data starts: past the start-of-scan segment.
size_t scanData(const std::vector<uint8_t>& b) {
    for (size_t i = 0; i + 3 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xDA) return i + 2 + (size_t(b[i + 2]) << 8 | b[i + 3]);
    return 0;
}

// Where the frame header's fields start: past its marker and length.
size_t frameHeader(const std::vector<uint8_t>& b) {
    for (size_t i = 0; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xC0) return i + 4;
    return 0;
}

TEST(JpegReader, GivesTheBrowsersPixels) {
    fixtures::TempDir dir;
    const std::string file = dir.file("scene.jpg");
    ASSERT_TRUE(fixtures::writePicture(file, 67, 43, sceneTexel));
    const std::vector<uint8_t> bytes = readBytes(file);
    Surface ours(readJpeg(file, kLimit)), theirs(decodeJpegWithSdlImage(bytes.data(), bytes.size(), kLimit));
    ASSERT_TRUE(ours.s && theirs.s);
    ASSERT_EQ(ours.s->format->format, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(theirs.s->format->format, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(ours.s->w, 67);
    ASSERT_EQ(ours.s->h, 43);
    ASSERT_EQ(theirs.s->w, 67);
    ASSERT_EQ(theirs.s->h, 43);
    for (int y = 0; y < 43; ++y)
        for (int x = 0; x < 67; ++x) {
            ASSERT_EQ(ours.at(x, y), theirs.at(x, y)) << "at " << x << "," << y;
            ASSERT_EQ(ours.at(x, y).a, 255);
        }
}

TEST(JpegReader, DamagedAndTruncatedFilesAreRefused) {
    fixtures::TempDir dir;
    ASSERT_TRUE(fixtures::writePicture(dir.file("good.jpg"), 64, 48, sceneTexel));
    const std::vector<uint8_t> good = readBytes(dir.file("good.jpg"));
    const size_t scan = scanData(good), frame = frameHeader(good);
    ASSERT_GT(scan, 0u);
    ASSERT_GT(frame, 0u);
    ASSERT_GT(good.size(), scan + 64);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    auto changed = [&](const char* name, auto edit) {
        std::vector<uint8_t> b = good;
        edit(b);
        cases.push_back({name, b});
    };
    auto cut = [&](const char* name, size_t keep) {
        cases.push_back({name, {good.begin(), good.begin() + std::ptrdiff_t(keep)}});
    };
    cases.push_back({"empty", {}});
    cases.push_back({"text", {'h', 'e', 'l', 'l', 'o', '\n'}});
    cut("start of image only", 2);
    cut("headers only", scan);
    cut("cut inside the picture data", scan + (good.size() - scan) / 2);
    cut("no end of image", good.size() - 2);
    changed("a marker inside the picture data", [&](auto& b) {
        b[scan + 20] = 0xFF;
        b[scan + 21] = 0xD9;
    });
    changed("taller than its data", [&](auto& b) { b[frame + 1] = 0x02; });  // 48 -> 560 rows
    changed("zero high", [&](auto& b) { b[frame + 1] = b[frame + 2] = 0; });
    changed("no quantisation tables", [&](auto& b) {
        for (size_t i = 2; i + 1 < scan; ++i)
            if (b[i] == 0xFF && b[i + 1] == 0xDB) b[i + 1] = 0xEE;  // turned into an application segment
    });
    for (const Case& c : cases) {
        const std::string file = dir.file("hostile.jpg");
        writeBytes(file, c.bytes);
        Surface s(readJpeg(file, kLimit));
        EXPECT_EQ(s.s, nullptr) << c.name;
    }
}

TEST(JpegReader, PicturesOverTheLimitAreRefused) {
    fixtures::TempDir dir;
    fixtures::writeJpegHeaderOnly(dir.file("huge.jpg"), 10000, 6401);  // 64.01 megapixels, no data
    EXPECT_EQ(readJpeg(dir.file("huge.jpg"), kLimit), nullptr);
    ASSERT_TRUE(fixtures::writePicture(dir.file("small.jpg"), 40, 30, sceneTexel));
    EXPECT_EQ(readJpeg(dir.file("small.jpg"), 40 * 30 - 1), nullptr);
    Surface fits(readJpeg(dir.file("small.jpg"), 40 * 30));
    EXPECT_NE(fits.s, nullptr);
    // The browser's decoder keeps the same limit.
    const std::vector<uint8_t> small = readBytes(dir.file("small.jpg"));
    EXPECT_EQ(decodeJpegWithSdlImage(small.data(), small.size(), 40 * 30 - 1), nullptr);
    Surface fitsThere(decodeJpegWithSdlImage(small.data(), small.size(), 40 * 30));
    EXPECT_NE(fitsThere.s, nullptr);
}

TEST(JpegReader, FoldersAndPipesAreNotWaitedOn) {
    fixtures::TempDir dir;
    std::filesystem::create_directory(dir.file("folder.jpg"));
    EXPECT_EQ(readJpeg(dir.file("folder.jpg"), kLimit), nullptr);
    ASSERT_EQ(mkfifo(dir.file("pipe.jpg").c_str(), 0600), 0);
    EXPECT_EQ(readJpeg(dir.file("pipe.jpg"), kLimit), nullptr);
    EXPECT_EQ(readJpeg(dir.file("missing.jpg"), kLimit), nullptr);
}

}  // namespace
