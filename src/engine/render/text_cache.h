#pragma once
// Rasterised text, kept per text object and look: a text is set again only when its
// string, font, size, box, colour or the drawing density changes.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace eng {

class TextPictures {
public:
    /// The set text of `t` at `pixelsPerUnit`; nullptr when there is nothing to draw.
    TexturePtr get(const Text& t, double pixelsPerUnit);
    /// Ends a frame: texts that are gone or unused for a while are freed.
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Node> owner;  // the key is only valid while this lives
        TextLook look;
        TexturePtr picture;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<const Text*, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace eng
