#include <gtest/gtest.h>
#include "case_name.h"

#include "engine/render/raster/filter_levels.h"
#include "engine/render/texture.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;

TEST(TextureCache, CachedLoadsShareOneDecode) {
    fixtures::TempDir dir;
    ASSERT_TRUE(fixtures::writeSolid(dir.file("a.png"), 7, 5, Rgba{10, 20, 30, 255}));
    TextureCache cache;
    TexturePtr first = cache.load(dir.file("a.png"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 7);
    EXPECT_EQ(first->height(), 5);
    EXPECT_EQ(cache.load(dir.file("a.png")), first);
    EXPECT_EQ(cache.decodeCount(), 1u);
    EXPECT_EQ(cache.size(), 1u);

    TexturePtr oneOff = cache.load(dir.file("a.png"), false);
    ASSERT_NE(oneOff, nullptr);
    EXPECT_NE(oneOff, first);
    EXPECT_EQ(cache.decodeCount(), 2u);
    EXPECT_EQ(cache.size(), 1u);

    cache.clear();
    EXPECT_NE(cache.load(dir.file("a.png")), first);
    EXPECT_EQ(cache.decodeCount(), 3u);
}

TEST(TextureCache, DecodesToRgbaWithAlpha) {
    fixtures::TempDir dir;
    ASSERT_TRUE(fixtures::writePicture(dir.file("p.png"), 4, 2, [](int x, int y) {
        return Rgba{uint8_t(x * 60), uint8_t(y * 200), 7, uint8_t(x == 3 ? 0 : 128)};
    }));
    TextureCache cache;
    TexturePtr t = cache.load(dir.file("p.png"));
    ASSERT_NE(t, nullptr);
    SDL_Surface* s = t->surface();
    ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + 1 * s->pitch + 2 * 4;
    EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), (Rgba{120, 200, 7, 128}));
    EXPECT_EQ(static_cast<const uint8_t*>(s->pixels)[3 * 4 + 3], 0);
}

TEST(TextureCache, OversizedPicturesAreRefusedBeforeDecoding) {
    fixtures::TempDir dir;
    fixtures::writePngHeaderOnly(dir.file("huge.png"), 9000, 8000);    // 72 megapixels
    fixtures::writeJpegHeaderOnly(dir.file("huge.jpg"), 10000, 6500);  // 65 megapixels
    TextureCache cache;
    EXPECT_EQ(cache.load(dir.file("huge.png")), nullptr);
    EXPECT_EQ(cache.load(dir.file("huge.jpg")), nullptr);
    EXPECT_EQ(cache.decodeCount(), 0u);
    EXPECT_EQ(cache.size(), 0u);
}

