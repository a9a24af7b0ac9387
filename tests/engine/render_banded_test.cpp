// Painting the stage band by band, or in rectangles, or over a layer holding what lies
// below, must give exactly the pixels of painting it in one go: a varied scene whose
// objects cross band and rectangle borders, drawn with several band heights and tilings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/surface_target.h"
#include "engine/render/tree_painter.h"
#include "render_scene.h"

using namespace eng;
using fixtures::Rgba;

namespace {

class BandedScene : public fixtures::DrawScene {
protected:
    BandedScene() {
        // Pictures whose every texel differs, so that a texel picked wrongly shows.
        fixtures::writePicture(dir.file("ramp.png"), 37, 23, [](int x, int y) {
            return Rgba{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11), static_cast<uint8_t>(x * y), 255};
        });
        fixtures::writePicture(dir.file("soft.png"), 16, 16, [](int x, int y) {
            return Rgba{200, static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16),
                        static_cast<uint8_t>(x * 8 + y * 7)};
        });
        fixtures::writePicture(dir.file("mask.png"), 10, 10, [](int x, int y) {
            uint8_t v = (x + y) % 4 < 2 ? 255 : 0;
            return Rgba{v, v, v, 255};
        });
        display.background = {0.2, 0.3, 0.4, 0.8};
        buildScene();
    }

    void buildScene() {
        ImagePtr back = display.newImageRect(nullptr, "ramp.png", 130, 110);  // scaled past the screen
        back->x = 50, back->y = 50, back->rotation = 3;
        for (int i = 0; i < 6; ++i) {
            ImagePtr s = display.newImageRect(nullptr, "soft.png", 23, 17);
            s->x = 12 + i * 15, s->y = 10 + i * 14.3;
            s->rotation = i * 37.5;
            s->alpha = 0.35 + i * 0.1;
            if (i % 2) s->xScale = -1;  // mirrored
            if (i == 3) s->yScale = -1.3;
        }
        SpritePtr sprite =
            display.newSprite(nullptr, display.loadTexture("ramp.png"), 18, 11, 4, {{"run", {1, 2, 3, 4}, 100, 0}});
        sprite->play(0);
        sprite->x = 61, sprite->y = 37, sprite->rotation = -20, sprite->xScale = sprite->yScale = 2;
        sprite->mask = std::make_shared<Mask>();
        sprite->mask->texture = display.loadTexture("mask.png");
        auto box = display.newContainer(nullptr, 40, 30);
        box->x = 30, box->y = 70;
        ImagePtr inside = display.newImageRect(box.get(), "soft.png", 60, 60);
        inside->rotation = 15;
        RectPtr rect = display.newRect(nullptr, 70, 75, 25, 33);
        rect->rotation = 30, rect->fill = {0.9, 0.1, 0.2, 0.6}, rect->stroke = {0, 0, 1, 1}, rect->strokeWidth = 2;
        RectPtr level = display.newRect(nullptr, 20, 30, 31, 9);
        level->fill = {0.1, 0.8, 0.3, 0.5};
        CirclePtr circle = display.newCircle(nullptr, 45, 48, 13);
        circle->fill = {1, 1, 0, 0.4}, circle->stroke = {0.3, 0, 0.5, 0.9}, circle->strokeWidth = 3;
        LinePtr line = display.newLine(nullptr, 5, 95, 95, 3);
        line->stroke = {1, 1, 1, 0.7}, line->strokeWidth = 2.5;
        TextPtr text = display.newText(nullptr, "Tide wisp\nband", 50, 52, 0, 0, "", 9);
        text->color = {0.1, 0.1, 0.1, 0.8};
        text->rotation = 8;
    }

    // The stage painted into a fresh target, `bandRows` rows at a time (0: all at once),
    // only in `parts` when given (the target cleared to a colour nothing paints first),
    // over `layer` when given.
    std::vector<uint8_t> paint(int bandRows, const std::vector<SDL_Rect>* parts = nullptr,
                               StageLayer* layer = nullptr) {
        SurfaceTarget target(metrics.pixelWidth, metrics.pixelHeight, GpuTextures::Mode::Persistent);
        EXPECT_TRUE(target.ok());
        std::vector<uint8_t> pixels;
        if (!target.ok()) return pixels;
        target.clear({0.9, 0.05, 0.95, 1});
        {
            DrawCaches caches;  // its pictures free their uploads on the target: dropped first
            paintStage(target.renderer(), target.gpu(), caches, display, 250, target.whole(), target.surface(),
                       bandRows, parts, layer);
        }
        const SDL_Surface* s = target.surface();
        pixels.resize(static_cast<size_t>(s->w) * s->h * 4);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * s->w * 4],
                        static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
        return pixels;
    }
};

