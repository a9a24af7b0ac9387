#include "engine/host/host.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/host/heap.h"
#include "engine/host/host_web.h"
#include "engine/host/host_window.h"
#include "engine/system/data_folder.h"
#include "engine/automation/script.h"
#include "engine/automation/script_parse.h"
#include "engine/engine.h"

namespace eng {
namespace {

// The screen of a run without --screen and without a window to measure.
constexpr int kDefaultShort = 768, kDefaultLong = 1024;

std::string systemLocale() {
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            code = locales[0].language;
            if (locales[0].country) code += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
    }
    return code;
}

// The per-user data folder of the app, created if missing.
std::string defaultDocuments([[maybe_unused]] const AppDescription& app) {
#if defined(__EMSCRIPTEN__)
    return "/documents";  // the page mounts the browser's storage there before the app starts
#else
    std::string path = userDataFolder(app.dataFolderName);
    if (path.empty()) path = (std::filesystem::current_path() / (app.dataFolderName + "-documents")).string();
    return path;
#endif
}

// "<program>: " before the program's messages.
std::string prefix(const HostApp& app) { return app.description.name + ": "; }

// An installed program finds its assets beside it; one started in its build folder
// finds none there and takes the build's.
std::string defaultAssets(const HostApp& app) {
#if !defined(__EMSCRIPTEN__)
    if (app.installedAssets.empty()) return app.defaultAssets;
    char* base = SDL_GetBasePath();
    if (!base) return app.defaultAssets;
    const std::string dir = std::string(base) + app.installedAssets;
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(dir + "/images", ec))
        return std::filesystem::path(dir).lexically_normal().string();
#endif
    return app.defaultAssets;
}

EngineConfig engineConfig(const HostOptions& o, const HostApp& app, const DeviceInfo& device, void* window) {
    const AppLaunch launch = app.configure ? app.configure(device) : AppLaunch{};
    EngineConfig c;
    c.headless = window == nullptr;
    c.metrics = letterbox(launch.contentWidth, launch.contentHeight, device.pixelHeight, device.pixelWidth);
    c.fps = launch.fps;
    c.audioFrequency = launch.audioFrequency;
    c.assetsDir = o.assets.empty() ? defaultAssets(app) : o.assets;
    c.documentsDir = hostDocuments(o, app);
    // A device always has its documents folder; a folder named on the command line is made.
    std::error_code ignored;
    std::filesystem::create_directories(c.documentsDir, ignored);
    c.device = device;
    c.wallClockStart = o.clockStart.value_or(int64_t(std::time(nullptr)));
    c.seed = o.seed.value_or(uint64_t(c.wallClockStart));
    c.window = window;
    c.app = app.description;
    return c;
}

volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

// Headless without a script: frames at their real pace on the virtual clock, nothing
// drawn, until SIGINT or SIGTERM.
int runHeadlessLoop(const HostOptions& o, const HostApp& app, std::ostream& out) {
    stopRequested = 0;
    auto oldInt = std::signal(SIGINT, requestStop);
    auto oldTerm = std::signal(SIGTERM, requestStop);
    {
        HostSession session(o, app, out);
        Engine& e = session.engine();
        const auto frame = std::chrono::duration<double, std::milli>(e.frameMs());
        auto next = std::chrono::steady_clock::now();
        while (!stopRequested) {
            e.advance(e.frameMs());
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
            std::this_thread::sleep_until(next);
        }
    }
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    return 0;
}

int runScript(const HostOptions& o, const HostApp& app, std::ostream& out, std::ostream& err) {
    std::string text, error;
    if (!readScriptFile(o.script, text, error)) {
        err << prefix(app) << error << "\n";
        return 2;
    }
    // Checked before the app starts, so a malformed script runs nothing at all.
    if (const std::string fault = checkScript(text); !fault.empty()) {
        err << prefix(app) << o.script << ": " << fault << "\n";
        return 2;
    }
    HostSession session(o, app, out);
    const ScriptResult result = ScriptRunner(session.engine()).runText(text);
    if (result.exitCode == 2) err << prefix(app) << o.script << ": " << result.error << "\n";
    return result.exitCode;
}

}  // namespace

std::string hostDocuments(const HostOptions& o, const HostApp& app) {
    return o.documents.empty() ? defaultDocuments(app.description) : o.documents;
}

DeviceInfo hostDevice(const HostOptions& o) {
    DeviceInfo d;
    d.model = o.device;
    d.pixelWidth = o.screenShort ? o.screenShort : kDefaultShort;
    d.pixelHeight = o.screenLong ? o.screenLong : kDefaultLong;
    d.platform = o.platform.empty() ? SDL_GetPlatform() : o.platform;
    d.language = o.lang.empty() ? systemLocale() : o.lang;
    d.locale = d.language;
    d.isDevice = o.touch;
    d.mouseDots = o.mouseDots && !o.touch;
    return d;
}

HostSession::HostSession(const HostOptions& o, const HostApp& app, std::ostream& out, void* window) {
    engine_ = std::make_unique<Engine>(engineConfig(o, app, hostDevice(o), window));
    engine_->events.setListener([&out](const std::string& line) { out << line << '\n' << std::flush; });
    engine_->events.keepLines(false);  // printed as they come, never read back
    Engine* e = engine_.get();
    // Set before the app starts, so that start-up may silence it.
    engine_->log.setSink([e](const std::string& text) { e->events.emit("log " + text); });
    if (app.start) app_ = app.start(*engine_);
    engine_->lifecycle.dispatch(Lifecycle::Start);
}

HostSession::~HostSession() {
    engine_->lifecycle.dispatch(Lifecycle::Exit);
    app_.reset();  // the app goes before the engine it uses
    engine_.reset();
}

int runHost(const std::vector<std::string>& args, const HostApp& app, std::ostream& out, std::ostream& err) {
    returnLargeBlocksToTheSystem();
    HostOptions o;
    std::string error;
    if (!parseHostOptions(args, o, error)) {
        err << prefix(app) << error << " (see --help)\n";
        return 2;
    }
    if (o.help) {
        out << hostUsage(app.description.name);
        return 0;
    }
    if (o.version) {
        out << app.description.name << " " << app.description.version << "\n";
        return 0;
    }
    if (!o.script.empty()) return runScript(o, app, out, err);
    if (o.headless) return runHeadlessLoop(o, app, out);
#if defined(__EMSCRIPTEN__)
    return runWeb(o, app, out, err);
#else
    return runWindowed(o, app, out, err);
#endif
}

int runHost(int argc, char** argv, const HostApp& app, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return runHost(args, app, out, err);
}

}  // namespace eng
