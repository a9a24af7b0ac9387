#pragma once
// A few threads held while the gallery builds its grid, given batches of independent jobs
// (looking at folder entries, decoding thumbnails). The calling thread works through each
// batch as well and waits only for the jobs another thread has begun: a thread the system
// has not run yet (every core busy) takes nothing and costs the batch nothing, where
// threads started for one batch would each have to be waited for.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace app {

class WorkTeam {
public:
    /// `helpers` threads besides the caller's (none in the browser, or when none can be had).
    explicit WorkTeam(unsigned helpers);
    /// Waits for the helpers to stop; a batch is never running then (run() waits for its own).
    ~WorkTeam();
    WorkTeam(const WorkTeam&) = delete;
    WorkTeam& operator=(const WorkTeam&) = delete;

    /// Runs job(0) … job(count − 1), on this thread and the helpers, and returns when every
    /// job has finished. Jobs must not touch what other jobs touch. The first exception a
    /// job throws reaches the caller once the batch is over. One batch at a time, from one
    /// thread.
    void run(size_t count, const std::function<void(size_t)>& job);
    size_t helpers() const { return threads_.size(); }

private:
    /// With lock_ held: the next job of the batch, counted as running; false when none is left.
    bool claim(size_t& index);
    void runClaimed(std::unique_lock<std::mutex>& held, size_t index);
    void helperLoop();

    std::mutex lock_;
    std::condition_variable wake_, idle_;
    const std::function<void(size_t)>* job_ = nullptr;  ///< the batch, while jobs are left to claim
    size_t count_ = 0, next_ = 0, running_ = 0;
    std::exception_ptr failure_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace app
