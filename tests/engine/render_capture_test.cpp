/*
 * Captures single nodes of a display tree to a PNG, reads the file back and checks its size and
 * pixels. The fixture builds one small scene and a folder for the picture; its tests capture a
 * node of that scene or one they add, with or without the parts off screen. Picture pixels count
 * from the top left corner of the captured area, at two per content unit. The last test builds its
 * own display and renderer, because it needs a screen with bars.
 */
#include <gtest/gtest.h>

#include "render_scene.h"

using namespace eng;
using fixtures::Rgba;
using namespace fixtures::colours;

namespace {

// A group holding an opaque green rect mostly off the left edge (-30..10 × 40..60) and a
// half-transparent red one on screen (20..40 × 40..60), inside a faded parent group.
class CaptureScene : public fixtures::DrawScene {
protected:
    CaptureScene() {
        parent = display.newGroup(display.screensLayer().get());
        parent->alpha = 0.3;  // not part of a capture of the group below
        group = display.newGroup(parent.get());
        auto off = display.newRect(group.get(), -10, 50, 40, 20);
        off->fill = {0, 1, 0, 1};
        auto half = display.newRect(group.get(), 30, 50, 20, 20);
        half->fill = {1, 0, 0, 1};
        half->alpha = 0.5;
        std::filesystem::create_directories(dir.file("docs/Gallery"));
    }
    std::optional<CaptureResult> capture(const Node& n, Color bg, bool offscreen) {
        return renderer->capture(display, n, 0, file, bg, offscreen);
    }
    std::string file = dir.file("docs/Gallery/c.png");
    GroupPtr parent, group;
};

TEST_F(CaptureScene, KeepsOffscreenPartsOnATransparentBackground) {
    auto r = capture(*group, {0, 0, 0, 0}, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 140);  // -30..40 at two pixels per unit
    EXPECT_EQ(r->height, 40);
    fixtures::Picture p(file);
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.width(), 140);
    EXPECT_EQ(p.at(10, 20), kGreen);                                                       // at x = -25: off the screen
    EXPECT_EQ(p.at(90, 20), kClear);                                                       // between the rects
    // Pixel 125 is 125 / 2 - 30 = 32.5 units across, inside the red rect. Its own 0.5 gives alpha
    // 128; with the parent's 0.3 counted too it would be about 38.
    EXPECT_TRUE(fixtures::near(p.at(125, 20), Rgba{255, 0, 0, 128}, 1)) << p.at(125, 20);  // true red, half alpha
    // Needs the pngcheck tool on the path: a missing command also gives a non-zero status.
    EXPECT_EQ(std::system(("pngcheck -q " + file + " > /dev/null").c_str()), 0);
}

TEST_F(CaptureScene, OnScreenPartOnlyWhenAsked) {
    auto r = capture(*group, {0, 0, 0, 0}, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 80);  // 0..40
    EXPECT_EQ(r->height, 40);
    fixtures::Picture p(file);
    EXPECT_EQ(p.at(2, 20), kGreen);
}

TEST_F(CaptureScene, OwnAlphaAndBackgroundColourApply) {
    group->alpha = 0.5;
    auto r = capture(*group, {0, 0, 1, 1}, true);
    ASSERT_TRUE(r);
    fixtures::Picture p(file);
    // Half green over opaque blue: 255 × 0.5 is 127.5 for both channels, and the background makes
    // the alpha full.
    EXPECT_TRUE(fixtures::near(p.at(10, 20), Rgba{0, 128, 127, 255}, 2)) << p.at(10, 20);
    EXPECT_EQ(p.at(90, 20), kBlue);
}

TEST_F(CaptureScene, ContainerCapturesItsWholeClip) {
    auto frame = display.newContainer(nullptr, 30, 20);  // -10..20 × 20..40: partly off-screen
    frame->x = 5;
    frame->y = 30;
    auto inside = display.newRect(frame.get(), 0, 0, 200, 200);
    inside->fill = {1, 1, 1, 1};
    auto r = capture(*frame, {0, 0, 0, 0}, true);
    ASSERT_TRUE(r);
    // 30 × 20 units at two pixels each. The child is 200 units square, so a width taken from it
    // would be 400.
    EXPECT_EQ(r->width, 60);
    EXPECT_EQ(r->height, 40);
    fixtures::Picture p(file);
    EXPECT_EQ(p.at(0, 0), kWhite);
    EXPECT_EQ(p.at(59, 39), kWhite);
}

TEST_F(CaptureScene, NothingToCaptureWritesNothing) {
    auto empty = display.newGroup(nullptr);
    EXPECT_FALSE(capture(*empty, {0, 0, 0, 0}, true));
    auto away = display.newRect(nullptr, -50, -50, 10, 10);
    // The rect spans -55..-45, wholly off screen, and the last argument leaves off-screen parts
    // out.
    EXPECT_FALSE(capture(*away, {0, 0, 0, 0}, false));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(CaptureScene, CaptureLeavesTheScreenAsItWas) {
    display.background = {0, 0, 1, 1};
    // This point shows the red rect through the parent's fade over blue, so a leaked white
    // background or a changed alpha would alter it.
    Rgba before = at(*shot(), 30, 50);
    ASSERT_TRUE(capture(*group, {1, 1, 1, 1}, true));
    EXPECT_EQ(at(*shot(), 30, 50), before);
}

TEST(CaptureLetterbox, ScreenAreaIsTheDevicePixelSize) {
    // Content 100 × 100 on 240 × 200 pixels: two pixels per unit, 10 units of bar each side.
    fixtures::TempDir dir;
    TextureCache cache;
    ContentMetrics m = letterbox(100, 100, 240, 200);
    ASSERT_DOUBLE_EQ(m.screenOriginX, -10);
    Display display(m, cache, dir.path(), dir.path());
    auto view = display.newGroup(nullptr);
    // Spans -50..150 × -10..110, past the visible -10..110 × 0..100, so the captured size must
    // come from the screen and not from the rect.
    auto cover = display.newRect(view.get(), 50, 50, 200, 120);
    cover->fill = {1, 0, 0, 1};
    auto marker = display.newRect(view.get(), -5, 50, 2, 2);  // in the left bar
    marker->fill = {0, 1, 0, 1};
    auto renderer = makeSoftwareRenderer(m);
    std::string file = dir.file("view.png");
    auto r = renderer->capture(display, *view, 0, file, {0, 0, 0, 0}, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 240);
    EXPECT_EQ(r->height, 200);
    fixtures::Picture p(file);
    EXPECT_EQ(p.at(10, 100), kGreen);  // content x = -5
    EXPECT_EQ(p.at(239, 199), kRed);

    ASSERT_TRUE(renderer->screenshot(display, 0, dir.file("screen.png")));
    fixtures::Picture s(dir.file("screen.png"));
    EXPECT_EQ(s.width(), 240);
    EXPECT_EQ(s.height(), 200);
    EXPECT_EQ(s.at(10, 100), kGreen);
}

}  // namespace
