/*
 * Turns a one-finger drag on a round handle into zoom and rotation of a target group. touched()
 * sets the target, builds the node and adds a frame listener; from then on onFrame() either calls
 * follow() to place the handle or hide() once the target is gone, not shown or left alone too
 * long. onTouch() records the state at the start of a drag in drag_, and each move computes the
 * target's placing from it. The picture is taken to be the target's first child.
 */
#include "app/screens/dressup/staging/turn_handle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/data/constants.h"
#include "app/gestures/geometry.h"
#include "app/ui/touch_size.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr eng::Color kFace{1, 1, 1, 0.92f};
constexpr double kRingShare = 0.14;   // the pink ring's width, of the radius
constexpr double kInnerShare = 0.45;  // the inner ring's radius, of the radius
constexpr double kNoDistance = 1e-6;

}  // namespace

TurnHandle::TurnHandle(App& app, eng::Group& view, eng::GroupPtr toolbar, const PinchZoomRotate& pinch)
    : app_(app),
      view_(view),
      toolbar_(std::move(toolbar)),
      pinch_(pinch),
      radius_(unitsForMm(app, kTouchTargetMm) / 2) {}

// The frame listener captures `this`, so it may not stay registered after the object is freed.
TurnHandle::~TurnHandle() {
    if (listener_) app_.engine.scheduler.removeFrameListener(listener_);
}

// The circles are centred on the group's origin, so follow() moves the whole handle by setting the
// node's x and y. The pip sits on the inner ring, off the centre.
void TurnHandle::build() {
    auto& display = app_.engine.display;
    node_ = display.newGroup(&view_);
    node_->id = kId;
    auto face = display.newCircle(node_.get(), 0, 0, radius_);
    face->fill = kFace;
    face->stroke = COLOR_PINKY;
    face->strokeWidth = radius_ * kRingShare;
    auto inner = display.newCircle(node_.get(), 0, 0, radius_ * kInnerShare);
    inner->fill = {1, 1, 1, 0};
    inner->stroke = COLOR_PINKY;
    inner->strokeWidth = radius_ * kRingShare * 0.7;
    auto pip = display.newCircle(node_.get(), radius_ * kInnerShare, 0, radius_ * kRingShare);
    pip->fill = COLOR_PINKY;
    node_->onTouch = [this](const eng::TouchEvent& e) { return onTouch(e); };
    // A tap on the handle is no tap on the scene beneath.
    node_->onTap = [](const eng::TapEvent&) { return true; };
}

void TurnHandle::touched(const eng::GroupPtr& target) {
    if (!target || target->numChildren() == 0) return;
    // Another target ends the running drag, because the start values in drag_ belong to the old
    // picture. A further touch of the same target leaves the drag going.
    if (target_.lock() != target) {
        dragging_ = false;
        target_ = target;
    }
    lastTouchMs_ = app_.engine.clock.now();
    if (!node_) build();
    if (!listener_) listener_ = app_.engine.scheduler.addFrameListener([this] { onFrame(); });
    follow();
}

void TurnHandle::hide() {
    // Zero stands for no listener, which lets touched() add a new one the next time. Calling this
    // while nothing is shown has no further effect.
    if (listener_) app_.engine.scheduler.removeFrameListener(listener_);
    listener_ = 0;
    if (node_) {
        if (dragging_) app_.engine.input.setFocus(nullptr, drag_.touchId);
        node_->removeSelf();
    }
    node_.reset();
    target_.reset();
    dragging_ = false;
}

bool TurnHandle::pictureCentre(eng::Point& centre) const {
    auto target = target_.lock();
    if (!target || target->removed() || target->numChildren() == 0) return false;
    centre = target->child(0)->localToContent({0, 0});
    return true;
}

bool TurnHandle::pictureCorner(eng::Point& corner) const {
    auto target = target_.lock();
    if (!target || target->removed() || target->numChildren() == 0) return false;
    const auto& picture = target->child(0);
    // Mapping a local point takes in the picture's scale and rotation. A 200 × 100 picture gives
    // local (100, 50); after a half turn that corner lies up and left of the centre, and the
    // handle goes there with it.
    corner = picture->localToContent({picture->width / 2, picture->height / 2});
    return true;
}

void TurnHandle::onFrame() {
    auto target = target_.lock();
    if (!target || target->removed() || !target->isShown()) return hide();
    // A finger counts as holding the picture through the handle or through a gesture dot that has
    // focus. While held, the time is renewed each frame, so the wait starts when the last finger
    // leaves: released at 10000 ms, the handle goes on the first frame at 13000 ms or later.
    bool held = dragging_;
    for (const auto& dot : pinch_.dots(target.get())) held = held || dot->hasFocus;
    const double now = app_.engine.clock.now();
    if (held) lastTouchMs_ = now;
    if (now - lastTouchMs_ >= kShownMs) return hide();
    follow();
}

