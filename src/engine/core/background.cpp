#include "engine/core/background.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace eng {

struct Background::Job {
    std::function<void()> done;
    Guard guard;
    bool guarded = false;
    std::atomic<bool> ended{false};
    std::thread thread;
};

Background::Background(bool joinAtOnce) : joinAtOnce_(joinAtOnce) {}

Background::~Background() {
    for (auto& job : jobs_)
        if (job->thread.joinable()) job->thread.join();
}

void Background::run(std::function<void()> work, std::function<void()> done, Guard guard) {
    auto job = std::make_unique<Job>();
    job->done = std::move(done);
    job->guarded = guard.owner_before(Guard{}) || Guard{}.owner_before(guard);  // a guard was given
    job->guard = std::move(guard);
    Job* j = job.get();
    auto body = [j, work = std::move(work)]() mutable {
        try {
            work();
        } catch (...) {  // the work reports its own failure through what it leaves for `done`
        }
        // What the work held goes before its end is told: what it shares with `done` is
        // then let go last on the UI thread (pictures free their uploads there).
        work = nullptr;
        j->ended.store(true, std::memory_order_release);
    };
    jobs_.push_back(std::move(job));
#if defined(__EMSCRIPTEN__)
    body();  // a page's wasm has no threads of its own: the work runs here, at once
#else
    try {
        j->thread = std::thread(body);
    } catch (const std::system_error&) {
        body();  // no thread to be had: here, at once
    }
#endif
    if (joinAtOnce_ || !j->thread.joinable()) {
        if (j->thread.joinable()) j->thread.join();
        finish();
    }
}

void Background::finish() {
    for (size_t i = 0; i < jobs_.size();) {
        Job& job = *jobs_[i];
        if (!job.ended.load(std::memory_order_acquire)) {
            ++i;
            continue;
        }
        if (job.thread.joinable()) job.thread.join();
        std::function<void()> done = std::move(job.done);
        const bool alive = !job.guarded || !job.guard.expired();
        jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
        if (alive && done) done();  // may start further jobs
    }
}

}  // namespace eng
