#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "render_scene.h"

using namespace eng;
using fixtures::Rgba;
using namespace fixtures::colours;

namespace {

// The window backend, on SDL's dummy video driver: the device screen (200 × 200
// pixels) is scaled into a 300 × 200 window with bars left and right.
class WindowScene : public fixtures::DrawScene {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);  // no GPU driver needed: SDL falls back to software
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video: " << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 300, 200, SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
        windowRenderer = makeWindowRenderer(window, metrics);
    }
    void TearDown() override {
        windowRenderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A window pixel as shown: from the window's renderer, or its surface where it has none.
    Rgba pixel(int x, int y) {
        uint8_t p[4] = {};
        if (SDL_Renderer* r = SDL_GetRenderer(window)) {
            SDL_Rect one{x, y, 1, 1};
            SDL_RenderSetLogicalSize(r, 0, 0);  // read in window pixels
            SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, p, 4);
            SDL_RenderSetLogicalSize(r, metrics.pixelWidth, metrics.pixelHeight);
        } else if (SDL_Surface* s = SDL_GetWindowSurface(window)) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &p[0], &p[1], &p[2], &p[3]);
        }
        return {p[0], p[1], p[2], p[3]};
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> windowRenderer;
};

TEST_F(WindowScene, FitsTheScreenIntoTheWindowWithBars) {
    ASSERT_NE(windowRenderer, nullptr);
    display.background = {0, 0, 1, 1};
    ImagePtr img = display.newImageRect(nullptr, "quads.png", 20, 20);
    img->x = 50;
    img->y = 40;
    img->rotation = 90;  // blue turns to the top left
    auto box = display.newContainer(nullptr, 20, 20);
    box->x = 20;
    box->y = 80;
    auto big = display.newRect(box.get(), 0, 0, 80, 80);
    big->fill = {1, 0, 0, 1};
    windowRenderer->drawFrame(display, 0);
    EXPECT_EQ(pixel(10, 100), kBlack);       // left bar
    EXPECT_EQ(pixel(290, 100), kBlack);      // right bar
    EXPECT_EQ(pixel(50 + 90, 70), kBlue);    // content (45, 35): the turned picture
    EXPECT_EQ(pixel(50 + 110, 90), kGreen);  // content (55, 45)
    EXPECT_EQ(pixel(50 + 40, 160), kRed);    // inside the container
    EXPECT_EQ(pixel(50 + 40, 130), kBlue);   // clipped away: background
    windowRenderer->present();
}

TEST_F(WindowScene, ScreenshotAndCaptureKeepTheDeviceSize) {
    ASSERT_NE(windowRenderer, nullptr);
    auto r = display.newRect(nullptr, 50, 50, 20, 20);
    r->fill = {0, 1, 0, 1};
    std::string file = dir.file("w.png");
    ASSERT_TRUE(windowRenderer->screenshot(display, 0, file));
    fixtures::Picture shot(file);
    EXPECT_EQ(shot.width(), 200);
    EXPECT_EQ(shot.height(), 200);
    EXPECT_EQ(shot.at(100, 100), kGreen);
    auto c = windowRenderer->capture(display, *r, 0, file, {0, 0, 0, 0}, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->width, 40);
}

}  // namespace

// A new screen size (or the same one given again) makes a new frame to draw into: the first
// frame after it shows the whole stage, not only what changed since the frame before.
TEST_F(WindowScene, NewMetricsShowTheWholeStageAgain) {
    ASSERT_NE(windowRenderer, nullptr);
    display.background = {0, 0, 1, 1};
    auto r = display.newRect(nullptr, 50, 50, 20, 20);
    r->fill = {1, 0, 0, 1};
    for (const int side : {200, 200, 100}) {
        SCOPED_TRACE(side);
        windowRenderer->drawFrame(display, 0);
        metrics = letterbox(100, 100, side, side);
        display.setMetrics(metrics);
        windowRenderer->setMetrics(metrics);
        windowRenderer->drawFrame(display, 0);
        // The square screen fills the window's height whatever its pixels: content (50, 50)
        // lies in the window's middle, content (80, 80) 60 pixels right of and below it.
        EXPECT_EQ(pixel(150, 100), kRed);
        EXPECT_EQ(pixel(210, 160), kBlue);
        windowRenderer->present();
    }
}

// Drawn into the window's own surface (no renderer on the dummy driver): a frame that changed
// nothing writes nothing there, a change writes its own part only, and an uncovered window
// is shown whole again.
TEST_F(WindowScene, OnlyWhatChangedIsWrittenIntoTheWindow) {
    ASSERT_NE(windowRenderer, nullptr);
    if (SDL_GetRenderer(window)) GTEST_SKIP() << "drawn by a renderer here";
    display.background = {0, 0, 1, 1};
    auto r = display.newRect(nullptr, 10, 10, 10, 10);
    r->fill = {1, 0, 0, 1};
    windowRenderer->drawFrame(display, 0);
    windowRenderer->present();
    SDL_Surface* s = SDL_GetWindowSurface(window);
    ASSERT_NE(s, nullptr);
    auto scribble = [&](int x, int y) {
        reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
            SDL_MapRGB(s->format, 0, 255, 0);
    };
    scribble(10, 100);        // a bar
    scribble(50 + 150, 100);  // content away from the square's rows
    windowRenderer->drawFrame(display, 0);
    EXPECT_EQ(pixel(10, 100), kGreen);
    EXPECT_EQ(pixel(200, 100), kGreen);
    r->x = 30;  // its middle moves right by 40 pixels
    windowRenderer->drawFrame(display, 0);
    windowRenderer->present();
    EXPECT_EQ(pixel(50 + 60, 20), kRed);
    EXPECT_EQ(pixel(50 + 20, 20), kBlue);
    EXPECT_EQ(pixel(200, 100), kGreen);
    windowRenderer->forgetShown();
    windowRenderer->drawFrame(display, 0);
    windowRenderer->present();
    EXPECT_EQ(pixel(10, 100), kBlack);
    EXPECT_EQ(pixel(200, 100), kBlue);
    EXPECT_EQ(pixel(50 + 60, 20), kRed);
}
