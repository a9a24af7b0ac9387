#pragma once
// Work off the UI thread, its end back on it: a photo's encoding and writing must not
// stall the frames. Each job's `work` runs on a thread of its own and touches nothing of
// the tree; its `done` runs on the UI thread, in the first frame after the work ended
// (Engine::runFrame calls finish()), unless its guard expired meanwhile. The work's own
// captures are let go before then, so what `done` shares with it goes on the UI thread.
//
// A run on the virtual clock joins the work at once: `done` runs before run() returns,
// so a headless run does the same things at the same clock times, run after run. In the
// browser (no threads of its own), or when no thread can be had, the work runs at once on
// the calling thread, and so does `done`.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scheduler.h"

namespace eng {

class Background {
public:
    explicit Background(bool joinAtOnce);
    /// Waits for the work still running; its `done` never runs.
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    /// Starts `work` on a thread of its own; `done` follows on the UI thread.
    void run(std::function<void()> work, std::function<void()> done, Guard guard = {});
    /// UI thread, once a frame: the `done` of every job whose work has ended, in the order
    /// the jobs were started.
    void finish();
    /// Jobs started whose `done` has not run (nor been dropped) yet.
    size_t pending() const { return jobs_.size(); }

    /// A place in a job's work where a test may hold it (any thread): returns at once unless
    /// holdAtPausePoints is on (and this is not the thread that turned it on), else when it
    /// is turned off again.
    void pausePoint();
    /// Test seam, UI thread: while on, work waits at its pause points and run() leaves the
    /// work running even on the virtual clock, so several jobs can be caught halfway at once
    /// (frames or finish() then bring their ends). Going away turns it off first.
    void holdAtPausePoints(bool hold);
    /// Jobs waiting at a pause point now.
    size_t paused() const;

private:
    struct Job;
    struct Hold;
    bool joinAtOnce_;
    std::vector<std::unique_ptr<Job>> jobs_;
    std::unique_ptr<Hold> hold_;
};

}  // namespace eng
