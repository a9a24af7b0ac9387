#include "engine/render/raster/rect_fill.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace eng {

namespace {

// ⌊x / 255⌋ for x <= 255 · 255, as SDL's fills compute it.
inline unsigned div255Down(unsigned x) {
    x += 1;
    return (x + (x >> 8)) >> 8;
}

// One colour blended at one alpha: every channel becomes add + ⌊dst·keep/255⌋.
struct Blend {
    uint8_t add[4];
    unsigned keep;
};

Blend blendOf(SDL_Color c, unsigned a) {
    return {{static_cast<uint8_t>(div255Down(c.r * a)), static_cast<uint8_t>(div255Down(c.g * a)),
             static_cast<uint8_t>(div255Down(c.b * a)), static_cast<uint8_t>(a)},
            255 - a};
}

inline void blendScalar(uint8_t* d, const Blend& b) {
    for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>(b.add[k] + div255Down(d[k] * b.keep));
}

uint32_t addWord(const Blend& b) {
    return uint32_t{b.add[0]} | uint32_t{b.add[1]} << 8 | uint32_t{b.add[2]} << 16 | uint32_t{b.add[3]} << 24;
}

void blendSpanPortable(uint8_t* dst, int n, const Blend& b) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(b.keep));
    const __m128i add = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(addWord(b))), zero);
    auto half = [&](__m128i d) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, keep), one);
        t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        return _mm_add_epi16(t, add);
    };
    for (; i + 4 <= n; i += 4) {
        auto* p = reinterpret_cast<__m128i*>(dst + 4 * i);
        __m128i d = _mm_loadu_si128(p);
        _mm_storeu_si128(p, _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; i < n; ++i) blendScalar(dst + 4 * i, b);
}

#if defined(__x86_64__) || defined(__i386__)
#define TW_AVX2 __attribute__((target("avx2")))

// Four pixels as 16-bit lanes: add + ⌊d·keep/255⌋.
TW_AVX2 inline __m256i blendHalfWide(__m256i d, __m256i keep, __m256i add) {
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(d, keep), _mm256_set1_epi16(1));
    t = _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
    return _mm256_add_epi16(t, add);
}

TW_AVX2 void blendSpanWide(uint8_t* dst, int n, const Blend& b) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(b.keep));
    const __m256i add = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(addWord(b))), zero);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* p = reinterpret_cast<__m256i*>(dst + 4 * i);
        const __m256i d = _mm256_loadu_si256(p);
        _mm256_storeu_si256(p, _mm256_packus_epi16(blendHalfWide(_mm256_unpacklo_epi8(d, zero), keep, add),
                                                   blendHalfWide(_mm256_unpackhi_epi8(d, zero), keep, add)));
    }
    blendSpanPortable(dst + 4 * i, n - i, b);
}
#endif

// n pixels from dst on set to `c` at alpha `a`.
void fillSpan(uint8_t* dst, int n, SDL_Color c, unsigned a, bool wide) {
    if (n <= 0 || a == 0) return;
    if (a == 255) {  // covers: the colour itself, opaque
        const uint32_t word = uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | 0xFF000000u;
        std::fill_n(reinterpret_cast<uint32_t*>(dst), n, word);  // RGBA32 rows are 4-byte aligned
        return;
    }
    const Blend b = blendOf(c, a);
#if defined(__x86_64__) || defined(__i386__)
    if (wide) {
        blendSpanWide(dst, n, b);
        return;
    }
#else
    (void)wide;
#endif
    blendSpanPortable(dst, n, b);
}

// The part of pixel column (or row) p that [lo, hi) covers.
double covered(int p, double lo, double hi) {
    return std::clamp(std::min(p + 1.0, hi) - std::max(double(p), lo), 0.0, 1.0);
}

// Alpha `a` times a covered part, rounded: a part within a hair of 1 keeps `a` exactly.
unsigned alphaOf(unsigned a, double part) { return static_cast<unsigned>(std::lround(a * std::clamp(part, 0.0, 1.0))); }

