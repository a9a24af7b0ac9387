// The gallery with 10, 100 and 1000 photos of 2048 × 1536 on the iPad profile: the time
// from the gallery's show "did" until the first screenful of thumbnails holds its
// pictures, with an empty thumbnail cache (cold) and with the cache of an earlier visit
// (warm); and the peak resident memory of a process that opens the gallery and then
// scrolls through the whole grid. Each memory figure comes from a fresh process (the
// benchmark runs itself again with --child), so one measurement never inherits another's
// peak.
//
// The photos are one picture under many names (hard links): each name still gets its own
// thumbnail, keyed by name, size and time, so the cold runs read one photo per cell.
//
// Then one thumbnail on its own: made while the photo is read (as the gallery does) against
// the way of decoding the photo whole and having the renderer draw it small, in time and
// in pixels (the largest and the mean difference of a channel).
//
// Last, the first screen of 5,000 photos whose thumbnails are cached against the empty
// gallery, as frames_bench measures it: a fresh run of the app until the gallery's first
// screen is drawn, in turns so that load from elsewhere slows both alike.
// `--first-screen N RUNS` does only that, for a profiler: RUNS fresh runs with N photos.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "app/app.h"
#include "app/screens/gallery/gallery_thumbnails.h"
#include "engine/automation/script.h"
#include "engine/engine.h"
#include "engine/host/heap.h"
#include "engine/image/png_writer.h"
#include "engine/widgets/scroll_view.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPhotoWidth = 2048, kPhotoHeight = 1536;
constexpr int kCounts[] = {10, 100, 1000};

// ---- the photos ----

