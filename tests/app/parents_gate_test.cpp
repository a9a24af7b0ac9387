// The parental gate: the side menu's way in, a question in words of the device language
// that changes with the seed and after every wrong try, the right answer leading into the
// parents' corner, and three wrong tries or the close button leading back to the start menu.
#include <gtest/gtest.h>
#include "case_name.h"

#include <set>

#include "app/screens/parents/parental_gate.h"
#include "parents_support.h"

using apptest::AppHarness;
using apptest::HarnessOptions;
using namespace parents;

namespace {

HarnessOptions withLanguage(const std::string& lang, uint64_t seed = 1) {
    HarnessOptions o;
    o.lang = lang;
    o.seed = seed;
    return o;
}

TEST(ParentalGate, TheSideMenuLeadsToTheGateAndKeepsTheStartMenuBehindIt) {
    AppHarness h;
    ASSERT_EQ(h.run("open select_game\nwait 200\ntap #menu_button\nwait 500\n"
                    "expect visible #eltern_button\ntap #eltern_button\nwait 800\nexpect screen parental_gate"),
              0);
    EXPECT_NE(h.engine().screens.instance("select_game").lock(), nullptr);
    // The gate closes back onto the start menu, whose side menu is still open.
    ASSERT_EQ(h.run("tap #gate_close\nwait 800\nexpect screen select_game\nexpect visible #eltern_button"), 0);
    EXPECT_EQ(h.findAll("menu_button").size(), 1u);
}

TEST(ParentalGate, TheSideMenuButtonIsAPictureTileLikeTheInfoButtons) {
    AppHarness h;
    ASSERT_EQ(h.run("open select_game\nwait 200\ntap #menu_button\nwait 500"), 0);
    const auto info = h.find("datenschutz_button"), eltern = h.find("eltern_button");
    ASSERT_TRUE(info && eltern);
    EXPECT_EQ(eltern->imagePath, "images/eltern/button/button_eltern_lila_off.png");
    EXPECT_DOUBLE_EQ(eltern->width, info->width);
    EXPECT_DOUBLE_EQ(eltern->x, info->x);
    EXPECT_GT(eltern->contentBounds().yMin, info->contentBounds().yMax);  // below the others
    EXPECT_LE(eltern->contentBounds().yMax, 360);                         // and on the screen
}

// Over both languages and several seeds: the question is three digit words of that
// language, a wrong answer is refused, the right one opens the corner.
struct GateCase {
    std::string lang;
    uint64_t seed;
};

class GateAnswers : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateAnswers, WrongIsRefusedRightLetsIn) {
    AppHarness h(withLanguage(GetParam().lang, GetParam().seed));
    ASSERT_EQ(h.run("open parental_gate\nwait 100"), 0);
    const bool german = GetParam().lang.rfind("de", 0) == 0;
    const std::string words = gateWords(h);
    // Three words, every one a digit of the device language (any other reads English).
    const auto digits = askedDigits(words, german);
    ASSERT_EQ(digits.size(), 3u) << words;

    ASSERT_EQ(h.run(typeDigits(wrongDigits(digits)) + "wait 300\nexpect screen parental_gate"), 0);
    EXPECT_NE(gateWords(h), "");
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(eng::as<eng::Text>(h.find("gate_slot_" + std::to_string(slot)))->text, "");

