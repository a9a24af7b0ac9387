#include "engine/input/input.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/display/display.h"

namespace eng {

namespace {

constexpr double kTapSlop = 10;           // a touch that stays this close is a tap
constexpr double kMultiTapMs = 350;       // taps closer in time than this count up...
constexpr double kMultiTapDistance = 20;  // ...when they are also this close together

double distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

TouchEvent touchEvent(TouchPhase phase, int id, double x, double y, double xStart, double yStart) {
    TouchEvent e;
    e.phase = phase;
    e.id = id;
    e.x = x;
    e.y = y;
    e.xStart = xStart;
    e.yStart = yStart;
    return e;
}

// Depth-first, topmost first: a child lies above its parent, later siblings above earlier
// ones. Invisible and transparent subtrees are skipped, and a container that does not
// contain `p` hides its whole subtree (it clips), itself included.
void collectHits(const NodePtr& node, Point p, double minSide, std::vector<NodePtr>& out) {
    if (node->removed() || !node->visible || node->alpha <= 0) return;
    if (const auto* container = dynamic_cast<const Container*>(node.get()))
        if (!container->clipBounds().contains(p)) return;
    if (const auto* group = dynamic_cast<const Group*>(node.get())) {
        const std::vector<NodePtr>& children = group->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) collectHits(*it, p, minSide, out);
    }
    if (!node->onTouch && !node->onTap && !node->onWheel) return;
    // The wheel aims at the picture itself; fingers get the larger area.
    const double side = node->onTouch || node->onTap ? minSide : 0;
    if (node->hitBounds(side).contains(p)) out.push_back(node);
}

}  // namespace

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "unknown";
}

std::vector<NodePtr> Input::hitList(Point p) const {
    std::vector<NodePtr> out;
    collectHits(display_.stagePtr(), p, minHitSide_, out);
    return out;
}

void Input::setFocus(const NodePtr& node, int id, bool countsAsDrag) {
    auto touch = touches_.find(id);
    if (!node) {
        focus_.erase(id);
        return;
    }
    if (touch == touches_.end()) return;  // a finger that is not down has nothing to focus
    focus_[id] = node;
    if (countsAsDrag) touch->second.focusedElsewhere = true;
}

NodePtr Input::focus(int id) const {
    auto it = focus_.find(id);
    return it == focus_.end() ? nullptr : it->second.lock();
}

// The focus of `id` if it can still receive events; a removed or hidden focus is let go.
NodePtr Input::liveFocus(int id) {
    auto it = focus_.find(id);
    if (it == focus_.end()) return nullptr;
    NodePtr node = it->second.lock();
    if (node && node->isShown()) return node;
    focus_.erase(it);
    return nullptr;
}

bool Input::deliverTouch(TouchEvent e) {
    if (NodePtr focused = liveFocus(e.id)) {
        // A copy: the handler may drop itself (removeSelf clears it) while it runs.
        auto handler = focused->onTouch;
        if (!handler) return false;
        e.target = focused;
        e.isFocused = true;
        return handler(e);
    }
    for (const NodePtr& node : hitList({e.x, e.y})) {
        if (!node->isShown()) continue;  // an earlier handler may have removed or hidden it
        auto handler = node->onTouch;
        if (!handler) continue;
        e.target = node;
        if (handler(e)) return true;
    }
    return false;
}

void Input::deliverTap(double x, double y, int numTaps) {
    for (const NodePtr& node : hitList({x, y})) {
        if (!node->isShown()) continue;
        auto handler = node->onTap;
        if (!handler) continue;
        TapEvent e{numTaps, x, y, node};
        if (handler(e)) return;
    }
}

void Input::wheel(double x, double y, double dy, bool shift) {
    if (dy == 0) return;
    for (const NodePtr& node : hitList({x, y})) {
        if (!node->isShown()) continue;
        auto handler = node->onWheel;
        if (!handler) continue;
        if (handler(WheelEvent{x, y, dy, shift, node})) return;
    }
}

void Input::touchBegan(int id, double x, double y) {
    if (touches_.count(id)) return;  // the same finger cannot go down twice
    if (!multitouch_ && !touches_.empty()) return;
    touches_[id] = Touch{x, y, x, y, clock_.now()};
    if (touches_.size() == 1) primaryTouch_ = id;
    focus_.erase(id);  // a stale focus must not capture a fresh touch
    deliverTouch(touchEvent(TouchPhase::Began, id, x, y, x, y));
}

void Input::touchMoved(int id, double x, double y) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch& t = it->second;
    t.x = x;
    t.y = y;
    // A finger that wandered off is a drag even if it comes back.
    if (distance(x, y, t.xStart, t.yStart) > kTapSlop) t.moved = true;
    deliverTouch(touchEvent(TouchPhase::Moved, id, x, y, t.xStart, t.yStart));
}

void Input::endTouch(int id, TouchPhase phase, double x, double y) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch t = it->second;
    deliverTouch(touchEvent(phase, id, x, y, t.xStart, t.yStart));
    touches_.erase(id);
    focus_.erase(id);
    if (primaryTouch_ == id) primaryTouch_ = -1;
    bool isTap =
        phase == TouchPhase::Ended && !t.moved && !t.focusedElsewhere && distance(x, y, t.xStart, t.yStart) <= kTapSlop;
    if (!isTap || !synthesizeTaps_) return;
    double now = clock_.now();
    bool follows = now - lastTapMs_ < kMultiTapMs && distance(x, y, lastTapX_, lastTapY_) < kMultiTapDistance;
    tap(x, y, follows ? tapCount_ + 1 : 1);
}

void Input::touchEnded(int id, double x, double y) { endTouch(id, TouchPhase::Ended, x, y); }

void Input::touchCancelled(int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    endTouch(id, TouchPhase::Cancelled, it->second.x, it->second.y);
}

void Input::cancelAllTouches() {
    std::vector<int> ids;
    for (const auto& [id, touch] : touches_) ids.push_back(id);
    for (int id : ids) touchCancelled(id);
}

void Input::tap(double x, double y, int numTaps) {
    lastTapMs_ = clock_.now();
    lastTapX_ = x;
    lastTapY_ = y;
    tapCount_ = numTaps;
    deliverTap(x, y, numTaps);
}

}  // namespace eng
