/*
 * Turns the bytes of a sound into a length in milliseconds, trying WAV first and MPEG frames
 * second. A WAV length is the size of the data divided by the byte rate. An MPEG length is a sum:
 * a four-byte header gives a frame's size and duration, and the walk jumps by that size to the
 * next header. No state is kept between calls.
 */
#include "engine/audio/media_length.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

// Kilobits per second by bitrate index 1..14; [MPEG-1?][layer I, II, III].
constexpr int kBitrates[2][3][14] = {
    {{32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
    {{32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
};
// Sample rates by index; [version bits: 2.5, reserved, 2, 1].
constexpr int kSampleRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

struct FrameHeader {
    int version = 0;  // version bits: 0 = 2.5, 2 = 2, 3 = 1
    int layer = 0;    // 1, 2 or 3
    int sampleRate = 0;
    bool mono = false;
    size_t length = 0;  // bytes, header included
    int samples = 0;
};

// Reads four bytes, so the caller must know that p[0] to p[3] exist. Field values with no usable
// table entry are turned away before the lookups.
std::optional<FrameHeader> parseHeader(const uint8_t* p) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
    FrameHeader h;
    h.version = (p[1] >> 3) & 3;
    const int layerBits = (p[1] >> 1) & 3;
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    // Free-format bitrates (index 0) are not used by encoders we read; treat as no frame.
    if (h.version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    h.layer = 4 - layerBits;
    const bool mpeg1 = h.version == 3;
    const long bitrate = kBitrates[mpeg1][h.layer - 1][bitrateIndex - 1] * 1000L;
    h.sampleRate = kSampleRates[h.version][rateIndex];
    const int padding = (p[2] >> 1) & 1;
    h.mono = (p[3] >> 6) == 3;
    if (h.layer == 1) {
        h.length = size_t((12 * bitrate / h.sampleRate + padding) * 4);
        h.samples = 384;
    } else if (h.layer == 2 || mpeg1) {
        // 128 kbit/s at 44100 Hz gives 417 bytes, or 418 with the padding bit.
        h.length = size_t(144 * bitrate / h.sampleRate + padding);
        h.samples = 1152;
    } else {
        h.length = size_t(72 * bitrate / h.sampleRate + padding);
        h.samples = 576;
    }
    return h;
}

// The bitrate is not compared, so a file whose bitrate varies still counts as one stream.
bool sameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

// A header at `pos` whose frame fits and is followed by another frame of the same stream
// (or by the end of the data): guards against sync words inside frame data.
std::optional<FrameHeader> frameAt(const std::vector<uint8_t>& d, size_t pos, const FrameHeader* expected) {
    if (pos + 4 > d.size()) return std::nullopt;
    auto h = parseHeader(&d[pos]);
    if (!h || pos + h->length > d.size() || (expected && !sameStream(*h, *expected))) return std::nullopt;
    const size_t next = pos + h->length;
    if (next + 4 <= d.size()) {
        auto n = parseHeader(&d[next]);
        if (n && sameStream(*n, *h)) return h;
        if (!expected) return std::nullopt;  // first lock needs two frames in a row
    }
    // Reached when fewer than four bytes follow, or when a known stream is followed by something
    // else, such as a trailing tag or damage.
    return h;
}

// The frame carries the encoder's Xing/Info (or VBRI) tag and no audio.
bool isTagFrame(const std::vector<uint8_t>& d, size_t pos, const FrameHeader& h) {
    const bool mpeg1 = h.version == 3;
    // The Xing/Info tag comes after the header and the side information, whose size depends on
    // version and channel count: offset 36 for MPEG-1 stereo, 21 for mono.
    const size_t sideInfo = mpeg1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
    auto hasAt = [&](size_t off, const char* tag) {
        // frameAt has already checked that h.length bytes exist from pos, so staying inside the
        // frame also stays inside the data.
        return off + 4 <= h.length && std::memcmp(&d[pos + off], tag, 4) == 0;
    };
    return h.layer == 3 && (hasAt(4 + sideInfo, "Xing") || hasAt(4 + sideInfo, "Info") || hasAt(4 + 32, "VBRI"));
}

size_t skipId3v2(const std::vector<uint8_t>& d) {
    if (d.size() < 10 || std::memcmp(d.data(), "ID3", 3) != 0) return 0;
    // Four bytes of seven bits each: 0, 0, 2, 1 means 257, so without a footer the result is 267.
    // It may lie past the end of the data; mpegLengthMs then finds no frame.
    const size_t size =
        (size_t(d[6] & 0x7F) << 21) | (size_t(d[7] & 0x7F) << 14) | (size_t(d[8] & 0x7F) << 7) | size_t(d[9] & 0x7F);
    const size_t footer = (d[5] & 0x10) ? 10 : 0;
    return 10 + size + footer;
}

std::optional<double> mpegLengthMs(const std::vector<uint8_t>& d) {
    size_t pos = skipId3v2(d);
    std::optional<FrameHeader> first;
    while (pos + 4 <= d.size() && !(first = frameAt(d, pos, nullptr))) ++pos;
    if (!first) return std::nullopt;
    double ms = 0;
    bool atStart = true;
    while (pos + 4 <= d.size()) {
        auto h = frameAt(d, pos, &*first);
        if (!h) {
            if (std::memcmp(&d[pos], "TAG", 3) == 0) break;  // ID3v1 at the end
            ++pos;                                           // damaged data: find the next frame
            continue;
        }
        if (!(atStart && isTagFrame(d, pos, *h))) ms += 1000.0 * h->samples / h->sampleRate;
        atStart = false;
        // The smallest size the tables allow is 24 bytes, so this step always moves forward.
        pos += h->length;
    }
    return ms;
}

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::optional<double> wavLengthMs(const std::vector<uint8_t>& d) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(&d[8], "WAVE", 4) != 0)
        return std::nullopt;
    uint32_t byteRate = 0;
    for (size_t pos = 12; pos + 8 <= d.size();) {
        const uint32_t size = le32(&d[pos + 4]);
        const size_t body = pos + 8;
        if (std::memcmp(&d[pos], "fmt ", 4) == 0 && body + 12 <= d.size()) byteRate = le32(&d[body + 8]);
        if (std::memcmp(&d[pos], "data", 4) == 0) {
            // The fmt chunk has to come before data; without its byte rate there is nothing to
            // divide by.
            if (byteRate == 0) return std::nullopt;
            const size_t available = d.size() - body;  // streamed files may claim more
            // 88200 bytes at 176400 bytes per second give 500 ms.
            return 1000.0 * double(std::min<size_t>(size, available)) / byteRate;
        }
        // Chunks are padded to an even size, so a body of 5 bytes takes 6.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> mediaLengthMs(const std::vector<uint8_t>& bytes) {
    // The WAV test demands a signature, while the MPEG scan looks for frames at any offset, so the
    // strict one runs first. A WAV file that yields no length still reaches the scan.
    if (auto wav = wavLengthMs(bytes)) return wav;
    return mpegLengthMs(bytes);
}

std::optional<double> mediaFileLengthMs(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return mediaLengthMs(bytes);
}

}  // namespace eng
