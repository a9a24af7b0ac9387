#pragma once
// An off-screen RGBA picture drawn with SDL's software renderer.
//
// Everything is drawn with ordinary alpha blending onto a target that starts as the
// (premultiplied) background, which leaves the target holding premultiplied colour:
// straightenAlpha() turns it back into plain RGBA, so that semi-transparent parts keep
// their true colour on a transparent background.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/geometry.h"
#include "engine/render/gpu_textures.h"

namespace eng {

/// Premultiplied 8-bit RGBA turned into plain RGBA in place (`stride` bytes a row).
void straightenRgba(uint8_t* rgba, int width, int height, int stride);

class SurfaceTarget {
public:
    SurfaceTarget(int width, int height, GpuTextures::Mode mode);
    ~SurfaceTarget();
    SurfaceTarget(const SurfaceTarget&) = delete;
    SurfaceTarget& operator=(const SurfaceTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    SDL_Renderer* renderer() const { return renderer_; }
    GpuTextures& gpu() { return *gpu_; }
    SDL_Surface* surface() const { return surface_; }
    SDL_Rect whole() const { return {0, 0, width(), height()}; }

    /// Fills the whole target with `c` (ignoring any clip).
    void clear(Color c);
    /// Turns the drawn (premultiplied) picture into plain RGBA, in place; drawing on
    /// afterwards would be wrong until the next clear.
    void straightenAlpha();

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<GpuTextures> gpu_;
};

}  // namespace eng
