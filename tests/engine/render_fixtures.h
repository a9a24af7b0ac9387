#pragma once
// Small pictures made on the fly for display and render tests, in a temporary folder
// that disappears with the test.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace fixtures {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewisp-render-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        path_ = mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

/// Owns an RGBA32 surface (freed with it) and reads its pixels.
struct Surface {
    SDL_Surface* s;
    explicit Surface(SDL_Surface* surface) : s(surface) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Rgba at(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }
};

/// An RGBA32 surface whose pixel (x, y) is `paint(x, y)`.
template <class Paint>
SDL_Surface* makeSurface(int w, int h, Paint paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            Rgba c = paint(x, y);
            uint8_t* p = row + 4 * x;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return s;
}

template <class Paint>
bool writePicture(const std::string& file, int w, int h, Paint paint) {
    SDL_Surface* s = makeSurface(w, h, paint);
    bool jpeg = file.size() > 4 && file.substr(file.size() - 4) == ".jpg";
    bool ok = (jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str())) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline bool writeSolid(const std::string& file, int w, int h, Rgba c) {
    return writePicture(file, w, h, [c](int, int) { return c; });
}

/// A PNG that is only a signature and a header declaring w × h: enough to be refused
/// (or sized) without any pixel data to decode.
inline void writePngHeaderOnly(const std::string& file, uint32_t w, uint32_t h) {
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    std::ofstream out(file, std::ios::binary);
    out << std::string("\x89PNG\r\n\x1a\n", 8) << be32(13) << "IHDR" << be32(w) << be32(h)
        << std::string("\x08\x06\x00\x00\x00", 5) << be32(0);
}

/// A JPEG start with a frame header declaring w × h, after an application segment.
inline void writeJpegHeaderOnly(const std::string& file, uint16_t w, uint16_t h) {
    std::string app0 = std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    std::string sof = std::string("\xFF\xC0\x00\x11\x08", 5) + char(h >> 8) + char(h) + char(w >> 8) + char(w) +
                      std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    std::ofstream out(file, std::ios::binary);
    out << std::string("\xFF\xD8", 2) << app0 << sof;
}

}  // namespace fixtures

namespace fixtures {

/// A decoded PNG (or any picture SDL_image reads) with pixel access.
class Picture {
public:
    explicit Picture(const std::string& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() {
        if (s_) SDL_FreeSurface(s_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return s_ != nullptr; }
    int width() const { return s_ ? s_->w : 0; }
    int height() const { return s_ ? s_->h : 0; }
    Rgba at(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* s_ = nullptr;
};

inline bool near(Rgba a, Rgba b, int tolerance) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& o, const Rgba& c) {
    return o << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

}  // namespace fixtures
