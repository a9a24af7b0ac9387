/*
 * Turns picture files into RGBA textures and shares them through a cache with a byte budget. A
 * load reads the size from the file's header, refuses oversized pictures, makes room, decodes by
 * the kind found in the first bytes, then stores the result. Painted variants live in the same map
 * under a derived key, so lookup, ageing and eviction treat them like loaded files. Ageing rests
 * on the use clock shared by the textures: eviction orders idle pictures by it, and the end of a
 * frame compares it with past frames to drop filter levels.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/image/fabric_paint.h"
#include "engine/image/jpeg_reader.h"
#include "engine/image/png_reader.h"
#include "engine/image/webp_reader.h"
#include "engine/render/raster/filter_levels.h"

namespace eng {

Texture::Texture(SDL_Surface* rgba, std::string file)
    : surface_(rgba), width_(rgba ? rgba->w : 0), height_(rgba ? rgba->h : 0), file_(std::move(file)) {}

size_t Texture::bytes() const {
    const size_t pixels = surface_ ? static_cast<size_t>(surface_->pitch) * surface_->h : 0;
    return pixels + (levels_ ? levels_->bytes() : 0);
}

Texture::~Texture() {
    // The upload goes back through the callback stored beside it; with either pointer null there
    // is nothing to release.
    if (gpuHandle && gpuRelease) gpuRelease(gpuHandle);
    if (surface_) SDL_FreeSurface(surface_);
}

uint8_t Texture::alphaAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows are stepped by pitch, which may exceed width * 4; alpha is the fourth byte of a pixel.
    return static_cast<const uint8_t*>(surface_->pixels)[static_cast<std::ptrdiff_t>(y) * surface_->pitch + x * 4 + 3];
}

FilterLevels& Texture::filterLevels() const {
    if (!levels_) levels_ = std::make_unique<FilterLevels>(surface_);
    return *levels_;
}

void Texture::releaseFilterLevels() const { levels_.reset(); }

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    // Widened before shifting: a first byte of 0x80 or more, shifted by 24 as a signed int, would
    // not fit.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
int bigEndian16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

// Checks signature and chunk name before trusting the numbers, and leaves w and h untouched on
// failure.
bool readPngSize(std::istream& in, int& w, int& h) {
    // signature (8), IHDR length (4), "IHDR" (4), width (4), height (4)
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSig, kSig + 8, head.begin())) return false;
    if (std::string(reinterpret_cast<const char*>(&head[12]), 4) != "IHDR") return false;
    uint32_t pw = bigEndian32(&head[16]), ph = bigEndian32(&head[20]);
    // Both sides must be nonzero and fit a signed int, which makes the casts below lossless.
    if (pw == 0 || ph == 0 || pw > 0x7fffffff || ph > 0x7fffffff) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// Start-of-frame markers carry the picture size; C4 (Huffman), C8 and CC are not frames.
bool isStartOfFrame(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments from the start-of-image marker, skipping each by its declared length, until a
// frame header gives the size. End of file or an end-of-image marker before that means failure.
bool readJpegSize(std::istream& in, int& w, int& h) {
    unsigned char soi[2];
    if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8) return false;
    for (;;) {
        int c = in.get();
        if (c == EOF) return false;
        if (c != 0xFF) continue;  // tolerate stray bytes between segments
        int marker;
        do marker = in.get();
        while (marker == 0xFF);  // fill bytes
        if (marker == EOF || marker == 0xD9) return false;
        // These markers stand alone, so reading a length after them would swallow the next marker.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        unsigned char len[2];
        if (!in.read(reinterpret_cast<char*>(len), 2)) return false;
        int length = bigEndian16(len);
        // The length counts its own two bytes, so anything below 2 is malformed and would make the
        // skip below go backwards.
        if (length < 2) return false;
        if (isStartOfFrame(marker)) {
            unsigned char sof[5];  // precision, height, width
            // Seven is the two length bytes plus the five read here. Bytes 08 01 E0 02 80 give
            // height 480 and width 640.
            if (length < 7 || !in.read(reinterpret_cast<char*>(sof), 5)) return false;
            h = bigEndian16(&sof[1]);
            w = bigEndian16(&sof[3]);
            return w > 0 && h > 0;
        }
        in.seekg(length - 2, std::ios::cur);
        if (!in) return false;
    }
}

// Enough of a WebP file's head for its size, whichever kind of WebP it is.
constexpr size_t kWebpHead = 32;

bool readWebpHeadSize(std::istream& in, int& w, int& h) {
    std::array<unsigned char, kWebpHead> head{};
    // A file shorter than the buffer is no error here: gcount() tells readWebpSize how many bytes
    // really arrived.
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    return readWebpSize(head.data(), static_cast<size_t>(in.gcount()), w, h);
}

enum class PictureKind { Png, Jpeg, Webp, Other };

// Judges by content, so a wrong file extension does no harm. Eight bytes settle PNG and JPEG; four
// more are read just for WebP. Unopenable or shorter files come out as Other.
PictureKind kindOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr unsigned char kJpeg[3] = {0xFF, 0xD8, 0xFF};  // start of image, then a marker
    if (!in.read(reinterpret_cast<char*>(head), 8)) return PictureKind::Other;
    if (std::equal(kPng, kPng + 8, head)) return PictureKind::Png;
    if (std::equal(kJpeg, kJpeg + 3, head)) return PictureKind::Jpeg;
    if (in.read(reinterpret_cast<char*>(head + 8), 4) && looksLikeWebp(head, sizeof head)) return PictureKind::Webp;
    return PictureKind::Other;
}

// PNG, JPEG and WebP straight into the texture format; anything else through SDL_image.
SDL_Surface* decodeRgba(const std::string& file, size_t& decodes) {
    SDL_Surface* rgba = nullptr;
    switch (kindOf(file)) {
        case PictureKind::Png: rgba = readPng(file, kMaxPicturePixels); break;
        case PictureKind::Jpeg: rgba = readJpeg(file, kMaxPicturePixels); break;
        case PictureKind::Webp: rgba = readWebp(file, kMaxPicturePixels); break;
        case PictureKind::Other:
            if (SDL_Surface* raw = IMG_Load(file.c_str())) {
                rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(raw);
            }
            break;
    }
    // Failed decodes are not counted.
    if (rgba) ++decodes;
    return rgba;
}

}  // namespace

bool readPictureSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    return in && readPictureSize(in, width, height);
}

bool readPictureSize(std::istream& in, int& width, int& height) {
    // Each attempt rewinds to where the caller's stream stood, which need not be its beginning.
    const std::streampos start = in.tellg();
    if (readPngSize(in, width, height)) return true;
    // A failed read leaves the stream in a failed state in which seekg does nothing, so clear()
    // has to come first.
    in.clear();
    in.seekg(start);
    if (readJpegSize(in, width, height)) return true;
    in.clear();
    in.seekg(start);
    return readWebpHeadSize(in, width, height);
}

TexturePtr decodePictureFile(const std::string& file) {
    int w = 0, h = 0;
    // Multiplied in 64 bits: 50000 * 50000 is 2.5 billion, beyond a 32-bit int. An unreadable
    // header passes here and is checked after decoding.
    if (readPictureSize(file, w, h) && static_cast<long long>(w) * h > kMaxPicturePixels) return nullptr;
    // A local counter, so that no TextureCache state is touched from another thread.
    size_t decodes = 0;
    SDL_Surface* rgba = decodeRgba(file, decodes);
    if (!rgba) return nullptr;
    if (static_cast<long long>(rgba->w) * rgba->h > kMaxPicturePixels) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    return std::make_shared<Texture>(rgba, file);
}

TexturePtr TextureCache::load(const std::string& file, bool cache) {
    if (cache) {
        auto it = map_.find(file);
        if (it != map_.end()) {
            it->second->markUsed();
            return it->second;
        }
    }
    int w = 0, h = 0;
    bool sized = readPictureSize(file, w, h);
    if (sized && static_cast<long long>(w) * h > kMaxPicturePixels) return nullptr;
    // Room is made before decoding: idle pictures let go only afterwards would be resident
    // beside the new one at the peak.
    if (cache && sized) trim(static_cast<size_t>(w) * h * 4);
    SDL_Surface* rgba = decodeRgba(file, decodes_);
    if (!rgba) return nullptr;
    // Formats whose header we do not read are checked once decoded.
    if (static_cast<long long>(rgba->w) * rgba->h > kMaxPicturePixels) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(rgba, file);
    tex->markUsed();
    if (cache) {
        // While tex is held here its use count is at least 2, so the trim below cannot evict the
        // picture just loaded. That second pass also covers files whose size was unknown before
        // decoding.
        map_[file] = tex;
        trim();
    }
    return tex;
}

TexturePtr TextureCache::painted(const TexturePtr& base, const TexturePtr& mask, const FabricPaint& paint) {
    if (!base || !base->surface()) return nullptr;
    if (paint.asDrawn()) return base;
    // The paint's key is part of the name, so each paint of one base gets its own entry. A hit
    // returns before the mask is looked at.
    const std::string key = base->file() + "#" + paint.key();
    auto it = map_.find(key);
    if (it != map_.end()) {
        it->second->markUsed();
        return it->second;
    }
    if (!mask || !mask->surface() || mask->width() != base->width() || mask->height() != base->height()) return nullptr;
    SDL_Surface* from = base->surface();
    trim(static_cast<size_t>(from->pitch) * from->h);
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!rgba) return nullptr;
    const size_t rowBytes = static_cast<size_t>(from->w) * 4;
    // Copied row by row because the two surfaces may differ in pitch; painting then works on the
    // copy and leaves the shared base unchanged.
    for (int y = 0; y < from->h; ++y)
        std::memcpy(static_cast<uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<const uint8_t*>(from->pixels) + static_cast<std::ptrdiff_t>(y) * from->pitch, rowBytes);
    // The mask is read through its red channel: a grey picture decodes with r = g = b.
    const SDL_Surface* m = mask->surface();
    paintFabric(static_cast<uint8_t*>(rgba->pixels), rgba->pitch, rgba->w, rgba->h,
                static_cast<const uint8_t*>(m->pixels), 4, m->pitch, paint);
    ++paints_;
    auto tex = std::make_shared<Texture>(rgba, key);
    tex->markUsed();
    map_[key] = tex;
    trim();
    return tex;
}

size_t TextureCache::bytes() const {
    size_t n = 0;
    for (const auto& [file, tex] : map_) n += tex->bytes();
    return n;
}

void TextureCache::endFrame() {
    frameEnds_.push_back(Texture::latestUse());
    // With 90 frames kept, nothing is released until the 91st end is pushed. The front is then the
    // clock 90 frames back, and a picture last used at or before it has gone unused since.
    if (frameEnds_.size() <= kKeepLevelsFrames) return;
    const uint64_t before = frameEnds_.front();  // the end of the frame kKeepLevelsFrames ago
    frameEnds_.pop_front();
    for (const auto& [file, tex] : map_)
        if (tex->lastUse() <= before) tex->releaseFilterLevels();
}

// Evicts idle pictures, oldest use first, until the total fits. With a budget of 96 MiB, a total
// of 100 and idle pictures of 3, 5 and 9, the first two go (97, then 92) and the third stays. If
// held pictures alone exceed the budget, the total stays above it.
void TextureCache::trim(size_t incoming) {
    // Counted afresh: a picture's filter levels are made when it is first drawn.
    size_t total = bytes() + incoming;
    if (total <= budget_) return;
    // Only pictures nothing else holds can go: releasing a held one frees nothing, and the
    // holder would have it decoded a second time.
    std::vector<std::unordered_map<std::string, TexturePtr>::iterator> idle;
    for (auto it = map_.begin(); it != map_.end(); ++it)
        if (it->second.use_count() == 1) idle.push_back(it);
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a->second->lastUse() < b->second->lastUse(); });
    // Erasing from an unordered_map invalidates just the erased iterator, so the rest of the
    // sorted list stays usable.
    for (auto it : idle) {
        if (total <= budget_) break;
        // Subtracted before the erase, which destroys the entry the size is read from.
        total -= it->second->bytes();
        map_.erase(it);
    }
}

}  // namespace eng
