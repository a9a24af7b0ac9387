#include "engine/render/png_writer.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

#include "engine/system/no_replace.h"

namespace eng {

namespace {

// Filter: "Up" on every row (the row above subtracted) — on app pictures (illustrated
// scenes, figures on transparent ground) it packs as well as per-row adaptive choice and
// costs one subtraction a byte. Deflate: zlib at level 3 in horizontal strips on a few
// threads, each strip primed with the 32 KiB before it and ended by a sync flush, so the
// strips join into one stream (the way parallel gzip does it). The call stays synchronous.
constexpr int kDeflateLevel = 3;
constexpr int kBytesPerPixel = 4;
constexpr size_t kWindow = 32768;
constexpr int kMaxThreads = 8;
constexpr size_t kMinStripBytes = 512 * 1024;   // smaller pictures: fewer strips

enum Filter : uint8_t { Sub = 1, Up = 2 };

// Writes one filtered scanline (filter byte + n bytes) for `row`; prev is null for the first.
void filterRow(const uint8_t* row, const uint8_t* prev, size_t n, uint8_t* out) {
    if (!prev) {   // nothing above: the pixel to the left instead
        out[0] = Sub;
        std::memcpy(out + 1, row, kBytesPerPixel);
        for (size_t i = kBytesPerPixel; i < n; ++i) out[1 + i] = static_cast<uint8_t>(row[i] - row[i - kBytesPerPixel]);
        return;
    }
    out[0] = Up;
    for (size_t i = 0; i < n; ++i) out[1 + i] = static_cast<uint8_t>(row[i] - prev[i]);
}

struct Strip {
    int firstRow = 0, endRow = 0;
    std::vector<uint8_t> packed;
    uLong adler = 1;
    bool ok = false;
};

// Filters the strip's rows into `filtered` (shared, disjoint ranges), then deflates them.
void packStrip(const uint8_t* rgba, int stride, size_t rowBytes, std::vector<uint8_t>& filtered, Strip& s,
               bool last) {
    const size_t line = rowBytes + 1;
    for (int y = s.firstRow; y < s.endRow; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * stride;
        filterRow(row, y ? row - stride : nullptr, rowBytes, filtered.data() + static_cast<size_t>(y) * line);
    }
    const size_t begin = static_cast<size_t>(s.firstRow) * line, end = static_cast<size_t>(s.endRow) * line;
    s.adler = adler32(1, filtered.data() + begin, static_cast<uInt>(end - begin));
    // The strip's history: the filtered bytes before it, which its own rows never touch
    // until the strip above is done; so those rows are filtered here from the pixels.
    std::vector<uint8_t> history;
    if (s.firstRow > 0) {
        size_t rows = std::min<size_t>(s.firstRow, (kWindow + line - 1) / line);
        history.resize(rows * line);
        for (size_t k = 0; k < rows; ++k) {
            int y = s.firstRow - static_cast<int>(rows) + static_cast<int>(k);
            const uint8_t* row = rgba + static_cast<size_t>(y) * stride;
            filterRow(row, y ? row - stride : nullptr, rowBytes, history.data() + k * line);
        }
    }
    z_stream z{};
    if (deflateInit2(&z, kDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    if (!history.empty()) {
        size_t k = std::min(kWindow, history.size());
        deflateSetDictionary(&z, history.data() + history.size() - k, static_cast<uInt>(k));
    }
    s.packed.resize(deflateBound(&z, end - begin) + 16);
    z.next_in = filtered.data() + begin;
    z.avail_in = static_cast<uInt>(end - begin);
    z.next_out = s.packed.data();
    z.avail_out = static_cast<uInt>(s.packed.size());
    int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    s.ok = last ? rc == Z_STREAM_END : (rc == Z_OK && z.avail_in == 0);
    s.packed.resize(s.packed.size() - z.avail_out);
    deflateEnd(&z);
}

// The zlib stream of the filtered picture, packed in strips on up to kMaxThreads threads.
std::vector<uint8_t> deflatePicture(const uint8_t* rgba, int width, int height, int stride) {
    const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
    const size_t total = (rowBytes + 1) * height;
#if defined(__EMSCRIPTEN__)
    int threads = 1;   // a page's wasm has no threads of its own
#else
    int threads = static_cast<int>(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMaxThreads));
#endif
    int strips = static_cast<int>(std::clamp<size_t>(total / kMinStripBytes, 1, static_cast<size_t>(threads)));
    strips = std::min(strips, height);
    std::vector<uint8_t> filtered(total);
    std::vector<Strip> parts(strips);
    for (int i = 0; i < strips; ++i) {
        parts[i].firstRow = static_cast<int>(static_cast<long long>(height) * i / strips);
        parts[i].endRow = static_cast<int>(static_cast<long long>(height) * (i + 1) / strips);
    }
    std::vector<std::thread> workers;
    int started = 1;
    try {
        for (; started < strips; ++started)
            workers.emplace_back(packStrip, rgba, stride, rowBytes, std::ref(filtered), std::ref(parts[started]),
                                 started == strips - 1);
    } catch (const std::system_error&) {
        // No more threads to be had: this thread packs the rest.
    }
    packStrip(rgba, stride, rowBytes, filtered, parts[0], strips == 1);
    for (int i = started; i < strips; ++i) packStrip(rgba, stride, rowBytes, filtered, parts[i], i == strips - 1);
    for (std::thread& t : workers) t.join();

    std::vector<uint8_t> out = {0x78, 0x5E};   // zlib header: deflate, 32 KiB window
    uLong adler = 1;
    for (const Strip& s : parts) {
        if (!s.ok) return {};
        out.insert(out.end(), s.packed.begin(), s.packed.end());
        size_t len = static_cast<size_t>(s.endRow - s.firstRow) * (rowBytes + 1);
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(len));
    }
    out.insert(out.end(), {uint8_t(adler >> 24), uint8_t(adler >> 16), uint8_t(adler >> 8), uint8_t(adler)});
    return out;
}

void putBigEndian32(std::vector<uint8_t>& v, uint32_t x) {
    v.insert(v.end(), {uint8_t(x >> 24), uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)});
}

// The checksum covers type and data but not the length, so start is taken after the length is
// written. It is an offset because the inserts may move the vector's storage.
void putChunk(std::vector<uint8_t>& png, const char type[4], const uint8_t* data, size_t n) {
    putBigEndian32(png, static_cast<uint32_t>(n));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    if (n) png.insert(png.end(), data, data + n);
    putBigEndian32(png, libdeflate_crc32(0, png.data() + start, n + 4));
}

// ---- writing the file ----

bool writeAll(int fd, const uint8_t* p, size_t n) {
    while (n) {
        ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure; retrying it could loop forever.
        if (k <= 0) return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

// "a.png" gives "." and "a.png", "/a.png" gives "/" and "a.png"; "shots/" gives an empty name,
// which writePng refuses.
void splitPath(const std::string& file, std::string& dir, std::string& name) {
    size_t slash = file.find_last_of('/');
    dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
    name = slash == std::string::npos ? file : file.substr(slash + 1);
}

// Puts the finished temporary file in place; with `exclusive` never over an existing file.
bool publish(const std::string& temp, const std::string& file, bool exclusive) {
    if (!exclusive) return ::rename(temp.c_str(), file.c_str()) == 0;
    // link fails if the name exists, so checking and creating are one step and no other process
    // can slip in between.
    if (::link(temp.c_str(), file.c_str()) == 0) {
        ::unlink(temp.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    // File systems without hard links: an atomic rename that refuses to replace.
    return renameNoReplace(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str()) == 0;
}

// The new name is an entry in the folder, which flushing the file itself need not store. Failure
// is ignored, as the file is already in place.
void syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, int stride) {
    if (!rgba || width <= 0 || height <= 0 || stride < width * kBytesPerPixel) return {};
    if (static_cast<long long>(width) * height > (1LL << 28)) return {};   // beyond any picture we draw
    std::vector<uint8_t> idat = deflatePicture(rgba, width, height, stride);
    if (idat.empty()) return {};

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.reserve(idat.size() + 64);
    std::vector<uint8_t> ihdr;
    putBigEndian32(ihdr, static_cast<uint32_t>(width));
    putBigEndian32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});   // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(png, "IHDR", ihdr.data(), ihdr.size());
    putChunk(png, "IDAT", idat.data(), idat.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

bool writePng(const std::string& file, const uint8_t* rgba, int width, int height, int stride, bool exclusive) {
    std::vector<uint8_t> png = encodePng(rgba, width, height, stride);
    if (png.empty() || file.empty()) return false;
    std::string dir, name;
    splitPath(file, dir, name);
    if (name.empty()) return false;
    // Hidden and without the .png ending, so a folder listing never shows a half-written photo.
    std::string temp = dir + "/." + name + ".part-XXXXXX";
    // mkostemp overwrites the X's in place, so it needs a writable, terminated copy.
    std::vector<char> buf(temp.begin(), temp.end());
    buf.push_back('\0');
    int fd = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) return false;
    temp = buf.data();
    // mkostemp creates the file readable by its owner only, and publishing keeps the mode.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, png.data(), png.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = publish(temp, file, exclusive);
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(dir);
    return true;
}

}  // namespace eng