    const auto again = askedDigits(gateWords(h), german);
    ASSERT_EQ(again.size(), 3u);
    ASSERT_EQ(h.run(typeDigits(again) + "wait 200\nexpect screen parents_corner"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndSeeds, GateAnswers,
    ::testing::Values(GateCase{"de", 1}, GateCase{"de", 7}, GateCase{"de_DE", 42}, GateCase{"en", 1},
                      GateCase{"en_US", 7}, GateCase{"fr", 42}),
    [](const auto& testCase) {
        return test_names::caseName({testCase.param.lang, "Seed" + std::to_string(testCase.param.seed)});
    });

TEST(ParentalGate, TheNumberDiffersOverSeedsAndAfterEveryTry) {
    std::set<std::string> questions;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        AppHarness h(withLanguage("de", seed));
        ASSERT_EQ(h.run("open parental_gate\nwait 100"), 0);
        questions.insert(gateWords(h));
    }
    EXPECT_GE(questions.size(), 5u);

    AppHarness h;
    ASSERT_EQ(h.run("open parental_gate\nwait 100"), 0);
    const std::string first = gateWords(h);
    ASSERT_EQ(h.run(typeDigits(wrongDigits(askedDigits(first))) + "wait 300"), 0);
    const std::string second = gateWords(h);
    // Closing after a wrong try locks the gate for a minute.
    ASSERT_EQ(h.run("tap #gate_close\nwait 61000\nopen parental_gate\nwait 100"), 0);
    EXPECT_EQ(std::set<std::string>({first, second, gateWords(h)}).size(), 3u);
}

// Each try is wrong in one place only (the first, then the second, then the third), so
// every digit must count.
TEST(ParentalGate, ThreeWrongTriesLeadBackToTheStartMenu) {
    AppHarness h;
    ASSERT_EQ(h.run("open parental_gate\nwait 100"), 0);
    for (size_t place = 0; place < 3; ++place) {
        ASSERT_EQ(h.run("expect screen parental_gate"), 0) << place;
        std::vector<int> answer = askedDigits(gateWords(h));
        ASSERT_EQ(answer.size(), 3u);
        answer[place] = (answer[place] + 1) % 10;
        ASSERT_EQ(h.run(typeDigits(answer) + "wait 300"), 0);
    }
    ASSERT_EQ(h.run("wait 800\nexpect screen select_game"), 0);
    EXPECT_EQ(h.engine().screens.instance("parents_corner").lock(), nullptr);
}

TEST(ParentalGate, AfterThreeWrongTriesItTakesNoAnswersForAMinute) {
    AppHarness h;
    ASSERT_EQ(h.run("open parental_gate\nwait 100"), 0);
    for (int attempt = 1; attempt <= 3; ++attempt)
        ASSERT_EQ(h.run(typeDigits(wrongDigits(askedDigits(gateWords(h)))) + "wait 300"), 0);
    ASSERT_EQ(h.run("wait 800\nexpect screen select_game\nopen parental_gate\nwait 100\n"
                    "expect visible #gate_locked\nexpect missing #gate_key_1\nexpect missing #gate_words"),
              0);
    // The close button still leads back.
    ASSERT_EQ(h.run("tap #gate_close\nwait 800\nexpect screen select_game"), 0);
    ASSERT_EQ(h.run("wait 50000\nopen parental_gate\nwait 100\nexpect missing #gate_key_1"), 0);
    ASSERT_EQ(h.run("tap #gate_close\nwait 10000\nopen parental_gate\nwait 100\nexpect missing #gate_locked"), 0);
    passGate(h);
}

TEST(ParentalGate, EveryFurtherFailedVisitLocksItTwiceAsLongUpToAnHour) {
    const std::vector<std::pair<int, double>> cases = {{1, 60000},   {2, 120000},  {3, 240000},
                                                       {6, 1920000}, {7, 3600000}, {40, 3600000}};
    for (const auto& [failures, ms] : cases) EXPECT_EQ(app::ParentalGate::lockMs(failures), ms) << failures;

    AppHarness h;
    auto fail = [&h] {
        ASSERT_EQ(h.run("open parental_gate\nwait 100\nexpect missing #gate_locked"), 0);
        for (int attempt = 1; attempt <= 3; ++attempt)
            ASSERT_EQ(h.run(typeDigits(wrongDigits(askedDigits(gateWords(h)))) + "wait 300"), 0);
        ASSERT_EQ(h.run("wait 700\nexpect screen select_game"), 0);
    };
    fail();
    ASSERT_EQ(h.run("wait 60000"), 0);
    fail();
    // The second failure locks for two minutes: one is not enough.
    ASSERT_EQ(h.run("wait 61000\nopen parental_gate\nwait 100\nexpect visible #gate_locked\n"
                    "tap #gate_close\nwait 60000"),
              0);
    passGate(h);
    // A pass starts the count afresh.
    ASSERT_EQ(h.run("open select_game\nwait 300"), 0);
    fail();
    ASSERT_EQ(h.run("wait 60000"), 0);
    passGate(h);
}

// Leaving is no way to fresh tries: closing after one wrong try is a failed visit, and
// wrong tries and the lock-out outlast a restart.
void tryWrong(AppHarness& h, int tries) {
    for (int i = 0; i < tries; ++i)
        ASSERT_EQ(h.run(typeDigits(wrongDigits(askedDigits(gateWords(h)))) + "wait 300"), 0);
}

TEST(ParentalGate, ClosingAfterAWrongTryIsAFailedVisit) {
    AppHarness h;
    ASSERT_EQ(h.run("open parental_gate\nwait 100"), 0);
    tryWrong(h, 2);
    ASSERT_EQ(h.run("tap #gate_close\nwait 800\nopen parental_gate\nwait 100\nexpect visible #gate_locked"), 0);
    // Closing without a wrong try costs nothing.
    ASSERT_EQ(h.run("tap #gate_close\nwait 60000\nopen parental_gate\nwait 100\nexpect missing #gate_locked\n"
                    "tap #gate_close\nwait 800\nopen parental_gate\nwait 100\nexpect missing #gate_locked"),
              0);
    // The second failed visit locks for two minutes.
    tryWrong(h, 1);
    ASSERT_EQ(h.run("tap #gate_close\nwait 61000\nopen parental_gate\nwait 100\nexpect visible #gate_locked"), 0);
}

TEST(ParentalGate, WrongTriesAndTheLockOutlastARestart) {
    KeptDocuments docs;
    {
        AppHarness h(docs.options("2026-06-01 10:00:00"));
        ASSERT_EQ(h.run("open parental_gate\nwait 100"), 0);
        tryWrong(h, 2);
    }  // the app ends in the middle of a visit
    {
        AppHarness h(docs.options("2026-06-01 10:00:10"));
        ASSERT_EQ(h.run("open parental_gate\nwait 100"), 0);
        ASSERT_NE(h.engine().screens.instance("parental_gate").lock(), nullptr);
        tryWrong(h, 1);  // the third wrong try in a row
        ASSERT_EQ(h.run("wait 800\nexpect screen select_game"), 0);
    }
    {
        AppHarness h(docs.options("2026-06-01 10:00:40"));
        ASSERT_EQ(h.run("open parental_gate\nwait 100\nexpect visible #gate_locked"), 0);
    }
    {
        AppHarness h(docs.options("2026-06-01 10:01:30"));
        passGate(h);
    }
}

// The lock-out's end on the wall clock: a clock put forward ends it, one put back never
// makes it last longer than its length.
struct ClockCase {
    std::string name, restart;
    double lockedFor;  ///< ms the gate stays locked after the restart
};

class GateClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(GateClock, TheLockEndsByTheWallClockAndNeverLastsLongerThanItsLength) {
    KeptDocuments docs;
    {
        AppHarness h(docs.options("2026-06-01 10:00:00"));
        ASSERT_EQ(h.run("open parental_gate\nwait 100"), 0);
        tryWrong(h, 1);
        ASSERT_EQ(h.run("tap #gate_close\nwait 800"), 0);
    }
    AppHarness h(docs.options(GetParam().restart));
    const double locked = GetParam().lockedFor;
    if (locked > 0) {
        ASSERT_EQ(h.run("open parental_gate\nwait 100\nexpect visible #gate_locked\ntap #gate_close\nwait " +
                        std::to_string(int(locked) - 3000) +
                        "\nopen parental_gate\nwait 100\nexpect visible #gate_locked\ntap #gate_close"),
                  0);
        ASSERT_EQ(h.run("wait 5000"), 0);
    }
    ASSERT_EQ(h.run("open parental_gate\nwait 100\nexpect missing #gate_locked"), 0);
}

INSTANTIATE_TEST_SUITE_P(Restarts, GateClock,
                         ::testing::Values(ClockCase{"SameMoment", "2026-06-01 10:00:00", 60000},
                                           ClockCase{"HalfAMinuteOn", "2026-06-01 10:00:30", 30000},
                                           ClockCase{"AnHourOn", "2026-06-01 11:00:00", 0},
                                           ClockCase{"ADayBack", "2026-05-31 10:00:00", 60000},
                                           ClockCase{"AYearBack", "2025-06-01 10:00:00", 60000}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(ParentalGate, TapsBesideTheKeysAreSwallowed) {
    AppHarness h;
    ASSERT_EQ(h.run("open parental_gate\nwait 100"), 0);
    const std::string words = gateWords(h);
    ASSERT_EQ(h.run("tap 120 330\ntap 470 350\ntap 240 10\nwait 300\nexpect screen parental_gate"), 0);
    EXPECT_EQ(gateWords(h), words);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(eng::as<eng::Text>(h.find("gate_slot_" + std::to_string(slot)))->text, "");
}

TEST(ParentalGate, OnlyGrownUpScreensCanBeNamedBehindIt) {
    AppHarness h;
    ASSERT_EQ(h.run("open parental_gate {\"then\":\"game_elfen\"}\nwait 100"), 0);
    ASSERT_EQ(h.run(typeDigits(askedDigits(gateWords(h))) + "wait 300\nexpect screen parents_corner"), 0);
}

}  // namespace
