// The sticker shelf and free stickers: the band and the hidden shelf in the toolbar, the
// shelf's layout per kind and collection, the button pairs, free stickers at their random
// spots (clear of the shelf and the face) and their removal by a double tap.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/data/tables/kinds.h"
#include "staging_support.h"

using namespace staging_test;
using dressup_test::centreOf;
using dressup_test::kElf1;
using dressup_test::kMermaid2;

namespace {

// Drives a dress-up screen with scripted taps on the virtual clock and checks the node tree that
// results: places and sizes against formulas on the content size, pictures against the app's own
// sticker lists. Staged brings the screen to the staging phase, open() fills the shelf, and
// tapSticker() puts a free sticker into the scene; they have to run in that order, because the
// shelf starts empty. Each test builds its own screen, so no state passes between them. kUnit is
// the usual tolerance for lengths in content units.
constexpr double kUnit = 0.01;

// Expected pictures come from the app's table rather than from copies here, so the tests follow a
// changed list and check its order and layout.
const app::data::StickerLists& listsOf(const char* entry) { return app::data::TIDEWISP_ADDITIONALS().at(entry); }

/// A dress-up screen in the staging phase.
struct Staged : Stage {
    explicit Staged(const Figure& f, const apptest::HarnessOptions& o = {}) : Stage(f, o) { finish(); }
    // Gives the state's shelf at the time of the call. Opening a collection replaces it, so a test
    // that needs the old one must copy the pointer first.
    const eng::ScrollViewPtr& shelf() const { return state().shelf().shelf(); }
    std::vector<eng::NodePtr> shelfStickers() const { return shelf()->content().children(); }
    /// Opens a collection and waits for the band's fade and the shelf.
    void open(const std::string& button) { ASSERT_EQ(0, run("tap #" + button + "\nwait 600")); }
    std::vector<eng::NodePtr> freeStickers() { return h->findAll("additional_item_group"); }
    // The checks inside are EXPECT, since GoogleTest's ASSERT macros work only in functions
    // returning void. The wait gives the app time to place the new sticker.
    eng::Point tapSticker(const eng::NodePtr& shelfSticker) {
        const eng::Point p = centreOf(shelfSticker);
        EXPECT_EQ(0, run("tap " + dressup_test::at(p) + "\nwait 50"));
        return p;
    }
};

double shownWidth(const eng::NodePtr& n) { return n->width * std::fabs(n->xScale); }
double shownHeight(const eng::NodePtr& n) { return n->height * std::fabs(n->yScale); }

// Uses Stage, not Staged, so the checks run before OK is tapped: band and shelf must already be in
// place, only unseen.
TEST(StickerShelf, BandAndAHiddenEmptyShelfEndTheToolbar) {
    Stage st(kMermaid2);
    ASSERT_TRUE(st.screen);
    const auto& toolbar = st.screen->toolbar()->group();
    const size_t n = toolbar->numChildren();
    // Guards the unsigned n - 2 below, which would wrap round on a toolbar with fewer than two
    // children.
    ASSERT_GE(n, 2u);
    const auto& band = st.state().shelf().band();
    const auto& shelf = st.state().shelf().shelf();
    EXPECT_EQ(band, toolbar->child(n - 2));
    EXPECT_EQ(shelf, toolbar->child(n - 1));
    EXPECT_EQ(0, band->alpha);
    EXPECT_FALSE(shelf->visible);
    EXPECT_EQ(0u, shelf->content().numChildren());
    EXPECT_EQ("add_items_scroll_view", shelf->id);

    // On a content area of 480 by 360 the shelf is 380 wide, 50 free on either side, and 64.8
    // high. Its centre lies at y 327.6, so its lower edge meets the bottom at 360.
    const double cw = st.h->app().cWidth(), ch = st.h->app().cHeight(), hgt = 0.18 * ch;
    EXPECT_NEAR(cw - 100, shelf->width, kUnit);
    EXPECT_NEAR(hgt, shelf->height, kUnit);
    EXPECT_NEAR(cw / 2, shelf->x, kUnit);
    EXPECT_NEAR(ch - hgt / 2, shelf->y, kUnit);

    // The pink strip across the whole width, white edges from -1 to the width + 1.
    ASSERT_EQ(3u, band->numChildren());
    auto strip = eng::as<eng::Rect>(band->child(0));
    ASSERT_TRUE(strip);
    const eng::Bounds b = strip->contentBounds();
    EXPECT_NEAR(-1, b.xMin, kUnit);
    EXPECT_NEAR(cw + 1, b.xMax, kUnit);
    EXPECT_NEAR(ch - hgt, b.yMin, kUnit);
    EXPECT_NEAR(ch, b.yMax, kUnit);
    EXPECT_EQ(app::COLOR_PINKY.r, strip->fill.r);
    for (size_t i : {1u, 2u}) {
        auto line = eng::as<eng::Line>(band->child(i));
        ASSERT_TRUE(line);
        const eng::Bounds lb = line->contentBounds();
        // 0.6 leaves room for half of the 1-unit stroke at the line's end.
        EXPECT_NEAR(-1, lb.xMin, 0.6);
        EXPECT_NEAR(cw + 1, lb.xMax, 0.6);
        // The middle of the bounds is the line's own y however thick the stroke is. Child 1 is the
        // upper edge, child 2 the lower.
        EXPECT_NEAR(i == 1 ? ch - hgt : ch, (lb.yMin + lb.yMax) / 2, kUnit);
        EXPECT_EQ(1, line->strokeWidth);
    }
}

// ---- Layout per kind and collection ----------------------------------------------------

struct ShelfCase {
    const char* what;
    Figure figure;
    const char* button;
    // Expected pictures in shelf order; their number is also the expected number of stickers.
    std::vector<std::string> paths;
    // Added to the sticker widths when a place is worked out, in content units.
    double spacing;
    const char* enlarged;  ///< the one sticker shown larger ("" for none)
};
// GoogleTest finds this through the argument's namespace and names the case in a failure; without
// it the struct would be printed as raw bytes.
void PrintTo(const ShelfCase& c, std::ostream* os) { *os << c.what; }

class ShelfLayout : public ::testing::TestWithParam<ShelfCase> {};

TEST_P(ShelfLayout, StickersInListOrderSizedToTheShelfAndSpaced) {
    const ShelfCase& c = GetParam();
    Staged st(c.figure);
    ASSERT_TRUE(st.screen);
    ASSERT_EQ(0, st.run("tap #" + std::string(c.button)));
    // Checked straight after the tap, before any wait, so a shelf that appears together with the
    // band fails here.
    EXPECT_FALSE(st.shelf()->visible) << "the shelf waits for the band";
    st.wait(600);
    EXPECT_EQ(1, st.state().shelf().band()->alpha);
    ASSERT_TRUE(st.shelf()->isShown());
    EXPECT_EQ(st.shelf(), st.screen->toolbar()->group()->children().back());

    const auto stickers = st.shelfStickers();
    ASSERT_EQ(c.paths.size(), stickers.size());
    const double shelfH = st.shelf()->height;
    double lastX = 0, lastW = 0;
    bool sawEnlarged = false;
    for (size_t i = 0; i < stickers.size(); ++i) {
        const auto& s = stickers[i];
        SCOPED_TRACE(c.paths[i]);
        EXPECT_EQ(c.paths[i], s->imagePath);
        EXPECT_EQ(c.paths[i], s->fields.at("path"));
        // The first character is tested before the search because find() with an empty name
        // matches at 0 in any path and would mark the whole shelf as enlarged.
        const bool enlarged = *c.enlarged && c.paths[i].find(c.enlarged) != std::string::npos;
        sawEnlarged |= enlarged;
        // The longer side decides the size, so wide and tall pictures both fit. With a shelf 64.8
        // high it is 54.8, and 95.9 for the enlarged sticker.
        EXPECT_NEAR((shelfH - 10) * (enlarged ? 1.75 : 1), std::max(shownWidth(s), shownHeight(s)), kUnit);
        EXPECT_DOUBLE_EQ(s->xScale, s->yScale);
        const double w = shownWidth(s);
        // Whole widths are added, not halves. With spacing 25 and widths 40 and 30, the first x is
        // 40 + 25 = 65 and the second 65 + 40 + 30 + 25 = 160.
        EXPECT_NEAR(i == 0 ? w + c.spacing : lastX + lastW + w + c.spacing, s->x, kUnit);
        EXPECT_NEAR(shelfH / 2 - 5, s->y, kUnit);
        lastX = s->x;
        lastW = w;
    }
    // Fails when the named sticker is no longer in the list; otherwise the enlarged size would
    // silently go unchecked.
    EXPECT_EQ(*c.enlarged != 0, sawEnlarged);
    EXPECT_NEAR(lastX + 50, st.shelf()->scrollWidth(), kUnit);
}

// The mermaid's treasure chest is the case with the narrow spacing of 10, and the elf's the one
// with an enlarged sticker. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Staging, ShelfLayout,
                         ::testing::Values(ShelfCase{"MermaidFriends", kMermaid2, "freundinnen_button",
                                                     listsOf("meerjungfrauen").freundinnen, 25, ""},
                                           ShelfCase{"MermaidTreasureChest", kMermaid2, "additional_button",
                                                     listsOf("meerjungfrauen").other, 10, ""},
                                           ShelfCase{"ElfTreasureChest", kElf1, "additional_button",
                                                     listsOf("elfen").other, 25, "elfen_076.png"},
                                           ShelfCase{"HippoFriends", dressup_test::kHippo2, "freundinnen_button",
                                                     listsOf("hippokampus").freundinnen, 25, ""}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST(StickerShelf, FriendsThenTreasureChestSwapTheButtonsAndTheShelf) {
    Staged st(kMermaid2);
    ASSERT_TRUE(st.screen);
    const auto& toolbar = st.screen->toolbar()->group()->children();
    // The on and off pictures of a button are separate nodes with the same id, so the picture has
    // to match too. A missing pair member is reported as a failure instead of passing for hidden.
    auto shown = [&](const std::string& id, const std::string& picture) {
        for (const auto& n : toolbar)
            if (n->id == id && n->imagePath == picture) return n->visible;
        ADD_FAILURE() << picture;
        return false;
    };
    const std::string friendsOn = "images/model_button_freundinnen.png",
                      friendsOff = "images/model_button_freundinnen_off.png",
                      chestOn = "images/button_schatztruhe_lila_on.png",
                      chestOff = "images/button_schatztruhe_lila_off.png";

    st.open("freundinnen_button");
    EXPECT_TRUE(shown("freundinnen_button", friendsOn));
    EXPECT_FALSE(shown("freundinnen_button", friendsOff));
    EXPECT_TRUE(shown("additional_button", chestOff));
    EXPECT_FALSE(shown("additional_button", chestOn));
    // A copy of the pointer, not a reference: it must still mean the friends' shelf after the
    // treasure chest has replaced it.
    const auto friendsShelf = st.shelf();
    EXPECT_EQ(listsOf("meerjungfrauen").freundinnen.front(), st.shelfStickers().front()->imagePath);

    st.open("additional_button");
    EXPECT_FALSE(shown("freundinnen_button", friendsOn));
    EXPECT_TRUE(shown("freundinnen_button", friendsOff));
    EXPECT_TRUE(shown("additional_button", chestOn));
    EXPECT_FALSE(shown("additional_button", chestOff));
    EXPECT_TRUE(friendsShelf->removed()) << "at most one shelf";
    EXPECT_EQ(listsOf("meerjungfrauen").other.front(), st.shelfStickers().front()->imagePath);
    // Searches the whole screen by id, so an old shelf left behind anywhere in it would be
    // counted.
    EXPECT_EQ(1u, st.h->findAll("add_items_scroll_view").size());

    // The active button again: the same collection on a new shelf, from its start.
    const auto chestShelf = st.shelf();
    st.open("additional_button");
    EXPECT_TRUE(chestShelf->removed());
    EXPECT_TRUE(st.shelf()->isShown());
    EXPECT_EQ(listsOf("meerjungfrauen").other.size(), st.shelfStickers().size());
    EXPECT_EQ(0, st.shelf()->contentPosition().x);
}

// ---- Free stickers -----------------------------------------------------------------------

TEST(FreeStickers, ThreeTapsOnOneStickerGiveThreeAtRandomSpotsAtThirtyPercent) {
    // A phone: a third of its content width and height and a quarter of its height are not
    // whole numbers, so the bounds are cut toward zero.
    apptest::HarnessOptions o;
    o.device = "iPhone";
    o.shortSide = 1080;
    o.longSide = 1920;
    Staged st(kMermaid2, o);
    ASSERT_TRUE(st.screen);
    st.open("freundinnen_button");
    const auto sticker = st.shelfStickers().at(1);
    const double cw = st.h->app().cWidth(), ch = st.h->app().cHeight();
    // Preconditions of the test: with whole thirds, cutting and rounding would give the same
    // bound. A width of 568 gives 189.33, cut to 189.
    ASSERT_NE(std::trunc(cw / 3), cw / 3);
    ASSERT_NE(std::trunc(ch / 3), ch / 3);
    // The reach is lopsided in height: a quarter of it upwards, a third downwards from the middle.
    const long xReach = static_cast<long>(cw / 3), yUp = static_cast<long>(ch / 4), yDown = static_cast<long>(ch / 3);

    // Seeded only after the shelf is open, so numbers drawn before cannot shift the sequence. The
    // second generator with the same seed then yields the same numbers.
    st.h->engine().random.seed(20260601);
    eng::Random expected;
    expected.seed(20260601);
    const size_t clicks = dressup_test::countEvents(*st.h, dressup_test::kClick);
    for (int i = 0; i < 3; ++i) st.tapSticker(sticker);
    EXPECT_EQ(clicks, dressup_test::countEvents(*st.h, dressup_test::kClick)) << "no sound";

    const auto groups = st.freeStickers();
    ASSERT_EQ(3u, groups.size());
    const auto& view = st.screen->view();
    for (size_t i = 0; i < groups.size(); ++i) {
        auto g = eng::as<eng::Group>(groups[i]);
        ASSERT_TRUE(g && g->parent() == &view);
        ASSERT_EQ(1u, g->numChildren());
        const auto& image = g->child(0);
        EXPECT_EQ("additional_item", image->id);
        EXPECT_EQ(sticker->imagePath, image->imagePath);
        EXPECT_DOUBLE_EQ(0.3, image->xScale);
        EXPECT_DOUBLE_EQ(0.3, image->yScale);
        // The next of the random spots, in their order; a spot under the shelf, off the
        // screen or on the face is passed over for the one drawn after it.
        bool drawn = false;
        // The generator runs on from one sticker to the next, so the stickers must use the spots
        // in drawing order. The limit of 40 ends the search when a sticker lies on no drawn spot.
        for (int draw = 0; draw < 40 && !drawn; ++draw) {
            // x is drawn before y; the other way round each number would land on the wrong axis
            // and no spot would match.
            const double dx = static_cast<double>(expected.range(-xReach, xReach));
            const double dy = static_cast<double>(expected.range(-yUp, yDown));
            // Exact comparison works because whole numbers are added to the same half width and
            // height on both sides.
            drawn = cw / 2 + dx == image->x && ch / 2 + dy == image->y;
        }
        EXPECT_TRUE(drawn) << i << ": at " << image->x << "," << image->y;
    }
    // Each new one above the last, the toolbar on top; the shelf keeps its sticker.
    EXPECT_LT(view.indexOf(groups[0].get()), view.indexOf(groups[1].get()));
    // The toolbar directly follows the newest sticker, so nothing lies between them.
    EXPECT_EQ(view.indexOf(groups[2].get()) + 1, view.indexOf(st.screen->toolbar()->group().get()));
    EXPECT_EQ(view.children().back(), st.screen->toolbar()->group());
    EXPECT_FALSE(sticker->removed());
}

TEST(FreeStickers, ADoubleTapRemovesOneAndASingleTapLeavesIt) {
    Staged st(kMermaid2);
    ASSERT_TRUE(st.screen);
    st.open("additional_button");
    st.tapSticker(st.shelfStickers().at(0));
    st.tapSticker(st.shelfStickers().at(2));
    auto groups = st.freeStickers();
    ASSERT_EQ(2u, groups.size());
    // The second one moved to the middle of the scene, clear of the toolbar and the shelf.
    const auto& second = groups[1];
    // Taken once, before the group is moved. The image has its own offset inside the group, so the
    // group's x and y are not the visible centre and the move is made by the difference.
    const eng::Point c = centreOf(second);
    second->x += st.h->app().centerX() - c.x;
    second->y += st.h->app().centerY() - c.y;
    const std::string middle = at(st.h->app().centerX(), st.h->app().centerY());

    // The 400 ms keep this single tap apart from the pair that follows.
    ASSERT_EQ(0, st.run("tap " + middle + "\nwait 400"));
    EXPECT_FALSE(second->removed());
    // The trailing 2 makes it a double tap.
    ASSERT_EQ(0, st.run("tap " + middle + " 2\nwait 50"));
    EXPECT_TRUE(second->removed());
    EXPECT_FALSE(groups[0]->removed());
    EXPECT_EQ(1u, st.freeStickers().size());
}

TEST(FreeStickers, TheElfsLargeShelfStickerLandsAtThirtyPercentLikeTheRest) {
    Staged st(kElf1);
    ASSERT_TRUE(st.screen);
    st.open("additional_button");
    eng::NodePtr large;
    for (const auto& s : st.shelfStickers())
        if (s->imagePath.find("elfen_076.png") != std::string::npos) large = s;
    // Stops here if the list no longer has the picture, as the next lines use the node.
    ASSERT_TRUE(large);
    // It may lie beyond the shelf's visible part: scroll it into view first.
    st.shelf()->scrollToPosition(-(large->x - st.shelf()->width / 2), std::nullopt, 0);
    st.tapSticker(large);
    const auto groups = st.freeStickers();
    ASSERT_EQ(1u, groups.size());
    const auto& image = eng::as<eng::Group>(groups[0])->child(0);
    EXPECT_EQ(large->imagePath, image->imagePath);
    // The scale is set outright, not taken from the shelf, where this sticker is 1.75 times the
    // usual size.
    EXPECT_DOUBLE_EQ(0.3, image->xScale);
}

}  // namespace
