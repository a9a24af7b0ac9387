#include "engine/render/raster/quad_filtered.h"

#include <algorithm>
#include <cmath>

#include "engine/render/raster/bilinear_span.h"
#include "engine/render/raster/quad_fixed.h"
#include "engine/render/raster/quad_setup.h"

namespace eng {

using namespace quad;

namespace {

bool nearInteger(double x, double slack) { return std::abs(x - std::round(x)) <= slack; }

// Levels are chosen when the picture is drawn at less than 1 / kLevelStart of its size
// (the next level then needs a little magnifying at most, which bilinear sampling hides).
constexpr double kLevelStart = 1.8;

// One quad's picture level, its region there and the pixel -> texel map into it.
struct LevelPlacement {
    FilterLevel level;
    int x0, y0, x1, y1;  // the region, in texels of the level
    Affine toTexel;
};

// Sprite frames may use a smaller level only where their region falls on its texels.
bool regionFitsLevel(PixelRect src, int w, int h, int k) {
    int step = 1 << k;
    return src.x % step == 0 && src.y % step == 0 && src.w % step == 0 && src.h % step == 0 && w % step == 0 &&
           h % step == 0;
}

LevelPlacement place(FilterLevels& levels, PixelRect src, const Affine& toTexel) {
    const FilterLevel top = levels.level(0);  // a copy: making a level may move the list
    const bool whole = src.x == 0 && src.y == 0 && src.w == top.w && src.h == top.h;
    int k = chooseLevel(toTexel, levels.levelCount());
    while (k > 0 && !whole && !regionFitsLevel(src, top.w, top.h, k)) --k;
    if (k == 0) return {top, src.x, src.y, src.x + src.w, src.y + src.h, toTexel};
    const FilterLevel l = levels.level(k);
    if (whole)
        return {l,   0,   0,
                l.w, l.h, Affine::scale(static_cast<double>(l.w) / top.w, static_cast<double>(l.h) / top.h) * toTexel};
    const double shrink = 1.0 / (1 << k);
    return {
        l, src.x >> k, src.y >> k, (src.x + src.w) >> k, (src.y + src.h) >> k, Affine::scale(shrink, shrink) * toTexel};
}

// Texel rows and columns run along the pixels' (unturned, mirrored or quarter turned): only
// then is a texel's square a square of pixels, which the sharper enlarging assumes.
bool alignedWithPixels(const Affine& toTexel) {
    constexpr double kSlack = 1e-9;
    const double size = std::abs(toTexel.a) + std::abs(toTexel.b) + std::abs(toTexel.c) + std::abs(toTexel.d);
    const bool level = std::abs(toTexel.b) + std::abs(toTexel.c) <= kSlack * size;
    const bool quarter = std::abs(toTexel.a) + std::abs(toTexel.d) <= kSlack * size;
    return level || quarter;
}

// The quad's sampling, set up once: texel coordinates along target rows, the band of
// partial cover along each edge (half a pixel either side, in texels) and the range
// where every sample's 2 × 2 block lies inside the region.
struct Sampler {
    LevelPlacement at;
    double alongU, alongV;  // texels per target pixel across the u and v edges
    Axis outerU, outerV, innerU, innerV;
    int64_t sLoU, sHiU, sLoV, sHiV;  // 16.16 samples whose block is inside
    int64_t du, dv;
    static constexpr int64_t kUnit = int64_t{1} << kFractionBits, kHalf = kUnit / 2;
    int64_t uLo, uHi, vLo, vHi;    // the region's edges, 16.16
    int64_t perTexelU, perTexelV;  // pixels per texel across the edges, 16.16
    int sharpU, sharpV;            // enlarging sharpness (see sharpened)

