#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace eng {

namespace {

/// True when the guard was given an owner at all (an empty weak pointer means "unguarded",
/// an expired one means "the owner is gone").
bool hasOwner(const Guard& g) {
    Guard empty;
    return g.owner_before(empty) || empty.owner_before(g);
}

bool ownerGone(bool guarded, const Guard& g) { return guarded && g.expired(); }

// Due and frame times are sums of fractional milliseconds added in different orders; an
// item a rounding error later than the frame still belongs to it.
constexpr double kDueTolerance = 1e-6;

/// Keeps the clock pinned exactly while a callback runs, even if it throws.
struct PinScope {
    Clock& clock;
    PinScope(Clock& c, double ms) : clock(c) { clock.pin(ms); }
    ~PinScope() { clock.unpin(); }
};

}  // namespace

TimerId Scheduler::add(double dueMs, double intervalMs, int remaining, std::function<void()> fn, Guard guard) {
    TimerId id = nextId_++;
    bool guarded = hasOwner(guard);
    items_.push_back(Item{id, dueMs, seq_++, intervalMs, remaining, std::move(fn), std::move(guard), guarded});
    return id;
}

TimerId Scheduler::performWithDelay(double delayMs, std::function<void()> fn, int iterations, Guard guard) {
    double delay = std::max(0.0, delayMs);
    int remaining = iterations <= 0 ? -1 : iterations;
    return add(clock_.now() + delay, delay, remaining, std::move(fn), std::move(guard));
}

TimerId Scheduler::scheduleAt(double dueMs, std::function<void()> fn, Guard guard) {
    return add(dueMs, 0, 1, std::move(fn), std::move(guard));
}

bool Scheduler::cancel(TimerId id) {
    if (id == 0) return false;
    auto it = std::find_if(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
    if (it != items_.end()) {
        items_.erase(it);
        return true;
    }
    if (id == runningId_ && !runningCancelled_) {
        runningCancelled_ = true;
        return runningRepeats_;
    }
    return false;
}

bool Scheduler::pending(TimerId id) const {
    if (id == 0) return false;
    if (id == runningId_) return runningRepeats_ && !runningCancelled_;
    return std::any_of(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
}

ListenerId Scheduler::addFrameListener(std::function<void()> fn, Guard guard) {
    ListenerId id = nextId_++;
    bool guarded = hasOwner(guard);
    listeners_.push_back(std::make_shared<Listener>(Listener{id, std::move(fn), std::move(guard), guarded}));
    return id;
}

void Scheduler::removeFrameListener(ListenerId id) {
    for (auto& l : listeners_)
        if (l->id == id) l->removed = true;
    if (listenerPasses_ == 0) std::erase_if(listeners_, [](const auto& l) { return l->removed; });
}

void Scheduler::runItem(Item item) {
    bool repeats = item.remaining < 0 || item.remaining > 1;
    runningId_ = item.id;
    runningCancelled_ = false;
    runningRepeats_ = repeats;
    {
        PinScope pin(clock_, item.due);
        // `item` is a local: the callback may cancel or schedule freely without moving it.
        item.fn();
    }
    runningId_ = 0;
    if (!repeats || runningCancelled_ || ownerGone(item.guarded, item.guard)) return;
    if (item.remaining > 0) --item.remaining;
    item.due += item.interval;
    item.seq = seq_++;
    // A repeat without an interval would otherwise run forever within one pass.
    if (item.interval <= 0) item.heldUntilPass = pass_;
    items_.push_back(std::move(item));
}

void Scheduler::runDue(double frameMs) {
    ++pass_;
    for (;;) {
        auto next = items_.end();
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (it->due > frameMs + kDueTolerance || it->heldUntilPass == pass_) continue;
            if (next == items_.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq)) next = it;
        }
        if (next == items_.end()) return;
        Item item = std::move(*next);
        items_.erase(next);
        if (ownerGone(item.guarded, item.guard)) continue;
        runItem(std::move(item));
    }
}

void Scheduler::runFrameListeners() {
    ++listenerPasses_;
    // Listeners added during the pass wait for the next frame.
    auto snapshot = listeners_;
    for (auto& l : snapshot) {
        if (l->removed) continue;
        if (ownerGone(l->guarded, l->guard)) {
            l->removed = true;
            continue;
        }
        l->fn();
    }
    --listenerPasses_;
    if (listenerPasses_ == 0) std::erase_if(listeners_, [](const auto& l) { return l->removed; });
}

ListenerId Scheduler::addIdleTask(std::function<bool()> fn, Guard guard) {
    ListenerId id = nextId_++;
    bool guarded = hasOwner(guard);
    idle_.push_back(std::make_shared<IdleTask>(IdleTask{id, std::move(fn), std::move(guard), guarded}));
    return id;
}

void Scheduler::removeIdleTask(ListenerId id) {
    for (auto& t : idle_)
        if (t->id == id) t->removed = true;
    if (idlePasses_ == 0) std::erase_if(idle_, [](const auto& t) { return t->removed; });
}

bool Scheduler::runIdle() {
    ++idlePasses_;
    auto snapshot = idle_;
    bool stepped = false;
    for (auto& t : snapshot) {
        if (t->removed) continue;
        if (ownerGone(t->guarded, t->guard)) {
            t->removed = true;
            continue;
        }
        if ((stepped = t->fn())) break;
    }
    --idlePasses_;
    if (idlePasses_ == 0) std::erase_if(idle_, [](const auto& t) { return t->removed; });
    return stepped;
}

void Scheduler::clear() {
    // Move out first: destroying callbacks may run destructors that call back in here.
    auto items = std::move(items_);
    auto listeners = std::move(listeners_);
    auto idle = std::move(idle_);
    items_.clear();
    listeners_.clear();
    idle_.clear();
    for (auto& l : listeners) l->removed = true;
    for (auto& t : idle) t->removed = true;
    runningCancelled_ = true;
}

}  // namespace eng
