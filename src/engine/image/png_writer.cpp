#include "engine/image/png_writer.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    return renameNoReplace(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str()) == 0;
}

void syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, int stride, int strips) {
    if (!rgba || width <= 0 || height <= 0 || stride < width * kBytesPerPixel) return {};
    if (static_cast<long long>(width) * height > (1LL << 28)) return {};  // beyond any picture we draw
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    putBigEndian32(ihdr, static_cast<uint32_t>(width));
    putBigEndian32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(png, "IHDR", ihdr.data(), ihdr.size());
    // The image data packed in place after its chunk's length and type.
    const size_t chunk = png.size();
    putBigEndian32(png, 0);
    png.insert(png.end(), {'I', 'D', 'A', 'T'});
    if (!appendPngImageData(rgba, width, height, stride, strips, png)) return {};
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

bool writePng(const std::string& file, const uint8_t* rgba, int width, int height, int stride, bool exclusive,
              int strips) {
    std::vector<uint8_t> png =
        strips > 0 ? encodePng(rgba, width, height, stride, strips) : encodePng(rgba, width, height, stride);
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
