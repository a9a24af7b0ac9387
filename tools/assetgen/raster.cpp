/*
 * Draws pictures through Cairo and encodes the results. Raster pictures go through
 * renderPictureInto to an ARGB32 surface, which the PNG and JPEG encoders then read directly;
 * encodeSvg skips the pixels and records the drawing as vectors. The encoders collect their output
 * in memory through write callbacks, with a small SDL stream doing so for JPEG. Failures in
 * drawing or encoding are thrown as std::runtime_error.
 */
#include "raster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace assetgen {

std::string variantPath(const std::string& path, const std::string& suffix) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, so "a.b/file" with "@2x" becomes
    // "a.b/file@2x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

// Rounds to the nearest pixel, halves upwards: 15 at 0.5 gives 8, while 1 at 0.25 would give 0 and
// is raised to 1.
int scaledPixels(double stated, double scale) { return std::max(1, static_cast<int>(std::lround(stated * scale))); }

// The match is case-sensitive, so ".JPG" does not count. The length is tested first because the
// subtraction would wrap on a shorter path.
bool isJpegPath(const std::string& path) {
    auto endsWith = [&](const char* ext) {
        const size_t n = std::strlen(ext);
        return path.size() >= n && path.compare(path.size() - n, n, ext) == 0;
    };
    return endsWith(".jpg") || endsWith(".jpeg");
}

bool isSvgPath(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0; }

std::vector<uint8_t> encodeSvg(const Picture& picture) {
    std::vector<uint8_t> out;
    // Captures nothing, so that it converts to the plain function pointer Cairo takes; the vector
    // arrives through `closure` instead.
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
        bytes->insert(bytes->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    Surface surface(cairo_svg_surface_create_for_stream(write, &out, picture.width, picture.height));
    cairo_t* cr = cairo_create(surface.get());
    if (picture.draw) picture.draw(cr, picture.width, picture.height);
    // Cairo keeps the first error of a context, so one look after the drawing covers all its
    // calls; it has to come before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing writes the rest of the document into `out`. Without it the bytes could be
    // incomplete, and a late write error would go unseen.
    cairo_surface_finish(surface.get());
    if (status != CAIRO_STATUS_SUCCESS || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(picture.path + ": SVG drawing failed");
    return out;
}

Surface renderPictureInto(const Picture& picture, int pixelWidth, int pixelHeight) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
                                 " surface for " + picture.path);
    cairo_t* cr = cairo_create(surface.get());
    // Painted before the drawing and before the scale is set, so the white covers the whole
    // surface and lies beneath everything.
    if (isJpegPath(picture.path)) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    // The drawing works in its stated units, and each axis has its own factor so that it fills the
    // surface even after rounding or at another aspect: 1280 units on 1440 pixels scale by 1.125.
    cairo_scale(cr, pixelWidth / picture.width, pixelHeight / picture.height);
    if (picture.draw) picture.draw(cr, picture.width, picture.height);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(picture.path + ": drawing failed: " + cairo_status_to_string(status));
    // Completes pending drawing before the encoders read the pixel memory directly.
    cairo_surface_flush(surface.get());
    return surface;
}

Surface renderPicture(const Picture& picture, double scale) {
    return renderPictureInto(picture, scaledPixels(picture.width, scale), scaledPixels(picture.height, scale));
}

namespace {

// Stops at the first pixel whose alpha is below 255, so one faint edge pixel is enough to keep the
// alpha channel.
bool isOpaque(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A growable in-memory SDL stream, so SDL_image can write a JPEG without a file.
struct MemoryStream {
    std::vector<uint8_t> bytes;
    // Offset of the next write; after a seek it may lie beyond the end of `bytes`.
    size_t position = 0;
};

// Relies on encodeJpeg having put the stream's address in data1 before any callback runs.
MemoryStream& streamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL streamSize(SDL_RWops* rw) { return static_cast<Sint64>(streamOf(rw).bytes.size()); }

// Any other `whence` counts from the start. A target before the start returns -1 and leaves the
// position alone; one past the end is accepted, and the next write fills the gap with zeros.
Sint64 SDLCALL streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryStream& s = streamOf(rw);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(s.position);
    if (whence == RW_SEEK_END) base = static_cast<Sint64>(s.bytes.size());
    const Sint64 target = base + offset;
    if (target < 0) return -1;
    s.position = static_cast<size_t>(target);
    return target;
}

// Reports that nothing was read, as the stream serves writing only.
size_t SDLCALL streamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL streamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    MemoryStream& s = streamOf(rw);
    const size_t n = size * count;
    // Grows only when the write passes the end, so going back overwrites in place: 3 bytes at
    // position 4 of 10 leave the size at 10 and the position at 7.
    if (s.bytes.size() < s.position + n) s.bytes.resize(s.position + n);
    std::memcpy(s.bytes.data() + s.position, data, n);
    s.position += n;
    return count;
}

