/*
 * Spells phases for event lines and ties timers to their screen's life.
 */
#include "engine/screens/screen.h"

#include "engine/engine.h"

namespace eng {

const char* phaseName(Phase p) { return p == Phase::Will ? "will" : "did"; }

TimerId Screen::after(double ms, std::function<void()> fn, int iterations) {
    // The guard expires on removal, even if the Screen is still held.
    return engine_.scheduler.performWithDelay(ms, std::move(fn), iterations, guard());
}

}  // namespace eng
