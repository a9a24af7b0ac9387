#pragma once
#include <cstdint>
#include <random>

namespace eng {

/// Random whole numbers from a seed (deterministic for a given seed).
class Random {
public:
    void seed(uint64_t s) { gen_.seed(s); }
    /// A whole number in [lo, hi], both ends included.
    long range(long lo, long hi);

private:
    std::mt19937_64 gen_{0};
};

}  // namespace eng
