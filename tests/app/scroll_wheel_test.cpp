// The mouse wheel scrolls every scroll view of the app: the scene list, the wardrobe's
// item list, the sticker shelf, the gallery and the info pages, and stops at their ends.
#include <gtest/gtest.h>

#include <string>

#include "dressup_support.h"
#include "engine/widgets/scroll_view.h"
#include "gallery_photos.h"

namespace {

// Each case runs a script that brings one scroll view on screen, finds that view by its id and
// turns the wheel over it with further script commands. The content position is 0 at the start and
// goes negative as the view scrolls on. The steps build on one another: two notches on, one back,
// then far more back than was scrolled. Reading x or y according to the case lets one test body
// serve horizontal and vertical views.
struct WheelCase {
    const char* what;
    std::string script;    ///< brings the view on screen
    const char* scroller;  ///< its id
    bool sideways;         ///< a horizontal view
    int photos = 0;        ///< gallery photos written first
    bool phone = false;    ///< a 16:9 phone rather than the iPad
};

// Google Test finds this overload by argument-dependent lookup and prints the label for a failing
// case instead of the struct's raw bytes.
void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.what; }

class ScrollWheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(ScrollWheel, ScrollsOnAndBackAndStopsAtTheStart) {
    const WheelCase& c = GetParam();
    apptest::HarnessOptions o;
    if (c.phone) {
        o.device = "Android";
        o.shortSide = 1080;
        o.longSide = 1920;
    }
    apptest::AppHarness h(o);
    // The photos have to be on disk before the script opens the gallery; counting up gives each
    // its own file name.
    for (int i = 0; i < c.photos; ++i) galleryphotos::writePhoto(h.docs(), std::to_string(1700000000 + i) + ".png");
    ASSERT_EQ(0, h.run(c.script));
    const auto view = eng::as<eng::ScrollView>(h.find(c.scroller));
    ASSERT_TRUE(view);
    auto along = [&] { return c.sideways ? view->contentPosition().x : view->contentPosition().y; };
    ASSERT_EQ(0, along());
    // Content that fits its view has nowhere to scroll, so the checks below would mean nothing.
    // Top padding adds to the length of a vertical view only.
    ASSERT_GT(c.sideways ? view->scrollWidth() : view->scrollHeight() + view->options().topPadding,
              c.sideways ? view->options().width : view->options().height)
        << "the content is longer than the view";
    const std::string where = std::string("#") + c.scroller;
    ASSERT_EQ(0, h.run("wheel " + where + " -2\nwait 300"));
    const double on = along();
    EXPECT_LT(on, -1) << "a notch down scrolls on";
    ASSERT_EQ(0, h.run("wheel " + where + " 1\nwait 300"));
    EXPECT_GT(along(), on);
    // Fifty notches back far exceed the two scrolled on, so the position must be held at exactly
    // 0.
    ASSERT_EQ(0, h.run("wheel " + where + " 50\nwait 300"));
    EXPECT_EQ(0, along()) << "never past the start";
}

const std::string kElfPick =
    R"({"char":"elfe_01","path":"images/game_tidewisp/select_char/elfen_181.png","type":"elfe"})";

INSTANTIATE_TEST_SUITE_P(
    App, ScrollWheel,
    ::testing::Values(
        WheelCase{"SceneList", "open select_scene " + kElfPick + "\nwait 1500", "selectSceneScroller", false},
        WheelCase{"WardrobeList", "open game_elfen " + dressup_test::recordOf(dressup_test::kElf1) + "\nwait 2500",
                  "clothesScroller", false},
        WheelCase{"StickerShelf",
                  "open game_elfen " + dressup_test::recordOf(dressup_test::kElf1) +
                      "\nwait 2500\ntap #scene_button\nwait 1400\ntap #additional_button\nwait 700",
                  "add_items_scroll_view", true},
        WheelCase{"Gallery", "open gallery\nwait 1500", "gallerySceneScroller", false, 12},
        WheelCase{"Imprint", "open impressum\nwait 1000", "impressum_scroller", false, 0, true},
        WheelCase{"Privacy", "open datenschutz\nwait 1000", "datenschutz_scroller", false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

}  // namespace