TEST_F(BandedScene, EveryBandHeightGivesThePixelsOfOnePass) {
    const std::vector<uint8_t> whole = paint(0);
    ASSERT_FALSE(whole.empty());
    // The scene is not trivial: many distinct pixels.
    size_t changes = 0;
    // Compares each pixel with the one before it. The size is four bytes per pixel, so a sixteenth
    // of it means more than a quarter of the pixels must change: over 10000 for a 200 by 200
    // target.
    for (size_t i = 4; i < whole.size(); i += 4) changes += std::memcmp(&whole[i], &whole[i - 4], 4) != 0;
    EXPECT_GT(changes, whole.size() / 16);
    // From single rows to more rows than 200, with heights such as 3 and 37 that leave a shorter
    // last band on many targets.
    for (int rows : {1, 3, 16, 37, 64, 199, 200, 500}) {
        SCOPED_TRACE(rows);
        // A plain comparison instead of `EXPECT_EQ` keeps the bytes of both vectors out of a
        // failure message; the trace names the height.
        EXPECT_TRUE(paint(rows) == whole);
    }
}

// Tilings of the target: even tiles and tiles of uneven sizes whose borders cross the
// pictures, the shapes and the container.
std::vector<std::vector<SDL_Rect>> tilings(int w, int h) {
    std::vector<std::vector<SDL_Rect>> out;
    for (int side : {3, 7, 33}) {
        std::vector<SDL_Rect> tiles;
        for (int y = 0; y < h; y += side)
            for (int x = 0; x < w; x += side) tiles.push_back({x, y, side, side});
        out.push_back(tiles);
    }
    std::vector<SDL_Rect> uneven;
    const int xs[] = {0, 5, 41, 42, 90, 131, w}, ys[] = {0, 17, 18, 77, 140, h};
    for (size_t i = 0; i + 1 < std::size(xs); ++i)
        for (size_t j = 0; j + 1 < std::size(ys); ++j)
            uneven.push_back({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]});
    out.push_back(uneven);
    return out;
}

TEST_F(BandedScene, RectanglesGiveThePixelsOfOnePass) {
    const std::vector<uint8_t> whole = paint(0);
    ASSERT_FALSE(whole.empty());
    int tiling = 0;
    for (const std::vector<SDL_Rect>& parts : tilings(metrics.pixelWidth, metrics.pixelHeight)) {
        SCOPED_TRACE(tiling++);
        EXPECT_TRUE(paint(0, &parts) == whole);
        EXPECT_TRUE(paint(5, &parts) == whole);
    }
}

TEST_F(BandedScene, ALayerBelowGivesThePixelsOfOnePass) {
    const std::vector<uint8_t> whole = paint(0);
    ASSERT_FALSE(whole.empty());
    // The first pictures painted (the background and three stickers) kept in the layer.
    std::vector<const Node*> below;
    for (size_t i = 0; i < 4; ++i) below.push_back(display.stage().child(i).get());
    std::sort(below.begin(), below.end());
    std::vector<uint32_t> kept(size_t(metrics.pixelWidth) * size_t(metrics.pixelHeight));
    StageLayer layer{kept, below, true};
    EXPECT_TRUE(paint(16, nullptr, &layer) == whole) << "the frame that makes the layer";
    layer.making = false;
    EXPECT_TRUE(paint(0, nullptr, &layer) == whole) << "a whole frame over the layer";
    for (const std::vector<SDL_Rect>& parts : tilings(metrics.pixelWidth, metrics.pixelHeight))
        EXPECT_TRUE(paint(7, &parts, &layer) == whole) << "rectangles over the layer";
    // The layer holds what it was made with: drawn over without the pictures below, the
    // frame lacks them.
    std::fill(kept.begin(), kept.end(), 0u);
    EXPECT_FALSE(paint(0, nullptr, &layer) == whole);
}

TEST_F(BandedScene, TheSoftwareRendererPaintsThePixelsOfOnePass) {
    const std::vector<uint8_t> whole = paint(0);
    // Must use the same time as `paint`, or the sprite could show another frame.
    std::unique_ptr<fixtures::Picture> seen = shot(250);
    ASSERT_FALSE(whole.empty());
    // The screenshot holds straight alpha: compare where the target is opaque.
    int compared = 0, differing = 0;
    for (int y = 0; y < metrics.pixelHeight; ++y)
        for (int x = 0; x < metrics.pixelWidth; ++x) {
            const uint8_t* p = &whole[(static_cast<size_t>(y) * metrics.pixelWidth + x) * 4];
            // At alpha 255 straight and premultiplied colours are equal, so only these pixels can
            // be compared exactly.
            if (p[3] != 255) continue;
            ++compared;
            differing += !(seen->at(x, y) == Rgba{p[0], p[1], p[2], p[3]});
        }
    // Guards against passing because almost no pixel was opaque enough to compare.
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(differing, 0);
}

}  // namespace
