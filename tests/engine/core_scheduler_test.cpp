/*
 * Steps a virtual clock through chosen frame times and checks what the scheduler runs, in which
 * order and at which reported time. Rig ties the two together: a frame sets the clock, runs the
 * due items, then the frame listeners. While a due item runs, the clock reads that item's due time
 * rather than the frame's, so the traces show when an item was due. Callbacks also cancel, add and
 * remove entries in the middle of a pass, and guards expire, to pin down what still runs
 * afterwards. Idle tasks are driven apart from frames, by direct calls to runIdle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"

using eng::Clock;
using eng::Scheduler;

namespace {

/// A clock and a scheduler driven frame by frame the way the engine drives them.
struct Rig {
    Clock clock{true};
    // Must stay below clock: members are built in declaration order, and the scheduler is
    // constructed from the clock.
    Scheduler sched{clock};
    std::vector<std::string> trace;

    void frame(double t) {
        clock.setFrameTime(t);
        sched.runDue(t);
        sched.runFrameListeners();
    }
    /// Frames at `fps` from the current frame up to `endMs`.
    void runTo(double endMs, double fps = 30) {
        // Times are multiplied from k, not summed, so no error builds up, and frames already run
        // are skipped. At 30 fps runTo(100) ends on the frame at exactly 100; a following
        // runTo(500) goes on at 133.3.
        for (int k = 1;; ++k) {
            double t = k * 1000.0 / fps;
            if (t <= clock.frameTime()) continue;
            if (t > endMs) break;
            frame(t);
        }
    }
    std::function<void()> record(const std::string& name) {
        // The clock is read when the callback fires, not when it is recorded, so the stamp is the
        // pinned due time cut to whole milliseconds.
        return [this, name] { trace.push_back(name + "@" + std::to_string(int(clock.now()))); };
    }
};

TEST(Scheduler, TimerChainKeepsItsTimelineAt30Fps) {
    Rig r;
    std::vector<double> fired;
    // Each link counts its 40 ms from the due time of the one before. The link due at 140 runs in
    // the frame at 166.7 but still sees 140, so the next is due at 180; counting from the frame
    // would let the chain drift.
    std::function<void()> link = [&] {
        fired.push_back(r.clock.now());
        if (fired.size() < 6) r.sched.performWithDelay(40, link);
    };
    r.sched.performWithDelay(100, link);
    r.runTo(400);
    EXPECT_EQ(fired, (std::vector<double>{100, 140, 180, 220, 260, 300}));
}

TEST(Scheduler, RunsOneFramesItemsInDueOrderThenFrameListeners) {
    Rig r;
    r.sched.performWithDelay(10, r.record("ten"));
    r.sched.performWithDelay(5, [&] {
        r.trace.push_back("fiveA@" + std::to_string(int(r.clock.now())));
        r.sched.performWithDelay(2, r.record("seven"));   // due 7: still this pass
        r.sched.performWithDelay(40, r.record("later"));  // due 45: next frame
    });
    r.sched.performWithDelay(5, r.record("fiveB"));
    r.sched.addFrameListener([&] { r.trace.push_back("frame1@" + std::to_string(int(r.clock.now()))); });
    r.sched.addFrameListener(r.record("frame2"));
    r.frame(33);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"fiveA@5", "fiveB@5", "seven@7", "ten@10", "frame1@33", "frame2@33"}));
    r.trace.clear();
    r.frame(66);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"later@45", "frame1@66", "frame2@66"}));
}

TEST(Scheduler, RepeatsFromTheDueTimeAndRunsOut) {
    Rig r;
    // The last argument is the number of runs, and 0 repeats without end. By 100 ms this timer has
    // run at 40 and 80, so one run is left and it is still pending.
    auto three = r.sched.performWithDelay(40, r.record("three"), 3);
    auto endless = r.sched.performWithDelay(100, r.record("endless"), 0);
    r.runTo(100);
    EXPECT_TRUE(r.sched.pending(three));
    r.runTo(500);
    EXPECT_FALSE(r.sched.pending(three));
    EXPECT_FALSE(r.sched.cancel(three));
    EXPECT_EQ(r.trace, (std::vector<std::string>{"three@40", "three@80", "endless@100", "three@120", "endless@200",
                                                 "endless@300", "endless@400", "endless@500"}));
    EXPECT_TRUE(r.sched.cancel(endless));
    EXPECT_FALSE(r.sched.pending(endless));
}

TEST(Scheduler, ZeroIntervalRepeatRunsOncePerFrame) {
    Rig r;
    int runs = 0;
    // Every repeat is due again at once, so running repeats within the same pass would never
    // finish; the next run has to wait for the next frame.
    r.sched.performWithDelay(
        0, [&] { ++runs; }, 0);
    r.frame(10);
    r.frame(20);
    EXPECT_EQ(runs, 2);
}

TEST(Scheduler, CancelWorksFromCallbacksAndOnItself) {
    Rig r;
    eng::TimerId victim = 0, self = 0;
    // Both items are due at 5 and this one was registered first, so it cancels a victim that is
    // already due in the same pass. The id is captured by reference because it is assigned only
    // afterwards.
    r.sched.performWithDelay(5, [&] { EXPECT_TRUE(r.sched.cancel(victim)); });
    victim = r.sched.performWithDelay(5, r.record("victim"));
    int selfRuns = 0;
    self = r.sched.performWithDelay(
        10,
        [&] {
            if (++selfRuns == 2) {
                EXPECT_TRUE(r.sched.cancel(self));
                EXPECT_FALSE(r.sched.pending(self));
            }
        },
        0);
    r.runTo(200);
    EXPECT_TRUE(r.trace.empty());
    EXPECT_EQ(selfRuns, 2);
    EXPECT_FALSE(r.sched.cancel(self));
}

TEST(Scheduler, ExpiredGuardsDropItemsSilently) {
    Rig r;
    auto owner = std::make_shared<int>(1);
    auto repeatingOwner = std::make_shared<int>(2);
    r.sched.performWithDelay(50, r.record("guarded"), 1, owner);
    r.sched.performWithDelay(50, r.record("free"));
    int repeats = 0;
    r.sched.performWithDelay(
        20,
        [&] {
            if (++repeats == 2) repeatingOwner.reset();
        },
        0, repeatingOwner);
    int frames = 0;
    auto listenerOwner = std::make_shared<int>(3);
    r.sched.addFrameListener([&] { ++frames; }, listenerOwner);
    owner.reset();
    r.frame(10);
    listenerOwner.reset();
    r.runTo(300);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"free@50"}));
    EXPECT_EQ(repeats, 2);  // the owner went away inside its own callback
    EXPECT_EQ(frames, 1);
}

TEST(Scheduler, FrameListenersMayRemoveOrAddListenersWhileRunning) {
    Rig r;
    eng::ListenerId second = 0;
    int firstRuns = 0, secondRuns = 0, addedRuns = 0;
    r.sched.addFrameListener([&] {
        if (++firstRuns == 1) {
            // The second listener is later in the pass now running, so it must be skipped at once,
            // not from the next frame on.
            r.sched.removeFrameListener(second);
            // Enough new listeners to force the list to grow while this one runs.
            for (int i = 0; i < 64; ++i) r.sched.addFrameListener([&] { ++addedRuns; });
        }
    });
    second = r.sched.addFrameListener([&] { ++secondRuns; });
    r.frame(10);
    EXPECT_EQ(addedRuns, 0);  // added during the pass: from the next frame on
    r.frame(20);
    EXPECT_EQ(firstRuns, 2);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(addedRuns, 64);
}

TEST(Scheduler, ScheduleAtRunsAmongTimersAndClearDropsAll) {
    Rig r;
    r.sched.performWithDelay(30, r.record("timer30"));
    r.sched.scheduleAt(20, r.record("at20"));
    // Shares its due time with timer30 and runs after it: ties go by registration order, across
    // both ways of scheduling.
    r.sched.scheduleAt(30, r.record("at30"));
    r.frame(33);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"at20@20", "timer30@30", "at30@30"}));
    r.trace.clear();
    r.sched.performWithDelay(10, r.record("dropped"));
    r.sched.addFrameListener(r.record("listener"));
    r.sched.clear();
    r.frame(100);
    EXPECT_TRUE(r.trace.empty());
    EXPECT_EQ(r.clock.now(), 100);  // the clock is unpinned after the pass
}

// Idle work: each call offers one step, first to the task registered first; a task with
// nothing to do passes the step on; a task that removes itself, or whose owner is gone, is
// not offered another; clear drops them all.
TEST(Scheduler, IdleTasksTakeOneStepAPerCallInOrder) {
    Rig r;
    int aSteps = 2, bRuns = 0;
    auto owner = std::make_shared<int>(0);
    // True means a step was done. This gives true twice, then false on each later call, which
    // hands the step to the next task.
    r.sched.addIdleTask([&] { return aSteps-- > 0; });
    eng::ListenerId b = 0;
    b = r.sched.addIdleTask([&] {
        // Removes itself while running and still returns true, so this call counts as a step and
        // the owned task has to wait for the next one.
        if (++bRuns == 2) r.sched.removeIdleTask(b);
        return true;
    });
    int ownedRuns = 0;
    r.sched.addIdleTask([&] { return ++ownedRuns > 0; }, owner);
    EXPECT_TRUE(r.sched.runIdle());  // a
    EXPECT_TRUE(r.sched.runIdle());  // a
    EXPECT_EQ(bRuns, 0);
    EXPECT_TRUE(r.sched.runIdle());  // a has nothing left: b
    EXPECT_TRUE(r.sched.runIdle());  // b, which removes itself
    EXPECT_EQ(bRuns, 2);
    EXPECT_EQ(ownedRuns, 0);
    EXPECT_TRUE(r.sched.runIdle());  // the owned one
    EXPECT_EQ(ownedRuns, 1);
    owner.reset();
    EXPECT_FALSE(r.sched.runIdle());
    EXPECT_EQ(bRuns, 2);
    EXPECT_EQ(ownedRuns, 1);
    int later = 0;
    r.sched.addIdleTask([&] { return ++later > 0; });
    r.sched.clear();
    EXPECT_FALSE(r.sched.runIdle());
    EXPECT_EQ(later, 0);
}

}  // namespace
