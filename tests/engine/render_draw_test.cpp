/*
 * Builds small display trees, takes a screenshot of each and compares chosen points with the
 * colours they should have. The helper `at` reads a point in content units, while the picture's
 * own `at` counts pixels, two to a unit at the starting size. Rects, images and containers are
 * placed by their centre, so a 20-unit rect at 30 spans 20..40, and many probes lie just inside or
 * outside such edges. A screenshot holds the tree as it was when taken, so a test that changes the
 * tree takes another.
 */
#include <gtest/gtest.h>

#include <memory>

#include "render_scene.h"

using namespace eng;
using fixtures::Rgba;
using namespace fixtures::colours;
using DrawTest = fixtures::DrawScene;

namespace {

// The colours follow the screen, not the picture. The plain case shows the picture's own layout,
// red and green over blue and white; the other cases move these around.
struct PlacementCase {
    const char* name;
    double rotation, xScale, yScale;
    Rgba topLeft, topRight, bottomLeft, bottomRight;  // what each screen quadrant shows
};

class ImagePlacement : public DrawTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ImagePlacement, QuadrantsFollowTheTransform) {
    const PlacementCase& c = GetParam();
    ImagePtr img = display.newImageRect(nullptr, "quads.png", 20, 20);
    ASSERT_NE(img, nullptr);
    img->x = 50;
    img->y = 40;
    img->rotation = c.rotation;
    img->xScale = c.xScale;
    img->yScale = c.yScale;
    auto p = shot();
    ASSERT_TRUE(p->ok());
    ASSERT_EQ(p->width(), 200);
    EXPECT_EQ(at(*p, 45, 35), c.topLeft);
    EXPECT_EQ(at(*p, 55, 35), c.topRight);
    EXPECT_EQ(at(*p, 45, 45), c.bottomLeft);
    EXPECT_EQ(at(*p, 55, 45), c.bottomRight);
    // Just outside the picture (it spans 40..60 × 30..50): the background.
    EXPECT_EQ(at(*p, 38, 40), kBlack);
    EXPECT_EQ(at(*p, 62, 40), kBlack);
    EXPECT_EQ(at(*p, 50, 28), kBlack);
    EXPECT_EQ(at(*p, 50, 52), kBlack);
}

// Scale applies before rotation. Mirroring gives green, red over white, blue, and a clockwise
// quarter turn then brings white to the top left and green to the top right. Turning first would
// give red, blue over green, white.
INSTANTIATE_TEST_SUITE_P(Render, ImagePlacement,
                         ::testing::Values(PlacementCase{"plain", 0, 1, 1, kRed, kGreen, kBlue, kWhite},
                                           PlacementCase{"quarterTurn", 90, 1, 1, kBlue, kRed, kWhite,
                                                         kGreen},  // clockwise
                                           PlacementCase{"halfTurn", 180, 1, 1, kWhite, kBlue, kGreen, kRed},
                                           PlacementCase{"mirrored", 0, -1, 1, kGreen, kRed, kWhite, kBlue},
                                           PlacementCase{"flipped", 0, 1, -1, kBlue, kWhite, kRed, kGreen},
                                           PlacementCase{"mirroredAndTurned", 90, -1, 1, kWhite, kGreen, kBlue,
                                                         kRed}),  // mirrored, then turned
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DrawTest, OwnSizeImageAndGroupOffset) {
    auto g = display.newGroup(nullptr);
    g->x = 30;
    g->y = 20;
    g->xScale = g->yScale = 2.5;  // the 4-pixel picture becomes 10 units wide
    ImagePtr img = display.newImage(g.get(), "quads.png");
    ASSERT_NE(img, nullptr);
    auto p = shot();
    // The picture spans 25..35 × 15..25 around the group's origin: 4 units × 2.5, since no size is
    // given.
    EXPECT_EQ(at(*p, 26, 16), kRed);
    EXPECT_EQ(at(*p, 34, 24), kWhite);
    EXPECT_EQ(at(*p, 36, 20), kBlack);
}