// Frees the SDL handle alone; the MemoryStream is a local of encodeJpeg, which still needs its
// bytes.
int SDLCALL streamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<uint8_t> encodePng(cairo_surface_t* surface) {
    std::vector<uint8_t> out;
    cairo_surface_t* source = surface;
    Surface opaque;
    if (isOpaque(surface)) {
        // Same pixel layout, declared without alpha: cairo then writes an RGB PNG.
        opaque.reset(cairo_image_surface_create_for_data(
            cairo_image_surface_get_data(surface), CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface)));
        // This second surface borrows the caller's pixels without a copy, and is gone before the
        // function returns.
        source = opaque.get();
    }
    if (cairo_surface_write_to_png_stream(source, appendBytes, &out) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("PNG encoding failed");
    return out;
}

// Expects 32-bit ARGB pixels and looks only at alpha and red, so drawings meant for it should be
// in greys.
std::vector<uint8_t> encodeGreyPng(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo writes an A8 surface as a grey PNG of its values.
    Surface grey(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    // Cairo pads A8 rows to a multiple of four bytes, so a width of 5 has a stride of 8 and rows
    // cannot be placed by `w`.
    const int greyStride = cairo_image_surface_get_stride(grey.get());
    unsigned char* out = cairo_image_surface_get_data(grey.get());
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Unpremultiplied: a see-through fill (a wing) is fabric through and through.
            const uint32_t a = row[x] >> 24, r = (row[x] >> 16) & 0xff;
            // Premultiplied red does not exceed alpha, so the quotient fits a byte: white at half
            // alpha, r = a = 128, gives 32704 / 128 = 255. Alpha 0 is handled apart, as it would
            // divide by zero.
            out[static_cast<size_t>(y) * greyStride + x] = static_cast<unsigned char>(a ? (r * 255 + a / 2) / a : 0);
        }
    }
    // Tells Cairo that the pixels were changed behind its back, before it reads them for the PNG.
    cairo_surface_mark_dirty(grey.get());
    std::vector<uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(grey.get(), appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

std::vector<uint8_t> encodeJpeg(cairo_surface_t* surface, int quality) {
    cairo_surface_flush(surface);
    // Wraps the Cairo pixels without copying, as both libraries hold ARGB in native 32-bit words.
    // The Cairo surface must therefore outlive `pixels`.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), 32, cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) throw std::runtime_error(std::string("JPEG: ") + SDL_GetError());
    MemoryStream stream;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(pixels);
        throw std::runtime_error("JPEG: out of memory");
    }
    // The stream must be attached and all five callbacks set before SDL_image uses the handle.
    rw->hidden.unknown.data1 = &stream;
    rw->size = streamSize;
    rw->seek = streamSeek;
    rw->read = streamRead;
    rw->write = streamWrite;
    rw->close = streamClose;
    // The 1 makes SDL_image close `rw`, which runs streamClose and frees it, so the handle must
    // not be used afterwards.
    const int result = IMG_SaveJPG_RW(pixels, rw, 1, quality);
    SDL_FreeSurface(pixels);
    if (result != 0 || stream.bytes.empty()) throw std::runtime_error(std::string("JPEG: ") + SDL_GetError());
    // A member is not moved on return by itself; without std::move the bytes would be copied.
    return std::move(stream.bytes);
}

}  // namespace assetgen
