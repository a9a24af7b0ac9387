#pragma once
// MP3 encoding of synthesised mono sound.
#include <cstdint>
#include <vector>

namespace assetgen {

/// The app plays everything at this rate; sounds are made and encoded at it.
inline constexpr int kSampleRate = 22050;

/// MP3 bytes (constant 64 kbit/s, mono, no tag frame) of samples in [-1, 1] at `rate` Hz.
/// Samples beyond ±1 are clipped.
std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, int rate);

}  // namespace assetgen
