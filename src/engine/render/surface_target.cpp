/*
 * Pairs a 32-bit RGBA surface with the SDL software renderer that draws into it and the texture
 * uploads made on that renderer. The constructor stops at the first step that fails, leaving the
 * later members null. Destruction runs in the reverse order of creation. A picture is cleared,
 * drawn, then straightened in place.
 */
#include "engine/render/surface_target.h"

#include <algorithm>
#include <cmath>

namespace eng {

SurfaceTarget::SurfaceTarget(int width, int height, GpuTextures::Mode mode) {
    if (width <= 0 || height <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) gpu_ = std::make_unique<GpuTextures>(renderer_, mode);
}

SurfaceTarget::~SurfaceTarget() {
    gpu_.reset();  // its uploads belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SurfaceTarget::clear(Color c) {
    auto ch = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    double a = std::clamp(static_cast<double>(c.a), 0.0, 1.0);
    SDL_SetRenderDrawColor(renderer_, ch(c.r * a), ch(c.g * a), ch(c.b * a), ch(a));
    SDL_RenderClear(renderer_);
}

void SurfaceTarget::straightenAlpha() {
    if (surface_) straightenRgba(static_cast<uint8_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch);
}

void straightenRgba(uint8_t* rgba, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        uint8_t* p = rgba + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, p += 4) {
            unsigned a = p[3];
            if (a == 255) continue;
            // Rounded division by alpha: 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. The
            // cap stops a channel larger than its alpha from wrapping round.
            for (int k = 0; k < 3; ++k)
                p[k] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (p[k] * 255u + a / 2) / a));
        }
    }
}

}  // namespace eng
