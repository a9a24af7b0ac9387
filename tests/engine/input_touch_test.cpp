// Touch delivery: hit testing, propagation, focus and multitouch.
#include <gtest/gtest.h>

#include "input_test_stage.h"

namespace eng {
namespace {

using Names = std::vector<std::string>;

// Sends touches to overlapping objects and compares who received them, in order, with what the
// layout should give. Objects made later lie on top, and a handler that answers false lets the
// event go on to what lies beneath. A focus overrides this search for its finger until the touch
// ends or the object can no longer be reached.
class InputTouchTest : public ::testing::Test, public testing::InputStage {};

TEST_F(InputTouchTest, TouchSkipsUnreachableObjectsAndPassesUnhandledEventsOn) {
    touchable("background", 240, 160, 480, 320);
    touchable("passer", 100, 100, 40, 40, /*handled=*/false);
    touchable("hidden", 200, 100, 40, 40)->visible = false;
    touchable("transparent", 200, 200, 40, 40)->alpha = 0;
    // The children are themselves visible and opaque; only their parents' state puts them out of
    // reach.
    GroupPtr faded = display.newGroup(nullptr);
    faded->alpha = 0;
    touchable("in faded group", 300, 100, 40, 40, true, faded.get());
    GroupPtr hiddenGroup = display.newGroup(nullptr);
    hiddenGroup->visible = false;
    touchable("in hidden group", 300, 200, 40, 40, true, hiddenGroup.get());
    auto clip = display.newContainer(nullptr, 40, 40);
    clip->x = 100;
    clip->y = 250;
    touchable("clipped", 0, 0, 200, 20, true, clip.get());  // reaches x 0..200, shows 80..120
    auto removed = touchable("removed", 400, 100, 40, 40);
    // The local pointer still keeps the object alive, so it is missed because it left the display,
    // not because it was destroyed.
    removed->removeSelf();

    struct Case {
        double x, y;
        Names receivers;
    };
    const Case cases[] = {
        {100, 100, {"passer", "background"}}, {200, 100, {"background"}}, {200, 200, {"background"}},
        {300, 100, {"background"}},           {300, 200, {"background"}}, {110, 250, {"clipped"}},
        {150, 250, {"background"}},  // inside the child, outside its container
        {400, 100, {"background"}},
    };
    for (const Case& c : cases) {
        touches.clear();
        input.touchBegan(1, c.x, c.y);
        input.touchEnded(1, c.x, c.y);
        // At (100, 100) this makes passer, background, passer, background: the whole chain is
        // walked for each phase.
        Names expected = c.receivers;  // began, then ended
        expected.insert(expected.end(), c.receivers.begin(), c.receivers.end());
        EXPECT_EQ(receivers(), expected) << "at " << c.x << "," << c.y;
    }
}

// A small object is hit in a square of the input's smallest side about its middle, or of
// its own; its margins move the area's sides (out, or in) first; a large one keeps its
// bounds; nothing is hit beyond a clipping container.
TEST_F(InputTouchTest, SmallObjectsAreHitInALargerSquare) {
    // Reaches 15 units each way from the middle, so the 10 by 10 object at 100 is hit from 85 to
    // 115.
    input.setMinHitSide(30);
    touchable("small", 100, 100, 10, 10);
    touchable("large", 300, 100, 60, 60);
    // Its own side wins over the input's: 25 units each way, so 124 hits and 126 misses.
    touchable("own side", 100, 200, 10, 10)->minHitSide = 50;
    // A negative side turns the growth off. Its bounds end at 305, so 306 misses, though the
    // input's 30 would have reached 315.
    touchable("own bounds", 300, 200, 10, 10)->minHitSide = -1;
    auto corner = touchable("to the corner", 400, 280, 10, 10);
    corner->hitMargins = {0, 0, 20, 20};  // 395..425 by 275..305, already 30 wide
    corner->minHitSide = -1;
    // Inset to 20 × 20, then grown back to the smallest side, 30.
    touchable("inset", 200, 280, 40, 40)->hitMargins = {-10, -10, -10, -10};
    // Shows 30 to 50 across. The child inside grows to 25 to 55, so 48 hits beyond its own edge at
    // 45, while 52 is cut off by the container.
    auto clip = display.newContainer(nullptr, 20, 20);
    clip->x = 40;
    clip->y = 300;
    touchable("clipped", 0, 0, 10, 10, true, clip.get());
    struct Case {
        double x, y;
        Names receivers;
    };
    // The pairs straddle each edge by one or two units. The inset object ends at 185 to 215, so
    // 183 misses although it lies within the drawn 180 to 220. There is no background here, so a
    // miss leaves the list empty.
    const Case cases[] = {
        {114, 100, {"small"}},
        {116, 100, {}},
        {100, 86, {"small"}},
        {329, 100, {"large"}},
        {331, 100, {}},
        {124, 200, {"own side"}},
        {126, 200, {}},
        {306, 200, {}},
        {420, 300, {"to the corner"}},
        {396, 276, {"to the corner"}},
        {394, 280, {}},
        {183, 280, {}},
        {205, 285, {"inset"}},
        {52, 300, {}},
        {48, 300, {"clipped"}},
    };
    for (const Case& c : cases) {
        touches.clear();
        input.touchBegan(1, c.x, c.y);
        input.touchEnded(1, c.x, c.y);
        Names expected = c.receivers;
        expected.insert(expected.end(), c.receivers.begin(), c.receivers.end());
        EXPECT_EQ(receivers(), expected) << "at " << c.x << "," << c.y;
    }
}

TEST_F(InputTouchTest, HitListPutsChildrenAboveParentsAndLaterSiblingsOnTop) {
    GroupPtr panel = display.newGroup(nullptr);
    panel->onTouch = [](const TouchEvent&) { return false; };
    panel->id = "panel";
    touchable("lower", 100, 100, 40, 40, true, panel.get());
    touchable("upper", 110, 100, 40, 40, true, panel.get());
    touchable("above panel", 105, 100, 10, 10);
    touchable("elsewhere", 300, 300, 10, 10);  // not under the point

    Names ids;
    // The point lies inside all three rectangles: 80 to 120, 90 to 130 and 100 to 110. The panel
    // comes after its own children but would come before anything under it.
    for (const NodePtr& n : input.hitList({105, 100})) ids.push_back(n->id);
    EXPECT_EQ(ids, (Names{"above panel", "upper", "lower", "panel"}));
    // The group is hit through the union of its children only.
    ids.clear();
    // The panel's children together cover 80 to 130, so 200 is outside it.
    for (const NodePtr& n : input.hitList({200, 100})) ids.push_back(n->id);
    EXPECT_TRUE(ids.empty());
}

TEST_F(InputTouchTest, HandlerRemovingItselfStillLetsTheEventPassOn) {
    touchable("beneath", 100, 100, 40, 40);
    RectPtr top = display.newRect(nullptr, 100, 100, 40, 40);
    // A plain pointer, because a shared one held by the object's own handler would keep the object
    // alive for good.
    Rect* raw = top.get();
    // Removal drops the running handler; its captures must stay valid until it returns.
    top->onTouch = [this, raw, who = std::string("top, removed while handling")](const TouchEvent& e) {
        raw->removeSelf();
        // Reads the captures after the removal, which is the moment a destroyed handler would
        // show.
        touches.push_back({who, e.phase, e.id, e.isFocused});
        return false;
    };
    top.reset();  // only the stage holds it now
    input.touchBegan(1, 100, 100);
    EXPECT_EQ(receivers(), (Names{"top, removed while handling", "beneath"}));
}

TEST_F(InputTouchTest, EachFingerReachesOnlyItsFocusedObject) {
    auto grab = [this](const RectPtr& r) {
        // Weak for the same reason: the object owns this handler, and a shared pointer in it would
        // form a cycle.
        std::weak_ptr<Rect> self = r;
        // Taken before the handler is replaced, so the new one can focus first and then pass the
        // event to the recorder.
        auto record = r->onTouch;
        r->onTouch = [this, self, record](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) input.setFocus(self.lock(), e.id);
            return record(e);
        };
    };
    RectPtr left = touchable("left", 100, 100, 60, 60);
    RectPtr right = touchable("right", 300, 100, 60, 60);
    grab(left);
    grab(right);

