/*
 * Checks which picture file the display picks at a given pixel density, and what its factory
 * methods return. The fixture writes small solid pictures into a temporary folder and builds a
 * Display whose density is set by hand. The parameterized cases ask resolveVariant directly. The
 * later tests create images, shapes, sprites and lines, then look at the nodes they get and at the
 * stage that holds them.
 */
#include <gtest/gtest.h>
#include "case_name.h"

#include "engine/display/display.h"
#include "render_fixtures.h"

using namespace eng;
using fixtures::Rgba;

namespace {

// hat: plain, @2x and @4x; shoe: plain only; bag: plain and @4x.
class VariantFolder : public ::testing::Test {
protected:
    // The hat sizes grow with the suffix, 10x6, 20x12 and 40x24, so a texture's width tells which
    // file was loaded. A failed write is fatal here, and GoogleTest then skips the test body.
    void SetUp() override {
        std::filesystem::create_directories(dir.file("pics"));
        ASSERT_TRUE(fixtures::writeSolid(dir.file("pics/hat.png"), 10, 6, Rgba{255, 0, 0, 255}));
        ASSERT_TRUE(fixtures::writeSolid(dir.file("pics/hat@2x.png"), 20, 12, Rgba{0, 255, 0, 255}));
        ASSERT_TRUE(fixtures::writeSolid(dir.file("pics/hat@4x.png"), 40, 24, Rgba{0, 0, 255, 255}));
        ASSERT_TRUE(fixtures::writeSolid(dir.file("pics/shoe.png"), 8, 8, Rgba{1, 2, 3, 255}));
        ASSERT_TRUE(fixtures::writeSolid(dir.file("pics/bag.png"), 8, 8, Rgba{1, 2, 3, 255}));
        ASSERT_TRUE(fixtures::writeSolid(dir.file("pics/bag@4x.png"), 32, 32, Rgba{1, 2, 3, 255}));
    }
    Display display(double ppu) {
        // The casts drop part pixels: 480 * 1.49 is 715.2, and 715 pixels over 480 units is about
        // 1.4896. That is why the density is set again below.
        ContentMetrics m = letterbox(480.0, 320.0, static_cast<int>(480 * ppu), static_cast<int>(320 * ppu));
        m.pixelsPerUnit = ppu;  // exactly at the thresholds
        return Display(m, cache, dir.path(), dir.file("docs"));
    }
    fixtures::TempDir dir;
    TextureCache cache;
};

// expectedFile is relative to the temporary folder; the test puts the folder in front.
struct VariantCase {
    double ppu;
    const char* path;
    const char* expectedFile;
};

class VariantRule : public VariantFolder, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(VariantRule, SuffixByDensityWithPlainFallback) {
    const VariantCase& c = GetParam();
    Display d = display(c.ppu);
    EXPECT_EQ(d.resolveVariant(c.path), dir.file(c.expectedFile));
}

// The hat rows sit on both sides of each switch: 1.49 stays plain and 1.5 takes @2x, 2.99 keeps
// @2x and 3.0 takes @4x.
INSTANTIATE_TEST_SUITE_P(
    Display, VariantRule,
    ::testing::Values(
        VariantCase{1.0, "pics/hat.png", "pics/hat.png"}, VariantCase{1.49, "pics/hat.png", "pics/hat.png"},
        VariantCase{1.5, "pics/hat.png", "pics/hat@2x.png"}, VariantCase{2.99, "pics/hat.png", "pics/hat@2x.png"},
        VariantCase{3.0, "pics/hat.png", "pics/hat@4x.png"}, VariantCase{4.2667, "pics/hat.png", "pics/hat@4x.png"},
        VariantCase{4.2667, "pics/shoe.png", "pics/shoe.png"},  // no variant at all
        VariantCase{2.0, "pics/bag.png", "pics/bag.png"},       // @2x missing: plain, not @4x
        VariantCase{3.375, "pics/bag.png", "pics/bag@4x.png"}),
    [](const auto& testCase) {
        // GoogleTest needs unique case names. Density alone would not do, since 4.2667 occurs with
        // both hat and shoe.
        return test_names::caseName({"Scale" + test_names::number(testCase.param.ppu), testCase.param.path});
    });

}  // namespace

