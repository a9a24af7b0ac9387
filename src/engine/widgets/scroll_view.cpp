#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace eng {

namespace {

constexpr double kStopSpeed = 0.01;      // units per ms below which gliding ends
constexpr double kMaxSpeed = 6;          // units per ms: a flick never flies off absurdly
constexpr double kOvershootBrake = 0.5;  // per frame, momentum carried past an end
constexpr double kSpringBack = 0.7;      // per frame, share of the overshoot left
constexpr double kSnapDistance = 0.5;    // an overshoot this small ends the spring
constexpr double kBarThickness = 4;
constexpr double kBarInset = 2;
constexpr double kBarMinLength = 16;
constexpr double kBarAlpha = 0.5;
constexpr double kBarShowMs = 600;  // the bar stays after the content has stopped...
constexpr double kBarFadeMs = 300;  // ...then fades
constexpr double kWheelStep = 40;   // units a wheel notch scrolls
constexpr double kWheelMs = 150;    // a notch glides there rather than jumping

// The position a finger drags the content to, `raw` being where the finger alone would
// put it: past an end a bouncing view moves half the distance, another stops.
double follow(double raw, double min, bool bounce) {
    if (raw > 0) return bounce ? raw / 2 : 0;
    if (raw < min) return bounce ? min + (raw - min) / 2 : min;
    return raw;
}

// The inverse of follow, so that a drag can start while the content is past an end.
double unfollow(double pos, double min, bool bounce) {
    if (!bounce) return pos;
    if (pos > 0) return pos * 2;
    if (pos < min) return min + (pos - min) * 2;
    return pos;
}

}  // namespace

struct ScrollView::State {
    Point pos;         // the content position
    Point velocity;    // units per ms while gliding
    int touchId = -1;  // the finger dragging, -1 when none
    Point raw;         // where the finger alone puts the content
    Point lastFinger;
    Point samplePos;  // for the speed at release
    double sampleMs = 0;
    double lastUpdateMs = -1;
    double lastMotionMs = -1e9;
    struct Animation {
        Point from, to;
        double startMs, durationMs;
        std::function<void()> onComplete;
    };
    std::optional<Animation> animation;
};

ScrollView::ScrollView(Engine& engine, const ScrollViewOptions& o)
    : Container(o.width, o.height), engine_(engine), o_(o), st_(std::make_unique<State>()) {
    id = o.id;
    x = o.x;
    y = o.y;
    background_ = std::make_shared<Rect>(o.width, o.height);
    background_->fill = o.backgroundColor;  // a transparent one still leaves the view touchable
    content_ = std::make_shared<Group>();
    scrollBar_ = std::make_shared<Rect>(kBarThickness, kBarMinLength);
    scrollBar_->fill = {0.2f, 0.2f, 0.2f, 1};
    scrollBar_->alpha = 0;
    scrollBar_->visible = !o.hideScrollBar;
    Group::insert(background_);
    Group::insert(content_);
    Group::insert(scrollBar_);
    applyPosition();
    onTouch = [this](const TouchEvent& e) { return handleTouch(e); };
    onWheel = [this](const WheelEvent& e) { return handleWheel(e); };
    // Guarded by the view's life: a removed view is never updated again.
    engine.scheduler.addFrameListener(
        [this] {
            auto keep = weak_from_this().lock();  // a completion may remove the view meanwhile
            update(engine_.clock.now());
        },
        lifeToken());
}

ScrollView::~ScrollView() = default;

void ScrollView::insertContent(NodePtr child) { content_->insert(std::move(child)); }

Point ScrollView::contentPosition() const { return st_->pos; }

double ScrollView::scrollWidth() const { return o_.scrollWidth > 0 ? o_.scrollWidth : content_->localBounds().width(); }

double ScrollView::scrollHeight() const {
    return o_.scrollHeight > 0 ? o_.scrollHeight : content_->localBounds().height();
}

void ScrollView::setScrollWidth(double w) { o_.scrollWidth = std::max(0.0, w); }

void ScrollView::setScrollHeight(double h) { o_.scrollHeight = std::max(0.0, h); }

Point ScrollView::minPosition() const {
    return {std::min(0.0, o_.width - (scrollWidth() + o_.leftPadding + o_.rightPadding)),
            std::min(0.0, o_.height - (scrollHeight() + o_.topPadding + o_.bottomPadding))};
}

void ScrollView::applyPosition() {
    content_->x = -o_.width / 2 + o_.leftPadding + st_->pos.x;
    content_->y = -o_.height / 2 + o_.topPadding + st_->pos.y;
}

