// The mouse as the hosts hand it over: the left button is one finger whose clicks are
// taps in a row, the other buttons never tap, the wheel goes to what lies under the
// pointer, and a right-button drag or a sideways wheel turns.
#include <gtest/gtest.h>

#include "engine/input/mouse.h"
#include "input_test_stage.h"

namespace eng {
namespace {

// Drives a Mouse by hand and watches what reaches the objects on the stage. Left-button input
// arrives as touches and taps, while the wheel and right-button drags arrive as WheelEvents, so
// each test looks at both roads to see that nothing took the wrong one. Time stands still unless a
// test moves the virtual clock.
class MouseTest : public ::testing::Test, public testing::InputStage {
protected:
    // The stage is a base class, so its input is already built when this binds to it.
    Mouse mouse{input};
    std::vector<WheelEvent> wheels;

    RectPtr wheelable(double x, double y, double w, double h) {
        RectPtr r = touchable("target", x, y, w, h);
        // Touches are still recorded by the handler that touchable set; this adds the count of
        // each tap.
        r->onTap = [this](const TapEvent& e) {
            tapCounts.push_back(e.numTaps);
            return true;
        };
        r->onWheel = [this](const WheelEvent& e) {
            wheels.push_back(e);
            return true;
        };
        return r;
    }
    void click(MouseButton b, Point p) {
        mouse.pressed(b, p);
        mouse.released(b, p);
    }
};

TEST_F(MouseTest, LeftClicksAreTapsInARowAndLeaveNoFingerDown) {
    wheelable(240, 160, 200, 200);
    click(MouseButton::Left, {240, 160});
    // 200 ms later and only a couple of units away, the second click continues the row and counts
    // 2. Each click gives a Began and an Ended, hence four touches.
    clock.setFrameTime(200);
    click(MouseButton::Left, {242, 161});
    EXPECT_EQ(tapCounts, (std::vector<int>{1, 2}));
    EXPECT_EQ(input.activeTouches(), 0u);
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].id, Mouse::kFinger);
}

TEST_F(MouseTest, RightAndMiddleClicksAreNeitherTouchesNorTaps) {
    wheelable(240, 160, 200, 200);
    click(MouseButton::Right, {240, 160});
    click(MouseButton::Middle, {240, 160});
    EXPECT_TRUE(touches.empty());
    EXPECT_TRUE(tapCounts.empty());
    EXPECT_TRUE(wheels.empty()) << "a right click without a drag turns nothing";
}

TEST_F(MouseTest, ADragWithTheLeftButtonMovesTheFinger) {
    wheelable(240, 160, 200, 200);
    mouse.moved({200, 150});  // no button: nothing
    mouse.pressed(MouseButton::Left, {200, 150});
    mouse.moved({230, 150});
    mouse.released(MouseButton::Left, {230, 150});
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
}

TEST_F(MouseTest, WheelsGoToThePointerAndSidewaysOnesTurn) {
    wheelable(240, 160, 100, 100);
    struct Case {
        double dx, dy;
        bool shift;
        double wantDy;
        bool wantShift;
    };
    // Vertical wheels keep their amount and shift. Sideways ones move into dy with the sign
    // flipped and shift set: dx 1.5 becomes dy -1.5.
    const Case cases[] = {
        {0, 1, false, 1, false}, {0, -2, true, -2, true}, {1.5, 0, false, -1.5, true}, {-1, 0, false, 1, true}};
    for (const Case& c : cases) {
        wheels.clear();
        // Off the object's middle on purpose, so the event must carry the pointer's own position.
        mouse.wheel({250, 170}, c.dx, c.dy, c.shift);
        ASSERT_EQ(wheels.size(), 1u) << c.dx << " " << c.dy;
        EXPECT_DOUBLE_EQ(wheels[0].dy, c.wantDy);
        EXPECT_EQ(wheels[0].shift, c.wantShift);
        EXPECT_DOUBLE_EQ(wheels[0].x, 250);
        EXPECT_DOUBLE_EQ(wheels[0].y, 170);
    }
    wheels.clear();
    mouse.wheel({20, 20}, 0, 1, false);  // over nothing that listens
    EXPECT_TRUE(wheels.empty());
}

TEST_F(MouseTest, ARightDragTurnsAboutWhereTheButtonWentDown) {
    wheelable(240, 160, 200, 200);
    mouse.pressed(MouseButton::Right, {240, 160});
    mouse.moved({260, 300});  // leaves the object: the turn stays about the press point
    mouse.moved({250, 300});
    mouse.released(MouseButton::Right, {250, 300});
    mouse.moved({400, 300});
    // Each move counts from the one before, not from the press: 240 to 260 is 20 and 260 to 250 is
    // -10. The drop from 160 to 300 adds nothing, nor does the move after the release.
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_DOUBLE_EQ(wheels[0].dy, -20 / Mouse::kTurnUnitsPerNotch) << "rightwards turns clockwise";
    EXPECT_DOUBLE_EQ(wheels[1].dy, 10 / Mouse::kTurnUnitsPerNotch);
    for (const WheelEvent& w : wheels) {
        EXPECT_TRUE(w.shift);
        EXPECT_DOUBLE_EQ(w.x, 240);
        EXPECT_DOUBLE_EQ(w.y, 160);
    }
    EXPECT_TRUE(touches.empty()) << "no finger meanwhile";
}

TEST_F(MouseTest, TheTopmostListenerTakesTheWheelAndMayPassItOn) {
    wheelable(240, 160, 200, 200);
    // Created later, so it lies above the first object and is asked first.
    RectPtr top = display.newRect(nullptr, 240, 160, 50, 50);
    int passed = 0;
    top->onWheel = [&](const WheelEvent&) {
        ++passed;
        return false;
    };
    mouse.wheel({240, 160}, 0, 1, false);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(wheels.size(), 1u) << "unhandled, it reaches the object beneath";
}

}  // namespace
}  // namespace eng