TEST_F(VariantFolder, ImageRectTakesTheVariantAndTheGivenSize) {
    Display d = display(3.375);
    ImagePtr img = d.newImageRect(nullptr, "pics/hat.png", 10, 6);
    ASSERT_NE(img, nullptr);
    // imagePath keeps the name asked for, while resolvedFile holds the variant picked for 3.375.
    EXPECT_EQ(img->imagePath, "pics/hat.png");
    EXPECT_EQ(img->resolvedFile, dir.file("pics/hat@4x.png"));
    EXPECT_EQ(img->texture->width(), 40);
    EXPECT_DOUBLE_EQ(img->width, 10);
    EXPECT_DOUBLE_EQ(img->height, 6);
    EXPECT_EQ(img->parent(), d.stagePtr().get());
}

// No size is passed, so the node takes the plain file's 10x6 pixels as units, even at a density
// where newImageRect picks @4x.
TEST_F(VariantFolder, OwnSizeImageUsesThePlainFileAtOneUnitPerPixel) {
    Display d = display(3.375);
    auto g = d.newGroup(nullptr);
    ImagePtr img = d.newImage(g.get(), "pics/hat.png");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->resolvedFile, dir.file("pics/hat.png"));
    EXPECT_DOUBLE_EQ(img->width, 10);
    EXPECT_DOUBLE_EQ(img->height, 6);
    EXPECT_EQ(img->parent(), g.get());
}

TEST_F(VariantFolder, MissingPicturesGiveNothing) {
    Display d = display(2);
    size_t before = d.stage().numChildren();
    EXPECT_EQ(d.newImage(nullptr, "pics/none.png"), nullptr);
    EXPECT_EQ(d.newImageRect(nullptr, "pics/none.png", 5, 5), nullptr);
    // shoe.png exists among the assets, but this lookup goes to the docs folder, where the fixture
    // writes nothing.
    EXPECT_EQ(d.newImage(nullptr, "pics/shoe.png", {BaseDir::Documents}), nullptr);
    EXPECT_EQ(d.stage().numChildren(), before);
}

TEST_F(VariantFolder, StageStartsWithTheScreensLayer) {
    Display d = display(1);
    ASSERT_EQ(d.stage().numChildren(), 1u);
    EXPECT_EQ(d.stage().child(0), d.screensLayer());
    auto r = d.newRect(nullptr, 1, 2, 3, 4);
    EXPECT_EQ(d.stage().indexOf(r.get()), 1);  // above every screen
    // Neither file exists: resolve joins folder and name without needing the file.
    EXPECT_EQ(d.resolve("a/b.png"), dir.file("a/b.png"));
    EXPECT_EQ(d.resolve("x.png", BaseDir::Documents), dir.file("docs/x.png"));
}

TEST_F(VariantFolder, SpriteAndLineFactories) {
    Display d = display(1);
    TexturePtr sheet = d.loadTexture("pics/bag@4x.png");
    ASSERT_NE(sheet, nullptr);
    // The 32x32 sheet holds exactly four 16x16 frames, which the sequence numbers from 1.
    SpritePtr s = d.newSprite(nullptr, sheet, 16, 16, 4, {{"spin", {1, 2, 3, 4}, 400, 0}});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->imagePath, "pics/bag@4x.png");
    EXPECT_EQ(s->sequence, "spin");
    EXPECT_DOUBLE_EQ(s->width, 16);
    EXPECT_EQ(d.newSprite(nullptr, nullptr, 16, 16, 4, {}), nullptr);

    LinePtr l = d.newLine(nullptr, 10, 20, 40, 0);
    EXPECT_DOUBLE_EQ(l->x, 10);
    EXPECT_DOUBLE_EQ(l->y, 20);
    ASSERT_EQ(l->points.size(), 2u);
    // Points are relative to the line's start: 40 - 10 = 30 and 0 - 20 = -20.
    EXPECT_DOUBLE_EQ(l->points[1].x, 30);
    EXPECT_DOUBLE_EQ(l->points[1].y, -20);
}
