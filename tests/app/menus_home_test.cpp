// The world home: day and night by the local hour, the five-minute alternation of the
// kind pictures, and where each kind and button leads.
#include <gtest/gtest.h>
#include "case_name.h"

#include <string>
#include <vector>

#include "harness.h"
#include "menus_support.h"

using apptest::AppHarness;
using apptest::HarnessOptions;
using menus_test::clicks;
using menus_test::failures;

namespace {

// Runs short scripts against a simulated app with the world home open, then compares the scene's
// nodes, the logged events and the app state with fixed expectations. The harness clock moves with
// the waits, so hours and minutes pass inside a script. Pictures that replace each other are
// separate nodes: the tests look up both and read visibility or alpha to see which one is on show.
// Node pointers taken after one run are read again after the next, so they follow the same picture
// through a change.
eng::NodePtr any(AppHarness& h, const std::string& id) {
    auto all = h.findAll(id);
    return all.empty() ? nullptr : all.front();
}

// Only the start time differs from the default options; starting seconds before a boundary lets a
// short wait cross it.
HarnessOptions at(const char* clock) {
    HarnessOptions o;
    o.clock = clock;
    return o;
}

TEST(DayAndNight, TheNightPictureFadesInAtFivePm) {
    AppHarness h(at("2026-06-01 16:59:58"));
    ASSERT_EQ(h.run("open home_game_tidewisp\nwait 1000\n"), 0) << failures(h);
    auto day = any(h, "bg_tag"), night = any(h, "bg_nacht");
    ASSERT_TRUE(day && night);
    EXPECT_TRUE(day->visible);
    EXPECT_DOUBLE_EQ(day->alpha, 1);
    EXPECT_FALSE(night->visible);
    // The first wait ended at 16:59:59, so this one ends at 17:00:01.5, which is 1.5 s past the
    // hour against 950 ms of fading.
    ASSERT_EQ(h.run("wait 2500\n"), 0);  // past 17:00 and one cross-fade (200 + 750 ms)
    EXPECT_TRUE(night->visible);
    EXPECT_DOUBLE_EQ(night->alpha, 1);
    EXPECT_FALSE(day->visible);
}

TEST(DayAndNight, MidnightBringsTheDayBack) {
    AppHarness h(at("2026-06-01 23:59:59"));
    ASSERT_EQ(h.run("open home_game_tidewisp\nwait 500\n"), 0) << failures(h);
    auto day = any(h, "bg_tag"), night = any(h, "bg_nacht");
    ASSERT_TRUE(day && night);
    EXPECT_TRUE(night->visible);
    // From 23:59:59.5 to 00:00:01.5, again longer than the cross-fade.
    ASSERT_EQ(h.run("wait 2000\n"), 0);
    EXPECT_TRUE(day->visible);
    EXPECT_DOUBLE_EQ(day->alpha, 1);
    EXPECT_FALSE(night->visible);
}

// Pairs in drawing order: A then B. The hippocampus has one picture and never changes.
struct PairCase {
    const char* id;
    const char* a;
    const char* b;
};
constexpr PairCase kPairs[] = {
    {"meerjungfrauen", "images/tidewisp_home/elfen_s3_06.png", "images/tidewisp_home/elfen_s3_07.png"},
    {"elfen", "images/tidewisp_home/elfen_s3_05.png", "images/tidewisp_home/elfen_s3_01.png"},
    {"einhorn", "images/tidewisp_home/elfen_s3_03.png", "images/tidewisp_home/elfen_s3_04.png"},
};

TEST(Alternation, PairsShowTheirBPicturesAfterFiveMinutesAndTheirAPicturesAfterTen) {
    AppHarness h;
    // The extra second carries through both later waits: the checks fall at 301 s and 601 s, after
    // the change and not on it.
    ASSERT_EQ(h.run("open home_game_tidewisp\nwait 1000\n"), 0) << failures(h);
    for (const auto& p : kPairs) EXPECT_EQ(h.find(p.id)->imagePath, p.a) << p.id;
    ASSERT_EQ(h.run("wait 300000\n"), 0);
    for (const auto& p : kPairs) {
        // Both pictures of a pair share one id, so findAll returns the two in drawing order, while
        // find must give the one on show.
        const auto both = h.findAll(p.id);
        ASSERT_EQ(both.size(), 2u) << p.id;
        EXPECT_DOUBLE_EQ(both[0]->alpha, 0) << p.id;
        EXPECT_DOUBLE_EQ(both[1]->alpha, 1) << p.id;
        EXPECT_EQ(h.find(p.id)->imagePath, p.b) << p.id;
    }
    EXPECT_DOUBLE_EQ(h.find("hippo")->alpha, 1);
    ASSERT_EQ(h.run("wait 300000\n"), 0);
    for (const auto& p : kPairs) EXPECT_EQ(h.find(p.id)->imagePath, p.a) << p.id;
}

// The tapped id also names the test case; screen and effect are compared with the words of the
// goto line.
struct TargetCase {
    const char* tapped;
    const char* screen;
    const char* effect;
};

class HomeTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(HomeTargets, EachTapLeadsToItsScreenWithOneClick) {
    const TargetCase& c = GetParam();
    AppHarness h;
    ASSERT_EQ(h.run(std::string("open home_game_tidewisp\nwait 1000\ntap #") + c.tapped + "\nwait 100\n"), 0)
        << failures(h);
    // Opening the home logs a goto too, so the tap's own line is the last. For hippo it must read
    // exactly "goto select_hippo slideLeft 700", with no record after it.
    const auto gotos = h.eventTexts("goto");
    EXPECT_EQ(gotos.back(), std::string("goto ") + c.screen + " " + c.effect + " 700");
    EXPECT_EQ(clicks(h), 1u);
    // The click plays at full volume on its channel.
    EXPECT_NE(h.eventTexts("volume").size(), 0u);
    EXPECT_EQ(h.eventTexts("volume").back().substr(h.eventTexts("volume").back().rfind(' ')), " 1");
}

INSTANTIATE_TEST_SUITE_P(KindsAndButtons, HomeTargets,
                         ::testing::Values(TargetCase{"meerjungfrauen", "select_meerjungfrau", "slideLeft"},
                                           TargetCase{"elfen", "select_elfe", "slideLeft"},
                                           TargetCase{"einhorn", "select_einhorn", "slideLeft"},
                                           TargetCase{"hippo", "select_hippo", "slideLeft"},
                                           TargetCase{"gallery", "gallery", "slideLeft"},
                                           TargetCase{"back_button", "select_game", "slideDown"}),
                         [](const auto& testCase) { return test_names::caseName({testCase.param.tapped}); });

TEST(HomeButtons, GalleryChoosesThePhotoFolder) {
    AppHarness h;
    // Empty beforehand, so the value found later can only come from the tap.
    EXPECT_FALSE(h.app().state.selectedGalleryGame.has_value());
    ASSERT_EQ(h.run("open home_game_tidewisp\nwait 1000\ntap #gallery\n"), 0) << failures(h);
    ASSERT_TRUE(h.app().state.selectedGalleryGame.has_value());
    EXPECT_EQ(*h.app().state.selectedGalleryGame, "meer");
}

TEST(KindImages, PulseAroundTheirRestScale) {
    AppHarness h;
    // No wait here, because the pulse is timed from the opening.
    ASSERT_EQ(h.run("open home_game_tidewisp\n"), 0) << failures(h);
    auto hippo = h.find("hippo");
    auto day = any(h, "bg_tag");
    ASSERT_TRUE(hippo && day);
    const double rest = 0.7 * day->xScale;  // 0.7 k; k is the cover scale on an iPad
    ASSERT_EQ(h.run("wait 752\n"), 0);      // the end of the first growth (2 ms delay)
    // The 2 % tolerance is far below the 25 % growth, so rest and peak cannot be mistaken for each
    // other.
    EXPECT_NEAR(hippo->xScale, rest * 1.25, rest * 0.02);
    ASSERT_EQ(h.run("wait 1000\n"), 0);  // back at rest
    EXPECT_NEAR(hippo->xScale, rest, rest * 0.02);
}

}  // namespace
