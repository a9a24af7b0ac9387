#pragma once
// Uploads of decoded pictures to one SDL_Renderer.
//
// A persistent set hangs each upload on its Texture (gpuHandle), so it lives as long as
// the picture is drawn and goes with the Texture; uploads unused for a while are dropped
// so that memory follows what is on screen. A transient set (captures) keeps its own
// uploads and frees them all when it goes, leaving the pictures' handles alone.
//
// The upload of a picture that went is kept a frame or two as a spare: a picture of the
// same size uploaded meanwhile (the next frame of an animation of full-screen pictures)
// takes its pixels into it instead of making a texture of its own.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
    /// Uploads kept for a picture of their size (at most kMaxSpares).
    size_t spareUploads() const { return spares_.size(); }

    static constexpr uint64_t kKeepFrames = 90;
    static constexpr size_t kMaxSpares = 1;
    /// Frames a spare waits for a picture of its size before it is freed.
    static constexpr uint64_t kSpareFrames = 2;

    struct Upload;  // hung on Texture::gpuHandle
    /// An upload whose picture went away (called from its release): its texture is kept as
    /// a spare or freed.
    void forget(Upload* u);

private:
    SDL_Texture* create(const Texture& t);
    void drop(Upload* u);
    struct Spare {
        SDL_Texture* texture;
        int width, height;
        uint64_t since;  // the frame it became a spare in
    };
    std::vector<Spare> spares_;
    SDL_Renderer* renderer_;
    Mode mode_;
    uint64_t frame_ = 0;
    std::unordered_set<Upload*> live_;
    std::unordered_map<const Texture*, std::pair<TexturePtr, SDL_Texture*>> transient_;
};

}  // namespace eng