// Something like a photo of a scene: a sky gradient, hills, a moon, fine grain.
std::vector<uint8_t> scenePixels(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> grain(-3, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const double t = static_cast<double>(y) / h;
            const double hill = h * (0.65 + 0.08 * std::sin(x * 0.006) + 0.04 * std::sin(x * 0.021 + 1));
            int r = static_cast<int>(150 + 80 * t), g = static_cast<int>(130 + 90 * t),
                b = static_cast<int>(230 - 40 * t);
            if (y > hill) r = 110, g = static_cast<int>(170 - 40 * (y - hill) / h), b = 110;
            const double dx = x - w * 0.7, dy = y - h * 0.25;
            if (dx * dx + dy * dy < (h * 0.08) * (h * 0.08)) r = 250, g = 240, b = 200;
            const int n = grain(rng);
            p[0] = static_cast<uint8_t>(std::clamp(r + n, 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(g + n, 0, 255));
            p[2] = static_cast<uint8_t>(std::clamp(b + n, 0, 255));
            p[3] = 255;
        }
    return px;
}

std::string benchRoot() {
    static const std::string root =
        (fs::temp_directory_path() / ("tidewisp-gallery-bench-" + std::to_string(::getpid()))).string();
    return root;
}

/// Documents folder with `count` photos (made once per count and process tree).
std::string documentsWith(const std::string& root, int count) {
    std::string docs = root + "/photos" + std::to_string(count);
    const std::string meer = docs + "/Gallery/meer";
    if (fs::exists(meer + "/" + std::to_string(1780300800 + count - 1) + ".png")) return docs;
    fs::create_directories(meer);
    const std::string master = root + "/master.png";
    if (!fs::exists(master)) {
        const auto px = scenePixels(kPhotoWidth, kPhotoHeight);
        eng::writePng(master, px.data(), kPhotoWidth, kPhotoHeight, kPhotoWidth * 4);
    }
    for (int i = 0; i < count; ++i) {
        const std::string name = meer + "/" + std::to_string(1780300800 + i) + ".png";
        std::error_code ec;
        fs::create_hard_link(master, name, ec);
    }
    return docs;
}

// ---- the app ----

/// One headless run of the app on the iPad profile.
class Run {
public:
    explicit Run(const std::string& docs) {
        eng::EngineConfig config = bench::ipadEngineConfig(docs, kPhotoWidth, kPhotoHeight, true);
        config.wallClockStart = 1780300800;
        engine = std::make_unique<eng::Engine>(config);
        app = app::start(*engine);
        engine->advance(1000);
    }
    ~Run() {
        app::stop(app);
        engine.reset();
    }

    /// Opens the gallery and runs frames until the first screenful has its pictures.
    /// Returns the wall-clock seconds from show "did" to then.
    double openGallery() {
        using Clock = std::chrono::steady_clock;
        Clock::time_point did{};
        bool shown = false;
        engine->events.setListener([&](const std::string& line) {
            if (line.find(" show gallery did") != std::string::npos) {
                did = Clock::now();
                shown = true;
            }
        });
        engine->screens.loadScreen("gallery");
        engine->screens.gotoScreen("gallery", "crossFade", 0);
        while (!(shown && bench::galleryFirstScreenReady(*engine, false))) engine->advance(engine->frameMs());
        const double seconds = std::chrono::duration<double>(Clock::now() - did).count();
        engine->events.setListener({});
        return seconds;
    }

    /// Scrolls from the top to the end of the grid, `rows` rows every `frames` frames.
    void scrollThrough(double rows, int frames) {
        auto s = scroller();
        if (!s) return;
        const double pitch = 0.71 * (s->options().width - 45) / 2 + 15;
        for (double y = 0; y > -s->scrollHeight(); y -= rows * pitch) {
            s->scrollToPosition(std::nullopt, y, 0);
            engine->advance(frames * engine->frameMs());
        }
        engine->advance(2000);
    }

private:
    std::shared_ptr<eng::ScrollView> scroller() {
        return eng::as<eng::ScrollView>(bench::findById(engine->display.stagePtr(), "gallerySceneScroller"));
    }

public:
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<app::App> app;
};

void clearThumbnails(const std::string& docs) {
    std::error_code ec;
    fs::remove_all(docs + "/Gallery/.thumbs", ec);
}

/// Fills the thumbnail cache of every photo: the photos are one picture, so one thumbnail
/// serves under every photo's key.
void fillCache(Run& run, const std::string& docs) {
    app::ThumbnailCache cache(*run.engine);
    const double cellHeight = 0.71 * (0.85 * run.app->cWidth() - 45) / 2;
    const double ppu = run.engine->display.metrics().pixelsPerUnit;
    std::string first;
    for (const std::string& name : run.engine->documents.list("Gallery/meer/")) {
        const auto photo = app::inspectPhoto(run.engine->documents, name);
        if (!photo) continue;
        const app::PixelSize size = app::thumbnailPixels(photo->width, photo->height, cellHeight, ppu);
        const std::string key = docs + "/" + app::THUMBNAIL_FOLDER + "/" + app::ThumbnailCache::keyOf(*photo, size);
        if (first.empty()) {
            cache.load(*photo, size);
            first = key;
        } else if (!fs::exists(key)) {
            fs::create_hard_link(first, key);
        }
    }
}

// ---- timing ----

void BM_FirstScreen(benchmark::State& state, bool cold) {
    const int count = static_cast<int>(state.range(0));
    const std::string docs = documentsWith(benchRoot(), count);
    if (!cold) {
        Run run(docs);
        fillCache(run, docs);
    }
    for (auto _ : state) {
        if (cold) clearThumbnails(docs);
        Run run(docs);
        state.SetIterationTime(run.openGallery());
    }
}

void registerTimings() {
    for (bool cold : {true, false})
        for (int count : kCounts)
            benchmark::RegisterBenchmark(cold ? "first_screen/cold" : "first_screen/warm",
                                         [cold](benchmark::State& s) { BM_FirstScreen(s, cold); })
                ->Arg(count)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
}

// ---- memory, in a fresh process each ----

long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

/// Child process: `cold` (empty cache), `warm` (cache filled beforehand) or `fill`.
int runChild(int count, const std::string& mode, const std::string& root) {
    eng::returnLargeBlocksToTheSystem();  // as the app's host does, so the heap behaves as in the app
    const std::string docs = documentsWith(root, count);
    if (mode == "cold") clearThumbnails(docs);
    Run run(docs);
    if (mode == "fill") {
        fillCache(run, docs);
        return 0;
    }
    run.openGallery();
    const long first = peakKb();
    if (mode == "cold")
        run.scrollThrough(2, 2);
    else
        run.scrollThrough(1, 3);
    std::printf("%ld %ld\n", first, peakKb());
    return 0;
}

struct Memory {
    double firstMb = 0, scrolledMb = 0;
};

std::string childCommand(int count, const std::string& mode) {
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return {};
    return std::string(self) + " --child " + std::to_string(count) + " " + mode + " " + benchRoot();
}

Memory measureInChild(int count, bool cold) {
    if (!cold && std::system(childCommand(count, "fill").c_str()) != 0) return {};
    const std::string command = childCommand(count, cold ? "cold" : "warm");
    Memory m;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        long first = 0, scrolled = 0;
        if (std::fscanf(p, "%ld %ld", &first, &scrolled) == 2) m = {first / 1024.0, scrolled / 1024.0};
        ::pclose(p);
    }
    return m;
}

// ---- one thumbnail, both ways ----

struct Thumbnail {
    double readingMs = 0, drawingMs = 0;  // medians
    double meanDifference = -1;
    int mostDifference = -1;
};

double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

