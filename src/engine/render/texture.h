#pragma once
// Decoded pictures and the cache that shares them. A texture holds the decoded RGBA
// pixels; renderers upload them to the GPU (or use them directly in software) lazily.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Surface;

namespace eng {

class FilterLevels;

class Texture {
public:
    /// Takes ownership of an RGBA32 surface.
    Texture(SDL_Surface* rgba, std::string file);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    int width() const { return width_; }    ///< pixels
    int height() const { return height_; }
    const std::string& file() const { return file_; }
    SDL_Surface* surface() const { return surface_; }
    /// The picture prepared for filtered drawing: made on first use, kept with it.
    FilterLevels& filterLevels() const;
    /// Renderer-private upload of this texture (one renderer per run); freed with it.
    void* gpuHandle = nullptr;
    void (*gpuRelease)(void*) = nullptr;
private:
    SDL_Surface* surface_;
    int width_, height_;
    std::string file_;
    mutable std::unique_ptr<FilterLevels> levels_;
};
using TexturePtr = std::shared_ptr<Texture>;

/// Largest picture accepted: a header declaring more pixels is refused before decoding.
constexpr long long kMaxPicturePixels = 64LL * 1000 * 1000;

class TextureCache {
public:
    /// Loads `file` (a full path). Cached loads of the same file return the same texture
    /// without decoding again; `cache` false decodes a one-off picture that is not kept.
    /// Returns nullptr for a missing, unreadable or oversized picture.
    TexturePtr load(const std::string& file, bool cache = true);
    /// Number of files decoded so far (tests count decodes instead of timing them).
    size_t decodeCount() const { return decodes_; }
    void clear() { map_.clear(); }
    size_t size() const { return map_.size(); }
private:
    std::unordered_map<std::string, TexturePtr> map_;
    size_t decodes_ = 0;
};

/// Reads a picture's pixel size from its header without decoding it; false when unknown.
bool readPictureSize(const std::string& file, int& width, int& height);

}  // namespace eng
