// The cost of keeping an outfit: one change's write of the figure's outfit (a mermaid
// dressed in every slot, seven items with copies) into the app database, as the dress-up
// screen makes it on the UI thread, with the file on the disk under the system's temporary
// folder (a fresh connection, the table's check, the row replaced, the connection closed,
// the journal synced by SQLite). Also the read when a figure is entered. Medians of 101.
//
// Goal: a write within 2 ms (one frame at 30 per second has 33 ms); beyond that it would be
// batched or taken off the UI thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/database/database.h"
#include "app/database/kept_outfits.h"
#include "app/keep/kept_outfit.h"
#include "bench_support.h"

namespace {

app::KeptOutfit fullOutfit() {
    const std::string base = "images/game_tidewisp/items/meerjungfrau/";
    return {{base + "koepfe/Kopf3.png", "kopf", 0},
            {base + "oberteile/Oberteil3.png", "oberteil", 1},
            {base + "fischschwanz/Fischschwanz2.png", "fischschwanz", 2},
            {base + "schwanzflossen/Schwanzflosse4.png", "schwanzflosse", 3},
            {base + "seitenflossen/Seitenflosse1_2Mal_kontern.png", "seitenflosse_1", 4},
            {base + "seitenflossen/Seitenflosse1_2Mal_kontern.png", "seitenflosse_2", 5},
            {base + "schmuck/Krone1.png", "schmuck", 6}};
}

template <typename Fn>
double medianMs(int samples, Fn&& fn) {
    std::vector<double> ms;
    for (int i = 0; i < samples; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fn(i);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(ms.begin(), ms.begin() + samples / 2, ms.end());
    return ms[samples / 2];
}

void BM_KeptOutfitWrite(benchmark::State& state) {
    constexpr int kSamples = 101;
    for (auto _ : state) {
        bench::TempFolder docs("tidewisp_keep_bench_");
        app::Database database("app_data", docs.path, nullptr);
        app::KeptOutfits kept(&database);
        app::KeptOutfit outfit = fullOutfit();
        const std::string first = app::outfitToJson(outfit);
        bool allWritten = true;
        const double write = medianMs(kSamples, [&](int i) {
            // Every change differs from the one before, as the child's do.
            outfit[0].order = i;
            allWritten = kept.save("meerjungfrau_02", app::outfitToJson(outfit)) && allWritten;
        });
        bool allRead = true;
        const double read =
            medianMs(kSamples, [&](int) { allRead = kept.load("meerjungfrau_02").has_value() && allRead; });
        if (!allWritten || !allRead) {
            state.SkipWithError("a write or a read failed");
            return;
        }
        state.counters["bytes"] = static_cast<double>(first.size());
        state.counters["write_ms"] = write;
        state.counters["read_ms"] = read;
        state.counters["within_goal"] = write <= 2 ? 1 : 0;
        state.SetLabel("7 worn items, median of 101");
    }
}

}  // namespace

BENCHMARK(BM_KeptOutfitWrite)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
