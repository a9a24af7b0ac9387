/*
 * Builds small display trees and checks geometry, ownership, drawing order, sprite timing and
 * screen fitting against numbers worked out by hand. Points and bounds pass from a node through
 * its ancestors into content coordinates, y pointing down. Groups share ownership of their
 * children, while a child only points back at its parent, so the tests watch what happens to both
 * sides when nodes move, are detached or are removed. Removal is final and ends a node's life
 * token even while someone still holds the node; detaching leaves it usable. Sprites keep no time
 * themselves and are asked for the frame at a given moment.
 */
#include <gtest/gtest.h>
#include "case_name.h"

#include <memory>

#include "engine/display/display.h"

using namespace eng;

namespace {

// The ASSERT leaves this helper only, not the calling test; it keeps the numbers of empty bounds
// from being compared. The small tolerance absorbs rounding from the rotations.
void expectBounds(const Bounds& b, double xMin, double yMin, double xMax, double yMax) {
    ASSERT_FALSE(b.empty);
    EXPECT_NEAR(b.xMin, xMin, 1e-9);
    EXPECT_NEAR(b.yMin, yMin, 1e-9);
    EXPECT_NEAR(b.xMax, xMax, 1e-9);
    EXPECT_NEAR(b.yMax, yMax, 1e-9);
}

// Lists the children from back to front, index 0 lowest. The pointers do not own anything, so they
// are good for comparing while the nodes live.
std::vector<Node*> order(const Group& g) {
    std::vector<Node*> out;
    for (const NodePtr& c : g.children()) out.push_back(c.get());
    return out;
}

}  // namespace

// A child at (10, 0) in a group at (100, 50); the point (5, 0) of the child goes through
// the child's scale, its offset, then the group's rotation and offset.
struct TransformCase {
    double groupRotation, childXScale, childYScale, childRotation;
    Point local, expected;
};

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformTest, LocalToContentAndBack) {
    const TransformCase& c = GetParam();
    auto group = std::make_shared<Group>();
    group->x = 100;
    group->y = 50;
    group->rotation = c.groupRotation;
    auto child = std::make_shared<Rect>(4, 4);
    child->x = 10;
    child->xScale = c.childXScale;
    child->yScale = c.childYScale;
    child->rotation = c.childRotation;
    group->insert(child);

    Point p = child->localToContent(c.local);
    EXPECT_NEAR(p.x, c.expected.x, 1e-9);
    EXPECT_NEAR(p.y, c.expected.y, 1e-9);
    // The way back has to undo the same steps in reverse, which works because no case has a scale
    // of zero; a flattened axis could not be inverted.
    Point back = child->contentToLocal(p);
    EXPECT_NEAR(back.x, c.local.x, 1e-9);
    EXPECT_NEAR(back.y, c.local.y, 1e-9);
}

// In the last case (1, 1) is scaled to (2, 1), moved to (12, 1), turned half round to (-12, -1)
// and moved by (100, 50) to (88, 49). Scaling after the offset would give another result.
INSTANTIATE_TEST_SUITE_P(
    Display, TransformTest,
    ::testing::Values(TransformCase{0, 1, 1, 0, {5, 0}, {115, 50}},
                      TransformCase{90, 1, 1, 0, {5, 0}, {100, 65}},  // clockwise: +x turns to +y (down)
                      TransformCase{-90, 1, 1, 0, {5, 0}, {100, 35}},
                      TransformCase{0, -1, 1, 0, {5, 0}, {105, 50}},   // mirrored child
                      TransformCase{90, -1, 1, 0, {5, 0}, {100, 55}},  // mirrored child in a turned group
                      TransformCase{0, 1, -2, 0, {0, 3}, {110, 44}},
                      TransformCase{0, 1, 1, 90, {5, 0}, {110, 55}},  // the child's own rotation
                      TransformCase{180, 2, 1, 0, {1, 1}, {88, 49}}),
    [](const auto& testCase) {
        // GoogleTest needs a distinct name for each case. The point is not part of it, so cases
        // must differ in a turn or a scale.
        const auto& c = testCase.param;
        return test_names::caseName(
            {"GroupTurn" + test_names::number(c.groupRotation),
             "ChildScale" + test_names::number(c.childXScale) + "x" + test_names::number(c.childYScale),
             "ChildTurn" + test_names::number(c.childRotation)});
    });

