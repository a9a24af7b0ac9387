#pragma once
// Photos for the gallery and photo tests: real PNG files in a documents folder, their
// pixels read back, and the times of screen events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/png_writer.h"
#include "engine/render/texture.h"
#include "harness.h"

namespace galleryphotos {

namespace fs = std::filesystem;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

/// A w × h picture: a diagonal gradient tinted by `seed`, opaque.
inline std::vector<uint8_t> picture(int w, int h, int seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = static_cast<uint8_t>(seed * 40);
            p[3] = 255;
        }
    return px;
}

inline std::string photoFile(const std::string& docs, const std::string& name) {
    return docs + "/Gallery/meer/" + name;
}

/// Writes the photo `name` into the photo folder of `docs`.
inline void writePhoto(const std::string& docs, const std::string& name, int w = 480, int h = 360, int seed = 0) {
    fs::create_directories(docs + "/Gallery/meer");
    const auto px = picture(w, h, seed);
    ASSERT_TRUE(eng::writePng(photoFile(docs, name), px.data(), w, h, w * 4));
}

inline void writeBytes(const std::string& file, const std::string& bytes) {
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

inline std::string readBytes(const std::string& file) {
    std::string out;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

/// A decoded picture file (nullptr when it cannot be decoded).
inline eng::TexturePtr decode(const std::string& file) {
    eng::TextureCache cache;
    return cache.load(file, false);
}

inline Rgba pixel(const eng::Texture& t, int x, int y) {
    const SDL_Surface* s = t.surface();
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline bool pngcheckAccepts(const std::string& file) {
    return std::system(("pngcheck -q '" + file + "' > /dev/null 2>&1").c_str()) == 0;
}

/// Clock time (ms) of the last event line whose text (after the time) is `text`; -1 if none.
inline double timeOf(const apptest::AppHarness& h, const std::string& text) {
    double at = -1;
    for (const std::string& line : h.events()) {
        const size_t sp = line.find(' ');
        if (sp != std::string::npos && line.substr(sp + 1) == text) at = std::stod(line.substr(0, sp));
    }
    return at;
}

/// The photo folder's entries, sorted.
inline std::vector<std::string> photoNames(const std::string& docs) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(docs + "/Gallery/meer", ec)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace galleryphotos
