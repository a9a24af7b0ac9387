// The character pickers: figures and their taps, the unicorn's random background, the
// sway of the water kinds, the inward shift on the tall phones, and the wait for a kind's
// pictures still on their way (a browser's first visit).
#include <gtest/gtest.h>
#include "case_name.h"

#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "menus_support.h"

using apptest::AppHarness;
using apptest::HarnessOptions;
using menus_test::clicks;
using menus_test::failures;

namespace {

struct PickerCase {
    const char* screen;
    const char* figure1;
    const char* figure2;
    double growth;
    bool sways;
    const char* type;  // the kind, which names its package
};

class Pickers : public ::testing::TestWithParam<PickerCase> {};

TEST_P(Pickers, TheSameFigureCountsOnceAndLeavesTheOtherTappable) {
    const PickerCase& c = GetParam();
    AppHarness h;
    ASSERT_EQ(h.run(std::string("open ") + c.screen + "\nwait 100\n"), 0) << failures(h);
    auto second = h.find(c.figure2);
    ASSERT_TRUE(second);
    const double before = second->xScale;
    ASSERT_EQ(h.run(std::string("tap #") + c.figure2 + "\nwait 100\ntap #" + c.figure2 + "\nwait 200\n"), 0)
        << failures(h);
    EXPECT_EQ(clicks(h), 1u);
    EXPECT_NEAR(second->xScale, before + c.growth, 1e-9);
    EXPECT_NEAR(second->yScale, before + c.growth, 1e-9);
    EXPECT_EQ(h.app().state.lastCharacterPicker, c.screen);
    // The other figure still reacts until the screen hides.
    ASSERT_EQ(h.run(std::string("tap #") + c.figure1 + "\nwait 50\n"), 0) << failures(h);
    EXPECT_EQ(clicks(h), 2u);
}

TEST_P(Pickers, OnlyTheWaterKindsSway) {
    const PickerCase& c = GetParam();
    AppHarness h;
    ASSERT_EQ(h.run(std::string("open ") + c.screen + "\n"), 0) << failures(h);
    auto f1 = h.find(c.figure1), f2 = h.find(c.figure2);
    ASSERT_TRUE(f1 && f2);
    const double y1 = f1->y, y2 = f2->y;
    ASSERT_EQ(h.run("wait 5000\n"), 0);  // figure 1's first vertical move has ended
    if (!c.sways) {
        EXPECT_EQ(f1->rotation, 0);
        EXPECT_EQ(f2->rotation, 0);
        EXPECT_EQ(f1->y, y1);
        EXPECT_EQ(f2->y, y2);
        return;
    }
    EXPECT_GT(f1->rotation, 0);  // on its way to +8
    EXPECT_LT(f2->rotation, 0);  // on its way to −10
    EXPECT_LT(f1->y, y1);        // the first move goes up
    EXPECT_LT(f2->y, y2);
    ASSERT_EQ(h.run("wait 1000\n"), 0);  // figure 1's first swing has ended at +8
    EXPECT_NEAR(f1->rotation, 8, 1e-6);
    ASSERT_EQ(h.run("wait 12000\n"), 0);  // 18 s: figure 1 has swung to −8, back to +8, and rests
    EXPECT_NEAR(f1->rotation, 8, 1e-6);
    EXPECT_NEAR(f1->y, y1 - (std::string(c.screen) == "select_hippo" ? 25 : 15), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPicker, Pickers,
    ::testing::Values(PickerCase{"select_meerjungfrau", "meerjungfrau_01", "meerjungfrau_02", 0.02, true,
                                 "meerjungfrau"},
                      PickerCase{"select_elfe", "elfe_01", "elfe_02", 0.02, false, "elfe"},
                      PickerCase{"select_einhorn", "einhorn_01", "einhorn_02", 0.03, false, "einhorn"},
                      PickerCase{"select_hippo", "hippo_01", "hippo_02", 0.03, true, "hippokampus"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.screen); });

TEST(UnicornPicker, ShowsOneBackgroundWithItsDecorationAndBothOverManyVisits) {
    AppHarness h;
    std::set<std::string> seen;
    for (int visit = 0; visit < 12; ++visit) {
        ASSERT_EQ(h.run("open home_game_tidewisp\nopen select_einhorn\n"), 0) << failures(h);
        std::vector<std::string> shown, decorations;
        for (const auto& n : h.findAll("background"))
            if (n->isShown()) shown.push_back(n->imagePath);
        for (const auto& n : h.findAll("decoration"))
            if (n->isShown()) decorations.push_back(n->imagePath);
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(decorations.size(), 1u);
        const bool oak = shown[0] == "images/game_tidewisp/select_char/elfen_eiche.jpg";
        EXPECT_EQ(decorations[0], oak ? "images/game_tidewisp/select_char/elfen_s3_01.png"
                                      : "images/game_tidewisp/select_char/elfen_s3_05.png");
        seen.insert(shown[0]);
    }
    EXPECT_EQ(seen.size(), 2u);
}

// A kind whose package is still on its way: the picker asks for it first, shows a ring of
// dots over each figure that fills with the share loaded, and a tapped figure goes on to
// the scene picker only once the package is there.
TEST_P(Pickers, AKindStillOnItsWayIsAskedForShownWaitingAndGoesOnOnceThere) {
    const PickerCase& c = GetParam();
    AppHarness h;
    double share = 0;
    std::vector<std::string> wanted;
    h.engine().packs.setSource({[&](const std::string& pack) { return pack == c.type ? share : 1.0; },
                                [&](const std::string& pack) { wanted.push_back(pack); }});
    ASSERT_EQ(h.run(std::string("open ") + c.screen + "\nwait 100\n"), 0) << failures(h);
    EXPECT_EQ(wanted, std::vector<std::string>{c.type});
    const auto rings = h.findAll("package_waiting");
    ASSERT_EQ(rings.size(), 2u);
    auto lit = [&] {
        std::vector<int> counts;
        for (const auto& ring : rings) {
            int n = 0;
            for (const auto& dot : static_cast<eng::Group&>(*ring).children()) n += dot->alpha == 1;
            counts.push_back(n);
        }
        return counts;
    };
    EXPECT_EQ(lit(), (std::vector<int>{0, 0}));
    share = 0.5;
    ASSERT_EQ(h.run("wait 100\n"), 0);
    EXPECT_EQ(lit(), (std::vector<int>{6, 6}));
    for (const auto& ring : rings) EXPECT_TRUE(ring->isShown());

    ASSERT_EQ(h.run(std::string("tap #") + c.figure2 + "\nwait 3000\nexpect screen " + c.screen + "\n"), 0)
        << failures(h);
    share = 1;
    ASSERT_EQ(h.run("wait 100\n"), 0);
    EXPECT_TRUE(h.findAll("package_waiting").empty()) << "the rings go once the package is there";
    ASSERT_EQ(h.run("wait 1500\nexpect screen select_scene\n"), 0) << failures(h);
    bool carried = false;
    for (const auto& g : h.eventTexts("goto"))
        carried |=
            g.find("goto select_scene") == 0 && g.find(std::string("\"char\":\"") + c.figure2) != std::string::npos;
    EXPECT_TRUE(carried) << "the chosen figure's record goes on";
}

TEST_P(Pickers, AKindThereShowsNoWaitingSign) {
    const PickerCase& c = GetParam();
    AppHarness h;
    std::vector<std::string> wanted;
    h.engine().packs.setSource(
        {[](const std::string&) { return 1.0; }, [&](const std::string& pack) { wanted.push_back(pack); }});
    ASSERT_EQ(h.run(std::string("open ") + c.screen + "\nwait 100\n"), 0) << failures(h);
    EXPECT_TRUE(h.findAll("package_waiting").empty());
    EXPECT_TRUE(wanted.empty());
}

// On the tall phones the mermaid and elf figures move 100 k towards the centre.
struct ShiftCase {
    const char* screen;
    const char* figure1;
    const char* figure2;
    double widthShare;  // figure 1 at cx − W·share (+ d), figure 2 mirrored
    bool shifts;
};

class TallPhone : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(TallPhone, MermaidAndElfFiguresMoveInwards) {
    const ShiftCase& c = GetParam();
    HarnessOptions o;
    o.device = "iPhone";
    o.shortSide = 1125;
    o.longSide = 2436;
    AppHarness h(o);
    ASSERT_TRUE(h.app().device.isIphoneX);
    ASSERT_EQ(h.run(std::string("open ") + c.screen + "\n"), 0) << failures(h);
    auto bg = h.findAll("background").front();
    const double k = bg->xScale * 0.83;
    const double W = h.app().cWidth(), cx = W / 2;
    auto f1 = h.find(c.figure1), f2 = h.find(c.figure2);
    ASSERT_TRUE(f1 && f2);
    if (c.shifts) {
        EXPECT_NEAR(f1->x, cx - W * c.widthShare + 100 * k, 1e-6);
        EXPECT_NEAR(f2->x, cx + W * c.widthShare - 100 * k, 1e-6);
    } else {
        EXPECT_NEAR(f1->x, 0.5 * cx + 75 * k, 1e-6);
        EXPECT_NEAR(f2->x, 1.5 * cx - 60 * k, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TallPhone,
                         ::testing::Values(ShiftCase{"select_meerjungfrau", "meerjungfrau_01", "meerjungfrau_02", 0.25,
                                                     true},
                                           ShiftCase{"select_elfe", "elfe_01", "elfe_02", 1.0 / 6, true},
                                           ShiftCase{"select_einhorn", "einhorn_01", "einhorn_02", 0, false},
                                           ShiftCase{"select_hippo", "hippo_01", "hippo_02", 0, false}),
                         [](const auto& testCase) { return test_names::caseName({testCase.param.screen}); });

}  // namespace
