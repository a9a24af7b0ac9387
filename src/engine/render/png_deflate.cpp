#include "engine/render/png_deflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

#include "engine/render/deflate_end.h"

namespace eng {

namespace {

// Filter: "Up" on every row but the first (the row above subtracted): on app pictures
// (illustrated scenes, figures on transparent ground) it packs as well as a choice per
// row and costs one subtraction a byte. Deflate: libdeflate at level 6, smaller and
// faster than zlib. Its whole-buffer interface ends every stream with a final block, so
// strips packed apart are joined by finding that block's flag and end (deflate_end.h);
// strips start afresh, without the window of the strip above, which costs a few hundred
// bytes a strip.
constexpr int kLevel = 6;
constexpr int kBytesPerPixel = 4;
constexpr int kMaxThreads = 8;
constexpr size_t kMinStripBytes = 512 * 1024;   // smaller strips gain less than they cost
constexpr size_t kTrailerRoom = 16;   // the chunk's checksum and the end chunk, after the data
constexpr uint8_t kZlibHeader[2] = {0x78, 0x9C};   // deflate, 32 KiB window, default level

enum Filter : uint8_t { Sub = 1, Up = 2 };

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
        if (y == 0) {   // nothing above: the pixel to the left instead
            out[0] = Sub;
            std::memcpy(out + 1, row, kBytesPerPixel);
            subtractBytes(row + kBytesPerPixel, row, out + 1 + kBytesPerPixel, rowBytes - kBytesPerPixel);
        } else {
            out[0] = Up;
            subtractBytes(row, row - stride, out + 1, rowBytes);
        }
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
    std::vector<uint8_t> packed;   // raw deflate; but for the last strip, opened for the next
    uint32_t adler = 1;            // of the strip's filtered bytes
    bool ok = false;
};

// Strips are taken in turn by every thread until none is left.
class StripPacker {
public:
    StripPacker(const uint8_t* rgba, int height, int stride, size_t rowBytes, int strips)
        : rgba_(rgba), stride_(stride), rowBytes_(rowBytes), filtered_((rowBytes + 1) * height), strips_(strips) {
        for (int i = 0; i < strips; ++i) {
            strips_[i].firstRow = static_cast<int>(static_cast<long long>(height) * i / strips);
            strips_[i].endRow = static_cast<int>(static_cast<long long>(height) * (i + 1) / strips);
        }
    }

    void work() noexcept {
        Compressor c(libdeflate_alloc_compressor(kLevel));
        if (!c) return;   // the strips left unpacked fail the picture
        std::unique_ptr<Bytes> scratch;   // each strip packed here first, then kept at its size
        try {
            scratch = std::make_unique<Bytes>(libdeflate_deflate_compress_bound(c.get(), largestStripBytes()));
        } catch (const std::bad_alloc&) {
            return;
        }
        for (size_t i; (i = next_.fetch_add(1)) < strips_.size();)
            pack(c.get(), *scratch, strips_[i], i + 1 == strips_.size());
    }

    const std::vector<Strip>& strips() const { return strips_; }

private:
    size_t largestStripBytes() const {
        int rows = 0;
        for (const Strip& s : strips_) rows = std::max(rows, s.endRow - s.firstRow);
        return static_cast<size_t>(rows) * (rowBytes_ + 1);
    }

    void pack(libdeflate_compressor* c, Bytes& scratch, Strip& s, bool last) noexcept {
        const size_t line = rowBytes_ + 1;
        uint8_t* begin = filtered_.data.get() + static_cast<size_t>(s.firstRow) * line;
        const size_t n = static_cast<size_t>(s.endRow - s.firstRow) * line;
        filterRows(rgba_, stride_, rowBytes_, s.firstRow, s.endRow, filtered_.data.get());
        s.adler = libdeflate_adler32(1, begin, n);
        const size_t packed = libdeflate_deflate_compress(c, begin, n, scratch.data.get(), scratch.size);
        if (!packed) return;
        try {
            s.packed.reserve(packed + 5);   // room for the empty block that may end it
            s.packed.assign(scratch.data.get(), scratch.data.get() + packed);
            s.ok = last || openDeflateEnd(s.packed);
        } catch (const std::bad_alloc&) {
        }
    }

    const uint8_t* rgba_;
    int stride_;
    size_t rowBytes_;
    Bytes filtered_;   // strips fill disjoint ranges
    std::vector<Strip> strips_;
    std::atomic<size_t> next_{0};
};

// The picture in strips on up to kMaxThreads threads, joined into one zlib stream.
bool appendStrips(const uint8_t* rgba, int height, int stride, size_t rowBytes, int strips, std::vector<uint8_t>& out) {
    StripPacker packer(rgba, height, stride, rowBytes, strips);
    std::vector<std::thread> helpers;
    try {
        for (int i = 1; i < std::min(strips, kMaxThreads); ++i) helpers.emplace_back(&StripPacker::work, &packer);
    } catch (const std::system_error&) {
        // No more threads to be had: those there are (this one at least) pack the rest.
    }
    packer.work();
    for (std::thread& t : helpers) t.join();

    size_t total = sizeof kZlibHeader + 4;
    for (const Strip& s : packer.strips()) {
        if (!s.ok) return false;
        total += s.packed.size();
    }
    out.reserve(out.size() + total + kTrailerRoom);
    out.insert(out.end(), std::begin(kZlibHeader), std::end(kZlibHeader));
    uLong adler = 1;
    for (const Strip& s : packer.strips()) {
        out.insert(out.end(), s.packed.begin(), s.packed.end());
        const size_t length = static_cast<size_t>(s.endRow - s.firstRow) * (rowBytes + 1);
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(length));
    }
    putBigEndian32(out, static_cast<uint32_t>(adler));
    return true;
}

int usableCores() {
#if defined(__EMSCRIPTEN__)
    return 1;   // a page's wasm has no threads of its own
#elif defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
#else
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace

int pngStripCount(int width, int height) {
    const size_t bytes = (static_cast<size_t>(width) * kBytesPerPixel + 1) * static_cast<size_t>(height);
    const size_t bySize = std::max<size_t>(1, bytes / kMinStripBytes);
    return static_cast<int>(std::min<size_t>({bySize, static_cast<size_t>(usableCores()), kMaxThreads}));
}

bool appendPngImageData(const uint8_t* rgba, int width, int height, int stride, int strips,
                        std::vector<uint8_t>& out) {
    const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
    const size_t start = out.size();
    strips = std::clamp(strips, 1, height);
    bool ok = false;
    try {
        ok = strips == 1 ? appendOneStream(rgba, height, stride, rowBytes, out)
                         : appendStrips(rgba, height, stride, rowBytes, strips, out);
    } catch (const std::bad_alloc&) {
    }
    if (!ok) out.resize(start);
    return ok;
}

}  // namespace eng
