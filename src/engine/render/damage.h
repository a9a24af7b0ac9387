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
    /// The next paint paints everything (the target's pixels were lost or changed).
    void forget() { entries_.clear(); }

    /// One shown object as recorded (internal to the painter).
    struct Entry {
        uint64_t look = 0;  // what it looks like, hashed
        SDL_Rect area{};    // the pixels it may touch, on the target
        bool text = false;  // text's pictures may reach past its box
    };

private:
    std::vector<Entry> entries_;
    uint64_t frameLook_ = 0;  // the ground and the metrics
};

}  // namespace eng
