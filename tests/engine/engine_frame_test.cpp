/*
 * Drives headless engines on a virtual clock and checks when, and in which order, their parts run.
 * The tests hook in through frame listeners, timers and a screen, move time with advance, then
 * compare recorded values or the stamped event lines. Two further tests cover seeding and the
 * order of destruction at shutdown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

eng::EngineConfig headlessConfig(uint64_t seed = 0) {
    eng::EngineConfig c;
    c.headless = true;
    c.seed = seed;
    c.assetsDir = ::testing::TempDir();
    c.documentsDir = ::testing::TempDir();
    return c;
}

TEST(Engine, AdvanceStepsWholeFramesAndLandsExactlyOnTheTarget) {
    eng::Engine e(headlessConfig());
    EXPECT_TRUE(e.clock.isVirtual());
    std::vector<double> frames;
    e.scheduler.addFrameListener([&] { frames.push_back(e.clock.now()); });
    e.advance(100);
    e.advance(50);
    e.advance(0);  // no time, no frame
    ASSERT_EQ(frames.size(), 5u);
    // A whole frame is 1000/30, about 33.3 ms. The first call takes three and ends on 100; the
    // second takes a whole one to 133.3, then a short one to 150.
    const double expected[] = {1000.0 / 30, 2000.0 / 30, 100, 100 + 1000.0 / 30, 150};
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_NEAR(frames[i], expected[i], 1e-9) << i;
    EXPECT_EQ(e.clock.now(), 150);
    e.runFrame(120);  // a late host call never moves the clock back
    EXPECT_EQ(e.clock.now(), 150);
}

TEST(Engine, FrameRunsDueItemsThenTweenStepsThenFrameListeners) {
    eng::Engine e(headlessConfig());
    auto rect = e.display.newRect(nullptr, 0, 0, 10, 10);
    eng::TweenProps p;
    p.x = 100;
    p.time = 100;
    e.tweens.to(rect, p);
    std::vector<std::string> seen;
    e.scheduler.performWithDelay(50, [&] { seen.push_back("timer@50 x=" + eng::formatNumber(rect->x, 1)); });
    e.scheduler.addFrameListener([&] {
        // The size is 0 until the timer has run and 2 after this line, so just one frame is
        // recorded.
        if (seen.size() == 1) seen.push_back("frame x=" + eng::formatNumber(rect->x, 1));
    });
    // Frames fall at 33.3, 66.7 and 70. The timer due at 50 runs in the second, before the tween
    // moves x from 33.3 to 66.7.
    e.advance(70);
    // The timer sees the value of the frame before; the listener that of its own frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"timer@50 x=33.3", "frame x=66.7"}));
}

TEST(Engine, TimerChainsKeepTheirTimelineThroughAdvance) {
    eng::Engine e(headlessConfig());
    // The function captures itself by reference to start the next timer, so it must outlive the
    // advance call. The line count ends the chain after four.
    std::function<void()> step = [&] {
        e.events.emit("note tick");
        if (e.events.lines().size() < 4) e.scheduler.performWithDelay(40, step);
    };
    e.scheduler.performWithDelay(100, step);
    e.advance(1000);
    // Each delay counts from the previous due time, not from the end of a frame: the second timer
    // is stamped 140, although whole frames end at 133.3 and 166.7.
    EXPECT_EQ(e.events.lines(),
              (std::vector<std::string>{"100 note tick", "140 note tick", "180 note tick", "220 note tick"}));
}

TEST(Engine, SeedMakesRandomNumbersRepeatableAndEnginesIndependent) {
    eng::Engine a(headlessConfig(7)), b(headlessConfig(7));
    std::vector<long> first, second;
    for (int i = 0; i < 20; ++i) first.push_back(a.random.range(1, 1000));
    for (int i = 0; i < 20; ++i) second.push_back(b.random.range(1, 1000));
    EXPECT_EQ(first, second);
    a.events.emit("note only a");
    EXPECT_TRUE(b.events.lines().empty());
}

/// A screen whose destroy handler still uses the engine, as app screens do on shutdown.
class BusyScreen : public eng::Screen {
public:
    BusyScreen(eng::Engine& e, bool& destroyed) : Screen(e), destroyed_(destroyed) {}
    void create(const eng::Value&) override {
        after(
            10, [this] { engine().tweens.to(viewPtr(), eng::TweenProps{}); }, 0);
    }
    void destroy() override {
        engine().tweens.cancelAll();
        engine().scheduler.performWithDelay(1, [] {});
        engine().events.emit("note bye");
        // Set last, so the flag also shows that the calls above returned.
        destroyed_ = true;
    }

private:
    bool& destroyed_;
};

TEST(Engine, ShutdownDestroysScreensBeforeTheSubsystemsGo) {
    bool destroyed = false;
    {
        eng::Engine e(headlessConfig());
        e.screens.registerScreen("busy", [&](eng::Engine& en) { return std::make_unique<BusyScreen>(en, destroyed); });
        e.screens.gotoScreen("busy", "crossFade", 700);
        // 200 ms is past the 10 ms callback but short of the 700 given for the crossFade, so the
        // engine goes in the middle of things.
        e.advance(200);
    }
    // The flag is declared outside the block, so it can still be read once the engine is gone.
    EXPECT_TRUE(destroyed);
}

}  // namespace
