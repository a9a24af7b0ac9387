#include "engine/render/raster/bilinear_span.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace eng::quad {

int sharpnessFor(double pixelsPerTexel) {
    constexpr double kSharpest = 64;  // past this the ramp is finer than the weights' steps
    if (!(pixelsPerTexel > 1)) return kPlain;
    return static_cast<int>(std::lround(std::min(pixelsPerTexel, kSharpest) * kPlain));
}

namespace {

void drawPortable(const BilinearSpan& s) {
    int64_t su = s.su, sv = s.sv;
    for (int k = 0; k < s.n; ++k, su += s.du, sv += s.dv) {
        uint32_t p = sampleInside(s.texels, s.pitch, su, sv, s.sharpU, s.sharpV);
        if (p >> 24) blendPremultiplied(s.dst + 4 * k, p, s.alpha);  // a clear texel changes nothing
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define TW_AVX2 __attribute__((target("avx2")))

TW_AVX2 inline __m256i div255x16(__m256i x) {  // as div255, for x <= 255 · 255
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// Eight premultiplied texels blended over the eight pixels d, as blendPremultiplied.
TW_AVX2 inline __m256i blended(__m256i p, __m256i d, __m256i mod, bool fullAlpha) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    __m256i lo = _mm256_unpacklo_epi8(p, zero), hi = _mm256_unpackhi_epi8(p, zero);
    __m256i aLo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lo, 0xFF), 0xFF);
    __m256i aHi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(hi, 0xFF), 0xFF);
    if (!fullAlpha) {
        aLo = div255x16(_mm256_mullo_epi16(aLo, mod));
        aHi = div255x16(_mm256_mullo_epi16(aHi, mod));
        lo = _mm256_mullo_epi16(lo, mod);
        hi = _mm256_mullo_epi16(hi, mod);
    } else {  // p·255: the same numerator as the product
        lo = _mm256_sub_epi16(_mm256_slli_epi16(lo, 8), lo);
        hi = _mm256_sub_epi16(_mm256_slli_epi16(hi, 8), hi);
    }
    lo = _mm256_add_epi16(lo, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, aLo)));
    hi = _mm256_add_epi16(hi, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, aHi)));
    return _mm256_packus_epi16(div255x16(lo), div255x16(hi));
}

// Blends eight texels over the eight pixels at dp; clear groups leave the target untouched
// and opaque ones at full object alpha are stored as they are.
TW_AVX2 inline void blendEight(uint8_t* dp, __m256i p, __m256i mod, bool fullAlpha) {
    __m256i alpha = _mm256_srli_epi32(p, 24);
    if (_mm256_testz_si256(alpha, alpha)) return;  // all clear
    auto* at = reinterpret_cast<__m256i*>(dp);
    if (fullAlpha && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) == -1) {
        _mm256_storeu_si256(at, p);
        return;
    }
    _mm256_storeu_si256(at, blended(p, _mm256_loadu_si256(at), mod, fullAlpha));
}

// The first n (< 8) of eight pixels at dp: the others are neither read nor written.
TW_AVX2 inline void blendFirst(uint8_t* dp, int n, __m256i p, __m256i mod, bool fullAlpha) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), lanes);
    auto* at = reinterpret_cast<int*>(dp);
    _mm256_maskstore_epi32(at, mask, blended(p, _mm256_maskload_epi32(at, mask), mod, fullAlpha));
}

// Two neighbouring texels (8 bytes) of pixel i and of pixel j in one 128-bit half.
TW_AVX2 inline __m128i twoPairs(const uint32_t* i, const uint32_t* j) {
    __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(i));
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(v), reinterpret_cast<const double*>(j)));
}

TW_AVX2 inline __m256i fourPairs(const uint32_t* p0, const uint32_t* p1, const uint32_t* p2, const uint32_t* p3) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(twoPairs(p0, p1)), twoPairs(p2, p3), 1);
}

