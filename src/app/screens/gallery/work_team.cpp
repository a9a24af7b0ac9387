/*
 * Runs batches of indexed jobs on a few waiting threads together with the calling thread. run()
 * publishes a batch and wakes the helpers; they and the caller take indices through claim() and
 * execute them in runClaimed() until none is left. The batch's fields are changed under lock_,
 * which is let go while a job executes.
 */
#include "app/screens/gallery/work_team.h"

#include <system_error>

namespace app {

WorkTeam::WorkTeam([[maybe_unused]] unsigned helpers) {
#if !defined(__EMSCRIPTEN__)  // a page's wasm has no threads of its own
    try {
        for (unsigned t = 0; t < helpers; ++t) threads_.emplace_back([this] { helperLoop(); });
    } catch (const std::system_error&) {
        // No more threads to be had: those started and the caller share the jobs.
    }
#endif
}

WorkTeam::~WorkTeam() {
    {
        const std::lock_guard<std::mutex> held(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

bool WorkTeam::claim(size_t& index) {
    if (!job_ || next_ >= count_) return false;
    index = next_++;
    ++running_;
    return true;
}

void WorkTeam::runClaimed(std::unique_lock<std::mutex>& held, size_t index) {
    // Read while the lock is held. The function outlives this call, because run() returns only
    // once running_ is back at zero.
    const std::function<void(size_t)>& job = *job_;
    held.unlock();
    std::exception_ptr failed;
    try {
        job(index);
    } catch (...) {
        failed = std::current_exception();
    }
    held.lock();
    if (failed && !failure_) failure_ = failed;
    // With 3 jobs, finishing job 0 while job 2 is still unclaimed wakes nobody.
    if (--running_ == 0 && next_ >= count_) idle_.notify_all();
}

void WorkTeam::run(size_t count, const std::function<void(size_t)>& job) {
    std::unique_lock<std::mutex> held(lock_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    failure_ = nullptr;
    if (!threads_.empty() && count > 1) wake_.notify_all();
    for (size_t i = 0; claim(i);) runClaimed(held, i);
    // Nothing left to claim: only the jobs begun elsewhere are waited for.
    idle_.wait(held, [this] { return running_ == 0; });
    job_ = nullptr;
    count_ = next_ = 0;
    const std::exception_ptr failed = failure_;
    failure_ = nullptr;
    held.unlock();
    if (failed) std::rethrow_exception(failed);
}

void WorkTeam::helperLoop() {
    std::unique_lock<std::mutex> held(lock_);
    for (;;) {
        wake_.wait(held, [this] { return stop_ || (job_ && next_ < count_); });
        if (stop_) return;
        for (size_t i = 0; claim(i);) runClaimed(held, i);
    }
}

}  // namespace app