/// The photo decoded whole and drawn at `size` by the renderer, captured into `file`.
eng::TexturePtr drawnSmall(eng::Engine& engine, const std::string& photoFile, app::PixelSize size,
                           const std::string& file) {
    eng::TexturePtr photo = engine.textures.load(photoFile, false);
    if (!photo) return nullptr;
    const eng::ContentMetrics& m = engine.display.metrics();
    const double w = size.width / m.pixelsPerUnit, h = size.height / m.pixelsPerUnit;
    eng::Image image;
    image.texture = photo;
    image.width = photo->width();
    image.height = photo->height();
    image.xScale = w / photo->width();
    image.yScale = h / photo->height();
    image.x = m.screenOriginX + w / 2;
    image.y = m.screenOriginY + h / 2;
    if (!engine.renderer->capture(engine.display, image, engine.clock.now(), file, eng::Color{0, 0, 0, 0}, true))
        return nullptr;
    return engine.textures.load(file, false);
}

void compare(const eng::Texture& a, const eng::Texture& b, Thumbnail& t) {
    if (a.width() != b.width() || a.height() != b.height()) return;
    long long sum = 0;
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = static_cast<const uint8_t*>(a.surface()->pixels) + y * a.surface()->pitch;
        const auto* q = static_cast<const uint8_t*>(b.surface()->pixels) + y * b.surface()->pitch;
        for (int i = 0; i < a.width() * 4; ++i) {
            const int d = std::abs(p[i] - q[i]);
            sum += d;
            most = std::max(most, d);
        }
    }
    t.meanDifference = double(sum) / (4.0 * a.width() * a.height());
    t.mostDifference = most;
}

Thumbnail measureThumbnail() {
    const std::string docs = documentsWith(benchRoot(), 10);
    clearThumbnails(docs);
    Run run(docs);
    const std::string name = run.engine->documents.list("Gallery/meer/").front();
    const auto photo = app::inspectPhoto(run.engine->documents, name);
    if (!photo) return {};
    const double cellHeight = 0.71 * (0.85 * run.app->cWidth() - 45) / 2;
    const app::PixelSize size =
        app::thumbnailPixels(photo->width, photo->height, cellHeight, run.engine->display.metrics().pixelsPerUnit);
    const std::string photoFile = run.engine->documents.path("Gallery/meer/" + name);
    const std::string drawnFile = benchRoot() + "/drawn.png";
    Thumbnail t;
    std::vector<double> reading, drawing;
    eng::TexturePtr read, drawn;
    for (int i = 0; i < 5; ++i) {
        using Clock = std::chrono::steady_clock;
        clearThumbnails(docs);
        app::ThumbnailCache cache(*run.engine);
        auto start = Clock::now();
        read = cache.load(*photo, size);
        reading.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        start = Clock::now();
        drawn = drawnSmall(*run.engine, photoFile, size, drawnFile);
        drawing.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    t.readingMs = medianMs(reading);
    t.drawingMs = medianMs(drawing);
    if (read && drawn) compare(*read, *drawn, t);
    return t;
}

// ---- 5,000 cached against empty, a fresh run each ----

constexpr int kManyPhotos = 5000;

/// A documents folder with `count` photos whose first screen's thumbnails are cached.
std::string cachedDocuments(int count) {
    std::string docs = count > 0 ? documentsWith(benchRoot(), count) : benchRoot() + "/photos0";
    fs::create_directories(docs + "/Gallery/meer");
    bench::NullBuffer nothing;
    std::ostream quiet(&nothing);
    eng::HostSession session(bench::ipadHostOptions(docs), bench::tidewispHostApp(), quiet);
    eng::ScriptRunner(session.engine()).runText("open gallery\nwait 3000\n");
    return docs;
}

/// Wall milliseconds of a fresh run from its start until the gallery's first screen is
/// drawn: the app started, the gallery opened, the grid built with every cell in view
/// holding its picture, one frame drawn.
double firstScreenRun(const std::string& docs, bool empty) {
    bench::NullBuffer nothing;
    std::ostream quiet(&nothing);
    const auto start = std::chrono::steady_clock::now();
    eng::HostSession session(bench::ipadHostOptions(docs), bench::tidewispHostApp(), quiet);
    eng::Engine& engine = session.engine();
    eng::ScriptRunner(engine).runText("open gallery\n");
    const double opened = engine.clock.now();
    // The grid is built a moment after the screen shows (a frame of it first).
    while (engine.clock.now() < opened + 200 || !bench::galleryFirstScreenReady(engine, empty))
        engine.advance(engine.frameMs());
    engine.renderer->drawFrame(engine.display, engine.clock.now());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct ManyAgainstEmpty {
    double empty = -1, many = -1;  // ms, medians
};

ManyAgainstEmpty measureManyAgainstEmpty(int runs) {
    const std::string none = cachedDocuments(0), many = cachedDocuments(kManyPhotos);
    std::vector<double> a, b;
    a.reserve(static_cast<size_t>(runs));
    b.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        a.push_back(firstScreenRun(none, true));
        b.push_back(firstScreenRun(many, false));
    }
    return {medianMs(a), medianMs(b)};
}

int firstScreenOnly(int count, int runs) {
    const std::string docs = cachedDocuments(count);
    std::fprintf(stderr, "runs start\n");  // a mark for a system call trace: what follows is the runs'
    std::vector<double> t;
    t.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) t.push_back(firstScreenRun(docs, count == 0));
    std::fprintf(stderr, "runs end\n");
    std::printf("first screen, %d photos: median %.2f ms of %d runs\n", count, medianMs(t), runs);
    return 0;
}

