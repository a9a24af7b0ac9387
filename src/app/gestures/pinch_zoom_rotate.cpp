/*
 * Turns finger touches and wheel steps on a display group into changes of its position, scale and
 * rotation. A touch that begins on the group gets a dot, whose circle takes the finger; its moves
 * come back through forward into touch, marked by the group as parent, and onMoved applies what
 * changed since the last measurement. Ends go from forward straight to onEnded. Each target keeps
 * its dots and their last centre, and these must be measured anew whenever a dot joins or leaves,
 * or the next move would make the group jump.
 */
#include "app/gestures/pinch_zoom_rotate.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"

namespace app {

Point centreOfDots(const std::vector<TouchDotPtr>& dots) {
    Point c;
    if (dots.empty()) return c;
    for (const auto& d : dots) {
        c.x += d->x();
        c.y += d->y();
    }
    return {c.x / dots.size(), c.y / dots.size()};
}

void updateDotAngles(const std::vector<TouchDotPtr>& dots, Point centre) {
    for (const auto& d : dots) {
        // Shifted before the new values are written, since meanDistanceRatio divides the new
        // distance by the one kept here.
        d->prevAngle = d->angle;
        d->prevDistance = d->distance;
        const Point p{d->x(), d->y()};
        d->angle = angleBetweenPoints(centre, p);
        d->distance = lengthOf(centre, p);
        d->lastX = p.x;
        d->lastY = p.y;
    }
}

double meanAngleChange(const std::vector<TouchDotPtr>& dots, Point prevCentre, Point centre) {
    constexpr double kNoDirection = 1e-9;
    double sum = 0;
    int counted = 0;
    for (const auto& d : dots) {
        // lastX and lastY hold the earlier place only until updateDotAngles runs, so this must be
        // called first. With dots at (0, 0) and (10, 0), moving the second to (10, 10) shifts the
        // centre from (5, 0) to (5, 5): the directions go from 180 to 225 and from 0 to 45, a mean
        // turn of 45.
        const Point before{d->lastX, d->lastY}, now{d->x(), d->y()};
        if (lengthOf(prevCentre, before) < kNoDirection || lengthOf(centre, now) < kNoDirection) continue;
        sum += smallestAngleDiff(angleBetweenPoints(centre, now), angleBetweenPoints(prevCentre, before));
        ++counted;
    }
    return counted ? sum / counted : 0;
}

double meanDistanceRatio(const std::vector<TouchDotPtr>& dots) {
    if (dots.empty()) return 1;
    double sum = 0;
    for (const auto& d : dots)
        // Two touches at one point have no distance to compare with: that dot keeps the scale.
        sum += d->prevDistance > 1e-9 ? d->distance / d->prevDistance : 1;
    return sum / dots.size();
}

// restingDots_ is computed from deviceMode_, so deviceMode_ must stay declared first.
PinchZoomRotate::PinchZoomRotate(App& app, const eng::GroupPtr& toolbar, const eng::GroupPtr& target)
    : app_(app),
      toolbar_(toolbar),
      deviceMode_(app.engine.config().device.isDevice),
      restingDots_(!deviceMode_ && app.engine.config().device.mouseDots) {
    app_.engine.input.setMultitouch(true);
    install(target);
}

PinchZoomRotate::~PinchZoomRotate() {
    for (auto& [group, target] : targets_)
        for (auto& dot : target.dots) dot->circle->removeSelf();
}

void PinchZoomRotate::install(const eng::GroupPtr& group) {
    if (!group) return;
    targetOf(group);
    // The group stores these handlers itself, so a shared pointer in them would keep it alive for
    // good.
    std::weak_ptr<eng::Group> weak = group;
    group->onTouch = [this, weak](const eng::TouchEvent& e) {
        auto g = weak.lock();
        return g && touch(g, e);
    };
    group->onWheel = [this, weak](const eng::WheelEvent& e) {
        auto g = weak.lock();
        return g && wheel(g, e);
    };
}

PinchZoomRotate::Target& PinchZoomRotate::targetOf(const eng::GroupPtr& group) {
    auto& t = targets_[group.get()];
    // The map is keyed by address, which a new group may reuse after an old one is gone; an
    // expired pointer marks such an entry, as well as one just created, and starts it empty.
    if (t.group.expired()) t = Target{group, {}, {}};
    return t;
}

void PinchZoomRotate::release(const eng::Group* group) {
    auto it = targets_.find(group);
    if (it == targets_.end()) return;
    // Copied because removeDot erases from the target's own list while this loop runs.
    auto dots = it->second.dots;
    for (auto& dot : dots) removeDot(it->second, dot);
}

const std::vector<TouchDotPtr>& PinchZoomRotate::dots(const eng::Group* group) const {
    static const std::vector<TouchDotPtr> none;
    auto it = targets_.find(group);
    return it == targets_.end() ? none : it->second.dots;
}

Point PinchZoomRotate::prevCentre(const eng::Group* group) const {
    auto it = targets_.find(group);
    return it == targets_.end() ? Point{} : it->second.prevCentre;
}

void PinchZoomRotate::raise(const eng::GroupPtr& group) {
    // Group first, toolbar second, so that the toolbar ends in front.
    group->toFront();
    if (auto toolbar = toolbar_.lock(); toolbar && !toolbar->removed()) toolbar->toFront();
}

// Whether a click at the point is meant for the toolbar: some part of it lies there.
bool PinchZoomRotate::overToolbar(double x, double y) const {
    const auto toolbar = toolbar_.lock();
    if (!toolbar || toolbar->removed()) return false;
    for (const auto& node : app_.engine.input.hitList({x, y}))
        for (const eng::Node* n = node.get(); n; n = n->parent())
            if (n == toolbar.get()) return true;
    return false;
}

bool PinchZoomRotate::wheel(const eng::GroupPtr& group, const eng::WheelEvent& e) {
    Target& t = targetOf(group);
    if (!t.dots.empty()) return true;  // fingers hold the group: the gesture is theirs
    if (onGesture) onGesture(group, false);
    raise(group);
    double k = 1, delta = 0;
    if (e.shift) {
        delta = -e.dy * kWheelTurnDegrees;
    } else if (group->xScale > 0) {
        // With xScale 4.8 and dy 1 the wanted 5.28 is cut to 5, so k becomes about 1.04; position
        // and yScale use this real factor, not 1.1.
        const double scale = std::clamp(group->xScale * std::pow(kWheelZoom, e.dy), kLowerScale, kUpperScale);
        k = scale / group->xScale;
    }
    // The point under the pointer stays there, as the centre of two fingers does.
    eng::Point pivot{e.x, e.y};
    if (auto* parent = group->parent()) pivot = parent->contentToLocal(pivot);
    Point p{pivot.x + (group->x - pivot.x) * k, pivot.y + (group->y - pivot.y) * k};
    p = rotateAboutPoint(p, {pivot.x, pivot.y}, delta, false);
    group->x = p.x;
    group->y = p.y;
    group->xScale *= k;
    group->yScale *= k;
    group->rotation += delta;
    if (onGesture) onGesture(group, true);
    return true;
}

bool PinchZoomRotate::touch(const eng::GroupPtr& group, const eng::TouchEvent& e) {
    Target& t = targetOf(group);
    if (e.parent.get() == group.get()) {  // forwarded by one of the group's dots
        if (e.phase == eng::TouchPhase::Moved) {
            onMoved(t, group);
        }
        return true;
    }
    if (e.phase != eng::TouchPhase::Began) return false;
    if (onGesture) onGesture(group, false);
    auto dot = newTrackDot(group, e);
    raise(group);
    t.dots.push_back(dot);
    // Measured again with the new finger included: a second finger at x 100 beside one at 0 moves
    // the centre to 50, which the next move would otherwise take for a drag.
    t.prevCentre = centreOfDots(t.dots);
    updateDotAngles(t.dots, t.prevCentre);
    markGesture(t);
    if (onTouchBegan) onTouchBegan(group);
    return true;
}

void PinchZoomRotate::markGesture(const Target& t) {
    // Resting dots have no focus, so one of them and a single held finger do not make a pair.
    const auto held = std::count_if(t.dots.begin(), t.dots.end(), [](const TouchDotPtr& d) { return d->hasFocus; });
    if (held < 2) return;
    // A finger held still while the other pinches would otherwise end as a tap on the
    // scene beneath it.
    for (const auto& d : t.dots)
        if (d->hasFocus) app_.engine.input.setFocus(d->circle, d->touchId, true);
}

TouchDotPtr PinchZoomRotate::newTrackDot(const eng::GroupPtr& group, const eng::TouchEvent& e) {
    auto dot = std::make_shared<TouchDot>();
    dot->circle = app_.engine.display.newCircle(nullptr, e.x, e.y, kDotRadius);
    dot->circle->alpha = IS_TEST_MODE ? 0.25 : 0.05;
    dot->touchId = e.id;
    dot->target = group;
    std::weak_ptr<TouchDot> weak = dot;
    dot->circle->onTouch = [this, weak](const eng::TouchEvent& ev) {
        auto d = weak.lock();
        return d && onDotTouch(d, ev);
    };
    if (restingDots_)
        dot->circle->onTap = [this, weak](const eng::TapEvent& ev) {
            auto d = weak.lock();
            return d && onDotTap(d, ev);
        };
    // The finger landed on the group, not on this circle, so the focus is handed over here rather
    // than in onDotTouch's Began case.
    capture(dot, e.id);
    return dot;
}

bool PinchZoomRotate::onDotTouch(const TouchDotPtr& dot, const eng::TouchEvent& e) {
    auto& input = app_.engine.input;
    switch (e.phase) {
        case eng::TouchPhase::Began:
            // A click on a resting dot over the toolbar is the toolbar's.
            if (overToolbar(e.x, e.y)) return false;
            capture(dot, e.id);
            if (auto group = dot->target.lock()) markGesture(targetOf(group));
            return true;
        case eng::TouchPhase::Moved:
            if (!dot->hasFocus || e.id != dot->touchId) return false;
            dot->circle->x = e.x;
            dot->circle->y = e.y;
            forward(dot, e);
            return true;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled:
            if (!dot->hasFocus || e.id != dot->touchId) return false;
            input.setFocus(nullptr, e.id);
            // Cleared before forwarding, so that removeDot does not give up the same focus twice.
            dot->hasFocus = false;
            forward(dot, e);
            return true;
    }
    return false;
}

// The dot holds the finger; a quick touch may still end as a tap on it.
void PinchZoomRotate::capture(const TouchDotPtr& dot, int touchId) {
    app_.engine.input.setFocus(dot->circle, touchId, false);
    dot->touchId = touchId;
    dot->hasFocus = true;
}

bool PinchZoomRotate::onDotTap(const TouchDotPtr& dot, const eng::TapEvent& e) {
    auto group = dot->target.lock();
    if (!group || group->removed()) return true;
    if (overToolbar(e.x, e.y)) return false;
    raise(group);
    // The made-up end goes out with doubleTap set: onEnded then removes the dot even though it
    // could rest, and forward does not call onTouchEnded.
    if (e.numTaps == 2) {
        eng::TouchEvent end;
        end.phase = eng::TouchPhase::Ended;
        end.id = dot->touchId;
        end.x = e.x;
        end.y = e.y;
        forward(dot, end, true);
    }
    return true;
}

void PinchZoomRotate::forward(const TouchDotPtr& dot, eng::TouchEvent e, bool doubleTap) {
    auto group = dot->target.lock();
    if (!group || group->removed()) return;
    e.parent = group;
    e.target = group;
    if (e.phase == eng::TouchPhase::Moved) {
        touch(group, e);
        return;
    }
    onEnded(targetOf(group), dot, doubleTap);
    if (!doubleTap && onTouchEnded) onTouchEnded(group, e);
}

void PinchZoomRotate::onMoved(Target& t, const eng::GroupPtr& group) {
    if (t.dots.empty()) return;
    const Point c = centreOfDots(t.dots);
    // Must come before updateDotAngles, which overwrites the places this turn is measured from.
    const double turn = meanAngleChange(t.dots, t.prevCentre, c);
    updateDotAngles(t.dots, t.prevCentre);
    double delta = 0, k = 1;
    if (t.dots.size() >= 2) {
        const double scale = group->xScale;
        // At or beyond a limit the pinch and turn are left out for this step, and the scale is
        // nudged by 0.2 percent back towards the range, so a later move can take hold again: 5.01
        // becomes 4.99998. The 0.3 only tells the two ends apart, since a scale that gets there is
        // at most 0.2 or at least 5.
        if (scale > kLowerScale && scale < kUpperScale) {
            delta = turn;
            k = meanDistanceRatio(t.dots);
            group->rotation += delta;
            group->xScale *= k;
            group->yScale *= k;
        } else if (scale > 0.3) {
            group->xScale *= 0.998;
            group->yScale *= 0.998;
        } else {
            group->xScale *= 1.002;
            group->yScale *= 1.002;
        }
    }
    // The group's position lives in its parent's frame; the dots are in content units.
    eng::Point centre = c, previous = t.prevCentre;
    if (auto* parent = group->parent()) {
        centre = parent->contentToLocal(c);
        previous = parent->contentToLocal(t.prevCentre);
    }
    // The order matters: first follow the centre, then scale and turn about its new place. With x
    // 100, the centre going from 40 to 50 and k 1.2, x becomes 110 and then 122.
    Point p{group->x + centre.x - previous.x, group->y + centre.y - previous.y};
    p = {centre.x + (p.x - centre.x) * k, centre.y + (p.y - centre.y) * k};
    p = rotateAboutPoint(p, centre, delta, false);
    group->x = p.x;
    group->y = p.y;
    t.prevCentre = c;
}

void PinchZoomRotate::onEnded(Target& t, const TouchDotPtr& dot, bool doubleTap) {
    // Called before the dot is removed, so a listener still finds it in dots().
    if (auto group = t.group.lock(); group && onGesture) onGesture(group, true);
    // A resting finger stays, though never where it would lie over the toolbar.
    if (restingDots_ && !doubleTap && !overToolbar(dot->x(), dot->y())) return;
    removeDot(t, dot);
    if (t.dots.empty()) return;  // nothing to measure until the next touch begins
    t.prevCentre = centreOfDots(t.dots);
    updateDotAngles(t.dots, t.prevCentre);
}

void PinchZoomRotate::removeDot(Target& t, const TouchDotPtr& dot) {
    std::erase(t.dots, dot);
    // True when release drops a dot whose finger is still down; without this the touch would stay
    // bound to a removed circle.
    if (dot->hasFocus) app_.engine.input.setFocus(nullptr, dot->touchId);
    dot->circle->removeSelf();
}

}  // namespace app
