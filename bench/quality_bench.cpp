// Quality of the software painter's pictures against a reference drawn by Cairo (best
// filter) at 4 × 4 the device pixels and box-filtered down: PSNR over all pixels and over
// the pixels where the reference has edges (outlines and picture borders; flat areas say
// nothing about sampling), for nearest-pixel sampling and for the filtered drawing.
//
// Two screens on the iPad profile (2048 × 1536): the drawing benchmark's scene with its
// 40 turned, half-transparent stickers, and the app's staging phase (an elf's snapshot
// turned 20° on its scene, with five stickers from the shelf). What the reference cannot
// draw (text, masked objects, shapes other than rectangles) is hidden in every rendering.
//
// Goal: filtered ≥ 6 dB above nearest on the edge pixels of both screens. Then the shelf's
// band alone, its edges against the reference (goal ≥ 44 dB), beside Cairo's own 1 × drawing.
// `--save-pictures DIR` also writes the three renderings of each screen as PNG.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/screens/dressup/dressup_screen.h"
#include "app/screens/dressup/staging/staging.h"
#include "bench_pictures.h"
#include "bench_support.h"
#include "engine/automation/script.h"
#include "engine/engine.h"
#include "engine/host/host.h"
#include "engine/image/png_writer.h"
#include "engine/render/surface_target.h"
#include "engine/render/tree_painter.h"
#include "reference_painter.h"

