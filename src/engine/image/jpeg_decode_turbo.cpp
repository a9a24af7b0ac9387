// libjpeg-turbo's decoder, desktop build only (the browser build has no libjpeg).
#if !defined(__EMSCRIPTEN__)
#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared

#include <jpeglib.h>

#include "engine/image/jpeg_decoders.h"

namespace eng {

namespace {

// The library reports errors through these; both leave the decode by longjmp.
struct Escape {
    jpeg_error_mgr errors;
    std::jmp_buf back;
};

[[noreturn]] void leave(j_common_ptr c) { std::longjmp(reinterpret_cast<Escape*>(c->err)->back, 1); }

// Level -1 is a warning about the data (corrupt, cut short, past the end): refused, as
// the library would otherwise make the rest up. Trace messages (0 and up) are ignored.
void onMessage(j_common_ptr c, int level) {
    if (level < 0) leave(c);
}

constexpr int kRowsAtOnce = 16;

// Only plain C objects live here: the longjmp out of the library skips no destructor.
SDL_Surface* decode(const uint8_t* bytes, size_t size, long long maxPixels) {
    jpeg_decompress_struct d{};
    Escape escape{};
    d.err = jpeg_std_error(&escape.errors);
    escape.errors.error_exit = leave;
    escape.errors.emit_message = onMessage;
    SDL_Surface* volatile out = nullptr;
    if (setjmp(escape.back)) {
        jpeg_destroy_decompress(&d);
        SDL_FreeSurface(out);
        return nullptr;
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&d, TRUE);
    if (static_cast<long long>(d.image_width) * d.image_height > maxPixels) leave(reinterpret_cast<j_common_ptr>(&d));
    d.out_color_space = JCS_EXT_RGBA;  // grey and colour pictures alike, alpha 255
    jpeg_start_decompress(&d);
    out = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(d.output_width), static_cast<int>(d.output_height), 32,
                                         SDL_PIXELFORMAT_RGBA32);
    if (!out) leave(reinterpret_cast<j_common_ptr>(&d));
    auto* pixels = static_cast<JSAMPLE*>(out->pixels);
    JSAMPROW rows[kRowsAtOnce];
    while (d.output_scanline < d.output_height) {
        JDIMENSION first = d.output_scanline, n = std::min<JDIMENSION>(kRowsAtOnce, d.output_height - first);
        for (JDIMENSION k = 0; k < n; ++k) rows[k] = pixels + static_cast<size_t>(first + k) * out->pitch;
        jpeg_read_scanlines(&d, rows, n);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return out;
}

}  // namespace

SDL_Surface* decodeJpegWithTurbo(const uint8_t* bytes, size_t size, long long maxPixels) {
    if (size == 0) return nullptr;
    return decode(bytes, size, maxPixels);
}

}  // namespace eng
#endif
