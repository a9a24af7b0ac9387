#include "engine/render/png_writer.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace eng {

namespace {

// Level 2 of libdeflate packs app pictures (flat colour, gradients, photos) nearly as
// tightly as zlib's default while taking a fraction of the time.
constexpr int kDeflateLevel = 2;
constexpr int kBytesPerPixel = 4;

enum Filter : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

inline uint8_t paethPredict(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Filters one row with `f` into out (n bytes); prev is the row above (zeros for the first).
void filterRow(Filter f, const uint8_t* row, const uint8_t* prev, size_t n, uint8_t* out) {
    constexpr size_t bpp = kBytesPerPixel;
    switch (f) {
        case None: std::memcpy(out, row, n); return;
        case Sub:
            for (size_t i = 0; i < bpp; ++i) out[i] = row[i];
            for (size_t i = bpp; i < n; ++i) out[i] = static_cast<uint8_t>(row[i] - row[i - bpp]);
            return;
        case Up:
            for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(row[i] - prev[i]);
            return;
        case Average:
            for (size_t i = 0; i < bpp; ++i) out[i] = static_cast<uint8_t>(row[i] - (prev[i] >> 1));
            for (size_t i = bpp; i < n; ++i) out[i] = static_cast<uint8_t>(row[i] - ((row[i - bpp] + prev[i]) >> 1));
            return;
        case Paeth:
            for (size_t i = 0; i < bpp; ++i) out[i] = static_cast<uint8_t>(row[i] - prev[i]);
            for (size_t i = bpp; i < n; ++i)
                out[i] = static_cast<uint8_t>(row[i] - paethPredict(row[i - bpp], prev[i], prev[i - bpp]));
            return;
    }
}

// The usual heuristic: the filter whose output, read as signed bytes, sums smallest.
unsigned long signedSum(const uint8_t* p, size_t n) {
    unsigned long s = 0;
    for (size_t i = 0; i < n; ++i) s += p[i] < 128 ? p[i] : 256 - p[i];
    return s;
}

std::vector<uint8_t> filterImage(const uint8_t* rgba, int width, int height, int stride) {
    const size_t n = static_cast<size_t>(width) * kBytesPerPixel;
    std::vector<uint8_t> out((n + 1) * height);
    std::vector<uint8_t> zeros(n, 0), trial(n);
    constexpr std::array<Filter, 4> kTrials = {Sub, Up, Average, Paeth};
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * stride;
        const uint8_t* prev = y ? row - stride : zeros.data();
        uint8_t* dst = out.data() + static_cast<size_t>(y) * (n + 1);
        filterRow(None, row, prev, n, dst + 1);
        Filter best = None;
        unsigned long bestSum = signedSum(dst + 1, n);
        for (Filter f : kTrials) {
            filterRow(f, row, prev, n, trial.data());
            unsigned long s = signedSum(trial.data(), n);
            if (s < bestSum) {
                bestSum = s;
                best = f;
                std::memcpy(dst + 1, trial.data(), n);
            }
        }
        dst[0] = best;
    }
    return out;
}

void putBigEndian32(std::vector<uint8_t>& v, uint32_t x) {
    v.insert(v.end(), {uint8_t(x >> 24), uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)});
}

void putChunk(std::vector<uint8_t>& png, const char type[4], const uint8_t* data, size_t n) {
    putBigEndian32(png, static_cast<uint32_t>(n));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    if (n) png.insert(png.end(), data, data + n);
    putBigEndian32(png, libdeflate_crc32(0, png.data() + start, n + 4));
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// ---- writing the file ----

bool writeAll(int fd, const uint8_t* p, size_t n) {
    while (n) {
        ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

void splitPath(const std::string& file, std::string& dir, std::string& name) {
    size_t slash = file.find_last_of('/');
    dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
    name = slash == std::string::npos ? file : file.substr(slash + 1);
}

// Puts the finished temporary file in place; with `exclusive` never over an existing file.
bool publish(const std::string& temp, const std::string& file, bool exclusive) {
    if (!exclusive) return ::rename(temp.c_str(), file.c_str()) == 0;
    if (::link(temp.c_str(), file.c_str()) == 0) {
        ::unlink(temp.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    // File systems without hard links: an atomic rename that refuses to replace.
    return ::syscall(SYS_renameat2, AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0;
}

void syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, int stride) {
    if (!rgba || width <= 0 || height <= 0 || stride < width * kBytesPerPixel) return {};
    std::vector<uint8_t> filtered = filterImage(rgba, width, height, stride);
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> z(libdeflate_alloc_compressor(kDeflateLevel));
    if (!z) return {};
    std::vector<uint8_t> idat(libdeflate_zlib_compress_bound(z.get(), filtered.size()));
    size_t packed = libdeflate_zlib_compress(z.get(), filtered.data(), filtered.size(), idat.data(), idat.size());
    if (packed == 0) return {};

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.reserve(packed + 64);
    std::vector<uint8_t> ihdr;
    putBigEndian32(ihdr, static_cast<uint32_t>(width));
    putBigEndian32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});   // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(png, "IHDR", ihdr.data(), ihdr.size());
    putChunk(png, "IDAT", idat.data(), packed);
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
    std::vector<char> buf(temp.begin(), temp.end());
    buf.push_back('\0');
    int fd = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) return false;
    temp = buf.data();
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, png.data(), png.size()) && ::fsync(fd) == 0;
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
