// Work off the UI thread: it runs on a thread of its own, its end comes back on the UI
// thread only in a frame after the work has ended (in start order, dropped once its guard
// expired), a virtual-clock run joins it at once, and going away waits for running work.
// A test can hold work at its pause points, several jobs at once, even on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/background.h"

namespace eng {
namespace {

using namespace std::chrono_literals;

void waitFor(const std::atomic<bool>& flag) {
    while (!flag.load()) std::this_thread::sleep_for(1ms);
}

// Frames until no more than `pending` jobs are left (the thread marks its end just after
// its work), for a second at most.
void finishUntil(Background& b, size_t pending) {
    for (int i = 0; i < 1000 && b.pending() > pending; ++i) {
        b.finish();
        if (b.pending() > pending) std::this_thread::sleep_for(1ms);
    }
}

TEST(Background, AVirtualClockRunJoinsTheWorkAtOnce) {
    Background b(true);
    std::thread::id worker;
    bool done = false;
    b.run([&] { worker = std::this_thread::get_id(); }, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(b.pending(), 0u);
}

TEST(Background, TheEndComesInAFrameAfterTheWorkInStartOrder) {
    Background b(false);
    std::atomic<bool> release{false}, firstEnded{false}, secondEnded{false};
    std::vector<int> order;
    b.run(
        [&] {
            waitFor(release);
            firstEnded = true;
        },
        [&] { order.push_back(1); });
    b.run([&] { secondEnded = true; }, [&] { order.push_back(2); });
    waitFor(secondEnded);
    finishUntil(b, 1);
    EXPECT_EQ(order, std::vector<int>{2}) << "the second ended first; the first still runs";
    EXPECT_EQ(b.pending(), 1u);
    release = true;
    waitFor(firstEnded);
    finishUntil(b, 0);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(b.pending(), 0u);
}

TEST(Background, AnExpiredGuardDropsTheEndAndGoingAwayWaits) {
    std::atomic<bool> release{false}, ran{false};
    bool done = false;
    {
        Background b(false);
        auto owner = std::make_shared<int>(0);
        b.run([&] { ran = true; }, [&] { done = true; }, owner);
        owner.reset();
        waitFor(ran);
        finishUntil(b, 0);
        EXPECT_EQ(b.pending(), 0u);
        EXPECT_FALSE(done);
        b.run(
            [&] {
                waitFor(release);
                std::this_thread::sleep_for(20ms);
            },
            [&] { done = true; });
        release = true;
    }  // waits for the second work, its end never runs
    EXPECT_FALSE(done);
}

TEST(Background, HeldWorkWaitsAtItsPausePointsUntilReleased) {
    Background b(true);
    b.pausePoint();  // not held: passes
    b.holdAtPausePoints(true);
    b.pausePoint();  // the holding thread's own: passes
    std::atomic<int> passed{0};
    std::vector<int> done;
    for (int k = 1; k <= 2; ++k)
        b.run(
            [&] {
                b.pausePoint();
                ++passed;
            },
            [&done, k] { done.push_back(k); });
    for (int i = 0; i < 1000 && b.paused() < 2; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(b.paused(), 2u) << "both caught halfway, though the clock is virtual";
    b.finish();
    EXPECT_EQ(passed.load(), 0);
    EXPECT_TRUE(done.empty());
    b.holdAtPausePoints(false);
    finishUntil(b, 0);
    EXPECT_EQ(passed.load(), 2);
    std::sort(done.begin(), done.end());  // told as each ends
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    EXPECT_EQ(b.paused(), 0u);
    // Going away while work is held releases it first.
    b.holdAtPausePoints(true);
    b.run([&] { b.pausePoint(); }, [] {});
}

}  // namespace
}  // namespace eng
