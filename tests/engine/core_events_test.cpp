/*
 * Drives EventLog from a hand-stepped clock and compares the lines it keeps with those its
 * listener hears, then checks that two equally seeded Random generators draw the same numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/event_log.h"
#include "engine/core/random.h"

namespace {

TEST(EventLog, PrefixesWholeMillisecondsOfTheClock) {
    eng::Clock clock(true);
    eng::EventLog log(clock);
    std::vector<std::string> heard;
    log.setListener([&](const std::string& l) { heard.push_back(l); });
    clock.setFrameTime(1033.9);
    log.emit("goto a crossFade 700");
    clock.pin(140);
    log.emit("show a will");
    clock.unpin();
    // Noise of this kind can fall just under a whole number, where plain truncation would print
    // 99; yet 1033.9 above must print 1033, so rounding to nearest is no answer either.
    clock.setFrameTime(3 * (1000.0 / 30));  // floating noise around 100
    log.emit("note x");
    const std::vector<std::string> expected = {"1033 goto a crossFade 700", "140 show a will", "100 note x"};
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(heard, expected);

    log.keepLines(false);  // as a host that prints them
    log.emit("note y");
    EXPECT_EQ(log.lines(), expected) << "no longer kept";
    EXPECT_EQ(heard.back(), "100 note y") << "still heard";
}

TEST(Random, RangeIncludesBothEndsAndRepeatsForASeed) {
    eng::Random a, b;
    a.seed(42);
    b.seed(42);
    // With 500 draws over four values, a missing end means the range excludes it, not bad luck.
    std::set<long> seen;
    for (int i = 0; i < 500; ++i) {
        long n = a.range(1, 4);
        EXPECT_EQ(n, b.range(1, 4));
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 4);
        seen.insert(n);
    }
    EXPECT_EQ(seen, (std::set<long>{1, 2, 3, 4}));
    EXPECT_EQ(a.range(7, 7), 7);
}

}  // namespace
