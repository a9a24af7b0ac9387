// The camera's photo on the iPad profile (2048 × 1536): the whole write of a dress-up
// scene into the photo folder (capture of the view, PNG encoding, temporary file, move
// into place), and the PNG encoder alone against libpng at its default compression and
// libdeflate with the Up filter on the same pixels, side by side in one run: in strips on
// the cores this run may use (taskset -c 0,1 for a phone's two), as one stream on one
// core, and the cost of joining strips (walking a stream to its end). Before the table,
// the photo is checked: it passes pngcheck, and both encodings decode back (with libpng)
// to exactly its pixels.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/screens/dressup/dressup_screen.h"
#include "app/photos/photo_files.h"
#include "bench_support.h"
#include "engine/engine.h"
#include "engine/image/deflate_end.h"
#include "engine/image/png_deflate.h"
#include "engine/image/png_writer.h"

namespace fs = std::filesystem;

namespace {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool operator==(const Pixels&) const = default;
};

/// Decodes PNG bytes with libpng into 8-bit RGBA.
Pixels decodeWithLibpng(const std::vector<uint8_t>& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    Pixels p{static_cast<int>(image.width), static_cast<int>(image.height),
             std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return {};
    return p;
}

std::vector<uint8_t> readFile(const std::string& file) {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        uint8_t buf[1 << 16];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    }
    return bytes;
}

/// libpng at its default settings on the photo's pixels.
std::vector<uint8_t> encodeWithLibpngDefault(const Pixels& p) {
    return bench::libpngDefault(p.rgba.data(), p.width, p.height, p.width * 4);
}

/// The app on the iPad, on the elf screen with the wardrobe slid out and the toolbar
/// shown, as the camera finds it.
class Studio {
public:
    static Studio& get() {
        static Studio s;
        return s;
    }
    bench::TempFolder docs{"tidewisp-capture-bench-"};
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<app::App> app;
    Pixels photo;                       // the photo's pixels, decoded with libpng
    std::vector<uint8_t> ours, libpng;  // the two encodings of them
    size_t photoBytes = 0;
    bool pngcheckPassed = false, roundTripsExact = false;

    const eng::Node& view() { return engine->screens.currentScreen()->view(); }

    /// Writes one photo; returns its file (removed again by the caller).
    std::string writePhoto() {
        const auto path = app::PhotoFiles::writePhoto(*engine, view(), 1780300800);
        return path ? docs.path + "/" + *path : std::string();
    }

private:
    Studio() {
        eng::DeviceInfo device;
        device.model = "iPad";
        device.pixelWidth = 1536;
        device.pixelHeight = 2048;
        device.language = device.locale = "de";
        device.isDevice = true;
        const eng::AppLaunch launch = app::configure(device);
        eng::EngineConfig config;
        config.headless = true;
        config.metrics = eng::letterbox(launch.contentWidth, launch.contentHeight, 2048, 1536);
        config.fps = launch.fps;
        config.assetsDir = TIDEWISP_BENCH_ASSETS;
        config.documentsDir = docs.path;
        config.device = device;
        config.wallClockStart = 1780300800;
        engine = std::make_unique<eng::Engine>(config);
        app = app::start(*engine);
        engine->advance(1000);
        eng::Value record = eng::Value::object();
        record.set("char", "elfe_01");
        record.set("path", "images/game_tidewisp/select_char/elfen_181.png");
        record.set("type", "elfe");
        record.set("sceneIndex", 2);
        record.set("isUnderwater", false);
        engine->screens.gotoScreen("game_elfen", "crossFade", 0, record);
        engine->advance(3000);
        if (auto* screen = dynamic_cast<app::DressUpScreen*>(engine->screens.currentScreen())) {
            screen->setWardrobeVisible(false);
            screen->setToolbarVisible(true);
        }
        engine->advance(1500);
        check();
    }
    ~Studio() {
        app::stop(app);
        engine.reset();
    }

