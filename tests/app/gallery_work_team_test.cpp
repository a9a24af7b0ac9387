// The gallery's work team: a batch's jobs each run once, on the caller and the helpers,
// all of them finished when run() returns; a team without helpers runs them on the
// caller; a job's exception reaches the caller after the batch, and the team goes on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/screens/gallery/work_team.h"

namespace {

TEST(WorkTeam, EveryJobOfEachBatchRunsOnceAndHasEndedWhenRunReturns) {
    for (unsigned helpers : {0u, 1u, 3u, 7u}) {
        SCOPED_TRACE(helpers);
        app::WorkTeam team(helpers);
        for (size_t count : {size_t(0), size_t(1), size_t(5), size_t(300)}) {
            std::vector<std::atomic<int>> runs(count);
            std::vector<std::atomic<bool>> ended(count);
            std::mutex seenLock;
            std::set<std::thread::id> threads;
            team.run(count, [&](size_t i) {
                if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++runs[i];
                ended[i] = true;
                const std::lock_guard<std::mutex> hold(seenLock);
                threads.insert(std::this_thread::get_id());
            });
            for (size_t i = 0; i < count; ++i) {
                EXPECT_EQ(runs[i].load(), 1) << i;
                EXPECT_TRUE(ended[i].load()) << i;
            }
            EXPECT_LE(threads.size(), size_t(helpers) + 1);
            if (helpers == 0 && count > 0) {
                EXPECT_EQ(threads, (std::set<std::thread::id>{std::this_thread::get_id()}));
            }
        }
    }
}

TEST(WorkTeam, AFailedJobReachesTheCallerAndTheTeamGoesOn) {
    app::WorkTeam team(3);
    std::atomic<int> done{0};
    EXPECT_THROW(team.run(40,
                          [&](size_t i) {
                              if (i == 17) throw std::runtime_error("unreadable");
                              ++done;
                          }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 39) << "the other jobs of the batch still ran";
    done = 0;
    team.run(10, [&](size_t) { ++done; });
    EXPECT_EQ(done.load(), 10);
}

}  // namespace
