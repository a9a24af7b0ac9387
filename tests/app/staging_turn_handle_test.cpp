// The one-finger turn handle of the staging phase: a finger on the snapshot or a free
// sticker shows it at the picture's corner, under the toolbar and 9 mm across at least;
// dragging it zooms and turns the picture about its centre within the fingers' limits; it
// goes 3 s after the last touch and never shows in a photo.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/gestures/geometry.h"
#include "app/gestures/pinch_zoom_rotate.h"
#include "gallery_photos.h"
#include "staging_support.h"

using namespace staging_test;
using dressup_test::centreOf;
using dressup_test::kMermaid2;

namespace {

std::string finger(const char* phase, int id, app::Point p) {
    return std::string(phase) + " " + std::to_string(id) + " " + dressup_test::at(p) + "\n";
}

apptest::HarnessOptions device(const char* model, int shortSide, int longSide) {
    apptest::HarnessOptions o;
    o.device = model;
    o.shortSide = shortSide;
    o.longSide = longSide;
    return o;
}

/// The mermaid staged; a touch on the snapshot shows the handle.
struct Handled : Stage {
    explicit Handled(const apptest::HarnessOptions& o = {}) : Stage(kMermaid2, o) { finish(); }
    const app::TurnHandle& handle() const { return state().turnHandle(); }
    /// A short touch on `p` (by default the snapshot's centre).
    void touch(app::Point p) { ASSERT_EQ(0, run(finger("down", 9, p) + finger("up", 9, p))); }
    app::Point pictureCentre(const eng::GroupPtr& target) const { return target->child(0)->localToContent({0, 0}); }
    bool inDump() {
        const std::string dump = h->dump().toJson();
        return dump.find("\"turn_handle\"") != std::string::npos;
    }
};

TEST(TurnHandle, ATouchShowsItAtTheCornerUnderTheToolbarAndItGoesThreeSecondsLater) {
    Handled st;
    ASSERT_TRUE(st.snapshot());
    EXPECT_FALSE(st.handle().node());
    EXPECT_FALSE(st.inDump());
    st.touch(centreOf(st.snapshot()));
    const auto node = st.handle().node();
    ASSERT_TRUE(node);
    EXPECT_EQ(st.group(), st.handle().target());
    EXPECT_EQ("turn_handle", node->id);
    // At the lower right corner, or as near it as the visible area allows.
    const eng::Point corner = st.snapshot()->localToContent({st.snapshot()->width / 2, st.snapshot()->height / 2});
    const double r = st.handle().radius();
    EXPECT_NEAR(std::min(corner.x, st.h->app().actualCWidth() - r), node->x, 1e-6);
    EXPECT_NEAR(std::min(corner.y, st.h->app().actualCHeight() - r), node->y, 1e-6);
    EXPECT_LT(std::hypot(corner.x - node->x, corner.y - node->y), 4 * r);
    auto& view = st.screen->view();
    const auto& toolbar = st.screen->toolbar()->group();
    EXPECT_EQ(view.indexOf(node.get()) + 1, view.indexOf(toolbar.get())) << "right under the toolbar";
    EXPECT_TRUE(st.inDump());

    // A finger holding the picture keeps it; 3 s after the last touch it goes.
    const app::Point p = centreOf(st.snapshot());
    ASSERT_EQ(0, st.run(finger("down", 1, p) + "wait 4000\n"));
    EXPECT_TRUE(st.handle().node());
    ASSERT_EQ(0, st.run(finger("up", 1, p)));
    st.wait(2900);
    EXPECT_TRUE(st.inDump());
    st.wait(200);
    EXPECT_FALSE(st.handle().node());
    EXPECT_FALSE(st.inDump());
    EXPECT_TRUE(node->removed());
}

// Dragging the handle: the finger's distance from the picture's centre scales it (within
// 0.2 and 5), its turn about the centre turns it; the centre stays where it is.
TEST(TurnHandle, DraggingItZoomsAndTurnsAboutThePicturesCentre) {
    struct Case {
        const char* what;
        double factor, degrees;  // of the finger's distance and direction from the centre
        double scale, rotation;  // expected
    };
    const Case cases[] = {
        {"twice as far", 2, 0, 2, 0},
        {"a quarter turn", 1, 90, 1, 90},
        {"back, half as far", 0.5, -45, 0.5, -45},
        {"round and out", 1.5, 200, 1.5, 200},
        {"far out stops at 5", 12, 0, 5, 0},
        {"into the centre stops at 0.2", 0.05, 10, 0.2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Handled st;
        ASSERT_TRUE(st.snapshot());
        st.touch(centreOf(st.snapshot()));
        ASSERT_TRUE(st.handle().node());
        const auto& g = st.group();
        const app::Point centre = st.pictureCentre(g);
        const app::Point start{st.handle().node()->x, st.handle().node()->y};
        std::string script = finger("down", 1, start);
        constexpr int kSteps = 12;
        for (int step = 1; step <= kSteps; ++step) {
            const double f = 1 + (c.factor - 1) * step / kSteps;
            const app::Point out{centre.x + (start.x - centre.x) * f, centre.y + (start.y - centre.y) * f};
            script += finger("move", 1, app::rotateAboutPoint(out, centre, c.degrees * step / kSteps, false));
        }
        ASSERT_EQ(0, st.run(script));
        // The script writes the fingers with six decimals.
        EXPECT_NEAR(c.scale, g->xScale, 1e-5);
        EXPECT_DOUBLE_EQ(g->xScale, g->yScale);
        EXPECT_NEAR(c.rotation, g->rotation, 1e-4);
        const app::Point now = st.pictureCentre(g);
        EXPECT_NEAR(centre.x, now.x, 1e-6) << "about its centre";
        EXPECT_NEAR(centre.y, now.y, 1e-6);
        EXPECT_TRUE(st.state().pinch().dots(g.get()).empty()) << "the handle's finger is no finger on the picture";
        ASSERT_EQ(0, st.run("up 1 0 0\nwait 50"));
        EXPECT_EQ(Phase::Staging, st.screen->phase());
    }
}

TEST(TurnHandle, AFreeStickerHasItToo) {
    Handled st;
    ASSERT_EQ(0, st.run("tap #freundinnen_button\nwait 600"));
    ASSERT_EQ(
        0, st.run("tap " + dressup_test::at(centreOf(st.state().shelf().shelf()->content().child(0))) + "\nwait 50"));
    const auto sticker = eng::as<eng::Group>(st.h->findAll("additional_item_group").back());
    ASSERT_TRUE(sticker);
    st.touch(centreOf(sticker));
    ASSERT_EQ(sticker, st.handle().target());
    const app::Point centre = st.pictureCentre(sticker);
    const app::Point start{st.handle().node()->x, st.handle().node()->y};
    const app::Point to = app::rotateAboutPoint(
        {centre.x + (start.x - centre.x) * 1.5, centre.y + (start.y - centre.y) * 1.5}, centre, 30, false);
    ASSERT_EQ(0, st.run(finger("down", 1, start) + finger("move", 1, to) + finger("up", 1, to)));
    EXPECT_NEAR(1.5, sticker->xScale, 1e-5);
    EXPECT_NEAR(30, sticker->rotation, 1e-4);
    // A double tap deletes the sticker, and its handle goes with it.
    ASSERT_EQ(0, st.run("tap " + dressup_test::at(centreOf(sticker)) + " 2\nwait 50"));
    EXPECT_TRUE(sticker->removed());
    EXPECT_FALSE(st.handle().node());
}

// At least 9 mm across on the screen, on a phone and a tablet; clear of the toolbar's
// buttons wherever the picture goes.
TEST(TurnHandle, NineMillimetresAcrossAndNeverOverTheToolbar) {
    struct Case {
        const char* what;
        apptest::HarnessOptions options;
        double ppi;  // of the real screen
    };
    const Case cases[] = {{"iPhone SE", device("iPhone", 750, 1334), 326},
                          {"iPhone X", device("iPhone", 1125, 2436), 458},
                          {"iPad mini", device("iPad", 1536, 2048), 326},
                          {"Pixel", device("Android Phone", 1080, 1920), 441}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Handled st(c.options);
        ASSERT_TRUE(st.snapshot());
        st.touch(centreOf(st.snapshot()));
        ASSERT_TRUE(st.handle().node());
        const double ppu = st.h->engine().display.metrics().pixelsPerUnit;
        EXPECT_GE(2 * st.handle().radius() * ppu / c.ppi * 25.4, 9.0);
        // Carried up under the buttons: the handle stays below them.
        st.group()->y -= 400;
        st.wait(50);
        const auto node = st.handle().node();
        ASSERT_TRUE(node);
        const double r = st.handle().radius();
        for (const auto& button : st.screen->toolbar()->group()->children()) {
            if (!button->isShown()) continue;
            const eng::Bounds b = button->contentBounds();
            const bool apart = node->x + r <= b.xMax + 1e-6 && node->x - r >= b.xMin - 1e-6
                                   ? node->y - r >= b.yMax - 1e-6 || node->y + r <= b.yMin + 1e-6
                                   : true;
            EXPECT_TRUE(apart) << button->id;
        }
        EXPECT_GE(node->y - r, st.h->engine().display.metrics().screenOriginY - 1e-6);
    }
}

TEST(TurnHandle, NeverInAPhoto) {
    Handled st;
    ASSERT_TRUE(st.snapshot());
    st.touch(centreOf(st.snapshot()));
    const auto node = st.handle().node();
    ASSERT_TRUE(node);
    const double ppu = st.h->engine().display.metrics().pixelsPerUnit;
    const int x = static_cast<int>(node->x * ppu), y = static_cast<int>(node->y * ppu);
    const auto& toolbar = st.screen->toolbar()->group();
    auto shot = [&](const std::string& name, bool handleShown) {
        toolbar->visible = false;
        node->visible = handleShown;
        const std::string file = st.h->docs() + "/" + name + ".png";
        EXPECT_EQ(0, st.run("screenshot " + file));
        toolbar->visible = true;
        node->visible = true;
        return galleryphotos::decode(file);
    };
    const auto with = shot("with", true);
    const auto without = shot("without", false);
    ASSERT_TRUE(with && without);
    ASSERT_FALSE(galleryphotos::pixel(*with, x, y) == galleryphotos::pixel(*without, x, y)) << "shown on the screen";
    ASSERT_EQ(0, st.run("tap #photo_button\nwait 400"));
    const auto names = galleryphotos::photoNames(st.h->docs());
    ASSERT_EQ(1u, names.size());
    const auto photo = galleryphotos::decode(galleryphotos::photoFile(st.h->docs(), names[0]));
    ASSERT_TRUE(photo);
    EXPECT_EQ(galleryphotos::pixel(*photo, x, y), galleryphotos::pixel(*without, x, y)) << "but not in the photo";
    EXPECT_FALSE(st.handle().node());
}

}  // namespace
