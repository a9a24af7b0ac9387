// What a frame and the work around it cost, side by side in one run on the iPad profile
// (2048 × 1536), medians of repeated runs:
//
// - the floor: a memcpy of the whole frame, warm (both buffers in the processor's caches)
//   and cold (buffers taken in turn from more memory than the caches hold);
// - the staging screen (an elf's snapshot on its scene, five stickers from the shelf)
//   painted whole, and a frame of the software renderer in which one sticker is dragged
//   (painted where it changed; the slowest of those frames is the one that keeps what
//   lies below the sticker as a layer), with the clock held and with it running (the
//   scene's sparkles glittering on, as they do while a child drags);
// - the shelf's band (2048 × 276) filled opaque and half transparent, straight into the
//   target and as SDL's software renderer blends it (how rectangles were drawn before);
// - a 2048 × 1536 photo decoded by our PNG reader and by stb_image, with the page faults
//   of one decode (fresh memory touched);
// - a photo taken in real time on two cores (the process held to two of them): the
//   longest frame of the UI thread from the tap until the preview has shown, each frame
//   run and drawn by the software renderer;
// - the gallery's first screen with 5,000 photos whose thumbnails are cached, against
//   the empty gallery: the wall time of a fresh run until the gallery's first screen is
//   drawn (every cell in view with its picture).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb_image.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/screens/dressup/dressup_screen.h"
#include "app/screens/dressup/staging/staging.h"
#include "app/screens/gallery/gallery_thumbnails.h"
#include "bench_pictures.h"
#include "bench_support.h"
#include "engine/automation/script.h"
#include "engine/engine.h"
#include "engine/image/png_reader.h"
#include "engine/image/png_writer.h"
#include "engine/render/raster/rect_fill.h"
#include "engine/render/surface_target.h"
#include "engine/render/tree_painter.h"
#include "engine/widgets/scroll_view.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

/// The median of `runs` timings of `fn` in milliseconds.
double medianMs(int runs, const std::function<void()>& fn) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        fn();
        t.push_back(msSince(start));
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

constexpr int kW = 2048, kH = 1536;

// ---- the floor and the band ----

double memcpyFloor() {
    std::vector<uint8_t> a(size_t(kW) * kH * 4, 7), b(a.size());
    return medianMs(41, [&] {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
    });
}

double memcpyColdFloor() {
    constexpr int kPairs = 8;  // 200 MB: far more than the caches hold
    std::vector<std::vector<uint8_t>> from, to;
    for (int i = 0; i < kPairs; ++i) from.emplace_back(size_t(kW) * kH * 4, 7), to.emplace_back(from.back().size(), 0);
    int next = 0;
    return medianMs(41, [&] {
        const int i = next++ % kPairs;
        std::memcpy(to[i].data(), from[i].data(), from[i].size());
        benchmark::DoNotOptimize(to[i].data());
    });
}

struct Band {
    double oursOpaque = 0, oursHalf = 0, sdlOpaque = 0, sdlHalf = 0;
};

