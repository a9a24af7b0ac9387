/*
 * Puts up a small text that a frame listener rewrites with the frame rate, taken from the time
 * since the previous call, and the resident memory of the process.
 */
#include "app/ui/perf_overlay.h"

#include <cstdio>
#include <string>

#include "app/app.h"

namespace app {
namespace {

double residentMegabytes() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    // The second field counts resident pages, taken below as 4096 bytes each: 25600 pages give 100
    // MB.
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * 4096.0 / (1024 * 1024);
}

}  // namespace

void showPerformanceOverlay(App& app) {
    auto& engine = app.engine;
    auto text = engine.display.newText(nullptr, "", 60, 8, 120, 14, "", 9);
    if (!text) return;
    text->color = {0.2f, 0.1f, 0.3f, 1};
    // The lambda's own copies are const, so the last time lives behind a pointer it can write
    // through.
    auto lastMs = std::make_shared<double>(engine.clock.now());
    // Held weakly, so that the listener does not keep a removed text alive.
    std::weak_ptr<eng::Text> weak = text;
    engine.scheduler.addFrameListener(
        [&engine, weak, lastMs] {
            auto t = weak.lock();
            if (!t) return;
            const double now = engine.clock.now();
            const double dt = now - *lastMs;
            *lastMs = now;
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.0f fps  %.1f MB", dt > 0 ? 1000 / dt : 0.0, residentMegabytes());
            t->text = buf;
            t->toFront();
        },
        text->lifeToken());
}

}  // namespace app