TEST(DisplayBounds, TurnedScaledAndMirroredObjects) {
    Group stage;
    auto r = std::make_shared<Rect>(20, 10);
    r->x = 50;
    r->y = 50;
    r->rotation = 90;
    stage.insert(r);
    // The 20 by 10 rectangle is centred on (50, 50); a quarter turn makes it 10 wide and 20 high,
    // hence 45 to 55 and 40 to 60.
    expectBounds(r->contentBounds(), 45, 40, 55, 60);
    r->rotation = 0;
    r->xScale = -2;
    // A negative scale swaps left and right, yet xMin must stay the smaller: 20 times 2 is 40
    // wide, so 30 to 70.
    expectBounds(r->contentBounds(), 30, 45, 70, 55);
    r->rotation = 45;
    r->xScale = 1;
    r->width = r->height = 10;
    // Half the diagonal of a 10 by 10 square, about 7.07: turned by 45 degrees, its corners lie
    // straight above, below and beside the centre.
    double h = 5 * std::sqrt(2.0);
    expectBounds(r->contentBounds(), 50 - h, 50 - h, 50 + h, 50 + h);
}

TEST(DisplayBounds, GroupsUniteVisibleChildrenAndContainersAreTheirClip) {
    auto root = std::make_shared<Group>();
    auto g = std::make_shared<Group>();
    g->x = 100;
    g->xScale = 2;
    root->insert(g);
    auto a = std::make_shared<Rect>(10, 10);  // -5..5
    auto b = std::make_shared<Rect>(10, 10);
    b->x = 20;
    b->y = 20;  // 15..25
    auto hidden = std::make_shared<Rect>(10, 10);
    hidden->x = -100;
    hidden->visible = false;
    g->insert(a);
    g->insert(b);
    g->insert(hidden);
    // The two visible children span -5 to 25; doubled and moved by 100 that is 90 to 150 across.
    // Counting the hidden one would pull xMin down to -110.
    expectBounds(g->contentBounds(), 90, -5, 150, 25);
    expectBounds(g->localBounds(), -5, -5, 25, 25);

    auto empty = std::make_shared<Group>();
    root->insert(empty);
    // A group without children has no bounds at all, not a point at its origin.
    EXPECT_TRUE(empty->contentBounds().empty);

    // A container is its clip rectangle, centred on its origin, whatever its children do;
    // its children are placed relative to that centre.
    auto box = std::make_shared<Container>(40, 20);
    box->x = 200;
    box->y = 100;
    root->insert(box);
    auto big = std::make_shared<Rect>(500, 500);
    big->x = 5;
    box->insert(big);
    expectBounds(box->contentBounds(), 180, 90, 220, 110);
    // The child reports its full size, not what the clip leaves: its centre is at 205, so it
    // reaches from -45 to 455.
    expectBounds(big->contentBounds(), -45, -150, 455, 350);
    // ...and inside a group the container still counts as its clip rectangle.
    auto outer = std::make_shared<Group>();
    root->insert(outer);
    // Also takes the box out of root, as a node has one parent at a time.
    outer->insert(box);
    expectBounds(outer->contentBounds(), 180, 90, 220, 110);
}

TEST(DisplayBounds, LineCoversItsPointsAndStroke) {
    Group stage;
    auto l = std::make_shared<Line>();
    l->x = 10;
    l->y = 20;
    l->points = {{0, 0}, {30, -10}, {5, 40}};
    l->strokeWidth = 2;
    stage.insert(l);
    // The points span 10 to 40 across and 10 to 60 down once moved by (10, 20); half the stroke
    // width, 1, is added on each side.
    expectBounds(l->contentBounds(), 9, 9, 41, 61);
}

