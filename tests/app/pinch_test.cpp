// The gesture component: geometry functions and one-, two- and three-finger gestures in
// device mode, and with a mouse: one finger that lifts, the wheel's zoom and turn about
// the pointer, and the resting dots of the several-fingers emulation.
#include <gtest/gtest.h>

#include <cmath>

#include "app/gestures/pinch_zoom_rotate.h"
#include "harness.h"

namespace {

using app::Point;

TEST(Geometry, FunctionsAsDefined) {
    EXPECT_DOUBLE_EQ(app::lengthOf({1, 1}, {4, 5}), 5);
    EXPECT_DOUBLE_EQ(app::angleOfPoint({0, 1}), 90);  // y points down: clockwise
    EXPECT_DOUBLE_EQ(app::angleOfPoint({0, -1}), 270);
    EXPECT_DOUBLE_EQ(app::angleOfPoint({-1, 0}), 180);
    EXPECT_DOUBLE_EQ(app::angleBetweenPoints({1, 1}, {2, 1}), 0);
    EXPECT_DOUBLE_EQ(app::smallestAngleDiff(350, 10), -20);
    EXPECT_DOUBLE_EQ(app::smallestAngleDiff(10, 350), 20);
    EXPECT_DOUBLE_EQ(app::smallestAngleDiff(180, 0), 180);
    const Point r = app::rotatePoint({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-12);
    EXPECT_NEAR(r.y, 1, 1e-12);
    const Point s = app::rotateAboutPoint({12.4, 10}, {10, 10}, 90, true);
    EXPECT_EQ(s.x, 10);
    EXPECT_EQ(s.y, 12);                                                    // 12.4 rounds down
    EXPECT_EQ(app::rotateAboutPoint({10.5, 9.5}, {0, 0}, 0, true).x, 11);  // halves upward
    EXPECT_EQ(app::rotateAboutPoint({10.5, -9.5}, {0, 0}, 0, true).y, -9);
}

class Gesture : public ::testing::Test {
protected:
    explicit Gesture(bool device = true, bool mouseDots = false) {
        apptest::HarnessOptions o;
        o.touch = device;
        o.mouseDots = mouseDots;
        h = std::make_unique<apptest::AppHarness>(o);
        // A plain scene of our own: the pinch target over an empty stage.
        auto& d = h->engine().display;
        group = d.newGroup(nullptr);
        group->x = 240;
        group->y = 180;
        d.newRect(group.get(), 0, 0, 100, 100);
        pinch = std::make_unique<app::PinchZoomRotate>(h->app(), nullptr, group);
    }
    void down(int id, double x, double y) { h->engine().input.touchBegan(id, x, y); }
    void move(int id, double x, double y) { h->engine().input.touchMoved(id, x, y); }
    void up(int id, double x, double y) { h->engine().input.touchEnded(id, x, y); }

    std::unique_ptr<apptest::AppHarness> h;
    eng::GroupPtr group;
    std::unique_ptr<app::PinchZoomRotate> pinch;
};

TEST_F(Gesture, OneFingerDragsWithoutScalingOrTurning) {
    down(1, 250, 190);
    move(1, 270, 160);
    move(1, 300, 150);
    EXPECT_DOUBLE_EQ(group->x, 240 + 50);
    EXPECT_DOUBLE_EQ(group->y, 180 - 40);
    EXPECT_DOUBLE_EQ(group->xScale, 1);
    EXPECT_DOUBLE_EQ(group->rotation, 0);
    up(1, 300, 150);
    EXPECT_TRUE(pinch->dots(group.get()).empty());  // device mode: the dot ends with its touch
}

// The object turns as far as the hand: for two fingers the turn of the line between them,
// whether both turn about their midpoint or one stays still and the other goes round it.
TEST_F(Gesture, TheObjectTurnsAsFarAsTheFingers) {
    struct Case {
        const char* what;
        double degrees;
        bool oneStill;  // finger 1 stays where it landed, finger 2 goes round it
    };
    for (const Case c : {Case{"20 degrees", 20, false}, Case{"40 degrees", 40, false}, Case{"-30 degrees", -30, false},
                         Case{"one finger still, 20", 20, true}, Case{"one finger still, 40", 40, true}}) {
        SCOPED_TRACE(c.what);
        group->rotation = 0;
        group->xScale = group->yScale = 1;
        down(1, 200, 180);
        down(2, 280, 180);
        const Point pivot = c.oneStill ? Point{200, 180} : Point{240, 180};
        constexpr int kSteps = 10;
        for (int step = 1; step <= kSteps; ++step) {
            const double turned = c.degrees * step / kSteps;
            const Point b = app::rotateAboutPoint({280, 180}, pivot, turned, false);
            if (!c.oneStill) {
                const Point a = app::rotateAboutPoint({200, 180}, pivot, turned, false);
                move(1, a.x, a.y);
            }
            move(2, b.x, b.y);
        }
        EXPECT_NEAR(group->rotation, c.degrees, 0.5);
        EXPECT_NEAR(group->xScale, 1, 0.01);
        const Point a = c.oneStill ? Point{200, 180} : app::rotateAboutPoint({200, 180}, pivot, c.degrees, false);
        const Point b = app::rotateAboutPoint({280, 180}, pivot, c.degrees, false);
        up(1, a.x, a.y);
        up(2, b.x, b.y);
    }
}

// Of two fingers, the one held still while the other moves never ends as a tap on what
// lies beneath; alone, a short touch still taps.
TEST_F(Gesture, AFingerOfATwoFingerGestureIsNoTap) {
    int taps = 0;
    auto under = h->engine().display.newRect(nullptr, 240, 180, 400, 300);
    under->onTap = [&taps](const eng::TapEvent&) {
        ++taps;
        return true;
    };
    under->toBack();
    down(1, 200, 180);
    down(2, 280, 180);
    move(2, 300, 180);
    up(1, 200, 180);
    up(2, 300, 180);
    EXPECT_EQ(0, taps) << "the still finger of a pinch";
    down(1, 200, 180);
    down(2, 280, 180);
    up(2, 280, 180);  // both fingers held still: a two-finger touch, no tap either
    up(1, 200, 180);
    EXPECT_EQ(0, taps);
    h->engine().input.touchBegan(3, 40, 40);  // beside the group, alone
    h->engine().input.touchEnded(3, 40, 40);
    EXPECT_EQ(1, taps) << "a touch beside the group still taps";
}

TEST_F(Gesture, SpreadingToTwiceTheDistanceDoublesTheScaleAboutTheMidpoint) {
    down(1, 220, 180);
    down(2, 260, 180);
    const Point under = group->contentToLocal({240, 180});
    for (int step = 1; step <= 10; ++step) {
        move(1, 220 - 2 * step, 180);
        move(2, 260 + 2 * step, 180);
    }
    EXPECT_NEAR(group->xScale, 2, 0.15);
    EXPECT_DOUBLE_EQ(group->xScale, group->yScale);
    const Point now = group->localToContent(under);
    EXPECT_NEAR(now.x, 240, 0.5);
    EXPECT_NEAR(now.y, 180, 0.5);
}

TEST_F(Gesture, PastTheUpperLimitEachMovePullsTheScaleBack) {
    group->xScale = group->yScale = 5.5;
    down(1, 230, 180);
    down(2, 250, 180);
    move(1, 200, 180);  // spreading fingers do not scale at a limit
    EXPECT_NEAR(group->xScale, 5.5 * 0.998, 1e-9);
    move(2, 290, 180);
    EXPECT_NEAR(group->xScale, 5.5 * 0.998 * 0.998, 1e-9);
    EXPECT_DOUBLE_EQ(group->rotation, 0);
}

TEST_F(Gesture, BelowTheLowerLimitEachMovePullsTheScaleUp) {
    group->xScale = group->yScale = 0.2;
    down(1, 235, 180);
    down(2, 245, 180);
    move(1, 236, 180);
    EXPECT_NEAR(group->xScale, 0.2 * 1.002, 1e-12);
}

TEST_F(Gesture, LiftingOneOfThreeFingersLeavesNoJump) {
    down(1, 200, 160);
    down(2, 280, 160);
    down(3, 240, 220);
    move(3, 240, 230);
    const double scale = group->xScale, rotation = group->rotation;
    up(3, 240, 230);
    EXPECT_EQ(pinch->dots(group.get()).size(), 2u);
    // The remaining fingers carry on from where they are: the point under their centre
    // stays under it, and a tiny move changes scale and rotation only a little.
    const Point under = group->contentToLocal({240, 160});
    move(1, 201, 160);
    const Point now = group->localToContent(under);
    EXPECT_NEAR(now.x, 240.5, 0.6);
    EXPECT_NEAR(now.y, 160, 0.6);
    EXPECT_NEAR(group->xScale, scale, 0.02);
    EXPECT_NEAR(group->rotation, rotation, 1.5);
}

TEST_F(Gesture, TwoTouchesAtOnePointKeepAFiniteScale) {
    down(1, 240, 180);
    down(2, 240, 180);
    move(1, 250, 180);
    move(2, 230, 180);
    EXPECT_TRUE(std::isfinite(group->xScale));
    EXPECT_GT(group->xScale, 0);
}

TEST_F(Gesture, TouchRaisesTheObject) {
    auto other = h->engine().display.newRect(nullptr, 0, 0, 10, 10);
    down(1, 240, 180);
    auto& stage = h->engine().display.stage();
    EXPECT_GT(stage.indexOf(group.get()), stage.indexOf(other.get()));
    up(1, 240, 180);
}

/// A desktop mouse: one finger that lifts on release, and the wheel.
class MouseGesture : public Gesture {
protected:
    MouseGesture() : Gesture(false) {}
    void wheel(double x, double y, double dy, bool shift = false) { h->engine().input.wheel(x, y, dy, shift); }
};

TEST_F(MouseGesture, AClickLeavesNoDot) {
    down(0, 250, 190);
    move(0, 270, 190);
    up(0, 270, 190);
    EXPECT_DOUBLE_EQ(group->x, 260);
    EXPECT_TRUE(pinch->dots(group.get()).empty());
    int circles = 0;
    for (const auto& n : h->engine().display.stage().children()) circles += n->type() == eng::NodeType::Circle;
    EXPECT_EQ(0, circles) << "nothing is left on the display";
}

TEST_F(MouseGesture, TheWheelZoomsAndShiftWheelTurnsAboutThePointer) {
    struct Case {
        double dy;
        bool shift;
        double scale, rotation;
    };
    const Point pointer{270, 200};  // off the group's origin, so a pivot there would show
    double scale = 1, rotation = 0;
    for (const Case c : {Case{1, false, 1.1, 0}, Case{2, false, 1.21, 0}, Case{-1, true, 1, 15}, Case{2, true, 1, -30},
                         Case{-3, false, 1 / 1.331, 0}}) {
        const Point under = group->contentToLocal({pointer.x, pointer.y});
        wheel(pointer.x, pointer.y, c.dy, c.shift);
        scale *= c.scale;
        rotation += c.rotation;
        EXPECT_NEAR(group->xScale, scale, 1e-9) << c.dy << (c.shift ? " shift" : "");
        EXPECT_DOUBLE_EQ(group->xScale, group->yScale);
        EXPECT_NEAR(group->rotation, rotation, 1e-9);
        const Point now = group->localToContent(under);
        EXPECT_NEAR(now.x, pointer.x, 1e-6) << "the point under the pointer stays";
        EXPECT_NEAR(now.y, pointer.y, 1e-6);
    }
}

TEST_F(MouseGesture, TheWheelKeepsTheFingersScaleLimits) {
    wheel(240, 180, 100);
    EXPECT_DOUBLE_EQ(group->xScale, app::PinchZoomRotate::kUpperScale);
    wheel(240, 180, -200);
    EXPECT_DOUBLE_EQ(group->xScale, app::PinchZoomRotate::kLowerScale);
    wheel(400, 20, 3);  // beside the group: nothing
    EXPECT_DOUBLE_EQ(group->xScale, app::PinchZoomRotate::kLowerScale);
}

TEST_F(MouseGesture, AFingerHoldingTheObjectOwnsItsGesture) {
    down(0, 240, 180);
    wheel(240, 180, 2);
    EXPECT_DOUBLE_EQ(group->xScale, 1);
    up(0, 240, 180);
    wheel(240, 180, 2);
    EXPECT_NEAR(group->xScale, 1.21, 1e-9);
}

/// A mouse with resting dots: one mouse stands in for several fingers.
class MouseDotGesture : public Gesture {
protected:
    MouseDotGesture() : Gesture(false, true) {}
};

TEST_F(MouseDotGesture, DotsStayAndADoubleTapRemovesOnlyThatDot) {
    down(1, 220, 180);
    up(1, 220, 180);
    down(1, 260, 180);
    up(1, 260, 180);
    auto dots = pinch->dots(group.get());
    ASSERT_EQ(dots.size(), 2u);
    h->engine().input.tap(260, 180, 2);  // on the second dot, which lies on top
    ASSERT_EQ(pinch->dots(group.get()).size(), 1u);
    EXPECT_EQ(pinch->dots(group.get())[0], dots[0]);
    EXPECT_FALSE(group->removed());
    EXPECT_TRUE(dots[1]->circle->removed());
}

TEST_F(MouseDotGesture, ReleaseLetsEveryRestingFingerGo) {
    down(1, 220, 180);
    up(1, 220, 180);
    auto dot = pinch->dots(group.get()).at(0);
    pinch->release(group.get());
    EXPECT_TRUE(pinch->dots(group.get()).empty());
    EXPECT_TRUE(dot->circle->removed());
    down(2, 220, 180);  // the place is free again: a new finger on the group
    EXPECT_EQ(pinch->dots(group.get()).size(), 1u);
}

TEST_F(MouseDotGesture, DraggingOneRestingDotTurnsAboutTheOther) {
    down(1, 200, 180);
    up(1, 200, 180);
    down(2, 280, 180);  // lands on nothing but the body: a second dot
    const Point p = app::rotateAboutPoint({280, 180}, {240, 180}, 10, false);
    move(2, p.x, p.y);
    EXPECT_GT(group->rotation, 1);
}

}  // namespace
