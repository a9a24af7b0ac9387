#pragma once
// German voice-overs spoken by espeak-ng.
#include <string>
#include <vector>

namespace assetgen {

/// The text spoken by espeak-ng's German voice, as mono samples in [-1, 1] at `rate` Hz.
/// Throws when the voice cannot be produced: a silent voice-over must not pass as done.
std::vector<float> speakGerman(const std::string& text, int rate);

}  // namespace assetgen
