/*
 * Looks up a text's picture by the object's address, and sets the text again when its look or the
 * object behind that address differs. endFrame() advances the clock that dates each use.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>

namespace eng {

namespace {
constexpr uint64_t kKeepFrames = 90;
}

TexturePtr TextPictures::get(const Text& t, double pixelsPerUnit) {
    TextLook look = textLook(t, pixelsPerUnit);
    std::weak_ptr<const Node> owner = t.weak_from_this();
    auto it = entries_.find(&t);
    if (it != entries_.end()) {
        Entry& e = it->second;
        // Neither owner ordering before the other means both share one control block, hence the
        // same object.
        bool sameObject = !e.owner.owner_before(owner) && !owner.owner_before(e.owner) && !e.owner.expired();
        if (sameObject && e.look == look) {
            e.lastUsed = frame_;
            return e.picture;
        }
    }
    // Set anew: the text changed (or a new object lives at a freed one's address).
    SDL_Surface* s = rasteriseText(look);
    // A null picture is stored too, so empty text is not tried again each frame.
    TexturePtr picture = s ? std::make_shared<Texture>(s, "") : nullptr;
    entries_[&t] = Entry{owner, std::move(look), picture, frame_};
    return picture;
}

void TextPictures::endFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& kv) {
        return kv.second.owner.expired() || frame_ - kv.second.lastUsed > kKeepFrames;
    });
}

}  // namespace eng
