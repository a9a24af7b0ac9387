// The app's JPEG pictures read by the desktop's decoder (libjpeg-turbo) come out as
// SDL_image reads them (the browser build's decoder and the one used before); those
// under a .png name (assetgen's smaller opaque pictures) are known by their first bytes,
// by the app's picture loader too.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/image/jpeg_reader.h"
#include "engine/render/texture.h"

namespace fs = std::filesystem;

namespace {

// JPEG decoders may round the inverse transform and the colour upsampling differently by a
// level or two; on the desktop both sides are libjpeg-turbo at its default settings, and
// agree exactly.
constexpr int kLevelsApart = 2;

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

SurfacePtr viaSdlImage(const std::string& file) {
    SurfacePtr raw(IMG_Load(file.c_str()));
    return SurfacePtr(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
}

bool isJpeg(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[3] = {};
    return in.read(reinterpret_cast<char*>(head), 3) && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

int largestDifference(const SDL_Surface& a, const SDL_Surface& b) {
    int most = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* p = static_cast<const uint8_t*>(a.pixels) + y * a.pitch;
        const auto* q = static_cast<const uint8_t*>(b.pixels) + y * b.pitch;
        for (int i = 0; i < 4 * a.w; ++i) most = std::max(most, std::abs(p[i] - q[i]));
    }
    return most;
}

TEST(JpegPictures, EveryAssetReadsAsSdlImageReadsIt) {
    int pictures = 0;
    int named = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TIDEWISP_TEST_ASSETS)) {
        if (!entry.is_regular_file() || !isJpeg(entry.path())) continue;
        const std::string file = entry.path().string();
        named += entry.path().extension() == ".png";
        const eng::TexturePtr loaded = eng::decodePictureFile(file);
        ASSERT_TRUE(loaded) << file;
        SurfacePtr ours(eng::readJpeg(file, eng::kMaxPicturePixels)), theirs(viaSdlImage(file));
        ASSERT_TRUE(ours && theirs) << file;
        ASSERT_EQ(ours->w, theirs->w) << file;
        ASSERT_EQ(ours->h, theirs->h) << file;
        EXPECT_LE(largestDifference(*ours, *theirs), kLevelsApart) << file;
        EXPECT_EQ(loaded->width(), ours->w) << file;
        EXPECT_EQ(loaded->height(), ours->h) << file;
        ++pictures;
    }
    EXPECT_GT(named, 0) << "the intro's full-screen frames are JPEG where that is much smaller";
    EXPECT_GT(pictures, 10) << "the scenes and backgrounds are JPEG";
}

}  // namespace
