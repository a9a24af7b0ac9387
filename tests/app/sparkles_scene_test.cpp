// Scene sparkles: how many each scene gets, where they sit and how they scale with the
// scene scale, their cycle times, shared pictures, taps passing through, and the log line
// of the underwater screens.
#include <gtest/gtest.h>
#include "case_name.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/dressup/scene_sparkles.h"
#include "app/ui/sparkle.h"
#include "engine/input/input.h"
#include "harness.h"

using apptest::AppHarness;

namespace {

// The size check has to come first: with a tail longer than s the unsigned subtraction would wrap
// round and compare would throw for a start past the end. An empty tail matches every string.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A bare group on the stage stands in for the dress-up screen's view.
class SceneSparkles : public ::testing::Test {
protected:
    SceneSparkles() : view(h.engine().display.newGroup(nullptr)) {}

    // Returns just the sprites this call added, in the order they were added, by starting at the
    // child count taken before. Sparkles of earlier calls stay in the view, so a test can call
    // this several times and compare the results.
    std::vector<eng::SpritePtr> add(bool underwater, int index, double sceneScale = 0.4) {
        const size_t before = view->numChildren();
        app::addSceneSparkles(h.app(), *view, sceneScale, underwater, index);
        std::vector<eng::SpritePtr> out;
        for (size_t i = before; i < view->numChildren(); ++i) out.push_back(eng::as<eng::Sprite>(view->child(i)));
        return out;
    }

    // The harness must be declared before the view: members are built in this order, and the
    // constructor asks the harness's engine for the group. They are destroyed in reverse, so the
    // view lets go of its group while the engine still exists.
    AppHarness h;
    eng::GroupPtr view;
};

struct CountCase {
    bool underwater;
    int index;
    // Zero for an index without rows: the scene is then expected to add nothing and raise no
    // error.
    size_t sparkles;
};

// SceneSparkles already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class SparkleCount : public SceneSparkles, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SparkleCount, EachSceneGetsItsRowsAsPlayingMaskedGlitter) {
    const CountCase& c = GetParam();
    const auto sparkles = add(c.underwater, c.index);
    ASSERT_EQ(sparkles.size(), c.sparkles);
    for (const auto& s : sparkles) {
        // Must stop the test here, since the checks below dereference the sprite.
        ASSERT_NE(s, nullptr) << "only sprites are added";
        EXPECT_EQ(s->imagePath, app::GLITTER_SHEET_PATH);
        EXPECT_EQ(s->sequence, "glitzer1");
        EXPECT_TRUE(s->playing);
        EXPECT_EQ(s->frameWidth, 250);
        EXPECT_EQ(s->frameCount, 4);
        ASSERT_TRUE(s->mask && s->mask->texture) << "glitter is only ever seen through a mask";
        // With neither handler set, a sparkle has nothing of its own to answer a finger with;
        // ATapOnASparkleReachesThePictureBeneath checks the effect with a real tap.
        EXPECT_FALSE(s->onTap || s->onTouch);
    }
}

// Every index of both lists, and indexes without rows.
INSTANTIATE_TEST_SUITE_P(Scenes, SparkleCount,
                         ::testing::Values(CountCase{false, 1, 2}, CountCase{false, 2, 5}, CountCase{false, 3, 2},
                                           CountCase{false, 4, 3}, CountCase{false, 5, 6}, CountCase{false, 6, 10},
                                           CountCase{false, 7, 3}, CountCase{false, 8, 6}, CountCase{false, 9, 1},
                                           CountCase{false, 10, 0}, CountCase{false, 0, 0}, CountCase{true, 1, 1},
                                           CountCase{true, 2, 3}, CountCase{true, 3, 7}, CountCase{true, 4, 3},
                                           CountCase{true, 5, 3}, CountCase{true, 6, 2}, CountCase{true, 7, 2},
                                           CountCase{true, 8, 0}),
                         [](const auto& testCase) {
                             // The name needs both parts: index 1, for example, occurs in the land
                             // list and in the water list, and gtest requires distinct names
                             // within a suite.
                             return test_names::caseName(
                                 {testCase.param.underwater ? "Water" : "Land", std::to_string(testCase.param.index)});
                         });

// Rows worked out by hand at S = 0.5 on the iPad content area (centre 240, 180).
struct RowCase {
    const char* name;
    bool underwater;
    int index, nth;  // nth sparkle of the index, from 0
    const char* maskFile;
    // The values expected on the finished sprite, after scaling, not the numbers in the table. The
    // order matters, as the cases below fill them by position.
    double x, y, xScale, yScale, alpha, rotation, maskX, maskY, maskRotation, maskXScale, maskYScale, cycleMs;
};

