#pragma once
// A picture prepared for filtered drawing: its texels with premultiplied alpha (so that
// mixing a clear texel with a coloured one cannot darken the mix), and smaller levels,
// each half the size of the one before and box-filtered from it, for pictures drawn at
// less than half their size. Made on first use and kept with the picture.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

/// One level: w × h premultiplied RGBA32 texels, `pitch` texels a row.
struct FilterLevel {
    const uint32_t* texels = nullptr;
    int w = 0, h = 0;
    int64_t pitch = 0;
    bool clearRim = false;  // the two outermost rows and columns are all clear
};

class FilterLevels {
public:
    /// `picture` (RGBA32) must outlive this; an opaque picture is used as it is.
    explicit FilterLevels(const SDL_Surface* picture);
    /// Level `k` (0: full size), made now if it was not made yet; k is limited to the
    /// smallest level (1 × 1).
    const FilterLevel& level(int k);
    /// The level count down to 1 × 1.
    int levelCount() const { return count_; }
    /// Bytes held beyond the picture itself.
    size_t bytes() const;

private:
    std::vector<FilterLevel> levels_;
    std::vector<std::vector<uint32_t>> storage_;  // level texels this object owns
    int count_ = 1;
};

/// Premultiplies one straight RGBA32 texel: each colour becomes round(c · a / 255).
uint32_t premultiply(uint32_t texel);

}  // namespace eng