// Constants of the wide kernel. Pixels are held in the order (0 1 | 4 5) and (2 3 | 6 7),
// so that packing the two halves back to bytes puts all eight in place, and each pixel's
// weights come from its own 32-bit lane by a shuffle within the 128-bit half.
struct WideConstants {
    __m256i fraction, one, half, toPairs, spreadA, spreadB, alphaBits, middle, roundSharp;
    TW_AVX2 WideConstants()
        : fraction(_mm256_set1_epi32(kWeightOne - 1)),
          one(_mm256_set1_epi32(kWeightOne)),
          half(_mm256_set1_epi16(kWeightOne / 2)),
          // (left, right) texel bytes of each channel side by side, for the multiply-add
          toPairs(_mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3, 7, 8, 12,
                                   9, 13, 10, 14, 11, 15)),
          spreadA(_mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5,
                                   4, 5, 4, 5)),
          spreadB(_mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13, 8, 9, 8, 9, 8, 9, 8, 9, 12,
                                   13, 12, 13, 12, 13, 12, 13)),
          alphaBits(_mm256_set1_epi32(static_cast<int>(0xFF000000u))),
          middle(_mm256_set1_epi32(kWeightOne / 2)),
          roundSharp(_mm256_set1_epi32((static_cast<int>(kWeightOne / 2) << kSharpBits) + kPlain / 2)) {}
};

// A span's enlarging sharpness across and down, in every 32-bit lane. Spans drawn with
// plain bilinear weights (Sharp false in the kernels below) never look at it and keep the
// shorter arithmetic, whose weights stay below kWeightOne.
struct WideSharpness {
    __m256i u, v;
};

// Eight weights (32-bit lanes) made sharper, as sharpened does.
TW_AVX2 inline __m256i sharpenedEight(const WideConstants& c, __m256i w, __m256i sharpness) {
    __m256i v = _mm256_mullo_epi32(_mm256_sub_epi32(w, c.middle), sharpness);
    v = _mm256_srai_epi32(_mm256_add_epi32(v, c.roundSharp), kSharpBits);
    return _mm256_min_epi32(_mm256_max_epi32(v, _mm256_setzero_si256()), c.one);
}

// The (left, right) weight bytes of eight samples, one 16-bit word in each 32-bit lane.
template <bool Sharp>
TW_AVX2 inline __m256i acrossWeights(const WideConstants& c, __m256i su, const WideSharpness& sharp) {
    __m256i fu = _mm256_and_si256(_mm256_srli_epi32(su, 16 - kWeightBits), c.fraction);
    if constexpr (Sharp) fu = sharpenedEight(c, fu, sharp.u);
    return _mm256_or_si256(_mm256_slli_epi32(fu, 8), _mm256_sub_epi32(c.one, fu));
}

// The down weight fv of each 32-bit lane as the multiplier mixEight<Sharp> takes.
template <bool Sharp>
constexpr int kDownShift = Sharp ? 14 - kWeightBits : 15 - kWeightBits;

// The mix of eight pixels' blocks: top and bottom texel pairs as byte pairs in the
// (0 1 | 4 5), (2 3 | 6 7) order, across weights as from acrossWeights, down weights
// (fv << kDownShift) as 16-bit words spread per channel. Sharp weights reach kWeightOne,
// whose plain multiplier would not fit 16 bits: they take the doubled difference and half
// the multiplier instead, as mixFour does, for the same result.
template <bool Sharp>
TW_AVX2 inline __m256i mixEight(const WideConstants& c, __m256i topA, __m256i topB, __m256i botA, __m256i botB,
                                __m256i across, __m256i downA, __m256i downB) {
    __m256i acrossA = _mm256_shuffle_epi8(across, c.spreadA), acrossB = _mm256_shuffle_epi8(across, c.spreadB);
    topA = _mm256_maddubs_epi16(topA, acrossA);
    topB = _mm256_maddubs_epi16(topB, acrossB);
    botA = _mm256_maddubs_epi16(botA, acrossA);
    botB = _mm256_maddubs_epi16(botB, acrossB);
    __m256i diffA = _mm256_sub_epi16(botA, topA), diffB = _mm256_sub_epi16(botB, topB);
    if constexpr (Sharp) {
        diffA = _mm256_slli_epi16(diffA, 1);
        diffB = _mm256_slli_epi16(diffB, 1);
    }
    __m256i midA = _mm256_add_epi16(topA, _mm256_mulhrs_epi16(diffA, downA));
    __m256i midB = _mm256_add_epi16(topB, _mm256_mulhrs_epi16(diffB, downB));
    midA = _mm256_srli_epi16(_mm256_add_epi16(midA, c.half), kWeightBits);
    midB = _mm256_srli_epi16(_mm256_add_epi16(midB, c.half), kWeightBits);
    return _mm256_packus_epi16(midA, midB);
}

