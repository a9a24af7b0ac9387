/*
 * Speaks German text with espeak-ng and returns float samples at the wanted rate with a fixed peak
 * level. speakGerman holds the lock throughout, since both the synthesiser and the `collecting`
 * pointer are global. During synthesis collect appends 16-bit samples to the vector behind that
 * pointer; the result is then resampled, checked for silence and scaled.
 */
#include "speech.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <stdexcept>

namespace assetgen {

namespace {

// espeak-ng keeps one global synthesiser: every use goes through this lock.
std::mutex& speechLock() {
    static std::mutex lock;
    return lock;
}

// Points to speakGerman's local vector during synthesis and is null otherwise; use it only under
// speechLock.
std::vector<int16_t>* collecting = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && collecting) collecting->insert(collecting->end(), wav, wav + count);
    // Zero tells espeak-ng to continue; 1 would stop the synthesis.
    return 0;
}

int initialiseOnce() {
    // Runs once per process. A failure is remembered as rate 0, so later calls fail too without
    // another attempt.
    static const int rate = [] {
        espeak_ng_InitializePath(nullptr);
        if (espeak_ng_Initialize(nullptr) != ENS_OK) return 0;
        if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) return 0;
        espeak_SetSynthCallback(collect);
        return espeak_ng_GetSampleRate();
    }();
    return rate;
}

// Linear resampling; espeak-ng speaks at 22050 Hz already, so this is normally a copy.
std::vector<float> resample(const std::vector<int16_t>& in, int from, int to) {
    std::vector<float> out;
    if (in.empty()) return out;
    const double step = static_cast<double>(from) / to;
    // Counts the positions that do not pass the last sample: 5 samples from 22050 to 44100 Hz have
    // step 0.5 and give 4 / 0.5 + 1 = 9.
    const size_t n = static_cast<size_t>(std::floor((in.size() - 1) / step)) + 1;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const double pos = i * step;
        const size_t k = static_cast<size_t>(pos);
        const double frac = pos - k;
        // At the last sample there is no right neighbour, so the sample stands in for it.
        const double a = in[k], b = in[std::min(k + 1, in.size() - 1)];
        out.push_back(static_cast<float>((a + (b - a) * frac) / 32768.0));
    }
    return out;
}

}  // namespace

std::vector<float> speakGerman(const std::string& text, int rate) {
    std::lock_guard<std::mutex> guard(speechLock());
    const int voiceRate = initialiseOnce();
    if (voiceRate <= 0) throw std::runtime_error("espeak-ng could not be initialised");
    if (espeak_ng_SetVoiceByName("de") != ENS_OK) throw std::runtime_error("espeak-ng has no German voice");
    espeak_SetParameter(espeakRATE, 140, 0);
    espeak_SetParameter(espeakPITCH, 60, 0);
    std::vector<int16_t> pcm;
    collecting = &pcm;
    const espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    // Waits until synthesis is complete, so that no callback comes after the pointer is cleared.
    espeak_Synchronize();
    collecting = nullptr;
    if (result != EE_OK) throw std::runtime_error("espeak-ng failed to speak \"" + text + "\"");

    std::vector<float> samples = resample(pcm, voiceRate, rate);
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    // Rejects less than a tenth of a second (2205 samples at 22050 Hz) or a near-silent result,
    // which also keeps the division below away from zero.
    if (samples.size() < static_cast<size_t>(rate / 10) || peak < 0.01f)
        throw std::runtime_error("espeak-ng produced no audible voice for \"" + text + "\"");
    // Bring every voice-over to the same loudness.
    const float gain = 0.8f / peak;
    for (float& v : samples) v *= gain;
    return samples;
}

}  // namespace assetgen
