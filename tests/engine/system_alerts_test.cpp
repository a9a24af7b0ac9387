// Alerts, the local wall clock and lifecycle names.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "engine/core/clock.h"
#include "engine/core/event_log.h"
#include "engine/system/system.h"

namespace {

// Buttons are numbered from 1 and a press is refused when no alert is open or the number fits no
// button. A refused press leaves the alert open and its callback uncalled.
TEST(Alerts, HeadlessAlertStaysOpenUntilAButtonIsPressed) {
    eng::Clock clock(true);
    eng::EventLog events(clock);
    eng::Alerts alerts(events, true);
    std::vector<int> pressed;
    EXPECT_FALSE(alerts.press(1)) << "no alert open";

    // The logged line starts with this frame time, hence the "250" in front of the expected event.
    clock.setFrameTime(250);
    alerts.show("Delete?", "The picture \"sea\" goes.", {"Yes", "No"}, [&](int b) { pressed.push_back(b); });
    // Inside the raw string the backslashes are literal: quotes in an alert's text are escaped, so
    // the quoted fields in the line can still be told apart.
    EXPECT_EQ(events.lines(), std::vector<std::string>{R"(250 alert "Delete?" "The picture \"sea\" goes." "Yes" "No")"});
    EXPECT_TRUE(alerts.open());
    // With two buttons the accepted numbers are 1 and 2, so 3 and 0 test both edges of the range.
    EXPECT_FALSE(alerts.press(3));
    EXPECT_FALSE(alerts.press(0));
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(alerts.press(2));
    EXPECT_FALSE(alerts.open());
    EXPECT_FALSE(alerts.press(2)) << "pressed twice";
    // Five presses were tried and one got through, so the callback holds a single 2, the number of
    // "No".
    EXPECT_EQ(pressed, std::vector<int>{2});
}

TEST(Alerts, ACallbackMayOpenTheNextAlert) {
    eng::Clock clock(true);
    eng::EventLog events(clock);
    eng::Alerts alerts(events, true);
    int second = 0;
    // The second alert opens while press(1) on the first is still running. The first must
    // therefore be closed before its callback is called, or the closing would take the new alert
    // with it.
    alerts.show("One", "first", {"OK"}, [&](int) { alerts.show("Two", "line\nbreak", {"OK"}, [&](int b) { second = b; }); });
    ASSERT_TRUE(alerts.press(1));
    ASSERT_TRUE(alerts.open());
    EXPECT_EQ(events.lines().back(), R"(0 alert "Two" "line\nbreak" "OK")") << "one event, one line";
    EXPECT_TRUE(alerts.press(1));
    EXPECT_EQ(second, 1);
}

class WallClockTime : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        // The value is copied because setenv below may invalidate the pointer from getenv. hadTz
        // tells an unset TZ from an empty one.
        saved = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);   // central Europe, with summer time
        tzset();
    }
    void TearDown() override {
        if (hadTz) setenv("TZ", saved.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::string saved;
    bool hadTz = false;
};

TEST_F(WallClockTime, ParsesLocalTimeInAndOutOfSummerTime) {
    int64_t t = 0;
    ASSERT_TRUE(eng::parseLocalTime("2024-07-01 12:00:00", t));
    EXPECT_EQ(t, 1719828000);   // 10:00 UTC
    ASSERT_TRUE(eng::parseLocalTime("2024-01-15 08:30:00", t));
    EXPECT_EQ(t, 1705303800);   // 07:30 UTC
}

TEST_F(WallClockTime, RejectsMalformedTimes) {
    for (const char* bad : {"", "2024-02-30 10:00:00", "2024-1-01 10:00:00", "2024-01-01T10:00:00",
                            "2024-01-01 24:00:00", "2024-13-01 00:00:00", "2024-01-01 10:00:00 ", " 2024-01-01 10:00"}) {
        int64_t t = 42;
        EXPECT_FALSE(eng::parseLocalTime(bad, t)) << bad;
        EXPECT_EQ(t, 42);
    }
}

TEST_F(WallClockTime, RunsOnTheEngineClockFromItsStart) {
    eng::Clock clock(true);
    int64_t start = 0;
    ASSERT_TRUE(eng::parseLocalTime("2024-12-31 23:59:30", start));
    eng::WallClock wall(clock, start);
    // The 45999 ms count as 45 whole seconds, the rest being cut off, which carries 23:59:30 into
    // the next year at 00:00:15.
    clock.setFrameTime(45999);
    const eng::LocalTime now = wall.now();
    EXPECT_EQ(now.epochSeconds, start + 45);
    EXPECT_EQ((std::vector<int>{now.year, now.month, now.day, now.hour, now.minute, now.second}),
              (std::vector<int>{2025, 1, 1, 0, 0, 15}));
}

TEST(Lifecycle, EventNames) {
    EXPECT_STREQ(eng::lifecycleName(eng::Lifecycle::Start), "applicationStart");
    EXPECT_STREQ(eng::lifecycleName(eng::Lifecycle::Suspend), "applicationSuspend");
    EXPECT_STREQ(eng::lifecycleName(eng::Lifecycle::Resume), "applicationResume");
    EXPECT_STREQ(eng::lifecycleName(eng::Lifecycle::Exit), "applicationExit");
}

}  // namespace