TW_AVX2 inline bool allClear(const WideConstants& c, __m256i a, __m256i b, __m256i d, __m256i e) {
    __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(d, e));
    return _mm256_testz_si256(any, c.alphaBits);
}

// Eight pixels' samples at 16.16 coordinates su, sv: two word pairs loaded for each.
template <bool Sharp>
TW_AVX2 inline __m256i sampleEight(const BilinearSpan& s, const WideConstants& c, const WideSharpness& sharp,
                                   __m256i su, __m256i sv, __m256i pitch, bool& clear) {
    alignas(32) int32_t at[8];
    __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(sv, 16), pitch), _mm256_srai_epi32(su, 16));
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), index);
    const uint32_t* t = s.texels;
    const int64_t below = s.pitch;
    __m256i topA = fourPairs(t + at[0], t + at[1], t + at[4], t + at[5]);
    __m256i topB = fourPairs(t + at[2], t + at[3], t + at[6], t + at[7]);
    __m256i botA = fourPairs(t + at[0] + below, t + at[1] + below, t + at[4] + below, t + at[5] + below);
    __m256i botB = fourPairs(t + at[2] + below, t + at[3] + below, t + at[6] + below, t + at[7] + below);
    clear = allClear(c, topA, topB, botA, botB);
    if (clear) return _mm256_setzero_si256();
    __m256i fv = _mm256_and_si256(_mm256_srli_epi32(sv, 16 - kWeightBits), c.fraction);
    if constexpr (Sharp) fv = sharpenedEight(c, fv, sharp.v);
    __m256i down = _mm256_slli_epi32(fv, kDownShift<Sharp>);
    return mixEight<Sharp>(c, _mm256_shuffle_epi8(topA, c.toPairs), _mm256_shuffle_epi8(topB, c.toPairs),
                           _mm256_shuffle_epi8(botA, c.toPairs), _mm256_shuffle_epi8(botB, c.toPairs),
                           acrossWeights<Sharp>(c, su, sharp), _mm256_shuffle_epi8(down, c.spreadA),
                           _mm256_shuffle_epi8(down, c.spreadB));
}

// Blocks anywhere, from pixel k on to the end of the span; the last group of fewer than
// eight repeats its first pixel's sample in the lanes past the end, which are not stored.
template <bool Sharp>
TW_AVX2 void drawTurned(const BilinearSpan& s, const WideConstants& c, const WideSharpness& sharp, __m256i mod, int k) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i du = _mm256_set1_epi32(static_cast<int>(s.du)), dv = _mm256_set1_epi32(static_cast<int>(s.dv));
    const __m256i du8 = _mm256_slli_epi32(du, 3), dv8 = _mm256_slli_epi32(dv, 3);
    const __m256i pitch = _mm256_set1_epi32(static_cast<int>(s.pitch));
    const bool fullAlpha = s.alpha == 255;
    const int64_t u0 = s.su + k * s.du, v0 = s.sv + k * s.dv;
    __m256i su = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u0)), _mm256_mullo_epi32(lanes, du));
    __m256i sv = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v0)), _mm256_mullo_epi32(lanes, dv));
    bool clear;
    for (; k + 8 <= s.n; k += 8, su = _mm256_add_epi32(su, du8), sv = _mm256_add_epi32(sv, dv8)) {
        __m256i p = sampleEight<Sharp>(s, c, sharp, su, sv, pitch, clear);
        if (!clear) blendEight(s.dst + 4 * k, p, mod, fullAlpha);
    }
    if (k >= s.n) return;
    const __m256i past = _mm256_cmpgt_epi32(lanes, _mm256_set1_epi32(s.n - k - 1));
    su = _mm256_blendv_epi8(su, _mm256_permutevar8x32_epi32(su, _mm256_setzero_si256()), past);
    sv = _mm256_blendv_epi8(sv, _mm256_permutevar8x32_epi32(sv, _mm256_setzero_si256()), past);
    __m256i p = sampleEight<Sharp>(s, c, sharp, su, sv, pitch, clear);
    if (!clear) blendFirst(s.dst + 4 * k, s.n - k, p, mod, fullAlpha);
}