// ---- the table ----

class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.aggregate_name == "median") medians[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> medians;  // ms
};

void printTable(const TableReporter& t) {
    auto ms = [&](bool cold, int count) {
        const std::string key = std::string("first_screen/") + (cold ? "cold" : "warm") + "/" + std::to_string(count) +
                                "/iterations:1/repeats:5/manual_time_median";
        auto it = t.medians.find(key);
        return it == t.medians.end() ? -1.0 : it->second;
    };
    auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    std::map<std::pair<int, bool>, Memory> memory;
    for (int count : kCounts)
        for (bool cold : {true, false}) memory[{count, cold}] = measureInChild(count, cold);
    const Thumbnail thumbnail = measureThumbnail();
    const ManyAgainstEmpty many = measureManyAgainstEmpty(15);

    std::printf("\n%-10s %-6s %16s %14s %16s\n", "photos", "cache", "first screen", "peak (shown)", "peak (scrolled)");
    for (int count : kCounts)
        for (bool cold : {true, false}) {
            const Memory& m = memory[{count, cold}];
            std::printf("%-10d %-6s %13.1f ms %11.1f MB %13.1f MB\n", count, cold ? "cold" : "warm", ms(cold, count),
                        m.firstMb, m.scrolledMb);
        }
    std::printf("\n%-52s %12s %10s\n", "goal at 1000 photos", "value", "");
    for (bool cold : {true, false}) {
        const double t1000 = ms(cold, 1000);
        const Memory& m10 = memory[{10, cold}];
        const Memory& m1000 = memory[{1000, cold}];
        const char* tag = cold ? "cold" : "warm";
        std::printf("%-52s %9.1f ms %10s\n", (std::string("first screen <= 500 ms, ") + tag).c_str(), t1000,
                    verdict(t1000 >= 0 && t1000 <= 500));
        std::printf("%-52s %9.1f MB %10s\n", (std::string("peak <= 250 MB, ") + tag).c_str(), m1000.scrolledMb,
                    verdict(m1000.scrolledMb > 0 && m1000.scrolledMb <= 250));
        const double growth = m1000.scrolledMb - m10.scrolledMb;
        std::printf("%-52s %9.1f MB %10s\n", (std::string("growth 10 -> 1000 photos <= 5 MB, ") + tag).c_str(), growth,
                    verdict(m1000.scrolledMb > 0 && growth <= 5));
    }
    const double coldFirst = memory[{1000, true}].firstMb, warmFirst = memory[{1000, false}].firstMb;
    std::printf("%-52s %9.1f MB %10s\n", "cold first screen peak <= warm + 15 MB", coldFirst - warmFirst,
                verdict(coldFirst > 0 && warmFirst > 0 && coldFirst <= warmFirst + 15));

    std::printf("\n%-52s %12s\n", "one 2048 x 1536 photo's thumbnail, one thread", "value");
    std::printf("%-52s %9.1f ms\n", "made while the photo is read", thumbnail.readingMs);
    std::printf("%-52s %9.1f ms\n", "photo decoded whole, drawn small by the renderer", thumbnail.drawingMs);
    std::printf("%-52s %9.2f\n", "difference of the two, mean of a channel", thumbnail.meanDifference);
    std::printf("%-52s %9d\n", "difference of the two, largest of a channel", thumbnail.mostDifference);

    std::printf("\n%-52s %12s\n", "first screen of a fresh run, medians", "value");
    std::printf("%-52s %9.1f ms\n", "empty gallery", many.empty);
    std::printf("%-52s %9.1f ms\n", "5000 photos, thumbnails cached", many.many);
    std::printf("%-52s %9.2f x %8s\n", "  / empty, goal <= 2 x", many.many / many.empty,
                verdict(many.empty > 0 && many.many > 0 && many.many <= 2 * many.empty));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) return runChild(std::atoi(argv[2]), argv[3], argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "--first-screen") == 0) {
        const int status = firstScreenOnly(std::atoi(argv[2]), std::max(1, std::atoi(argv[3])));
        std::error_code ec;
        fs::remove_all(benchRoot(), ec);
        return status;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerTimings();
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(benchRoot(), ec);
    return 0;
}
