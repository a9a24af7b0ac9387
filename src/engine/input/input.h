#pragma once
// Touches and taps. The host (mouse, SDL finger events) and the script runner feed raw
// touches in content units; Input hit-tests them against the display tree and delivers
// them, topmost object first, until a handler returns true.
//
// Rules: hidden objects and objects at alpha 0 (also through an ancestor) receive nothing;
// hit tests use content bounds clipped by every container above; a touch focused on an
// object goes to that object only. A tap is a touch that ends within 10 units of where it
// began without having been focused by another object; taps within 350 ms and 20 units
// in a row raise the tap count.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/display/node.h"

namespace eng {

class Clock;
class Display;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* touchPhaseName(TouchPhase p);

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    int id = 0;                     ///< touch id (finger)
    double x = 0, y = 0;            ///< content coordinates now
    double xStart = 0, yStart = 0;  ///< where the touch began
    NodePtr target;                 ///< the object receiving the event
    NodePtr parent;                 ///< free for components that forward events
    bool isFocused = false;         ///< delivered because the touch is focused on target
};

/// Keys the engine reacts to, whatever the host's keyboard calls them.
enum class Key { Enter, Escape };

struct TapEvent {
    int numTaps = 1;
    double x = 0, y = 0;
    NodePtr target;
};

/// A turn of the mouse wheel over a point. `dy` counts notches, positive away from the
/// user (up); with `shift` the wheel turns rather than zooms or scrolls.
struct WheelEvent {
    double x = 0, y = 0;
    double dy = 0;
    bool shift = false;
    NodePtr target;
};

class Input {
public:
    Input(Display& display, Clock& clock) : display_(display), clock_(clock) {}

    void touchBegan(int id, double x, double y);
    void touchMoved(int id, double x, double y);
    void touchEnded(int id, double x, double y);
    void touchCancelled(int id);
    /// Cancels every finger that is down (a modal dialog opened above them).
    void cancelAllTouches();

    /// Delivers a tap event with an explicit count (the script's `tap`).
    void tap(double x, double y, int numTaps);
    /// Delivers a wheel event to the objects under the point, topmost first.
    void wheel(double x, double y, double dy, bool shift);
    /// Whether ended touches produce tap events by themselves (on by default).
    void setSynthesizeTaps(bool on) { synthesizeTaps_ = on; }

    /// Focus: later events of touch `id` go to `node` only. nullptr releases it. Only a
    /// finger that is down can be focused. A focus that `countsAsDrag` (the default) keeps
    /// the touch from ending as a tap; scroll views hold fingers without it, so a short
    /// touch on one of their children still taps it.
    void setFocus(const NodePtr& node, int id, bool countsAsDrag = true);
    NodePtr focus(int id) const;

    /// With multitouch off only the first finger down is delivered.
    void setMultitouch(bool on) { multitouch_ = on; }
    bool multitouch() const { return multitouch_; }

    /// The smallest side of every hit area (content units, 0: none): an object with a
    /// touch or tap handler smaller than this is hit in an invisible square this large
    /// about its middle, unless it sets a `minHitSide` of its own.
    void setMinHitSide(double side) { minHitSide_ = side; }
    double minHitSide() const { return minHitSide_; }

    /// Objects under `p` that can receive events, topmost first (children above parents).
    std::vector<NodePtr> hitList(Point p) const;
    /// Number of fingers down.
    size_t activeTouches() const { return touches_.size(); }

private:
    struct Touch {
        double xStart, yStart, x, y, startMs;
        bool focusedElsewhere = false;
        bool moved = false;
    };
    bool deliverTouch(TouchEvent e);
    NodePtr liveFocus(int id);
    void endTouch(int id, TouchPhase phase, double x, double y);
    void deliverTap(double x, double y, int numTaps);
    Display& display_;
    Clock& clock_;
    std::map<int, Touch> touches_;
    std::map<int, std::weak_ptr<Node>> focus_;
    bool synthesizeTaps_ = true;
    bool multitouch_ = true;
    double minHitSide_ = 0;
    int primaryTouch_ = -1;
    double lastTapMs_ = -1e9, lastTapX_ = 0, lastTapY_ = 0;
    int tapCount_ = 0;
};

}  // namespace eng
