#include "engine/render/gpu_textures.h"

#include <SDL.h>

#include <vector>

namespace eng {

struct GpuTextures::Upload {
    SDL_Texture* texture = nullptr;
    GpuTextures* owner = nullptr;
    Texture* picture = nullptr;
    uint64_t lastUsed = 0;
};

namespace {
// Called by ~Texture: the picture goes, so does its upload.
void releaseUpload(void* handle) {
    auto* u = static_cast<GpuTextures::Upload*>(handle);
    if (u->texture) SDL_DestroyTexture(u->texture);
    u->texture = nullptr;
    if (u->owner) u->owner->forget(u);
    delete u;
}
}  // namespace

GpuTextures::GpuTextures(SDL_Renderer* renderer, Mode mode) : renderer_(renderer), mode_(mode) {}

GpuTextures::~GpuTextures() {
    for (auto& [key, entry] : transient_) SDL_DestroyTexture(entry.second);
    std::vector<Upload*> all(live_.begin(), live_.end());
    for (Upload* u : all) drop(u);
}

SDL_Texture* GpuTextures::create(const Texture& t) const {
    if (!t.surface()) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, t.surface());
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

SDL_Texture* GpuTextures::get(const TexturePtr& t) {
    if (!t) return nullptr;
    if (mode_ == Mode::Transient) {
        auto it = transient_.find(t.get());
        if (it != transient_.end()) return it->second.second;
        SDL_Texture* tex = create(*t);
        if (tex) transient_.emplace(t.get(), std::make_pair(t, tex));
        return tex;
    }
    auto* u = static_cast<Upload*>(t->gpuHandle);
    if (u && u->owner != this) {  // uploaded by another renderer: take the picture over
        t->gpuRelease(u);
        t->gpuHandle = nullptr;
        u = nullptr;
    }
    if (!u) {
        SDL_Texture* tex = create(*t);
        if (!tex) return nullptr;
        u = new Upload{tex, this, t.get(), frame_};
        live_.insert(u);
        t->gpuHandle = u;
        t->gpuRelease = releaseUpload;
    }
    u->lastUsed = frame_;
    return u->texture;
}

void GpuTextures::forget(Upload* u) { live_.erase(u); }

void GpuTextures::drop(Upload* u) {
    live_.erase(u);
    u->picture->gpuHandle = nullptr;
    u->picture->gpuRelease = nullptr;
    if (u->texture) SDL_DestroyTexture(u->texture);
    delete u;
}

void GpuTextures::endFrame() {
    ++frame_;
    std::vector<Upload*> stale;
    for (Upload* u : live_)
        if (frame_ - u->lastUsed > kKeepFrames) stale.push_back(u);
    for (Upload* u : stale) drop(u);
}

size_t GpuTextures::liveUploads() const { return live_.size() + transient_.size(); }

}  // namespace eng
