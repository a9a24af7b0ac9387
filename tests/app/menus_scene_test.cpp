// The scene picker: the kind's list in two columns, the figure's height and slide-in, the
// arrow that does nothing, and the way back.
#include <gtest/gtest.h>
#include "case_name.h"

#include <string>
#include <vector>

#include "app/data/tables/scenes.h"
#include "engine/widgets/scroll_view.h"
#include "harness.h"
#include "menus_support.h"

using apptest::AppHarness;
using apptest::HarnessOptions;
using menus_test::failures;

namespace {

// Opens the scene picker directly with a hand-built record in place of one passed on by a
// character picker, then checks layout, movement and navigation. The record's type decides the
// scene list and the figure's size, its char is the id under which the figure is found, and
// thumbnails are found by their number counted from 1. Expected positions are worked out from the
// scroller's width or the screen's size, so they hold for different devices. Navigation is read
// from the last goto line in the event log. The helper joins its arguments into JSON without
// escaping, so they must hold no quotes or backslashes.
std::string record(const std::string& type, const std::string& ch, const std::string& file) {
    return "{\"char\":\"" + ch + "\",\"path\":\"images/game_tidewisp/select_char/" + file + "\",\"type\":\"" + type +
           "\"}";
}

// The first three fields go into the record; water is never sent to the app and only picks the
// table the test compares with.
struct ListCase {
    const char* type;
    const char* ch;
    const char* file;
    bool water;
};

class SceneList : public ::testing::TestWithParam<ListCase> {};

TEST_P(SceneList, TwoColumnsOfTheKindsScenesInListOrder) {
    const ListCase& c = GetParam();
    AppHarness h;
    // The wait lets the thumbnails finish fading in, which the alpha check below relies on.
    ASSERT_EQ(h.run("open select_scene " + record(c.type, c.ch, c.file) + "\nwait 1500\n"), 0) << failures(h);
    auto scroller = eng::as<eng::ScrollView>(h.find("selectSceneScroller"));
    ASSERT_TRUE(scroller);
    const double L = scroller->options().width;
    // Two columns and three gaps of 10 fill the width: with L = 430, w is 200 and h71 is 142.
    const double w = (L - 30) / 2, h71 = 0.71 * w;
    const auto& scenes = c.water ? app::data::SCENES_TIDEWISP_WATER() : app::data::SCENES_TIDEWISP_LAND();
    // The number after the last scene must not exist, which proves the list is no longer than the
    // table; the loop proves it is no shorter.
    EXPECT_TRUE(h.findAll(std::to_string(scenes.size() + 1)).empty());
    for (size_t i = 0; i < scenes.size(); ++i) {
        auto frames = h.findAll(std::to_string(i + 1));
        ASSERT_EQ(frames.size(), 1u) << i;
        auto frame = eng::as<eng::Container>(frames[0]);
        // Exactly one child is required before child(0) is read.
        ASSERT_TRUE(frame && frame->numChildren() == 1) << i;
        EXPECT_NEAR(frame->width, w, 1e-9);
        EXPECT_NEAR(frame->height, h71, 1e-9);
        // Positions are centres. With L = 430 the columns sit at 110 and 320, covering 10 to 210
        // and 220 to 420. Rows are h71 + 10 apart, so the third scene (i = 2) starts the second
        // row at y = 71 + 152 = 223.
        EXPECT_NEAR(frame->x, i % 2 == 0 ? w / 2 + 10 : L - w / 2 - 10, 1e-9) << i;
        // NOLINTNEXTLINE(bugprone-integer-division): the frame's row
        EXPECT_NEAR(frame->y, h71 / 2 + double(i / 2) * (h71 + 10), 1e-9) << i;
        const auto& picture = frame->child(0);
        EXPECT_EQ(picture->imagePath, std::string(app::data::SCENE_TIDEWISP_SMALL_PATH) + scenes[i]);
        EXPECT_NEAR(picture->height * picture->yScale, h71, 1e-9);  // cut to the frame's width
        EXPECT_DOUBLE_EQ(picture->alpha, 1);                        // faded in
    }
    // The last row holds only a left thumbnail.
    EXPECT_EQ(scenes.size() % 2, 1u);
    // The list opens at its top.
    EXPECT_DOUBLE_EQ(scroller->contentPosition().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneList,
                         ::testing::Values(ListCase{"meerjungfrau", "meerjungfrau_01", "elfen_187.png", true},
                                           ListCase{"elfe", "elfe_02", "elfen_184.png", false},
                                           ListCase{"einhorn", "einhorn_01", "elfen_182.png", false},
                                           ListCase{"hippokampus", "hippo_02", "elfen_189.png", true}),
                         [](const auto& testCase) { return test_names::caseName({testCase.param.type}); });

// The height share depends on the device as well as the kind: the unicorn takes 0.5 of the screen
// height on the iPad but 0.7 on the Pixel.
struct FigureCase {
    const char* device;
    int shortSide, longSide;
    const char* type;
    const char* ch;
    const char* file;
    double heightShare;
};

class SceneFigure : public ::testing::TestWithParam<FigureCase> {};

TEST_P(SceneFigure, HeightShareAndSlideIn) {
    const FigureCase& c = GetParam();
    HarnessOptions o;
    o.device = c.device;
    o.shortSide = c.shortSide;
    o.longSide = c.longSide;
    AppHarness h(o);
    // Short enough that the slide-in has not yet brought the figure into view; the second wait
    // brings the total to 1400 ms, when it must have arrived.
    ASSERT_EQ(h.run("open select_scene " + record(c.type, c.ch, c.file) + "\nwait 400\n"), 0) << failures(h);
    auto all = h.findAll(c.ch);
    ASSERT_EQ(all.size(), 1u);
    auto figure = all[0];
    const double H = h.app().cHeight(), W = h.app().cWidth();
    // Measured on the bounds as drawn, so the figure's scale is included.
    EXPECT_NEAR(figure->contentBounds().height(), c.heightShare * H, 1e-6);
    EXPECT_LT(figure->contentBounds().xMax, 0);  // still waiting beyond the left edge
    ASSERT_EQ(h.run("wait 1000\n"), 0);
    EXPECT_NEAR(figure->x, 0.2 * W, 1e-6);
    EXPECT_TRUE(figure->isShown());
}

INSTANTIATE_TEST_SUITE_P(
    TabletsAndPhones, SceneFigure,
    ::testing::Values(FigureCase{"iPad", 1536, 2048, "einhorn", "einhorn_02", "elfen_185.png", 0.5},
                      FigureCase{"iPad", 1536, 2048, "hippokampus", "hippo_01", "elfen_188.png", 0.65},
                      FigureCase{"iPad", 1536, 2048, "meerjungfrau", "meerjungfrau_01", "elfen_187.png", 0.925},
                      FigureCase{"Pixel", 1080, 1920, "einhorn", "einhorn_01", "elfen_182.png", 0.7},
                      FigureCase{"Pixel", 1080, 1920, "hippokampus", "hippo_02", "elfen_189.png", 0.7},
                      FigureCase{"Pixel", 1080, 1920, "elfe", "elfe_01", "elfen_181.png", 0.925}),
    [](const auto& testCase) {
        // The kind alone would repeat, since einhorn and hippokampus run on both devices, and
        // GoogleTest needs unique names within a suite.
        return test_names::caseName({testCase.param.device, testCase.param.type});
    });

TEST(ScenePicker, TheArrowDoesNothing) {
    AppHarness h;
    ASSERT_EQ(h.run("open select_scene " + record("elfe", "elfe_01", "elfen_181.png") +
                    "\nwait 1500\ntap #arrow\nwait 1500\nexpect screen select_scene\n"),
              0)
        << failures(h);
    EXPECT_TRUE(h.eventTexts("sound").empty());
    // The last goto is still the one from opening the screen. Only its beginning is compared,
    // because the record follows it.
    EXPECT_EQ(h.eventTexts("goto").back().rfind("goto select_scene crossFade 0", 0), 0u);
}

TEST(ScenePicker, BackReturnsToThePickerThatLedHere) {
    AppHarness h;
    // Opening the scene picker directly skips the character picker that would have stored its
    // name, so the test sets it for the back button to read.
    h.app().state.lastCharacterPicker = "select_einhorn";
    ASSERT_EQ(h.run("open select_scene " + record("einhorn", "einhorn_01", "elfen_182.png") +
                    "\nwait 100\ntap #back_button\nwait 1000\nexpect screen select_einhorn\n"),
              0)
        << failures(h);
    // The whole line is compared, so the way back must carry no record.
    EXPECT_EQ(h.eventTexts("goto").back(), "goto select_einhorn slideRight 700");
}

TEST(ScenePicker, LowerThumbnailsAreReachedByScrolling) {
    AppHarness h;
    ASSERT_EQ(h.run("open select_scene " + record("elfe", "elfe_01", "elfen_181.png") + "\nwait 1500\n"), 0)
        << failures(h);
    auto scroller = eng::as<eng::ScrollView>(h.find("selectSceneScroller"));
    ASSERT_TRUE(scroller);
    // The upward drag moves the content to a negative y, and the long wait gives the list time to
    // settle before the tap.
    ASSERT_EQ(h.run("drag 300 300 300 40 300\nwait 3000\n"), 0) << failures(h);
    EXPECT_LT(scroller->contentPosition().y, 0);
    EXPECT_DOUBLE_EQ(scroller->contentPosition().x, 0);  // vertical only
    // Scene 9 (i = 8) is the left thumbnail of the fifth row. The wait covers its growth, after
    // which the goto is logged with the same number as sceneIndex; an elf's scenes are on land,
    // hence false.
    ASSERT_EQ(h.run("tap #9\nwait 600\n"), 0) << failures(h);
    EXPECT_NE(h.eventTexts("goto").back().find("\"sceneIndex\":9,\"isUnderwater\":false"), std::string::npos);
}

}  // namespace
