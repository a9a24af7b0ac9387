/*
 * Encodes mono float samples to MP3 in memory with LAME. The encoder is configured first, then fed
 * the clipped samples in chunks, and finally flushed; the bytes from each call are appended in
 * order to form the stream. A LAME call checked for failure throws, and the smart pointer closes
 * the encoder on every way out.
 */
#include "mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace assetgen {

namespace {
struct LameDeleter {
    void operator()(lame_global_flags* f) const { lame_close(f); }
};
}  // namespace

std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, int rate) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame.get(), rate);
    lame_set_out_samplerate(lame.get(), rate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 64);
    lame_set_quality(lame.get(), 2);
    // No Xing/LAME tag: it would need a seek back, and a plain frame stream is what every
    // decoder reads the same way.
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("lame_init_params failed");

    std::vector<float> clipped(samples.size());
    std::transform(samples.begin(), samples.end(), clipped.begin(), [](float v) { return std::clamp(v, -1.0f, 1.0f); });

    std::vector<uint8_t> out;
    constexpr int kChunk = 8192;
    // LAME's stated worst case for one call, 1.25 bytes a sample plus 7200: 17440 bytes for a full
    // chunk.
    std::vector<unsigned char> buffer(static_cast<size_t>(kChunk * 5 / 4 + 7200));
    for (size_t start = 0; start < clipped.size(); start += kChunk) {
        // The last chunk may be short: 22050 samples go in as 8192, 8192 and 5666.
        const int n = static_cast<int>(std::min<size_t>(kChunk, clipped.size() - start));
        const int written = lame_encode_buffer_ieee_float(lame.get(), clipped.data() + start, nullptr, n, buffer.data(),
                                                          static_cast<int>(buffer.size()));
        if (written < 0) throw std::runtime_error("MP3 encoding failed");
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // LAME holds samples back until a frame is full, so without the flush the end of the sound
    // would be missing.
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) throw std::runtime_error("MP3 encoding failed");
    out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);
    return out;
}

}  // namespace assetgen
