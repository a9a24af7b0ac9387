#pragma once
// What both quad rasterisers (nearest-pixel and filtered) work out the same way around
// their spans: the target rows a quad covers inside the clip, each row's pixels where the
// texel coordinates stay inside the region, and which span kernel draws them.
#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/display/geometry.h"
#include "engine/render/raster/quad_fixed.h"

namespace eng {

/// Fastest uses the widest vector unit the processor has; Portable the SSE2/scalar path
/// (the two give identical pixels — tests compare them).
enum class QuadKernel { Fastest, Portable };

namespace quad {

/// The clip held to the target, and the target rows a quad touches inside it.
struct ClippedRows {
    int x0, x1;  ///< the clip's columns [x0, x1)
    int y0, y1;  ///< the quad's rows [y0, y1)
};

/// The rows that the local rectangle `local`, mapped to target pixels by `localToPixel`
/// and grown by `pad` pixels each way, touches inside `clip` and the target.
ClippedRows clippedRows(const SDL_Surface& target, const SDL_Rect& clip, const Affine& localToPixel,
                        const Bounds& local, double pad);

/// The columns a quad is drawn in when only part of it is painted (its rows are simply
/// fewer). A span's samples are worked out from where it starts inside the quad's own
/// clip and stepped in fixed point; a later start would round them anew. So a span is
/// laid out as the whole quad's is and only its pixels inside these columns are written:
/// painted in parts, a quad gives the pixels it gives painted whole.
struct ColumnsOnly {
    int x0 = INT32_MIN, x1 = INT32_MAX;  // [x0, x1)
    explicit ColumnsOnly(const SDL_Rect* only) {
        if (only) x0 = only->x, x1 = only->x + only->w;
    }
    /// Narrows the pixels [kLo, kHi) of a span starting at column xa to these columns.
    void narrow(int xa, int64_t& kLo, int64_t& kHi) const {
        kLo = std::max<int64_t>(kLo, int64_t{x0} - xa);
        kHi = std::min<int64_t>(kHi, int64_t{x1} - xa);
    }
};

/// The pixels x with x + 0.5 in [xMin, xMax), held to [lo, hi): [xa, xb).
inline void pixelRange(double xMin, double xMax, int lo, int hi, int& xa, int& xb) {
    xa = std::max(lo, static_cast<int>(-floorToInt(0.5 - xMin)));
    xb = std::min(hi, static_cast<int>(-floorToInt(0.5 - xMax)));
}

/// One target row's part of a quad: pixel centres [xMin, xMax) and whole pixels [xa, xb).
struct RowSpan {
    double xMin, xMax;
    int xa, xb;
};

/// The part of the row whose texel coordinates u = across.k·x + uRow and v = down.k·x + vRow
/// both lie in their axes' ranges, within the clip's columns [x0, x1); false when no pixel
/// of the row is in it.
inline bool rowSpan(const Axis& across, const Axis& down, double uRow, double vRow, int x0, int x1, RowSpan& r) {
    r.xMin = x0 + 0.5;
    r.xMax = x1 + 0.5;
    across.narrow(uRow, r.xMin, r.xMax);
    down.narrow(vRow, r.xMin, r.xMax);
    if (!(r.xMin < r.xMax)) return false;
    pixelRange(r.xMin, r.xMax, x0, x1, r.xa, r.xb);
    return r.xa < r.xb;
}

/// Whether the wide (AVX2) span kernel draws a quad: `kernel` asks for the fastest, the
/// processor has it, and the spans' 16.16 texel coordinates and offsets fit its 32-bit
/// lanes — the region ends at texel column `uEnd` and row `vEnd`, the picture holds
/// `texelCount` texels, and the samples step by (du, dv) a pixel.
bool drawsWide(QuadKernel kernel, int64_t uEnd, int64_t vEnd, int64_t texelCount, int64_t du, int64_t dv);

/// Whether `kernel` asks for the fastest and the processor has the wide (AVX2) unit.
bool hasWideKernel(QuadKernel kernel);

}  // namespace quad
}  // namespace eng
