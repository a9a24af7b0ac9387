/*
 * Gives out SDL textures for pictures, uploading each on first use. In Transient mode they stay in
 * a map until this object goes. Otherwise an Upload record hangs on the picture's gpuHandle and is
 * listed in live_, and it ends either with the picture, through releaseUpload and forget, or by
 * going unused, through endFrame and drop. Textures of pictures that went are kept for a while as
 * spares, which create refills for pictures of the same size.
 */
#include "engine/render/gpu_textures.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace eng {

// The picture pointer does not own: the picture's destructor releases this record, so the pointer
// holds for as long as the record does.
struct GpuTextures::Upload {
    SDL_Texture* texture = nullptr;
    GpuTextures* owner = nullptr;
    Texture* picture = nullptr;
    uint64_t lastUsed = 0;
};

namespace {
// Called by ~Texture: the picture goes, so does its upload (kept as a spare by its owner
// or freed).
void releaseUpload(void* handle) {
    auto* u = static_cast<GpuTextures::Upload*>(handle);
    if (u->owner)
        u->owner->forget(u);
    else if (u->texture)
        SDL_DestroyTexture(u->texture);
    // forget() only takes the texture out of the record, so the record itself is deleted here on
    // both paths.
    delete u;
}
}  // namespace

GpuTextures::GpuTextures(SDL_Renderer* renderer, Mode mode) : renderer_(renderer), mode_(mode) {}

// Must run before the renderer is destroyed, since SDL frees a renderer's textures along with it.
GpuTextures::~GpuTextures() {
    for (auto& [key, entry] : transient_) SDL_DestroyTexture(entry.second);
    for (const Spare& s : spares_) SDL_DestroyTexture(s.texture);
    // Copied first because drop() erases from live_. Dropping also clears each picture's handle,
    // so pictures that live on do not call back into this object.
    std::vector<Upload*> all(live_.begin(), live_.end());
    for (Upload* u : all) drop(u);
}

SDL_Texture* GpuTextures::create(const Texture& t) {
    SDL_Surface* s = t.surface();
    if (!s) return nullptr;
    for (auto it = spares_.begin(); it != spares_.end(); ++it) {
        if (it->width != s->w || it->height != s->h) continue;
        SDL_Texture* tex = it->texture;
        // Off the list before the refill, so the texture is either handed out or destroyed. The
        // loop has to end after this, as the iterator is no longer valid.
        spares_.erase(it);
        if (SDL_UpdateTexture(tex, nullptr, s->pixels, s->pitch) == 0) return tex;
        SDL_DestroyTexture(tex);
        break;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

SDL_Texture* GpuTextures::get(const TexturePtr& t) {
    if (!t) return nullptr;
    if (mode_ == Mode::Transient) {
        auto it = transient_.find(t.get());
        if (it != transient_.end()) return it->second.second;
        SDL_Texture* tex = create(*t);
        // The entry holds the picture too, so its address, the key, cannot pass to another picture
        // while the entry exists.
        if (tex) transient_.emplace(t.get(), std::make_pair(t, tex));
        return tex;
    }
    auto* u = static_cast<Upload*>(t->gpuHandle);
    if (u && u->owner != this) {  // uploaded by another renderer: take the picture over
        // The release deletes the record and lets its former owner keep the texture as a spare; a
        // texture belongs to one renderer, so this one uploads its own.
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

void GpuTextures::forget(Upload* u) {
    live_.erase(u);
    SDL_Texture* tex = std::exchange(u->texture, nullptr);
    if (!tex) return;
    // Only pictures uploaded whole from RGBA surfaces live here, so a spare of the same
    // size has the same format and settings.
    int w = 0, h = 0;
    if (spares_.size() < kMaxSpares && SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) == 0)
        spares_.push_back({tex, w, h, frame_});
    else
        SDL_DestroyTexture(tex);
}

// Used while the picture is still alive: clearing its handle makes the next get() upload it again.
// Unlike forget(), this keeps no spare.
void GpuTextures::drop(Upload* u) {
    live_.erase(u);
    u->picture->gpuHandle = nullptr;
    u->picture->gpuRelease = nullptr;
    if (u->texture) SDL_DestroyTexture(u->texture);
    delete u;
}

void GpuTextures::endFrame() {
    ++frame_;
    // Gathered first, since drop() changes the set being walked. An upload goes once it has been
    // unused for more than kKeepFrames frames, a spare as soon as its age reaches kSpareFrames.
    std::vector<Upload*> stale;
    for (Upload* u : live_)
        if (frame_ - u->lastUsed > kKeepFrames) stale.push_back(u);
    for (Upload* u : stale) drop(u);
    std::erase_if(spares_, [this](const Spare& s) {
        if (frame_ - s.since < kSpareFrames) return false;
        SDL_DestroyTexture(s.texture);
        return true;
    });
}

// Spares are not counted, as no picture uses them.
size_t GpuTextures::liveUploads() const { return live_.size() + transient_.size(); }

}  // namespace eng
