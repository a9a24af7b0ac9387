// The browser run: the page's canvas is the window, the browser calls each frame
// (requestAnimationFrame), and the documents folder is a copy in memory that the page
// writes back to the browser's storage (web/storage.js).
//
// No ASYNCIFY: main returns after setting the loop up, and the run lives as long as the
// page. Frames are held to the app's rate on faster screens.
#if defined(__EMSCRIPTEN__)
#include "engine/host/host_web.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/automation/dump.h"
#include "engine/automation/script.h"
#include "engine/engine.h"
#include "engine/host/host_window.h"

namespace eng {
namespace {

// The page's storage (web/storage.js): a write-back of the documents folder to the
// browser's storage, with a counter of finished write-backs and the last one's result.
EM_JS(int, storageStartKeeping, (), { return Module.pageStorage.keep(); });
EM_JS(int, storageKeptCount, (), { return Module.pageStorage.keptCount; });
EM_JS(int, storageLastKept, (), { return Module.pageStorage.lastKept ? 1 : 0; });
EM_JS(int, storageChanged, (), { return Module.pageStorage.changed() ? 1 : 0; });
// How long each frame's work took (ms), the last few hundred, for the page's benchmark.
EM_JS(void, pageFrameTook, (double ms), {
    var frames = Module.pageFrames || (Module.pageFrames = []);
    frames.push(ms);
    if (frames.length > 600) frames.shift();
});
// Whether the canvas has the device's pixel ratio: the page keeps it at one pixel per CSS
// pixel where it has no WebGL and wasm paints every pixel.
EM_JS(int, pageDrawsSharp, (), { return Module.tidewispSharp != false ? 1 : 0; });
// How long each idle step took (ms), the same way.
EM_JS(void, pageIdleTook, (double ms), {
    var steps = Module.pageIdle || (Module.pageIdle = []);
    steps.push(ms);
    if (steps.length > 600) steps.shift();
});
// The asset packages still on their way (web/page.js): the share of one (or of those a
// kind needs) loaded, and a request to fetch it before the others.
EM_JS(double, pagePackageShare, (const char* name), {
    var p = Module.tidewispPackages;
    return p ? p.share(UTF8ToString(name)) : 1;
});
EM_JS(void, pageWantPackage, (const char* name), {
    if (Module.tidewispPackages) Module.tidewispPackages.want(UTF8ToString(name));
});
EM_JS(void, pageFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

// Write-backs asked for by the app, answered in the frame after the page's one finishes.
class WebKeeper {
public:
    void keep(Storage::Done done) { waiting_.push_back({storageStartKeeping(), std::move(done)}); }
    // Answers whoever waits for a finished write-back; starts one when files changed.
    void poll() {
        const int kept = storageKeptCount();
        auto ready = std::partition(waiting_.begin(), waiting_.end(), [kept](const Wait& w) { return w.after > kept; });
        std::vector<Wait> answered(std::make_move_iterator(ready), std::make_move_iterator(waiting_.end()));
        waiting_.erase(ready, waiting_.end());
        const bool ok = storageLastKept() != 0;
        for (Wait& w : answered)
            if (w.done) w.done(ok);
        if (storageChanged()) storageStartKeeping();
    }

private:
    struct Wait {
        int after;  // answered once this many write-backs have finished
        Storage::Done done;
    };
    std::vector<Wait> waiting_;
};

struct WebRun {
    SDL_Window* window = nullptr;
    std::unique_ptr<HostSession> session;
    std::unique_ptr<WindowRun> run;
    WebKeeper keeper;
    double startMs = 0, lastFrameMs = -1e9;
    bool drewFirst = false;
    bool idlePosted = false;  // an idle step waits to run after the last frame
};

WebRun* current = nullptr;  // the page's one run, for the automation hooks below

// One step of idle work (a picture decoded before it is due), when the next frame is
// still a third of a frame away.
void idleStep(void* arg) {
    WebRun& r = *static_cast<WebRun*>(arg);
    r.idlePosted = false;
    if (r.run->suspended()) return;
    const double now = emscripten_get_now() - r.startMs;
    const double frameMs = r.session->engine().frameMs();
    if (r.lastFrameMs + frameMs - now < frameMs / 3) return;
    if (r.session->engine().scheduler.runIdle()) pageIdleTook(emscripten_get_now() - r.startMs - now);
}

void frame(void* arg) {
    WebRun& r = *static_cast<WebRun*>(arg);
    const double now = emscripten_get_now() - r.startMs;
    const double frameMs = r.session->engine().frameMs();
    // A 60 Hz screen calls twice per frame of a 30 fps app; a small slack keeps the
    // rate when the calls come a little early.
    if (now - r.lastFrameMs < frameMs - 4) return;
    r.lastFrameMs = now;
    r.run->frame(now);
    r.keeper.poll();
    pageFrameTook(emscripten_get_now() - r.startMs - now);
    // The work that can wait gets its step in a task of its own, which the browser runs
    // once this frame is on its way to the screen: a long step then delays neither this
    // frame nor (up to most of a frame's time) the next.
    if (!r.idlePosted) {
        r.idlePosted = true;
        emscripten_set_timeout(idleStep, 0, &r);
    }
    if (!r.drewFirst) {
        r.drewFirst = true;
        pageFirstFrame();
    }
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void* arg) {
    WebRun& r = *static_cast<WebRun*>(arg);
    if (e->hidden) {
        r.run->suspend();
        storageStartKeeping();  // the page may not come back
    } else {
        r.run->resume();
    }
    return EM_FALSE;
}

}  // namespace

int runWeb(const HostOptions& o, const HostApp& app, std::ostream& out, std::ostream& err) {
    // Keys go to the canvas only, so the page's own keys (reload, zoom) keep working.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << app.description.name << ": cannot open the canvas: " << SDL_GetError() << "\n";
        return 1;
    }
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    // The canvas's size comes from the page (it fills the viewport); SDL follows its
    // resizes and draws at the device's pixel ratio, or at one pixel per CSS pixel.
    const Uint32 density = pageDrawsSharp() ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    SDL_Window* window = SDL_CreateWindow(app.description.title.c_str(), 0, 0, std::max(1, int(cssW)),
                                          std::max(1, int(cssH)), SDL_WINDOW_RESIZABLE | density);
    if (!window) {
        err << app.description.name << ": cannot open the canvas: " << SDL_GetError() << "\n";
        return 1;
    }
    // Lives as long as the page: the browser calls its frames until the tab goes.
    auto* r = new WebRun;
    current = r;
    r->window = window;
    r->session = std::make_unique<HostSession>(o, app, out, window);
    Engine& e = r->session->engine();
    e.storage.setKeeper([r](Storage::Done done) { r->keeper.keep(std::move(done)); });
    e.packs.setSource({[](const std::string& pack) { return pagePackageShare(pack.c_str()); },
                       [](const std::string& pack) { pageWantPackage(pack.c_str()); }});
    const HostTexts texts = app.description.textsFor(e.config().device.language);
    e.pictureExport =
        newBrowserPictureExport(texts.sharedPlace, texts.downloadsPlace, app.description.exportFolderName + ".zip");
    r->run = std::make_unique<WindowRun>(window, e, KeyRules{.escapeQuits = false});
    r->startMs = emscripten_get_now();
    emscripten_set_visibilitychange_callback(r, EM_FALSE, visibilityChanged);
    emscripten_set_main_loop_arg(frame, r, 0, false);
    return 0;
}

}  // namespace eng