    void check() {
        const std::string file = writePhoto();
        if (file.empty()) return;
        const std::vector<uint8_t> bytes = readFile(file);
        photoBytes = bytes.size();
        pngcheckPassed = std::system(("pngcheck -q '" + file + "' > /dev/null 2>&1").c_str()) == 0;
        fs::remove(file);
        photo = decodeWithLibpng(bytes);
        ours = eng::encodePng(photo.rgba.data(), photo.width, photo.height, photo.width * 4);
        libpng = encodeWithLibpngDefault(photo);
        roundTripsExact = photo.width == 2048 && photo.height == 1536 && decodeWithLibpng(ours) == photo &&
                          decodeWithLibpng(libpng) == photo;
    }
};

void BM_PhotoWrite(benchmark::State& state) {
    Studio& s = Studio::get();
    for (auto _ : state) {
        const std::string file = s.writePhoto();
        state.PauseTiming();
        if (file.empty()) state.SkipWithError("no photo written");
        std::error_code ec;
        fs::remove(file, ec);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(s.photoBytes);
}

// CPU time of the whole process (every thread) in milliseconds.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The ratios behind the goals, measured in turns on a machine that is busy with other work
// too: each round encodes the photo as one stream on this thread, with the yardstick, and
// in strips on every core, each timed by CPU clocks (this thread's, the process's for the
// strips), so that load from elsewhere slows all alike; the medians over the rounds.
void BM_EncodeInTurns(benchmark::State& state) {
    const Pixels& p = Studio::get().photo;
    const int strips = eng::pngStripCount(p.width, p.height);
    std::vector<double> timeRatios, cpuRatios, oneCore, yardstick, inStrips;
    for (auto _ : state) {
        const double t0 = threadCpuMs();
        benchmark::DoNotOptimize(eng::encodePng(p.rgba.data(), p.width, p.height, p.width * 4, 1));
        const double t1 = threadCpuMs();
        benchmark::DoNotOptimize(bench::libdeflateUp(p.rgba.data(), p.width, p.height, p.width * 4));
        const double t2 = threadCpuMs(), c0 = processCpuMs();
        benchmark::DoNotOptimize(eng::encodePng(p.rgba.data(), p.width, p.height, p.width * 4, strips));
        const double c1 = processCpuMs();
        timeRatios.push_back((t1 - t0) / (t2 - t1));
        cpuRatios.push_back((c1 - c0) / (t1 - t0));
        oneCore.push_back(t1 - t0), yardstick.push_back(t2 - t1), inStrips.push_back(c1 - c0);
    }
    state.counters["one_core_cpu_ms"] = median(oneCore);
    state.counters["libdeflate_cpu_ms"] = median(yardstick);
    state.counters["strips_cpu_ms"] = median(inStrips);
    state.counters["one_core_ratio"] = median(timeRatios);
    state.counters["cpu_ratio"] = median(cpuRatios);
}

// Argument: strips, 0 for as many as the encoder picks on the cores this run may use.
void BM_EncodeOurs(benchmark::State& state) {
    Studio& s = Studio::get();
    const Pixels& p = s.photo;
    const int strips = state.range(0) ? static_cast<int>(state.range(0)) : eng::pngStripCount(p.width, p.height);
    std::vector<uint8_t> png;
    const double cpu0 = processCpuMs();
    for (auto _ : state) png = eng::encodePng(p.rgba.data(), p.width, p.height, p.width * 4, strips);
    state.counters["cpu_ms"] = (processCpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(png.size());
    state.counters["strips"] = strips;
}

void BM_EncodeLibdeflateUp(benchmark::State& state) {
    Studio& s = Studio::get();
    const Pixels& p = s.photo;
    std::vector<uint8_t> png;
    for (auto _ : state) png = bench::libdeflateUp(p.rgba.data(), p.width, p.height, p.width * 4);
    state.counters["bytes"] = static_cast<double>(png.size());
}

// The photo's whole stream as one strip packs it, without zlib's header and checksum.
std::vector<uint8_t> rawStreamOfThePhoto() {
    Studio& s = Studio::get();
    const Pixels& p = s.photo;
    const std::vector<uint8_t> png = eng::encodePng(p.rgba.data(), p.width, p.height, p.width * 4, 1);
    const size_t idat = 8 + 25;  // after the signature and IHDR
    const size_t length = size_t(png[idat]) << 24 | png[idat + 1] << 16 | png[idat + 2] << 8 | png[idat + 3];
    return {png.begin() + std::ptrdiff_t(idat + 8 + 2), png.begin() + std::ptrdiff_t(idat + 8 + length - 4)};
}

// What joining strips costs: the walk of the photo's whole stream to its end, about as much
// walking as an encode in many strips does (the last strip is not walked).
void BM_WalkStreamToItsEnd(benchmark::State& state) {
    const std::vector<uint8_t> raw = rawStreamOfThePhoto();
    size_t end = 0;
    for (auto _ : state) end = eng::findDeflateEnd(raw.data(), raw.size()).value_or(eng::DeflateEnd{}).endBit;
    if ((end + 7) / 8 != raw.size()) state.SkipWithError("the walk did not end at the stream's end");
    state.counters["bytes"] = static_cast<double>(raw.size());
}

// What the walk spares: inflating the same stream with libdeflate.
void BM_InflateStreamLibdeflate(benchmark::State& state) {
    const std::vector<uint8_t> raw = rawStreamOfThePhoto();
    const Pixels& p = Studio::get().photo;
    std::vector<uint8_t> out((size_t(p.width) * 4 + 1) * p.height);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    for (auto _ : state)
        if (libdeflate_deflate_decompress(d, raw.data(), raw.size(), out.data(), out.size(), nullptr) !=
            LIBDEFLATE_SUCCESS)
            state.SkipWithError("the stream did not inflate");
    libdeflate_free_decompressor(d);
}

void BM_EncodeLibpngDefault(benchmark::State& state) {
    Studio& s = Studio::get();
    for (auto _ : state) s.libpng = encodeWithLibpngDefault(s.photo);
    state.counters["bytes"] = static_cast<double>(s.libpng.size());
}

constexpr int kRepetitions = 7;
BENCHMARK(BM_PhotoWrite)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_EncodeOurs)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EncodeLibdeflateUp)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_EncodeInTurns)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_WalkStreamToItsEnd)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_InflateStreamLibdeflate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EncodeLibpngDefault)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