namespace {

constexpr int kSupersampling = 4;
// A pixel is an edge pixel where a neighbour of it in the reference differs by more than
// this in some channel.
constexpr int kEdgeStep = 24;

bench::Frame paintFrame(eng::Display& display, eng::Sampling sampling, double nowMs) {
    const eng::ContentMetrics& m = display.metrics();
    eng::SurfaceTarget target(m.pixelWidth, m.pixelHeight, eng::GpuTextures::Mode::Transient);
    eng::DrawCaches caches;  // after the target: its pictures free their uploads on it
    caches.sampling = sampling;
    eng::paintStage(target.renderer(), target.gpu(), caches, display, nowMs, target.whole(), target.surface(),
                    eng::cacheBandRows(target.surface()));
    bench::Frame f{m.pixelWidth, m.pixelHeight, std::vector<uint8_t>(size_t(m.pixelWidth) * m.pixelHeight * 3)};
    const SDL_Surface* s = target.surface();
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
            std::memcpy(&f.rgb[(size_t(y) * f.w + x) * 3],
                        static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x, 3);
    return f;
}

std::vector<bool> edgesOf(const bench::Frame& ref) {
    std::vector<bool> edge(size_t(ref.w) * ref.h, false);
    auto at = [&](int x, int y, int c) { return int(ref.rgb[(size_t(y) * ref.w + x) * 3 + c]); };
    for (int y = 1; y + 1 < ref.h; ++y)
        for (int x = 1; x + 1 < ref.w; ++x) {
            int step = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    for (int c = 0; c < 3; ++c) step = std::max(step, std::abs(at(x + dx, y + dy, c) - at(x, y, c)));
            edge[size_t(y) * ref.w + x] = step > kEdgeStep;
        }
    return edge;
}

struct Score {
    double all = 0, edges = 0;
    double edgeShare = 0;  // of all pixels
};

double psnrOf(double squares, double count) {
    if (count <= 0) return 0;
    double mse = squares / count;
    return mse <= 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

Score score(const bench::Frame& ref, const std::vector<bool>& edge, const bench::Frame& f) {
    double all = 0, onEdges = 0, edgeCount = 0;
    for (size_t i = 0; i < edge.size(); ++i) {
        double sq = 0;
        for (int c = 0; c < 3; ++c) {
            double d = double(ref.rgb[i * 3 + c]) - f.rgb[i * 3 + c];
            sq += d * d;
        }
        all += sq;
        if (edge[i]) onEdges += sq, edgeCount += 3;
    }
    return {psnrOf(all, double(edge.size()) * 3), psnrOf(onEdges, edgeCount), edgeCount / 3 / double(edge.size())};
}

void save(const bench::Frame& f, const std::string& file) {
    std::vector<uint8_t> rgba(size_t(f.w) * f.h * 4, 255);
    for (size_t i = 0; i < size_t(f.w) * f.h; ++i) std::memcpy(&rgba[i * 4], &f.rgb[i * 3], 3);
    eng::writePng(file, rgba.data(), f.w, f.h, f.w * 4);
}

struct Result {
    const char* screen;
    Score nearest, filtered;
};

Result measure(const char* name, eng::Display& display, double nowMs, const std::string& saveDir) {
    std::vector<eng::Node*> hidden = bench::hideWhatTheReferenceCannotDraw(display.stage());
    bench::ReferencePainter painter(display, kSupersampling, nowMs);
    bench::Frame ref = painter.paint(display);
    bench::Frame nearest = paintFrame(display, eng::Sampling::Nearest, nowMs);
    bench::Frame filtered = paintFrame(display, eng::Sampling::Filtered, nowMs);
    for (eng::Node* n : hidden) n->visible = true;
    if (!saveDir.empty()) {
        save(ref, saveDir + "/" + name + "_reference.png");
        save(nearest, saveDir + "/" + name + "_nearest.png");
        save(filtered, saveDir + "/" + name + "_filtered.png");
    }
    std::vector<bool> edge = edgesOf(ref);
    return {name, score(ref, edge, nearest), score(ref, edge, filtered)};
}

Result benchmarkScene(const std::string& saveDir) {
    bench::TempFolder folder{"tidewisp-quality-"};
    eng::TextureCache cache;
    eng::Display display(eng::letterbox(480, 360, 2048, 1536), cache, folder.path, folder.path);
    bench::buildStickerScene(display, folder.path);
    return measure("scene_40_stickers", display, 0, saveDir);
}

constexpr const char* kOpenElf =
    "open game_elfen {\"char\":\"elfe_01\",\"path\":\"images/game_tidewisp/select_char/elfen_181.png\","
    "\"type\":\"elfe\",\"sceneIndex\":6,\"isUnderwater\":false}\n"
    "wait 2500\n"
    "tap #scene_button\n"
    "wait 1350\n"
    "tap #freundinnen_button\n"
    "wait 600\n";

Result stagingScreen(const std::string& saveDir) {
    bench::NullBuffer nothing;
    std::ostream quiet(&nothing);
    bench::TempFolder docs{"tidewisp-quality-docs-"};
    eng::HostSession session(bench::ipadHostOptions(docs.path), bench::tidewispHostApp(), quiet);
    eng::Engine& engine = session.engine();
    eng::ScriptRunner(engine).runText(kOpenElf);
    auto* screen = dynamic_cast<app::DressUpScreen*>(engine.screens.currentScreen());
    if (!screen || !screen->staging() || !screen->staging()->shelf().shelf()) {
        std::fprintf(stderr, "quality_bench: the staging phase did not open\n");
        return {"staging", {}, {}};
    }
    const auto& shelf = screen->staging()->shelf().shelf()->content();
    std::string taps;
    for (size_t i = 0; i < 5 && i < shelf.numChildren(); ++i) {
        eng::Bounds b = shelf.child(i)->contentBounds();
        taps += "tap " + std::to_string((b.xMin + b.xMax) / 2) + " " + std::to_string((b.yMin + b.yMax) / 2) +
                "\nwait 50\n";
    }
    eng::ScriptRunner(engine).runText(taps + "wait 600\n");  // the shelf's band fades away again
    screen->staging()->pinchGroup()->rotation = 20;
    return measure("staging", engine.display, engine.clock.now(), saveDir);
}

// The shelf's band alone on the display's ground, as the staging phase shows it once the
// band has faded in: its edges against the 4 × 4 reference, for the painter and for Cairo
// drawing the same band at 1 × (the yardstick).
struct BandResult {
    double ours = 0, cairo = 0;
};

// Hides everything but the path from `n` down to `keep` and `keep` itself; returns what
// it hid, to show again.
bool hideAllBut(eng::Node& n, const eng::Node* keep, std::vector<eng::Node*>& hidden) {
    if (&n == keep) return true;
    bool onPath = false;
    if (auto* g = dynamic_cast<eng::Group*>(&n))
        for (const eng::NodePtr& c : g->children()) onPath = hideAllBut(*c, keep, hidden) || onPath;
    if (!onPath && n.visible) {
        n.visible = false;
        hidden.push_back(&n);
    }
    return onPath;
}

// The widest plain rectangle under `n` that shows and is no taller than a third of the
// screen: the band's strip spans it.
const eng::Rect* widestRect(const eng::Node& n, double screenHeight) {
    if (!n.visible) return nullptr;
    if (const auto* r = dynamic_cast<const eng::Rect*>(&n))
        return r->worldAlpha() > 0.99 && r->height * r->yScale < screenHeight / 3 ? r : nullptr;
    const eng::Rect* best = nullptr;
    if (const auto* g = dynamic_cast<const eng::Group*>(&n))
        for (const eng::NodePtr& c : g->children())
            if (const eng::Rect* r = widestRect(*c, screenHeight); r && (!best || r->width > best->width)) best = r;
    return best;
}

BandResult shelfBand() {
    bench::NullBuffer nothing;
    std::ostream quiet(&nothing);
    bench::TempFolder docs{"tidewisp-quality-docs-"};
    eng::HostSession session(bench::ipadHostOptions(docs.path), bench::tidewispHostApp(), quiet);
    eng::Engine& engine = session.engine();
    eng::ScriptRunner(engine).runText(std::string(kOpenElf) + "wait 900\n");  // the band has faded in
    const eng::Rect* strip = widestRect(engine.display.stage(), engine.display.metrics().actualHeight);
    if (!strip || strip->width < 400) {
        std::fprintf(stderr, "quality_bench: no shelf band found\n");
        return {};
    }
    std::vector<eng::Node*> hidden;
    hideAllBut(engine.display.stage(), strip, hidden);
    const double now = engine.clock.now();
    bench::Frame ref = bench::ReferencePainter(engine.display, kSupersampling, now).paint(engine.display);
    bench::Frame cairo = bench::ReferencePainter(engine.display, 1, now).paint(engine.display);
    bench::Frame ours = paintFrame(engine.display, eng::Sampling::Filtered, now);
    for (eng::Node* n : hidden) n->visible = true;
    std::vector<bool> edge = edgesOf(ref);
    return {score(ref, edge, ours).edges, score(ref, edge, cairo).edges};
}

void printRows(const Result& r) {
    auto row = [](const std::string& what, double value, const char* goal, int verdict) {
        static const char* const kVerdicts[] = {"", "met", "MISSED"};
        std::printf("%-52s %8.2f dB %12s  %s\n", what.c_str(), value, goal, kVerdicts[verdict]);
    };
    const std::string s = r.screen;
    row(s + ": nearest, all pixels", r.nearest.all, "", 0);
    row(s + ": filtered, all pixels", r.filtered.all, "", 0);
    row(s + ": nearest, edge pixels", r.nearest.edges, "", 0);
    row(s + ": filtered, edge pixels", r.filtered.edges, "", 0);
    double gain = r.filtered.edges - r.nearest.edges;
    row(s + ":   gain on edge pixels", gain, ">= 6 dB", r.nearest.edges > 0 ? (gain >= 6 ? 1 : 2) : 0);
    std::printf("%-52s %8.2f %%\n", (s + ":   edge pixels, share of all").c_str(), 100 * r.filtered.edgeShare);
}

}  // namespace

int main(int argc, char** argv) {
    std::string saveDir;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--save-pictures" && i + 1 < argc)
            saveDir = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());  // takes the flags every benchmark is given
    std::printf("%-52s %11s %12s\n", "quality against the 4x4 reference (PSNR)", "value", "goal");
    printRows(benchmarkScene(saveDir));
    printRows(stagingScreen(saveDir));
    const BandResult band = shelfBand();
    std::printf("%-52s %8.2f dB %12s  %s\n", "shelf band: painter, edge pixels", band.ours, ">= 44 dB",
                band.ours > 0 ? (band.ours >= 44 ? "met" : "MISSED") : "");
    std::printf("%-52s %8.2f dB\n", "shelf band: Cairo at 1x, edge pixels", band.cairo);
    return 0;
}