TEST_F(DrawTest, AlphaMultipliesDownTheTree) {
    auto outer = display.newGroup(nullptr);
    auto inner = display.newGroup(outer.get());
    auto r = display.newRect(inner.get(), 50, 50, 40, 40);
    outer->alpha = 0.5;
    r->alpha = 0.5;
    auto hidden = display.newRect(nullptr, 10, 10, 10, 10);
    hidden->visible = false;
    auto p = shot();
    Rgba c = at(*p, 50, 50);
    // White × 0.5 × 0.5 over black is 63.75; the group between the two faded objects keeps its
    // full alpha.
    EXPECT_TRUE(fixtures::near(c, Rgba{64, 64, 64, 255}, 2)) << c;
    EXPECT_EQ(at(*p, 10, 10), kBlack);
    inner->visible = false;  // a hidden group hides its subtree
    EXPECT_EQ(at(*shot(), 50, 50), kBlack);
}

TEST_F(DrawTest, BackgroundScreensLayerThenTheRest) {
    display.background = {0, 0, 1, 1};
    auto onScreen = display.newRect(display.screensLayer().get(), 30, 50, 20, 20);
    onScreen->fill = {1, 0, 0, 1};
    auto above = display.newRect(nullptr, 40, 50, 20, 20);  // over every screen
    above->fill = {0, 1, 0, 1};
    auto p = shot();
    EXPECT_EQ(at(*p, 25, 50), kRed);
    // Both rects cover this point (20..40 and 30..50), so it shows which one is painted later.
    EXPECT_EQ(at(*p, 35, 50), kGreen);
    EXPECT_EQ(at(*p, 80, 80), kBlue);
}

TEST_F(DrawTest, ContainersClipNestedAndTurned) {
    auto box = display.newContainer(nullptr, 40, 40);  // 30..70
    box->x = 50;
    box->y = 50;
    // Larger than the clip (0..100 against 30..70), so that a missing clip would paint the black
    // points probed below.
    auto fill = display.newRect(box.get(), 0, 0, 100, 100);
    fill->fill = {1, 0, 0, 1};
    auto inner = display.newContainer(box.get(), 20, 100);  // 40..60 across, cut to 30..70 down
    inner->x = 0;
    auto innerFill = display.newRect(inner.get(), 0, 0, 100, 100);
    innerFill->fill = {0, 1, 0, 1};
    auto p = shot();
    EXPECT_EQ(at(*p, 33, 50), kRed);
    EXPECT_EQ(at(*p, 50, 32), kGreen);
    EXPECT_EQ(at(*p, 50, 28), kBlack);  // the outer clip wins
    EXPECT_EQ(at(*p, 28, 50), kBlack);
    EXPECT_EQ(at(*p, 72, 50), kBlack);

    // A turned container clips to its axis-aligned bounds: 45° of a 40-square is ±28.3.
    box->rotation = 45;
    // The inner clip turns too and its bounds grow to ±42.4, past the outer ±28.3, so its green
    // would cover the red probed here.
    inner->visible = false;
    auto q = shot();
    EXPECT_EQ(at(*q, 23, 50), kRed);
    EXPECT_EQ(at(*q, 21, 50), kBlack);
}

TEST_F(DrawTest, ShapesWithFillAndStroke) {
    auto r = display.newRect(nullptr, 30, 30, 20, 20);  // 20..40
    r->fill = {0, 0, 1, 1};
    r->stroke = {1, 1, 1, 1};
    r->strokeWidth = 4;  // 18..22 and 38..42
    auto c = display.newCircle(nullptr, 70, 70, 10);
    c->fill = {1, 0, 0, 1};
    auto l = display.newLine(nullptr, 10, 80, 40, 80);
    // Covers y 79..81, half the width on each side; the probes at y = 82 and x = 44 lie past its
    // side and its end.
    l->strokeWidth = 2;
    l->stroke = {0, 1, 0, 1};
    auto p = shot();
    EXPECT_EQ(at(*p, 30, 30), kBlue);
    EXPECT_EQ(at(*p, 19, 30), kWhite);
    EXPECT_EQ(at(*p, 41, 30), kWhite);
    EXPECT_EQ(at(*p, 30, 21), kWhite);
    EXPECT_EQ(at(*p, 16, 30), kBlack);
    EXPECT_EQ(at(*p, 70, 70), kRed);
    EXPECT_EQ(at(*p, 76, 76), kRed);    // inside (8.5 from the centre)
    EXPECT_EQ(at(*p, 78, 78), kBlack);  // outside (11.3)
    EXPECT_EQ(at(*p, 25, 80), kGreen);
    EXPECT_EQ(at(*p, 25, 82), kBlack);
    EXPECT_EQ(at(*p, 44, 80), kBlack);
}

