/*
 * Draws evenly distributed whole numbers, each call moving the seeded generator on.
 */
#include "engine/core/random.h"

#include <utility>

namespace eng {

long Random::range(long lo, long hi) {
    // The distribution requires lo <= hi.
    if (lo > hi) std::swap(lo, hi);
    std::uniform_int_distribution<long> dist(lo, hi);
    return dist(gen_);
}

}  // namespace eng
