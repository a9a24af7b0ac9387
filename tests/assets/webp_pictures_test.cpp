// The app's pictures that assetgen wrote as lossless WebP under their PNG names: each is a
// whole file (its RIFF size is its length), the app's loader knows it by its first bytes
// and gives the size its header says, with the pixels SDL_image reads from it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/image/webp_reader.h"
#include "engine/render/texture.h"
#include "engine/render_fixtures.h"

namespace fs = std::filesystem;

namespace {

// Whether the texture's pixels are the picture's, row by row.
bool samePixels(const SDL_Surface& ours, const fixtures::Picture& theirs) {
    if (ours.w != theirs.width() || ours.h != theirs.height()) return false;
    for (int y = 0; y < ours.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(ours.pixels) + static_cast<ptrdiff_t>(y) * ours.pitch;
        for (int x = 0; x < ours.w; ++x)
            if (!(fixtures::Rgba{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]} == theirs.at(x, y)))
                return false;
    }
    return true;
}

TEST(WebpPictures, EveryOneIsWholeAndReadsAsItsHeaderSays) {
    int pictures = 0;
    int stickersAndClothes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TIDEWISP_TEST_ASSETS)) {
        if (!entry.is_regular_file()) continue;
        const std::string file = entry.path().string();
        uint8_t head[32] = {};
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(head), sizeof head);
        const auto got = static_cast<size_t>(in.gcount());
        if (!eng::looksLikeWebp(head, got)) continue;
        ++pictures;
        stickersAndClothes +=
            file.find("/additionals/") != std::string::npos || file.find("/items/") != std::string::npos;
        EXPECT_EQ(entry.path().extension(), ".png") << file << ": the app asks for PNG names";
        const uint32_t riffSize =
            uint32_t{head[4]} | uint32_t{head[5]} << 8 | uint32_t{head[6]} << 16 | uint32_t{head[7]} << 24;
        EXPECT_EQ(riffSize + 8u, entry.file_size()) << file;
        int w = 0, h = 0;
        ASSERT_TRUE(eng::readPictureSize(file, w, h)) << file;
        const eng::TexturePtr loaded = eng::decodePictureFile(file);
        ASSERT_TRUE(loaded && loaded->surface()) << file;
        EXPECT_EQ(loaded->width(), w) << file;
        EXPECT_EQ(loaded->height(), h) << file;
        const fixtures::Picture theirs(file);  // through SDL_image
        ASSERT_TRUE(theirs.ok()) << file;
        EXPECT_TRUE(samePixels(*loaded->surface(), theirs)) << file;
    }
    EXPECT_GT(stickersAndClothes, 100) << "stickers and clothes are WebP where that is much smaller";
    EXPECT_GT(pictures, stickersAndClothes);
}

}  // namespace
