// Drawing, loading and capture speed of the renderer, on pictures made here.
//
// (1) software draw of an iPad-sized screen (2048 × 1536, content 480 × 360): a
//     cover-scaled 1536 × 899 scene alone, and with 40 turned, half-transparent
//     200 × 200 stickers on it;
// (2) loading a 400 × 400 PNG cold (decoded every time) and from the texture cache;
// (3) capture of a full-screen view into a PNG file, and the encoder alone against
//     libpng's default compression on the same pixels.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/display/display.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"

using namespace eng;

namespace {

// ---- pictures ----

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Something like the app's scenes: a vertical gradient, soft hills, a few flat shapes
// and a little painterly grain; saved as JPEG like them.
Pixels makeScene(int w, int h) {
    Pixels p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> grain(-3, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* o = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
            double t = static_cast<double>(y) / h;
            double hill = h * (0.65 + 0.08 * std::sin(x * 0.006) + 0.04 * std::sin(x * 0.021 + 1));
            int r = static_cast<int>(40 + 120 * t), g = static_cast<int>(90 + 100 * t), b = static_cast<int>(200 - 60 * t);
            if (y > hill) r = 60, g = static_cast<int>(150 - 40 * (y - hill) / h), b = 70;
            double dx = x - w * 0.7, dy = y - h * 0.25;
            if (dx * dx + dy * dy < (h * 0.08) * (h * 0.08)) r = 250, g = 240, b = 200;   // the moon
            int n = grain(rng);
            o[0] = static_cast<uint8_t>(std::clamp(r + n, 0, 255));
            o[1] = static_cast<uint8_t>(std::clamp(g + n, 0, 255));
            o[2] = static_cast<uint8_t>(std::clamp(b + n, 0, 255));
            o[3] = 255;
        }
    return p;
}

// A round sticker with a soft edge on a transparent ground.
Pixels makeSticker(int size) {
    Pixels p{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* o = &p.rgba[(static_cast<size_t>(y) * size + x) * 4];
            double d = std::hypot(x - size / 2.0, y - size / 2.0) / (size / 2.0);
            o[0] = static_cast<uint8_t>(200 + 50 * (x % 16 < 8));
            o[1] = static_cast<uint8_t>(80 + y * 150 / size);
            o[2] = 160;
            o[3] = static_cast<uint8_t>(std::clamp((1 - d) * 8, 0.0, 1.0) * 255);
        }
    return p;
}

bool savePng(const Pixels& p, const std::string& file) {
    return writePng(file, p.rgba.data(), p.width, p.height, p.width * 4);
}

bool saveJpeg(const Pixels& p, const std::string& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.rgba.data()), p.width, p.height, 32,
                                                        p.width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SaveJPG(s, file.c_str(), 85) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// ---- the set-up shared by the benchmarks ----

class Studio {
public:
    static Studio& get() {
        static Studio s;
        return s;
    }
    bench::TempFolder folder{"tidewisp-bench-"};
    ContentMetrics metrics = letterbox(480, 360, 2048, 1536);   // iPad
    TextureCache cache;
    std::unique_ptr<Display> display;
    std::unique_ptr<Renderer> renderer;
    GroupPtr view, stickers;
    Pixels capturePixels;     // the view as captured, for the encoder comparison
    std::vector<uint8_t> ourPng, libPng;

private:
    Studio() {
        saveJpeg(makeScene(1536, 899), folder.path + "/scene.jpg");
        savePng(makeSticker(200), folder.path + "/sticker.png");
        savePng(makeScene(400, 400), folder.path + "/load.png");
        display = std::make_unique<Display>(metrics, cache, folder.path, folder.path);
        renderer = makeSoftwareRenderer(metrics);
        view = display->newGroup(display->screensLayer().get());
        ImagePtr scene = display->newImage(view.get(), "scene.jpg");
        // Cover scale: the picture covers the whole visible screen, centred.
        double cover = std::max(metrics.actualWidth / scene->width, metrics.actualHeight / scene->height);
        scene->xScale = scene->yScale = cover;
        scene->x = display->centerX();
        scene->y = display->centerY();
        stickers = display->newGroup(view.get());
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> ux(0, 480), uy(0, 360), turn(0, 360), fade(0.4, 0.9);
        for (int i = 0; i < 40; ++i) {
            // 200 × 200 pictures shown at their pixel size on the device screen.
            double side = 200 / metrics.pixelsPerUnit;
            ImagePtr s = display->newImageRect(stickers.get(), "sticker.png", side, side);
            s->x = ux(rng);
            s->y = uy(rng);
            s->rotation = turn(rng);
            s->alpha = fade(rng);
        }
        std::string shot = folder.path + "/view.png";
        renderer->capture(*display, *view, 0, shot, {0, 0, 0, 0}, false);
        if (SDL_Surface* raw = IMG_Load(shot.c_str())) {
            SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            capturePixels = {s->w, s->h, std::vector<uint8_t>(static_cast<size_t>(s->w) * s->h * 4)};
            for (int y = 0; y < s->h; ++y)
                std::memcpy(&capturePixels.rgba[static_cast<size_t>(y) * s->w * 4],
                            static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
            SDL_FreeSurface(s);
            SDL_FreeSurface(raw);
        }
    }
};

// Argument 0: filtered drawing, as shown; 1: nearest-pixel sampling, as before it.
Sampling samplingOf(const benchmark::State& state) { return state.range(0) ? Sampling::Nearest : Sampling::Filtered; }

void BM_DrawScene(benchmark::State& state) {
    Studio& s = Studio::get();
    s.renderer->setSampling(samplingOf(state));
    s.stickers->visible = false;
    for (auto _ : state) s.renderer->drawFrame(*s.display, 0);
    s.stickers->visible = true;
    s.renderer->setSampling(Sampling::Filtered);
}

void BM_DrawSceneAnd40Stickers(benchmark::State& state) {
    Studio& s = Studio::get();
    s.renderer->setSampling(samplingOf(state));
    for (auto _ : state) s.renderer->drawFrame(*s.display, 0);
    s.renderer->setSampling(Sampling::Filtered);
}

void BM_LoadCold(benchmark::State& state) {
    Studio& s = Studio::get();
    std::string file = s.folder.path + "/load.png";
    for (auto _ : state) benchmark::DoNotOptimize(s.cache.load(file, false));
}

void BM_LoadCached(benchmark::State& state) {
    Studio& s = Studio::get();
    std::string file = s.folder.path + "/load.png";
    s.cache.load(file);
    for (auto _ : state) benchmark::DoNotOptimize(s.cache.load(file));
}

void BM_CaptureToPng(benchmark::State& state) {
    Studio& s = Studio::get();
    std::string file = s.folder.path + "/capture.png";
    for (auto _ : state) s.renderer->capture(*s.display, *s.view, 0, file, {0, 0, 0, 0}, false);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

void BM_EncodeOurs(benchmark::State& state) {
    Studio& s = Studio::get();
    const Pixels& p = s.capturePixels;
    for (auto _ : state) s.ourPng = encodePng(p.rgba.data(), p.width, p.height, p.width * 4);
    state.counters["bytes"] = static_cast<double>(s.ourPng.size());
}

void BM_EncodeLibpngDefault(benchmark::State& state) {
    Studio& s = Studio::get();
    const Pixels& p = s.capturePixels;
    for (auto _ : state) s.libPng = bench::libpngDefault(p.rgba.data(), p.width, p.height, p.width * 4);
    state.counters["bytes"] = static_cast<double>(s.libPng.size());
}

constexpr int kRepetitions = 5;

BENCHMARK(BM_DrawScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DrawSceneAnd40Stickers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_LoadCold)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_LoadCached)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_CaptureToPng)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_EncodeOurs)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_EncodeLibpngDefault)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// Keeps the median of every benchmark for the summary table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.aggregate_name != "median") continue;
            const std::string& args = r.run_name.args;
            Entry& e = results[r.run_name.function_name + (args.empty() ? "" : "/" + args)];
            e.ms = r.GetAdjustedRealTime() * msPer(r.time_unit);
            auto bytes = r.counters.find("bytes");
            if (bytes != r.counters.end()) e.bytes = bytes->second.value;
        }
    }
    struct Entry {
        double ms = 0, bytes = 0;
    };
    std::map<std::string, Entry> results;

