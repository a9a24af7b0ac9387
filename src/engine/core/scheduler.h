#pragma once
// Timers and per-frame listeners. Due items of one frame run in due-time order, with the
// clock pinned to each item's due time while its callback runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Clock;
using TimerId = uint64_t;
using ListenerId = uint64_t;

/// A guard ties a callback's life to an owner (a screen, a display object): when the owner
/// is gone (the weak pointer expired) the callback is dropped without running.
using Guard = std::weak_ptr<const void>;

class Scheduler {
public:
    explicit Scheduler(Clock& clock) : clock_(clock) {}

    /// Runs `fn` after `delayMs`, `iterations` times (0 or negative: endlessly), each
    /// iteration due `delayMs` after the previous one's due time. Returns its id.
    TimerId performWithDelay(double delayMs, std::function<void()> fn, int iterations = 1, Guard guard = {});
    /// Cancels a pending timer; false when it had already run out or was cancelled.
    bool cancel(TimerId id);
    bool pending(TimerId id) const;

    /// Called once per frame after the due items, in registration order.
    ListenerId addFrameListener(std::function<void()> fn, Guard guard = {});
    void removeFrameListener(ListenerId id);

    /// Work that can wait for the time a frame leaves free (a picture decoded before it is
    /// due): `fn` does one step and returns false when it had nothing to do. Hosts with a
    /// frame budget (the browser's) call runIdle between frames; other runs never do, so
    /// nothing may depend on idle work having run.
    ListenerId addIdleTask(std::function<bool()> fn, Guard guard = {});
    void removeIdleTask(ListenerId id);
    /// Host use: offers the idle tasks a step in registration order until one takes it;
    /// false when none had anything to do.
    bool runIdle();

    /// Low-level hook for other subsystems (tweens): an item due at `dueMs` that runs in
    /// due-time order among the timers. Returns an id that `cancel` accepts.
    TimerId scheduleAt(double dueMs, std::function<void()> fn, Guard guard = {});

    /// Host use: run every item due at or before `frameMs` in due-time order (items
    /// scheduled meanwhile for times ≤ frameMs run in the same pass), then frame listeners.
    void runDue(double frameMs);
    void runFrameListeners();

    /// Drops everything (engine shutdown).
    void clear();

private:
    struct Item {
        TimerId id;
        double due;
        uint64_t seq;
        double interval;
        int remaining;
        std::function<void()> fn;
        Guard guard;
        bool guarded;
        uint64_t heldUntilPass = 0;
    };
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
        Guard guard;
        bool guarded;
        bool removed = false;
    };
    struct IdleTask {
        ListenerId id;
        std::function<bool()> fn;
        Guard guard;
        bool guarded;
        bool removed = false;
    };
    TimerId add(double dueMs, double intervalMs, int remaining, std::function<void()> fn, Guard guard);
    void runItem(Item item);
    Clock& clock_;
    std::vector<Item> items_;
    // Shared so that a listener registered during the frame pass cannot move the one running.
    std::vector<std::shared_ptr<Listener>> listeners_;
    std::vector<std::shared_ptr<IdleTask>> idle_;  // shared for the same reason
    TimerId nextId_ = 1;
    uint64_t seq_ = 0;
    uint64_t pass_ = 0;
    TimerId runningId_ = 0;          // the item whose callback runs now (0: none)
    bool runningCancelled_ = false;  // it was cancelled from inside its own callback
    bool runningRepeats_ = false;    // it has iterations left after this one
    int listenerPasses_ = 0;         // > 0 while frame listeners run
    int idlePasses_ = 0;             // > 0 while an idle task runs
};

}  // namespace eng
