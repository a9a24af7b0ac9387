// Fingers on the staging phase through the real screen: the snapshot's group and free
// stickers move, zoom and turn; a touched object rises under the toolbar; no finger takes
// the snapshot while it flies home; with resting mouse dots, dots stay and a double tap
// removes one.
#include <cmath>
#include <string>

#include "app/gestures/geometry.h"
#include "staging_support.h"

using namespace staging_test;
using dressup_test::centreOf;
using dressup_test::kMermaid2;

namespace {

/// The mermaid staged, fingers as on a device unless told otherwise.
struct Staged : Stage {
    explicit Staged(bool device = true, bool mouseDots = false) : Stage(kMermaid2, options(device, mouseDots)) {
        finish();
    }
    static apptest::HarnessOptions options(bool device, bool mouseDots) {
        apptest::HarnessOptions o;
        o.touch = device;
        o.mouseDots = mouseDots;
        return o;
    }
    const app::PinchZoomRotate& pinch() const { return state().pinch(); }
    /// A point on the snapshot, clear of the toolbar and the other stickers.
    eng::Point onSnapshot() const { return centreOf(snapshot()); }
    eng::GroupPtr addSticker() {
        EXPECT_EQ(0, run("tap #freundinnen_button\nwait 600"));
        EXPECT_EQ(0,
                  run("tap " + dressup_test::at(centreOf(state().shelf().shelf()->content().child(0))) + "\nwait 50"));
        return eng::as<eng::Group>(h->findAll("additional_item_group").back());
    }
};

std::string finger(const char* phase, int id, app::Point p) {
    return std::string(phase) + " " + std::to_string(id) + " " + dressup_test::at(p) + "\n";
}

TEST(StagingGestures, OneFingerDragsTheSnapshotsGroup) {
    Staged st;
    ASSERT_TRUE(st.snapshot());
    const eng::Point p = st.onSnapshot();
    ASSERT_EQ(0, st.run(finger("down", 1, p) + finger("move", 1, {p.x + 20, p.y - 10}) +
                        finger("move", 1, {p.x + 40, p.y - 30}) + finger("up", 1, {p.x + 40, p.y - 30})));
    const auto& g = st.group();
    EXPECT_NEAR(40, g->x, 1e-9);
    EXPECT_NEAR(-30, g->y, 1e-9);
    EXPECT_DOUBLE_EQ(1, g->xScale);
    EXPECT_DOUBLE_EQ(0, g->rotation);
    EXPECT_TRUE(st.pinch().dots(g.get()).empty()) << "on a device a dot ends with its finger";
}

TEST(StagingGestures, TwoFingersTurnAndZoomTheSnapshotAboutTheirMidpoint) {
    Staged st;
    ASSERT_TRUE(st.snapshot());
    const app::Point mid = st.onSnapshot();
    const app::Point a0{mid.x - 20, mid.y}, b0{mid.x + 20, mid.y};
    const auto& g = st.group();
    const app::Point under = g->contentToLocal(mid);
    std::string script = finger("down", 1, a0) + finger("down", 2, b0);
    for (int step = 1; step <= 10; ++step) {  // both fingers turn 10° and spread to twice apart
        const double k = 1 + step / 10.0;
        const app::Point a = app::rotateAboutPoint({mid.x - 20 * k, mid.y}, mid, step, false);
        const app::Point b = app::rotateAboutPoint({mid.x + 20 * k, mid.y}, mid, step, false);
        script += finger("move", 1, a) + finger("move", 2, b);
    }
    ASSERT_EQ(0, st.run(script));
    EXPECT_NEAR(10, g->rotation, 0.5) << "as far as the fingers turned";
    EXPECT_NEAR(2, g->xScale, 0.15);
    EXPECT_DOUBLE_EQ(g->xScale, g->yScale);
    const eng::Point now = g->localToContent(under);
    EXPECT_NEAR(mid.x, now.x, 1);
    EXPECT_NEAR(mid.y, now.y, 1);
}

TEST(StagingGestures, AStillFingerInAPinchLeavesTheToolbarAsItIs) {
    Staged st;
    ASSERT_TRUE(st.snapshot());
    const auto& toolbar = st.screen->toolbar()->group();
    ASSERT_TRUE(toolbar->visible);
    const double alpha = toolbar->alpha;
    // Both fingers on the snapshot: one held still, the other zooming away from it.
    const app::Point mid = st.onSnapshot();
    const app::Point still{mid.x - 15, mid.y}, start{mid.x + 15, mid.y};
    std::string script = finger("down", 1, still) + finger("down", 2, start);
    for (int step = 1; step <= 5; ++step) script += finger("move", 2, {start.x + 4 * step, start.y + step});
    script += finger("up", 2, {start.x + 20, start.y + 5}) + finger("up", 1, still) + "wait 600\n";
    ASSERT_EQ(0, st.run(script));
    EXPECT_TRUE(toolbar->visible);
    EXPECT_DOUBLE_EQ(alpha, toolbar->alpha);
    EXPECT_GT(st.group()->xScale, 1) << "the pinch zoomed";
    // A lone short touch on the scene still toggles the toolbar, as before.
    const app::Point free{st.h->app().cWidth() - 30, st.h->app().centerY()};
    ASSERT_EQ(0, st.run(finger("down", 3, free) + finger("up", 3, free) + "wait 600"));
    EXPECT_TRUE(!toolbar->visible || toolbar->alpha < alpha);
}

TEST(StagingGestures, ATouchedObjectRisesUnderTheToolbar) {
    Staged st;
    ASSERT_TRUE(st.snapshot());
    const auto sticker = st.addSticker();
    ASSERT_TRUE(sticker);
    auto& view = st.screen->view();
    const auto& toolbar = st.screen->toolbar()->group();
    ASSERT_GT(view.indexOf(sticker.get()), view.indexOf(st.group().get()));

    // The sticker over the snapshot's left edge: a touch on the snapshot's middle misses
    // the sticker, one on the sticker's left part misses the snapshot.
    const eng::Bounds snap = st.snapshot()->contentBounds();
    const eng::Point c = centreOf(sticker), mid = st.onSnapshot();
    sticker->x += snap.xMin - c.x;
    sticker->y += mid.y - c.y;
    ASSERT_EQ(0, st.run(finger("down", 1, mid) + finger("up", 1, mid)));
    EXPECT_GT(view.indexOf(st.group().get()), view.indexOf(sticker.get()));
    EXPECT_EQ(view.children().back(), toolbar);

    // A free sticker takes fingers the same way, and rises again.
    const eng::Bounds box = sticker->contentBounds();
    const app::Point s{box.xMin + box.width() / 4, mid.y};
    ASSERT_LT(s.x, snap.xMin);
    const eng::Point before = centreOf(sticker);
    ASSERT_EQ(0, st.run(finger("down", 1, s) + finger("move", 1, {s.x - 25, s.y + 5}) +
                        finger("up", 1, {s.x - 25, s.y + 5})));
    EXPECT_GT(view.indexOf(sticker.get()), view.indexOf(st.group().get()));
    EXPECT_EQ(view.children().back(), toolbar);
    EXPECT_NEAR(before.x - 25, centreOf(sticker).x, 1e-6);
    EXPECT_NEAR(before.y + 5, centreOf(sticker).y, 1e-6);
}

TEST(StagingGestures, NoFingerTakesTheSnapshotWhileItFliesHome) {
    Staged st;
    ASSERT_TRUE(st.snapshot());
    ASSERT_EQ(0, st.run("tap #open_menu_button"));
    const double t0 = st.now();
    st.waitUntil(t0 + 400);  // the group is home, the snapshot on its way to the frame
    const app::Point p = st.onSnapshot();
    ASSERT_EQ(0, st.run(finger("down", 1, p) + finger("move", 1, {p.x + 30, p.y + 30})));
    EXPECT_TRUE(st.pinch().dots(st.group().get()).empty());
    EXPECT_EQ(0, st.group()->x);
    EXPECT_EQ(0, st.group()->y);
    ASSERT_EQ(0, st.run(finger("up", 1, {p.x + 30, p.y + 30})));
    st.wait(kReturnMs);
    EXPECT_EQ(Phase::Dressing, st.screen->phase());
    EXPECT_EQ(0, st.group()->x);
}

TEST(StagingGesturesWithMouseDots, DotsStayAndADoubleTapRemovesOnlyThatDot) {
    Staged st(false, true);
    ASSERT_TRUE(st.snapshot());
    const app::Point mid = st.onSnapshot();
    const app::Point a{mid.x - 20, mid.y}, b{mid.x + 20, mid.y};
    ASSERT_EQ(0, st.run(finger("down", 1, a) + finger("up", 1, a) + "wait 400\n" + finger("down", 1, b) +
                        finger("up", 1, b) + "wait 400"));
    const auto dots = st.pinch().dots(st.group().get());
    ASSERT_EQ(2u, dots.size());
    for (const auto& d : dots) EXPECT_EQ(&st.h->engine().display.stage(), d->circle->parent()) << "on the top level";

    ASSERT_EQ(0, st.run("tap " + dressup_test::at(b) + " 2"));
    ASSERT_EQ(1u, st.pinch().dots(st.group().get()).size());
    EXPECT_EQ(dots[0], st.pinch().dots(st.group().get())[0]);
    EXPECT_TRUE(dots[1]->circle->removed());
    EXPECT_FALSE(st.snapshot()->removed());
    EXPECT_EQ(Phase::Staging, st.screen->phase());
}

TEST(StagingGesturesWithMouseDots, AButtonOverTheSnapshotTakesItsPressAndReplayLetsDotsGo) {
    Staged st(false, true);
    ASSERT_TRUE(st.snapshot());
    const app::Point mid = st.onSnapshot();
    ASSERT_EQ(0, st.run(finger("down", 1, mid) + finger("up", 1, mid) + "wait 400"));
    ASSERT_EQ(1u, st.pinch().dots(st.group().get()).size());
    // The snapshot moved under the replay button: pressing the button is no finger on it.
    const auto replay = st.h->find("open_menu_button");
    ASSERT_TRUE(replay);
    const app::Point button = centreOf(replay);
    st.group()->x += button.x - mid.x;
    st.group()->y += button.y - mid.y;
    ASSERT_EQ(0, st.run("down 2 " + dressup_test::at(button)));
    EXPECT_EQ(1u, st.pinch().dots(st.group().get()).size());
    // Its release is the replay tap, which lets the resting dot go.
    ASSERT_EQ(0, st.run("up 2 " + dressup_test::at(button) + "\nwait 1200"));
    EXPECT_EQ(Phase::Dressing, st.screen->phase());
    EXPECT_TRUE(st.pinch().dots(st.group().get()).empty()) << "no resting dot left over the wardrobe";
}

}  // namespace

