// The landing screen: its layout in the layout scale s (background cover scale c, and
// s = 0.83 c on the tall phone), the three sparkles, the black stage, and the wait that
// a switch away cancels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"

using apptest::AppHarness;
using apptest::HarnessOptions;

namespace {

// The size check comes first because the sizes are unsigned: with a tail longer than s the
// subtraction would wrap and compare would throw out_of_range. An empty tail matches anything.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct DeviceCase {
    const char* name;
    const char* model;
    int shortSide, longSide;
    // Multiplies the background's cover scale c to give s. Only the iPhone of 1080 by 2436 has
    // 0.83; the Pixel of nearly the same shape keeps 1.
    double layoutFactor;  // s ÷ c
};

// A negative xScale mirrors the picture. With s = 0.83, elfen_048 is expected at cx - 286.35, cy -
// 49.8, with scales of -0.581 and 0.581.
struct FigureRow {
    const char* file;
    double xScale, yScale, dx, dy;  // times s, from the content centre
};

// Image 10 is placed from the content area's left edge instead (checked apart).
const FigureRow kFigures[] = {
    {"elfen_182.png", 0.9, 0.9, -260, 90},    {"elfen_048.png", -0.7, 0.7, -345, -60},
    {"elfen_079.png", -0.6, 0.6, 260, 70},    {"elfen_060.png", 0.2, 0.2, -100, -330},
    {"elfen_011.png", -0.2, 0.2, -175, -290}, {"elfen_043.png", 0.3, 0.3, 450, 0},
};

// Offsets, sprite scales and mask offsets are multiplied by s in the test; the mask's rotation and
// scales are compared as they stand.
struct SparkleRow {
    const char* mask;
    double dx, dy, xScale, yScale, maskX, maskY, maskRotation, maskXScale, maskYScale;
};

// Row i belongs to view child 3 + i, so the order here is the drawing order.
const SparkleRow kSparkles[] = {
    {"mask_elfen_079.png", 260, 70, -1, 1, -80, 45, 0, 0.3, 0.92},
    {"mask_elfen_048.png", -345, -140, -1, 1, 0, 5, 0, 0.76, 0.85},
    {"mask_horn.png", -90, -120, 1, 1, 0, 5, 5, 0.8, 1},
};

class LandingLayout : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(LandingLayout, FiguresAndSparklesFollowTheLayoutScaleAndTheBackgroundCovers) {
    const DeviceCase& d = GetParam();
    HarnessOptions o;
    o.device = d.model;
    o.shortSide = d.shortSide;
    o.longSide = d.longSide;
    AppHarness h(o);
    // The switch to the landing comes at 5060 ms and the one to the start menu at 13060, so 5100
    // falls just inside the landing.
    ASSERT_EQ(h.run("wait 5100"), 0);
    ASSERT_EQ(h.engine().screens.current(), "landing_page");
    EXPECT_EQ(h.engine().display.background.r, 0);
    EXPECT_EQ(h.engine().display.background.a, 1);

    const auto& m = h.engine().display.metrics();
    const double cx = m.width / 2, cy = m.height / 2;
    // The larger ratio wins, so neither axis leaves a gap. A visible area of 768 by 899 would give
    // max(0.5, 1) = 1, with the width cropped.
    const double c = std::max(m.actualWidth / 1536, m.actualHeight / 899);
    const double s = c * d.layoutFactor;
    eng::Group& view = h.engine().screens.instance("landing_page").lock()->view();
    // Fatal, because every child index below depends on this exact count and order.
    ASSERT_EQ(view.numChildren(), 10u) << "background, pair group, image 4, three sparkles, images 8 to 11";

    const auto bg = eng::as<eng::Image>(view.child(0));
    ASSERT_TRUE(bg && bg->imagePath == "images/landingpage/bg.jpg");
    EXPECT_NEAR(bg->xScale, c, 1e-9);
    EXPECT_NEAR(bg->yScale, c, 1e-9);
    // Checks the covering by the resulting edges, independently of the formula for c. The visible
    // area starts at the screen origin, which need not be 0.
    const eng::Bounds b = bg->contentBounds();
    EXPECT_LE(b.xMin, m.screenOriginX + 1e-6);
    EXPECT_LE(b.yMin, m.screenOriginY + 1e-6);
    EXPECT_GE(b.xMax, m.screenOriginX + m.actualWidth - 1e-6);
    EXPECT_GE(b.yMax, m.screenOriginY + m.actualHeight - 1e-6);

