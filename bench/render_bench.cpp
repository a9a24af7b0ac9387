// Drawing, loading and capture speed of the renderer, on pictures made here.
//
// (1) software draw of an iPad-sized screen (2048 × 1536, content 480 × 360): a
//     cover-scaled 1536 × 899 scene alone, and with 40 turned, half-transparent
//     200 × 200 stickers on it;
// (2) loading a 400 × 400 PNG cold (decoded every time) and from the texture cache;
// (3) capture of a full-screen view into a PNG file, and the encoder alone against
//     libpng's default compression on the same pixels.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <png.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_pictures.h"
#include "bench_support.h"
#include "pixman_stickers.h"
#include "engine/display/display.h"
#include "engine/image/jpeg_reader.h"
#include "engine/image/png_reader.h"
#include "engine/image/png_writer.h"
#include "engine/render/texture.h"
#include "engine/render/renderer.h"

using namespace eng;
using bench::makeScene;
using bench::Pixels;
using bench::savePng;

namespace {

// ---- the set-up shared by the benchmarks ----

class Studio {
public:
    // Built on first use. The benchmarks reach this before their timed loops, so drawing the
    // scene, capturing it and writing the files stay out of the measurements. The one instance is
    // shared, so a benchmark that changes how things are drawn has to put it back.
    static Studio& get() {
        static Studio s;
        return s;
    }
    // Declared first, so it is destroyed last, after the cache, display and renderer that were set
    // up around it.
    bench::TempFolder folder{"tidewisp-bench-"};
    // 2048 / 480 and 1536 / 360 are both 4.27, so the content fills the screen without bars.
    ContentMetrics metrics = letterbox(480, 360, 2048, 1536);  // iPad
    TextureCache cache;
    std::unique_ptr<Display> display;
    std::unique_ptr<Renderer> renderer;
    GroupPtr view, stickers;
    Pixels capturePixels;  // the view as captured, for the encoder comparison
    std::vector<uint8_t> ourPng, libPng;

private:
    Studio() {
        savePng(makeScene(400, 400), folder.path + "/load.png");
        display = std::make_unique<Display>(metrics, cache, folder.path, folder.path);
        renderer = makeSoftwareRenderer(metrics);
        view = bench::buildStickerScene(*display, folder.path);
        // Relies on buildStickerScene adding the stickers group last. BM_DrawScene follows this
        // pointer without a check.
        stickers = std::dynamic_pointer_cast<Group>(view->children().back());
        std::string shot = folder.path + "/view.png";
        // Reading the capture back gives the encoders and photoFile the pixels the renderer really
        // produced. The stickers have not been hidden at this point, so they are part of the
        // picture.
        renderer->capture(*display, *view, 0, shot, {0, 0, 0, 0}, false);
        if (SDL_Surface* raw = IMG_Load(shot.c_str())) {
            SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            capturePixels = {s->w, s->h, std::vector<uint8_t>(static_cast<size_t>(s->w) * s->h * 4)};
            // Copied row by row because SDL may pad rows: pitch can exceed w * 4, while
            // capturePixels is packed and is later passed on with a stride of width * 4.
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

// Measures the scene by itself by hiding the stickers for the loop. printTable subtracts this time
// from that of BM_DrawSceneAnd40Stickers to get the cost of the stickers.
void BM_DrawScene(benchmark::State& state) {
    Studio& s = Studio::get();
    s.renderer->setSampling(samplingOf(state));
    s.stickers->visible = false;
    for (auto _ : state) s.renderer->drawFrame(*s.display, 0);
    // Studio is shared: without these two lines later draws and captures would miss the stickers
    // or sample nearest pixels.
    s.stickers->visible = true;
    s.renderer->setSampling(Sampling::Filtered);
}

void BM_DrawSceneAnd40Stickers(benchmark::State& state) {
    Studio& s = Studio::get();
    s.renderer->setSampling(samplingOf(state));
    for (auto _ : state) s.renderer->drawFrame(*s.display, 0);
    s.renderer->setSampling(Sampling::Filtered);
}

// The yardstick: the same 40 stickers drawn by pixman, bilinear, OVER with a 0.5 mask.
void BM_PixmanBilinear40Stickers(benchmark::State& state) {
    Studio& s = Studio::get();
    // Built outside the loop, so its preparation is not timed. It is given the stickers without
    // the scene, so printTable compares it with the difference of the two draw times and not with
    // a full frame.
    bench::PixmanStickers pixman(*s.display, *s.stickers, s.metrics.pixelWidth, s.metrics.pixelHeight);
    for (auto _ : state) pixman.draw();
}

void BM_LoadCold(benchmark::State& state) {
    Studio& s = Studio::get();
    std::string file = s.folder.path + "/load.png";
    for (auto _ : state) benchmark::DoNotOptimize(s.cache.load(file, false));
}

void BM_LoadCached(benchmark::State& state) {
    Studio& s = Studio::get();
    std::string file = s.folder.path + "/load.png";
    // Fills the cache beforehand, so that the first timed iteration is a hit too.
    s.cache.load(file);
    for (auto _ : state) benchmark::DoNotOptimize(s.cache.load(file));
}

void BM_CaptureToPng(benchmark::State& state) {
    Studio& s = Studio::get();
    std::string file = s.folder.path + "/capture.png";
    // Each iteration overwrites the same file, so the time covers rendering, encoding and writing.
    // The size is read once, after the loop.
    for (auto _ : state) s.renderer->capture(*s.display, *s.view, 0, file, {0, 0, 0, 0}, false);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

// CPU time of the whole process (every thread) in milliseconds.
double processCpuMs() {
    // This clock adds up the time of all threads, so it can run faster than real time: 4 threads
    // busy for 10 ms advance it by 40 ms.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void BM_EncodeOurs(benchmark::State& state) {
    Studio& s = Studio::get();
    const Pixels& p = s.capturePixels;
    // The CPU time is taken by hand because the library's own CPU figure covers the main thread by
    // default, which would miss work done on other threads.
    double cpu0 = processCpuMs();
    for (auto _ : state) s.ourPng = encodePng(p.rgba.data(), p.width, p.height, p.width * 4);
    state.counters["bytes"] = static_cast<double>(s.ourPng.size());
    // Averaged over the iterations: 600 ms in 12 iterations gives 50 ms per encoding.
    state.counters["cpu_ms"] = (processCpuMs() - cpu0) / static_cast<double>(state.iterations());
}

// One stream on the calling thread: the encoder as it runs on one core.
void BM_EncodeOursOneCore(benchmark::State& state) {
    Studio& s = Studio::get();
    const Pixels& p = s.capturePixels;
    std::vector<uint8_t> png;
    for (auto _ : state) png = encodePng(p.rgba.data(), p.width, p.height, p.width * 4, 1);
    state.counters["bytes"] = static_cast<double>(png.size());
}

void BM_EncodeLibdeflateUp(benchmark::State& state) {
    Studio& s = Studio::get();
    const Pixels& p = s.capturePixels;
    std::vector<uint8_t> png;
    for (auto _ : state) png = bench::libdeflateUp(p.rgba.data(), p.width, p.height, p.width * 4);
    state.counters["bytes"] = static_cast<double>(png.size());
}

// A 2048 x 1536 photo as our writer writes it (the benchmark view, captured).
const std::string& photoFile() {
    // The static local runs the lambda once, on the first call; the three photo benchmarks then
    // share the file. They call this before their loops, so writing it is not timed.
    static const std::string file = [] {
        Studio& s = Studio::get();
        std::string f = s.folder.path + "/photo.png";
        writePng(f, s.capturePixels.rgba.data(), s.capturePixels.width, s.capturePixels.height,
                 s.capturePixels.width * 4);
        return f;
    }();
    return file;
}

void BM_DecodePhotoOurs(benchmark::State& state) {
    const std::string& file = photoFile();
    for (auto _ : state) SDL_FreeSurface(readPng(file, kMaxPicturePixels));
}

void BM_DecodePhotoSdlImage(benchmark::State& state) {  // as pictures were read before
    const std::string& file = photoFile();
    for (auto _ : state) {
        SDL_Surface* raw = IMG_Load(file.c_str());
        // The conversion is timed too, since IMG_Load picks the pixel format by itself. It makes a
        // second surface, so both are freed in each pass.
        SDL_FreeSurface(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
    }
}

void BM_DecodePhotoLibpngSimplified(benchmark::State& state) {  // the yardstick
    const std::string& file = photoFile();
    // Lives outside the loop, so after the first pass resize allocates nothing. A 2048 × 1536
    // picture needs 2048 * 1536 * 4 = 12,582,912 bytes.
    std::vector<uint8_t> pixels;
    for (auto _ : state) {
        // libpng wants this order: a zeroed image with its version set, then the header read, then
        // the wanted format. A format set earlier would be overwritten by begin_read, which stores
        // the file's own. PNG_IMAGE_SIZE needs the width and height from the header as well as the
        // format.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_file(&image, file.c_str());
        image.format = PNG_FORMAT_RGBA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        // A row stride of 0 means packed rows, matching PNG_IMAGE_SIZE. This call also frees what
        // begin_read allocated.
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    }
}

// The benchmark scene as a 1536 x 899 JPEG file, read as pictures are read now
// (libjpeg-turbo straight into RGBA) and as they were before (SDL_image, then converted).
void BM_DecodeJpegOurs(benchmark::State& state) {
    Studio& s = Studio::get();
    std::string file = s.folder.path + "/scene.jpg";
    for (auto _ : state) SDL_FreeSurface(eng::readJpeg(file, eng::kMaxPicturePixels));
}

void BM_DecodeJpegSdlImage(benchmark::State& state) {
    Studio& s = Studio::get();
    std::string file = s.folder.path + "/scene.jpg";
    for (auto _ : state) {
        SDL_Surface* raw = IMG_Load(file.c_str());
        SDL_FreeSurface(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
    }
}

void BM_EncodeLibpngDefault(benchmark::State& state) {
    Studio& s = Studio::get();
    const Pixels& p = s.capturePixels;
    for (auto _ : state) s.libPng = bench::libpngDefault(p.rgba.data(), p.width, p.height, p.width * 4);
    state.counters["bytes"] = static_cast<double>(s.libPng.size());
}

// Must stay above 1: Google Benchmark computes medians only for repeated runs, and TableReporter
// keeps nothing else. With 1, every row of the table would read n/a.
constexpr int kRepetitions = 5;

// The two arguments register two variants, whose names end in /0 and /1; printTable looks them up
// by those names.
BENCHMARK(BM_DrawScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DrawSceneAnd40Stickers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_PixmanBilinear40Stickers)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_LoadCold)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_LoadCached)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_CaptureToPng)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_EncodeOurs)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_EncodeOursOneCore)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_EncodeLibdeflateUp)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DecodePhotoOurs)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DecodePhotoSdlImage)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DecodePhotoLibpngSimplified)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DecodeJpegOurs)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DecodeJpegSdlImage)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_EncodeLibpngDefault)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// Keeps the median of every benchmark for the summary table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // Called with single runs and with aggregates. The base class goes first to keep the usual
    // console output; after that only medians are stored.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.aggregate_name != "median") continue;
            const std::string& args = r.run_name.args;
            // function_name and args are joined without the other parts of the run's name, such as
            // the repetitions, which gives keys like BM_DrawScene/0.
            Entry& e = results[r.run_name.function_name + (args.empty() ? "" : "/" + args)];
            // Per iteration, in the unit the benchmark was registered with: 350 microseconds are
            // stored as 0.35.
            e.ms = r.GetAdjustedRealTime() * msPer(r.time_unit);
            auto bytes = r.counters.find("bytes");
            // Counters exist only on benchmarks that set them; elsewhere the field keeps its 0,
            // which printTable takes as not measured.
            if (bytes != r.counters.end()) e.bytes = bytes->second.value;
            auto cpu = r.counters.find("cpu_ms");
            if (cpu != r.counters.end()) e.cpuMs = cpu->second.value;
        }
    }
    struct Entry {
        double ms = 0, bytes = 0, cpuMs = 0;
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
    // A benchmark left out by a command-line filter has no entry and counts as 0, so the table
    // still prints.
    auto ms = [&](const char* n) {
        auto it = t.results.find(n);
        return it == t.results.end() ? 0.0 : it->second.ms;
    };
    auto bytes = [&](const char* n) {
        auto it = t.results.find(n);
        return it == t.results.end() ? 0.0 : it->second.bytes;
    };
    // verdict indexes kVerdicts: 0 for no goal or no value, 1 for met, 2 for missed. Values of 0
    // or less print n/a, which also covers a difference that noise made negative.
    auto row = [](const char* what, double value, const char* unit, const char* goal, int verdict) {
        static const char* const kVerdicts[] = {"", "met", "MISSED"};
        if (value <= 0)
            std::printf("%-44s %14s %12s\n", what, "n/a", goal);
        else
            std::printf("%-44s %11.4g %-2s %12s  %s\n", what, value, unit, goal, kVerdicts[verdict]);
    };
    // An unmeasured value gets no verdict; without this a missing time of 0 would pass as <= 7 ms.
    auto check = [](bool measured, bool ok) { return measured ? (ok ? 1 : 2) : 0; };
    // Argument 1: nearest sampling (as before filtering), 0: filtered (as shown).
    double sceneNearest = ms("BM_DrawScene/1"), fullNearest = ms("BM_DrawSceneAnd40Stickers/1");
    double sceneFiltered = ms("BM_DrawScene/0"), fullFiltered = ms("BM_DrawSceneAnd40Stickers/0");
    double pixman = ms("BM_PixmanBilinear40Stickers");
    double cold = ms("BM_LoadCold"), cached = ms("BM_LoadCached");
    double ours = ms("BM_EncodeOurs"), lib = ms("BM_EncodeLibpngDefault"), capture = ms("BM_CaptureToPng");
    double oursBytes = bytes("BM_EncodeOurs"), libBytes = bytes("BM_EncodeLibpngDefault");
    // Full frame minus scene leaves the stickers alone: 6.5 ms - 2 ms = 4.5 ms. Both draw
    // benchmarks have to be in the run for this to hold.
    double stickersNearest = fullNearest - sceneNearest, stickersFiltered = fullFiltered - sceneFiltered;
    double costRatio = stickersNearest > 0 ? stickersFiltered / stickersNearest : 0;
    // Pixman's time over ours, so higher is better, unlike costRatio: 18 / 4.5 = 4 means ours is
    // four times as fast.
    double pixmanRatio = stickersFiltered > 0 ? pixman / stickersFiltered : 0;
    double speedUp = cached > 0 ? cold / cached : 0, encodeUp = ours > 0 ? lib / ours : 0;
    double sizeRatio = libBytes > 0 ? oursBytes / libBytes : 0;
    std::printf("\n%-44s %14s %12s\n", "measure (medians)", "value", "goal");
    row("draw 2048x1536: scene alone, nearest", sceneNearest, "ms", "", 0);
    row("draw 2048x1536: scene alone, filtered", sceneFiltered, "ms", "", 0);
    row("draw 2048x1536: scene + 40 stickers, nearest", fullNearest, "ms", "", 0);
    row("draw 2048x1536: scene + 40 stickers, filtered", fullFiltered, "ms", "<= 7 ms",
        check(fullFiltered > 0, fullFiltered <= 7));
    row("  40 stickers, nearest", stickersNearest, "ms", "", 0);
    row("  40 stickers, filtered", stickersFiltered, "ms", "", 0);
    row("  40 stickers, pixman bilinear (0.5 mask)", pixman, "ms", "", 0);
    row("  filtered / nearest", costRatio, "x", "<= 1.6 x", check(costRatio > 0, costRatio <= 1.6));
    row("  pixman bilinear / filtered", pixmanRatio, "x", ">= 4 x", check(pixmanRatio > 0, pixmanRatio >= 4));
    row("load 400x400 PNG, cold", cold, "ms", "", 0);
    row("load 400x400 PNG, cached", cached, "ms", "", 0);
    row("  cached speed-up", speedUp, "x", ">= 20 x", check(speedUp > 0, speedUp >= 20));
    row("capture 2048x1536 view + write PNG", capture, "ms", "<= 80 ms", check(capture > 0, capture <= 80));
    double deflateUp = ms("BM_EncodeLibdeflateUp"), deflateUpBytes = bytes("BM_EncodeLibdeflateUp");
    auto cpuIt = t.results.find("BM_EncodeOurs");
    double oursCpu = cpuIt == t.results.end() ? 0 : cpuIt->second.cpuMs;
    double decOurs = ms("BM_DecodePhotoOurs"), decSdl = ms("BM_DecodePhotoSdlImage");
    double decLibpng = ms("BM_DecodePhotoLibpngSimplified");
    double jpegOurs = ms("BM_DecodeJpegOurs"), jpegSdl = ms("BM_DecodeJpegSdlImage");
    // 0 when either side is missing, which check then treats as unmeasured.
    auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : 0; };
    double oneCore = ms("BM_EncodeOursOneCore"), oneCoreBytes = bytes("BM_EncodeOursOneCore");
    row("encode: ours", ours, "ms", "", 0);
    row("encode: ours, one stream on one core", oneCore, "ms", "", 0);
    row("encode: libdeflate 6, Up filter, one core", deflateUp, "ms", "", 0);
    row("  ours one core / libdeflate Up, time", ratio(oneCore, deflateUp), "x", "<= 1 x",
        check(ratio(oneCore, deflateUp) > 0, ratio(oneCore, deflateUp) <= 1));
    row("  ours one core / libdeflate Up, size", ratio(oneCoreBytes, deflateUpBytes), "x", "<= 1 x",
        check(ratio(oneCoreBytes, deflateUpBytes) > 0, ratio(oneCoreBytes, deflateUpBytes) <= 1));
    row("  ours / libdeflate Up, size", ratio(oursBytes, deflateUpBytes), "x", "", 0);
    row("  encode CPU time, all threads", oursCpu, "ms", "", 0);
    // CPU time of all threads against the elapsed time of one stream shows what the encoder spends
    // on splitting the work: 60 / 50 = 1.2 would meet the goal.
    row("  CPU time / one-core time", ratio(oursCpu, oneCore), "x", "<= 1.3 x",
        check(ratio(oursCpu, oneCore) > 0, ratio(oursCpu, oneCore) <= 1.3));
    row("decode 2048x1536 PNG photo: ours", decOurs, "ms", "", 0);
    row("decode: SDL_image + conversion (before)", decSdl, "ms", "", 0);
    row("decode: libpng simplified reader", decLibpng, "ms", "", 0);
    row("  ours / libpng simplified", ratio(decOurs, decLibpng), "x", "<= 1.05 x",
        check(ratio(decOurs, decLibpng) > 0, ratio(decOurs, decLibpng) <= 1.05));
    row("decode 1536x899 JPEG: ours (libjpeg-turbo)", jpegOurs, "ms", "", 0);
    row("decode JPEG: SDL_image + conversion (before)", jpegSdl, "ms", "", 0);
    row("  ours / SDL_image", ratio(jpegOurs, jpegSdl), "x", "", 0);
    row("encode: libpng default", lib, "ms", "", 0);
    row("  encoder speed-up", encodeUp, "x", ">= 3 x", check(encodeUp > 0, encodeUp >= 3));
    row("  size, ours / libpng", sizeRatio, "x", "<= 1.25 x", check(sizeRatio > 0, sizeRatio <= 1.25));
}

}  // namespace

// Initialize removes the library's own flags from argv, so whatever remains is unknown and ends
// the program with 1. The table comes after the benchmarks, since it needs their medians. A missed
// goal is only printed; the exit code stays 0.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    benchmark::Shutdown();
    return 0;
}