Band bandFill() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const SDL_Rect all{0, 0, kW, kH};
    const eng::PixelBox box{0, 1260.4, kW, 1536};  // the band's height, its top between pixels
    auto ours = [&](uint8_t a) { return medianMs(41, [&] { eng::fillRect(s, all, box, {}, {240, 150, 200, a}); }); };
    auto sdl = [&](uint8_t a) {
        return medianMs(11, [&] {
            const SDL_Color c{240, 150, 200, a};
            SDL_Vertex v[4] = {{{0, 1260.4f}, c, {0, 0}},
                               {{float(kW), 1260.4f}, c, {0, 0}},
                               {{float(kW), float(kH)}, c, {0, 0}},
                               {{0, float(kH)}, c, {0, 0}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
            SDL_RenderFlush(r);
        });
    };
    Band b{ours(255), ours(128), sdl(255), sdl(128)};
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return b;
}

// ---- the staging screen ----

constexpr const char* kOpenElf =
    "open game_elfen {\"char\":\"elfe_01\",\"path\":\"images/game_tidewisp/select_char/elfen_181.png\","
    "\"type\":\"elfe\",\"sceneIndex\":6,\"isUnderwater\":false}\n"
    "wait 2500\n"
    "tap #scene_button\n"
    "wait 1350\n"
    "tap #freundinnen_button\n"
    "wait 600\n";

struct Staging {
    double whole = 0, drag = 0, slowestDrag = 0, dragLive = 0, slowestDragLive = 0;
};

Staging stagingFrames() {
    bench::NullBuffer nothing;
    std::ostream quiet(&nothing);
    bench::TempFolder docs{"tidewisp-frames-docs-"};
    eng::HostSession session(bench::ipadHostOptions(docs.path), bench::tidewispHostApp(), quiet);
    eng::Engine& engine = session.engine();
    eng::ScriptRunner(engine).runText(kOpenElf);
    auto* screen = dynamic_cast<app::DressUpScreen*>(engine.screens.currentScreen());
    if (!screen || !screen->staging() || !screen->staging()->shelf().shelf()) {
        std::fprintf(stderr, "frames_bench: the staging phase did not open\n");
        return {};
    }
    const auto& shelf = screen->staging()->shelf().shelf()->content();
    std::string taps;
    for (size_t i = 0; i < 5 && i < shelf.numChildren(); ++i) {
        eng::Bounds b = shelf.child(i)->contentBounds();
        taps += "tap " + std::to_string((b.xMin + b.xMax) / 2) + " " + std::to_string((b.yMin + b.yMax) / 2) +
                "\nwait 50\n";
    }
    eng::ScriptRunner(engine).runText(taps + "wait 1000\n");
    const double now = engine.clock.now();
    Staging s;
    {
        // The whole frame painted (as every frame was before frames were painted where they changed).
        eng::SurfaceTarget target(kW, kH, eng::GpuTextures::Mode::Persistent);
        eng::DrawCaches caches;
        s.whole = medianMs(21, [&] {
            eng::paintStage(target.renderer(), target.gpu(), caches, engine.display, now, target.whole(),
                            target.surface(), eng::cacheBandRows(target.surface()));
        });
    }
    engine.renderer->drawFrame(engine.display, now);
    // A sticker dragged: the last free sticker moves a little every frame.
    eng::Node* sticker = nullptr;
    std::function<void(eng::Node&)> find = [&](eng::Node& n) {
        if (n.id == "additional_item_group") sticker = &n;  // a free sticker, the last one found
        if (auto* g = dynamic_cast<eng::Group*>(&n))
            for (const eng::NodePtr& c : g->children()) find(*c);
    };
    find(screen->view());
    if (!sticker) {
        std::fprintf(stderr, "frames_bench: no free sticker to drag\n");
        return s;
    }
    // Frames of the drag, the clock held (only the sticker changes) or running a frame a
    // step (the scene's sprites glitter on as they do while a child drags): their median
    // and their slowest.
    int step = 0;
    auto dragFrames = [&](bool clockRuns, double& median, double& slowest) {
        constexpr int kDragFrames = 41;
        std::vector<double> frames;
        frames.reserve(kDragFrames);
        double at = now;
        for (int i = 0; i < kDragFrames; ++i)
            frames.push_back(medianMs(1, [&] {
                sticker->x += (step++ % 20 < 10) ? 3 : -3;
                if (clockRuns) at += engine.frameMs();
                engine.renderer->drawFrame(engine.display, at);
            }));
        slowest = *std::max_element(frames.begin(), frames.end());
        std::sort(frames.begin(), frames.end());
        median = frames[frames.size() / 2];
    };
    dragFrames(false, s.drag, s.slowestDrag);
    dragFrames(true, s.dragLive, s.slowestDragLive);
    return s;
}

// ---- a photo in real time ----

/// The app on the real clock without a window (frames drawn in software, background work
/// on its own threads), on the iPad profile.
struct RealTimeApp {
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<app::App> app;
    explicit RealTimeApp(const std::string& docs) {
        eng::EngineConfig config = bench::ipadEngineConfig(docs, kW, kH, false);
        config.wallClockStart = 1780300800;
        engine = std::make_unique<eng::Engine>(config);
        app = app::start(*engine);
    }
    ~RealTimeApp() {
        app::stop(app);
        engine.reset();
    }
};

double photoLongestFrame(const std::string& root) {
    cpu_set_t all, two;
    sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&two);
    for (int c = 0, n = 0; c < CPU_SETSIZE && n < 2; ++c)
        if (CPU_ISSET(c, &all)) CPU_SET(c, &two), ++n;
    sched_setaffinity(0, sizeof two, &two);  // threads made from here on inherit it
    double longest = 0;
    {
        RealTimeApp run(root + "/photo-docs");
        eng::Engine& engine = *run.engine;
        eng::ScriptRunner(engine).runText(std::string(kOpenElf) + "tap #photo_button\n");
        const Clock::time_point start = Clock::now();
        const double base = engine.clock.now();
        double previewAt = -1;
        for (;;) {
            const Clock::time_point frame = Clock::now();
            const double t = base + msSince(start);
            engine.runFrame(t);
            engine.renderer->drawFrame(engine.display, engine.clock.now());
            longest = std::max(longest, msSince(frame));
            if (previewAt < 0 && bench::findById(engine.display.stagePtr(), "photo_preview")) previewAt = t;
            if ((previewAt >= 0 && t > previewAt + 700) || t > base + 10000) break;
            std::this_thread::sleep_until(frame + std::chrono::microseconds(33333));
        }
        if (previewAt < 0) std::fprintf(stderr, "frames_bench: the photo's preview never showed\n");
    }
    sched_setaffinity(0, sizeof all, &all);
    return longest;
}