// At the picture's corner, inside the visible area and clear of the toolbar's buttons and
// shelf; in the view's stack right under the toolbar.
void TurnHandle::follow() {
    // During a drag the handle sits under the finger; otherwise pictureCorner() overwrites this
    // value, or the handle stays put when there is no picture.
    eng::Point p = drag_.finger;
    if (!node_ || (!dragging_ && !pictureCorner(p))) return;
    const auto& m = app_.engine.display.metrics();
    const double r = radius_;
    // The margin of one radius keeps the whole circle in view: with an origin of -40, a width of
    // 1100 and a radius of 45, x stays between 5 and 1015.
    p.x = std::clamp(p.x, m.screenOriginX + r, m.screenOriginX + app_.actualCWidth() - r);
    p.y = std::clamp(p.y, m.screenOriginY + r, m.screenOriginY + app_.actualCHeight() - r);
    if (toolbar_ && toolbar_->visible) {
        for (const auto& part : toolbar_->children()) {
            if (!part->isShown()) continue;
            const eng::Bounds b = part->contentBounds();
            // The handle's bounding square is tested against the part's bounds. With a radius of
            // 45, a handle at y 100 over a button reaching from 20 to 180 moves to y 225. A later
            // part is tested against the position already shifted.
            if (b.empty || p.x + r < b.xMin || p.x - r > b.xMax || p.y + r < b.yMin || p.y - r > b.yMax) continue;
            // Buttons sit along the top, the shelf along the bottom: out of the way vertically.
            if ((b.yMin + b.yMax) / 2 < app_.centerY())
                p.y = b.yMax + r;
            else
                p.y = b.yMin - r;
        }
    }
    node_->x = p.x;
    node_->y = p.y;
    if (toolbar_ && toolbar_->parent() == &view_) {
        // The order is changed when it is wrong, not on each frame. Raising the node and then the
        // toolbar leaves them as the top two, in that order.
        if (view_.indexOf(node_.get()) + 1 != view_.indexOf(toolbar_.get())) {
            node_->toFront();
            toolbar_->toFront();
        }
    } else if (view_.indexOf(node_.get()) + 1 != static_cast<int>(view_.numChildren())) {
        node_->toFront();
    }
}

bool TurnHandle::onTouch(const eng::TouchEvent& e) {
    auto target = target_.lock();
    if (!target || target->removed()) return true;
    lastTouchMs_ = app_.engine.clock.now();
    switch (e.phase) {
        case eng::TouchPhase::Began: {
            if (dragging_) return true;  // one finger drives the handle
            // The centre is read once, since zoom and turn both leave it in place.
            if (!pictureCentre(drag_.centre)) return true;
            const Point finger{e.x, e.y};
            drag_.touchId = e.id;
            drag_.startDistance = lengthOf(drag_.centre, finger);
            drag_.lastAngle = angleBetweenPoints(drag_.centre, finger);
            drag_.turned = 0;
            drag_.startScale = target->xScale;
            drag_.startRotation = target->rotation;
            drag_.startPosition = {target->x, target->y};
            drag_.finger = {e.x, e.y};
            dragging_ = true;
            // The handle may be held away from the finger by the screen's edge or the toolbar, so
            // the finger's later events are tied to the node.
            app_.engine.input.setFocus(node_, e.id);
            target->toFront();
            return true;
        }
        case eng::TouchPhase::Moved: {
            if (!dragging_ || e.id != drag_.touchId) return true;
            const Point finger{e.x, e.y};
            const double distance = lengthOf(drag_.centre, finger);
            // At the centre itself the finger has no direction, so the last angle is kept until it
            // moves away.
            if (distance > kNoDistance) {
                const double angle = angleBetweenPoints(drag_.centre, finger);
                // Adding up small steps lets the turn go beyond a full circle, which comparing the
                // start and present angles could not show.
                drag_.turned += smallestAngleDiff(angle, drag_.lastAngle);
                drag_.lastAngle = angle;
            }
            double scale = drag_.startScale;
            // The scale follows the ratio of distances: from 0.5, a finger going from 100 to 150
            // units away gives 0.75, if the limits allow it. A drag begun on the centre has no
            // usable ratio and only turns.
            if (drag_.startDistance > kNoDistance && drag_.startScale > 0)
                scale = std::clamp(drag_.startScale * distance / drag_.startDistance, PinchZoomRotate::kLowerScale,
                                   PinchZoomRotate::kUpperScale);
            // Taken from the clamped scale, so the position stops changing with distance once a
            // limit is reached.
            const double k = drag_.startScale > 0 ? scale / drag_.startScale : 1;
            // About the picture's centre, in the group's parent frame.
            eng::Point c = drag_.centre;
            if (auto* parent = target->parent()) c = parent->contentToLocal(c);
            // The group's origin need not be the picture's centre, so it has to move for the
            // centre to stay still. With the centre at (100, 100), a start at (140, 100) and k of
            // 1.5, it goes to (160, 100) before the turn.
            const Point from{c.x + (drag_.startPosition.x - c.x) * k, c.y + (drag_.startPosition.y - c.y) * k};
            const Point p = rotateAboutPoint(from, {c.x, c.y}, drag_.turned, false);
            target->x = p.x;
            target->y = p.y;
            target->xScale = target->yScale = scale;
            target->rotation = drag_.startRotation + drag_.turned;
            drag_.finger = {e.x, e.y};
            follow();
            return true;
        }
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled:
            if (!dragging_ || e.id != drag_.touchId) return true;
            app_.engine.input.setFocus(nullptr, e.id);
            dragging_ = false;
            return true;
    }
    return true;
}

}  // namespace app
