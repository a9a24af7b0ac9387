#pragma once
// Resizing a picture that arrives one row at a time, so that only a few of its rows are
// ever held: a photo becomes its thumbnail while it is being read, and its full-size
// pixels never exist at once.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

/// For each pixel of one axis of the result, the source pixels that make it and their
/// weights (summing to 1). Shrinking: the area each source pixel shares with the result
/// pixel (a box filter over its whole footprint, so nothing is skipped and nothing
/// shimmers); enlarging: the linear mix of the two nearest source pixels.
struct AxisTaps {
    AxisTaps(int sourceSize, int resultSize);
    int first(int i) const { return first_[static_cast<size_t>(i)]; }
    int count(int i) const { return offset_[static_cast<size_t>(i) + 1] - offset_[static_cast<size_t>(i)]; }
    const float* weights(int i) const { return &weights_[static_cast<size_t>(offset_[static_cast<size_t>(i)])]; }
    int size() const { return static_cast<int>(first_.size()); }
    /// The most source pixels any result pixel takes.
    int widest() const { return widest_; }

private:
    std::vector<int> first_, offset_;
    std::vector<float> weights_;
    int widest_ = 1;
};

/// Resizes `sourceWidth` × `sourceHeight` RGBA pixels (straight alpha) into the caller's
/// `width` × `height` RGBA buffer. Colours are mixed premultiplied, so a clear pixel's
/// colour never bleeds into its neighbours. Holds the few source rows that make one
/// result row (as floats), and that row.
class RowScaler {
public:
    RowScaler(int sourceWidth, int sourceHeight, uint8_t* result, int width, int height, size_t resultPitch);
    /// The next source row (from the top), sourceWidth RGBA pixels. Rows beyond the last
    /// are ignored.
    void addRow(const uint8_t* rgba);
    /// Every source row has arrived and every result row is written.
    bool done() const { return nextRow_ == sourceHeight_; }

private:
    float* ringRow(int sourceRow) {
        return &ring_[static_cast<size_t>(sourceRow % ringRows_) * static_cast<size_t>(sourceWidth_) * 4];
    }
    void writeResultRows();
    void writeResultRow(int j);

    int sourceWidth_, sourceHeight_, width_, height_;
    uint8_t* result_;
    size_t pitch_;
    AxisTaps across_, down_;
    std::vector<float> ring_;    // the last source rows, premultiplied
    std::vector<float> column_;  // the source rows of one result row, mixed
    int ringRows_;
    int nextRow_ = 0, nextResultRow_ = 0;
};

}  // namespace eng
