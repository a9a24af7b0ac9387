#pragma once
// Tweens of display-object properties. Values are read when the delay has passed; every
// frame sets the eased value for the frame time; the completion runs at the tween's due
// end time in due-time order among the timers (the clock reads that time). A tween whose
// object has been removed ends silently, without its completion.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/display/node.h"

namespace eng {

class Clock;
class Scheduler;

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack, InOutBack, InOutBounce, OutBounce };
/// Eased progress for t in [0, 1] (the standard curves).
double ease(Easing e, double t);

struct TweenProps {
    std::optional<double> x{}, y{}, width{}, height{}, xScale{}, yScale{}, rotation{}, alpha{};
    double time = 500;  ///< ms
    double delay = 0;   ///< ms
    Easing easing = Easing::Linear;
    std::function<void()> onComplete{};
};

using TweenId = uint64_t;

class Tweens {
public:
    Tweens(Clock& clock, Scheduler& scheduler) : clock_(clock), scheduler_(scheduler) {}
    /// Starts a tween of `node` towards the given values. Returns its id (0 for a null node).
    TweenId to(const NodePtr& node, TweenProps p);
    /// Stops one tween where it stands (no completion).
    void cancel(TweenId id);
    /// Stops every running tween of the app where it stands.
    void cancelAll();
    /// Stops the tweens of one object.
    void cancelFor(const Node* node);
    size_t running() const;

    /// Engine use, once per frame after the due items: sets every running tween's value.
    void step(double nowMs);

private:
    struct Run;
    void finish(TweenId id);
    Clock& clock_;
    Scheduler& scheduler_;
    std::vector<std::shared_ptr<Run>> runs_;
    TweenId next_ = 1;
};

}  // namespace eng
