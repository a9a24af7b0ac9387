// Painting the real wardrobe items by their fabric masks: outlines and everything outside
// the fabric stay as drawn, the fabric takes the chosen hue with its folds and highlights
// in the same order of light and dark, patterns stay on the fabric.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/data/tables/kinds.h"
#include "app/data/tables/paint_pots.h"
#include "engine/image/fabric_paint.h"
#include "engine/render/texture.h"

namespace {

// Fabric pixels a picture needs before a pattern must show on it.
constexpr long kMotifFabric = 1000;

// The asset root is a macro that the build has to define as a string; without it this does not
// compile.
std::string asset(const std::string& relative) { return std::string(TIDEWISP_TEST_ASSETS) + "/" + relative; }

// Equality covers all four channels, so a change in alpha alone also counts as a changed pixel.
// luma uses the engine's own weighting.
struct Pixel {
    int r, g, b, a;
    int luma() const { return eng::lumaOf(r, g, b); }
    bool operator==(const Pixel&) const = default;
};

// Rows are pitch bytes apart, which can be more than width * 4, and each pixel is four bytes read
// as r, g, b, a. The position is not checked, so callers must stay inside the picture.
Pixel at(const eng::Texture& t, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(t.surface()->pixels) + y * t.surface()->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}
// The mask value sits in the red channel: 0 is outside the fabric, 255 is full fabric, and values
// between are soft edges.
int maskAt(const eng::Texture& m, int x, int y) { return at(m, x, y).r; }

/// Hue in degrees; -1 for greys.
double hueOf(int r, int g, int b) {
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    // With a small spread the hue is unsteady: at a spread of 24, one step in a channel can
    // already move it by 60 / 24 = 2.5 degrees.
    if (hi - lo < 24) return -1;
    const double c = hi - lo;
    // The red case can be negative: for (255, 0, 51) it gives -51 / 255 = -0.2, times 60 is -12,
    // which the return turns into 348.
    double h = hi == r ? std::fmod((g - b) / c, 6.0) : hi == g ? (b - r) / c + 2 : (r - g) / c + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// Takes the shorter way round the circle: 350 and 10 differ by 340, so the distance is 360 - 340 =
// 20.
double hueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

std::vector<std::string> everyItem() {
    std::vector<std::string> items;
    for (const auto& kind : app::data::kinds())
        for (const auto& [category, list] : kind.catalog) items.insert(items.end(), list.begin(), list.end());
    return items;
}

/// Motifs a quarter of the picture's shorter side apart at most, as a worn item shows them.
int periodFor(const eng::Texture& t) { return std::clamp(std::min(t.width(), t.height()) / 4, 6, 24); }

eng::FabricPaint colourPaint(const app::data::PaintColour& c, eng::FabricPattern pattern = eng::FabricPattern::None,
                             int period = 24) {
    eng::FabricPaint p;
    p.recolour = true;
    // The casts keep the lowest byte, so 0x123456 splits into 0x12, 0x34 and 0x56.
    p.r = static_cast<uint8_t>(c.rgb >> 16);
    p.g = static_cast<uint8_t>(c.rgb >> 8);
    p.b = static_cast<uint8_t>(c.rgb);
    p.pattern = pattern;
    p.period = period;
    return p;
}

// Either pointer may be empty after a failed load, so tests assert both before reading pixels.
struct Loaded {
    eng::TexturePtr item, mask;
};

Loaded load(eng::TextureCache& cache, const std::string& path) {
    return {cache.load(asset(path)), cache.load(asset(app::data::fabricMaskPath(path)))};
}

}  // namespace

TEST(FabricMasks, EveryItemHasAMaskOfItsSizeWithFabricAndOutline) {
    eng::TextureCache cache;
    for (const auto& path : everyItem()) {
        SCOPED_TRACE(path);
        const Loaded l = load(cache, path);
        ASSERT_TRUE(l.item);
        ASSERT_TRUE(l.mask) << "no mask " << app::data::fabricMaskPath(path);
        // The loop reads the mask at the item's coordinates, so differing sizes have to end the
        // test first.
        ASSERT_EQ(l.mask->width(), l.item->width());
        ASSERT_EQ(l.mask->height(), l.item->height());
        long drawn = 0, fabric = 0, outline = 0, outside = 0;
        for (int y = 0; y < l.item->height(); ++y)
            for (int x = 0; x < l.item->width(); ++x) {
                const int a = at(*l.item, x, y).a, m = maskAt(*l.mask, x, y);
                // Has to come before the skip below, which drops undrawn pixels from all other
                // counts.
                if (a == 0 && m > 0) ++outside;
                if (a == 0) continue;
                ++drawn;
                if (m == 255) ++fabric;
                if (m == 0) ++outline;
            }
        EXPECT_EQ(outside, 0) << "fabric where nothing is drawn";
        // More than a twentieth of the drawn pixels must be full fabric: with 10000 drawn, at
        // least 501. Soft edges count as drawn but as neither fabric nor outline.
        EXPECT_GT(fabric, drawn / 20) << "too little fabric";
        EXPECT_GT(outline, 0) << "no outline left out";
        // Empties the cache after each item, so that the pictures of the whole wardrobe do not
        // pile up in it.
        cache.clear();
    }
}

TEST(FabricPaint, RealItemsTakeTheHueKeepOutlinesAndTheOrderOfLightAndDark) {
    eng::TextureCache cache;
    // Two hues far apart, so that an item drawn in one of them still has to change.
    const app::data::PaintColour* colours[] = {app::data::paintColour(8), app::data::paintColour(4)};
    for (const auto& path : everyItem()) {
        SCOPED_TRACE(path);
        const Loaded l = load(cache, path);
        ASSERT_TRUE(l.item && l.mask);
        for (const auto* colour : colours) {
            ASSERT_TRUE(colour);
            SCOPED_TRACE(colour->name);
            const eng::FabricPaint paint = colourPaint(*colour);
            // Both colours are painted from the item as drawn, never one on top of the other.
            eng::TexturePtr painted = cache.painted(l.item, l.mask, paint);
            ASSERT_TRUE(painted);
            // Would be -1 for a grey, so the colours chosen above must have a clear hue.
            const double targetHue = hueOf(paint.r, paint.g, paint.b);
            long changedOutline = 0, offHue = 0, hued = 0, reversed = 0, flattened = 0, pairs = 0;
            for (int y = 0; y < l.item->height(); ++y)
                for (int x = 0; x < l.item->width(); ++x) {
                    const Pixel was = at(*l.item, x, y), now = at(*painted, x, y);
                    const int m = maskAt(*l.mask, x, y);
                    ASSERT_EQ(was.a, now.a);
                    if (m == 0) {
                        if (!(was == now)) ++changedOutline;
                        continue;
                    }
                    if (m < 255 || was.a < 128) continue;  // wings are see-through, yet fabric
                    const double h = hueOf(now.r, now.g, now.b);
                    if (h >= 0) {
                        ++hued;
                        if (hueDistance(h, targetHue) > 12) ++offHue;
                    }
                    // The bounds test comes first, so that the right-hand neighbour is read only
                    // where there is one. It must be full, visible fabric too, or the pair says
                    // nothing about the folds.
                    if (x + 1 >= l.item->width() || maskAt(*l.mask, x + 1, y) != 255 || at(*l.item, x + 1, y).a < 128)
                        continue;
                    // Neighbours in the fabric: the darker one as drawn stays the darker one.
                    const Pixel wasNext = at(*l.item, x + 1, y), nowNext = at(*painted, x + 1, y);
                    const int before = wasNext.luma() - was.luma(), after = nowNext.luma() - now.luma();
                    // Steps below 3 are too faint to demand an order.
                    if (std::abs(before) < 3) continue;
                    ++pairs;
                    // One level of rounding is allowed: if the neighbour was 10 lighter, -1 after
                    // painting still passes and -2 counts as reversed.
                    if ((before > 0 && after < -1) || (before < 0 && after > 1)) ++reversed;
                    // A clear step of 8 or more may shrink but not vanish, or the folds would be
                    // lost.
                    if (std::abs(before) >= 8 && after == 0) ++flattened;
                }
            EXPECT_EQ(changedOutline, 0) << "pixels outside the fabric changed";
            EXPECT_GT(hued, 0);
            EXPECT_EQ(offHue, 0) << "of " << hued << " coloured fabric pixels";
            EXPECT_EQ(reversed, 0) << "of " << pairs << " neighbours swapped light and dark";
            EXPECT_EQ(flattened, 0) << "of " << pairs << " neighbours lost a clear step of light";
        }
        cache.clear();
    }
}

TEST(FabricPaint, PatternsOnRealItemsStayOnTheFabric) {
    eng::TextureCache cache;
    const app::data::PaintColour* pink = app::data::paintColour(1);
    ASSERT_TRUE(pink);
    for (const auto& path : everyItem()) {
        SCOPED_TRACE(path);
        const Loaded l = load(cache, path);
        ASSERT_TRUE(l.item && l.mask);
        for (auto pattern : {eng::FabricPattern::Dots, eng::FabricPattern::Stripes, eng::FabricPattern::Stars,
                             eng::FabricPattern::Hearts}) {
            SCOPED_TRACE(static_cast<int>(pattern));
            eng::FabricPaint plain;
            plain.pattern = pattern;
            plain.period = periodFor(*l.item);
            eng::TexturePtr printed = cache.painted(l.item, l.mask, plain);
            // The plain colour is the baseline for the picture with both: where those two differ,
            // the pattern shows on the colour.
            eng::TexturePtr coloured = cache.painted(l.item, l.mask, colourPaint(*pink));
            eng::TexturePtr both = cache.painted(l.item, l.mask, colourPaint(*pink, pattern, plain.period));
            ASSERT_TRUE(printed && coloured && both);
            long outside = 0, fabric = 0, printedFabric = 0, printedOnColour = 0;
            for (int y = 0; y < l.item->height(); ++y)
                for (int x = 0; x < l.item->width(); ++x) {
                    const int m = maskAt(*l.mask, x, y);
                    const Pixel was = at(*l.item, x, y);
                    if (m == 0) {
                        if (!(at(*printed, x, y) == was) || !(at(*both, x, y) == was)) ++outside;
                        continue;
                    }
                    // Counts soft edges as well, since any mask value above 0 gets here.
                    ++fabric;
                    if (!(at(*printed, x, y) == was)) ++printedFabric;
                    if (!(at(*both, x, y) == at(*coloured, x, y))) ++printedOnColour;
                }
            EXPECT_EQ(outside, 0) << "the pattern left the fabric";
            // A hairpin a few pixels wide carries no motif; a piece of cloth must show one.
            if (fabric < kMotifFabric) continue;
            // At least a fiftieth must change, so 1000 fabric pixels need more than 20 printed
            // ones. The next check wants some fabric left unprinted, so that motifs stand on a
            // ground.
            EXPECT_GT(printedFabric, fabric / 50) << "the pattern hardly shows";
            EXPECT_LT(printedFabric, fabric) << "the pattern covers all";
            EXPECT_GT(printedOnColour, fabric / 50) << "the pattern does not show on the colour";
        }
        cache.clear();
    }
}
