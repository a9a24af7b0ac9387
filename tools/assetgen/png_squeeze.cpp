/*
 * Recompresses the picture data of a PNG while leaving the pixels alone. squeezePng first indexes
 * the chunks, then joins and inflates the IDAT data, checks its length against the one the header
 * implies, and deflates it again. Only a smaller result leads to a new file; each earlier exit
 * hands back the input.
 */
#include "png_squeeze.h"

#include <libdeflate.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace assetgen {
namespace {

constexpr int kLevel = 12;  // libdeflate's strongest
constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each byte is widened before its shift, as a plain int could overflow into the sign bit. Bytes 0,
// 0, 1, 44 give 300.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void appendBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length field counts the data alone, while the CRC covers type and data; hence `start` lies
// after the length and the CRC runs over size + 4 bytes.
void appendChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    appendBigEndian32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
    appendBigEndian32(out, static_cast<uint32_t>(crc));
}

struct Chunk {
    std::string type;
    size_t data = 0, size = 0;  // offset and length of its data in the file
};

/// Bytes per row of the filtered data (with its filter byte) from the IHDR fields.
size_t filteredRowBytes(uint32_t width, int bitDepth, int colourType) {
    // Palette pixels are a single index, so type 3 has one channel; types not named here, RGBA (6)
    // among them, count as four.
    const int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 3 ? 1 : colourType == 4 ? 2 : 4;
    // Rows are padded to whole bytes: 10 pixels of 1 bit take 17 / 8 = 2 bytes, 3 with the filter
    // byte.
    return 1 + (static_cast<size_t>(width) * channels * bitDepth + 7) / 8;
}

}  // namespace

std::vector<uint8_t> squeezePng(std::vector<uint8_t> png) {
    // The shortest input worth reading is the signature and an IHDR chunk, 13 bytes of data plus
    // 12 of framing.
    if (png.size() < 8 + 25 || !std::equal(kSignature.begin(), kSignature.end(), png.begin())) return png;
    std::vector<Chunk> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t size = bigEndian32(&png[at]);
        // Compared by subtraction so that a huge stated length cannot wrap; the loop condition
        // keeps the right side from going below zero.
        if (size > png.size() - at - 12) return png;
        chunks.push_back({std::string(reinterpret_cast<const char*>(&png[at + 4]), 4), at + 8, size});
        at += 12 + size;
    }
    if (chunks.empty() || chunks[0].type != "IHDR" || chunks[0].size != 13) return png;
    const uint8_t* ihdr = &png[chunks[0].data];
    const uint32_t width = bigEndian32(ihdr), height = bigEndian32(ihdr + 4);
    if (ihdr[12] != 0) return png;  // interlaced: its passes' rows differ in length
    const size_t rawSize = filteredRowBytes(width, ihdr[8], ihdr[9]) * height;

    // The IDAT chunks are pieces of one zlib stream, cut at arbitrary places, so they must be
    // joined before inflating.
    std::vector<uint8_t> deflated;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT") deflated.insert(deflated.end(), png.data() + c.data, png.data() + c.data + c.size);
    std::vector<uint8_t> raw(rawSize);
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    size_t got = 0;
    // Longer data does not fit `raw` and fails; shorter data counts as success when `got` is
    // passed, so its length is compared too.
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), deflated.data(), deflated.size(), raw.data(), raw.size(), &got) !=
            LIBDEFLATE_SUCCESS ||
        got != rawSize)
        return png;
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> deflater(
        libdeflate_alloc_compressor(kLevel), libdeflate_free_compressor);
    if (!deflater) return png;
    std::vector<uint8_t> again(libdeflate_zlib_compress_bound(deflater.get(), raw.size()));
    const size_t size = libdeflate_zlib_compress(deflater.get(), raw.data(), raw.size(), again.data(), again.size());
    // libdeflate returns 0 when the output does not fit.
    if (size == 0 || size >= deflated.size()) return png;

    std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
    bool written = false;
    // The new IDAT stands where the first old one stood and later ones are dropped, which keeps
    // the order of the other chunks.
    for (const Chunk& c : chunks) {
        if (c.type == "IDAT") {
            if (!written) appendChunk(out, "IDAT", again.data(), size);
            written = true;
            continue;
        }
        // Starts 8 bytes early for length and type and ends 4 late for the CRC, copying the chunk
        // whole.
        out.insert(out.end(), png.data() + c.data - 8, png.data() + c.data + c.size + 4);
    }
    return out;
}

}  // namespace assetgen
