#pragma once
// A display of 100 × 100 content units on a 200 × 200 screen, drawn by the software
// renderer, with a folder for pictures made by the test.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/display.h"
#include "engine/render/renderer.h"
#include "render_fixtures.h"

namespace fixtures {

namespace colours {
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};
}  // namespace colours

// Content 100 × 100 on a 200 × 200 screen: two pixels per unit, no bars.
class DrawScene : public ::testing::Test {
protected:
    DrawScene()
        : metrics(eng::letterbox(100, 100, 200, 200)),
          display(metrics, cache, dir.path(), dir.file("docs")),
          renderer(eng::makeSoftwareRenderer(metrics)) {
        std::filesystem::create_directories(dir.file("docs"));
        // Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
        writePicture(dir.file("quads.png"), 4, 4, [](int x, int y) {
            using namespace colours;
            return x < 2 ? (y < 2 ? kRed : kBlue) : (y < 2 ? kGreen : kWhite);
        });
    }
    std::unique_ptr<Picture> shot(double nowMs = 0) {
        std::string file = dir.file("shot.png");
        EXPECT_TRUE(renderer->screenshot(display, nowMs, file));
        return std::make_unique<Picture>(file);
    }
    // The colour at content point (x, y) of a screenshot.
    static Rgba at(const Picture& p, double x, double y) {
        return p.at(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    TempDir dir;
    eng::TextureCache cache;
    eng::ContentMetrics metrics;
    eng::Display display;
    std::unique_ptr<eng::Renderer> renderer;
};

}  // namespace fixtures
