#include "engine/render/raster/quad_raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/raster/quad_fixed.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace eng {

using namespace quad;

namespace {

#if defined(__SSE2__)
// (x + 128) · 257 / 65536 is the scalar form's ((y + (y >> 8)) >> 8) with y = x + 128, in
// two instructions instead of four; y stays below 65536 for every product blended here.
inline __m128i div255x8(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

inline __m128i blendTwo(__m128i s, __m128i d, __m128i alphaMod) {  // two pixels as 16-bit lanes each
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    a = div255x8(_mm_mullo_epi16(a, alphaMod));
    __m128i opaque = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(opaque, a), _mm_mullo_epi16(d, keep)));
}
#endif

// Blends n gathered texels over dst.
void blendRow(uint8_t* dst, const uint32_t* src, int n, unsigned alphaMod) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i mod = _mm_set1_epi16(static_cast<short>(alphaMod));
    const int opaque = alphaMod == 255 ? 0xFFFF : -1;  // a group may be copied only at full alpha
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;  // all clear
        auto* dp = reinterpret_cast<__m128i*>(dst + 4 * i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == opaque) {
            _mm_storeu_si128(dp, s);
            continue;
        }
        __m128i d = _mm_loadu_si128(dp);
        __m128i lo = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod);
        __m128i hi = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod);
        _mm_storeu_si128(dp, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        if (src[i] >> 24) blendScalar(dst + 4 * i, src[i], alphaMod);
}

// One row of a quad: n target pixels from dst on, texel coordinates (16.16) stepping
// from (u, v) by (du, dv), all inside the picture's region.
struct Span {
    uint8_t* dst;
    const uint32_t* texels;
    int64_t pitch;       // texels a row
    int64_t texelCount;  // texels in the whole picture: reads stop before it
    int64_t u, v, du, dv;
    int n;
    unsigned alpha;
};

void drawSpan(const Span& s, std::vector<uint32_t>& scratch) {
    if (scratch.size() < static_cast<size_t>(s.n)) scratch.resize(static_cast<size_t>(s.n));
    uint32_t* row = scratch.data();
    int64_t u = s.u, v = s.v;
    for (int k = 0; k < s.n; ++k, u += s.du, v += s.dv)
        row[k] = s.texels[(v >> kFractionBits) * s.pitch + (u >> kFractionBits)];
    blendRow(s.dst, row, s.n, s.alpha);
}

#if defined(__x86_64__) || defined(__i386__)
// Eight pixels at a time with AVX2, blended in 16-bit lanes. Chosen at run time where the
// processor has it; the same arithmetic as blendRow, bit for bit.
#define TW_AVX2 __attribute__((target("avx2")))

TW_AVX2 inline __m256i div255x16(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// Texel alpha × object alpha for eight pixels, one 32-bit lane each (the upper halves
// stay 0: 0 · mod = 0 and (0 + 128) · 257 >> 16 = 0).
TW_AVX2 inline __m256i pixelAlpha(__m256i alpha, __m256i mod) { return div255x16(_mm256_mullo_epi16(alpha, mod)); }

// Blends eight texels over the eight pixels at dp; clear groups leave the target untouched
// and opaque ones at full object alpha are stored as they are.
// Each channel's src·a + dst·(255−a) comes from one multiply-add of byte pairs: with both
// colours moved down by 128 into signed bytes the sum stays inside 16 bits, and adding
// 128·255 back (folded with div255's +128 into +32768) gives the same numerator exactly.
TW_AVX2 inline void blendEight(uint8_t* dp, __m256i t, __m256i mod, bool fullAlpha) {
    __m256i alpha = _mm256_srli_epi32(t, 24);
    if (_mm256_testz_si256(alpha, alpha)) return;  // all clear
    auto* p = reinterpret_cast<__m256i*>(dp);
    if (fullAlpha && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) == -1) {
        _mm256_storeu_si256(p, t);
        return;
    }
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
    __m256i a = pixelAlpha(alpha, mod);  // one byte in each 32-bit lane
    // (a, 255 − a) byte pairs for every channel: a spread over the pixel's eight bytes, the
    // second of each pair flipped (255 − a = a ^ 255).
    const __m256i spreadLo = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 4,
                                              4, 4, 4, 4, 4, 4, 4);
    const __m256i spreadHi = _mm256_setr_epi8(8, 8, 8, 8, 8, 8, 8, 8, 12, 12, 12, 12, 12, 12, 12, 12, 8, 8, 8, 8, 8, 8,
                                              8, 8, 12, 12, 12, 12, 12, 12, 12, 12);
    const __m256i flip = _mm256_set1_epi16(static_cast<short>(0xFF00));
    __m256i wLo = _mm256_xor_si256(_mm256_shuffle_epi8(a, spreadLo), flip);
    __m256i wHi = _mm256_xor_si256(_mm256_shuffle_epi8(a, spreadHi), flip);
    // The texel as (colour, alpha 255): the target's alpha moves towards 255 by a.
    __m256i s = _mm256_xor_si256(_mm256_or_si256(t, _mm256_set1_epi32(static_cast<int>(0xFF000000u))), bias);
    __m256i d = _mm256_xor_si256(_mm256_loadu_si256(p), bias);
    const __m256i unbias = _mm256_set1_epi16(static_cast<short>(0x8000)), by257 = _mm256_set1_epi16(257);
    __m256i lo = _mm256_maddubs_epi16(wLo, _mm256_unpacklo_epi8(s, d));
    __m256i hi = _mm256_maddubs_epi16(wHi, _mm256_unpackhi_epi8(s, d));
    lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, unbias), by257);
    hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, unbias), by257);
    _mm256_storeu_si256(p, _mm256_packus_epi16(lo, hi));
}

