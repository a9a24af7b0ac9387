// Peak resident memory while the logo animation plays, against the memory right after
// start-up, in the same run.
//
// The app starts headless on the iPad profile (2048 × 1536 device pixels, 4.267 pixels
// per content unit) as the executable starts it; start-up loads the intro, whose
// placeholder is the first frame picture. One frame is drawn, so the screen surface is
// part of the baseline. Then the virtual clock runs frame by frame (30 per second)
// through all 124 frame pictures (1024 × 600 each) and the switch to the landing screen,
// drawing every frame, while the resident size is sampled after each frame. With idle
// steps (argument 1) the engine's idle work runs after each drawn frame, as the browser
// runs it between frames: each frame picture is then decoded ahead of its step. Where the
// kernel allows it the high-water mark is reset after start-up, so VmHWM also catches
// peaks inside a frame (a picture being decoded).
//
// Goal: peak ≤ start-up + three frame pictures (w × h × 4 bytes each). The counters give
// both numbers in MiB and the headroom left; "within_goal" is 1 when the goal holds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>

#include "app/app.h"
#include "app/screens/start/intro.h"
#include "bench_support.h"
#include "engine/host/host.h"
#include "engine/engine.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kThroughTheIntroMs = 5050;  // past frame 124 (5020), before the landing is built (5060)

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

/// VmHWM in bytes, or -1 when unreadable.
long highWaterBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
    return -1;
}

/// Starts a fresh high-water mark at the current resident size; false when not allowed.
bool resetHighWater() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

void BM_IntroPeakResidentMemory(benchmark::State& state) {
    bench::NullBuffer nothing;
    std::ostream quiet(&nothing);
    const bool idleSteps = state.range(0) != 0;
    for (auto _ : state) {
        bench::TempFolder docs("tidewisp_intro_bench_");
        eng::HostSession session(bench::ipadHostOptions(docs.path), bench::tidewispHostApp(), quiet);
        eng::Engine& engine = session.engine();

        int frameW = 0, frameH = 0;
        if (!eng::readPictureSize(engine.display.resolve(app::IntroScreen::framePath(1)), frameW, frameH)) {
            state.SkipWithError("no intro frames: build the assets first");
            return;
        }
        engine.renderer->drawFrame(engine.display, engine.clock.now());
        const long startUp = residentBytes();
        const bool hwm = resetHighWater();
        long peak = startUp;
        const double frameMs = engine.frameMs();
        while (engine.clock.now() + frameMs <= kThroughTheIntroMs) {
            engine.advance(frameMs);
            engine.renderer->drawFrame(engine.display, engine.clock.now());
            peak = std::max(peak, residentBytes());
            if (idleSteps && engine.scheduler.runIdle()) peak = std::max(peak, residentBytes());
        }
        if (hwm) peak = std::max(peak, highWaterBytes());

        const double frameBytes = 4.0 * frameW * frameH;
        const double goal = startUp + 3 * frameBytes;
        state.counters["startup_MiB"] = startUp / kMiB;
        state.counters["peak_MiB"] = peak / kMiB;
        state.counters["growth_MiB"] = (peak - startUp) / kMiB;
        state.counters["goal_MiB"] = goal / kMiB;
        state.counters["frame_MiB"] = frameBytes / kMiB;
        state.counters["headroom_frames"] = (goal - peak) / frameBytes;
        state.counters["within_goal"] = peak <= goal ? 1 : 0;
        state.counters["hwm_reset"] = hwm ? 1 : 0;
        state.SetLabel(std::string(engine.screens.current() == "intro" ? "frames 1 to 124" : "the intro ended early") +
                       (idleSteps ? ", decoded ahead in idle steps" : ", decoded by each step"));
    }
}

}  // namespace

BENCHMARK(BM_IntroPeakResidentMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
