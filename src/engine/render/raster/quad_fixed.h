#pragma once
// Pieces shared by the quad rasterisers: texel coordinates in 16.16 fixed point along
// target rows, and the blend of one texel in plain integers.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace eng::quad {

// Texels are read as 32-bit words: red in the low byte.
static_assert(std::endian::native == std::endian::little);

// Blending: with a = texel alpha × object alpha, every channel moves from the target
// towards (texel colour, alpha 255) by a — SDL's colour = src·a + dst·(1−a) and
// alpha = a + dst·(1−a) in one formula. Scalar, SSE2 and AVX2 forms agree bit for bit.
inline unsigned div255(unsigned x) {  // exact rounding of x / 255 for x <= 255 · 255
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline void blendScalar(uint8_t* d, uint32_t src, unsigned alphaMod) {
    unsigned a = div255((src >> 24) * alphaMod), keep = 255 - a;
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(div255(((src >> (8 * k)) & 0xFF) * a + d[k] * keep));
    d[3] = static_cast<uint8_t>(div255(255 * a + d[3] * keep));
}

// The target row at `y` held to [lo, hi] while still a real number: a quad zoomed far
// beyond the target has corners past any int (and NaN lands on lo).
inline int rowWithin(double y, int lo, int hi) { return !(y > lo) ? lo : !(y < hi) ? hi : static_cast<int>(y); }

// One texel coordinate along target rows: t = k·x + c, x the pixel centre, with 1/k kept
// so that each row finds its range with multiplications only.
struct Axis {
    double k, lo, hi;
    bool flat;  // k too small to divide by: t is the same all along the row
    double inverse;
    Axis(double slope, double low, double high)
        : k(slope), lo(low), hi(high), flat(std::abs(slope) < 1e-12), inverse(flat ? 0 : 1 / slope) {}

    // Narrows [xMin, xMax) to where lo <= k·x + c < hi.
    void narrow(double c, double& xMin, double& xMax) const {
        if (flat) {
            if (c < lo || c >= hi) xMax = xMin;  // nothing on this row
            return;
        }
        double a = (lo - c) * inverse, b = (hi - c) * inverse;
        if (a > b) std::swap(a, b);
        xMin = std::max(xMin, a);
        xMax = std::min(xMax, b);
    }
};

// floor() for values well inside the int64 range, without a library call.
inline int64_t floorToInt(double x) {
    auto i = static_cast<int64_t>(x);
    return i - (static_cast<double>(i) > x);
}

constexpr int kFractionBits = 16;
constexpr double kOne = 1 << kFractionBits;

// Integer division rounding towards minus infinity.
inline int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Narrows [kMin, kMax) to the steps k where lo <= start + k·step < hi.
inline void keepWithin(int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t& kMin, int64_t& kMax) {
    if (step == 0) {
        if (start < lo || start >= hi) kMax = kMin;
        return;
    }
    if (step > 0) {
        kMin = std::max(kMin, -floorDiv(start - lo, step));  // ceil((lo - start) / step)
        kMax = std::min(kMax, -floorDiv(start - hi, step));  // ceil((hi - start) / step)
    } else {
        kMin = std::max(kMin, floorDiv(start - hi, -step) + 1);
        kMax = std::min(kMax, floorDiv(start - lo, -step) + 1);
    }
}

}  // namespace eng::quad
