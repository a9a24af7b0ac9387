#include "engine/core/background.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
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

struct Background::Hold {
    mutable std::mutex lock;
    std::condition_variable changed;
    bool on = false;
    std::thread::id holder;  // the thread that holds: its own pause points pass (no deadlock)
    size_t waiting = 0;
};

Background::Background(bool joinAtOnce) : joinAtOnce_(joinAtOnce), hold_(std::make_unique<Hold>()) {}

Background::~Background() {
    holdAtPausePoints(false);  // held work could never end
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
    bool held = false;
    {
        const std::lock_guard<std::mutex> lock(hold_->lock);
        held = hold_->on;
    }
    if ((joinAtOnce_ && !held) || !j->thread.joinable()) {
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

void Background::pausePoint() {
    std::unique_lock<std::mutex> lock(hold_->lock);
    if (!hold_->on || hold_->holder == std::this_thread::get_id()) return;
    ++hold_->waiting;
    hold_->changed.notify_all();
    hold_->changed.wait(lock, [this] { return !hold_->on; });
    --hold_->waiting;
}

void Background::holdAtPausePoints(bool hold) {
    {
        const std::lock_guard<std::mutex> lock(hold_->lock);
        hold_->on = hold;
        hold_->holder = std::this_thread::get_id();
    }
    hold_->changed.notify_all();
}

size_t Background::paused() const {
    const std::lock_guard<std::mutex> lock(hold_->lock);
    return hold_->waiting;
}

}  // namespace eng
