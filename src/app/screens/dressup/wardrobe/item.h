#pragma once
// A wardrobe item's own state, from the scroller through the drag to its snap or drop.
#include <memory>
#include <string>

#include "engine/display/node.h"

namespace app {

struct WardrobeItem {
    std::string category;   ///< the category it was listed in (also its object id)
    std::string path;       ///< its picture
    double imageWidth = 0;  ///< the picture's own width, before any scaling
    bool hit = false;       ///< it touched the figure (or a worn item) and snapped
    bool removed = false;   ///< dropped elsewhere: fading out
    int touchId = -1;       ///< the finger dragging it; -1 while it lies in the scroller
    eng::Point anchor;      ///< its position when lifted, in the view
    std::weak_ptr<eng::Image> node;

    bool lifted() const { return touchId != -1; }
};

}  // namespace app