class TableReporter : public benchmark::ConsoleReporter {
public:
    struct Entry {
        double ms = 0, cpuMs = 0, bytes = 0, strips = 0, oneCoreRatio = 0, cpuRatio = 0;
        double oneCoreCpuMs = 0, libdeflateCpuMs = 0, stripsCpuMs = 0;  // in turns
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool single = r.repetitions <= 1 && r.aggregate_name.empty();
            if (r.aggregate_name != "median" && !single) continue;
            const std::string& args = r.run_name.args;
            Entry& e = results[r.run_name.function_name + (args.empty() ? "" : "/" + args)];
            e.ms = r.GetAdjustedRealTime();
            auto counter = [&](const char* name) {
                auto it = r.counters.find(name);
                return it == r.counters.end() ? 0.0 : it->second.value;
            };
            e.cpuMs = counter("cpu_ms"), e.bytes = counter("bytes"), e.strips = counter("strips");
            e.oneCoreRatio = counter("one_core_ratio"), e.cpuRatio = counter("cpu_ratio");
            e.oneCoreCpuMs = counter("one_core_cpu_ms"), e.libdeflateCpuMs = counter("libdeflate_cpu_ms");
            e.stripsCpuMs = counter("strips_cpu_ms");
        }
    }
    Entry at(const char* name) const {
        auto it = results.find(name);
        return it == results.end() ? Entry{} : it->second;
    }
    std::map<std::string, Entry> results;
};

