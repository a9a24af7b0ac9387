#pragma once
// The mouse of a desktop or a browser, turned into the engine's input in one place for
// every host: the left button is one finger that lifts on release, so a click is a tap
// and a double-click a double tap; the wheel zooms or scrolls what lies under the
// pointer, Shift+wheel (or a sideways wheel) turns it, and a right-button drag turns it
// too. Right and middle clicks are never taps. Positions are content units.
#include "engine/display/geometry.h"

namespace eng {

class Input;

enum class MouseButton { Left, Middle, Right };

class Mouse {
public:
    explicit Mouse(Input& input) : input_(input) {}

    void pressed(MouseButton b, Point p);
    void released(MouseButton b, Point p);
    void moved(Point p);
    /// A wheel event as the system reports it, in notches: `dy` positive away from the user,
    /// `dx` positive to the right. `shift`: the Shift key is held.
    void wheel(Point p, double dx, double dy, bool shift);

    /// The finger the left button is (scripts tap with it too).
    static constexpr int kFinger = 0;
    /// A right-button drag turns as much as one wheel notch per this many units sideways.
    static constexpr double kTurnUnitsPerNotch = 10;

private:
    Input& input_;
    bool fingerDown_ = false;
    bool turning_ = false;
    Point pivot_{};  ///< where the right button went down: the turn is about it
    double lastX_ = 0;
};

}  // namespace eng
