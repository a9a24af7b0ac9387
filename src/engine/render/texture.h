#pragma once
// Decoded pictures and the cache that shares them. A texture holds the decoded RGBA
// pixels; renderers upload them to the GPU (or use them directly in software) lazily.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Surface;

namespace eng {

class FilterLevels;
struct FabricPaint;

class Texture {
public:
    /// Takes ownership of an RGBA32 surface.
    Texture(SDL_Surface* rgba, std::string file);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    int width() const { return width_; }  ///< pixels
    int height() const { return height_; }
    const std::string& file() const { return file_; }
    SDL_Surface* surface() const { return surface_; }
    /// The alpha of pixel (x, y); 0 outside the picture.
    uint8_t alphaAt(int x, int y) const;
    /// The picture prepared for filtered drawing: made on first use, kept with it until
    /// let go (see TextureCache::endFrame).
    FilterLevels& filterLevels() const;
    /// Lets go of what filtered drawing made of the picture; it is made again when drawn.
    /// Never while a frame is being drawn.
    void releaseFilterLevels() const;
    /// Bytes of the decoded pixels and of what was made of them for filtered drawing
    /// (half-size levels, a premultiplied copy), which grows when it is first drawn.
    size_t bytes() const;
    /// Notes a use (drawn, or handed out by the cache): the cache lets the least recently
    /// used pictures go first. Called on the UI thread only.
    void markUsed() const { lastUse_ = ++useClock_; }
    uint64_t lastUse() const { return lastUse_; }
    /// The latest use of any picture so far.
    static uint64_t latestUse() { return useClock_; }
    /// A number no other picture of this process has had: tells a new picture from an
    /// old one that was freed at the same address.
    uint64_t serial() const { return serial_; }
    /// Renderer-private upload of this texture (one renderer per run); freed with it.
    void* gpuHandle = nullptr;
    void (*gpuRelease)(void*) = nullptr;

private:
    SDL_Surface* surface_;
    int width_, height_;
    std::string file_;
    mutable std::unique_ptr<FilterLevels> levels_;
    mutable uint64_t lastUse_ = 0;
    static inline uint64_t useClock_ = 0;
    static inline std::atomic<uint64_t> serials_{0};  // pictures may be decoded off the UI thread
    const uint64_t serial_ = ++serials_;
};
using TexturePtr = std::shared_ptr<Texture>;

/// Largest picture accepted: a header declaring more pixels is refused before decoding.
constexpr long long kMaxPicturePixels = 64LL * 1000 * 1000;

/// Decoded pictures the cache keeps by default. Pictures that something holds (an object
/// on a screen) stay whatever the budget; beyond it, pictures nothing holds any more are let
/// go, the least recently used first. So a long play keeps the pictures of the screen in
/// use and of the last few visited, not of every screen ever shown.
constexpr size_t kDefaultTextureBudgetBytes = 96u * 1024 * 1024;

/// Frames a cached picture may go undrawn before its filter levels are let go (3 s at 30
/// frames a second): a picture a screen holds out of sight keeps only its pixels.
constexpr size_t kKeepLevelsFrames = 90;

class TextureCache {
public:
    /// Loads `file` (a full path). Cached loads of the same file return the same texture
    /// without decoding again; `cache` false decodes a one-off picture that is not kept.
    /// Returns nullptr for a missing, unreadable or oversized picture.
    TexturePtr load(const std::string& file, bool cache = true);
    /// `base` with its fabric painted (engine/image/fabric_paint.h), the fabric marked by the
    /// red channel of `mask` (a grey picture of the same size). Made once and then kept like
    /// a loaded picture, under the same budget and let go the same way. The as-drawn paint
    /// gives `base` itself; a missing mask, or one of another size, gives nullptr.
    TexturePtr painted(const TexturePtr& base, const TexturePtr& mask, const FabricPaint& paint);
    /// Pictures painted so far (tests count paints instead of timing them).
    size_t paintCount() const { return paints_; }
    /// Number of files decoded so far (tests count decodes instead of timing them).
    size_t decodeCount() const { return decodes_; }
    void clear() { map_.clear(); }
    size_t size() const { return map_.size(); }
    /// Bytes of every cached picture (held or not), their filter levels included.
    size_t bytes() const;
    /// How many bytes of pictures the cache keeps (see kDefaultTextureBudgetBytes).
    void setBudget(size_t bytes) {
        budget_ = bytes;
        trim();
    }
    size_t budget() const { return budget_; }
    /// Ends a drawn frame: the filter levels of cached pictures not drawn in the last
    /// kKeepLevelsFrames frames are let go.
    void endFrame();

private:
    /// Lets idle pictures go until the cache and `incoming` more bytes fit the budget.
    void trim(size_t incoming = 0);
    std::unordered_map<std::string, TexturePtr> map_;
    size_t decodes_ = 0;
    size_t paints_ = 0;
    size_t budget_ = kDefaultTextureBudgetBytes;
    std::deque<uint64_t> frameEnds_;  // the latest use at the end of each recent frame
};

/// A picture file decoded into a new texture that no cache keeps, on any thread (the
/// texture cache is the UI thread's); nullptr for a missing, unreadable or oversized one.
TexturePtr decodePictureFile(const std::string& file);

/// Reads a picture's pixel size from its header without decoding it; false when unknown.
bool readPictureSize(const std::string& file, int& width, int& height);
/// The same from the picture's first bytes (a PNG's first 24, a JPEG's up to its frame
/// header, a WebP's first 32); false when they do not reach that far or are no picture's.
bool readPictureSize(std::istream& head, int& width, int& height);

}  // namespace eng