private:
    static double msPer(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kNanosecond: return 1e-6;
            case benchmark::kMicrosecond: return 1e-3;
            case benchmark::kMillisecond: return 1;
            case benchmark::kSecond: return 1e3;
        }
        return 1;
    }
};

void printTable(const TableReporter& t) {
    auto ms = [&](const char* n) {
        auto it = t.results.find(n);
        return it == t.results.end() ? 0.0 : it->second.ms;
    };
    auto bytes = [&](const char* n) {
        auto it = t.results.find(n);
        return it == t.results.end() ? 0.0 : it->second.bytes;
    };
    auto row = [](const char* what, double value, const char* unit, const char* goal, int verdict) {
        static const char* const kVerdicts[] = {"", "met", "MISSED"};
        if (value <= 0) std::printf("%-44s %14s %12s\n", what, "n/a", goal);
        else std::printf("%-44s %11.4g %-2s %12s  %s\n", what, value, unit, goal, kVerdicts[verdict]);
    };
    auto check = [](bool measured, bool ok) { return measured ? (ok ? 1 : 2) : 0; };
    double scene = ms("BM_DrawScene/1"), full = ms("BM_DrawSceneAnd40Stickers/1");
    double cold = ms("BM_LoadCold"), cached = ms("BM_LoadCached");
    double ours = ms("BM_EncodeOurs"), lib = ms("BM_EncodeLibpngDefault"), capture = ms("BM_CaptureToPng");
    double oursBytes = bytes("BM_EncodeOurs"), libBytes = bytes("BM_EncodeLibpngDefault");
    double added = scene > 0 && full > 0 ? (full / scene - 1) * 100 : 0;
    double speedUp = cached > 0 ? cold / cached : 0, encodeUp = ours > 0 ? lib / ours : 0;
    double sizeRatio = libBytes > 0 ? oursBytes / libBytes : 0;
    std::printf("\n%-44s %14s %12s\n", "measure (medians)", "value", "goal");
    row("draw 2048x1536: scene alone", scene, "ms", "", 0);
    row("draw 2048x1536: scene + 40 stickers", full, "ms", "", 0);
    row("  time the 40 stickers add", added, "%", "<= 50 %", check(added > 0, added <= 50));
    row("load 400x400 PNG, cold", cold, "ms", "", 0);
    row("load 400x400 PNG, cached", cached, "ms", "", 0);
    row("  cached speed-up", speedUp, "x", ">= 20 x", check(speedUp > 0, speedUp >= 20));
    row("capture 2048x1536 view + write PNG", capture, "ms", "<= 80 ms", check(capture > 0, capture <= 80));
    row("encode: ours", ours, "ms", "", 0);
    row("encode: libpng default", lib, "ms", "", 0);
    row("  encoder speed-up", encodeUp, "x", ">= 3 x", check(encodeUp > 0, encodeUp >= 3));
    row("  size, ours / libpng", sizeRatio, "x", "<= 1.25 x", check(sizeRatio > 0, sizeRatio <= 1.25));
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