    const auto pair = eng::as<eng::Group>(view.child(1));
    ASSERT_TRUE(pair && pair->type() == eng::NodeType::Group);
    ASSERT_EQ(pair->numChildren(), 2u) << "images 2 and 3 in a group of their own";
    // Flattens the figures into drawing order: images 2 and 3 from the pair group, image 4, then 8
    // to 11 from children 6 to 9, which makes seven entries.
    std::vector<eng::NodePtr> figures = {pair->child(0), pair->child(1), view.child(2)};
    for (size_t i = 6; i < 10; ++i) figures.push_back(view.child(i));
    // Index 5 is image 10 (2, 3, 4, 8, 9, 10, 11). It is taken out so that the other six line up
    // with the rows of kFigures.
    const eng::NodePtr image10 = figures[5];
    figures.erase(figures.begin() + 5);
    ASSERT_EQ(figures.size(), std::size(kFigures));
    for (size_t i = 0; i < figures.size(); ++i) {
        const FigureRow& r = kFigures[i];
        const auto& f = *figures[i];
        ASSERT_TRUE(endsWith(f.imagePath, r.file)) << f.imagePath;
        EXPECT_NEAR(f.xScale, r.xScale * s, 1e-9) << r.file;
        EXPECT_NEAR(f.yScale, r.yScale * s, 1e-9) << r.file;
        EXPECT_NEAR(f.x, cx + r.dx * s, 1e-9) << r.file;
        EXPECT_NEAR(f.y, cy + r.dy * s, 1e-9) << r.file;
    }
    ASSERT_TRUE(endsWith(image10->imagePath, "elfen_056.png"));
    EXPECT_NEAR(image10->xScale, -0.4 * s, 1e-9);
    // No cx here: the offset counts from x = 0, so the figure stays by the left edge however wide
    // the content is.
    EXPECT_NEAR(image10->x, 71.4 * s, 1e-9) << "from the content area's left edge, not the screen's";
    EXPECT_NEAR(image10->y, cy + 305 * s, 1e-9);

    for (size_t i = 0; i < std::size(kSparkles); ++i) {
        const SparkleRow& r = kSparkles[i];
        const auto sp = eng::as<eng::Sprite>(view.child(3 + i));
        // Fatal, since the mask and its texture are dereferenced below.
        ASSERT_TRUE(sp && sp->mask && sp->mask->texture) << "sparkle " << i;
        EXPECT_TRUE(endsWith(sp->mask->texture->file(), std::string("images/landingpage/") + r.mask));
        EXPECT_EQ(sp->imagePath, "images/landingpage/glitzer_sheet_500.png");
        EXPECT_EQ(sp->sequence, "glitzer1");
        EXPECT_TRUE(sp->playing);
        EXPECT_DOUBLE_EQ(sp->sequences.at(0).timeMs, 500);
        EXPECT_NEAR(sp->x, cx + r.dx * s, 1e-9) << r.mask;
        EXPECT_NEAR(sp->y, cy + r.dy * s, 1e-9) << r.mask;
        EXPECT_NEAR(sp->xScale, r.xScale * s, 1e-9);
        EXPECT_NEAR(sp->yScale, r.yScale * s, 1e-9);
        EXPECT_DOUBLE_EQ(sp->alpha, 1);
        EXPECT_DOUBLE_EQ(sp->rotation, 0);
        // The mask's offset follows s but its scale does not. At s = 0.83 the first mask sits at
        // -66.4, 37.35 and still has scales 0.3 and 0.92.
        EXPECT_NEAR(sp->mask->x, r.maskX * s, 1e-9);
        EXPECT_NEAR(sp->mask->y, r.maskY * s, 1e-9);
        EXPECT_DOUBLE_EQ(sp->mask->rotation, r.maskRotation);
        EXPECT_DOUBLE_EQ(sp->mask->xScale, r.maskXScale);
        EXPECT_DOUBLE_EQ(sp->mask->yScale, r.maskYScale);
        // Fails if either handler is set: a sparkle must not react to touches.
        EXPECT_FALSE(sp->onTap || sp->onTouch);
    }
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Devices, LandingLayout,
                         ::testing::Values(DeviceCase{"iPad", "iPad", 1536, 2048, 1},
                                           DeviceCase{"tallIPhone", "iPhone", 1080, 2436, 0.83},
                                           DeviceCase{"wideAndroid", "Pixel", 1080, 2340, 1},
                                           DeviceCase{"smallIPhone", "iPhone", 640, 960, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The landing appears at 5060 and would go on at 13060. Leaving at 6000 and running on to 16000
// passes that moment, so a wait still alive would show up as a switch. The reopened intro stays
// still because its animation has already run, so it starts no second landing.
TEST(Landing, LeavingEarlyCancelsItsWait) {
    AppHarness h;
    ASSERT_EQ(h.run("wait 6000\nexpect screen landing_page\nopen intro\nwait 10000"), 0);
    EXPECT_TRUE(h.events("goto select_game").empty());
}

}  // namespace