    input.touchBegan(1, 100, 100);
    input.touchBegan(2, 300, 100);
    // The fingers swap places, so delivery by position would give each event to the wrong object.
    input.touchMoved(1, 300, 100);  // finger 1 over the right object
    input.touchMoved(2, 100, 100);  // finger 2 over the left one
    input.touchEnded(1, 300, 100);
    input.touchMoved(2, 10, 10);  // far from both
    input.touchCancelled(2);

    struct Want {
        const char* who;
        TouchPhase phase;
        int id;
        bool focused;
    };
    // Both Began events say unfocused although the focus is set before they are recorded: the
    // event keeps the state it was sent with.
    const Want want[] = {
        {"left", TouchPhase::Began, 1, false},     {"right", TouchPhase::Began, 2, false},
        {"left", TouchPhase::Moved, 1, true},      {"right", TouchPhase::Moved, 2, true},
        {"left", TouchPhase::Ended, 1, true},      {"right", TouchPhase::Moved, 2, true},
        {"right", TouchPhase::Cancelled, 2, true},
    };
    // Must stop the test on a mismatch, as the loop uses the same index for both lists.
    ASSERT_EQ(touches.size(), std::size(want));
    for (size_t i = 0; i < touches.size(); ++i) {
        EXPECT_EQ(touches[i].who, want[i].who) << "event " << i;
        EXPECT_EQ(touches[i].phase, want[i].phase) << "event " << i;
        EXPECT_EQ(touches[i].id, want[i].id) << "event " << i;
        EXPECT_EQ(touches[i].isFocused, want[i].focused) << "event " << i;
    }
    EXPECT_EQ(input.activeTouches(), 0u);
    EXPECT_EQ(input.focus(1), nullptr) << "the focus ends with its touch";