void ScrollView::scrollToPosition(std::optional<double> toX, std::optional<double> toY, double timeMs,
                                  std::function<void()> onComplete) {
    Point min = minPosition();
    Point target = st_->pos;
    if (toX) target.x = std::clamp(*toX, min.x, 0.0);
    if (toY) target.y = std::clamp(*toY, min.y, 0.0);
    st_->velocity = {};
    st_->animation.reset();
    const double now = engine_.clock.now();
    if (timeMs > 0) {
        st_->animation = State::Animation{st_->pos, target, now, timeMs, std::move(onComplete)};
        return;
    }
    st_->pos = target;
    st_->raw = target;  // a finger still down carries on from here
    st_->lastMotionMs = now;
    applyPosition();
    if (onComplete) onComplete();
}

bool ScrollView::handleTouch(const TouchEvent& e) {
    State& s = *st_;
    const double now = engine_.clock.now();
    if (e.phase == TouchPhase::Began) {
        if (s.touchId != -1) return true;  // one finger scrolls; others are swallowed
        Point min = minPosition();
        s.touchId = e.id;
        s.raw = {unfollow(s.pos.x, min.x, o_.isBounceEnabled), unfollow(s.pos.y, min.y, o_.isBounceEnabled)};
        s.lastFinger = {e.x, e.y};
        s.velocity = {};
        s.animation.reset();  // a finger catches the content
        s.samplePos = s.pos;
        s.sampleMs = now;
        // Held without counting as a drag: a short touch on a child still taps it.
        if (auto self = weak_from_this().lock()) engine_.input.setFocus(self, e.id, false);
        return true;
    }
    if (e.id != s.touchId) return true;
    if (s.animation) {  // the finger wins over a running scroll: carry on from where it is
        Point min = minPosition();
        s.animation.reset();
        s.raw = {unfollow(s.pos.x, min.x, o_.isBounceEnabled), unfollow(s.pos.y, min.y, o_.isBounceEnabled)};
    }
    Point min = minPosition();
    if (!o_.horizontalScrollDisabled) {
        s.raw.x += e.x - s.lastFinger.x;
        s.pos.x = follow(s.raw.x, min.x, o_.isBounceEnabled);
    }
    if (!o_.verticalScrollDisabled) {
        s.raw.y += e.y - s.lastFinger.y;
        s.pos.y = follow(s.raw.y, min.y, o_.isBounceEnabled);
    }
    s.lastFinger = {e.x, e.y};
    s.lastMotionMs = now;
    applyPosition();
    if (now > s.sampleMs) {
        double dt = now - s.sampleMs;
        s.velocity = {std::clamp((s.pos.x - s.samplePos.x) / dt, -kMaxSpeed, kMaxSpeed),
                      std::clamp((s.pos.y - s.samplePos.y) / dt, -kMaxSpeed, kMaxSpeed)};
        s.samplePos = s.pos;
        s.sampleMs = now;
    }
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
        // A finger that rested before lifting was sampled still just above: it throws nothing.
        s.touchId = -1;
        engine_.input.setFocus(nullptr, e.id);
    }
    return true;
}

// The wheel scrolls the view's axis (a view that scrolls both ways: Shift for sideways),
// notch by notch from where the last notch was heading. The view takes the wheel even
// at an end, so that nothing beneath it zooms or turns instead.
bool ScrollView::handleWheel(const WheelEvent& e) {
    State& s = *st_;
    if (s.touchId != -1) return true;  // a finger holds the content
    const bool sideways = o_.verticalScrollDisabled || (e.shift && !o_.horizontalScrollDisabled);
    if (sideways && o_.horizontalScrollDisabled) return true;
    const Point from = s.animation ? s.animation->to : s.pos;
    const Point min = minPosition();
    // Past an end (a bounce still springing back) the wheel starts from that end.
    const double step = e.dy * kWheelStep;
    if (sideways)
        scrollToPosition(std::clamp(from.x, min.x, 0.0) + step, std::nullopt, kWheelMs);
    else
        scrollToPosition(std::nullopt, std::clamp(from.y, min.y, 0.0) + step, kWheelMs);
    return true;
}

