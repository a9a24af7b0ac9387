// Rebuilding the item list of the wardrobe as every lift does: the largest category, the
// mermaid's jewellery (22 pictures), on the iPad profile (2048 × 1536 device pixels,
// 4.267 pixels per content unit). The app starts headless as the executable starts it
// and opens the mermaid's dress-up screen; once the panel is open the list is rebuilt
// again and again, with the texture cache warm, and after clearing it before each
// rebuild (every picture decoded again). The medians of 31 rebuilds each are
// reported side by side, with their ratio.
//
// Goals: warm ≤ 2 ms per rebuild, and at least 10 times faster than cold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/screens/dressup/dressup_screen.h"
#include "bench_support.h"
#include "engine/host/host.h"
#include "engine/automation/script.h"
#include "engine/engine.h"

namespace {

constexpr const char* kCategory = "schmuck";
constexpr const char* kOpen =
    "open game_meerjungfrau {\"char\":\"meerjungfrau_02\",\"path\":\"images/game_tidewisp/select_char/elfen_190.png\","
    "\"type\":\"meerjungfrau\",\"sceneIndex\":5,\"isUnderwater\":true}\n"
    "wait 2500\n";

/// One app on the iPad profile with the mermaid's wardrobe open.
struct DressedApp {
    bench::NullBuffer nothing;
    std::ostream quiet{&nothing};
    bench::TempFolder docs{"tidewisp_wardrobe_bench_"};  // before the session: removed after it
    std::unique_ptr<eng::HostSession> session;
    app::DressUpScreen* screen = nullptr;

    DressedApp() {
        session =
            std::make_unique<eng::HostSession>(bench::ipadHostOptions(docs.path), bench::tidewispHostApp(), quiet);
        eng::ScriptRunner(engine()).runText(kOpen);
        screen = dynamic_cast<app::DressUpScreen*>(engine().screens.currentScreen());
        if (screen) screen->wardrobe()->openCategory(kCategory, true);
    }
    eng::Engine& engine() { return session->engine(); }
    /// The list as a lift rebuilds it: kept scroll position, the click, every picture.
    void rebuild() { screen->wardrobe()->openCategory(kCategory, false); }
    size_t listed() const {
        const auto& s = screen->wardrobe()->panel()->scroller();
        return s ? s->content().numChildren() : 0;
    }
};

/// Median of `samples` rebuilds in milliseconds; `cold` clears the cache before each.
double medianRebuildMs(DressedApp& a, int samples, bool cold) {
    std::vector<double> ms;
    for (int i = 0; i < samples; ++i) {
        if (cold) a.engine().textures.clear();
        const auto t0 = std::chrono::steady_clock::now();
        a.rebuild();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void BM_WardrobeRebuild(benchmark::State& state) {
    constexpr int kSamples = 31;
    for (auto _ : state) {
        DressedApp a;
        if (!a.screen || a.listed() == 0) {
            state.SkipWithError("no dress-up screen or no items: build the assets first");
            return;
        }
        a.rebuild();  // every picture in the cache
        const double warm = medianRebuildMs(a, kSamples, false);
        const double cold = medianRebuildMs(a, kSamples, true);
        state.counters["items"] = static_cast<double>(a.listed());
        state.counters["warm_ms"] = warm;
        state.counters["cold_ms"] = cold;
        state.counters["speedup"] = warm > 0 ? cold / warm : 0;
        state.counters["within_goal"] = warm <= 2 && cold >= 10 * warm ? 1 : 0;
        state.SetLabel("mermaid schmuck, iPad, median of 31 rebuilds each");
    }
}

}  // namespace

BENCHMARK(BM_WardrobeRebuild)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
