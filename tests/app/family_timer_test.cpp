// The play timer: the sun sets a minute before the end, the world sleeps once the fingers
// are up and takes no taps, the rest holds over a restart and ends by itself or early
// through the parental gate, and a wall clock set back or forward never stretches a rest
// beyond the chosen one nor hands out fresh play.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/family/play_timer.h"
#include "parents_support.h"

using apptest::AppHarness;
using apptest::HarnessOptions;
using namespace parents;

namespace {

constexpr int64_t kMinute = 60, kHour = 60 * kMinute;

/// A documents folder kept over several runs of the app, each at its own wall time.
struct Family {
    Family() {
        path = (fs::temp_directory_path() / ("tidewisp_timer_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Family() { fs::remove_all(path); }
    HarnessOptions at(const std::string& clock) const {
        HarnessOptions o;
        o.documents = path;
        o.clock = clock;
        return o;
    }
    std::string path;
};

app::PlayRules::Settings perTurn(int minutes, int rest) { return {minutes, true, rest}; }
app::PlayRules::Settings perDay(int minutes) { return {minutes, false, 30}; }

std::string waitMinutes(double minutes) {
    std::string s;
    // A script's wait is at most an hour.
    for (double left = minutes * 60000; left > 0; left -= 3600000)
        s += "wait " + std::to_string(int64_t(std::min(left, 3600000.0))) + "\n";
    return s;
}

bool asleep(AppHarness& h) { return h.find("sleep_picture") != nullptr; }
bool warned(AppHarness& h) { return h.find("sunset_sun") != nullptr; }

void play(AppHarness& h, double minutes) { ASSERT_EQ(h.run(waitMinutes(minutes)), 0); }

/// The world home, shown and playing its music.
void intoTheWorld(AppHarness& h) { ASSERT_EQ(h.run("open home_game_tidewisp\nwait 1500"), 0); }

/// Answers the parental gate that the sleep picture's corner button opens.
void openThroughTheGate(AppHarness& h) {
    ASSERT_EQ(h.run("tap #sleep_gate_button\nwait 100"), 0);
    const auto digits = askedDigits(gateWords(h));
    ASSERT_EQ(digits.size(), 3u) << gateWords(h);
    ASSERT_EQ(h.run(typeDigits(digits) + "wait 200"), 0);
}

TEST(PlayTimer, TheSunSetsInTheLastMinuteThenTheWorldSleepsAndTakesNoTaps) {
    AppHarness h;
    h.app().playTimer->setSettings(perTurn(10, 15));
    intoTheWorld(h);
    play(h, 8.9);
    EXPECT_FALSE(warned(h));
    play(h, 0.2);
    EXPECT_TRUE(warned(h));
    EXPECT_FALSE(asleep(h));
    // The warning does not stop play.
    ASSERT_EQ(h.run("tap #meerjungfrauen\nwait 1000\nexpect screen select_meerjungfrau\ntap #back_button\nwait 1000"),
              0);
    play(h, 0.9);
    EXPECT_TRUE(asleep(h));
    EXPECT_FALSE(warned(h));
    // The music faded out and stopped; no alarm sounded.
    EXPECT_FALSE(h.app().music.bgMusicElfenIsPlaying);
    EXPECT_FALSE(h.eventTexts("volume").empty());
    const size_t sounds = h.events("sound").size();
    ASSERT_EQ(h.run("tap #elfen\nwait 1500\nexpect screen home_game_tidewisp\ndrag 100 100 300 200 400\nwait 500"), 0);
    EXPECT_EQ(h.events("sound").size(), sounds);
    EXPECT_NE(h.find("sleep_veil"), nullptr);
}

TEST(PlayTimer, TheGestureInHandFinishesBeforeTheWorldSleeps) {
    AppHarness h;
    h.app().playTimer->setSettings(perTurn(10, 15));
    intoTheWorld(h);
    play(h, 9.9);
    ASSERT_EQ(h.run("down 1 200 200\n" + waitMinutes(0.5) + "move 1 210 210\nwait 100"), 0);
    EXPECT_FALSE(asleep(h));
    ASSERT_EQ(h.run("up 1 220 220\nwait 4500"), 0);
    EXPECT_TRUE(asleep(h));
}

TEST(PlayTimer, GrownUpScreensAreNotCountedAndTheCountHoldsOverARestart) {
    Family family;
    {
        AppHarness h(family.at("2026-06-01 10:00:00"));
        h.app().playTimer->setSettings(perTurn(10, 15));
        intoTheWorld(h);
        play(h, 6);
        passGate(h);
        play(h, 20);  // a grown-up in the corner
        EXPECT_FALSE(asleep(h));
        EXPECT_NEAR(h.app().playTimer->leftMs(), 4 * 60000, 3000);
    }
    // Back a minute later: the turn goes on where it stood.
    AppHarness h(family.at("2026-06-01 10:27:00"));
    intoTheWorld(h);
    play(h, 3.5);
    EXPECT_FALSE(asleep(h));
    play(h, 1);
    EXPECT_TRUE(asleep(h));
}

TEST(PlayTimer, TheRestHoldsOverARestartAndEndsByTheWallClock) {
    Family family;
    {
        AppHarness h(family.at("2026-06-01 10:00:00"));
        h.app().playTimer->setSettings(perTurn(10, 15));
        intoTheWorld(h);
        play(h, 10.2);
        ASSERT_TRUE(asleep(h));
        play(h, 5);
    }
    {
        // Eight minutes of rest have passed: seven are left.
        AppHarness h(family.at("2026-06-01 10:18:12"));
        ASSERT_EQ(h.run("wait 4000"), 0);
        EXPECT_TRUE(asleep(h));
        play(h, 6.5);
        EXPECT_TRUE(asleep(h));
        play(h, 1);
        EXPECT_FALSE(asleep(h));
        EXPECT_EQ(h.findAll("sleep_veil").size(), 0u);
        EXPECT_NEAR(h.app().playTimer->leftMs(), 10 * 60000, 70000);
    }
}

// Where the clock stands when the app comes back after sleeping with ten minutes of rest
// left: a step back counts as no time (the ten minutes are still to go, never more), a
// step forward as the time it claims.
struct ClockCase {
    const char* name;
    const char* restart;
    double stillAsleepAfterMin;  ///< running minutes after the restart: still asleep
    double awakeAfterMin;        ///< ... and awake
};

class RestAcrossAClockChange : public ::testing::TestWithParam<ClockCase> {};

TEST_P(RestAcrossAClockChange, NeverLongerThanWhatWasLeft) {
    const ClockCase& c = GetParam();
    Family family;
    {
        AppHarness h(family.at("2026-06-01 10:00:00"));
        h.app().playTimer->setSettings(perTurn(10, 15));
        intoTheWorld(h);
        play(h, 10);
        ASSERT_EQ(h.run("wait 5000"), 0);
        ASSERT_TRUE(asleep(h));
        play(h, 5);  // ten minutes left
    }
    AppHarness h(family.at(c.restart));
    if (c.stillAsleepAfterMin >= 0) {
        play(h, c.stillAsleepAfterMin);
        EXPECT_TRUE(asleep(h));
    }
    play(h, c.awakeAfterMin - std::max(0.0, c.stillAsleepAfterMin));
    EXPECT_FALSE(asleep(h));
}

INSTANTIATE_TEST_SUITE_P(PlayTimer, RestAcrossAClockChange,
                         ::testing::Values(ClockCase{"SameTime", "2026-06-01 10:15:10", 9.5, 10.5},
                                           ClockCase{"TwoHoursBack", "2026-06-01 08:15:10", 9.5, 10.5},
                                           ClockCase{"AYearBack", "2025-06-01 10:15:10", 9.5, 10.5},
                                           ClockCase{"FourMinutesOn", "2026-06-01 10:19:10", 5.5, 6.5},
                                           ClockCase{"AnHourOn", "2026-06-01 11:15:10", -1, 0.1}),
                         [](const ::testing::TestParamInfo<ClockCase>& i) { return std::string(i.param.name); });

TEST(PlayTimer, TheClockMovedWhileTheAppRunsChangesNeitherPlayNorRest) {
    AppHarness h;
    h.app().playTimer->setSettings(perTurn(10, 15));
    intoTheWorld(h);
    play(h, 5);
    h.engine().wallClock.shift(-3 * kHour);
    play(h, 4);
    h.engine().wallClock.shift(+2 * 24 * kHour);
    play(h, 0.9);
    EXPECT_FALSE(asleep(h));
    play(h, 0.3);
    ASSERT_TRUE(asleep(h));
    h.engine().wallClock.shift(+5 * kHour);
    play(h, 14);
    EXPECT_TRUE(asleep(h));
    h.engine().wallClock.shift(-30 * 24 * kHour);
    play(h, 1.5);
    EXPECT_FALSE(asleep(h));
}

TEST(PlayTimer, ADaysPlaySleepsUntilTomorrowAndAClockSetBackGivesNoFreshDay) {
    Family family;
    {
        AppHarness h(family.at("2026-06-01 18:00:00"));
        h.app().playTimer->setSettings(perDay(20));
        intoTheWorld(h);
        play(h, 12);
    }
    {
        // The evening before, by a clock set back: still the same day's twenty minutes.
        AppHarness h(family.at("2026-05-31 19:00:00"));
        intoTheWorld(h);
        play(h, 7.5);
        EXPECT_FALSE(asleep(h));
        play(h, 1);
        EXPECT_TRUE(asleep(h));
    }
    {
        // Later that evening: asleep until midnight.
        AppHarness h(family.at("2026-05-31 23:50:00"));
        ASSERT_EQ(h.run("wait 3000"), 0);
        EXPECT_TRUE(asleep(h));
        play(h, 10);
        EXPECT_FALSE(asleep(h));
        EXPECT_NEAR(h.app().playTimer->leftMs(), 20 * 60000, 5000);
    }
    {
        // The next morning, the clock right again: a new day's twenty minutes.
        AppHarness h(family.at("2026-06-02 08:00:00"));
        intoTheWorld(h);
        EXPECT_FALSE(asleep(h));
        EXPECT_NEAR(h.app().playTimer->leftMs(), 20 * 60000, 3000);
    }
}

TEST(PlayTimer, AGrownUpOpensTheRestEarlyThroughTheGateAndAChildCannot) {
    AppHarness h;
    h.app().playTimer->setSettings(perTurn(10, 60));
    intoTheWorld(h);
    play(h, 10.2);
    ASSERT_TRUE(asleep(h));
    // Giving up leaves the world asleep.
    ASSERT_EQ(h.run("tap #sleep_gate_button\nwait 100\ntap #gate_close\nwait 200"), 0);
    EXPECT_TRUE(asleep(h));
    EXPECT_EQ(h.find("gate_words"), nullptr);
    // A child tapping at random gets nowhere.
    ASSERT_EQ(
        h.run("tap #sleep_gate_button\nwait 100\n" + typeDigits(wrongDigits(askedDigits(gateWords(h)))) + "wait 200"),
        0);
    EXPECT_TRUE(asleep(h));
    ASSERT_EQ(h.run("wait 61000"), 0);
    openThroughTheGate(h);
    EXPECT_FALSE(asleep(h));
    EXPECT_NEAR(h.app().playTimer->leftMs(), 10 * 60000, 2000);
    ASSERT_EQ(h.run("tap #meerjungfrauen\nwait 1000\nexpect screen select_meerjungfrau"), 0);
}

TEST(PlayTimer, TheCornerStoresTheChoicesInTheDatabaseAndOffMeansNoTimer) {
    Family family;
    {
        AppHarness h(family.at("2026-06-01 10:00:00"));
        passGate(h);
        ASSERT_EQ(h.run("tap #tab_timer\nwait 100"), 0);
        EXPECT_EQ(h.find("timer_per_turn"), nullptr);  // off: nothing more to choose
        ASSERT_EQ(h.run("tap #timer_minutes_15\nwait 100\ntap #timer_per_turn\nwait 100\ntap #timer_rest_tomorrow\n"
                        "wait 100"),
                  0);
        EXPECT_EQ(eng::as<eng::Text>(h.find("timer_left"))->text, "Noch 15 Minuten Spielzeit");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((family.path + "/app_data").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT minutes, per_turn, rest_minutes FROM play_timer", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 15);
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 1);
    EXPECT_EQ(sqlite3_column_int(stmt, 2), 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    {
        AppHarness h(family.at("2026-06-01 10:05:00"));
        passGate(h);
        ASSERT_EQ(h.run("tap #tab_timer\nwait 100"), 0);
        for (const char* id : {"timer_minutes_15", "timer_per_turn", "timer_rest_tomorrow"})
            EXPECT_EQ(h.find(id)->imagePath, "images/eltern/pill_button_on.png") << id;
        EXPECT_EQ(h.find("timer_minutes_10")->imagePath, "images/eltern/pill_button.png");
        ASSERT_EQ(h.run("tap #timer_minutes_0\nwait 100"), 0);
        intoTheWorld(h);
        play(h, 60);
        EXPECT_FALSE(asleep(h));
        EXPECT_FALSE(warned(h));
    }
}

}  // namespace
