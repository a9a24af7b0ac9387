#pragma once
// Pieces shared by the benchmark programs: a temporary folder of the process, the app
// started as the executable starts it on the iPad profile, and libpng's default encoder
// and libdeflate with the Up filter as the yardsticks for ours.
#include <libdeflate.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "app/app.h"
#include "app/app_description.h"
#include "engine/host/host.h"
#include "engine/widgets/scroll_view.h"

namespace bench {

/// A folder of this process under the system's temporary folder, removed with all it
/// holds when this goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix)
        : path((std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))).string()) {
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string path;
};

/// Swallows whatever is written to it: the host's log stays out of the benchmark output.
class NullBuffer : public std::streambuf {
    int overflow(int c) override { return c; }
};

/// The node with `id` in the tree under `n` (depth first), or nullptr.
inline eng::NodePtr findById(const eng::NodePtr& n, const std::string& id) {
    if (!n) return nullptr;
    if (n->id == id) return n;
    if (auto g = eng::as<eng::Group>(n))
        for (const auto& c : g->children())
            if (auto hit = findById(c, id)) return hit;
    return nullptr;
}

/// Every gallery cell in the scroller's view holds its picture, and there is one at least
/// (unless the gallery is `empty`, which has none to hold).
inline bool galleryFirstScreenReady(eng::Engine& e, bool empty) {
    auto s = eng::as<eng::ScrollView>(findById(e.display.stagePtr(), "gallerySceneScroller"));
    if (!s) return false;
    const eng::Bounds view = s->clipBounds();
    int shown = 0;
    for (const auto& c : s->content().children()) {
        if (c->id != "image") continue;
        const eng::Bounds b = c->contentBounds();
        if (b.empty || view.intersect(b).empty) continue;
        auto cell = eng::as<eng::Group>(c);
        auto picture = cell && cell->numChildren() ? eng::as<eng::Image>(cell->child(0)) : nullptr;
        if (!picture || !picture->texture) return false;
        ++shown;
    }
    return empty || shown > 0;
}

/// The host options of a headless touch iPad (2048 × 1536 device pixels) in German, with
/// the built assets, `documents` as its documents folder and a fixed seed.
inline eng::HostOptions ipadHostOptions(const std::string& documents) {
    eng::HostOptions o;
    o.device = "iPad";
    o.screenShort = 1536;
    o.screenLong = 2048;
    o.lang = "de";
    o.touch = true;
    o.headless = true;
    o.documents = documents;
    o.assets = TIDEWISP_BENCH_ASSETS;
    o.seed = 1;
    return o;
}

/// The engine settings of the app on an iPad (`width` × `height` device pixels, landscape)
/// in German, with the built assets and `documents` as its documents folder; headless on
/// the virtual clock, or not (the real clock, no window).
inline eng::EngineConfig ipadEngineConfig(const std::string& documents, int width, int height, bool headless) {
    eng::DeviceInfo device;
    device.model = "iPad";
    device.pixelWidth = height;
    device.pixelHeight = width;
    device.language = device.locale = "de";
    device.isDevice = true;
    const eng::AppLaunch launch = app::configure(device);
    eng::EngineConfig config;
    config.headless = headless;
    config.metrics = eng::letterbox(launch.contentWidth, launch.contentHeight, width, height);
    config.fps = launch.fps;
    config.audioFrequency = launch.audioFrequency;
    config.assetsDir = TIDEWISP_BENCH_ASSETS;
    config.documentsDir = documents;
    config.device = device;
    return config;
}

/// The app as the executable hands it to the host.
inline eng::HostApp tidewispHostApp() {
    eng::HostApp h = eng::hostAppOf<app::App>(app::configure, app::start, app::stop, TIDEWISP_BENCH_ASSETS);
    h.description = app::appDescription();
    return h;
}

/// libpng as configured by default (zlib level 6, adaptive filters), into memory; empty
/// on failure.
inline std::vector<uint8_t> libpngDefault(const uint8_t* rgba, int w, int h, int stride) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

/// The yardstick for our encoder's speed on one core and its size: every row "Up"-filtered,
/// libdeflate at level 6 in one call, the three chunks; on the calling thread.
inline std::vector<uint8_t> libdeflateUp(const uint8_t* rgba, int w, int h, int stride) {
    const size_t row = size_t(w) * 4, line = row + 1;
    std::vector<uint8_t> filtered(line * h);
    for (int y = 0; y < h; ++y) {
        uint8_t* out = &filtered[y * line];
        const uint8_t* cur = rgba + size_t(y) * stride;
        out[0] = 2;
        for (size_t i = 0; i < row; ++i) out[1 + i] = uint8_t(cur[i] - (y ? cur[i - stride] : 0));
    }
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    std::vector<uint8_t> z(libdeflate_zlib_compress_bound(c, filtered.size()));
    z.resize(libdeflate_zlib_compress(c, filtered.data(), filtered.size(), z.data(), z.size()));
    libdeflate_free_compressor(c);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&](const char* type, const uint8_t* data, size_t n) {
        for (int k = 0; k < 4; ++k) png.push_back(uint8_t(n >> (24 - 8 * k)));
        size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data, data + n);
        uint32_t crc = libdeflate_crc32(0, &png[start], n + 4);
        for (int k = 0; k < 4; ++k) png.push_back(uint8_t(crc >> (24 - 8 * k)));
    };
    const uint8_t ihdr[13] = {uint8_t(w >> 24),
                              uint8_t(w >> 16),
                              uint8_t(w >> 8),
                              uint8_t(w),
                              uint8_t(h >> 24),
                              uint8_t(h >> 16),
                              uint8_t(h >> 8),
                              uint8_t(h),
                              8,
                              6,
                              0,
                              0,
                              0};
    chunk("IHDR", ihdr, 13);
    chunk("IDAT", z.data(), z.size());
    chunk("IEND", nullptr, 0);
    return png;
}

}  // namespace bench
