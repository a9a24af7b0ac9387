// A screenshot of sparkles on black: glitter shows only where a sparkle's mask lets it
// through, for the real glitter sheet and masks, with turned, offset, stretched and
// mirrored masks.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/tables/sparkle_rows.h"
#include "app/screens/dressup/scene_sparkles.h"
#include "app/ui/sparkle.h"
#include "harness.h"

using apptest::AppHarness;
using apptest::HarnessOptions;

namespace {

constexpr int kDark = 14;        // a screen pixel this dark counts as black
constexpr int kMaskBlack = 4;    // a mask pixel this dark hides the glitter
constexpr int kMaskSlack = 2;    // mask pixels around a sample (the frame is filtered when drawn)
constexpr int kScreenSlack = 2;  // screen pixels around a shown one (the same, on screen)

const uint8_t* pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
}

/// The mask's grey, each pixel replaced by the brightest one near it: where this is black
/// nothing may show, whatever the filtering.
struct SpreadMask {
    int w = 0, h = 0;
    std::vector<uint8_t> grey;
    explicit SpreadMask(const SDL_Surface* s) : w(s->w), h(s->h), grey(static_cast<size_t>(w) * h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t v = 0;
                for (int dy = -kMaskSlack; dy <= kMaskSlack; ++dy)
                    for (int dx = -kMaskSlack; dx <= kMaskSlack; ++dx) {
                        const int sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
                        v = std::max(v, pixel(s, sx, sy)[0]);
                    }
                grey[static_cast<size_t>(y) * w + x] = v;
            }
    }
    bool lets(eng::Point m) const {
        const int x = static_cast<int>(std::floor(m.x)), y = static_cast<int>(std::floor(m.y));
        if (x < -kMaskSlack || y < -kMaskSlack || x >= w + kMaskSlack || y >= h + kMaskSlack) return false;
        return grey[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)] > kMaskBlack;
    }
};

/// Where a sparkle should be and how its mask should lie, worked out from the rows (or the
/// look) independently of the sprite that was made.
struct Expected {
    std::string maskPath;
    double x, y, xScale, yScale, rotation;
    eng::Mask mask;
};

std::vector<Expected> expectedFromRows(bool underwater, int index, double s, double cx, double cy) {
    std::vector<Expected> out;
    for (const auto& r : app::data::sceneSparkleRows(underwater)) {
        if (r.index != index) continue;
        eng::Mask m;
        m.x = r.maskX.at(s), m.y = r.maskY.at(s), m.rotation = r.maskRotation;
        m.xScale = r.maskXScale.at(s), m.yScale = r.maskYScale.at(s);
        out.push_back({app::data::sparkleMaskPath(r.mask), cx + r.dx * s, cy + r.dy * s, r.xScale.at(s), r.yScale.at(s),
                       r.rotation, m});
    }
    return out;
}

// Marks the screen pixels where the sparkle `e` may show its glitter.
void markAllowed(const Expected& e, const SDL_Surface* maskPicture, const eng::ContentMetrics& m, int w, int h,
                 std::vector<char>& allowed) {
    const SpreadMask mask(maskPicture);
    const eng::Mask& p = e.mask;
    const eng::Affine toMask = eng::Affine::translate(mask.w / 2.0, mask.h / 2.0) *
                               (eng::Affine::translate(p.x, p.y) * eng::Affine::rotateDegrees(p.rotation) *
                                eng::Affine::scale(p.xScale, p.yScale))
                                   .inverse();
    const eng::Affine toLocal = (eng::Affine::translate(e.x, e.y) * eng::Affine::rotateDegrees(e.rotation) *
                                 eng::Affine::scale(e.xScale, e.yScale))
                                    .inverse();
    const double half = app::kGlitterFrameSize / 2.0 + 1;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const eng::Point content{m.screenOriginX + (px + 0.5) / m.pixelsPerUnit,
                                     m.screenOriginY + (py + 0.5) / m.pixelsPerUnit};
            const eng::Point local = toLocal.apply(content);
            if (std::abs(local.x) > half || std::abs(local.y) > half) continue;
            if (mask.lets(toMask.apply(local))) allowed[static_cast<size_t>(py) * w + px] = 1;
        }
}