TEST(DisplayRemoval, RemovedSubtreeIsGoneForGood) {
    auto root = std::make_shared<Group>();
    auto g = std::make_shared<Group>();
    root->insert(g);
    auto child = std::make_shared<Rect>(5, 5);
    g->insert(child);
    int taps = 0;
    child->onTap = [&taps, child](const TapEvent&) { return ++taps > 0; };  // a cycle through the handler
    std::weak_ptr<const void> groupToken = g->lifeToken(), childToken = child->lifeToken();
    std::weak_ptr<Node> watch = child;
    ASSERT_FALSE(childToken.expired());

    g->removeSelf();
    EXPECT_TRUE(g->removed());
    EXPECT_TRUE(child->removed());
    EXPECT_EQ(g->parent(), nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(root->numChildren(), 0u);
    EXPECT_EQ(g->numChildren(), 0u);
    EXPECT_FALSE(child->onTap);
    // This test still holds both nodes, so the tokens end with the removal, not with the memory.
    // Work guarded by a token therefore stops even if a stray pointer keeps the node alive.
    EXPECT_TRUE(groupToken.expired());
    EXPECT_TRUE(childToken.expired());
    // Asking again after removal must not hand out a fresh, living token.
    EXPECT_TRUE(child->lifeToken().expired());
    EXPECT_FALSE(child->isShown());

    g->removeSelf();  // twice is harmless
    child->removeSelf();
    root->insert(child);  // a removed object never comes back
    EXPECT_EQ(root->numChildren(), 0u);

    child.reset();  // the handler's cycle was broken: the memory goes
    // Also shows that neither root nor g kept a reference: the refused insert left nothing behind.
    EXPECT_TRUE(watch.expired());
}

TEST(DisplayRemoval, DetachAndReparentKeepTheObjectAlive) {
    auto a = std::make_shared<Group>(), b = std::make_shared<Group>();
    auto r = std::make_shared<Rect>(5, 5);
    a->insert(r);
    auto token = r->lifeToken();
    b->insert(r);  // re-parents
    EXPECT_EQ(r->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 0u);
    EXPECT_EQ(b->indexOf(r.get()), 0);
    EXPECT_EQ(a->indexOf(r.get()), -1);
    // Detaching hands the ownership back to the caller. Unlike removeSelf it leaves the token
    // alive, so the node can be inserted again.
    NodePtr same = b->detach(r.get());
    EXPECT_EQ(same, r);
    EXPECT_FALSE(r->removed());
    EXPECT_FALSE(token.expired());
    EXPECT_EQ(b->detach(r.get()), nullptr);

    // An object cannot become its own ancestor.
    a->insert(b);
    // Here a already holds b, so this insert must be refused: the two would own each other and
    // never be freed, and a walk up the parents would not end.
    b->insert(a);
    EXPECT_EQ(b->parent(), a.get());
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayRemoval, ChildOutlivingItsGroupIsParentless) {
    auto r = std::make_shared<Rect>(5, 5);
    {
        auto g = std::make_shared<Group>();
        g->insert(r);
    }
    // The child outlives the group through its own pointer here, so the dying group has to clear
    // the parent link or it would dangle.
    EXPECT_EQ(r->parent(), nullptr);
    r->removeSelf();
    EXPECT_TRUE(r->removed());
}

TEST(DisplayOrder, InsertAtAndFrontBack) {
    Group g;
    auto a = std::make_shared<Rect>(1, 1), b = std::make_shared<Rect>(1, 1), c = std::make_shared<Rect>(1, 1);
    g.insert(a);
    g.insert(b);
    g.insert(c);
    EXPECT_EQ(order(g), (std::vector<Node*>{a.get(), b.get(), c.get()}));
    c->toBack();
    EXPECT_EQ(order(g), (std::vector<Node*>{c.get(), a.get(), b.get()}));
    a->toFront();
    EXPECT_EQ(order(g), (std::vector<Node*>{c.get(), b.get(), a.get()}));
    g.insertAt(1, a);  // moving within the same group
    EXPECT_EQ(order(g), (std::vector<Node*>{c.get(), a.get(), b.get()}));
    auto d = std::make_shared<Rect>(1, 1);
    g.insertAt(99, d);  // clamped to the top
    EXPECT_EQ(g.indexOf(d.get()), 3);
    g.insert(b);  // inserting again moves to the top
    EXPECT_EQ(order(g), (std::vector<Node*>{c.get(), a.get(), d.get(), b.get()}));
}

TEST(DisplayOrder, AChildKeptOnTopStaysAboveInsertsAndRaises) {
    Group g;
    auto a = std::make_shared<Rect>(1, 1), top = std::make_shared<Rect>(1, 1), b = std::make_shared<Rect>(1, 1);
    g.insert(a);
    g.insert(top);
    g.keepOnTop(top);
    // A plain insert goes right beneath the kept child instead of to the end of the list.
    g.insert(b);
    EXPECT_EQ(order(g), (std::vector<Node*>{a.get(), b.get(), top.get()}));
    a->toFront();
    EXPECT_EQ(order(g), (std::vector<Node*>{b.get(), a.get(), top.get()}));
    g.insert(b);  // already a child: moves up, still beneath
    EXPECT_EQ(order(g), (std::vector<Node*>{a.get(), b.get(), top.get()}));
    top->toBack();
    top->toFront();  // the kept child itself goes to the very top
    EXPECT_EQ(order(g), (std::vector<Node*>{a.get(), b.get(), top.get()}));
    // Index 3 is past the kept child, so the new node lands above it and top stays at 2; insertAt
    // does not apply the keep-on-top rule.
    g.insertAt(3, std::make_shared<Rect>(1, 1));  // an explicit place is kept
    EXPECT_EQ(g.indexOf(top.get()), 2);
    g.child(3)->removeSelf();

    top->removeSelf();  // gone: inserts go to the top again
    auto c = std::make_shared<Rect>(1, 1);
    g.insert(c);
    EXPECT_EQ(order(g), (std::vector<Node*>{a.get(), b.get(), c.get()}));
    g.insert(top);  // a removed object never comes back
    EXPECT_EQ(g.numChildren(), 3u);
}
TEST(DisplayAlpha, WorldAlphaAndShownFollowAncestors) {
    auto root = std::make_shared<Group>();
    auto g = std::make_shared<Group>();
    root->insert(g);
    auto r = std::make_shared<Rect>(1, 1);
    g->insert(r);
    g->alpha = 0.5;
    r->alpha = 0.4;
    // Alphas multiply up the tree: 0.4 times 0.5 times the root's 1.
    EXPECT_NEAR(r->worldAlpha(), 0.2, 1e-12);
    EXPECT_TRUE(r->isShown());
    g->visible = false;
    EXPECT_FALSE(r->isShown());
    g->visible = true;
    // An ancestor with alpha 0 hides the node just as an invisible one does, though every visible
    // flag is true.
    root->alpha = 0;
    EXPECT_FALSE(r->isShown());
}

struct SpriteCase {
    double nowMs;
    int loopCount;
    int expectedFrame;
};

class SpriteFrameTest : public ::testing::TestWithParam<SpriteCase> {};

// Four frames (sheet frames 3, 4, 5, 6) in 400 ms, started at 1000 ms: 100 ms a frame.
TEST_P(SpriteFrameTest, FrameFollowsClock) {
    const SpriteCase& c = GetParam();
    Sprite s;
    s.frameCount = 8;
    s.sequences = {{"walk", {3, 4, 5, 6}, 400, c.loopCount}};
    s.setSequence("walk");
    s.play(1000);
    // At 5250, 4250 ms have passed, which is 42 whole frames; 42 mod 4 is 2, so sheet frame 5
    // shows. With two loops, 1800 is exactly the end and holds 6 rather than wrapping to 3. A time
    // before the start gives the first frame.
    EXPECT_EQ(s.frameAt(c.nowMs), c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Display, SpriteFrameTest,
                         ::testing::Values(SpriteCase{1000, 0, 3}, SpriteCase{1099, 0, 3}, SpriteCase{1100, 0, 4},
                                           SpriteCase{1399, 0, 6}, SpriteCase{1400, 0, 3},
                                           SpriteCase{5250, 0, 5},  // endless
                                           SpriteCase{1750, 2, 6}, SpriteCase{1800, 2, 6},
                                           SpriteCase{9000, 2, 6},  // two passes, then the last frame
                                           SpriteCase{500, 0, 3}),
                         [](const auto& testCase) {
                             return test_names::caseName({"At" + test_names::number(testCase.param.nowMs) + "ms",
                                                          std::to_string(testCase.param.loopCount) + "Loops"});
                         });

TEST(DisplaySprite, StoppedShowsTheHeldFrame) {
    Sprite s;
    s.sequences = {{"a", {1, 2}, 200, 0}, {"b", {7, 8, 9}, 300, 0}};
    s.setSequence("b");
    EXPECT_EQ(s.frameAt(5000), 7);
    s.play(0);
    EXPECT_EQ(s.frameAt(150), 8);
    // 250 ms into 100 ms frames is the third one, so 9 is held however far the clock moves on.
    // Choosing another sequence then starts from that one's first frame.
    s.pause(250);
    EXPECT_EQ(s.frameAt(10000), 9);
    s.setSequence("a");
    EXPECT_EQ(s.frameAt(10000), 1);
    s.setSequence("unknown");  // falls back to the first sequence
    EXPECT_EQ(s.frameAt(0), 1);
}

struct LetterboxCase {
    double cw, ch;
    int pl, ps;
    double ppu, actualW, actualH;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, ContentFitsAndIsCentred) {
    const LetterboxCase& c = GetParam();
    ContentMetrics m = letterbox(c.cw, c.ch, c.pl, c.ps);
    // The smaller of the two ratios wins so that all content fits: 1920 / 570 is 3.3684 and 1080 /
    // 320 is 3.375, so the first is used and 1080 / 3.3684 gives a height of 320.6. The tolerances
    // match the rounded table values.
    EXPECT_NEAR(m.pixelsPerUnit, c.ppu, 5e-4);
    EXPECT_NEAR(m.actualWidth, c.actualW, 0.05);
    EXPECT_NEAR(m.actualHeight, c.actualH, 0.05);
    EXPECT_NEAR(m.screenOriginX, (c.cw - m.actualWidth) / 2, 1e-9);
    EXPECT_NEAR(m.screenOriginY, (c.ch - m.actualHeight) / 2, 1e-9);
    // The screen is at least as large as the content, so its origin is zero or negative: 320 units
    // of content on a 360 high screen put the top edge at -20.
    EXPECT_LE(m.screenOriginX, 1e-9);
    EXPECT_LE(m.screenOriginY, 1e-9);
    EXPECT_EQ(m.pixelWidth, c.pl);
    EXPECT_EQ(m.pixelHeight, c.ps);
}

INSTANTIATE_TEST_SUITE_P(Display, LetterboxTest,
                         ::testing::Values(LetterboxCase{480, 360, 2048, 1536, 4.2667, 480, 360},
                                           LetterboxCase{570, 320, 1920, 1080, 3.3684, 570, 320.6},
                                           LetterboxCase{693.33, 320, 2340, 1080, 3.375, 693.3, 320},
                                           LetterboxCase{480, 320, 2048, 1536, 4.2667, 480, 360}),
                         [](const auto& testCase) {
                             const auto& c = testCase.param;
                             return test_names::caseName(
                                 {"Content" + test_names::number(c.cw) + "x" + test_names::number(c.ch),
                                  "Screen" + std::to_string(c.pl) + "x" + std::to_string(c.ps)});
                         });  // taller screen: bars above and below