TW_AVX2 inline __m256i loadEight(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// Level rows drawn at their size or larger: the eight blocks lie within nine neighbouring
// texels of two rows, read with four loads and put in place with permutes. Near the end
// of the level's memory the rest is left to the word-pair form.
template <bool Sharp>
TW_AVX2 int drawAlongRow(const BilinearSpan& s, const WideConstants& c, const WideSharpness& sharp, __m256i mod) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i du = _mm256_set1_epi32(static_cast<int>(s.du)), du8 = _mm256_slli_epi32(du, 3);
    const bool fullAlpha = s.alpha == 255;
    const int64_t rowStart = (s.sv >> 16) * s.pitch;
    const uint32_t* top = s.texels + rowStart;
    const uint32_t* bottom = top + s.pitch;
    const unsigned fv = Sharp ? sharpened(weightOf(s.sv), s.sharpV) : weightOf(s.sv);
    const __m256i down = _mm256_set1_epi16(static_cast<short>(fv << kDownShift<Sharp>));
    __m256i su = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(s.su)), _mm256_mullo_epi32(lanes, du));
    int k = 0;
    for (; k + 8 <= s.n; k += 8, su = _mm256_add_epi32(su, du8)) {
        __m256i at = _mm256_srai_epi32(su, 16);
        int first = _mm256_cvtsi256_si32(at);
        if (rowStart + s.pitch + first + 9 > s.texelCount) break;
        __m256i offset = _mm256_sub_epi32(at, _mm256_set1_epi32(first));
        __m256i tl = _mm256_permutevar8x32_epi32(loadEight(top + first), offset);
        __m256i tr = _mm256_permutevar8x32_epi32(loadEight(top + first + 1), offset);
        __m256i bl = _mm256_permutevar8x32_epi32(loadEight(bottom + first), offset);
        __m256i br = _mm256_permutevar8x32_epi32(loadEight(bottom + first + 1), offset);
        if (fullAlpha || !allClear(c, tl, tr, bl, br)) {
            __m256i p = mixEight<Sharp>(c, _mm256_unpacklo_epi8(tl, tr), _mm256_unpackhi_epi8(tl, tr),
                                        _mm256_unpacklo_epi8(bl, br), _mm256_unpackhi_epi8(bl, br),
                                        acrossWeights<Sharp>(c, su, sharp), down, down);
            blendEight(s.dst + 4 * k, p, mod, fullAlpha);
        }
    }
    return k;
}

template <bool Sharp>
TW_AVX2 void drawWideAs(const BilinearSpan& s) {
    static const WideConstants c;
    const WideSharpness sharp{_mm256_set1_epi32(s.sharpU), _mm256_set1_epi32(s.sharpV)};
    const __m256i mod = _mm256_set1_epi16(static_cast<short>(s.alpha));
    const bool alongRow = s.dv == 0 && s.du > 0 && s.du <= (1 << 16);
    drawTurned<Sharp>(s, c, sharp, mod, alongRow ? drawAlongRow<Sharp>(s, c, sharp, mod) : 0);
}

TW_AVX2 void drawWide(const BilinearSpan& s) {
    if (s.sharpU != kPlain || s.sharpV != kPlain)
        drawWideAs<true>(s);
    else
        drawWideAs<false>(s);
}
#endif

}  // namespace

void drawBilinearSpan(const BilinearSpan& s, [[maybe_unused]] bool wide) {
#if defined(__x86_64__) || defined(__i386__)
    if (wide) return drawWide(s);
#endif
    drawPortable(s);
}

}  // namespace eng::quad
