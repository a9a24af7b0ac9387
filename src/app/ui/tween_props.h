#pragma once
// Builders for the common one-property tweens of the screens.
#include <functional>
#include <utility>

#include "engine/tween/tween.h"

namespace app {

/// Fades to `alpha` in `timeMs` after `delayMs`.
inline eng::TweenProps alphaTo(double alpha, double timeMs, double delayMs = 0,
                               eng::Easing easing = eng::Easing::Linear, std::function<void()> done = {}) {
    eng::TweenProps p;
    p.alpha = alpha;
    p.time = timeMs;
    p.delay = delayMs;
    p.easing = easing;
    p.onComplete = std::move(done);
    return p;
}

/// Scales both axes to `scale` in `timeMs` after `delayMs`.
inline eng::TweenProps scaleTo(double scale, double timeMs, double delayMs = 0,
                               eng::Easing easing = eng::Easing::Linear, std::function<void()> done = {}) {
    eng::TweenProps p;
    p.xScale = p.yScale = scale;
    p.time = timeMs;
    p.delay = delayMs;
    p.easing = easing;
    p.onComplete = std::move(done);
    return p;
}

/// Moves horizontally to `x` in `timeMs` after `delayMs`.
inline eng::TweenProps xTo(double x, double timeMs, double delayMs = 0, eng::Easing easing = eng::Easing::Linear) {
    eng::TweenProps p;
    p.x = x;
    p.time = timeMs;
    p.delay = delayMs;
    p.easing = easing;
    return p;
}

}  // namespace app
