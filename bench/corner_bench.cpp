// The parents' corner with 1000 photos of 2048 × 1536 on the iPad profile: the wall-clock
// time from asking for a screen until the first screenful of its grid holds its pictures,
// with empty thumbnail caches (cold), for the gallery (the yardstick), the corner's photo
// grid and its bin of recently deleted photos.
//
// Then "keep outside" of all 1000 photos into a pictures folder of the bench's own, in a
// fresh process: its peak resident memory before the keep and after it.
//
// The photos are one picture under many names (hard links); each name gets its own
// thumbnail, so the cold runs read one photo per cell.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "app/app.h"
#include "app/photos/photo_bin.h"
#include "engine/automation/script.h"
#include "engine/engine.h"
#include "engine/image/png_writer.h"
#include "engine/widgets/scroll_view.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPhotoWidth = 2048, kPhotoHeight = 1536, kPhotos = 1000;
constexpr int64_t kFirstPhoto = 1780300800;

// Something like a photo: a gradient with fine grain (so it packs like one).
std::vector<uint8_t> photoPixels(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> grain(0, 6);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(120 + 100 * y / h + grain(rng));
            p[1] = static_cast<uint8_t>(140 + 80 * x / w + grain(rng));
            p[2] = static_cast<uint8_t>(220 - 60 * y / h);
            p[3] = 255;
        }
    return px;
}

const std::string& root() {
    static const std::string r =
        (fs::temp_directory_path() / ("tidewisp-corner-bench-" + std::to_string(::getpid()))).string();
    return r;
}

// A documents folder with the photos in the gallery and (as deleted ones) in the bin.
std::string documents() {
    std::string docs = root() + "/docs";
    if (fs::exists(docs)) return docs;
    fs::create_directories(docs + "/Gallery/meer");
    fs::create_directories(docs + "/Gallery/.bin");
    const std::string master = root() + "/master.png";
    const auto px = photoPixels(kPhotoWidth, kPhotoHeight);
    eng::writePng(master, px.data(), kPhotoWidth, kPhotoHeight, kPhotoWidth * 4);
    const std::string photos = docs + "/Gallery/meer/", bin = docs + "/Gallery/.bin/";
    for (int i = 0; i < kPhotos; ++i) {
        const std::string name = std::to_string(kFirstPhoto + i) + ".png";
        fs::create_hard_link(master, photos + name);
        fs::create_hard_link(master, bin + app::PhotoBin::binName(kFirstPhoto + 9000, 0, name));
    }
    return docs;
}

class Run {
public:
    explicit Run(const std::string& docs) {
        eng::EngineConfig config = bench::ipadEngineConfig(docs, kPhotoWidth, kPhotoHeight, true);
        config.wallClockStart = kFirstPhoto + 10000;  // the bin's photos are kept, not purged
        engine = std::make_unique<eng::Engine>(config);
        app = app::start(*engine);
        engine->advance(1000);
    }
    ~Run() {
        app::stop(app);
        engine.reset();
    }

    /// Seconds from asking for `screen` until the pictures of `scrollerId` in view are there.
    double open(const std::string& screen, const eng::Value& params, const std::string& scrollerId) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        app->switchTo(screen, "crossFade", params, 0);
        while (!firstScreenReady(scrollerId)) engine->advance(engine->frameMs());
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<app::App> app;

private:
    static eng::NodePtr findId(const eng::NodePtr& n, const std::string& id) {
        if (!n) return nullptr;
        if (n->id == id) return n;
        if (auto g = eng::as<eng::Group>(n))
            for (const auto& c : g->children())
                if (auto hit = findId(c, id)) return hit;
        return nullptr;
    }
    // Every photo picture in the scroller's view has its pixels (and there is one at least).
    bool firstScreenReady(const std::string& scrollerId) {
        auto s = eng::as<eng::ScrollView>(findId(engine->display.stagePtr(), scrollerId));
        if (!s) return false;
        const eng::Bounds view = s->clipBounds();
        int shown = 0;
        bool ready = true;
        std::function<void(const eng::NodePtr&)> walk = [&](const eng::NodePtr& n) {
            if (auto image = eng::as<eng::Image>(n); image && image->imagePath.rfind("Gallery/", 0) == 0) {
                const eng::Bounds b = image->contentBounds();
                if (!b.empty && !view.intersect(b).empty) {
                    ++shown;
                    ready = ready && image->texture != nullptr;
                }
            }
            if (auto g = eng::as<eng::Group>(n))
                for (const auto& c : g->children()) walk(c);
        };
        walk(s);
        return ready && shown > 0;
    }
};

void clearCaches(const std::string& docs) {
    std::error_code ec;
    fs::remove_all(docs + "/Gallery/.thumbs", ec);
    fs::remove_all(docs + "/Gallery/.bin/.thumbs", ec);
}

struct Target {
    const char* name;
    const char* screen;
    const char* section;
    const char* scroller;
};
constexpr Target kTargets[] = {
    {"first_screen_1000/gallery", "gallery", "", "gallerySceneScroller"},
    {"first_screen_1000/corner_photos", "parents_corner", "photos", "corner_photos"},
    {"first_screen_1000/corner_bin", "parents_corner", "bin", "corner_bin"},
};

void BM_FirstScreen(benchmark::State& state, const Target& t) {
    const std::string docs = documents();
    for (auto _ : state) {
        clearCaches(docs);
        Run run(docs);
        eng::Value params = eng::Value::object();
        if (*t.section) params.set("section", t.section);
        state.SetIterationTime(run.open(t.screen, params, t.scroller));
    }
}

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Child process: opens the corner's photos, chooses all and keeps them outside.
int exportChild() {
    const std::string docs = documents();
    const std::string pictures = root() + "/pictures";
    fs::remove_all(pictures);
    fs::create_directories(pictures);
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    Run run(docs);
    eng::Value params = eng::Value::object();
    params.set("section", "photos");
    run.open("parents_corner", params, "corner_photos");
    run.engine->advance(2000);
    const long start = peakKb();
    eng::ScriptRunner script(*run.engine);
    script.runText("tap #select_all\nwait 50\ntap #keep_outside\nwait 100");
    size_t kept = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        kept = 0;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(pictures, ec)) kept += e.is_regular_file();
        if (kept >= size_t(kPhotos)) break;
        run.engine->advance(run.engine->frameMs());
    }
    const long peak = peakKb();
    std::printf("keep_outside_1000: %zu kept, peak before %.1f MB, after %.1f MB (+%.1f MB)\n", kept, start / 1024.0,
                peak / 1024.0, (peak - start) / 1024.0);
    std::error_code ec;
    fs::remove_all(root(), ec);
    return 0;
}

int runBench(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--export-child") return exportChild();
    for (const Target& t : kTargets)
        benchmark::RegisterBenchmark(t.name, [&t](benchmark::State& s) { BM_FirstScreen(s, t); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The export's memory in a fresh process, so no earlier run's peak counts.
    std::fflush(stdout);
    const std::string child = fs::read_symlink("/proc/self/exe").string() + " --export-child";
    if (std::system(child.c_str()) != 0) std::printf("keep_outside_1000: failed\n");
    std::error_code ec;
    fs::remove_all(root(), ec);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return runBench(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corner_bench: %s\n", e.what());
        return 1;
    }
}
