// Taps made from touches: what counts as a tap and how taps in a row count up.
#include <gtest/gtest.h>

#include "input_test_stage.h"

namespace eng {
namespace {

// Sends touches at chosen times and places and checks which become taps, with what count and on
// which objects. The clock is virtual, so the gaps between touches are exact and nothing waits.
// Finger 1 makes every touch, and the stage records the taps' names and counts.
class InputTapTest : public ::testing::Test, public testing::InputStage {
protected:
    void quickTouch(double atMs, double x, double y) {
        clock.setFrameTime(atMs);
        input.touchBegan(1, x, y);
        input.touchEnded(1, x, y);
    }
};

TEST_F(InputTapTest, TapsInARowCountUpWhenCloseInTimeAndPlace) {
    // Covers 40 to 440 across, so every touch below lands on it and only time and distance decide.
    tappable("target", 240, 160, 400, 300);
    struct Touch {
        double ms, x;
    };
    struct Case {
        const char* what;
        std::vector<Touch> touches;
        std::vector<int> counts;
    };
    // The gap runs from the previous tap, not the first: the triple tap spans 600 ms in steps of
    // 300. A tap that comes too late or too far away starts again at 1.
    const Case cases[] = {
        {"double tap", {{0, 100}, {300, 100}}, {1, 2}},
        {"triple tap, each within 350 ms of the last", {{0, 100}, {300, 105}, {600, 110}}, {1, 2, 3}},
        {"too slow", {{0, 100}, {400, 100}}, {1, 1}},
        {"too far apart", {{0, 100}, {100, 125}}, {1, 1}},
    };
    double base = 0;
    for (const Case& c : cases) {
        taps.clear();
        tapCounts.clear();
        base += 10000;  // cases never run into each other
        for (const Touch& t : c.touches) quickTouch(base + t.ms, t.x, 160);
        EXPECT_EQ(tapCounts, c.counts) << c.what;
    }
}

TEST_F(InputTapTest, OnlyAShortUndraggedTouchIsATap) {
    tappable("target", 240, 160, 400, 300);
    // Lies over the target and sees each touch first, but answers false so that the touch goes on.
    // It reads the two flags by reference, so each case sets them before its touch begins.
    RectPtr grabber = display.newRect(nullptr, 240, 160, 400, 300);
    bool grab = false, grabCountsAsDrag = true;
    grabber->onTouch = [&](const TouchEvent& e) {
        if (grab && e.phase == TouchPhase::Began) input.setFocus(grabber, e.id, grabCountsAsDrag);
        return false;
    };
    struct Case {
        const char* what;
        std::vector<Point> path;
        bool grab, countsAsDrag;
        bool tapped;
    };
    // The whole path matters, not just its ends: a wobble of 8 units still taps, 15 does not, and
    // going 40 away spoils the tap even when the finger ends 1 unit from its start.
    const Case cases[] = {
        {"still", {{100, 100}}, false, true, true},
        {"small wobble", {{100, 100}, {106, 104}, {108, 100}}, false, true, true},
        {"ends too far away", {{100, 100}, {115, 100}}, false, true, false},
        {"wandered off and came back", {{100, 100}, {140, 100}, {101, 100}}, false, true, false},
        {"focused by a drag", {{100, 100}}, true, true, false},
        {"held by a focus that is no drag", {{100, 100}}, true, false, true},
    };
    double ms = 0;
    for (const Case& c : cases) {
        taps.clear();
        grab = c.grab;
        grabCountsAsDrag = c.countsAsDrag;
        clock.setFrameTime(ms += 10000);
        input.touchBegan(1, c.path.front().x, c.path.front().y);
        // The path's first point is sent again as a move, so even the still touch has one, of no
        // distance.
        for (const Point& p : c.path) input.touchMoved(1, p.x, p.y);
        input.touchEnded(1, c.path.back().x, c.path.back().y);
        EXPECT_EQ(taps.size(), c.tapped ? 1u : 0u) << c.what;
    }
    // A cancelled touch is never a tap.
    taps.clear();
    grab = false;
    input.touchBegan(1, 100, 100);
    input.touchCancelled(1);
    EXPECT_TRUE(taps.empty());
}

TEST_F(InputTapTest, TapsPassUnhandledToObjectsBeneathAndSkipHiddenOnes) {
    tappable("bottom", 100, 100, 40, 40);
    tappable("passer", 100, 100, 40, 40, /*handled=*/false);
    tappable("hidden", 100, 100, 40, 40)->visible = false;
    touchable("touch only", 100, 100, 40, 40, /*handled=*/false);
    input.setSynthesizeTaps(false);
    quickTouch(0, 100, 100);
    EXPECT_TRUE(taps.empty()) << "synthesis is off";
    // A direct tap works with synthesis off and carries the count it is given. The later object is
    // asked first, so passer comes before bottom.
    input.tap(100, 100, 2);
    EXPECT_EQ(taps, (std::vector<std::string>{"passer", "bottom"}));
    EXPECT_EQ(tapCounts, (std::vector<int>{2, 2}));
}

}  // namespace
}  // namespace eng
