#include "engine/image/fabric_paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace eng {

std::string FabricPaint::key() const {
    char buf[48];
    if (recolour)
        std::snprintf(buf, sizeof buf, "c%02x%02x%02x-p%d-%d", r, g, b, static_cast<int>(pattern), period);
    else
        std::snprintf(buf, sizeof buf, "c-p%d-%d", static_cast<int>(pattern), period);
    return buf;
}

namespace {

// Fabric lighter than this takes lilac motifs instead of white ones.
constexpr int kWhiteInkBelow = 235;

struct Rgb {
    int r = 0, g = 0, b = 0;
};
using ColourTable = std::array<Rgb, 256>;

double smoothCoverage(double distancePx) { return std::clamp(0.5 - distancePx, 0.0, 1.0); }

// Signed distances (negative inside) of the motifs, in their own units.
double starDistance(double x, double y, double r, double inner) {
    const double k1x = 0.809016994375, k1y = -0.587785252292;
    const double k2x = -k1x, k2y = k1y;
    x = std::fabs(x);
    double d = std::max(k1x * x + k1y * y, 0.0);
    x -= 2 * d * k1x;
    y -= 2 * d * k1y;
    d = std::max(k2x * x + k2y * y, 0.0);
    x -= 2 * d * k2x;
    y -= 2 * d * k2y;
    x = std::fabs(x);
    y -= r;
    const double bax = inner * -k1y, bay = inner * k1x - 1;
    const double h = std::clamp((x * bax + y * bay) / (bax * bax + bay * bay), 0.0, r);
    const double dx = x - bax * h, dy = y - bay * h;
    const double side = y * bax - x * bay;
    return std::hypot(dx, dy) * (side < 0 ? -1 : 1);
}

double heartDistance(double x, double y) {
    x = std::fabs(x);
    if (y + x > 1) return std::hypot(x - 0.25, y - 0.75) - std::sqrt(2.0) / 4;
    const double m = 0.5 * std::max(x + y, 0.0);
    const double d = std::min((x * x) + ((y - 1) * (y - 1)), ((x - m) * (x - m)) + ((y - m) * (y - m)));
    return std::sqrt(d) * (x - y < 0 ? -1 : 1);
}

/// One period × period tile of motif coverage (0 to 255). Dots, stars and hearts stand
/// in the middle of their tile (rows are staggered when the tile is used); stripes run
/// diagonally and join across tiles.
std::vector<uint8_t> motifTile(FabricPattern pattern, int p) {
    std::vector<uint8_t> tile(static_cast<size_t>(p) * p, 0);
    const double c = p / 2.0;
    for (int ty = 0; ty < p; ++ty)
        for (int tx = 0; tx < p; ++tx) {
            const double u = tx + 0.5 - c, v = ty + 0.5 - c;  // pixels from the centre, v down
            double cover = 0;
            switch (pattern) {
                case FabricPattern::Dots: cover = smoothCoverage(std::hypot(u, v) - 0.2 * p); break;
                case FabricPattern::Stripes: {
                    // Diagonal bands a third of the period wide, measured across the band.
                    const double t = std::fmod(tx + ty + 1.0, static_cast<double>(p));
                    const double across = std::fabs(t - p / 2.0) - p / 6.0;
                    cover = smoothCoverage(across / std::sqrt(2.0));
                    break;
                }
                case FabricPattern::Stars: {
                    const double s = 0.3 * p;
                    cover = smoothCoverage(starDistance(u / s, -v / s, 1, 0.45) * s);
                    break;
                }
                case FabricPattern::Hearts: {
                    const double s = 0.26 * p;  // the heart is 1.1 units tall, so about 0.29 of the tile
                    cover = smoothCoverage(heartDistance(u / s, -v / s + 0.55) * s);
                    break;
                }
                case FabricPattern::None: break;
            }
            tile[static_cast<size_t>(ty) * p + tx] = static_cast<uint8_t>(std::lround(cover * 255));
        }
    return tile;
}

/// The colour of every lightness after painting: `target` at the lightness the rising
/// curve gives (reference lightness → the target's own), darkened towards black below it
/// and lightened towards white above it. The result's lightness is exactly the curve's.
ColourTable shadeTable(Rgb target, int reference) {
    ColourTable t{};
    const double lt = std::clamp(lumaOf(target.r, target.g, target.b), 1, 254);
    const double ref = std::clamp(reference, 1, 254);
    for (int y = 0; y < 256; ++y) {
        const double l = y <= ref ? lt * y / ref : lt + (255 - lt) * (y - ref) / (255 - ref);
        const auto channel = [&](int c) {
            const double v = l <= lt ? c * l / lt : c + (255 - c) * (l - lt) / (255 - lt);
            return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
        };
        t[static_cast<size_t>(y)] = {channel(target.r), channel(target.g), channel(target.b)};
    }
    return t;
}

/// The fabric's mean lightness, weighted by how much of each pixel is fabric.
int referenceLightness(const uint8_t* rgba, int pitch, int width, int height, const uint8_t* mask, int maskStride,
                       int maskPitch) {
    std::array<uint64_t, 256> weight{};
    for (int y = 0; y < height; ++y) {
        const uint8_t* px = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        const uint8_t* m = mask + static_cast<std::ptrdiff_t>(y) * maskPitch;
        for (int x = 0; x < width; ++x, px += 4, m += maskStride)
            if (*m && px[3]) weight[static_cast<size_t>(lumaOf(px[0], px[1], px[2]))] += uint64_t{*m} * px[3];
    }
    uint64_t total = 0, sum = 0;
    for (size_t i = 0; i < 256; ++i) {
        total += weight[i];
        sum += weight[i] * i;
    }
    return total ? static_cast<int>((sum + total / 2) / total) : 128;
}

inline int mixChannel(int from, int to, int amount) { return from + (((to - from) * amount + 127) / 255); }

}  // namespace

