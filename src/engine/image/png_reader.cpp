#include "engine/image/png_reader.h"

#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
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
    bool palette() const { return depth == 8 && colour == 3 && interlace == 0; }
    int channels() const { return colour == 6 ? 4 : 3; }
};

// The chunks of a PNG in memory: its header and where its image data lie.
struct Layout {
    Header header;
    std::vector<std::pair<const uint8_t*, size_t>> data;  // the IDAT chunks' contents, in order
    bool transparentColour = false;                       // tRNS: one colour stands for clear
    std::pair<const uint8_t*, size_t> palette{nullptr, 0}, paletteAlpha{nullptr, 0};  // PLTE, tRNS
    bool colourManaged = false;  // gAMA, cHRM, sRGB or iCCP: libpng converts the colours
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
            l.paletteAlpha = {body, length};
        } else if (isChunk(type, "PLTE")) {
            l.palette = {body, length};
        } else if (isChunk(type, "gAMA") || isChunk(type, "cHRM") || isChunk(type, "sRGB") || isChunk(type, "iCCP")) {
            l.colourManaged = true;
        } else if (critical) {
            return false;  // a critical chunk we do not know
        }
        pos += 12 + length;
    }
    return false;  // no end chunk: truncated
}

// The neighbour nearest to a + b − c, ties going to a, then b: written as selects, which
// compile without branches.
inline uint8_t paeth(int a, int b, int c) {
    const int towardB = b - c, towardA = a - c;
    int pa = std::abs(towardB), predicted = a;
    const int pb = std::abs(towardA), pc = std::abs(towardB + towardA);
    if (pb < pa) pa = pb, predicted = b;
    if (pc < pa) predicted = c;
    return static_cast<uint8_t>(predicted);
}

// The filters that predict from the left neighbour (1 Sub, 3 Average, 4 Paeth), undone in
// place for one filter, one pixel size and whether there is a row above, all fixed at
// compile time, with each channel's left and upper-left bytes kept in locals rather than
// read back from the row just written: decoding a full-screen picture is mostly these
// loops. Without a row above, Average predicts half the left neighbour and Paeth the left
// neighbour; for the first pixel, Average predicts half the pixel above and Paeth the
// pixel above.
template <int Filter, bool Above, size_t... K>
void unfilterFromLeft(uint8_t* row, const uint8_t* prev, size_t n, std::index_sequence<K...>) {
    constexpr size_t bpp = sizeof...(K);
    std::array<uint8_t, bpp> left{}, corner{};
    auto first = [&](size_t k) {
        const uint8_t up = Above ? prev[k] : 0;
        if (Filter == 3) row[k] = static_cast<uint8_t>(row[k] + (up >> 1));
        if (Filter == 4) row[k] = static_cast<uint8_t>(row[k] + up);
        left[k] = row[k];
        corner[k] = up;
    };
    (first(K), ...);
    for (size_t i = bpp; i < n; i += bpp) {
        auto next = [&](auto k) {
            const uint8_t up = Above ? prev[i + k] : 0;
            int predicted = left[k];
            if (Filter == 3) predicted = (left[k] + up) >> 1;
            if (Filter == 4 && Above) predicted = paeth(left[k], up, corner[k]);
            left[k] = row[i + k] = static_cast<uint8_t>(row[i + k] + predicted);
            corner[k] = up;
        };
        (next(std::integral_constant<size_t, K>{}), ...);
    }
}

// Up, eight bytes at a time: each byte's sum of its low seven bits, its top bit put back
// without a carry into the next byte.
void unfilterUp(uint8_t* row, const uint8_t* prev, size_t n) {
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full, kTop = ~kLow7;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t a = 0, b = 0;
        std::memcpy(&a, row + i, 8);
        std::memcpy(&b, prev + i, 8);
        const uint64_t sum = ((a & kLow7) + (b & kLow7)) ^ ((a ^ b) & kTop);
        std::memcpy(row + i, &sum, 8);
    }
    for (; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + prev[i]);
}

// Undoes a row's filter in place; `prev` is the row above, unfiltered (null for the
// first); `n` is a whole number of pixels.
template <size_t Bpp>
bool unfilterRow(uint8_t type, uint8_t* row, const uint8_t* prev, size_t n) {
    using Channels = std::make_index_sequence<Bpp>;
    switch (type) {
        case 0: return true;
        case 1: unfilterFromLeft<1, false>(row, prev, n, Channels{}); return true;
        case 2:
            if (prev) unfilterUp(row, prev, n);
            return true;
        case 3:
            if (prev)
                unfilterFromLeft<3, true>(row, prev, n, Channels{});
            else
                unfilterFromLeft<3, false>(row, prev, n, Channels{});
            return true;
        case 4:
            if (prev)
                unfilterFromLeft<4, true>(row, prev, n, Channels{});
            else
                unfilterFromLeft<4, false>(row, prev, n, Channels{});
            return true;
        default: return false;
    }
}

