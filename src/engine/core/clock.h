#pragma once
// The engine's clock. Everything reads time through it, so that headless runs are
// deterministic: the virtual clock only moves when the host advances it.
#include <cstdint>

namespace eng {

class Clock {
public:
    explicit Clock(bool virtualTime) : virtual_(virtualTime) {}
    /// Milliseconds since the engine started. Inside a timer or tween callback this reads
    /// that callback's due time (see Scheduler), so chains keep their timeline.
    double now() const { return override_ ? overrideMs_ : frameMs_; }
    /// Time of the frame being processed.
    double frameTime() const { return frameMs_; }
    bool isVirtual() const { return virtual_; }

    /// Host use: set the frame time (virtual: advanced by the host; real: measured).
    void setFrameTime(double ms) { frameMs_ = ms; }
    /// Scheduler use: pin now() to a due time while a callback runs.
    void pin(double ms) {
        override_ = true;
        overrideMs_ = ms;
    }
    void unpin() { override_ = false; }

private:
    bool virtual_;
    double frameMs_ = 0;
    bool override_ = false;
    double overrideMs_ = 0;
};

}  // namespace eng