// A pixel border within this of a coordinate counts as on it (sums of transforms land a
// hair beside the pixel borders they mean).
constexpr double kSlack = 1e-6;

// Where the coverage along a row can change: at a pixel border on the edge, or on both
// sides of the pixel the edge runs through.
void addBreaks(double e, int* breaks, int& n) {
    const double nearest = std::round(e);
    if (std::abs(e - nearest) <= kSlack) {
        breaks[n++] = static_cast<int>(nearest);
        return;
    }
    breaks[n++] = static_cast<int>(std::floor(e));
    breaks[n++] = static_cast<int>(std::floor(e)) + 1;
}

}  // namespace

void blendFillPixel(uint8_t* d, SDL_Color c, unsigned a) {
    if (a == 0) return;
    blendScalar(d, blendOf(c, std::min(a, 255u)));
}

bool fillRect(SDL_Surface* target, const SDL_Rect& clip, const PixelBox& outer, const PixelBox& inner, SDL_Color c,
              QuadKernel kernel) {
    if (!target || target->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    if (c.a == 0 || !(outer.x0 < outer.x1) || !(outer.y0 < outer.y1)) return true;
    const int cx0 = std::max(clip.x, 0), cx1 = std::min(clip.x + clip.w, target->w);
    const int cy0 = std::max(clip.y, 0), cy1 = std::min(clip.y + clip.h, target->h);
    if (cx0 >= cx1 || cy0 >= cy1) return true;
    // Held near the clip while still real numbers: a rectangle far past the target stays
    // in int, and what lies beyond the clip is never drawn.
    auto hold = [](double v, int lo, int hi) { return std::clamp(v, lo - 1.0, hi + 1.0); };
    const PixelBox o{hold(outer.x0, cx0, cx1), hold(outer.y0, cy0, cy1), hold(outer.x1, cx0, cx1),
                     hold(outer.y1, cy0, cy1)};
    const bool hole = inner.x0 < inner.x1 && inner.y0 < inner.y1;
    const PixelBox i = hole ? PixelBox{hold(inner.x0, cx0, cx1), hold(inner.y0, cy0, cy1), hold(inner.x1, cx0, cx1),
                                       hold(inner.y1, cy0, cy1)}
                            : PixelBox{};
    int breaks[10], n = 0;
    for (double e : {o.x0, o.x1}) addBreaks(e, breaks, n);
    if (hole)
        for (double e : {i.x0, i.x1}) addBreaks(e, breaks, n);
    breaks[n++] = cx0;
    breaks[n++] = cx1;
    for (int k = 0; k < n; ++k) breaks[k] = std::clamp(breaks[k], cx0, cx1);
    for (int k = 1; k < n; ++k)  // a handful: sorted in place
        for (int j = k; j > 0 && breaks[j - 1] > breaks[j]; --j) std::swap(breaks[j - 1], breaks[j]);
    n = static_cast<int>(std::unique(breaks, breaks + n) - breaks);

    const bool wide = quad::hasWideKernel(kernel);
    const int ya = std::max(cy0, static_cast<int>(std::floor(o.y0 + kSlack)));
    const int yb = std::min(cy1, static_cast<int>(std::ceil(o.y1 - kSlack)));
    for (int y = ya; y < yb; ++y) {
        const double rowOuter = covered(y, o.y0, o.y1), rowInner = hole ? covered(y, i.y0, i.y1) : 0;
        uint8_t* row = static_cast<uint8_t*>(target->pixels) + y * target->pitch;
        for (int k = 0; k + 1 < n; ++k) {
            // No edge runs through the pixels of [x, next): they share the first one's coverage.
            const int x = breaks[k], next = breaks[k + 1];
            double part = rowOuter * covered(x, o.x0, o.x1);
            if (hole) part -= rowInner * covered(x, i.x0, i.x1);
            const unsigned a = alphaOf(c.a, part);
            if (a == 0) continue;
            if (next - x == 1)
                blendFillPixel(row + 4 * x, c, a);
            else
                fillSpan(row + 4 * x, next - x, c, a, wide);
        }
    }
    return true;
}

}  // namespace eng
