#pragma once
// What a frame would show, kept from the last frame drawn, so that a window draws and
// presents only when the picture changes: a record of everything the painter reads from
// the tree (every shown object's kind, transform, alpha, size, picture, sprite frame at
// the clock's time, text, colours, mask) and the display's ground and metrics. Objects
// hidden, or under a hidden or clear group, leave no trace, so their changes cost nothing.
//
// A tween, a timer's change, an animating sprite or a touch's drag all change the record;
// a screen at rest leaves it the same, and the window then sleeps through its frames.
#include <cstdint>
#include <vector>

#include "engine/display/display.h"

namespace eng {

class FrameWatch {
public:
    /// True when `display` at clock time `nowMs` would show something else than at the
    /// last call that returned true (or after forget()); the record is kept then.
    bool changed(Display& display, double nowMs);
    /// The next changed() is true: the window's picture was lost (exposed, resized).
    void forget() { record_.clear(); }

private:
    std::vector<uint64_t> record_, next_;
};

}  // namespace eng
