#include "engine/image/png_deflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

#include "engine/core/parallel.h"
#include "engine/image/deflate_end.h"

namespace eng {

namespace {

// Filter: "Up" on every row (the row above subtracted; above the first, nothing): on app
// pictures (illustrated scenes, figures on transparent ground) it packs as well as a
// choice per row and costs one subtraction a byte. Deflate: libdeflate at level 6, smaller and
// faster than zlib. Its whole-buffer interface ends every stream with a final block, so
// strips packed apart are joined by finding that block's flag and end (deflate_end.h);
// strips start afresh, without the window of the strip above (on a photo about a hundred
// bytes a strip).
constexpr int kLevel = 6;
constexpr int kBytesPerPixel = 4;
constexpr int kMaxThreads = 4;                    // more gain little time and cost CPU: each strip is walked
constexpr size_t kMinStripBytes = 512 * 1024;     // smaller strips gain less than they cost
constexpr size_t kTrailerRoom = 16;               // the chunk's checksum and the end chunk, after the data
constexpr uint8_t kZlibHeader[2] = {0x78, 0x9C};  // deflate, 32 KiB window, default level

constexpr uint8_t kUpFilter = 2;

// Bytes written over before they are read: a plain array spares the zeroing a vector does.
struct Bytes {
    explicit Bytes(size_t n) : data(new uint8_t[n]), size(n) {}
    std::unique_ptr<uint8_t[]> data;
    size_t size;
};

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, FreeCompressor>;

// out[i] = a[i] - b[i]: in blocks of a fixed size, which compilers turn into vector code
// even where they vectorise nothing else.
void subtractBytes(const uint8_t* __restrict a, const uint8_t* __restrict b, uint8_t* __restrict out, size_t n) {
    constexpr size_t kBlock = 32;
    size_t i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (size_t k = 0; k < kBlock; ++k) out[i + k] = static_cast<uint8_t>(a[i + k] - b[i + k]);
    for (; i < n; ++i) out[i] = static_cast<uint8_t>(a[i] - b[i]);
}

// The filtered rows [firstRow, endRow): each a filter byte and the row's bytes.
void filterRows(const uint8_t* rgba, int stride, size_t rowBytes, int firstRow, int endRow, uint8_t* filtered) {
    for (int y = firstRow; y < endRow; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * stride;
        uint8_t* out = filtered + static_cast<size_t>(y) * (rowBytes + 1);
        out[0] = kUpFilter;
        if (y == 0)
            std::memcpy(out + 1, row, rowBytes);
        else
            subtractBytes(row, row - stride, out + 1, rowBytes);
    }
}

void putBigEndian32(std::vector<uint8_t>& v, uint32_t x) {
    v.insert(v.end(), {uint8_t(x >> 24), uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)});
}

// The whole picture as one zlib stream, on this thread.
bool appendOneStream(const uint8_t* rgba, int height, int stride, size_t rowBytes, std::vector<uint8_t>& out) {
    Compressor c(libdeflate_alloc_compressor(kLevel));
    if (!c) return false;
    Bytes filtered((rowBytes + 1) * height);
    filterRows(rgba, stride, rowBytes, 0, height, filtered.data.get());
    Bytes packed(libdeflate_zlib_compress_bound(c.get(), filtered.size));
    size_t n = libdeflate_zlib_compress(c.get(), filtered.data.get(), filtered.size, packed.data.get(), packed.size);
    if (!n) return false;
    out.reserve(out.size() + n + kTrailerRoom);
    out.insert(out.end(), packed.data.get(), packed.data.get() + n);
    return true;
}

struct Strip {
    int firstRow = 0, endRow = 0;
    std::vector<uint8_t> packed;  // raw deflate, opened for the next strip (all but the last)
    uint32_t adler = 1;           // of the strip's filtered bytes
    bool ok = false;
};

// Filters one strip's rows into its range of `filtered` and packs them; all strips but the
// last are opened for the next.
void packStrip(const uint8_t* rgba, int stride, size_t rowBytes, uint8_t* filtered, Strip& s, bool last) {
    Compressor c(libdeflate_alloc_compressor(kLevel));
    if (!c) return;
    const size_t line = rowBytes + 1, n = static_cast<size_t>(s.endRow - s.firstRow) * line;
    const uint8_t* begin = filtered + static_cast<size_t>(s.firstRow) * line;
    filterRows(rgba, stride, rowBytes, s.firstRow, s.endRow, filtered);
    s.adler = libdeflate_adler32(1, begin, n);
    Bytes scratch(libdeflate_deflate_compress_bound(c.get(), n));  // then kept at its size
    const size_t packed = libdeflate_deflate_compress(c.get(), begin, n, scratch.data.get(), scratch.size);
    if (!packed) return;
    s.packed.reserve(packed + 5);  // room for the empty block that may end it
    s.packed.assign(scratch.data.get(), scratch.data.get() + packed);
    s.ok = last || openDeflateEnd(s.packed);
}

// The picture in strips on up to kMaxThreads threads, joined into one zlib stream.
bool appendStrips(const uint8_t* rgba, int height, int stride, size_t rowBytes, int strips, std::vector<uint8_t>& out) {
    Bytes filtered((rowBytes + 1) * height);  // strips fill disjoint ranges
    std::vector<Strip> parts(static_cast<size_t>(strips));
    for (int i = 0; i < strips; ++i) {
        parts[i].firstRow = static_cast<int>(static_cast<long long>(height) * i / strips);
        parts[i].endRow = static_cast<int>(static_cast<long long>(height) * (i + 1) / strips);
    }
    runInParallel(parts.size(), kMaxThreads, [&](size_t i) {
        packStrip(rgba, stride, rowBytes, filtered.data.get(), parts[i], i + 1 == parts.size());
    });

    size_t total = sizeof kZlibHeader + 4;
    for (const Strip& s : parts) {
        if (!s.ok) return false;
        total += s.packed.size();
    }
    out.reserve(out.size() + total + kTrailerRoom);
    out.insert(out.end(), std::begin(kZlibHeader), std::end(kZlibHeader));
    uLong adler = 1;
    for (const Strip& s : parts) {
        out.insert(out.end(), s.packed.begin(), s.packed.end());
        const size_t length = static_cast<size_t>(s.endRow - s.firstRow) * (rowBytes + 1);
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(length));
    }
    putBigEndian32(out, static_cast<uint32_t>(adler));
    return true;
}

int usableCores() {
#if defined(__EMSCRIPTEN__)
    return 1;  // a page's wasm has no threads of its own
#elif defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#else
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#endif
}

}  // namespace

int pngStripCount(int width, int height) {
    const size_t bytes = (static_cast<size_t>(width) * kBytesPerPixel + 1) * static_cast<size_t>(height);
    const size_t bySize = std::max<size_t>(1, bytes / kMinStripBytes);
    return static_cast<int>(std::min<size_t>({bySize, static_cast<size_t>(usableCores()), kMaxThreads}));
}

bool appendPngImageData(const uint8_t* rgba, int width, int height, int stride, int strips, std::vector<uint8_t>& out) {
    const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
    const size_t start = out.size();
    strips = std::clamp(strips, 1, height);
    bool ok = false;
    try {
        ok = strips == 1 ? appendOneStream(rgba, height, stride, rowBytes, out)
                         : appendStrips(rgba, height, stride, rowBytes, strips, out);
    } catch (const std::bad_alloc&) {}
    if (!ok) out.resize(start);
    return ok;
}

}  // namespace eng
