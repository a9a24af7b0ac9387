// The staging phase with a mouse as with fingers: a double-click removes a free sticker in
// device and desktop mode, no touch dot ever takes a toolbar button's click (in any mode),
// and the wheel zooms and Shift+wheel turns the snapshot and stickers about the pointer.
#include <string>

#include "staging_support.h"

using namespace staging_test;
using dressup_test::at;
using dressup_test::centreOf;
using dressup_test::kMermaid2;

namespace {

struct Mode {
    const char* what;
    bool touch;
    bool mouseDots;
};

void PrintTo(const Mode& m, std::ostream* os) { *os << m.what; }

const Mode kDevice{"Device", true, false};
const Mode kDesktop{"Desktop", false, false};
const Mode kMouseDots{"MouseDots", false, true};

auto modeName = [](const auto& info) { return std::string(info.param.what); };

struct Staged : Stage {
    explicit Staged(const Mode& m) : Stage(kMermaid2, options(m)) { finish(); }
    static apptest::HarnessOptions options(const Mode& m) {
        apptest::HarnessOptions o;
        o.touch = m.touch;
        o.mouseDots = m.mouseDots;
        return o;
    }
    eng::GroupPtr addSticker() {
        EXPECT_EQ(0, run("tap #freundinnen_button\nwait 600"));
        EXPECT_EQ(0, run("tap " + at(centreOf(state().shelf().shelf()->content().child(0))) + "\nwait 50"));
        return eng::as<eng::Group>(h->findAll("additional_item_group").back());
    }
    /// A click of the mouse (finger 0), whose taps come from the input itself, so that
    /// whatever lies under the pointer decides where they go.
    std::string click(eng::Point p) { return "down 0 " + at(p) + "\nup 0 " + at(p) + "\n"; }
    size_t photos() { return dressup_test::countEvents(*h, "capture Gallery/meer/"); }
};

// ---- Double-click ----------------------------------------------------------------------

class DoubleClick : public ::testing::TestWithParam<Mode> {};

TEST_P(DoubleClick, RemovesAFreeStickerAndASingleClickLeavesIt) {
    Staged st(GetParam());
    const auto sticker = st.addSticker();
    ASSERT_TRUE(sticker);
    const eng::Point p = centreOf(sticker);
    ASSERT_EQ(0, st.run(st.click(p) + "wait 400\n"));
    EXPECT_FALSE(sticker->removed()) << "one click only raises it";
    ASSERT_EQ(0, st.run(st.click(p) + "wait 100\n" + st.click(p) + "wait 50"));
    EXPECT_TRUE(sticker->removed());
    EXPECT_TRUE(st.state().pinch().dots(sticker.get()).empty());
}

INSTANTIATE_TEST_SUITE_P(Staging, DoubleClick, ::testing::Values(kDevice, kDesktop), modeName);

// ---- No dot above the toolbar ------------------------------------------------------------

class ToolbarClicks : public ::testing::TestWithParam<Mode> {};

// The snapshot dragged onto the camera and let go there: no dot stays there (not even a
// resting one) and the camera still takes photos.
TEST_P(ToolbarClicks, ASnapshotReleasedOverTheCameraLeavesTheCameraWorking) {
    Staged st(GetParam());
    ASSERT_TRUE(st.snapshot());
    const auto camera = st.h->find("photo_button");
    ASSERT_TRUE(camera);
    const eng::Point from = centreOf(st.snapshot()), to = centreOf(camera);
    ASSERT_EQ(0, st.run("drag " + at(from) + " " + at(to) + " 300\nwait 400"));
    ASSERT_EQ(0u, st.photos());
    EXPECT_TRUE(st.state().pinch().dots(st.group().get()).empty()) << "no dot kept over the toolbar";
    ASSERT_EQ(0, st.run(st.click(to) + "wait 400"));
    EXPECT_EQ(1u, st.photos());
    ASSERT_EQ(0, st.run("tap #preview_ok_button\nwait 1200\n" + st.click(to) + "wait 400"));
    EXPECT_EQ(2u, st.photos()) << "and again";
}

INSTANTIATE_TEST_SUITE_P(Staging, ToolbarClicks, ::testing::Values(kDevice, kDesktop, kMouseDots), modeName);

// A resting dot that comes to lie under a button (the toolbar faded in over it) lets the
// button's click through, and stays a finger elsewhere.
TEST(ToolbarClicksWithMouseDots, ARestingDotUnderAButtonLetsItsClickThrough) {
    Staged st(kMouseDots);
    const eng::Point mid = centreOf(st.snapshot());
    ASSERT_EQ(0, st.run(st.click(mid) + "wait 400"));
    const auto dots = st.state().pinch().dots(st.group().get());
    ASSERT_EQ(1u, dots.size());
    const eng::Point camera = centreOf(st.h->find("photo_button"));
    dots[0]->circle->x = camera.x;
    dots[0]->circle->y = camera.y;
    ASSERT_EQ(0, st.run(st.click(camera) + "wait 400"));
    EXPECT_EQ(1u, st.photos());
}

// ---- The wheel -----------------------------------------------------------------------------

struct WheelCase {
    const char* what;
    bool sticker;  ///< a free sticker, else the snapshot
    bool shift;
};

void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.what; }

class StagingWheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(StagingWheel, ZoomsOrTurnsAboutThePointerAndKeepsTheToolbarOnTop) {
    const WheelCase& c = GetParam();
    Staged st(kDesktop);
    const eng::GroupPtr target = c.sticker ? st.addSticker() : st.group();
    ASSERT_TRUE(target);
    const eng::NodePtr picture = c.sticker ? target->child(0) : eng::NodePtr(st.snapshot());
    const eng::Bounds b = picture->contentBounds();
    const eng::Point pointer{b.xMin + b.width() * 0.3, b.yMin + b.height() * 0.6};
    const eng::Point under = picture->contentToLocal(pointer);
    const double scale = target->xScale;
    ASSERT_EQ(0, st.run("wheel " + at(pointer) + (c.shift ? " -2 shift" : " 2")));
    if (c.shift) {
        EXPECT_NEAR(30, target->rotation, 1e-9);
        EXPECT_DOUBLE_EQ(scale, target->xScale);
    } else {
        EXPECT_NEAR(scale * 1.21, target->xScale, 1e-9);
        EXPECT_DOUBLE_EQ(0, target->rotation);
    }
    const eng::Point now = picture->localToContent(under);
    EXPECT_NEAR(pointer.x, now.x, 1e-6);
    EXPECT_NEAR(pointer.y, now.y, 1e-6);
    EXPECT_EQ(st.screen->view().children().back(), st.screen->toolbar()->group());
}

INSTANTIATE_TEST_SUITE_P(Staging, StagingWheel,
                         ::testing::Values(WheelCase{"ZoomsTheSnapshot", false, false},
                                           WheelCase{"TurnsTheSnapshot", false, true},
                                           WheelCase{"ZoomsASticker", true, false},
                                           WheelCase{"TurnsASticker", true, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST(StagingWheel, DoesNothingToTheSnapshotWhileItFliesHome) {
    Staged st(kDesktop);
    ASSERT_EQ(0, st.run("tap #open_menu_button\nwait 400"));
    const eng::Point p = centreOf(st.snapshot());
    ASSERT_EQ(0, st.run("wheel " + at(p) + " 3\nwheel " + at(p) + " 1 shift"));
    EXPECT_DOUBLE_EQ(1, st.group()->xScale);
    EXPECT_DOUBLE_EQ(0, st.group()->rotation);
}

}  // namespace