namespace {

// One axis of the content after the finger has let go: momentum with friction inside the
// range; past an end either a stop or a braked overshoot that springs back.
bool glideAxis(double& pos, double& v, double min, double dtMs, double frames, double friction, bool bounce) {
    const double before = pos;
    const bool inside = pos <= 0 && pos >= min;
    if (inside) {
        if (v == 0) return false;
        pos += v * dtMs;
        v *= std::pow(friction, frames);
        if (std::abs(v) < kStopSpeed) v = 0;
        if (!bounce && (pos > 0 || pos < min)) {
            pos = std::clamp(pos, min, 0.0);
            v = 0;
        }
        return pos != before;
    }
    const double limit = pos > 0 ? 0 : min;
    if (!bounce) {
        pos = limit;
        v = 0;
        return pos != before;
    }
    const bool outward = (pos > 0 && v > 0) || (pos < min && v < 0);
    if (outward) {
        pos += v * dtMs;
        v *= std::pow(kOvershootBrake, frames);
        if (std::abs(v) < kStopSpeed) v = 0;
        return true;
    }
    v = 0;
    pos = limit + (pos - limit) * std::pow(kSpringBack, frames);
    if (std::abs(pos - limit) < kSnapDistance) pos = limit;
    return pos != before;
}

}  // namespace

void ScrollView::glide(double dtMs) {
    State& s = *st_;
    const Point min = minPosition();
    const double frames = dtMs / engine_.frameMs();
    bool movedX = glideAxis(s.pos.x, s.velocity.x, min.x, dtMs, frames, o_.friction, o_.isBounceEnabled);
    bool movedY = glideAxis(s.pos.y, s.velocity.y, min.y, dtMs, frames, o_.friction, o_.isBounceEnabled);
    if (movedX || movedY) {
        s.lastMotionMs = s.lastUpdateMs;
        applyPosition();
    }
}

void ScrollView::animate(double nowMs) {
    State& s = *st_;
    State::Animation& a = *s.animation;
    double t = std::clamp((nowMs - a.startMs) / a.durationMs, 0.0, 1.0);
    double eased = 1 - (1 - t) * (1 - t);  // out-quad: starts quick, settles gently
    s.pos = {a.from.x + (a.to.x - a.from.x) * eased, a.from.y + (a.to.y - a.from.y) * eased};
    s.raw = s.pos;
    s.lastMotionMs = nowMs;
    applyPosition();
}

void ScrollView::update(double nowMs) {
    State& s = *st_;
    double dt = s.lastUpdateMs < 0 ? 0 : nowMs - s.lastUpdateMs;
    s.lastUpdateMs = nowMs;
    std::function<void()> completed;
    if (s.animation) {
        animate(nowMs);
        if (nowMs >= s.animation->startMs + s.animation->durationMs) {
            completed = std::move(s.animation->onComplete);
            s.animation.reset();
        }
    } else if (s.touchId == -1 && dt > 0) {
        glide(dt);
    }
    updateScrollBar(nowMs);
    if (completed) completed();  // last: it may scroll again or remove the view
}

void ScrollView::updateScrollBar(double nowMs) {
    if (o_.hideScrollBar) return;
    const bool vertical = !o_.verticalScrollDisabled || o_.horizontalScrollDisabled;
    const double view = vertical ? o_.height : o_.width;
    const double total =
        vertical ? scrollHeight() + o_.topPadding + o_.bottomPadding : scrollWidth() + o_.leftPadding + o_.rightPadding;
    if (total <= view) {
        scrollBar_->alpha = 0;  // nothing to scroll, nothing to show
        return;
    }
    const double length = std::max(kBarMinLength, view * view / total);
    const double range = vertical ? minPosition().y : minPosition().x;
    const double pos = vertical ? st_->pos.y : st_->pos.x;
    const double along = -view / 2 + length / 2 + std::clamp(pos / range, 0.0, 1.0) * (view - length);
    const double across = (vertical ? o_.width : o_.height) / 2 - kBarInset - kBarThickness / 2;
    scrollBar_->width = vertical ? kBarThickness : length;
    scrollBar_->height = vertical ? length : kBarThickness;
    scrollBar_->x = vertical ? across : along;
    scrollBar_->y = vertical ? along : across;
    const bool active = st_->touchId != -1 || st_->animation || st_->velocity.x != 0 || st_->velocity.y != 0;
    const double idle = nowMs - st_->lastMotionMs;
    double fade = active || idle < kBarShowMs ? 1 : 1 - (idle - kBarShowMs) / kBarFadeMs;
    scrollBar_->alpha = kBarAlpha * std::clamp(fade, 0.0, 1.0);
}

ScrollViewPtr newScrollView(Engine& engine, Group* parent, const ScrollViewOptions& o) {
    auto view = std::make_shared<ScrollView>(engine, o);
    (parent ? parent : &engine.display.stage())->insert(view);
    return view;
}

}  // namespace eng
