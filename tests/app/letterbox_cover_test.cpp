// Veils and overlays cover the whole visible area, letterbox strips included, the start
// menu's closed side panel stays out of sight and its open tiles whole in sight, and the
// sticker band spans the visible width, on screens of every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "dressup_support.h"

namespace {

// One screen to test: the name shown for the case, the device the harness imitates and the lengths
// of its two sides.
struct Shape {
    const char* what;
    const char* device;
    int shortSide, longSide;
};

// Found by GoogleTest through the argument's type, so a failing case is printed by its name and
// not as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.what; }

class LetterboxCover : public ::testing::TestWithParam<Shape> {
protected:
    LetterboxCover() : h(options()) {}
    // Static because it runs while the harness member is still being constructed from its result.
    static apptest::HarnessOptions options() {
        apptest::HarnessOptions o;
        o.device = GetParam().device;
        o.shortSide = GetParam().shortSide;
        o.longSide = GetParam().longSide;
        return o;
    }
    /// The visible area in content units.
    eng::Bounds visible() {
        const eng::ContentMetrics& m = h.engine().display.metrics();
        return {m.screenOriginX, m.screenOriginY, m.screenOriginX + m.actualWidth, m.screenOriginY + m.actualHeight,
                false};
    }
    // The node may reach beyond the visible area but must not fall short of it at an edge; 1e-6
    // absorbs rounding in the transforms.
    void expectCovers(const eng::NodePtr& node, const char* what) {
        ASSERT_TRUE(node) << what;
        const eng::Bounds b = node->contentBounds(), v = visible();
        EXPECT_LE(b.xMin, v.xMin + 1e-6) << what;
        EXPECT_LE(b.yMin, v.yMin + 1e-6) << what;
        EXPECT_GE(b.xMax, v.xMax - 1e-6) << what;
        EXPECT_GE(b.yMax, v.yMax - 1e-6) << what;
    }
    /// The veil of a top-level overlay: its first child.
    eng::NodePtr veilOf(const char* id) {
        const auto group = eng::as<eng::Group>(h.find(id));
        return group && group->numChildren() ? group->child(0) : nullptr;
    }
    apptest::AppHarness h;
};

TEST_P(LetterboxCover, TheWardrobeBackdropTheBusyOverlayAndThePhotoPreview) {
    const eng::ContentMetrics& m = h.engine().display.metrics();
    // Without strips a veil of just the content's size would pass too, so the shape must show more
    // than one unit beyond the content in at least one direction.
    ASSERT_TRUE(m.actualWidth > h.app().cWidth() + 1 || m.actualHeight > h.app().cHeight() + 1)
        << "a screen with letterbox strips";
    dressup_test::openDressed(h, dressup_test::kElf1);
    expectCovers(h.find("wardrobe_backdrop"), "wardrobe backdrop");
    // The busy overlay is looked at 20 ms after the tap, before the photo preview follows; the 800
    // ms further down give the preview time to appear.
    ASSERT_EQ(0, h.run("tap #scene_button\nwait 1350\ntap #photo_button\nwait 20"));
    expectCovers(veilOf("busy_overlay"), "busy overlay");
    ASSERT_EQ(0, h.run("wait 800"));
    expectCovers(veilOf("photo_preview"), "photo preview");
}

TEST_P(LetterboxCover, TheClosedSidePanelIsOutOfSightAndTheOpenOneReachesTheEdge) {
    ASSERT_EQ(0, h.run("open select_game\nwait 300"));
    const auto panel = h.findAll("menu_panel");
    ASSERT_EQ(1u, panel.size());
    const eng::Bounds v = visible();
    // Being past the content's edge is not enough: with content 1000 wide and a visible edge at
    // 1050, a panel parked at 1000 would show 50 units in the strip. A hidden node counts as out
    // of sight wherever it lies.
    auto outOfSight = [&](const eng::NodePtr& n) { return !n->isShown() || n->contentBounds().xMin >= v.xMax; };
    for (const char* id : {"menu_panel", "impressum_button", "datenschutz_button", "eltern_button"}) {
        const auto all = h.findAll(id);
        ASSERT_EQ(1u, all.size()) << id;
        EXPECT_TRUE(outOfSight(all[0])) << id;
    }
    ASSERT_EQ(0, h.run("tap #menu_button\nwait 600"));
    EXPECT_TRUE(panel[0]->isShown());
    EXPECT_GE(panel[0]->contentBounds().xMax, v.xMax - 1e-6) << "no strip beside the open panel";
    ASSERT_EQ(0, h.run("expect visible #impressum_button\ntap #menu_button\nwait 600"));
    // The pointer from the start is used again, so this is the same panel after opening and
    // closing, with its bounds read anew.
    EXPECT_TRUE(outOfSight(panel[0]));
}

TEST_P(LetterboxCover, TheOpenSideMenuShowsEveryTileWhole) {
    ASSERT_EQ(0, h.run("open select_game\nwait 300\ntap #menu_button\nwait 600"));
    const eng::Bounds v = visible();
    for (const char* id : {"impressum_button", "datenschutz_button", "eltern_button"}) {
        const auto tile = h.find(id);
        ASSERT_TRUE(tile && tile->isShown()) << id;
        // The reverse of expectCovers(): here the tile must lie inside the visible area on its
        // four sides.
        const eng::Bounds b = tile->contentBounds();
        EXPECT_GE(b.yMin, v.yMin) << id << " cut at the top";
        EXPECT_LE(b.yMax, v.yMax) << id << " cut at the bottom";
        EXPECT_GE(b.xMin, v.xMin) << id;
        EXPECT_LE(b.xMax, v.xMax) << id;
    }
}

TEST_P(LetterboxCover, TheStickerBandSpansTheVisibleWidth) {
    dressup_test::openDressed(h, dressup_test::kMermaid2);
    ASSERT_EQ(0, h.run("tap #scene_button\nwait 1500\ntap #freundinnen_button\nwait 800"));
    const auto shelf = h.find("add_items_scroll_view");
    ASSERT_TRUE(shelf && shelf->isShown());
    // The band is the widest shown rectangle at the shelf's height.
    const eng::Bounds s = shelf->contentBounds(), v = visible();
    // Starting values that fail both checks at the end if no rectangle matches, so a missing band
    // cannot pass.
    double xMin = 1e9, xMax = -1e9;
    for (const auto& node : h.findAll("")) {
        const auto rect = eng::as<eng::Rect>(node);
        if (!rect || !rect->isShown()) continue;
        const eng::Bounds b = rect->contentBounds();
        // A match is centred on the shelf within one unit and at least as tall, less one unit. For
        // a shelf from 600 to 700, a rectangle from 590 to 710 counts, while one from 640 to 660
        // is centred but too low.
        if (std::abs((b.yMin + b.yMax) / 2 - (s.yMin + s.yMax) / 2) > 1 || b.yMax - b.yMin < s.yMax - s.yMin - 1)
            continue;
        xMin = std::min(xMin, b.xMin);
        xMax = std::max(xMax, b.xMax);
    }
    EXPECT_LE(xMin, v.xMin) << "the band starts at the visible left edge";
    EXPECT_GE(xMax, v.xMax) << "and ends at the right one";
}

TEST_P(LetterboxCover, TheOpenWardrobeReachesTheEdgesAndTheClosedOneIsOutOfSight) {
    dressup_test::openDressed(h, dressup_test::kElf1);
    app::DressUpScreen* s = dressup_test::screenOf(h);
    ASSERT_TRUE(s && s->wardrobe() && s->wardrobe()->panel());
    // The panel group's first child is its background, whose bounds stand for the panel's extent
    // here.
    const eng::NodePtr background = s->wardrobe()->panel()->panelGroup()->child(0);
    ASSERT_TRUE(background);
    const eng::Bounds b = background->contentBounds(), v = visible();
    EXPECT_LE(b.yMin, v.yMin + 1e-6) << "no strip above the panel";
    EXPECT_GE(b.yMax, v.yMax - 1e-6) << "no strip below it";
    EXPECT_GE(b.xMax, v.xMax - 1e-6) << "no strip beside it";
    // Unlike the other three edges, this one is pinned to an exact place, so filling the strips
    // must not widen the panel to the left over the figure. With a content width of 1000 and openX
    // of 20 it lies at 420.
    EXPECT_NEAR(h.app().cWidth() * 0.4 + s->wardrobe()->panel()->geometry().openX, b.xMin, 1e-6)
        << "its left edge stays where the figure's room ends";
    // OK slides the panel out: then none of it shows, strip or not.
    ASSERT_EQ(0, h.run("tap #scene_button\nwait 1000"));
    EXPECT_GE(background->contentBounds().xMin, v.xMax);
}

// The shapes run from 1024/768, about 1.33, to 2520/1080, about 2.33. GoogleTest accepts only
// letters, digits and underscores in case names, hence "19point5by9" without a dot.
INSTANTIATE_TEST_SUITE_P(App, LetterboxCover,
                         ::testing::Values(Shape{"DesktopWindow4by3", "Desktop", 768, 1024},
                                           Shape{"Phone19point5by9", "Pixel", 1080, 2340},
                                           Shape{"Phone21by9", "Xperia", 1080, 2520},
                                           Shape{"Tablet16by10", "iPad", 1600, 2560}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

}  // namespace
