#pragma once
// Test helpers: a scratch folder and MP3 tones encoded with libmp3lame, so the audio tests
// read the same kind of files the app ships.
#include <lame/lame.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audio_test {

struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tidewisp-audio-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

struct Tone {
    std::vector<unsigned char> bytes;
    double lengthMs = 0;  ///< frames the encoder wrote × samples per frame, as a player sees it
};

/// A sine tone of `ms` milliseconds; `infoTag` adds the encoder's Info frame in front.
inline Tone encodeTone(int sampleRate, int channels, int ms, bool infoTag = true) {
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, sampleRate);
    lame_set_out_samplerate(gf, sampleRate);
    lame_set_num_channels(gf, channels);
    lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(gf, 64);
    lame_set_bWriteVbrTag(gf, infoTag ? 1 : 0);
    lame_init_params(gf);
    const int samples = sampleRate * ms / 1000;
    std::vector<short> pcm(size_t(samples) * channels);
    for (int i = 0; i < samples; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[size_t(i) * channels + c] = short(8000 * std::sin(2 * M_PI * 440.0 * i / sampleRate));
    std::vector<unsigned char> out(size_t(samples) * 2 + 16384);
    int n = channels == 1 ? lame_encode_buffer(gf, pcm.data(), pcm.data(), samples, out.data(), int(out.size()))
                          : lame_encode_buffer_interleaved(gf, pcm.data(), samples, out.data(), int(out.size()));
    n += lame_encode_flush(gf, out.data() + n, int(out.size()) - n);
    out.resize(size_t(n));
    if (infoTag) {  // the Info frame is written last, over the placeholder at the start
        std::vector<unsigned char> tag(4096);
        const size_t t = lame_get_lametag_frame(gf, tag.data(), tag.size());
        std::copy(tag.begin(), tag.begin() + long(t), out.begin());
    }
    Tone tone;
    tone.lengthMs = 1000.0 * lame_get_frameNum(gf) * lame_get_framesize(gf) / sampleRate;
    tone.bytes = std::move(out);
    lame_close(gf);
    return tone;
}

inline void writeFile(const std::string& file, const std::vector<unsigned char>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

}  // namespace audio_test