    touches.clear();
    // Finger 1 was focused on the left object before; a leftover focus would send this touch there
    // instead of to the right one.
    input.touchBegan(1, 300, 100);  // a new touch with the same id is hit-tested afresh
    EXPECT_EQ(receivers(), (Names{"right"}));
}

TEST_F(InputTouchTest, FocusOnRemovedOrHiddenObjectIsReleased) {
    touchable("background", 240, 160, 480, 320);
    for (bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "removed" : "hidden");
        RectPtr item = display.newRect(nullptr, 100, 100, 40, 40);
        // Takes the touch without recording it, so the background misses the Began and appears
        // only once the focus is gone.
        item->onTouch = [](const TouchEvent&) { return true; };
        input.touchBegan(1, 100, 100);
        input.setFocus(item, 1);
        ASSERT_EQ(input.focus(1), item);
        if (remove)
            item->removeSelf();
        else
            item->visible = false;
        touches.clear();
        // The move that finds the focused object gone is not lost: it is hit-tested and reaches
        // the background, and the focus reads empty afterwards.
        input.touchMoved(1, 120, 100);
        EXPECT_EQ(receivers(), (Names{"background"}));
        EXPECT_FALSE(input.focus(1));
        input.touchEnded(1, 120, 100);
        // Clears away the hidden item too, which removal did not do in its round.
        item->removeSelf();
    }
}

TEST_F(InputTouchTest, WithoutMultitouchOnlyTheFirstFingerCounts) {
    touchable("a", 100, 100, 40, 40);
    touchable("b", 300, 100, 40, 40);
    input.setMultitouch(false);
    input.touchBegan(1, 100, 100);
    // All three events of the second finger are dropped: they reach no object and leave the count
    // of active touches at 1.
    input.touchBegan(2, 300, 100);
    input.touchMoved(2, 310, 100);
    input.touchEnded(2, 310, 100);
    EXPECT_EQ(input.activeTouches(), 1u);
    input.touchEnded(1, 100, 100);
    input.touchBegan(2, 300, 100);  // once the first finger is up, another may go down
    EXPECT_EQ(receivers(), (Names{"a", "a", "b"}));

    input.setMultitouch(true);
    // Finger 2 is still down from above, so this one makes two.
    input.touchBegan(3, 100, 100);
    EXPECT_EQ(input.activeTouches(), 2u);
}

}  // namespace
}  // namespace eng
