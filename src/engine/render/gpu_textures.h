#pragma once
// Uploads of decoded pictures to one SDL_Renderer.
//
// A persistent set hangs each upload on its Texture (gpuHandle), so it lives as long as
// the picture is drawn and goes with the Texture; uploads unused for a while are dropped
// so that memory follows what is on screen. A transient set (captures) keeps its own
// uploads and frees them all when it goes, leaving the pictures' handles alone.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class GpuTextures {
public:
    enum class Mode { Persistent, Transient };
    GpuTextures(SDL_Renderer* renderer, Mode mode);
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    /// The upload of `t` for this renderer (created on first use); nullptr on failure.
    SDL_Texture* get(const TexturePtr& t);
    /// Ends a frame: uploads not used in the last `kKeepFrames` frames are freed.
    void endFrame();
    size_t liveUploads() const;

    static constexpr uint64_t kKeepFrames = 90;

    struct Upload;  // hung on Texture::gpuHandle
    /// An upload whose picture went away (called from its release).
    void forget(Upload* u);

private:
    SDL_Texture* create(const Texture& t) const;
    void drop(Upload* u);
    SDL_Renderer* renderer_;
    Mode mode_;
    uint64_t frame_ = 0;
    std::unordered_set<Upload*> live_;
    std::unordered_map<const Texture*, std::pair<TexturePtr, SDL_Texture*>> transient_;
};

}  // namespace eng
