#pragma once
// Drawing only what changed. The painter keeps the frame it drew; each frame, every shown
// picture or shape is recorded in painting order with what it looks like (its own state,
// the transform, alpha and clip it is drawn with) and the pixels it may touch. Where the
// list keeps its length and order, the rectangles of the entries that differ (where they
// were and where they are, merged where they overlap much) are painted again, each pixel
// as a full redraw paints it: a quad painted in part lays out its spans as painted whole
// (see ColumnsOnly), so the frame is the one a full redraw gives; the other pixels stay as
// they are. Anything else (objects shown or hidden, text changed, the ground or the
// metrics) paints the whole frame.
//
// What lies below the lowest entry that changes is kept as a layer (the cover-scaled
// background and whatever else stays still under a dragged sticker): once two frames
// have changed nothing below an entry (the lowest to change in the last few frames), a
// paint of the whole frame keeps the ground and the entries below it at the target's
// resolution on its way, and later paints copy them from there instead of drawing them,
// for as long as those entries look the same. The pixels are the ones a full redraw gives.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/display.h"
#include "engine/render/tree_painter.h"

namespace eng {

class DamagePainter {
public:
    /// Paints the stage into `target` (the software renderer's RGBA32 surface, holding the
    /// last frame this painted, or anything before the first) at `nowMs`. Returns the
    /// rectangles painted (they may overlap); the whole target when everything was.
    std::vector<SDL_Rect> paint(SDL_Renderer* r, GpuTextures& gpu, DrawCaches& caches, Display& display, double nowMs,
                                SDL_Surface* target);
    /// Whether the last paint copied what lies below from the layer (or made it).
    bool usedLayer() const { return usedLayer_; }
    /// The next paint paints everything (the target's pixels were lost or changed).
    void forget() {
        entries_.clear();
        layerLooks_.clear();
    }

    /// One shown object as recorded (internal to the painter).
    struct Entry {
        uint64_t look = 0;           // what it looks like, hashed
        SDL_Rect area{};             // the pixels it may touch, on the target
        bool text = false;           // text's pictures may reach past its box
        const Node* node = nullptr;  // the object, during the paint that recorded it
    };

private:
    std::vector<Entry> entries_;
    uint64_t frameLook_ = 0;  // the ground and the metrics
    // The layer: the ground and the entries below the lowest that changes, as painted.
    std::vector<uint32_t> layer_;       // the target's width × height
    std::vector<uint64_t> layerLooks_;  // the looks of the entries in it; none: no layer
    uint64_t layerFrame_ = 0;           // the frame look it was made with
    std::vector<size_t> lowests_;       // the lowest changed entry of the last frames that changed
    bool usedLayer_ = false;
};

}  // namespace eng