TEST(TextureCache, MissingAndBrokenFilesGiveNothing) {
    fixtures::TempDir dir;
    fixtures::writePngHeaderOnly(dir.file("truncated.png"), 20, 20);  // header, no pixel data
    { std::ofstream(dir.file("junk.png")) << "not a picture"; }
    TextureCache cache;
    EXPECT_EQ(cache.load(dir.file("missing.png")), nullptr);
    EXPECT_EQ(cache.load(dir.file("truncated.png")), nullptr);
    EXPECT_EQ(cache.load(dir.file("junk.png")), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

struct SizeCase {
    const char* name;
    int w, h;
};

class PictureSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSize, ReadFromTheHeader) {
    fixtures::TempDir dir;
    const SizeCase& c = GetParam();
    ASSERT_TRUE(fixtures::writeSolid(dir.file(c.name), c.w, c.h, Rgba{50, 60, 70, 255}));
    int w = 0, h = 0;
    ASSERT_TRUE(readPictureSize(dir.file(c.name), w, h));
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
}

INSTANTIATE_TEST_SUITE_P(Texture, PictureSize,
                         ::testing::Values(SizeCase{"a.png", 13, 7}, SizeCase{"b.jpg", 33, 21},
                                           SizeCase{"c.jpg", 640, 1}),
                         [](const auto& testCase) { return test_names::caseName({testCase.param.name}); });

TEST(PictureSizeHeader, DeclaredSizesAndUnknownFiles) {
    fixtures::TempDir dir;
    fixtures::writePngHeaderOnly(dir.file("h.png"), 70000, 3);
    fixtures::writeJpegHeaderOnly(dir.file("h.jpg"), 65000, 2);
    { std::ofstream(dir.file("t.txt")) << "hello"; }
    int w = 0, h = 0;
    ASSERT_TRUE(readPictureSize(dir.file("h.png"), w, h));
    EXPECT_EQ(w, 70000);
    EXPECT_EQ(h, 3);
    ASSERT_TRUE(readPictureSize(dir.file("h.jpg"), w, h));
    EXPECT_EQ(w, 65000);
    EXPECT_EQ(h, 2);
    EXPECT_FALSE(readPictureSize(dir.file("t.txt"), w, h));
    EXPECT_FALSE(readPictureSize(dir.file("none.png"), w, h));
}

// Beyond its budget the cache lets go of pictures nothing else holds, the least recently
// used first; a held picture stays whatever the budget, and a picture let go is decoded
// again when it is asked for.
TEST(TextureCache, BeyondItsBudgetIdlePicturesGoLeastRecentlyUsedFirst) {
    fixtures::TempDir dir;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        ASSERT_TRUE(fixtures::writeSolid(dir.file(name), 16, 16, Rgba{1, 2, 3, 255}));
    TextureCache cache;
    const size_t one = cache.load(dir.file("a.png"))->bytes();
    EXPECT_EQ(one, 16u * 16 * 4);
    cache.setBudget(3 * one);
    TexturePtr held = cache.load(dir.file("b.png"));  // on a screen
    cache.load(dir.file("c.png"));
    cache.load(dir.file("a.png"));  // used again: now the newest idle one
    EXPECT_EQ(cache.decodeCount(), 3u);
    cache.load(dir.file("d.png"));  // over budget: c goes, not the held b
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.bytes(), 3 * one);
    const size_t before = cache.decodeCount();
    EXPECT_EQ(cache.load(dir.file("b.png")), held) << "a held picture is never let go";
    cache.load(dir.file("a.png"));
    cache.load(dir.file("d.png"));
    EXPECT_EQ(cache.decodeCount(), before) << "a, b and d still cached";
    cache.load(dir.file("c.png"));
    EXPECT_EQ(cache.decodeCount(), before + 1) << "c was let go: decoded again";

    cache.setBudget(0);
    EXPECT_EQ(cache.size(), 1u) << "only the held picture stays";
    EXPECT_EQ(cache.bytes(), one);
    held.reset();
    cache.setBudget(0);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

// What a picture's filtered drawing made of it (its smaller levels, a premultiplied copy)
// counts against the budget like its pixels, so drawn pictures are let go in time.
TEST(TextureCache, FilterLevelsMadeWhenDrawnCountInTheBudget) {
    fixtures::TempDir dir;
    for (const char* name : {"a.png", "b.png"})
        ASSERT_TRUE(fixtures::writeSolid(dir.file(name), 64, 64, Rgba{1, 2, 3, 128}));
    TextureCache cache;
    const size_t one = cache.load(dir.file("a.png"))->bytes();
    cache.setBudget(2 * one + one / 8);                      // room for both pictures, not for a's levels too
    cache.load(dir.file("a.png"))->filterLevels().level(2);  // drawn at a quarter of its size
    EXPECT_GT(cache.bytes(), one) << "the levels are counted";
    cache.load(dir.file("b.png"));
    EXPECT_EQ(cache.size(), 1u) << "a, the least recently used, went to keep within the budget";
    EXPECT_LE(cache.bytes(), cache.budget());
}

// A cached picture's filter levels go once it has not been drawn for kKeepLevelsFrames
// frames, held or not (a screen may keep a picture out of sight for long); its pixels
// stay, and drawing it again makes the levels anew.
TEST(TextureCache, FilterLevelsOfPicturesNotDrawnForAWhileAreLetGo) {
    fixtures::TempDir dir;
    for (const char* name : {"drawn.png", "aside.png"})
        ASSERT_TRUE(fixtures::writeSolid(dir.file(name), 64, 64, Rgba{1, 2, 3, 128}));
    TextureCache cache;
    TexturePtr drawn = cache.load(dir.file("drawn.png")), aside = cache.load(dir.file("aside.png"));
    const size_t pixels = drawn->bytes();
    auto draw = [](const TexturePtr& t) {
        t->markUsed();
        t->filterLevels().level(1);
    };
    draw(drawn);
    draw(aside);
    cache.endFrame();
    ASSERT_GT(aside->bytes(), pixels);
    for (size_t frame = 1; frame < kKeepLevelsFrames; ++frame) {
        draw(drawn);
        cache.endFrame();
    }
    EXPECT_GT(aside->bytes(), pixels) << "undrawn for fewer frames than kept";
    draw(drawn);
    cache.endFrame();
    EXPECT_EQ(aside->bytes(), pixels) << "only its pixels are left";
    EXPECT_GT(drawn->bytes(), pixels) << "drawn every frame: kept";
    EXPECT_EQ(cache.bytes(), drawn->bytes() + pixels);
    draw(aside);
    EXPECT_EQ(aside->filterLevels().level(1).w, 32) << "made again when drawn";
    EXPECT_GT(aside->bytes(), pixels);
}
