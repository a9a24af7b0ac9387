#include "engine/input/mouse.h"

#include "engine/input/input.h"

namespace eng {

void Mouse::pressed(MouseButton b, Point p) {
    if (b == MouseButton::Left && !fingerDown_) {
        fingerDown_ = true;
        input_.touchBegan(kFinger, p.x, p.y);
    } else if (b == MouseButton::Right) {
        turning_ = true;
        pivot_ = p;
        lastX_ = p.x;
    }
}

void Mouse::released(MouseButton b, Point p) {
    if (b == MouseButton::Left && fingerDown_) {
        fingerDown_ = false;
        input_.touchEnded(kFinger, p.x, p.y);
    } else if (b == MouseButton::Right) {
        turning_ = false;
    }
}

void Mouse::moved(Point p) {
    if (fingerDown_) input_.touchMoved(kFinger, p.x, p.y);
    if (!turning_) return;
    // Rightwards turns clockwise, as a sideways wheel to the right does.
    const double notches = -(p.x - lastX_) / kTurnUnitsPerNotch;
    lastX_ = p.x;
    input_.wheel(pivot_.x, pivot_.y, notches, true);
}

void Mouse::wheel(Point p, double dx, double dy, bool shift) {
    // A sideways wheel (or a system that turns Shift+wheel into one) turns.
    if (dy == 0 && dx != 0) {
        input_.wheel(p.x, p.y, -dx, true);
        return;
    }
    input_.wheel(p.x, p.y, dy, shift);
}

}  // namespace eng