    Sampler(const LevelPlacement& p, double gu, double gv)
        : at(p),
          alongU(gu),
          alongV(gv),
          outerU(p.toTexel.a, p.x0 - gu / 2, p.x1 + gu / 2),
          outerV(p.toTexel.b, p.y0 - gv / 2, p.y1 + gv / 2),
          innerU(p.toTexel.a, p.x0 + std::max(0.5, gu / 2), p.x1 - std::max(0.5, gu / 2)),
          innerV(p.toTexel.b, p.y0 + std::max(0.5, gv / 2), p.y1 - std::max(0.5, gv / 2)),
          sLoU(int64_t{p.x0} << kFractionBits),
          sHiU(int64_t{p.x1 - 1} << kFractionBits),
          sLoV(int64_t{p.y0} << kFractionBits),
          sHiV(int64_t{p.y1 - 1} << kFractionBits),
          du(std::llround(p.toTexel.a * kOne)),
          dv(std::llround(p.toTexel.b * kOne)),
          uLo(int64_t{p.x0} << kFractionBits),
          uHi(int64_t{p.x1} << kFractionBits),
          vLo(int64_t{p.y0} << kFractionBits),
          vHi(int64_t{p.y1} << kFractionBits),
          perTexelU(std::llround(std::min(kOne / gu, kOne * kOne))),
          perTexelV(std::llround(std::min(kOne / gv, kOne * kOne))),
          sharpU(alignedWithPixels(p.toTexel) ? sharpnessFor(1 / gu) : kPlain),
          sharpV(alignedWithPixels(p.toTexel) ? sharpnessFor(1 / gv) : kPlain) {}

    // The share of a pixel, 0..255, that lies inside the region, from its centre's texel
    // coordinates (16.16): a ramp one pixel wide across each edge.
    unsigned cover(int64_t u, int64_t v) const {
        auto share = [](int64_t t, int64_t lo, int64_t hi, int64_t pixelsPerTexel) {
            constexpr int64_t kFar = int64_t{1} << 24;  // further inside than any ramp reaches
            int64_t inside = std::clamp(std::min(t - lo, hi - t), -kFar, kFar);
            return std::clamp(((inside * pixelsPerTexel) >> kFractionBits) + kHalf, int64_t{0}, kUnit);
        };
        int64_t c = (share(u, uLo, uHi, perTexelU) * share(v, vLo, vHi, perTexelV)) >> kFractionBits;
        return static_cast<unsigned>((c * 255 + kHalf) >> kFractionBits);
    }