void paintFabric(uint8_t* rgba, int pitch, int width, int height, const uint8_t* mask, int maskStride, int maskPitch,
                 const FabricPaint& paint) {
    if (paint.asDrawn() || !rgba || !mask || width <= 0 || height <= 0) return;
    const int reference = referenceLightness(rgba, pitch, width, height, mask, maskStride, maskPitch);
    const Rgb target{paint.r, paint.g, paint.b};
    ColourTable fabric{};
    if (paint.recolour) fabric = shadeTable(target, reference);

    const bool patterned = paint.pattern != FabricPattern::None;
    const int p = std::clamp(paint.period, 6, 256);
    std::vector<uint8_t> tile;
    ColourTable motif{};
    bool stagger = false;
    if (patterned) {
        tile = motifTile(paint.pattern, p);
        stagger = paint.pattern != FabricPattern::Stripes;
        // White motifs, unless the fabric is so light that they would not show: then a
        // soft deep lilac.
        const int fabricLight = paint.recolour ? lumaOf(target.r, target.g, target.b) : reference;
        const Rgb ink = fabricLight < kWhiteInkBelow ? Rgb{255, 255, 255} : Rgb{0x9a, 0x7b, 0xbf};
        // The motifs take the fabric's shading: a fold darkens them as it darkens the cloth.
        motif = shadeTable(ink, reference);
    }

    for (int y = 0; y < height; ++y) {
        uint8_t* px = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        const uint8_t* m = mask + static_cast<std::ptrdiff_t>(y) * maskPitch;
        const uint8_t* tileRow = patterned ? tile.data() + static_cast<size_t>(y % p) * p : nullptr;
        const int shift = stagger && (y / p) % 2 ? p / 2 : 0;
        for (int x = 0; x < width; ++x, px += 4, m += maskStride) {
            const int amount = *m;
            if (!amount || !px[3]) continue;
            const auto luma = static_cast<size_t>(lumaOf(px[0], px[1], px[2]));
            Rgb c = paint.recolour ? fabric[luma] : Rgb{px[0], px[1], px[2]};
            if (tileRow) {
                const int cover = tileRow[(x + shift) % p];
                if (cover) {
                    const Rgb& ink = motif[luma];
                    c = {mixChannel(c.r, ink.r, cover), mixChannel(c.g, ink.g, cover), mixChannel(c.b, ink.b, cover)};
                }
            }
            px[0] = static_cast<uint8_t>(mixChannel(px[0], c.r, amount));
            px[1] = static_cast<uint8_t>(mixChannel(px[1], c.g, amount));
            px[2] = static_cast<uint8_t>(mixChannel(px[2], c.b, amount));
        }
    }
}

}  // namespace eng