void printTable(const TableReporter& t) {
    Studio& s = Studio::get();
    auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : 0; };
    const TableReporter::Entry strips = t.at("BM_EncodeOurs/0"), oneStrip = t.at("BM_EncodeOurs/1");
    const TableReporter::Entry yardstick = t.at("BM_EncodeLibdeflateUp"), walk = t.at("BM_WalkStreamToItsEnd");
    const double inflate = t.at("BM_InflateStreamLibdeflate").ms;
    const TableReporter::Entry turns = t.at("BM_EncodeInTurns");
    const double write = t.at("BM_PhotoWrite").ms, ours = strips.ms, lib = t.at("BM_EncodeLibpngDefault").ms;
    const double speedUp = ours > 0 ? lib / ours : 0;
    const double sizeRatio = s.libpng.empty() ? 0 : static_cast<double>(s.ours.size()) / s.libpng.size();
    std::printf("\n%-46s %14s %12s\n", "photo 2048x1536 (medians)", "value", "goal");
    std::printf("%-46s %11.2f ms %12s %s\n", "capture + encode + write into the folder", write, "<= 80 ms",
                verdict(write > 0 && write <= 80));
    std::printf("%-46s %11.2f ms\n", "encode: ours", ours);
    std::printf("%-46s %11.2f ms\n", "encode: libpng default", lib);
    std::printf("%-46s %12.1f x %12s %s\n", "  speed-up", speedUp, ">= 3 x", verdict(speedUp >= 3));
    std::printf("%-46s %12.0f B\n", "size: ours", static_cast<double>(s.ours.size()));
    std::printf("%-46s %12.0f B\n", "size: libpng default", static_cast<double>(s.libpng.size()));
    std::printf("%-46s %12.2f x %12s %s\n", "  size, ours / libpng", sizeRatio, "<= 1.25 x",
                verdict(sizeRatio > 0 && sizeRatio <= 1.25));
    auto ratioRow = [&](const char* what, double value, double goal) {
        std::printf("%-46s %12.4f x %9s%.1f x %s\n", what, value, "<= ", goal, verdict(value > 0 && value <= goal));
    };
    std::printf("%-46s %11.2f ms\n", "encode: libdeflate 6, Up filter, one core", yardstick.ms);
    std::printf("%-46s %11.2f ms\n", "encode: ours, one stream on one core", oneStrip.ms);
    std::printf("%-46s %11.2f ms\n", "  in turns: CPU of libdeflate Up", turns.libdeflateCpuMs);
    std::printf("%-46s %11.2f ms\n", "  in turns: CPU of ours on one core", turns.oneCoreCpuMs);
    std::printf("%-46s %11.2f ms\n", "  in turns: CPU of ours in strips, all threads", turns.stripsCpuMs);
    ratioRow("  one core, time / libdeflate Up (in turns)", turns.oneCoreRatio, 1);
    ratioRow("  one core, size / libdeflate Up", ratio(oneStrip.bytes, yardstick.bytes), 1);
    std::printf("%-46s %11.2f ms   (%.0f strips)\n", "encode: ours in strips, wall time", strips.ms, strips.strips);
    std::printf("%-46s %11.2f ms\n", "  CPU time, all threads", strips.cpuMs);
    ratioRow("  CPU time / one-core time (in turns)", turns.cpuRatio, 1.3);
    std::printf("%-46s %12.4f x\n", "  size / libdeflate Up", ratio(strips.bytes, yardstick.bytes));
    std::printf("%-46s %11.2f ms   (%.0f B)\n", "walk of the whole stream to its end", walk.ms, walk.bytes);
    std::printf("%-46s %12.3f x\n", "  walk / one-core encode", ratio(walk.ms, oneStrip.ms));
    std::printf("%-46s %11.2f ms\n", "  inflating it instead (libdeflate)", inflate);
    std::printf("%-46s %14s %12s %s\n", "photo passes pngcheck", s.pngcheckPassed ? "yes" : "no", "yes",
                verdict(s.pngcheckPassed));
    std::printf("%-46s %14s %12s %s\n", "both encodings decode to the photo's pixels", s.roundTripsExact ? "yes" : "no",
                "yes", verdict(s.roundTripsExact));
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a benchmark program that throws may end there
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    benchmark::Shutdown();
    return 0;
}
