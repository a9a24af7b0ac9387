/*
 * Builds sounds by adding tones, glides and noise onto one sample buffer that the caller owns. A
 * sound starts as silence of the final length, since the add functions never grow the buffer and
 * drop or wrap what runs past its end. Sums are not clamped, so normalising comes last to set the
 * final peak.
 */
#include "world/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kAttack = 0.004;
}  // namespace

std::vector<float> silence(double seconds, int rate) {
    return std::vector<float>(static_cast<size_t>(std::lround(seconds * rate)), 0.0f);
}

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void addStrike(std::vector<float>& out, int rate, double start, double hz, double level,
               const std::vector<Partial>& partials, bool wrap) {
    if (out.empty()) return;
    double longest = 0;
    for (const Partial& p : partials) longest = std::max(longest, p.decay);
    const size_t length = static_cast<size_t>((kAttack + longest * 7.0) * rate);  // down to about -60 dB
    const size_t first = static_cast<size_t>(std::lround(start * rate));
    for (size_t i = 0; i < length; ++i) {
        size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            // The modulo applies to every sample, so a tail longer than the whole buffer goes
            // round several times and adds onto itself.
            at %= out.size();
        }
        const double t = static_cast<double>(i) / rate;
        const double attack = std::min(1.0, t / kAttack);
        double v = 0;
        for (const Partial& p : partials) {
            const double f = hz * p.ratio;
            // Partials at or above half the sample rate would alias into false lower tones.
            if (f >= rate / 2.0) continue;
            v += p.level * std::exp(-t / p.decay) * std::sin(kTwoPi * f * t);
        }
        out[at] += static_cast<float>(level * attack * v);
    }
}

void addGlide(std::vector<float>& out, int rate, double start, double seconds, double hz0, double hz1, double level) {
    const size_t first = static_cast<size_t>(std::lround(start * rate));
    const size_t length = static_cast<size_t>(seconds * rate);
    double phase = 0;
    for (size_t i = 0; i < length && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The glide ends after 35 percent of the time: 400 to 800 Hz over 1 s passes 566 Hz at
        // 0.175 s and holds 800 from 0.35 s. Both frequencies must be positive.
        const double hz = hz0 * std::pow(hz1 / hz0, std::min(1.0, t / (seconds * 0.35)));
        // Summing the phase keeps the wave continuous while the frequency changes.
        phase += kTwoPi * hz / rate;
        const double env = std::min(1.0, t / kAttack) * std::exp(-t / (seconds * 0.25));
        out[first + i] += static_cast<float>(level * env * (std::sin(phase) + 0.25 * std::sin(2 * phase)));
    }
}

void addNoiseBurst(std::vector<float>& out, int rate, double start, double seconds, double cutoffHz, double level,
                   uint32_t seed) {
    const size_t first = static_cast<size_t>(std::lround(start * rate));
    // Here seconds is the decay time, not the length: the burst runs six times as long, down to
    // about 0.25 percent.
    const size_t length = static_cast<size_t>(seconds * 6.0 * rate);
    const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / rate);
    double low = 0;
    // A zero state would stay zero for good, so seed 0 sounds the same as seed 1.
    uint32_t state = seed ? seed : 1;
    for (size_t i = 0; i < length && first + i < out.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 4294967295.0 * 2.0 - 1.0;
        low += a * (white - low);
        const double t = static_cast<double>(i) / rate;
        const double env = std::min(1.0, t / 0.001) * std::exp(-t / seconds);
        out[first + i] += static_cast<float>(level * env * low);
    }
}

void fadeEdges(std::vector<float>& out, int rate, double seconds) {
    // Capping at half the buffer keeps the two ramps from overlapping.
    const size_t n = std::min(out.size() / 2, static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
}

void normalise(std::vector<float>& out, double peak) {
    float largest = 0;
    for (float v : out) largest = std::max(largest, std::fabs(v));
    // A silent or empty buffer has no peak to divide by.
    if (largest <= 0) return;
    const float g = static_cast<float>(peak / largest);
    for (float& v : out) v *= g;
}

}  // namespace assetgen::synth
