#include "engine/image/png_rows.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <memory>
#include <vector>

#include "engine/system/unique_fd.h"

namespace eng {

namespace {

// The file, read in small pieces as libpng asks for them.
struct FileSource {
    int fd = -1;
    uint8_t buffer[64 * 1024];
    size_t at = 0, filled = 0;

    // False at the end of the file or on a read error.
    bool fill() {
        for (;;) {
            const ssize_t k = ::read(fd, buffer, sizeof buffer);
            if (k < 0 && errno == EINTR) continue;
            if (k <= 0) return false;
            at = 0;
            filled = static_cast<size_t>(k);
            return true;
        }
    }
};

void readFromSource(png_structp png, png_bytep out, size_t n) {
    auto* source = static_cast<FileSource*>(png_get_io_ptr(png));
    while (n > 0) {
        if (source->at == source->filled && !source->fill()) png_error(png, "truncated");
        const size_t k = std::min(n, source->filled - source->at);
        std::copy_n(source->buffer + source->at, k, out);
        source->at += k;
        out += k;
        n -= k;
    }
}

struct ReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStruct() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

[[noreturn]] void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// Every kind of PNG as 8-bit RGBA.
void expandToRgba(png_structp png, png_infop info) {
    const int colour = png_get_color_type(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
}

// Everything that libpng may leave by a long jump lives with the caller: this frame holds
// nothing that needs destroying.
bool readRows(png_structp png, png_infop info, long long maxPixels, const PngRowHandlers& handlers,
              std::vector<uint8_t>& row, std::vector<uint8_t>& passes) {
    if (setjmp(png_jmpbuf(png))) return false;
    // Checksums of critical chunks, the compressed data's own and its exact length are
    // errors; ancillary chunks (but the clear colour) are skipped unread, as text or
    // profiles could inflate to far more than a row.
    png_set_benign_errors(png, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (static_cast<long long>(width) * height > maxPixels || width > kMaxRowPixels) return false;
    expandToRgba(png, info);
    const int passCount = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes) return false;
    if (!handlers.begin(static_cast<int>(width), static_cast<int>(height))) return false;
    if (passCount == 1) {
        row.resize(rowBytes);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, row.data(), nullptr);
            handlers.row(row.data());
        }
    } else {
        // Interlaced: each pass adds pixels to every part of the picture, so it is held
        // whole until the last pass.
        passes.resize(rowBytes * height);
        for (int pass = 0; pass < passCount; ++pass)
            for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, &passes[y * rowBytes], nullptr);
        for (png_uint_32 y = 0; y < height; ++y) handlers.row(&passes[y * rowBytes]);
    }
    png_read_end(png, nullptr);  // the chunks after the image data, up to the end chunk
    return true;
}

}  // namespace

bool readPngRows(const std::string& file, long long maxPixels, const PngRowHandlers& handlers) {
    auto source = std::make_unique<FileSource>();
    // A pipe or a device is never waited on.
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    uint8_t signature[8];
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::read(fd.get(), signature, sizeof signature) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0)
        return false;
    source->fd = fd.get();
    ReadStruct libpng;  // freed however this ends, a handler's exception included
    libpng.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignoreWarning);
    if (libpng.png) libpng.info = png_create_info_struct(libpng.png);
    if (!libpng.png || !libpng.info) return false;
    png_set_read_fn(libpng.png, source.get(), readFromSource);
    png_set_sig_bytes(libpng.png, 8);
    std::vector<uint8_t> row, passes;
    return readRows(libpng.png, libpng.info, maxPixels, handlers, row, passes);
}

}  // namespace eng
