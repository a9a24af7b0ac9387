// The local wall clock and lifecycle names.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "engine/core/clock.h"
#include "engine/system/system.h"

namespace {

// Checks conversion between local wall-clock text and epoch seconds, and a wall clock that runs on
// engine frame time. The fixture pins the process time zone before each test and puts it back
// afterwards, so expected values don't depend on the machine. The lifecycle names need no zone and
// use a plain test.
class WallClockTime : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        // Copied because a later setenv may invalidate the pointer from getenv; hadTz keeps an
        // unset TZ apart from an empty one.
        saved = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // central Europe, with summer time
        tzset();
    }
    void TearDown() override {
        if (hadTz)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string saved;
    bool hadTz = false;
};

TEST_F(WallClockTime, ParsesLocalTimeInAndOutOfSummerTime) {
    int64_t t = 0;
    ASSERT_TRUE(eng::parseLocalTime("2024-07-01 12:00:00", t));
    // July has summer time, two hours ahead of UTC; the January case below is one hour ahead.
    EXPECT_EQ(t, 1719828000);  // 10:00 UTC
    ASSERT_TRUE(eng::parseLocalTime("2024-01-15 08:30:00", t));
    EXPECT_EQ(t, 1705303800);  // 07:30 UTC
}

TEST_F(WallClockTime, RejectsMalformedTimes) {
    for (const char* bad :
         {"", "2024-02-30 10:00:00", "2024-1-01 10:00:00", "2024-01-01T10:00:00", "2024-01-01 24:00:00",
          "2024-13-01 00:00:00", "2024-01-01 10:00:00 ", " 2024-01-01 10:00"}) {
        // A sentinel: failed parsing must leave the output alone.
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
    // 45999 ms counts as 45 whole seconds, so 23:59:30 becomes 00:00:15 in the next year.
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
