// The wardrobe panel: where its buttons stand on a tablet and on a phone, its pages, and
// the item list that keeps or resets its scroll position.
#include "dressup_support.h"

using namespace dressup_test;

namespace {

// Tolerance for the hand-worked positions, which are rounded to at most four decimals and so can't
// be compared exactly.
constexpr double kUnit = 0.01;

// Rows are filled by position after the two leading members, so a new or moved field must be
// matched in every row of kDevices.
struct DeviceCase {
    const char* name;
    apptest::HarnessOptions options;
    // Same order as the ids in page0. The centres are evenly spaced: 63.52 apart on the iPad row
    // (307.284 - 243.764), 71.36 on the phone row.
    double buttonX[4];  ///< on-screen centres, panel open
    double buttonY, buttonSize;
    double forwardArrowX;
    double scrollerY, scrollerHeight;
};

// Expected values worked out by hand from the panel's rules for scene 5 (1536 × 899).
const DeviceCase kDevices[] = {
    {"iPad",
     {.device = "iPad", .shortSide = 1536, .longSide = 2048},
     {243.764, 307.284, 370.804, 434.324},
     77.8156,
     35.52,
     466.1078,
     224.1678,
     247.1844},
    {"phone 16:9",
     {.device = "Pixel", .shortSide = 1080, .longSide = 1920},
     {283.18, 354.54, 425.9, 497.26},
     74.5667,
     36.36,
     549.0866,
     202.9634,
     210.4333},
};

// Builds a fresh harness for each device, because the screen shape is fixed by the options it is
// constructed with. SCOPED_TRACE adds the device name to a failure, which would otherwise look the
// same for both rows.
TEST(DressUpWardrobe, CategoryButtonsStandWhereThePanelGeometryPutsThem) {
    for (const auto& d : kDevices) {
        SCOPED_TRACE(d.name);
        apptest::AppHarness h(d.options);
        openDressed(h, kMermaid2);
        const char* page0[] = {"koepfe", "oberteile", "unterteile", "flossen"};
        for (int i = 0; i < 4; ++i) {
            eng::NodePtr b = h.find(page0[i]);
            ASSERT_TRUE(b) << page0[i];
            const eng::Point c = centreOf(b);
            EXPECT_NEAR(d.buttonX[i], c.x, kUnit) << page0[i];
            EXPECT_NEAR(d.buttonY, c.y, kUnit) << page0[i];
            EXPECT_NEAR(d.buttonSize, b->contentBounds().width(), kUnit) << page0[i];
        }
        eng::NodePtr arrow = h.find("page_forward_arrow");
        ASSERT_TRUE(arrow);
        EXPECT_NEAR(d.forwardArrowX, centreOf(arrow).x, kUnit);
        eng::NodePtr scroller = h.find("clothesScroller");
        ASSERT_TRUE(scroller);
        EXPECT_NEAR(d.scrollerY, centreOf(scroller).y, kUnit);
        EXPECT_NEAR(d.scrollerHeight, scroller->contentBounds().height(), kUnit);
    }
}

TEST(DressUpWardrobe, ThePageArrowsSwapTheButtonsAndLeaveTheList) {
    apptest::AppHarness h;
    openDressed(h, kMermaid2);
    // Looks up by id alone, and wardrobe items carry their category's id. It can stand for the
    // buttons here because the open list stays on "koepfe", so no listed item answers to the ids
    // asked about.
    auto shown = [&](const char* id) { return h.find(id) != nullptr; };
    ASSERT_TRUE(listedItem(h, "koepfe", "elfen_098.png"));
    ASSERT_EQ(0, h.run("tap #page_forward_arrow\nwait 50"));
    EXPECT_TRUE(shown("seitenflossen") && shown("schmuck") && shown("page_back_arrow"));
    EXPECT_FALSE(shown("oberteile") || shown("page_forward_arrow"));
    EXPECT_TRUE(listedItem(h, "koepfe", "elfen_098.png")) << "the list keeps its category";
    EXPECT_EQ("koepfe", h.app().state.selectedCategory);
    ASSERT_EQ(0, h.run("tap #page_back_arrow\nwait 50"));
    EXPECT_TRUE(shown("oberteile") && shown("page_forward_arrow"));
    EXPECT_FALSE(shown("schmuck") || shown("page_back_arrow"));
    ASSERT_TRUE(h.find("koepfe", 1));
    // The "_off" picture is the unmarked state; a marked button uses the same name without that
    // suffix.
    EXPECT_EQ("images/model_button_kopf_off.png", h.find("koepfe", 1)->imagePath) << "after paging none is marked";
}

// Starts with the list on "koepfe" (page 0) while the buttons show page 1, so the lift has to turn
// the page back.
TEST(DressUpWardrobe, ALiftAfterPagingAwayShowsThePageOfTheListedCategory) {
    apptest::AppHarness h;
    openDressed(h, kMermaid2);
    ASSERT_EQ(0, h.run("tap #page_forward_arrow\nwait 50"));
    eng::NodePtr item = listedItem(h, "koepfe", "elfen_098.png");
    ASSERT_TRUE(item);
    // The finger goes down and stays down, so the checks that follow see the panel during the
    // lift, before any drop.
    ASSERT_EQ(0, h.run("down 1 " + at(centreOf(item)) + "\nwait 50"));
    EXPECT_EQ(0, screenOf(h)->wardrobe()->panel()->page());
    EXPECT_EQ("images/model_button_kopf.png", h.find("koepfe", 1)->imagePath) << "marked, on its own page";
    // An id match alone would not prove a button, so the parent must also be the panel's button
    // group.
    EXPECT_FALSE(h.find("schmuck") &&
                 h.find("schmuck")->parent() == screenOf(h)->wardrobe()->panel()->panelGroup().get());
    ASSERT_EQ(0, h.run("up 1 330 300\nwait 500"));
}

TEST(DressUpWardrobe, AKindWithOnePageShowsNoArrows) {
    apptest::AppHarness h;
    openDressed(h, kUnicorn2);
    for (const char* id : {"decken", "bandagen", "sattel", "schmuck"}) EXPECT_TRUE(h.find(id)) << id;
    EXPECT_FALSE(h.find("page_forward_arrow"));
    EXPECT_FALSE(h.find("page_back_arrow"));
}

TEST(DressUpWardrobe, ALiftKeepsTheListsPositionAndACategoryTapResetsIt) {
    apptest::AppHarness h;
    openDressed(h, kMermaid2);
    openCategory(h, "schmuck");
    app::DressUpScreen* s = screenOf(h);
    ASSERT_TRUE(s);
    // Dragging up by 170 moves the content to negative y. The long wait lets the list come to
    // rest, since the position read next is later compared to within kUnit.
    ASSERT_EQ(0, h.run("drag 296 320 296 150 300\nwait 1500"));
    const double scrolled = s->wardrobe()->panel()->scroller()->contentPosition().y;
    // Without a real scroll the position would be 0 before and after the lift, and the "kept"
    // check would prove nothing.
    ASSERT_LT(scrolled, -20);

    eng::NodePtr item = listedItem(h, "schmuck", "elfen_040.png");
    ASSERT_TRUE(item);
    ASSERT_EQ(0, h.run("down 1 " + at(centreOf(item)) + "\nwait 50"));
    EXPECT_NE(item->parent(), nullptr);
    EXPECT_NE(item->parent()->id, "clothesScroller");
    EXPECT_NEAR(scrolled, s->wardrobe()->panel()->scroller()->contentPosition().y, kUnit) << "rebuilt where it was";
    EXPECT_NEAR(scrolled, h.app().state.clothesScrollY, kUnit);
    EXPECT_TRUE(s->wardrobe()->panel()->swipeArrow()->visible);
    // The search finds a node inside the scroller, while `item` still refers to the lifted one
    // outside it.
    EXPECT_TRUE(listedItem(h, "schmuck", "elfen_040.png")) << "a fresh one fills the lifted one's cell";
    ASSERT_EQ(0, h.run("up 1 330 300\nwait 500"));
    EXPECT_TRUE(item->removed());
    EXPECT_FALSE(s->wardrobe()->panel()->swipeArrow()->visible);

    // "schmuck" is already the open category and its page is showing, so this is a plain second
    // tap on its button; even that must send the list to the top.
    openCategory(h, "schmuck");
    EXPECT_EQ(0, s->wardrobe()->panel()->scroller()->contentPosition().y);
    EXPECT_EQ(0, h.app().state.clothesScrollY);
}

}  // namespace
