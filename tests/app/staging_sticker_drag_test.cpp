// Stickers by hand: a drag up out of the shelf lifts a copy that lands where the finger
// lets go, a sideways drag scrolls the shelf, a free sticker let go over the open shelf
// goes back with a small sound (the snapshot does not), and a tapped sticker never lands
// under the shelf, off the screen or on the figure's face.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/data/tables/figure_anatomy.h"
#include "staging_support.h"

using namespace staging_test;
using dressup_test::centreOf;
using dressup_test::kHippo2;
using dressup_test::kMermaid2;

namespace {

// Builds one line of the input script. The trailing newline lets calls be chained with +, and a
// last command such as "wait 50" can follow directly.
std::string finger(const char* phase, int id, eng::Point p) {
    return std::string(phase) + " " + std::to_string(id) + " " + dressup_test::at(p) + "\n";
}

// A stage already past OK with the sticker shelf slid open, so a test can read the shelf's
// children at once. The constructor checks with EXPECT because ASSERT returns from the function,
// which a constructor does not allow.
struct Shelved : Stage {
    explicit Shelved(const Figure& f = kMermaid2, const apptest::HarnessOptions& o = {}) : Stage(f, o) {
        finish();
        EXPECT_EQ(0, run("tap #freundinnen_button\nwait 600"));
    }
    const eng::ScrollViewPtr& shelf() const { return state().shelf().shelf(); }
    eng::NodePtr shelfSticker(size_t i) const { return shelf()->content().child(i); }
    std::vector<eng::NodePtr> freeStickers() { return h->findAll("additional_item_group"); }
    // The shelf counts as the lowest 18% of the content height, and y grows downwards: at a height
    // of 360 the band starts at 295.2, and larger values lie over the shelf.
    double bandTop() const { return h->app().cHeight() * (1 - 0.18); }
    size_t clicks() { return dressup_test::countEvents(*h, dressup_test::kClick); }
};

TEST(StickerDrag, UpOutOfTheShelfItFollowsTheFingerAndStaysWhereLetGo) {
    Shelved st;
    const auto from = st.shelfSticker(1);
    const eng::Point p = centreOf(from);
    const eng::Point drop{st.h->app().centerX() + 60, 120};
    // The first move decides the gesture: 15 up against 2 sideways is steep enough to lift a copy
    // instead of scrolling.
    ASSERT_EQ(0, st.run(finger("down", 1, p) + finger("move", 1, {p.x + 2, p.y - 15}) +
                        finger("move", 1, {p.x + 20, p.y - 80}) + finger("move", 1, drop) + finger("up", 1, drop) +
                        "wait 50"));
    const auto stickers = st.freeStickers();
    ASSERT_EQ(1u, stickers.size());
    const auto image = eng::as<eng::Group>(stickers[0])->child(0);
    EXPECT_EQ(from->imagePath, image->imagePath);
    EXPECT_DOUBLE_EQ(0.3, image->xScale);
    const eng::Point at = centreOf(image);
    // The press was on the shelf sticker's centre, so there is no grip offset and the copy's
    // centre must match the drop point itself.
    EXPECT_NEAR(drop.x, at.x, 1e-6);
    EXPECT_NEAR(drop.y, at.y, 1e-6);
    EXPECT_EQ(0, st.shelf()->contentPosition().x) << "the shelf did not scroll";
    EXPECT_FALSE(from->removed()) << "the shelf keeps its sticker";
    EXPECT_TRUE(st.state().pinch().dots(eng::as<eng::Group>(stickers[0]).get()).empty());
}

TEST(StickerDrag, SidewaysTheShelfScrollsAndATapStillPlaces) {
    Shelved st;
    const eng::Point p = centreOf(st.shelfSticker(2));
    // The counterpart of the lifting drag: 15 sideways against 2 up makes it a scroll. The finger
    // travels 90 in all, while the check below asks for more than 50 only, so it does not depend
    // on the exact distance scrolled.
    ASSERT_EQ(0, st.run(finger("down", 1, p) + finger("move", 1, {p.x - 15, p.y - 2}) +
                        finger("move", 1, {p.x - 90, p.y}) + finger("up", 1, {p.x - 90, p.y}) + "wait 50"));
    EXPECT_TRUE(st.freeStickers().empty());
    EXPECT_LT(st.shelf()->contentPosition().x, -50);
    ASSERT_EQ(0, st.run("wait 3000"));  // the shelf comes to rest
    // A tap on a sticker that is still in view after the scroll.
    const eng::Bounds view = st.shelf()->contentBounds();
    // The negative x marks "none found" and is caught by the assertion before the tap. The loop
    // does not stop at a match, so the last sticker whose centre is at least 10 inside the shelf's
    // edges wins.
    eng::Point q{-1, -1};
    for (const auto& n : st.shelf()->content().children())
        if (const eng::Point c = centreOf(n); c.x > view.xMin + 10 && c.x < view.xMax - 10) q = c;
    ASSERT_GT(q.x, 0);
    ASSERT_EQ(0, st.run("tap " + dressup_test::at(q) + "\nwait 50"));
    EXPECT_EQ(1u, st.freeStickers().size());
}

TEST(StickerDrag, LetGoOverTheOpenShelfAStickerGoesBackButTheSnapshotStays) {
    Shelved st;
    ASSERT_EQ(0, st.run("tap " + dressup_test::at(centreOf(st.shelfSticker(0))) + "\nwait 50"));
    auto stickers = st.freeStickers();
    ASSERT_EQ(1u, stickers.size());
    // Holding the pointer keeps the node alive, so removed() can still be asked after it has left
    // the scene.
    const auto sticker = stickers[0];
    // Let go above the shelf: it stays.
    eng::Point c = centreOf(sticker);
    const eng::Point above{c.x, st.bandTop() - 20};
    ASSERT_EQ(0, st.run(finger("down", 1, c) + finger("move", 1, above) + finger("up", 1, above) + "wait 50"));
    EXPECT_FALSE(sticker->removed());
    // Over the shelf: back it goes, with the small click.
    const size_t clicks = st.clicks();
    // The centre is read again because the first drag moved the sticker; a press at the old point
    // could miss it.
    c = centreOf(sticker);
    const eng::Point onShelf{c.x, st.bandTop() + 25};
    ASSERT_EQ(0, st.run(finger("down", 1, c) + finger("move", 1, onShelf) + finger("up", 1, onShelf) + "wait 50"));
    EXPECT_TRUE(sticker->removed());
    EXPECT_TRUE(st.freeStickers().empty());
    EXPECT_EQ(clicks + 1, st.clicks());
    // Unlike the clicks, this counts from the start of the run, so no earlier step may log a
    // volume event.
    EXPECT_EQ(1u, dressup_test::countEvents(*st.h, "volume")) << "a small sound";

    // The snapshot let go over the shelf stays on the scene.
    const eng::Point s = centreOf(st.snapshot());
    const eng::Point low{s.x, st.bandTop() + 25};
    ASSERT_EQ(0, st.run(finger("down", 2, s) + finger("move", 2, low) + finger("up", 2, low) + "wait 50"));
    EXPECT_FALSE(st.snapshot()->removed());
    EXPECT_EQ(Phase::Staging, st.screen->phase());

    // With the toolbar (and its shelf) hidden, the bottom of the scene is only scene.
    ASSERT_EQ(0, st.run("tap " + dressup_test::at(centreOf(st.shelfSticker(0))) + "\nwait 50"));
    const auto second = st.freeStickers().at(0);
    // Hidden only now, since the tap above needs the shelf. The drop is the same 25 below the
    // band's top that removed the first sticker, so just the toolbar's visibility differs.
    st.screen->toolbar()->group()->visible = false;
    c = centreOf(second);
    ASSERT_EQ(0, st.run(finger("down", 1, c) + finger("move", 1, {c.x, st.bandTop() + 25}) +
                        finger("up", 1, {c.x, st.bandTop() + 25}) + "wait 50"));
    EXPECT_FALSE(second->removed());
}

/// The figure's head (and a horse's muzzle) on the snapshot, found from the hidden figure
/// in its frame: the snapshot is that frame's picture, laid elsewhere.
std::vector<std::pair<eng::Point, double>> facesOf(Stage& st) {
    std::vector<std::pair<eng::Point, double>> out;
    const auto& scene = st.screen->scene();
    const auto* anatomy = app::data::anatomyOfImage(scene.figure->imagePath);
    // Without anatomy for this image the list stays empty; the caller must assert that it is not,
    // or its face checks would pass without checking anything.
    if (!anatomy) return out;
    const eng::Bounds frame = scene.figureFrame->contentBounds(), snap = st.snapshot()->contentBounds();
    // Snapshot size over frame size, used for both axes as the picture keeps its proportions. With
    // a frame 100 wide shown 20 wide, k is 0.2, and a head 50 from the frame's left edge lies 10
    // from the snapshot's.
    const double k = snap.width() / frame.width();
    for (const auto part : {app::data::Part::Head, app::data::Part::Muzzle}) {
        if (!anatomy->has(part)) continue;
        const auto& r = anatomy->part(part);
        // The table measures from the image's top left corner, local coordinates from its centre,
        // hence the half size taken off: x 100 in an image 400 wide becomes -100.
        const eng::Point inFrame =
            scene.figure->localToContent({r.x - scene.figure->width / 2, r.y - scene.figure->height / 2});
        const eng::Point c{snap.xMin + (inFrame.x - frame.xMin) * k, snap.yMin + (inFrame.y - frame.yMin) * k};
        // The larger radius gives a circle that covers the whole ellipse; figureScale and k bring
        // it from image units to the snapshot's size.
        out.emplace_back(c, std::max(r.rx, r.ry) * scene.figureScale * k);
    }
    return out;
}

TEST(StickerDrag, ATappedStickerNeverLandsUnderTheShelfOffTheScreenOrOnTheFace) {
    struct Case {
        const char* what;
        Figure figure;
        const char* model;
        int shortSide, longSide;
    };
    for (const Case& c : {Case{"mermaid on an iPad", kMermaid2, "iPad", 1536, 2048},
                          Case{"hippocampus on an iPhone SE", kHippo2, "iPhone", 750, 1334}}) {
        SCOPED_TRACE(c.what);
        apptest::HarnessOptions o;
        o.device = c.model;
        o.shortSide = c.shortSide;
        o.longSide = c.longSide;
        Shelved st(c.figure, o);
        const auto faces = facesOf(st);
        ASSERT_FALSE(faces.empty());
        const auto& m = st.h->engine().display.metrics();
        const eng::Point tap = centreOf(st.shelfSticker(0));
        int onFaceBefore = 0;  // how often the plain random spot would have met the face
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            // Seeding right before each tap makes every placement repeatable from the seed printed
            // on failure, whatever the earlier rounds drew.
            st.h->engine().random.seed(seed);
            ASSERT_EQ(0, st.run("tap " + dressup_test::at(tap)));
            const auto image = eng::as<eng::Group>(st.freeStickers().back())->child(0);
            const eng::Bounds b = image->contentBounds();
            EXPECT_GE(b.xMin, m.screenOriginX - 1e-6) << seed;
            EXPECT_LE(b.xMax, m.screenOriginX + st.h->app().actualCWidth() + 1e-6) << seed;
            EXPECT_GE(b.yMin, m.screenOriginY - 1e-6) << seed;
            EXPECT_LE(b.yMax, st.bandTop() + 1e-6) << seed << ": under the shelf";
            for (const auto& [centre, radius] : faces) {
                // Clamping the face's centre into the sticker's box gives the box's nearest point.
                // For a box from x 100 to 140 and a centre at 150 on the same height, that is 140,
                // a distance of 10, which fails for a radius of 20. A centre inside the box gives
                // 0.
                const double nx = std::clamp(centre.x, b.xMin, b.xMax), ny = std::clamp(centre.y, b.yMin, b.yMax);
                EXPECT_GE(std::hypot(nx - centre.x, ny - centre.y), radius - 1e-6) << seed << ": on the face";
            }
            // A second generator with the same seed replays the draws without any avoidance. x
            // must be drawn before y, and the casts cut the limits to whole units: a width of 320
            // gives -106 to 106.
            eng::Random plain;
            plain.seed(seed);
            const double cw = st.h->app().cWidth(), ch = st.h->app().cHeight();
            const double x =
                cw / 2 + static_cast<double>(plain.range(-static_cast<long>(cw / 3), static_cast<long>(cw / 3)));
            const double y =
                ch / 2 + static_cast<double>(plain.range(-static_cast<long>(ch / 4), static_cast<long>(ch / 3)));
            const double hw = b.width() / 2, hh = b.height() / 2;
            for (const auto& [centre, radius] : faces) {
                const double nx = std::clamp(centre.x, x - hw, x + hw), ny = std::clamp(centre.y, y - hh, y + hh);
                // Adds one for each face met, so a seed can count twice when the figure has both
                // head and muzzle; only a total above zero matters.
                onFaceBefore += std::hypot(nx - centre.x, ny - centre.y) < radius;
            }
        }
        EXPECT_GT(onFaceBefore, 0) << "the seeds do meet the face, so the test has something to catch";
    }
}

}  // namespace
