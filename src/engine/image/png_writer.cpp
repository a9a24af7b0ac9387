/*
 * Turns RGBA pixels into a complete PNG in memory, then puts those bytes on disk in one step.
 * Encoding appends signature, header, image data and end chunk to one growing byte vector, and an
 * empty vector means failure. Writing opens the target's folder first and does the rest relative
 * to that descriptor: create a temporary file, write, flush, close, and only then give it the
 * final name. A failure at any of these steps ends in false, and nothing is created on disk until
 * encoding has succeeded.
 */
#include "engine/image/png_writer.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/image/png_deflate.h"
#include "engine/system/no_replace.h"

namespace eng {

namespace {

constexpr int kBytesPerPixel = 4;

void putBigEndian32(std::vector<uint8_t>& v, uint32_t x) {
    v.insert(v.end(), {uint8_t(x >> 24), uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)});
}

// The checksum covers the type and the data but not the length, so `start` is taken after the
// length is written. It is an index, not a pointer, because the inserts may move the vector's
// memory.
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
        // A signal before any byte was written is no failure; a short write just continues from
        // where it stopped.
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

// "a.png" gives "." and "a.png", "/a.png" gives "/" and "a.png"; "x/" gives an empty name, which
// writePngAt refuses.
void splitPath(const std::string& file, std::string& dir, std::string& name) {
    size_t slash = file.find_last_of('/');
    dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
    name = slash == std::string::npos ? file : file.substr(slash + 1);
}

// Puts the finished temporary file in place; with `exclusive` never over an existing file.
bool publish(int dir, const std::string& temp, const std::string& name, bool exclusive) {
    if (!exclusive) return ::renameat(dir, temp.c_str(), dir, name.c_str()) == 0;
    // Making a hard link fails if the name exists, so check and creation are one step; the
    // temporary name is then dropped.
    if (::linkat(dir, temp.c_str(), dir, name.c_str(), 0) == 0) {
        ::unlinkat(dir, temp.c_str(), 0);
        return true;
    }
    if (errno == EEXIST) return false;
    // File systems without hard links: an atomic rename that refuses to replace.
    return renameNoReplace(dir, temp.c_str(), dir, name.c_str()) == 0;
}

// A new hidden file beside `name` in `dir` (never through a link); its name in `temp`.
int openTemporary(int dir, const std::string& name, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The number only makes clashes rare. O_EXCL is what guarantees a new file, and a clash
        // tries the next number.
        const unsigned n = counter.fetch_add(1) ^ (unsigned(::getpid()) << 12) ^
                           unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
        // Hidden and without the .png ending, so a folder listing never shows a half-written photo.
        temp = "." + name + ".part-" + std::to_string(n);
        const int fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, int stride, int strips) {
    if (!rgba || width <= 0 || height <= 0 || stride < width * kBytesPerPixel) return {};
    // At most 2^28 pixels, so 1 GiB of pixel bytes.
    if (static_cast<long long>(width) * height > (1LL << 28)) return {};  // beyond any picture we draw
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    putBigEndian32(ihdr, static_cast<uint32_t>(width));
    putBigEndian32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(png, "IHDR", ihdr.data(), ihdr.size());
    // The image data packed in place after its chunk's length and type.
    const size_t chunk = png.size();
    // A placeholder, since the packed size is not known yet; it is overwritten below.
    putBigEndian32(png, 0);
    png.insert(png.end(), {'I', 'D', 'A', 'T'});
    if (!appendPngImageData(rgba, width, height, stride, strips, png)) return {};
    // Less the 8 bytes of length and type: with `chunk` at 33 and 141 bytes so far, the length is
    // 100.
    const size_t length = png.size() - chunk - 8;
    for (int k = 0; k < 4; ++k) png[chunk + k] = static_cast<uint8_t>(length >> (24 - 8 * k));
    putBigEndian32(png, libdeflate_crc32(0, png.data() + chunk + 4, length + 4));
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, int stride) {
    return encodePng(rgba, width, height, stride, pngStripCount(width, height));
}

int stripsBesideTheUi(int width, int height) { return std::max(1, pngStripCount(width, height) - 1); }

bool writePngAt(int folderFd, const std::string& name, const uint8_t* rgba, int width, int height, int stride,
                bool exclusive, int strips) {
    if (folderFd < 0 || name.empty() || name.find('/') != std::string::npos) return false;
    std::vector<uint8_t> png =
        strips > 0 ? encodePng(rgba, width, height, stride, strips) : encodePng(rgba, width, height, stride);
    if (png.empty()) return false;
    std::string temp;
    const int fd = openTemporary(folderFd, name, temp);
    if (fd < 0) return false;
    // fchmod sets the mode exactly, as the umask may have narrowed the one given at creation. The
    // flush comes before the rename so the final name never refers to unwritten data.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, png.data(), png.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = publish(folderFd, temp, name, exclusive);
    if (!ok) {
        ::unlinkat(folderFd, temp.c_str(), 0);
        return false;
    }
    ::fsync(folderFd);
    return true;
}

bool writePng(const std::string& file, const uint8_t* rgba, int width, int height, int stride, bool exclusive,
              int strips) {
    if (file.empty()) return false;
    std::string dir, name;
    splitPath(file, dir, name);
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool ok = writePngAt(folder, name, rgba, width, height, stride, exclusive, strips);
    ::close(folder);
    return ok;
}

}  // namespace eng