TEST_F(DrawTest, SpriteShowsTheFrameOfTheClock) {
    // Sheet 2 × 2 frames of 5 pixels: 1 red, 2 green (top row), 3 blue, 4 white.
    fixtures::writePicture(dir.file("sheet.png"), 10, 10,
                           [](int x, int y) { return x < 5 ? (y < 5 ? kRed : kBlue) : (y < 5 ? kGreen : kWhite); });
    TexturePtr sheet = display.loadTexture("sheet.png");
    ASSERT_NE(sheet, nullptr);
    SpritePtr s = display.newSprite(nullptr, sheet, 5, 5, 4, {{"all", {1, 2, 3, 4}, 400, 0}});
    s->x = s->y = 50;
    s->xScale = s->yScale = 4;
    s->play(1000);
    // Four frames in 400 ms are 100 ms each. Started at 1000, time 1150 is 150 ms in and shows
    // frame 2; at 1400 the run starts over.
    const std::pair<double, Rgba> expected[] = {
        {1000, kRed}, {1150, kGreen}, {1250, kBlue}, {1399, kWhite}, {1400, kRed}};
    for (auto [now, colour] : expected) EXPECT_EQ(at(*shot(now), 50, 50), colour) << now;
}

TEST_F(DrawTest, TextDrawsInsideItsBox) {
    display.background = {1, 1, 1, 1};
    TextPtr t = display.newText(nullptr, "Hello", 50, 50, 60, 20, "", 12);
    ASSERT_NE(t, nullptr);
    t->color = {0, 0, 0, 1};
    auto p = shot();
    int dark = 0, darkOutside = 0;
    for (int y = 0; y < p->height(); ++y)
        for (int x = 0; x < p->width(); ++x) {
            // Dark means a red channel below half, so faint pixels are not counted, inside the box
            // or out.
            if (p->at(x, y).r >= 128) continue;
            bool inBox = x >= 40 && x < 160 && y >= 80 && y < 120;
            (inBox ? dark : darkOutside)++;
        }
    // Without this a text that draws nothing would pass the check below.
    EXPECT_GT(dark, 50);
    EXPECT_EQ(darkOutside, 0);

    // Without a box the text is sized to what it sets, in content units.
    TextPtr sized = display.newText(nullptr, "Hello", 50, 50, 0, 0, "fonts/missing.ttf", 12);
    EXPECT_GT(sized->width, 10);
    EXPECT_LT(sized->width, 60);
    EXPECT_GT(sized->height, 8);
    EXPECT_LT(sized->height, 24);
}

}  // namespace

// A new screen size gives the renderer a new, empty frame: the first frame drawn into it is
// drawn whole, whether the size changed or not (frames are painted only where they changed).
TEST_F(DrawTest, NewMetricsDrawTheWholeFrameAgain) {
    auto rect = display.newRect(nullptr, 30, 30, 20, 20);
    rect->fill = {1, 0, 0, 1};
    for (const int side : {200, 200, 300}) {
        SCOPED_TRACE(side);
        // Leaves a finished frame behind for an unchanged tree, so a renderer that painted only
        // changes would have nothing to draw after the switch.
        renderer->drawFrame(display, 0);
        metrics = letterbox(100, 100, side, side);
        display.setMetrics(metrics);
        renderer->setMetrics(metrics);
        auto p = shot();
        ASSERT_EQ(p->width(), side);
        // Divides evenly (2, 2 and 3), so the probes stay on the same content points: at side 300
        // the rect spans 60..120 and is read at 90.
        const int perUnit = side / 100;
        EXPECT_EQ(p->at(30 * perUnit, 30 * perUnit), kRed);
        EXPECT_EQ(p->at(80 * perUnit, 80 * perUnit), kBlack);
    }
}