bool unfilter(uint8_t type, uint8_t* row, const uint8_t* prev, size_t n, size_t bpp) {
    switch (bpp) {
        case 1: return unfilterRow<1>(type, row, prev, n);
        case 3: return unfilterRow<3>(type, row, prev, n);
        case 4: return unfilterRow<4>(type, row, prev, n);
        default: return false;
    }
}

inline void putPixel(uint8_t* out, uint32_t rgba) { std::memcpy(out, &rgba, 4); }

// A pixel's four bytes as one word in memory order (r, g, b, a).
inline uint32_t packPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t v = 0;
    std::memcpy(&v, bytes, 4);
    return v;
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

// The image data as one run of bytes: the file's own when it is in one chunk, else the
// chunks joined in the thread's scratch.
std::pair<const uint8_t*, size_t> imageData(const Layout& l, Scratch& sc) {
    if (l.data.size() == 1) return l.data.front();
    sc.joined.clear();
    for (const auto& [p, n] : l.data) sc.joined.insert(sc.joined.end(), p, p + n);
    return {sc.joined.data(), sc.joined.size()};
}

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
    const auto [in, inBytes] = imageData(l, sc);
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
            for (uint32_t x = h.width; x-- > 0;)
                putPixel(out + 4 * x, packPixel(row[3 * x], row[3 * x + 1], row[3 * x + 2], 255));
        }
    }
    return adopt(buf.release(), static_cast<int>(h.width), static_cast<int>(h.height), static_cast<int>(pitch));
}

// 8-bit palette pictures (the intro's frames, pictures made smaller with a palette): the
// indices inflated into the tail of the memory that becomes the picture's pixels and
// unfiltered there, then looked up row by row from the top into place. A row's four-byte
// pixels never reach indices not yet read: the indices of row y start at
// h × (3w − 1) + y × (w + 1), the pixels of rows up to y end at 4w × (y + 1). As libpng
// reads them: a missing alpha is opaque, an index past the palette opaque black.
SDL_Surface* readPalette(const Layout& l) {
    const Header& h = l.header;
    const size_t w = h.width, line = w + 1, pitch = w * 4;
    const size_t colours = l.palette.second / 3;
    if (!l.palette.first || l.palette.second % 3 != 0 || colours == 0 || colours > 256) return nullptr;
    // An alpha list longer than the palette is ignored, as libpng does.
    const size_t alphas = l.paletteAlpha.second <= colours ? l.paletteAlpha.second : 0;
    uint32_t lut[256];
    for (uint32_t& c : lut) c = packPixel(0, 0, 0, 255);
    for (size_t i = 0; i < colours; ++i) {
        const uint8_t* c = l.palette.first + 3 * i;
        const uint8_t alpha = i < alphas ? l.paletteAlpha.first[i] : 255;
        lut[i] = packPixel(c[0], c[1], c[2], alpha);
    }
    Scratch& sc = scratch();
    if (!sc.inflater) return nullptr;
    const auto [in, inBytes] = imageData(l, sc);
    const size_t filteredBytes = line * h.height, bytes = pitch * h.height;
    std::unique_ptr<uint8_t, FreeSdl> buf(static_cast<uint8_t*>(SDL_malloc(bytes)));
    if (!buf) return nullptr;
    uint8_t* b = buf.get();
    uint8_t* filtered = b + (bytes - filteredBytes);
    if (libdeflate_zlib_decompress(sc.inflater.get(), in, inBytes, filtered, filteredBytes, nullptr) !=
        LIBDEFLATE_SUCCESS)
        return nullptr;  // damaged, or not exactly the picture's size
    for (uint32_t y = 0; y < h.height; ++y) {
        uint8_t* row = filtered + y * line + 1;
        if (!unfilter(row[-1], row, y ? row - line : nullptr, w, 1)) return nullptr;
    }
    for (uint32_t y = 0; y < h.height; ++y) {
        const uint8_t* row = filtered + y * line + 1;
        uint8_t* out = b + y * pitch;
        for (size_t x = 0; x < w; ++x) putPixel(out + 4 * x, lut[row[x]]);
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
    if (h.palette() && !l.colourManaged) return readPalette(l);
    return readWithLibpng(f, maxPixels);
}

}  // namespace eng
