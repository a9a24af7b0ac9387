#pragma once
// Small building blocks for synthesised sounds: notes, bells, noise bursts and envelopes,
// mixed into a mono sample buffer.
#include <cstdint>
#include <vector>

namespace assetgen::synth {

/// A mono buffer of `seconds` at `rate` Hz, silent.
std::vector<float> silence(double seconds, int rate);

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiHz(double note);

/// One partial of a struck sound: frequency ratio, relative level, decay time (s, to 1/e).
struct Partial {
    double ratio, level, decay;
};

/// Adds a struck tone (sum of decaying sine partials, a few ms attack) at `start` seconds.
/// With `wrap` the tail that runs past the end continues at the start of the buffer, so a
/// looping buffer has no seam.
void addStrike(std::vector<float>& out, int rate, double start, double hz, double level,
               const std::vector<Partial>& partials, bool wrap = false);

/// Adds a pitch glide (sine from hz0 to hz1, exponential) with a decaying envelope.
void addGlide(std::vector<float>& out, int rate, double start, double seconds, double hz0, double hz1, double level);

/// Adds noise filtered by a one-pole low-pass at `cutoffHz` (deterministic from `seed`),
/// with a fast attack and exponential decay.
void addNoiseBurst(std::vector<float>& out, int rate, double start, double seconds, double cutoffHz, double level,
                   uint32_t seed);

/// Ramps the first and last `seconds` linearly from and to zero.
void fadeEdges(std::vector<float>& out, int rate, double seconds);

/// Scales the buffer so that its largest magnitude is `peak`.
void normalise(std::vector<float>& out, double peak);

}  // namespace assetgen::synth
