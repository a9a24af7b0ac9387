/*
 * Moves numeric fields of display nodes from their current values to given targets along an easing
 * curve. Starting a tween stores a run and schedules its completion; the per-frame step reads the
 * start values once the delay is over and writes the eased values in between. The scheduled
 * completion takes the run out of the list, writes the exact targets and then calls the callback.
 * Runs hold their node weakly, so a tween doesn't keep its object alive. Wherever a run is dropped
 * early, its scheduled item is cancelled too.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"

namespace eng {

namespace {

// ---- easings (the classic Penner curves) ---------------------------------------------

constexpr double kBack = 1.70158;

double linear(double t) { return t; }
double inQuad(double t) { return t * t; }
double outQuad(double t) { return t * (2 - t); }
double inOutQuad(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
// Dips below zero before rising: at t = 0.5 it gives about -0.088, so a tween first moves away
// from its target.
double inBack(double t) { return t * t * ((kBack + 1) * t - kBack); }
double outBack(double t) {
    double u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}
double inOutBack(double t) {
    const double s = kBack * 1.525;
    // Stretches t to 0..2 so that each half of the curve spans one unit; the second half is
    // shifted back by 2.
    double u = t * 2;
    if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
    u -= 2;
    return 0.5 * (u * u * ((s + 1) * u + s) + 2);
}
// Four parabolas of equal steepness, each shifted to its own low point. As k equals d * d,
// neighbours meet at 1: at t = 1 / d the first gives 1 and the second 0.25 + 0.75.
double outBounce(double t) {
    const double k = 7.5625, d = 2.75;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}
double inBounce(double t) { return 1 - outBounce(1 - t); }
double inOutBounce(double t) { return t < 0.5 ? inBounce(2 * t) * 0.5 : outBounce(2 * t - 1) * 0.5 + 0.5; }

// Indexed by Easing, in its declaration order.
constexpr std::array<double (*)(double), 9> kEasings = {
    linear, inQuad, outQuad, inOutQuad, inBack, outBack, inOutBack, inOutBounce, outBounce,
};

// ---- the tweenable properties --------------------------------------------------------

struct Property {
    // Pairs an optional target with the node field it drives. Reading and writing both loop over
    // the table below, so a new property needs an entry there.
    std::optional<double> TweenProps::*target;
    double Node::*field;
};
constexpr std::array<Property, 8> kProperties = {{
    {&TweenProps::x, &Node::x},
    {&TweenProps::y, &Node::y},
    {&TweenProps::width, &Node::width},
    {&TweenProps::height, &Node::height},
    {&TweenProps::xScale, &Node::xScale},
    {&TweenProps::yScale, &Node::yScale},
    {&TweenProps::rotation, &Node::rotation},
    {&TweenProps::alpha, &Node::alpha},
}};

}  // namespace

double ease(Easing e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto i = static_cast<size_t>(e);
    // An easing value outside the table falls back to linear progress.
    return i < kEasings.size() ? kEasings[i](t) : t;
}

struct Tweens::Run {
    TweenId id = 0;
    std::weak_ptr<Node> node;
    TweenProps props;
    double beginMs = 0;    // start time plus delay
    bool started = false;  // start values read
    std::array<double, kProperties.size()> from{};
    TimerId completion = 0;

    /// The object, or null when it has been removed or freed.
    NodePtr liveNode() const {
        // The returned pointer keeps the node alive while the caller works on it.
        NodePtr n = node.lock();
        return n && !n->removed() ? n : nullptr;
    }
    void readStart(Node& n) {
        for (size_t i = 0; i < kProperties.size(); ++i) from[i] = n.*kProperties[i].field;
        started = true;
    }
    void apply(Node& n, double progress) const {
        double k = ease(props.easing, progress);
        for (size_t i = 0; i < kProperties.size(); ++i) {
            const auto& target = props.*kProperties[i].target;
            // From 10 to 30 with k = 0.25 gives 15; the back curves can take k past 1 and so
            // overshoot. Fields without a target are left alone.
            if (target) n.*kProperties[i].field = from[i] + (*target - from[i]) * k;
        }
    }
    // Sets the targets directly, so the end value depends on neither the curve nor rounding.
    void applyTarget(Node& n) const {
        for (const auto& p : kProperties) {
            const auto& target = props.*p.target;
            if (target) n.*p.field = *target;
        }
    }
};

TweenId Tweens::to(const NodePtr& node, TweenProps p) {
    if (!node) return 0;
    auto run = std::make_shared<Run>();
    // Ids count from 1, which leaves 0 free to mean that no tween was started.
    run->id = next_++;
    run->node = node;
    p.time = std::max(0.0, p.time);
    p.delay = std::max(0.0, p.delay);
    run->beginMs = clock_.now() + p.delay;
    run->props = std::move(p);
    TweenId id = run->id;
    // The run's life guards the completion: once the run is gone (cancelled, or the
    // Tweens object itself), the scheduled item is dropped without touching `this`.
    run->completion = scheduler_.scheduleAt(
        run->beginMs + run->props.time, [this, id] { finish(id); }, Guard(std::shared_ptr<const void>(run)));
    runs_.push_back(std::move(run));
    return id;
}

void Tweens::finish(TweenId id) {
    auto it = std::find_if(runs_.begin(), runs_.end(), [id](const auto& r) { return r->id == id; });
    if (it == runs_.end()) return;
    // This copy keeps the run alive after it leaves the list, as its node and callback are still
    // needed.
    std::shared_ptr<Run> run = *it;
    runs_.erase(it);
    NodePtr node = run->liveNode();
    if (!node) return;  // the object is gone: end silently
    if (!run->started) run->readStart(*node);
    run->applyTarget(*node);
    // Taken out of the run list first, so the callback may start or cancel tweens freely.
    auto done = std::move(run->props.onComplete);
    if (done) done();
}

void Tweens::cancel(TweenId id) {
    auto it = std::find_if(runs_.begin(), runs_.end(), [id](const auto& r) { return r->id == id; });
    if (it == runs_.end()) return;
    scheduler_.cancel((*it)->completion);
    runs_.erase(it);
}

void Tweens::cancelAll() {
    auto runs = std::move(runs_);
    runs_.clear();
    for (auto& r : runs) scheduler_.cancel(r->completion);
}

void Tweens::cancelFor(const Node* node) {
    if (!node) return;
    std::vector<std::shared_ptr<Run>> keep, drop;
    for (auto& r : runs_) {
        // Compares the node itself, removed or not; a freed one locks to null and its run stays
        // for step() to drop.
        NodePtr n = r->node.lock();
        (n.get() == node ? drop : keep).push_back(r);
    }
    runs_ = std::move(keep);
    for (auto& r : drop) scheduler_.cancel(r->completion);
}

size_t Tweens::running() const {
    // Runs of removed objects may still be listed until the next step, so they are not counted.
    return size_t(std::count_if(runs_.begin(), runs_.end(), [](const auto& r) { return r->liveNode() != nullptr; }));
}

void Tweens::step(double nowMs) {
    // Drop the tweens of removed objects first: they end without completion.
    std::vector<std::shared_ptr<Run>> gone;
    std::erase_if(runs_, [&](const auto& r) {
        if (r->liveNode()) return false;
        gone.push_back(r);
        return true;
    });
    for (auto& r : gone) scheduler_.cancel(r->completion);

    // Runs apply in the order they were started: when two drive the same field, the later one
    // wins.
    for (const auto& r : runs_) {
        if (nowMs < r->beginMs) continue;
        NodePtr node = r->liveNode();
        if (!r->started) r->readStart(*node);
        // Begun at 1000 with a time of 500, a frame at 1125 gives 0.25. A zero time counts as
        // complete, which avoids dividing by zero.
        double progress = r->props.time > 0 ? (nowMs - r->beginMs) / r->props.time : 1.0;
        r->apply(*node, std::clamp(progress, 0.0, 1.0));
    }
}

}  // namespace eng
