#pragma once
// Greyscale masks, applied on the CPU: an object's pixels times the mask's luminance,
// sampled through the mask's own offset, rotation and scale in the object's frame.
// Composed once per (picture, frame, mask, mask placement) and then drawn like any
// picture, so mirroring or turning the object turns its mask with it.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/display/node.h"
#include "engine/render/texture.h"

struct SDL_Surface;

namespace eng {

/// A region of a picture, in pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// The region `src` of `picture` shown over w × h local units, with `mask` applied (one
/// mask pixel per local unit before the mask's scale). An RGBA32 surface of src.w × src.h
/// pixels (caller frees); pixels outside the mask picture are fully transparent.
SDL_Surface* composeMasked(const SDL_Surface* picture, PixelRect src, double w, double h, const SDL_Surface* mask,
                           const Mask& placement);

class MaskedPictures {
public:
    /// The masked version of `frame` (the region `src`) of `picture`; nullptr when the mask
    /// has no picture or composing failed.
    TexturePtr get(const TexturePtr& picture, int frame, PixelRect src, double w, double h, const Mask& mask);
    /// Ends a frame: compositions unused for a while are freed.
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    using Key = std::tuple<const Texture*, int, const Texture*, double, double, double, double, double, double, double>;
    struct Entry {
        std::weak_ptr<Texture> picture, mask;  // the key's pointers are only valid while these live
        TexturePtr composed;
        uint64_t lastUsed = 0;
    };
    std::map<Key, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace eng
