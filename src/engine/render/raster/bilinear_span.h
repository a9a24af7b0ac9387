#pragma once
// Bilinear sampling of premultiplied texels and their blend over the target, one row of
// a quad at a time. Weights have six bits: the two texels of a row are mixed with one
// multiply-add of byte pairs, the two rows with one rounding multiply of 16-bit lanes,
// the same arithmetic in the scalar and the wide form, so both give the same pixels.
#include <cstdint>

#include "engine/render/raster/quad_fixed.h"

namespace eng::quad {

constexpr int kWeightBits = 6;
constexpr unsigned kWeightOne = 1u << kWeightBits;

/// The weight of the second texel for a 16.16 sample coordinate.
inline unsigned weightOf(int64_t s) { return static_cast<unsigned>(s >> (16 - kWeightBits)) & (kWeightOne - 1); }

/// Enlarging sharpness, pixels per texel in 8.8 fixed point (kPlain: plain bilinear). A
/// picture drawn larger than its texels shows them as the little squares they stand for,
/// each pixel the average of what it covers: the second texel's weight ramps over one
/// pixel across the texels' border rather than over the whole texel, as bilinear's does.
constexpr int kSharpBits = 8;
constexpr int kPlain = 1 << kSharpBits;
/// kPlain, or the sharpness for `pixelsPerTexel` when it is above 1.
int sharpnessFor(double pixelsPerTexel);

/// `w` from weightOf made sharper: 0..kWeightOne (the second texel alone).
inline unsigned sharpened(unsigned w, int sharpness) {
    constexpr int kMiddle = static_cast<int>(kWeightOne / 2);
    int v = ((static_cast<int>(w) - kMiddle) * sharpness + (kMiddle << kSharpBits) + kPlain / 2) >> kSharpBits;
    return static_cast<unsigned>(v < 0 ? 0 : (v > static_cast<int>(kWeightOne) ? kWeightOne : v));
}

/// The mix of four texels (top left, top right, bottom left, bottom right) at weights fu
/// across and fv down (0..kWeightOne); flat areas come out exactly as they are.
inline uint32_t mixFour(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, unsigned fu, unsigned fv) {
    const int wl = static_cast<int>(kWeightOne - fu), wr = static_cast<int>(fu);
    const int down = static_cast<int>(fv << (14 - kWeightBits));
    uint32_t out = 0;
    for (int k = 0; k < 32; k += 8) {
        int top = static_cast<int>((tl >> k) & 0xFF) * wl + static_cast<int>((tr >> k) & 0xFF) * wr;
        int bottom = static_cast<int>((bl >> k) & 0xFF) * wl + static_cast<int>((br >> k) & 0xFF) * wr;
        // A rounding multiply, high half, written as the wide kernel's sharp form does it
        // (doubled difference, half the multiplier): the same result for every weight.
        int mid = top + ((2 * (bottom - top) * down + 0x4000) >> 15);
        out |= static_cast<uint32_t>((mid + static_cast<int>(kWeightOne / 2)) >> kWeightBits) << k;
    }
    return out;
}

/// Blends a premultiplied texel over d with object alpha m: every channel becomes
/// p·m + d·(1 − a), a = p's alpha · m (SDL's blend of the straight colour, premultiplied),
/// rounded once.
inline void blendPremultiplied(uint8_t* d, uint32_t p, unsigned m) {
    unsigned keep = 255 - div255((p >> 24) * m);
    for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>(div255(((p >> (8 * k)) & 0xFF) * m + d[k] * keep));
}

/// n target pixels from dst on whose samples (16.16, half a texel before the pixel centre
/// mapped into the picture) step from (su, sv) by (du, dv); every sample's 2 × 2 block of
/// texels lies inside the picture.
struct BilinearSpan {
    uint8_t* dst;
    const uint32_t* texels;
    int64_t pitch;       // texels a row
    int64_t texelCount;  // texels in the whole level: reads stop before it
    int64_t su, sv, du, dv;
    int n;
    unsigned alpha;
    int sharpU = kPlain, sharpV = kPlain;  // enlarging sharpness across and down
};

/// The sample at (su, sv) from a block that lies inside the picture.
inline uint32_t sampleInside(const uint32_t* texels, int64_t pitch, int64_t su, int64_t sv, int sharpU, int sharpV) {
    const uint32_t* p = texels + (sv >> 16) * pitch + (su >> 16);
    return mixFour(p[0], p[1], p[pitch], p[pitch + 1], sharpened(weightOf(su), sharpU),
                   sharpened(weightOf(sv), sharpV));
}

/// Draws the span; with the wide kernel when `wide` (drawsWide allows it for the quad).
void drawBilinearSpan(const BilinearSpan& s, bool wide);

}  // namespace eng::quad
