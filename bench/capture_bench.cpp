// The camera's photo on the iPad profile (2048 × 1536): the whole write of a dress-up
// scene into the photo folder (capture of the view, PNG encoding, temporary file, move
// into place), and the PNG encoder alone against libpng at its default compression on
// the same pixels, side by side in one run. Before the table, the photo is checked: it
// passes pngcheck, and both encodings decode back (with libpng) to exactly its pixels.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/screens/game_tidewisp/dressup_screen.h"
#include "app/utils/photo_files.h"
#include "bench_support.h"
#include "engine/engine.h"
#include "engine/render/png_writer.h"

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
    Pixels p{static_cast<int>(image.width), static_cast<int>(image.height), std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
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
    Pixels photo;                        // the photo's pixels, decoded with libpng
    std::vector<uint8_t> ours, libpng;   // the two encodings of them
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
        const app::LaunchConfig launch = app::configure(device);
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

void BM_EncodeOurs(benchmark::State& state) {
    Studio& s = Studio::get();
    const Pixels& p = s.photo;
    for (auto _ : state) s.ours = eng::encodePng(p.rgba.data(), p.width, p.height, p.width * 4);
    state.counters["bytes"] = static_cast<double>(s.ours.size());
}

void BM_EncodeLibpngDefault(benchmark::State& state) {
    Studio& s = Studio::get();
    for (auto _ : state) s.libpng = encodeWithLibpngDefault(s.photo);
    state.counters["bytes"] = static_cast<double>(s.libpng.size());
}

constexpr int kRepetitions = 7;
BENCHMARK(BM_PhotoWrite)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_EncodeOurs)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_EncodeLibpngDefault)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.aggregate_name == "median") ms[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> ms;
};

void printTable(const TableReporter& t) {
    Studio& s = Studio::get();
    auto at = [&](const char* n) {
        auto it = t.ms.find(n);
        return it == t.ms.end() ? 0.0 : it->second;
    };
    auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    const double write = at("BM_PhotoWrite"), ours = at("BM_EncodeOurs"), lib = at("BM_EncodeLibpngDefault");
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
    std::printf("%-46s %14s %12s %s\n", "photo passes pngcheck", s.pngcheckPassed ? "yes" : "no", "yes",
                verdict(s.pngcheckPassed));
    std::printf("%-46s %14s %12s %s\n", "both encodings decode to the photo's pixels", s.roundTripsExact ? "yes" : "no",
                "yes", verdict(s.roundTripsExact));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    benchmark::Shutdown();
    return 0;
}
