/*
 * Checks easing curves and tweens against hand-worked values by driving a clock, a scheduler and a
 * tween set with explicit frame times, so nothing depends on real time. A test starts tweens on
 * rectangles under one root, calls frame() or runTo() to move time on, then reads the node's
 * properties and a trace of callbacks. Due work runs before the stepping pass of the same frame,
 * and a callback sees its own due time on the clock rather than the frame's. That ordering
 * underlies the expected numbers below.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/display/node.h"
#include "engine/tween/tween.h"

using eng::Easing;
using eng::TweenProps;

namespace {

/// Clock, scheduler and tweens stepped in the engine's frame order.
struct Rig {
    // Declaration order matters: the scheduler is built from the clock, and the tweens from both,
    // so the clock must come first and is destroyed last.
    eng::Clock clock{true};
    eng::Scheduler sched{clock};
    eng::Tweens tweens{clock, sched};
    eng::GroupPtr root = std::make_shared<eng::Group>();
    std::vector<std::string> trace;

    // The clock moves first, then due timers and completions run, and then the running tweens
    // step. A tween whose end falls inside this frame has therefore completed before step() looks
    // at it.
    void frame(double t) {
        clock.setFrameTime(t);
        sched.runDue(t);
        tweens.step(t);
        sched.runFrameListeners();
    }
    // Frame times are computed from k instead of being summed, so rounding does not build up: k =
    // 12 gives exactly 400. Times already reached are skipped, which lets a test mix this with
    // frame(). After frame(333) the next one is k = 10, at 333.33. A frame exactly at endMs still
    // runs.
    void runTo(double endMs) {
        for (int k = 1;; ++k) {
            double t = k * 1000.0 / 30;
            if (t <= clock.frameTime()) continue;
            if (t > endMs) break;
            frame(t);
        }
    }
    eng::RectPtr rect() {
        auto r = std::make_shared<eng::Rect>(10, 10);
        root->insert(r);
        return r;
    }
    // The name is copied into the callback, but the Rig is captured by pointer, so it must outlive
    // the callback. The time is cut to whole milliseconds, giving entries such as "timer290@290".
    std::function<void()> record(const std::string& name) {
        return [this, name] { trace.push_back(name + "@" + std::to_string(int(clock.now()))); };
    }
};

TweenProps props(double time, const std::function<void(TweenProps&)>& set) {
    TweenProps p;
    p.time = time;
    set(p);
    return p;
}

TEST(Easing, FollowsTheStandardCurves) {
    // The in-out form of the back curve uses the overshoot scaled by 1.525. Back curves leave the
    // 0..1 range: InBack at 0.5 is 0.25 * (1.35079 - 1.70158), about -0.0877.
    const double s = 1.70158, s2 = s * 1.525;
    // The reference bounce is built from parabola pieces. At 0.5 the second one applies: t becomes
    // -0.04545, and 7.5625 * t * t + 0.75 is 0.765625. InOutBounce at 0.25 mirrors that value and
    // halves it, giving 0.1171875.
    auto outBounce = [](double t) {
        if (t < 1 / 2.75) return 7.5625 * t * t;
        if (t < 2 / 2.75) {
            t -= 1.5 / 2.75;
            return 7.5625 * t * t + 0.75;
        }
        if (t < 2.5 / 2.75) {
            t -= 2.25 / 2.75;
            return 7.5625 * t * t + 0.9375;
        }
        t -= 2.625 / 2.75;
        return 7.5625 * t * t + 0.984375;
    };
    struct Case {
        Easing e;
        double t, expected;
    };
    const Case cases[] = {
        {Easing::Linear, 0.3, 0.3},
        {Easing::InQuad, 0.3, 0.09},
        {Easing::OutQuad, 0.3, 0.51},
        {Easing::InOutQuad, 0.25, 0.125},
        {Easing::InOutQuad, 0.75, 0.875},
        {Easing::InBack, 0.5, 0.25 * ((s + 1) * 0.5 - s)},
        {Easing::OutBack, 0.5, 0.25 * ((s + 1) * -0.5 + s) + 1},
        {Easing::InOutBack, 0.25, 0.5 * (0.25 * ((s2 + 1) * 0.5 - s2))},
        {Easing::InOutBack, 0.75, 0.5 * (0.25 * ((s2 + 1) * -0.5 + s2) + 2)},
        {Easing::OutBounce, 0.5, outBounce(0.5)},
        {Easing::OutBounce, 0.9, outBounce(0.9)},
        {Easing::InOutBounce, 0.25, (1 - outBounce(0.5)) * 0.5},
        {Easing::InOutBounce, 0.8, outBounce(0.6) * 0.5 + 0.5},
    };
    for (const auto& c : cases) EXPECT_NEAR(eng::ease(c.e, c.t), c.expected, 1e-12) << int(c.e) << " at " << c.t;
    // Whatever a curve does in between, it has to start at 0 and land on 1, or a tween would jump
    // at its ends.
    for (Easing e : {Easing::Linear, Easing::InQuad, Easing::OutQuad, Easing::InOutQuad, Easing::InBack,
                     Easing::OutBack, Easing::InOutBack, Easing::InOutBounce, Easing::OutBounce}) {
        EXPECT_NEAR(eng::ease(e, 0), 0, 1e-12) << int(e);
        EXPECT_NEAR(eng::ease(e, 1), 1, 1e-12) << int(e);
    }
}

TEST(Tween, StepsEasedValuesAndCompletesExactlyAtItsDueTime) {
    Rig r;
    auto n = r.rect();
    n->alpha = 1;
    double completedAt = -1;
    r.tweens.to(n, props(1000, [&](TweenProps& p) {
                    p.x = 100;
                    p.alpha = 0;
                    p.easing = Easing::InQuad;
                    p.onComplete = [&] { completedAt = r.clock.now(); };
                }));
    // Halfway through, InQuad gives 0.25, so x is 25 of 100 and alpha has gone a quarter of the
    // way from 1 to 0.
    r.frame(500);
    EXPECT_DOUBLE_EQ(n->x, 25);
    EXPECT_DOUBLE_EQ(n->alpha, 0.75);
    EXPECT_DOUBLE_EQ(n->y, 0);  // untouched property
    // This frame comes 33.3 ms late. The end values must still be exact, hence EXPECT_EQ, and the
    // callback must read 1000 from the clock, not 1033.3.
    r.frame(1033.3);
    EXPECT_EQ(n->x, 100);
    EXPECT_EQ(n->alpha, 0);
    EXPECT_EQ(completedAt, 1000);
    EXPECT_EQ(r.tweens.running(), 0u);
}

TEST(Tween, ReadsStartValuesWhenTheDelayHasPassed) {
    Rig r;
    auto n = r.rect();
    r.tweens.to(n, props(100, [](TweenProps& p) {
                    p.delay = 200;
                    p.x = 100;
                }));
    r.frame(100);
    n->x = 50;  // moved by the app while the tween waits
    r.frame(150);
    EXPECT_EQ(n->x, 50);
    // The tween spans 200 to 300, so this is its midpoint: 50 + (100 - 50) * 0.5 = 75. A start
    // value read when to() was called would have given 50.
    r.frame(250);
    EXPECT_DOUBLE_EQ(n->x, 75);

    // With no frame inside the tween's span, the completion reads and sets them itself.
    auto m = r.rect();
    m->y = 7;
    bool done = false;
    r.tweens.to(m, props(10, [&](TweenProps& p) {
                    p.y = 20;
                    p.onComplete = [&] { done = true; };
                }));
    // Started at 250 with a length of 10, this tween is due at 260, so the frame at 300 goes past
    // its whole span without a step.
    r.frame(300);
    EXPECT_TRUE(done);
    EXPECT_EQ(m->y, 20);
}

TEST(Tween, CompletionsRunInDueOrderAmongTimersAndChainOnTheirTimeline) {
    Rig r;
    auto n = r.rect();
    r.sched.performWithDelay(290, r.record("timer290"));
    r.tweens.to(n, props(300, [&](TweenProps& p) {
                    p.x = 10;
                    p.onComplete = [&] {
                        r.trace.push_back("tween300@" + std::to_string(int(r.clock.now())));
                        // Starting from inside the completion, the new tween counts from 300, the
                        // time the clock shows there, and not from the frame at 333. That makes it
                        // due at 400.
                        r.tweens.to(n, props(100, [&](TweenProps& q) {
                                        q.x = 20;
                                        q.onComplete = r.record("chained");
                                    }));
                    };
                }));
    r.sched.performWithDelay(310, r.record("timer310"));
    r.frame(333);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"timer290@290", "tween300@300", "timer310@310"}));
    r.runTo(500);
    EXPECT_EQ(r.trace.back(), "chained@400");
}

TEST(Tween, ZeroTimeCompletesInTheNextPassNotInsideTo) {
    Rig r;
    auto n = r.rect();
    bool done = false;
    r.tweens.to(n, props(0, [&](TweenProps& p) {
                    p.xScale = 2;
                    p.onComplete = [&] { done = true; };
                }));
    // A tween of no length still waits for the scheduler, so the caller can finish its own setup
    // before onComplete runs.
    EXPECT_FALSE(done);
    EXPECT_EQ(n->xScale, 1);
    r.frame(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(n->xScale, 2);
}

TEST(Tween, CancelAllStopsWhereItStandsAlsoFromACompletion) {
    Rig r;
    auto a = r.rect(), b = r.rect(), c = r.rect();
    r.tweens.to(a, props(100, [&](TweenProps& p) {
                    p.x = 100;
                    // Both a and b are due at 100 and a was started first, so this runs while b's
                    // completion is still pending in the same pass. Neither b's end value nor its
                    // callback may appear afterwards.
                    p.onComplete = [&] { r.tweens.cancelAll(); };
                }));
    r.tweens.to(b, props(100, [&](TweenProps& p) {
                    p.x = 100;
                    p.onComplete = r.record("b");
                }));
    r.tweens.to(c, props(1000, [&](TweenProps& p) {
                    p.x = 1000;
                    p.onComplete = r.record("c");
                }));
    r.frame(50);
    EXPECT_DOUBLE_EQ(b->x, 50);
    r.frame(150);  // a's completion cancels b (same due time, later) and c
    EXPECT_EQ(a->x, 100);
    EXPECT_DOUBLE_EQ(b->x, 50);
    EXPECT_DOUBLE_EQ(c->x, 50);
    r.runTo(2000);
    EXPECT_TRUE(r.trace.empty());
    EXPECT_DOUBLE_EQ(c->x, 50);
    EXPECT_EQ(r.tweens.running(), 0u);
}

TEST(Tween, CancelOneOrAnObjectsTweens) {
    Rig r;
    auto a = r.rect(), b = r.rect();
    auto ax = r.tweens.to(a, props(100, [&](TweenProps& p) {
                              p.x = 100;
                              p.onComplete = r.record("ax");
                          }));
    r.tweens.to(a, props(100, [&](TweenProps& p) {
                    p.y = 100;
                    p.onComplete = r.record("ay");
                }));
    r.tweens.to(b, props(100, [&](TweenProps& p) {
                    p.y = 100;
                    p.onComplete = r.record("b");
                }));
    // Cancelled before any step, this tween leaves x at 0. The other tween on the same object
    // keeps running until cancelFor() stops it at y = 50.
    r.tweens.cancel(ax);
    r.frame(50);
    r.tweens.cancelFor(a.get());
    r.runTo(200);
    EXPECT_EQ(a->x, 0);
    EXPECT_DOUBLE_EQ(a->y, 50);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"b@100"}));
    // A null target starts nothing and yields the id 0.
    EXPECT_EQ(r.tweens.to(nullptr, TweenProps{}), 0u);
}

TEST(Tween, RemovedObjectsEndSilently) {
    Rig r;
    auto held = r.rect();
    auto group = std::make_shared<eng::Group>();
    r.root->insert(group);
    auto freed = std::make_shared<eng::Rect>(5, 5);
    group->insert(freed);
    r.tweens.to(held, props(100, [&](TweenProps& p) {
                    p.x = 100;
                    p.onComplete = r.record("held");
                }));
    r.tweens.to(freed, props(100, [&](TweenProps& p) {
                    p.x = 100;
                    p.onComplete = r.record("freed");
                }));
    r.frame(50);
    held->removeSelf();
    std::weak_ptr<eng::Node> watch = freed;
    // The group still owns the rectangle after this reset, so the group has to go as well before
    // the object is really destroyed. The held one covers the other case: off the display but
    // still referenced.
    freed.reset();
    group->removeSelf();
    group.reset();
    ASSERT_TRUE(watch.expired());  // the tween does not keep the object alive
    r.runTo(300);
    EXPECT_DOUBLE_EQ(held->x, 50);
    EXPECT_TRUE(r.trace.empty());
    EXPECT_EQ(r.tweens.running(), 0u);

    // Removed between the last step and the due time: the completion is dropped too.
    auto late = r.rect();
    r.tweens.to(late, props(10, [&](TweenProps& p) {
                    p.x = 100;
                    p.onComplete = r.record("late");
                }));
    late->removeSelf();
    r.frame(400);
    EXPECT_EQ(late->x, 0);
    EXPECT_TRUE(r.trace.empty());
}

}  // namespace