namespace {

// Fingers that carry the snapshot very far away, or zoom it far beyond the screen (its
// transform then past any whole pixel number), and then a photo: the scene is drawn and
// captured as ever.
TEST(FarAwayFinger, TheSnapshotFlungOrZoomedFarStillGivesAPhoto) {
    struct Case {
        const char* what;
        const char* fingers;  // after "down 1" on the snapshot's centre (C)
    };
    const Case cases[] = {
        {"flung", "move 1 1e9 1e9\n"},
        {"flung up", "move 1 5 -1e15\n"},
        {"zoomed in", "down 2 C+30\nmove 2 1e9 1e9\n"},
        {"zoomed in along y", "down 2 C+30\nmove 2 240 1e7\n"},
        {"zoomed very far", "down 2 C+30\nmove 2 -1e300 1e300\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::AppHarness h;
        ASSERT_EQ(
            h.run("open game_elfen {\"char\":\"elfe_01\",\"path\":\"images/game_tidewisp/select_char/elfen_181.png\","
                  "\"type\":\"elfe\",\"sceneIndex\":2,\"isUnderwater\":false}\n"
                  "wait 2500\ntap #scene_button\nwait 1350\n"),
            0);
        const auto group = dressup_test::screenOf(h)->staging()->pinchGroup();
        ASSERT_TRUE(group && group->numChildren() == 1);
        const eng::Bounds b = group->child(0)->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        std::string fingers = c.fingers;
        if (const size_t at = fingers.find("C+30"); at != std::string::npos)
            fingers.replace(at, 4, std::to_string(x) + " " + std::to_string(y + 30));
        ASSERT_EQ(h.run("down 1 " + std::to_string(x) + " " + std::to_string(y) + "\n" + fingers +
                        "wait 100\ntap #photo_button\nwait 2500\ncancel 1\ncancel 2\nwait 100\n"),
                  0);
        size_t photos = 0;
        for (const auto& e : h.eventTexts("capture")) photos += e.rfind("capture Gallery/meer/", 0) == 0;
        EXPECT_EQ(photos, 1u);
    }
}

}  // namespace
