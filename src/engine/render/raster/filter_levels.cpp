/*
 * Turns a picture into premultiplied texels and averages them down into smaller levels on request.
 * The constructor sets up level 0, viewing either the surface's own pixels or a premultiplied
 * copy, and level() appends missing levels in order, each halved from the last. A FilterLevel only
 * points at texels; storage_ may grow without moving them, because moving an inner vector keeps
 * its buffer. The list of levels can move, so a reference returned by level() holds only until a
 * later call adds one.
 */
#include "engine/render/raster/filter_levels.h"

#include <algorithm>

#include "engine/render/raster/quad_fixed.h"

namespace eng {

uint32_t premultiply(uint32_t texel) {
    unsigned a = texel >> 24;
    uint32_t out = texel & 0xFF000000u;
    for (int k = 0; k < 3; ++k) out |= quad::div255(((texel >> (8 * k)) & 0xFF) * a) << (8 * k);
    return out;
}

namespace {

// Halves are rounded up as in level(), so the count agrees with the levels made there: 5 × 3, 3 ×
// 2, 2 × 1, 1 × 1 gives 4.
int levelsDownToOne(int w, int h) {
    int n = 1;
    for (; w > 1 || h > 1; ++n) w = (w + 1) / 2, h = (h + 1) / 2;
    return n;
}

bool rimIsClear(const FilterLevel& l) {
    constexpr int kRim = 2;
    // Without this test a width of 3 would send the column jump below back from 2 to 1 without
    // end.
    if (l.w <= 2 * kRim || l.h <= 2 * kRim) return false;
    for (int y = 0; y < l.h; ++y) {
        const bool edgeRow = y < kRim || y >= l.h - kRim;
        for (int x = 0; x < l.w; ++x) {
            if (!edgeRow && x == kRim) x = l.w - kRim;  // the columns between are no rim
            if (l.texels[y * l.pitch + x] >> 24) return false;
        }
    }
    return true;
}

// Each texel of the half-size level is the rounded mean of a 2 × 2 block of the one above;
// an odd last row or column is counted twice in its block.
std::vector<uint32_t> halve(const FilterLevel& from, int w, int h) {
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const uint32_t* r0 = from.texels + int64_t{2 * y} * from.pitch;
        const uint32_t* r1 = from.texels + int64_t{std::min(2 * y + 1, from.h - 1)} * from.pitch;
        for (int x = 0; x < w; ++x) {
            int x0 = 2 * x, x1 = std::min(2 * x + 1, from.w - 1);
            uint32_t texel = 0;
            for (int k = 0; k < 32; k += 8) {
                unsigned sum =
                    ((r0[x0] >> k) & 0xFF) + ((r0[x1] >> k) & 0xFF) + ((r1[x0] >> k) & 0xFF) + ((r1[x1] >> k) & 0xFF);
                // Adding 2 rounds to nearest; four bytes of 255 give 1022 >> 2 = 255, so no
                // channel carries into the next.
                texel |= ((sum + 2) >> 2) << k;
            }
            out[static_cast<size_t>(y) * w + x] = texel;
        }
    }
    return out;
}

}  // namespace

FilterLevels::FilterLevels(const SDL_Surface* picture) {
    FilterLevel top{static_cast<const uint32_t*>(picture->pixels), picture->w, picture->h, picture->pitch / 4};
    bool opaque = true;
    for (int y = 0; y < top.h && opaque; ++y)
        for (int x = 0; x < top.w; ++x)
            if ((top.texels[y * top.pitch + x] >> 24) != 255) {
                opaque = false;
                break;
            }
    if (!opaque) {  // an opaque picture is its own premultiplied form
        std::vector<uint32_t> copy(static_cast<size_t>(top.w) * top.h);
        for (int y = 0; y < top.h; ++y)
            for (int x = 0; x < top.w; ++x)
                copy[static_cast<size_t>(y) * top.w + x] = premultiply(top.texels[y * top.pitch + x]);
        storage_.push_back(std::move(copy));
        // The copy has no row padding, so its pitch is the width.
        top = {storage_.back().data(), top.w, top.h, top.w};
    }
    top.clearRim = rimIsClear(top);
    levels_.push_back(top);
    count_ = levelsDownToOne(top.w, top.h);
}

const FilterLevel& FilterLevels::level(int k) {
    k = std::clamp(k, 0, count_ - 1);
    while (static_cast<int>(levels_.size()) <= k) {
        const FilterLevel& from = levels_.back();
        int w = (from.w + 1) / 2, h = (from.h + 1) / 2;
        storage_.push_back(halve(from, w, h));
        FilterLevel l{storage_.back().data(), w, h, w};
        l.clearRim = rimIsClear(l);
        // This may move the list and leave `from` dangling, so it comes after the last use of
        // `from`.
        levels_.push_back(l);
    }
    return levels_[static_cast<size_t>(k)];
}

size_t FilterLevels::bytes() const {
    size_t n = 0;
    for (const auto& s : storage_) n += s.size() * sizeof(uint32_t);
    return n;
}

}  // namespace eng