// Texel fetches for eight pixels whose 16.16 coordinates are u, v: eight plain loads, which
// measured faster than the gather instruction on the processors we draw on.
TW_AVX2 inline __m256i fetchScattered(const Span& s, __m256i u, __m256i v, __m256i pitch) {
    __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(v, kFractionBits), pitch),
                                     _mm256_srai_epi32(u, kFractionBits));
    alignas(32) int32_t at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), index);
    const uint32_t* t = s.texels;
    __m128i lo = _mm_cvtsi32_si128(static_cast<int>(t[at[0]]));
    __m128i hi = _mm_cvtsi32_si128(static_cast<int>(t[at[4]]));
    lo = _mm_insert_epi32(lo, static_cast<int>(t[at[1]]), 1);
    hi = _mm_insert_epi32(hi, static_cast<int>(t[at[5]]), 1);
    lo = _mm_insert_epi32(lo, static_cast<int>(t[at[2]]), 2);
    hi = _mm_insert_epi32(hi, static_cast<int>(t[at[6]]), 2);
    lo = _mm_insert_epi32(lo, static_cast<int>(t[at[3]]), 3);
    hi = _mm_insert_epi32(hi, static_cast<int>(t[at[7]]), 3);
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// Eight texels of one picture row, u stepping by at most one texel a pixel: they lie within
// eight neighbours, read with one load and put in place with one permute. Near the end of
// the picture's memory the words are read one by one instead.
TW_AVX2 inline __m256i fetchAlongRow(const Span& s, const uint32_t* row, __m256i u, __m256i pitch, __m256i v) {
    __m256i at = _mm256_srai_epi32(u, kFractionBits);
    int first = std::min(_mm256_cvtsi256_si32(at), _mm256_extract_epi32(at, 7));
    if (row - s.texels + first + 8 > s.texelCount) return fetchScattered(s, u, v, pitch);
    __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + first));
    return _mm256_permutevar8x32_epi32(eight, _mm256_sub_epi32(at, _mm256_set1_epi32(first)));
}

TW_AVX2 void drawSpanAvx2(const Span& s) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i du = _mm256_set1_epi32(static_cast<int>(s.du)), dv = _mm256_set1_epi32(static_cast<int>(s.dv));
    const __m256i pitch = _mm256_set1_epi32(static_cast<int>(s.pitch));
    const __m256i mod = _mm256_set1_epi16(static_cast<short>(s.alpha));
    const bool fullAlpha = s.alpha == 255;
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(s.u)), _mm256_mullo_epi32(lanes, du));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(s.v)), _mm256_mullo_epi32(lanes, dv));
    const __m256i du8 = _mm256_slli_epi32(du, 3), dv8 = _mm256_slli_epi32(dv, 3);
    int k = 0;
    if (s.dv == 0 && std::abs(s.du) <= (1 << kFractionBits)) {  // level, not shrunk: a walk along one row
        const uint32_t* row = s.texels + (s.v >> kFractionBits) * s.pitch;
        for (; k + 8 <= s.n; k += 8, u = _mm256_add_epi32(u, du8))
            blendEight(s.dst + 4 * k, fetchAlongRow(s, row, u, pitch, v), mod, fullAlpha);
    } else {
        for (; k + 8 <= s.n; k += 8, u = _mm256_add_epi32(u, du8), v = _mm256_add_epi32(v, dv8))
            blendEight(s.dst + 4 * k, fetchScattered(s, u, v, pitch), mod, fullAlpha);
    }
    for (int64_t uu = s.u + k * s.du, vv = s.v + k * s.dv; k < s.n; ++k, uu += s.du, vv += s.dv) {
        uint32_t t = s.texels[(vv >> kFractionBits) * s.pitch + (uu >> kFractionBits)];
        if (t >> 24) blendScalar(s.dst + 4 * k, t, s.alpha);
    }
}
#endif

}  // namespace