// The automation hooks of the page (web/page.js): the live tree, and where a point of the
// content lies on the page, so that a browser test can touch what a script would tap.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* engine_dump() {
    static std::string json;
    json = eng::current ? eng::dumpTree(eng::current->session->engine()) : "null";
    return json.c_str();
}

/// Runs script lines against the live app (as `open SCREEN JSON`, `tap`, `expect` do in a
/// script); their event lines appear on the console. The exit status of a script run.
EMSCRIPTEN_KEEPALIVE int engine_command(const char* lines) {
    if (!eng::current || !lines) return 2;
    return eng::ScriptRunner(eng::current->session->engine()).runText(lines).exitCode;
}

/// Whether the app is suspended (the page hidden): its sound held, its frames still.
EMSCRIPTEN_KEEPALIVE int engine_suspended() { return eng::current && eng::current->run->suspended() ? 1 : 0; }

/// Page coordinates (CSS pixels) of content point (x, y): the device screen is scaled to
/// fit the canvas, centred, as SDL's logical size does.
EMSCRIPTEN_KEEPALIVE double engine_page_coordinate(double x, double y, int vertical) {
    if (!eng::current) return 0;
    const eng::ContentMetrics& m = eng::current->session->engine().display.metrics();
    double w = 1, h = 1;
    emscripten_get_element_css_size("#canvas", &w, &h);
    const double s = std::min(w / m.pixelWidth, h / m.pixelHeight);
    const double px = (x - m.screenOriginX) * m.pixelsPerUnit, py = (y - m.screenOriginY) * m.pixelsPerUnit;
    return vertical ? (h - m.pixelHeight * s) / 2 + py * s : (w - m.pixelWidth * s) / 2 + px * s;
}

}  // extern "C"
#endif
