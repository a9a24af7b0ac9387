/*
 * Multiplies the alpha of a picture region by the brightness of a mask laid over it, and caches
 * the results. composeMasked reduces the mask to one byte per pixel, maps each region pixel's
 * centre through object units into the mask and scales its alpha by the sample found there,
 * leaving the colours straight. MaskedPictures::get composes on a miss and stamps the entry with
 * frame_. endFrame advances that counter and drops entries that are long unused or whose picture
 * or mask is gone.
 */
#include "engine/render/raster/mask_compose.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// An entry last used in frame 10 survives until the counter reaches 101, as the test is for more
// than 90.
constexpr uint64_t kKeepFrames = 90;

// Luminance of each mask pixel, weighted by its alpha (0..255).
std::vector<uint8_t> maskLuminance(const SDL_Surface* mask) {
    std::vector<uint8_t> lum(static_cast<size_t>(mask->w) * mask->h);
    for (int y = 0; y < mask->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(mask->pixels) + y * mask->pitch;
        for (int x = 0; x < mask->w; ++x) {
            const uint8_t* p = row + 4 * x;
            // The weights add up to 256, so white stays 255 after the shift; grey 128 at alpha 128
            // then ends as 64.
            unsigned l = (p[0] * 77u + p[1] * 150u + p[2] * 29u) >> 8;
            lum[static_cast<size_t>(y) * mask->w + x] = static_cast<uint8_t>(l * p[3] / 255u);
        }
    }
    return lum;
}

// Bilinear sample of the luminance at mask pixel coordinates (u, v); 0 outside the picture.
double sampleMask(const std::vector<uint8_t>& lum, int w, int h, double u, double v) {
    if (u < 0 || v < 0 || u >= w || v >= h) return 0;
    // Pixel centres lie at halves, hence the 0.5. Clamping repeats the border pixels: in a mask 4
    // wide, u = 3.75 becomes 3, not 3.25.
    double fx = std::clamp(u - 0.5, 0.0, w - 1.0), fy = std::clamp(v - 0.5, 0.0, h - 1.0);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    double tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) { return static_cast<double>(lum[static_cast<size_t>(y) * w + x]); };
    double top = at(x0, y0) * (1 - tx) + at(x1, y0) * tx;
    double bottom = at(x0, y1) * (1 - tx) + at(x1, y1) * tx;
    return (top * (1 - ty) + bottom * ty) / 255.0;
}

}  // namespace

SDL_Surface* composeMasked(const SDL_Surface* picture, PixelRect src, double w, double h, const SDL_Surface* mask,
                           const Mask& placement) {
    if (!picture || !mask || src.w <= 0 || src.h <= 0 || mask->w <= 0 || mask->h <= 0) return nullptr;
    // The loops below read the region's rows unchecked, so it has to lie wholly inside the
    // picture.
    if (src.x < 0 || src.y < 0 || src.x + src.w > picture->w || src.y + src.h > picture->h) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    std::vector<uint8_t> lum = maskLuminance(mask);
    // Object-local point -> mask pixel: undo the mask's placement, then move the origin
    // from the mask's centre to its top-left.
    Affine toMask = Affine::translate(mask->w / 2.0, mask->h / 2.0) *
                    (Affine::translate(placement.x, placement.y) * Affine::rotateDegrees(placement.rotation) *
                     Affine::scale(placement.xScale, placement.yScale))
                        .inverse();
    double unitX = w / src.w, unitY = h / src.h;  // local units per picture pixel
    for (int y = 0; y < src.h; ++y) {
        const auto* in = static_cast<const uint8_t*>(picture->pixels) + (src.y + y) * picture->pitch + 4 * src.x;
        auto* o = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < src.w; ++x, in += 4, o += 4) {
            // The local origin is the region's middle: 10 pixels over 20 units put the first
            // centre at -10 + 0.5 · 2 = -9.
            Point local{-w / 2 + (x + 0.5) * unitX, -h / 2 + (y + 0.5) * unitY};
            Point m = toMask.apply(local);
            double k = sampleMask(lum, mask->w, mask->h, m.x, m.y);
            o[0] = in[0];
            o[1] = in[1];
            o[2] = in[2];
            o[3] = static_cast<uint8_t>(std::lround(in[3] * k));
        }
    }
    return out;
}

// `src` is not in the key, so a frame number must stand for the same region of its picture on
// every call. Placement and size are compared exactly, and the slightest change composes anew.
TexturePtr MaskedPictures::get(const TexturePtr& picture, int frame, PixelRect src, double w, double h,
                               const Mask& mask) {
    if (!picture || !mask.texture) return nullptr;
    Key key{picture.get(), frame, mask.texture.get(), mask.x, mask.y, mask.rotation, mask.xScale, mask.yScale, w, h};
    auto it = entries_.find(key);
    if (it != entries_.end() && (it->second.picture.expired() || it->second.mask.expired())) {
        entries_.erase(it);  // a new picture at a freed one's address
        it = entries_.end();
    }
    if (it == entries_.end()) {
        SDL_Surface* s = composeMasked(picture->surface(), src, w, h, mask.texture->surface(), mask);
        // A failure is not stored, so the next call tries again.
        if (!s) return nullptr;
        Entry e{picture, mask.texture, std::make_shared<Texture>(s, picture->file() + "#masked"), frame_};
        it = entries_.emplace(key, std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    // The caller shares ownership, so the texture outlives the removal of its entry.
    return it->second.composed;
}

void MaskedPictures::endFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& kv) {
        const Entry& e = kv.second;
        return e.picture.expired() || e.mask.expired() || frame_ - e.lastUsed > kKeepFrames;
    });
}

}  // namespace eng