    // A pixel near an edge: its block clamped into the region, its alpha scaled by cover.
    void drawEdgePixel(uint8_t* d, int64_t su, int64_t sv, unsigned alpha) const {
        unsigned c = cover(su + kHalf, sv + kHalf);
        if (c == 0) return;
        auto clampTo = [](int64_t i, int lo, int hi) { return std::clamp<int64_t>(i, lo, hi - 1); };
        int64_t iu = su >> kFractionBits, iv = sv >> kFractionBits;
        int64_t u0 = clampTo(iu, at.x0, at.x1), u1 = clampTo(iu + 1, at.x0, at.x1);
        int64_t v0 = clampTo(iv, at.y0, at.y1), v1 = clampTo(iv + 1, at.y0, at.y1);
        const uint32_t* t = at.level.texels;
        const int64_t pitch = at.level.pitch;
        uint32_t p = mixFour(t[v0 * pitch + u0], t[v0 * pitch + u1], t[v1 * pitch + u0], t[v1 * pitch + u1],
                             sharpened(weightOf(su), sharpU), sharpened(weightOf(sv), sharpV));
        if (p >> 24) blendPremultiplied(d, p, div255(alpha * c));
    }
};

}  // namespace

bool isExactCopy(const Affine& m) {
    constexpr double kSlack = 1e-9, kPlaceSlack = 1e-3;  // a thousandth of a pixel off still lands on texels
    for (double e : {m.a, m.b, m.c, m.d})
        if (!nearInteger(e, kSlack) || std::abs(e) > 1 + kSlack) return false;
    const bool level = std::abs(m.b) <= kSlack && std::abs(m.c) <= kSlack;
    const bool quarter = std::abs(m.a) <= kSlack && std::abs(m.d) <= kSlack;
    const bool quarterTurns = (level || quarter) && std::abs(std::abs(m.a * m.d - m.b * m.c) - 1) <= kSlack;
    return quarterTurns && nearInteger(m.tx, kPlaceSlack) && nearInteger(m.ty, kPlaceSlack);
}

int chooseLevel(const Affine& m, int levelCount) {
    double texelsPerPixel = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    if (!(texelsPerPixel >= kLevelStart)) return 0;
    int k = 1 + static_cast<int>(std::floor(std::log2(texelsPerPixel / kLevelStart)));
    return std::clamp(k, 0, levelCount - 1);
}

bool blendQuadFiltered(SDL_Surface* target, const SDL_Rect& clip, FilterLevels& levels, PixelRect src,
                       const Affine& localToPixel, const Bounds& local, uint8_t alpha, QuadKernel kernel,
                       const SDL_Rect* only) {
    if (!target || target->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    if (alpha == 0 || src.w <= 0 || src.h <= 0 || local.empty || local.width() <= 0 || local.height() <= 0) return true;
    const Affine toTexel0 = pixelToTexel(src, localToPixel, local);
    const LevelPlacement placed = place(levels, src, toTexel0);
    const Affine& m = placed.toTexel;
    const double gu = std::hypot(m.a, m.c), gv = std::hypot(m.b, m.d);
    if (!(gu > 0) || !(gv > 0) || !std::isfinite(gu) || !std::isfinite(gv)) return true;  // degenerate
    const Sampler s(placed, gu, gv);
    // Pixels near the edges sample only the two outermost rows and columns of texels
    // (their cover band is at most 1.5 texels deep): where those are clear, such pixels
    // draw nothing and are skipped.
    const PixelRect region{placed.x0, placed.y0, placed.x1 - placed.x0, placed.y1 - placed.y0};
    const bool quietEdges = placed.level.clearRim && region.x == 0 && region.y == 0 && region.w == placed.level.w &&
                            region.h == placed.level.h && gu <= 3 && gv <= 3;

    // Edges cover half a pixel beyond the quad.
    const ClippedRows rows = clippedRows(*target, clip, localToPixel, local, 0.5);
    const ColumnsOnly columns(only);
    const int yFrom = only ? std::max(rows.y0, only->y) : rows.y0;
    const int yTo = only ? std::min(rows.y1, only->y + only->h) : rows.y1;
    const bool wide = drawsWide(kernel, placed.x1, placed.y1, int64_t{placed.level.h} * placed.level.pitch, s.du, s.dv);
    const int64_t half = int64_t{1} << (kFractionBits - 1);
    for (int y = yFrom; y < yTo; ++y) {
        const double yc = y + 0.5;
        const double uRow = m.c * yc + m.tx, vRow = m.d * yc + m.ty;
        RowSpan r;
        if (!rowSpan(s.outerU, s.outerV, uRow, vRow, rows.x0, rows.x1, r)) continue;
        const int xa = r.xa, xb = r.xb;
        double iMin = r.xMin, iMax = r.xMax;
        s.innerU.narrow(uRow, iMin, iMax);
        s.innerV.narrow(vRow, iMin, iMax);
        int ia = xa, ib = xa;  // the inner pixels, none yet
        if (iMin < iMax) pixelRange(iMin, iMax, xa, xb, ia, ib);
        if (ia >= ib) ia = ib = xb;
        // Samples at the first pixel, half a texel before the centre's mapped place.
        const double xc = xa + 0.5;
        const int64_t su = floorToInt((m.a * xc + uRow) * kOne) - half;
        const int64_t sv = floorToInt((m.b * xc + vRow) * kOne) - half;
        // The inner span in fixed point: trimmed where rounding would take a block outside.
        int64_t kMin = ia - xa, kMax = ib - xa;
        if (kMin < kMax) {
            keepWithin(su, s.du, s.sLoU, s.sHiU, kMin, kMax);
            keepWithin(sv, s.dv, s.sLoV, s.sHiV, kMin, kMax);
        }
        uint8_t* first = static_cast<uint8_t*>(target->pixels) + y * target->pitch + 4 * xa;
        // Only the pixels [kLo, kHi) of the span are written: its samples stay where the
        // whole span puts them.
        int64_t kLo = 0, kHi = xb - xa;
        columns.narrow(xa, kLo, kHi);
        if (kLo >= kHi) continue;
        auto edgePixels = [&](int64_t from, int64_t to) {
            if (quietEdges) return;
            for (int64_t k = std::max(from, kLo); k < std::min(to, kHi); ++k)
                s.drawEdgePixel(first + 4 * k, su + k * s.du, sv + k * s.dv, alpha);
        };
        if (kMin >= kMax) {
            edgePixels(0, kHi);
            continue;
        }
        edgePixels(0, kMin);
        const int64_t spanFrom = std::max(kMin, kLo), spanTo = std::min(kMax, kHi);
        if (spanFrom < spanTo) {
            BilinearSpan span{first + 4 * spanFrom,
                              placed.level.texels,
                              placed.level.pitch,
                              placed.level.h * placed.level.pitch,
                              su + spanFrom * s.du,
                              sv + spanFrom * s.dv,
                              s.du,
                              s.dv,
                              static_cast<int>(spanTo - spanFrom),
                              alpha,
                              s.sharpU,
                              s.sharpV};
            drawBilinearSpan(span, wide);
        }
        edgePixels(kMax, kHi);
    }
    return true;
}

}  // namespace eng
