// The app's JPEG pictures read by the desktop's decoder (libjpeg-turbo) come out as
// SDL_image reads them (the browser build's decoder and the one used before).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
    for (const auto& entry : fs::recursive_directory_iterator(TIDEWISP_TEST_ASSETS)) {
        if (entry.path().extension() != ".jpg") continue;
        const std::string file = entry.path().string();
        SurfacePtr ours(eng::readJpeg(file, eng::kMaxPicturePixels)), theirs(viaSdlImage(file));
        ASSERT_TRUE(ours && theirs) << file;
        ASSERT_EQ(ours->w, theirs->w) << file;
        ASSERT_EQ(ours->h, theirs->h) << file;
        EXPECT_LE(largestDifference(*ours, *theirs), kLevelsApart) << file;
        ++pictures;
    }
    EXPECT_GT(pictures, 10) << "the scenes and backgrounds are JPEG";
}

}  // namespace
