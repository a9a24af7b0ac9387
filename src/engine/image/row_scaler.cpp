#include "engine/image/row_scaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

AxisTaps::AxisTaps(int sourceSize, int resultSize) {
    const int n = std::max(1, sourceSize), m = std::max(1, resultSize);
    first_.reserve(static_cast<size_t>(m));
    offset_.reserve(static_cast<size_t>(m) + 1);
    offset_.push_back(0);
    const double step = static_cast<double>(n) / m;  // source pixels per result pixel
    for (int i = 0; i < m; ++i) {
        const size_t start = weights_.size();
        if (m <= n) {
            // The result pixel covers [a, b) of the source: each source pixel weighs the
            // share of it that lies inside.
            const double a = i * step, b = (i + 1) * step;
            const int lo = static_cast<int>(std::floor(a));
            const int hi = std::min(n, static_cast<int>(std::ceil(b)));
            first_.push_back(lo);
            for (int k = lo; k < hi; ++k)
                weights_.push_back(static_cast<float>((std::min<double>(b, k + 1) - std::max<double>(a, k)) / step));
        } else {
            // Pixel centres mapped onto the source, the two nearest mixed; the border
            // pixels extend outwards.
            const double x = std::clamp((i + 0.5) * step - 0.5, 0.0, n - 1.0);
            const int lo = std::min(static_cast<int>(std::floor(x)), n - 1);
            const float t = static_cast<float>(x - lo);
            first_.push_back(lo);
            weights_.push_back(1 - t);
            if (lo + 1 < n) weights_.push_back(t);
        }
        offset_.push_back(static_cast<int>(weights_.size()));
        widest_ = std::max(widest_, static_cast<int>(weights_.size() - start));
    }
}

RowScaler::RowScaler(int sourceWidth, int sourceHeight, uint8_t* result, int width, int height, size_t resultPitch)
    : sourceWidth_(std::max(1, sourceWidth)),
      sourceHeight_(std::max(1, sourceHeight)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      result_(result),
      pitch_(resultPitch),
      across_(sourceWidth_, width_),
      down_(sourceHeight_, height_),
      column_(static_cast<size_t>(sourceWidth_) * 4),
      ringRows_(down_.widest()) {
    ring_.resize(static_cast<size_t>(ringRows_) * sourceWidth_ * 4);
}

void RowScaler::addRow(const uint8_t* rgba) {
    if (nextRow_ >= sourceHeight_) return;
    float* out = ringRow(nextRow_);
    const size_t n = static_cast<size_t>(sourceWidth_) * 4;
    bool opaque = true;
    for (size_t i = 3; i < n; i += 4) opaque &= rgba[i] == 255;
    if (opaque) {  // photos: the colours as they are
        for (size_t i = 0; i < n; ++i) out[i] = rgba[i];
    } else {  // premultiplied, so a clear pixel's colour weighs nothing
        for (size_t i = 0; i < n; i += 4) {
            const float k = rgba[i + 3] * (1.0f / 255);
            out[i] = rgba[i] * k;
            out[i + 1] = rgba[i + 1] * k;
            out[i + 2] = rgba[i + 2] * k;
            out[i + 3] = rgba[i + 3];
        }
    }
    ++nextRow_;
    writeResultRows();
}

// Every result row whose source rows have all arrived.
void RowScaler::writeResultRows() {
    for (; nextResultRow_ < height_; ++nextResultRow_) {
        if (down_.first(nextResultRow_) + down_.count(nextResultRow_) > nextRow_) return;
        writeResultRow(nextResultRow_);
    }
}

namespace {

inline uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

}  // namespace

void RowScaler::writeResultRow(int j) {
    // Down first: the source rows mixed into one (contiguous, so it runs wide), then across.
    const size_t n = column_.size();
    const float* w = down_.weights(j);
    const float* first = ringRow(down_.first(j));
    for (size_t i = 0; i < n; ++i) column_[i] = w[0] * first[i];
    for (int k = 1, count = down_.count(j); k < count; ++k) {
        const float* row = ringRow(down_.first(j) + k);
        const float wk = w[k];
        for (size_t i = 0; i < n; ++i) column_[i] += wk * row[i];
    }
    uint8_t* out = result_ + static_cast<size_t>(j) * pitch_;
    for (int i = 0; i < width_; ++i, out += 4) {
        const float* src = &column_[static_cast<size_t>(across_.first(i)) * 4];
        const float* wa = across_.weights(i);
        float r = 0, g = 0, b = 0, a = 0;
        for (int k = 0, count = across_.count(i); k < count; ++k, src += 4) {
            r += wa[k] * src[0];
            g += wa[k] * src[1];
            b += wa[k] * src[2];
            a += wa[k] * src[3];
        }
        // Back to straight alpha; a pixel that came out clear keeps no colour.
        const float unpremultiply = a > 0.5f ? 255 / a : 0;
        out[0] = toByte(r * unpremultiply);
        out[1] = toByte(g * unpremultiply);
        out[2] = toByte(b * unpremultiply);
        out[3] = toByte(a);
    }
}

}  // namespace eng
