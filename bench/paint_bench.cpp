// Painting a wardrobe item as a paint pot does: the largest item picture (by pixels) and
// its fabric mask, both decoded before the clock starts, painted through the texture
// cache as the app paints it: a colour alone, and a colour with stars (the costliest
// pattern). "first" clears the cache's painted picture before each paint; "repaint" asks
// the cache again for a paint it holds. The mask's decode, which the app does when the
// pots' list opens (not when a pot lands), is reported beside them. Medians of 31
// samples, on the one thread the app paints on (run under `taskset -c 0` to hold it to
// one core).
//
// Goals: first paint ≤ 6 ms, repaint nothing measurable (well under 0.01 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/data/tables/kinds.h"
#include "app/data/tables/paint_pots.h"
#include "engine/image/fabric_paint.h"
#include "engine/render/texture.h"

namespace {

std::string asset(const std::string& relative) { return std::string(TIDEWISP_BENCH_ASSETS) + "/" + relative; }

/// The catalog item with the most pixels.
std::string largestItem() {
    std::string best;
    long long bestPixels = 0;
    for (const auto& kind : app::data::kinds())
        for (const auto& [category, list] : kind.catalog)
            for (const auto& path : list) {
                int w = 0, h = 0;
                if (eng::readPictureSize(asset(path), w, h) && 1LL * w * h > bestPixels) {
                    bestPixels = 1LL * w * h;
                    best = path;
                }
            }
    return best;
}

template <typename F>
double medianMs(int samples, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < samples; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

eng::FabricPaint sky(eng::FabricPattern pattern) {
    const unsigned rgb = app::data::paintColour(8)->rgb;
    eng::FabricPaint p;
    p.recolour = true;
    p.r = static_cast<uint8_t>(rgb >> 16);
    p.g = static_cast<uint8_t>(rgb >> 8);
    p.b = static_cast<uint8_t>(rgb);
    p.pattern = pattern;
    p.period = 40;  // the period the app gives this item on an iPad
    return p;
}

void BM_PaintLargestItem(benchmark::State& state) {
    constexpr int kSamples = 31;
    for (auto _ : state) {
        const std::string item = largestItem();
        eng::TextureCache cache;
        eng::TexturePtr base = cache.load(asset(item));
        eng::TexturePtr mask = cache.load(asset(app::data::fabricMaskPath(item)));
        if (!base || !mask) {
            state.SkipWithError("no item or mask: build the assets first");
            return;
        }
        const double decodeMask =
            medianMs(kSamples, [&] { cache.load(asset(app::data::fabricMaskPath(item)), false); });
        double first[2] = {0, 0}, repaint[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const eng::FabricPaint paint = sky(i ? eng::FabricPattern::Stars : eng::FabricPattern::None);
            eng::TexturePtr kept;
            first[i] = medianMs(kSamples, [&] {
                kept.reset();
                cache.clear();  // the held base and mask stay; the painted one goes
                kept = cache.painted(base, mask, paint);
            });
            repaint[i] = medianMs(kSamples, [&] { benchmark::DoNotOptimize(cache.painted(base, mask, paint)); });
            if (!kept) state.SkipWithError("painting failed");
        }
        state.counters["pixels"] = static_cast<double>(base->width()) * base->height();
        state.counters["first_ms"] = first[0];
        state.counters["first_stars_ms"] = first[1];
        state.counters["repaint_ms"] = std::max(repaint[0], repaint[1]);
        state.counters["mask_decode_ms"] = decodeMask;
        state.counters["within_goal"] = std::max(first[0], first[1]) <= 6 && std::max(repaint[0], repaint[1]) < 0.01;
        state.SetLabel(item.substr(item.find_last_of('/') + 1) + ", median of 31");
    }
}

}  // namespace

BENCHMARK(BM_PaintLargestItem)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