class SparkleRowValues : public SceneSparkles, public ::testing::WithParamInterface<RowCase> {};

// Checks one sprite against a full row, so a table value that is wrongly scaled, or wrongly left
// unscaled, shows up in its own field. A scale of 0.5 makes the two cases differ for every value
// but zero.
TEST_P(SparkleRowValues, ValuesMarkedSAreMultipliedAndBareOnesKept) {
    const RowCase& c = GetParam();
    const auto sparkles = add(c.underwater, c.index, 0.5);
    // Guards the index on the next line. The comparison is strict because nth counts from 0: the
    // 4th sparkle, nth 3, needs at least four.
    ASSERT_GT(sparkles.size(), static_cast<size_t>(c.nth));
    const eng::Sprite& s = *sparkles[static_cast<size_t>(c.nth)];
    // Compares the end of the path, so whatever directory the texture's file name starts with does
    // not matter.
    EXPECT_TRUE(endsWith(s.mask->texture->file(), std::string("images/game_tidewisp/masks/") + c.maskFile));
    EXPECT_DOUBLE_EQ(s.x, c.x);
    EXPECT_DOUBLE_EQ(s.y, c.y);
    EXPECT_DOUBLE_EQ(s.xScale, c.xScale);
    EXPECT_DOUBLE_EQ(s.yScale, c.yScale);
    EXPECT_DOUBLE_EQ(s.alpha, c.alpha);
    EXPECT_DOUBLE_EQ(s.rotation, c.rotation);
    EXPECT_DOUBLE_EQ(s.mask->x, c.maskX);
    EXPECT_DOUBLE_EQ(s.mask->y, c.maskY);
    EXPECT_DOUBLE_EQ(s.mask->rotation, c.maskRotation);
    EXPECT_DOUBLE_EQ(s.mask->xScale, c.maskXScale);
    EXPECT_DOUBLE_EQ(s.mask->yScale, c.maskYScale);
    // Has to hold before sequences[0] is read below.
    ASSERT_EQ(s.sequences.size(), 1u);
    EXPECT_EQ(s.sequences[0].frames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(s.sequences[0].loopCount, 0) << "endless";
    EXPECT_DOUBLE_EQ(s.sequences[0].timeMs, c.cycleMs);
}

// Positions are centre + offset × S. For land7Moon an offset of (100, -220) gives x = 240 + 100 ×
// 0.5 = 290 and y = 180 - 220 × 0.5 = 70. Negative results, such as x = -15 for water6Beam, are
// meant: the sparkle's centre lies left of the content area.
INSTANTIATE_TEST_SUITE_P(
    Rows, SparkleRowValues,
    ::testing::Values(
        RowCase{"land2Thin", false, 2, 3, "circle_mask.jpg", 565, 75, 0.11, 0.3, 1, 0, 0, 0, 0, 1.1, 1.1, 500},
        RowCase{"land6Fan", false, 6, 9, "square_mask.jpg", 542.5, 135, 0.5, 0.5, 0.4, 0, 0, 0, 140, 0.85, 1.55, 500},
        RowCase{"land6Circle", false, 6, 1, "circle_mask.jpg", 432.5, 397.5, 0.75, 0.75, 1, 0, 0, 0, -40, 2.75, 2.75,
                500},
        RowCase{"land7Moon", false, 7, 1, "moon_mask.jpg", 290, 70, 0.8, 0.8, 0.6, 0, 0, 0, 0, 0.51, 0.51, 500},
        RowCase{"land8Turned", false, 8, 5, "square_mask.jpg", 472.5, 175, 0.85, 0.9, 0.7, 5, 0, 0, 0, 1, 2.6, 500},
        RowCase{"land9Stretched", false, 9, 0, "circle_mask.jpg", 277.5, 115, 0.9, 0.225, 1, 0, 0, 0, 0, 1.1, 0.9, 500},
        RowCase{"water1Coral", true, 1, 0, "korallen_mask.jpg", 122.5, 270, 0.7, 0.7, 0.8, 0, 0, 0, 0, 0.65, 0.65, 500},
        RowCase{"water2Coral2", true, 2, 2, "korallen_mask_2.jpg", 22.5, 230, 0.65, 0.65, 0.7, 0, 0, 0, 0, 0.6, 0.6,
                500},
        RowCase{"water3Lights", true, 3, 0, "castle_lights_mask.jpg", 422.5, 100, 0.4, 0.4, 1, 0, 0, 0, 0, 0.4, 0.4,
                500},
        RowCase{"water3Mountain", true, 3, 6, "mountain_mask.jpg", 267.5, 40, 0.75, 0.75, 1, 0, 0, 0, 180, 1.5, 1.5,
                500},
        RowCase{"water4Bubble", true, 4, 2, "bubble_mask.jpg", 65, 105, 0.75, 0.75, 0.7, 0, 0, -50, 0, 0.5, 0.5, 500},
        RowCase{"water5Pylon", true, 5, 0, "pylon_mask.jpg", -30, 172.5, 0.4, 0.6625, 0.6, 0, 1, 1, 0, 1, 1, 500},
        RowCase{"water6Beam", true, 6, 0, "light_beam_mask.jpg", -15, 247.5, 0.5, 0.625, 0.8, 0, 1, 1, 15, 1, 1, 600},
        RowCase{"water6Beam2", true, 6, 1, "light_beam_mask.jpg", 165, 252.5, 0.55, 0.55, 0.8, 0, 1, 1, -10, 1, 1, 600},
        RowCase{"water7Fan", true, 7, 1, "light_beam_mask_2.jpg", 297.5, 50, 0.8, 0.8, 0.8, 20, 0, 0, 0, 1, 1, 500}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SceneSparkles, OnlyWaterSceneSixRunsSlowly) {
    for (bool underwater : {false, true})
        for (int index = 1; index <= 9; ++index)
            for (const auto& s : add(underwater, index))
                EXPECT_DOUBLE_EQ(s->sequences.at(0).timeMs, underwater && index == 6 ? 600 : 500)
                    << (underwater ? "water " : "land ") << index;
}

// Doubling S must double the distance from the centre, not the position itself. The sprite at
// offset 465 (land8Turned) sits 186 right of the centre at 0.4 and 372 at 0.8. The comparison
// allows 1e-9 because subtracting the centre brings in rounding.
TEST_F(SceneSparkles, ALargerSceneScaleSpreadsThemAndKeepsBareScales) {
    const auto small = add(false, 8, 0.4);
    const auto large = add(false, 8, 0.8);
    ASSERT_EQ(small.size(), large.size());
    const double cx = h.app().centerX();
    for (size_t i = 0; i < small.size(); ++i) EXPECT_NEAR(large[i]->x - cx, 2 * (small[i]->x - cx), 1e-9);
    EXPECT_DOUBLE_EQ(large[0]->xScale, small[0]->xScale) << "0.5 is a bare value";
    // Here 1.6 × 0.4 = 0.64 becomes 1.6 × 0.8 = 1.28, while the bare 0.5 above stays the same at
    // both scales.
    EXPECT_DOUBLE_EQ(large[2]->xScale, 2 * small[2]->xScale) << "1.6 S grows with S";
}

TEST_F(SceneSparkles, MasksAndTheSheetAreSharedAndDecodedOnce) {
    const size_t decodesBefore = h.engine().textures.decodeCount();
    const auto first = add(false, 6);  // squares and one circle
    // An upper bound, not an exact count, so a picture that was already decoded before the call
    // does not fail the test.
    EXPECT_LE(h.engine().textures.decodeCount() - decodesBefore, 3u) << "the sheet and two masks";
    const auto& square = first[0]->mask->texture;
    // Compares the texture objects themselves, not their file names: two decodes of one file would
    // fail. The fixed indexes rely on land scene 6 having ten sparkles, with the circle at index
    // 1.
    for (size_t i : {2u, 5u, 9u}) EXPECT_EQ(first[i]->mask->texture, square);
    EXPECT_NE(first[1]->mask->texture, square);
    const auto second = add(true, 5);
    for (const auto& s : second) EXPECT_EQ(s->sheet, first[0]->sheet) << "one glitter sheet for all sparkles";
}

TEST_F(SceneSparkles, ATapOnASparkleReachesThePictureBeneath) {
    // Added before the sparkles, so they end up on top of it. It spans x 0 to 480 and y 0 to 360,
    // and the tapped sparkle's centre must lie inside that for the tap to count.
    const auto picture = h.engine().display.newRect(view.get(), 240, 180, 480, 360);
    int taps = 0;
    picture->onTap = [&taps](const eng::TapEvent&) { return ++taps, true; };
    const auto sparkles = add(false, 6);
    ASSERT_FALSE(sparkles.empty());
    h.engine().input.tap(sparkles[0]->x, sparkles[0]->y, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(SceneSparkles, UnderwaterScenesLogTheirIndexFirst) {
    // Shared with the sink, which outlives this body (the app still logs while it stops).
    auto lines = std::make_shared<std::vector<std::string>>();
    // Set once the app is already running, so start-up lines are not collected and the exact
    // comparisons below see just what the calls add.
    h.engine().log.setSink([lines](const std::string& l) { lines->push_back(l); });
    add(false, 6);
    EXPECT_TRUE(lines->empty());
    add(true, 5);
    EXPECT_EQ(*lines, (std::vector<std::string>{"5"}));
    // A mermaid on a land scene still logs; the land table decides the sparkles.
    app::addSceneSparkles(h.app(), *view, 0.4, false, 3, true);
    // The list is never cleared, so the earlier "5" is still in front.
    EXPECT_EQ(*lines, (std::vector<std::string>{"5", "3"}));
}

// The dress-up screens: their scene picture, then its sparkles, as the dump shows them.
struct DressUpCase {
    const char* screen;
    const char* record;
    // File name within the scenes folder. It need not carry the record's sceneIndex: land index 6
    // expects scene6.jpg, but underwater index 5 expects scene14.jpg.
    const char* scene;
    size_t sparkles;
};

class DressUpSparkles : public ::testing::TestWithParam<DressUpCase> {};

// Finds the screen's node in the dumped stage, puts the image of its bottom child into first and
// returns the sprites directly above. If the screen is not there or has no children, first stays
// as the caller set it, so the caller's comparison with the scene path fails.
std::vector<eng::Value> sparklesAfterTheScene(const eng::Value& dump, const std::string& screen, std::string& first) {
    std::vector<eng::Value> out;
    for (const auto& node : dump.get("stage").elements()) {
        if (node.get("screen").asString() != screen) continue;
        const auto& children = node.get("children").elements();
        if (children.empty()) return out;
        first = children[0].get("image").asString();
        // Stops at the first child that is not a sprite, so sprites higher up in the screen are
        // not counted as sparkles. Something slipped in between the scene and its sparkles makes
        // the count fall short.
        for (size_t i = 1; i < children.size() && children[i].get("type").asString() == "sprite"; ++i)
            out.push_back(children[i]);
    }
    return out;
}

TEST_P(DressUpSparkles, TheSceneGetsItsSparklesRightAboveIt) {
    const DressUpCase& c = GetParam();
    AppHarness h;
    auto lines = std::make_shared<std::vector<std::string>>();
    // Must be in place before the screen opens, because the index is logged while the scene is
    // being built.
    h.engine().log.setSink([lines](const std::string& l) { lines->push_back(l); });
    ASSERT_EQ(h.run(std::string("open ") + c.screen + " " + c.record + "\nwait 100"), 0);
    std::string first;
    const auto sparkles = sparklesAfterTheScene(h.dump(), c.screen, first);
    EXPECT_EQ(first, std::string("images/game_tidewisp/scenes/") + c.scene);
    EXPECT_EQ(sparkles.size(), c.sparkles);
    for (const auto& s : sparkles) EXPECT_EQ(s.get("image").asString(), app::GLITTER_SHEET_PATH);
    // Wrapped in std::string to compare the text; two const char pointers would compare addresses.
    const bool logs = std::string(c.screen) == "game_meerjungfrau" || std::string(c.screen) == "game_hippo";
    // Counts exact "5" lines instead of comparing the whole log, since opening a full screen may
    // log other things as well.
    EXPECT_EQ(std::count(lines->begin(), lines->end(), "5"), logs ? 1 : 0);
}

// The counts agree with SparkleCount: 10 for land 6 and 3 for water 5. What is new here is that
// sceneIndex and isUnderwater travel through the record that opens the screen.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DressUpSparkles,
    ::testing::Values(
        DressUpCase{
            "game_elfen",
            R"({"char":"elfe_01","path":"images/game_tidewisp/select_char/elfen_181.png","type":"elfe","sceneIndex":6,"isUnderwater":false})",
            "scene6.jpg", 10},
        DressUpCase{
            "game_einhorn",
            R"({"char":"einhorn_01","path":"images/game_tidewisp/select_char/elfen_182.png","type":"einhorn","sceneIndex":6,"isUnderwater":false})",
            "scene6.jpg", 10},
        DressUpCase{
            "game_meerjungfrau",
            R"({"char":"meerjungfrau_01","path":"images/game_tidewisp/select_char/elfen_187.png","type":"meerjungfrau","sceneIndex":5,"isUnderwater":true})",
            "scene14.jpg", 3},
        DressUpCase{
            "game_hippo",
            R"({"char":"hippo_01","path":"images/game_tidewisp/select_char/elfen_188.png","type":"hippokampus","sceneIndex":5,"isUnderwater":true})",
            "scene14.jpg", 3}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.screen); });

}  // namespace