Affine pixelToTexel(PixelRect src, const Affine& localToPixel, const Bounds& local) {
    return Affine::translate(src.x, src.y) * Affine::scale(src.w / local.width(), src.h / local.height()) *
           Affine::translate(-local.xMin, -local.yMin) * localToPixel.inverse();
}

bool blendQuad(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, PixelRect src,
               const Affine& localToPixel, const Bounds& local, uint8_t alpha, std::vector<uint32_t>& scratch,
               QuadKernel kernel, const SDL_Rect* only) {
    if (!target || !picture || target->format->format != SDL_PIXELFORMAT_RGBA32 ||
        picture->format->format != SDL_PIXELFORMAT_RGBA32)
        return false;
    if (alpha == 0 || src.w <= 0 || src.h <= 0 || local.empty || local.width() <= 0 || local.height() <= 0) return true;
    Affine toTexel = pixelToTexel(src, localToPixel, local);
    if (toTexel.a == 0 && toTexel.c == 0 && toTexel.b == 0 && toTexel.d == 0) return true;  // degenerate

    const ClippedRows rows = clippedRows(*target, clip, localToPixel, local, 0);
    const ColumnsOnly columns(only);
    const int yFrom = only ? std::max(rows.y0, only->y) : rows.y0;
    const int yTo = only ? std::min(rows.y1, only->y + only->h) : rows.y1;
    const double u0 = src.x, u1 = src.x + src.w, v0 = src.y, v1 = src.y + src.h;
    const auto* texels = static_cast<const uint32_t*>(picture->pixels);  // RGBA32 rows are 4-byte aligned
    const int64_t pitch = picture->pitch / 4;
    const int64_t du = std::llround(toTexel.a * kOne), dv = std::llround(toTexel.b * kOne);
    [[maybe_unused]] const bool wide =
        drawsWide(kernel, int64_t{src.x + src.w}, int64_t{src.y + src.h}, int64_t{picture->h} * pitch, du, dv);

    const Axis across(toTexel.a, u0, u1), down(toTexel.b, v0, v1);
    const int64_t uLo = int64_t{src.x} << kFractionBits, uHi = int64_t{src.x + src.w} << kFractionBits;
    const int64_t vLo = int64_t{src.y} << kFractionBits, vHi = int64_t{src.y + src.h} << kFractionBits;
    for (int y = yFrom; y < yTo; ++y) {
        double yc = y + 0.5;
        // Texel coordinates along this row: u = a·x + (c·y + tx), v = b·x + (d·y + ty).
        double uRow = toTexel.c * yc + toTexel.tx, vRow = toTexel.d * yc + toTexel.ty;
        RowSpan r;
        if (!rowSpan(across, down, uRow, vRow, rows.x0, rows.x1, r)) continue;
        int xa = r.xa;
        const int xb = r.xb;
        double xc = xa + 0.5;
        int64_t u = floorToInt((toTexel.a * xc + uRow) * kOne);
        int64_t v = floorToInt((toTexel.b * xc + vRow) * kOne);
        // The end points in fixed point may fall a hair outside the span found in real
        // numbers: trimmed here, so the loop below never leaves the region.
        int64_t kMin = 0, kMax = xb - xa;
        const int64_t last = kMax - 1;
        auto inside = [](int64_t t, int64_t lo, int64_t hi) { return t >= lo && t < hi; };
        if (!inside(u, uLo, uHi) || !inside(u + last * du, uLo, uHi)) keepWithin(u, du, uLo, uHi, kMin, kMax);
        if (!inside(v, vLo, vHi) || !inside(v + last * dv, vLo, vHi)) keepWithin(v, dv, vLo, vHi, kMin, kMax);
        columns.narrow(xa, kMin, kMax);
        if (kMin >= kMax) continue;
        u += kMin * du;
        v += kMin * dv;
        xa += static_cast<int>(kMin);
        const int n = static_cast<int>(kMax - kMin);
        uint8_t* dst = static_cast<uint8_t*>(target->pixels) + y * target->pitch + 4 * xa;
        Span span{dst, texels, pitch, int64_t{picture->h} * pitch, u, v, du, dv, n, alpha};
#if defined(__x86_64__) || defined(__i386__)
        if (wide) {
            drawSpanAvx2(span);
            continue;
        }
#endif
        drawSpan(span, scratch);
    }
    return true;
}

}  // namespace eng