// ---- decoding a photo ----

struct Decode {
    double ours = 0, stb = 0, oursFaults = 0, stbFaults = 0;
};

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

Decode decodePhoto(const std::string& root) {
    const std::string file = root + "/photo.png";
    const auto px = bench::makeScene(kW, kH);
    eng::writePng(file, px.rgba.data(), px.width, px.height, px.width * 4);
    Decode d;
    auto faultsOf = [](const std::function<void()>& fn) {
        fn();  // the first decode sets up what the later ones reuse
        const long before = minorFaults();
        for (int i = 0; i < 10; ++i) fn();
        return double(minorFaults() - before) / 10;
    };
    auto ours = [&] { SDL_FreeSurface(eng::readPng(file, eng::kMaxPicturePixels)); };
    auto stb = [&] {
        int w = 0, h = 0, n = 0;
        stbi_image_free(stbi_load(file.c_str(), &w, &h, &n, 4));
    };
    d.oursFaults = faultsOf(ours);
    d.stbFaults = faultsOf(stb);
    // In turns, so that load from elsewhere slows both alike.
    std::vector<double> a, b;
    for (int i = 0; i < 15; ++i) {
        a.push_back(medianMs(1, ours));
        b.push_back(medianMs(1, stb));
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    d.ours = a[a.size() / 2];
    d.stb = b[b.size() / 2];
    return d;
}

// ---- the gallery ----

constexpr int kManyPhotos = 5000;

/// A documents folder with `count` photos: one small photo under many names (hard links),
/// and each name's cached thumbnail (one picture, linked under every key).
std::string galleryDocuments(const std::string& root, int count) {
    std::string docs = root + "/photos" + std::to_string(count);
    const std::string meer = docs + "/Gallery/meer";
    fs::create_directories(meer);
    fs::create_directories(docs + "/" + app::THUMBNAIL_FOLDER);
    if (count == 0) return docs;
    const std::string master = root + "/master.png";
    const auto px = bench::makeScene(kW, kH);
    eng::writePng(master, px.rgba.data(), px.width, px.height, px.width * 4);
    for (int i = 0; i < count; ++i) fs::create_hard_link(master, meer + "/" + std::to_string(1780300800 + i) + ".png");
    return docs;
}

/// Median wall time of a fresh run from its start until the gallery's first screen is
/// drawn: the app started, the gallery opened, the grid built with every cell in view
/// holding its picture, one frame drawn.
double galleryFirstScreen(const std::string& docs, bool empty) {
    bench::NullBuffer nothing;
    std::ostream quiet(&nothing);
    {
        eng::HostSession session(bench::ipadHostOptions(docs), bench::tidewispHostApp(), quiet);
        eng::ScriptRunner(session.engine()).runText("open gallery\nwait 3000\n");  // the thumbnails cached
    }
    return medianMs(5, [&] {
        eng::HostSession session(bench::ipadHostOptions(docs), bench::tidewispHostApp(), quiet);
        eng::Engine& engine = session.engine();
        eng::ScriptRunner(engine).runText("open gallery\n");
        const double start = engine.clock.now();
        // The grid is built a moment after the screen shows (a frame of it first).
        while (engine.clock.now() < start + 200 || !bench::galleryFirstScreenReady(engine, empty))
            engine.advance(engine.frameMs());
        engine.renderer->drawFrame(engine.display, engine.clock.now());
    });
}

void row(const char* what, double value, const char* unit, const char* goal = "", int verdict = 0) {
    static const char* const kVerdicts[] = {"", "met", "MISSED"};
    if (value <= 0)
        std::printf("%-56s %12s %14s\n", what, "n/a", goal);
    else
        std::printf("%-56s %9.3f %-2s %14s  %s\n", what, value, unit, goal, kVerdicts[verdict]);
}

int check(double value, bool ok) { return value > 0 ? (ok ? 1 : 2) : 0; }

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TempFolder root{"tidewisp-frames-"};
    const double floor = memcpyFloor();
    const double coldFloor = memcpyColdFloor();
    const Band band = bandFill();
    const Staging staging = stagingFrames();
    const Decode decode = decodePhoto(root.path);
    const double photoFrame = photoLongestFrame(root.path);
    const double empty = galleryFirstScreen(galleryDocuments(root.path, 0), true);
    const double many = galleryFirstScreen(galleryDocuments(root.path, kManyPhotos), false);

    std::printf("\n%-56s %12s %14s\n", "frames on the iPad profile (medians)", "value", "goal");
    row("memcpy of a 2048x1536 frame (the floor), warm", floor, "ms");
    row("memcpy of a 2048x1536 frame, cold", coldFloor, "ms");
    row("staging, 5 stickers: whole frame", staging.whole, "ms");
    row("  / floor", staging.whole / floor, "x");
    row("staging: one sticker dragged", staging.drag, "ms");
    row("  / floor", staging.drag / floor, "x", "<= 3 x", check(staging.drag, staging.drag / floor <= 3));
    row("  / cold floor", staging.drag / coldFloor, "x");
    row("staging: one sticker dragged, the slowest frame", staging.slowestDrag, "ms");
    row("staging: one sticker dragged, the scene glittering on", staging.dragLive, "ms");
    row("  / floor", staging.dragLive / floor, "x");
    row("  the slowest frame", staging.slowestDragLive, "ms");
    row("shelf band 2048x276, opaque: straight fill", band.oursOpaque, "ms");
    row("shelf band 2048x276, opaque: SDL's blended fill", band.sdlOpaque, "ms");
    row("shelf band 2048x276, half: straight blend", band.oursHalf, "ms");
    row("shelf band 2048x276, half: SDL's blended fill", band.sdlHalf, "ms");
    row("photo on 2 cores: the UI thread's longest frame", photoFrame, "ms", "<= 33 ms",
        check(photoFrame, photoFrame <= 33));
    row("decode 2048x1536 PNG photo: ours", decode.ours, "ms");
    row("decode 2048x1536 PNG photo: stb_image", decode.stb, "ms");
    row("  ours / stb_image", decode.ours / decode.stb, "x", "<= 1 x", check(decode.ours, decode.ours <= decode.stb));
    std::printf("%-56s %9.0f    %14s\n", "  page faults a decode: ours", decode.oursFaults, "");
    std::printf("%-56s %9.0f    %14s\n", "  page faults a decode: stb_image", decode.stbFaults, "");
    row("gallery first screen, empty", empty, "ms");
    row("gallery first screen, 5000 photos, cached thumbnails", many, "ms");
    row("  / empty", many / empty, "x", "<= 2 x", check(many, many / empty <= 2));
    std::printf("(the shelf band's edge PSNR: quality_bench)\n");
    return 0;
}