std::vector<char> grown(const std::vector<char>& allowed, int w, int h) {
    std::vector<char> out(allowed.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!allowed[static_cast<size_t>(y) * w + x]) continue;
            for (int dy = -kScreenSlack; dy <= kScreenSlack; ++dy)
                for (int dx = -kScreenSlack; dx <= kScreenSlack; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < w && sy < h) out[static_cast<size_t>(sy) * w + sx] = 1;
                }
        }
    return out;
}

struct PixelCase {
    const char* name;
    bool underwater;
    int index;  // 0: one sparkle of its own, mirrored and turned
};

class SparklePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(SparklePixels, GlitterShowsOnlyInsideTheMasks) {
    const PixelCase& c = GetParam();
    HarnessOptions o;  // a small screen keeps the pixel walk short: 960 × 640, 2 pixels a unit
    o.device = "iPhone";
    o.shortSide = 640;
    o.longSide = 960;
    AppHarness h(o);
    auto& engine = h.engine();
    h.app().state.playIntroAnimation = false;  // no intro frames on top
    engine.display.screensLayer()->visible = false;
    const auto& m = engine.display.metrics();
    auto group = engine.display.newGroup(nullptr);
    auto black = engine.display.newRect(group.get(), m.width / 2, m.height / 2, m.actualWidth + 2, m.actualHeight + 2);
    black->fill = {0, 0, 0, 1};
    std::vector<Expected> expected;
    if (c.index > 0) {
        constexpr double kSceneScale = 0.4;
        app::addSceneSparkles(h.app(), *group, kSceneScale, c.underwater, c.index);
        expected = expectedFromRows(c.underwater, c.index, kSceneScale, m.width / 2, m.height / 2);
    } else {
        app::SparkleLook look;
        look.x = 200, look.y = 150, look.xScale = -0.8, look.yScale = 0.6, look.rotation = 30;
        look.maskX = 30, look.maskRotation = 20, look.maskXScale = 0.8;
        const std::string moon = "images/game_tidewisp/masks/moon_mask.jpg";
        app::newSparkle(engine, *group, moon, look);
        eng::Mask mask;
        mask.x = 30, mask.rotation = 20, mask.xScale = 0.8;
        expected.push_back({moon, 200, 150, -0.8, 0.6, 30, mask});
    }
    ASSERT_EQ(group->numChildren(), expected.size() + 1) << "the backdrop and every sparkle";
    ASSERT_EQ(h.run("wait 200"), 0);  // a glitter frame other than the first

    const std::string file = h.docs() + "/sparkles.png";
    ASSERT_EQ(h.run("screenshot " + file), 0);
    eng::TextureCache reader;
    const auto shot = reader.load(file, false);
    ASSERT_NE(shot, nullptr);
    const int w = shot->width(), hgt = shot->height();
    std::vector<char> allowed(static_cast<size_t>(w) * hgt, 0);
    for (const Expected& e : expected) {
        const auto maskPicture = engine.display.loadTexture(e.maskPath);
        ASSERT_NE(maskPicture, nullptr) << e.maskPath;
        markAllowed(e, maskPicture->surface(), m, w, hgt, allowed);
    }
    allowed = grown(allowed, w, hgt);

    int leaks = 0, glitter = 0;
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = pixel(shot->surface(), x, y);
            const bool lit = std::max({p[0], p[1], p[2]}) > kDark;
            if (!lit) continue;
            if (allowed[static_cast<size_t>(y) * w + x])
                ++glitter;
            else if (++leaks <= 3)
                ADD_FAILURE() << "glitter outside every mask at pixel " << x << "," << y;
        }
    EXPECT_EQ(leaks, 0);
    EXPECT_GT(glitter, 40) << "the glitter shows through the masks";
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SparklePixels,
                         ::testing::Values(PixelCase{"landSixTurnedSquares", false, 6},
                                           PixelCase{"waterFourOffsetBubble", true, 4},
                                           PixelCase{"waterSixTurnedBeams", true, 6},
                                           PixelCase{"mirroredAndTurned", false, 0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
