// Scroll views driven by fingers and by code on a headless engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"

namespace eng {
namespace {

EngineConfig headless() {
    EngineConfig c;
    c.headless = true;
    c.assetsDir = ::testing::TempDir();
    c.documentsDir = ::testing::TempDir();
    return c;
}

// The view spans x 140..340 and y 110..210; its content is a 180 x 400 column whose top
// edge is the content's y = 0, so the vertical range is 100 - 400 = -300 .. 0.
class ScrollViewTest : public ::testing::Test {
protected:
    Engine engine{headless()};
    ScrollViewPtr view;
    RectPtr column;

    ScrollViewPtr make(ScrollViewOptions o = {}) {
        o.x = 240;
        o.y = 160;
        o.width = 200;
        o.height = 100;
        view = newScrollView(engine, nullptr, o);
        column = engine.display.newRect(&view->content(), 90, 200, 180, 400);
        return view;
    }
    /// One finger from `a` to `b` in `steps` frames; `holdMs` still before lifting.
    void drag(Point a, Point b, int steps = 5, double holdMs = 0) {
        engine.input.touchBegan(1, a.x, a.y);
        for (int i = 1; i <= steps; ++i) {
            engine.advance(engine.frameMs());
            engine.input.touchMoved(1, a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
        }
        if (holdMs > 0) engine.advance(holdMs);
        engine.input.touchEnded(1, b.x, b.y);
    }
    double columnTop() const { return column->contentBounds().yMin; }
};

TEST_F(ScrollViewTest, ContentFollowsTheFingerAndGlidesOnAfterAFlick) {
    ScrollViewOptions o;
    o.friction = 0.9;
    make(o);
    EXPECT_DOUBLE_EQ(columnTop(), 110) << "at rest the content starts at the view's top";

    drag({240, 200}, {240, 150}, 5, /*holdMs=*/300);  // held still: nothing thrown
    EXPECT_DOUBLE_EQ(view->contentPosition().y, -50);
    EXPECT_DOUBLE_EQ(columnTop(), 60);
    engine.advance(1000);
    EXPECT_DOUBLE_EQ(view->contentPosition().y, -50);

    drag({240, 200}, {240, 170}, 3);  // a flick of 10 units a frame, released at once
    const double released = view->contentPosition().y;
    EXPECT_DOUBLE_EQ(released, -80);
    engine.advance(100);
    const double soon = view->contentPosition().y;
    engine.advance(3000);
    const double rest = view->contentPosition().y;
    EXPECT_LT(soon, released) << "keeps moving after the finger has gone";
    EXPECT_LT(rest, soon);
    EXPECT_GT(rest, -300);
    engine.advance(1000);
    EXPECT_DOUBLE_EQ(view->contentPosition().y, rest) << "friction brings it to rest";
}

TEST_F(ScrollViewTest, EndsStopOrBounceBack) {
    struct Case {
        bool bounce;
        Point from, to;
        double whileDragged, atRest;
    };
    const Case cases[] = {
        {false, {240, 120}, {240, 200}, 0, 0},         // pulled down past the top
        {false, {240, 200}, {240, -300}, -300, -300},  // pushed up past the bottom
        {true, {240, 120}, {240, 200}, 40, 0},         // 80 past the top: moves 40, springs back
        {true, {240, 200}, {240, -200}, -350, -300},   // 100 past the bottom: moves 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bounce ? "bounce " : "stop ") + std::to_string(c.to.y));
        ScrollViewOptions o;
        o.isBounceEnabled = c.bounce;
        make(o);
        engine.input.touchBegan(1, c.from.x, c.from.y);
        engine.advance(engine.frameMs());
        engine.input.touchMoved(1, c.to.x, c.to.y);
        EXPECT_DOUBLE_EQ(view->contentPosition().y, c.whileDragged);
        engine.advance(500);
        engine.input.touchEnded(1, c.to.x, c.to.y);
        engine.advance(1000);
        EXPECT_DOUBLE_EQ(view->contentPosition().y, c.atRest);
        view->removeSelf();
    }
}

TEST_F(ScrollViewTest, DisabledAxesStayPut) {
    struct Case {
        bool horizontalOff, verticalOff;
        Point expected;
    };
    const Case cases[] = {
        {false, false, {-20, -30}},
        {true, false, {0, -30}},
        {false, true, {-20, 0}},
    };
    for (const Case& c : cases) {
        ScrollViewOptions o;
        o.horizontalScrollDisabled = c.horizontalOff;
        o.verticalScrollDisabled = c.verticalOff;
        o.isBounceEnabled = false;
        make(o);
        view->setScrollWidth(400);  // wider than the view: horizontal range -200 .. 0
        drag({240, 160}, {220, 130}, 4, 300);
        EXPECT_DOUBLE_EQ(view->contentPosition().x, c.expected.x);
        EXPECT_DOUBLE_EQ(view->contentPosition().y, c.expected.y);
        view->removeSelf();
    }
}

TEST_F(ScrollViewTest, ChildThatTakesTheTouchKeepsTheViewStill) {
    make();
    RectPtr item = engine.display.newRect(&view->content(), 90, 50, 40, 40);  // at 240, 160
    int itemTouches = 0;
    item->onTouch = [&](const TouchEvent&) { return ++itemTouches, true; };
    drag({240, 160}, {240, 100}, 4, 300);
    EXPECT_EQ(view->contentPosition().y, 0);
    EXPECT_GT(itemTouches, 0);

    // A child that only listens for taps lets the view scroll, and still gets short touches.
    item->onTouch = nullptr;
    int taps = 0;
    item->onTap = [&](const TapEvent&) { return ++taps, true; };
    engine.input.touchBegan(1, 240, 160);
    engine.input.touchEnded(1, 242, 161);
    EXPECT_EQ(taps, 1) << "the view holds the finger without making it a drag";
    engine.advance(1000);  // the small wobble of that touch springs back
    drag({240, 160}, {240, 100}, 4, 300);
    EXPECT_EQ(view->contentPosition().y, -60);
    EXPECT_EQ(taps, 1);
}

TEST_F(ScrollViewTest, TransparentBackgroundSwallowsTouchesButNotTaps) {
    int beneathTouches = 0, beneathTaps = 0;
    RectPtr beneath = engine.display.newRect(nullptr, 240, 160, 480, 320);
    beneath->onTouch = [&](const TouchEvent&) { return ++beneathTouches, true; };
    beneath->onTap = [&](const TapEvent&) { return ++beneathTaps, true; };
    ScrollViewOptions o;
    o.backgroundColor = {1, 1, 1, 0};
    make(o);
    engine.input.touchBegan(1, 150, 200);  // inside the view, on no content
    engine.input.touchEnded(1, 150, 200);
    EXPECT_EQ(beneathTouches, 0);
    EXPECT_EQ(beneathTaps, 1);
    engine.input.touchBegan(1, 100, 200);  // outside the view
    EXPECT_EQ(beneathTouches, 1);
}

TEST_F(ScrollViewTest, RangeFollowsContentPaddingAndScrollSize) {
    ScrollViewOptions o;
    o.topPadding = 5;
    o.bottomPadding = 10;
    o.leftPadding = 7;
    make(o);
    EXPECT_DOUBLE_EQ(columnTop(), 115) << "the top padding lies above the content";
    EXPECT_DOUBLE_EQ(column->contentBounds().xMin, 147);
    EXPECT_DOUBLE_EQ(view->scrollHeight(), 400);

    struct Case {
        double scrollHeight, request, expected;
    };
    const Case cases[] = {
        {0, -1000, -315},                                      // 100 - (400 + 5 + 10)
        {0, 50, 0},       {0, -120, -120}, {150, -1000, -65},  // 100 - (150 + 5 + 10)
        {60, -10, 0},                                          // shorter than the view: nothing to scroll
    };
    for (const Case& c : cases) {
        view->setScrollHeight(c.scrollHeight);
        view->scrollToPosition(std::nullopt, c.request, 0);
        EXPECT_DOUBLE_EQ(view->contentPosition().y, c.expected) << c.scrollHeight << " " << c.request;
        EXPECT_DOUBLE_EQ(columnTop(), 115 + c.expected);
    }
    EXPECT_DOUBLE_EQ(view->scrollHeight(), 60);
}

TEST_F(ScrollViewTest, AnimatedScrollArrivesAndReportsOnce) {
    make();
    int done = 0;
    view->scrollToPosition(std::nullopt, -200, 400, [&] { ++done; });
    engine.advance(200);
    const double midway = view->contentPosition().y;
    EXPECT_LT(midway, 0);
    EXPECT_GT(midway, -200);
    EXPECT_EQ(done, 0);
    engine.advance(250);
    EXPECT_DOUBLE_EQ(view->contentPosition().y, -200);
    EXPECT_EQ(done, 1);
    engine.advance(500);
    EXPECT_EQ(done, 1);

    // A completion that removes its own view, and a view removed while gliding.
    view->scrollToPosition(std::nullopt, 0, 100, [this] { view->removeSelf(); });
    engine.advance(200);
    EXPECT_TRUE(view->removed());
    make();
    drag({240, 200}, {240, 150}, 2);
    view->removeSelf();
    view.reset();
    column.reset();
    engine.advance(500);
}

TEST_F(ScrollViewTest, TheWheelScrollsNotchByNotchWithinTheRange) {
    ScrollViewOptions o;
    o.horizontalScrollDisabled = true;
    make(o);
    struct Step {
        double dy;
        double y;
    };
    // Each notch from where the last was heading, even before it has arrived.
    const Step steps[] = {{-1, -40}, {-2, -120}, {-10, -300}, {3, -180}, {20, 0}};
    for (const Step& s : steps) {
        engine.input.wheel(240, 160, s.dy, false);
        engine.input.wheel(240, 160, 0, false);  // no notch, no change
        engine.advance(200);
        EXPECT_DOUBLE_EQ(view->contentPosition().y, s.y) << s.dy;
    }
    engine.input.wheel(240, 160, -1, false);
    engine.input.wheel(240, 160, -1, false);
    engine.advance(200);
    EXPECT_DOUBLE_EQ(view->contentPosition().y, -80) << "two quick notches add up";
    engine.input.wheel(400, 160, -1, false);  // beside the view
    engine.advance(200);
    EXPECT_DOUBLE_EQ(view->contentPosition().y, -80);
}

TEST_F(ScrollViewTest, AHorizontalViewScrollsSidewaysWithTheWheel) {
    ScrollViewOptions o;
    o.verticalScrollDisabled = true;
    make(o);
    column->width = 500;  // content 500 wide in a 200-wide view: -300 .. 0
    column->x = 250;
    engine.input.wheel(240, 160, -2, false);
    engine.advance(200);
    EXPECT_DOUBLE_EQ(view->contentPosition().x, -80);
    EXPECT_DOUBLE_EQ(view->contentPosition().y, 0);
}

}  // namespace
}  // namespace eng
