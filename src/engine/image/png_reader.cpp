#include "engine/image/png_reader.h"

#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/image/picture_file.h"

namespace eng {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

struct Header {
    uint32_t width = 0, height = 0;
    uint8_t depth = 0, colour = 0, compression = 0, filter = 0, interlace = 0;
    // Pictures read here; the rest go through libpng.
    bool plain() const { return depth == 8 && (colour == 6 || colour == 2) && interlace == 0; }
    int channels() const { return colour == 6 ? 4 : 3; }
};

// The chunks of a PNG in memory: its header and where its image data lie.
struct Layout {
    Header header;
    std::vector<std::pair<const uint8_t*, size_t>> data;  // the IDAT chunks' contents, in order
    bool transparentColour = false;                       // tRNS: one colour stands for clear
};

bool isChunk(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Walks the chunks; false for a damaged, truncated or misordered file. Every critical
// chunk's checksum is verified (ancillary chunks are skipped unread, as libpng does).
bool readLayout(const std::vector<uint8_t>& f, Layout& l) {
    if (f.size() < 8 || std::memcmp(f.data(), kSignature, 8) != 0) return false;
    size_t pos = 8;
    bool header = false;
    while (f.size() - pos >= 12) {
        const uint32_t length = bigEndian32(&f[pos]);
        if (length > 0x7fffffffu || f.size() - pos - 12 < length) return false;  // runs past the end
        const uint8_t* type = &f[pos + 4];
        const uint8_t* body = type + 4;
        const bool critical = !(type[0] & 0x20);
        if (critical && libdeflate_crc32(0, type, length + 4) != bigEndian32(body + length)) return false;
        if (!header && !isChunk(type, "IHDR")) return false;
        if (isChunk(type, "IHDR")) {
            if (header || length != 13) return false;
            header = true;
            l.header = {bigEndian32(body), bigEndian32(body + 4), body[8], body[9], body[10], body[11], body[12]};
            if (l.header.width == 0 || l.header.height == 0 || l.header.width > 0x7fffffffu ||
                l.header.height > 0x7fffffffu)
                return false;
        } else if (isChunk(type, "IDAT")) {
            l.data.emplace_back(body, length);
        } else if (isChunk(type, "IEND")) {
            return !l.data.empty();
        } else if (isChunk(type, "tRNS")) {
            l.transparentColour = true;
        } else if (critical && !isChunk(type, "PLTE")) {
            return false;  // a critical chunk we do not know
        }
        pos += 12 + length;
    }
    return false;  // no end chunk: truncated
}

inline uint8_t paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// Undoes a row's filter in place; `prev` is the row above, unfiltered (null for the first).
bool unfilter(uint8_t type, uint8_t* row, const uint8_t* prev, size_t n, size_t bpp) {
    switch (type) {
        case 0: return true;
        case 1:
            for (size_t i = bpp; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
            return true;
        case 2:
            if (prev)
                for (size_t i = 0; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + prev[i]);
            return true;
        case 3:
            for (size_t i = 0; i < n; ++i) {
                int left = i >= bpp ? row[i - bpp] : 0, up = prev ? prev[i] : 0;
                row[i] = static_cast<uint8_t>(row[i] + ((left + up) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < n; ++i) {
                int left = i >= bpp ? row[i - bpp] : 0, up = prev ? prev[i] : 0;
                int corner = prev && i >= bpp ? prev[i - bpp] : 0;
                row[i] = static_cast<uint8_t>(row[i] + paeth(left, up, corner));
            }
            return true;
        default: return false;
    }
}

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// What one thread's decodes keep between them, so that a decode touches no fresh memory
// but the picture's own pixels: the file's bytes, the image data joined when it comes in
// several chunks, the inflater.
struct Scratch {
    std::vector<uint8_t> file, joined;
    std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater{libdeflate_alloc_decompressor()};
};

Scratch& scratch() {
    thread_local Scratch s;  // pictures are read on worker threads too
    return s;
}

// An RGBA32 surface over `pixels` (from SDL_malloc, `pitch` bytes a row) that frees them
// with itself, as a surface SDL allocated does.
SDL_Surface* adopt(uint8_t* pixels, int w, int h, int pitch) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        SDL_free(pixels);
        return nullptr;
    }
    s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);  // SDL_FreeSurface frees them now
    return s;
}

struct FreeSdl {
    void operator()(uint8_t* p) const { SDL_free(p); }
};

// 8-bit RGBA or RGB: the image data inflated in one call into the memory that becomes the
// picture's pixels, then unfiltered there row by row and moved into place: an RGBA row
// moves one byte (its filter byte) left of where it was inflated, an RGB row grows to four
// bytes a pixel, the rows from the bottom up and each from its right end, so that nothing
// is overwritten before it is read.
SDL_Surface* readPlain(const Layout& l) {
    const Header& h = l.header;
    const size_t bpp = static_cast<size_t>(h.channels()), rowBytes = h.width * bpp, line = rowBytes + 1;
    const size_t pitch = size_t{h.width} * 4;
    Scratch& sc = scratch();
    if (!sc.inflater) return nullptr;
    const uint8_t* in = l.data.front().first;
    size_t inBytes = l.data.front().second;
    if (l.data.size() > 1) {
        sc.joined.clear();
        for (const auto& [p, n] : l.data) sc.joined.insert(sc.joined.end(), p, p + n);
        in = sc.joined.data();
        inBytes = sc.joined.size();
    }
    const size_t filteredBytes = line * h.height;
    std::unique_ptr<uint8_t, FreeSdl> buf(static_cast<uint8_t*>(SDL_malloc(std::max(filteredBytes, pitch * h.height))));
    if (!buf) return nullptr;
    uint8_t* b = buf.get();
    if (libdeflate_zlib_decompress(sc.inflater.get(), in, inBytes, b, filteredBytes, nullptr) != LIBDEFLATE_SUCCESS)
        return nullptr;  // damaged, or not exactly the picture's size
    if (bpp == 4) {
        for (uint32_t y = 0; y < h.height; ++y) {
            uint8_t* out = b + y * pitch;
            const uint8_t type = b[y * line];
            std::memmove(out, b + y * line + 1, rowBytes);
            if (!unfilter(type, out, y ? out - pitch : nullptr, rowBytes, bpp)) return nullptr;
        }
    } else {
        for (uint32_t y = 0; y < h.height; ++y) {
            uint8_t* row = b + y * line + 1;
            if (!unfilter(row[-1], row, y ? row - line : nullptr, rowBytes, bpp)) return nullptr;
        }
        for (uint32_t y = h.height; y-- > 0;) {
            const uint8_t* row = b + y * line + 1;
            uint8_t* out = b + y * pitch;
            for (uint32_t x = h.width; x-- > 0;) {
                const uint8_t r = row[3 * x], g = row[3 * x + 1], bl = row[3 * x + 2];
                out[4 * x] = r, out[4 * x + 1] = g, out[4 * x + 2] = bl, out[4 * x + 3] = 255;
            }
        }
    }
    return adopt(buf.release(), static_cast<int>(h.width), static_cast<int>(h.height), static_cast<int>(pitch));
}

// Every other kind of PNG (palettes, grey, 16 bits, interlacing, a clear colour): libpng's
// simplified reader, straight into the surface as RGBA.
SDL_Surface* readWithLibpng(const std::vector<uint8_t>& f, long long maxPixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, f.data(), f.size())) return nullptr;
    if (static_cast<long long>(image.width) * image.height > maxPixels || image.width > 0x7fffffffu / 4) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height), 32,
                                                SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) return nullptr;  // frees the image
    return s.release();
}

}  // namespace

SDL_Surface* readPng(const std::string& file, long long maxPixels) {
    std::vector<uint8_t>& f = scratch().file;
    if (!readRegularFile(file, f)) return nullptr;
    Layout l;
    if (!readLayout(f, l)) return nullptr;
    const Header& h = l.header;
    if (static_cast<long long>(h.width) * h.height > maxPixels || h.width > 0x7fffffffu / 4) return nullptr;
    if (h.compression != 0 || h.filter != 0) return nullptr;
    if (h.plain() && !l.transparentColour) return readPlain(l);
    return readWithLibpng(f, maxPixels);
}

}  // namespace eng
