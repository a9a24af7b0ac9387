#pragma once
// The gesture component: installed as the touch handler of a display group, it lets one
// or more fingers move, scale and rotate the group. Every finger is a touch dot, a small,
// nearly invisible circle on the top level that captures its finger's touch and forwards
// its events to the group. A dot ends with its touch, for a finger and for a mouse alike;
// with resting dots switched on (a desktop trying several fingers with one mouse) dots stay
// between gestures, so several clicks leave several "fingers", and a double tap on a dot
// removes it. No dot ever takes a click meant for the toolbar: a dot over it lets clicks
// through, and one that comes to rest there goes. The mouse wheel zooms the group about
// the pointer, Shift+wheel turns it, within the fingers' scale limits.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/gestures/geometry.h"
#include "engine/display/node.h"
#include "engine/input/input.h"

namespace app {

class App;

/// A finger of a gesture.
struct TouchDot {
    eng::CirclePtr circle;
    int touchId = -1;
    double angle = 0, distance = 0;
    double prevAngle = 0, prevDistance = 0;
    double lastX = 0, lastY = 0;  ///< where the dot stood at the last measurement
    bool hasFocus = false;
    std::weak_ptr<eng::Group> target;
    double x() const { return circle->x; }
    double y() const { return circle->y; }
};
using TouchDotPtr = std::shared_ptr<TouchDot>;

class PinchZoomRotate {
public:
    /// `toolbar` (may be null) is the group whose clicks no dot takes and that stays above a
    /// raised target; `target`, when given, is installed at once (see install).
    PinchZoomRotate(App& app, const eng::GroupPtr& toolbar, const eng::GroupPtr& target);
    /// Removes every dot that is still on the display.
    ~PinchZoomRotate();
    PinchZoomRotate(const PinchZoomRotate&) = delete;
    PinchZoomRotate& operator=(const PinchZoomRotate&) = delete;

    /// Makes `group` a target: its touch handler becomes `touch`.
    void install(const eng::GroupPtr& group);
    /// The touch handler of a target group. True when it handled the event.
    bool touch(const eng::GroupPtr& group, const eng::TouchEvent& e);
    /// The wheel handler of a target group: zoom (or with Shift turn) about the pointer.
    bool wheel(const eng::GroupPtr& group, const eng::WheelEvent& e);
    /// Creates the dot for a touch that began on `group`, hands it that event, returns it.
    TouchDotPtr newTrackDot(const eng::GroupPtr& group, const eng::TouchEvent& e);

    /// Drops every dot of `group` (its fingers are let go): for a group that is deleted or
    /// whose gesture is taken over, so that no resting dot is left on the display.
    void release(const eng::Group* group);

    /// Told when a gesture on a target starts (a finger comes down on it, or before a wheel
    /// step: false) and when one of its fingers ends (or after a wheel step: true).
    std::function<void(const eng::GroupPtr& group, bool ended)> onGesture;

    /// The dots of a target, in order (empty for an unknown group).
    const std::vector<TouchDotPtr>& dots(const eng::Group* group) const;
    Point prevCentre(const eng::Group* group) const;
    bool deviceMode() const { return deviceMode_; }
    /// Dots outlive their touch (outside device mode, when asked for).
    bool restingDots() const { return restingDots_; }

    /// Told of every finger that lands on a target (after the target has risen).
    std::function<void(const eng::GroupPtr&)> onTouchBegan;
    /// Told of every finger that lifts from a target (after its dot has gone).
    std::function<void(const eng::GroupPtr&, const eng::TouchEvent&)> onTouchEnded;

    static constexpr double kUpperScale = 5, kLowerScale = 0.2;
    static constexpr double kDotRadius = 15;
    static constexpr double kWheelZoom = 1.1;        ///< scale factor per wheel notch
    static constexpr double kWheelTurnDegrees = 15;  ///< turn per notch, clockwise for a notch down

private:
    struct Target {
        std::weak_ptr<eng::Group> group;
        std::vector<TouchDotPtr> dots;
        Point prevCentre;
    };
    Target& targetOf(const eng::GroupPtr& group);
    bool onDotTouch(const TouchDotPtr& dot, const eng::TouchEvent& e);
    void capture(const TouchDotPtr& dot, int touchId);
    bool onDotTap(const TouchDotPtr& dot, const eng::TapEvent& e);
    void forward(const TouchDotPtr& dot, eng::TouchEvent e, bool doubleTap = false);
    void onMoved(Target& t, const eng::GroupPtr& group);
    void onEnded(Target& t, const TouchDotPtr& dot, bool doubleTap);
    void raise(const eng::GroupPtr& group);
    /// Once two fingers hold the target, none of them ends as a tap on what lies beneath.
    void markGesture(const Target& t);
    void removeDot(Target& t, const TouchDotPtr& dot);
    bool overToolbar(double x, double y) const;

    App& app_;
    std::weak_ptr<eng::Group> toolbar_;
    bool deviceMode_;
    bool restingDots_;
    std::map<const eng::Group*, Target> targets_;
};

/// Centre of the dots (mean x and mean y).
Point centreOfDots(const std::vector<TouchDotPtr>& dots);
/// For every dot: previous ← current, then angle and distance as seen from `centre`, and
/// its position kept as the one measured last.
void updateDotAngles(const std::vector<TouchDotPtr>& dots, Point centre);
/// How far the fingers turned since the last measurement: the mean turn of the dots about
/// their centre, from where they stood about `prevCentre` to where they stand about
/// `centre`. For two fingers that is the turn of the line between them, so the object
/// turns as far as the hand does. Dots at a centre have no direction and do not count.
double meanAngleChange(const std::vector<TouchDotPtr>& dots, Point prevCentre, Point centre);
/// Mean of distance ÷ previous distance; a dot without a previous distance counts as 1.
double meanDistanceRatio(const std::vector<TouchDotPtr>& dots);

}  // namespace app
