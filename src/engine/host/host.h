#pragma once
// The host: command line, the engine of one run with its app, and the run itself —
// a script, a headless loop, or a window. The executable is a thin call to runHost, and
// app tests use the same pieces in-process (HostSession), so a test boots the app exactly
// as the program's `--script` does.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/host_options.h"
#include "engine/system/app_description.h"
#include "engine/system/system.h"

namespace eng {

class Engine;

/// What an app asks of the engine for a device.
struct AppLaunch {
    double contentWidth = 480, contentHeight = 320;  ///< landscape content size
    double fps = 30;
    int audioFrequency = 22050;
    /// The smallest window in pixels (the smallest screen the app lays out for); 0: any.
    int minimumWindowWidth = 0, minimumWindowHeight = 0;
    /// The screen shapes (long side / short side) the app lays out for: a window of
    /// another shape shows the nearest of them with bars.
    double narrowestShape = 4.0 / 3, widestShape = 19.5 / 9;
};

/// The app as the host sees it. The engine knows no app; the executable binds its own.
struct HostApp {
    /// Its names, folders and the host's words for it.
    AppDescription description;
    /// The launch configuration for a device (none: the defaults of AppLaunch).
    std::function<AppLaunch(const DeviceInfo&)> configure;
    /// Starts the app on a running engine. Releasing the handle stops the app; the host
    /// does that before the engine goes.
    std::function<std::shared_ptr<void>(Engine&)> start;
    /// The assets folder when --assets is not given.
    std::string defaultAssets;
    /// Where an installed program keeps its assets, relative to the program's own folder
    /// (e.g. "../share/app"); taken before `defaultAssets` when it holds an images/ folder.
    std::string installedAssets;
};

/// Binds an app with `AppLaunch configure(const DeviceInfo&)`, `std::unique_ptr<App> start(Engine&)`
/// and `void stop(std::unique_ptr<App>&)`; its description is set apart.
template <class App>
HostApp hostAppOf(AppLaunch (*configure)(const DeviceInfo&), std::unique_ptr<App> (*start)(Engine&),
                  void (*stop)(std::unique_ptr<App>&), std::string defaultAssets) {
    HostApp h;
    h.configure = configure;
    h.start = [start, stop](Engine& e) -> std::shared_ptr<void> {
        auto app = std::make_shared<std::unique_ptr<App>>(start(e));
        return std::shared_ptr<void>(app.get(), [app, stop](void*) { stop(*app); });
    };
    h.defaultAssets = std::move(defaultAssets);
    return h;
}

/// The device a run simulates: model, pixel size (default 768 × 1024), language and
/// locale (default the system's first preferred locale, "de" or "en_US" form), platform
/// (default SDL's), touch.
DeviceInfo hostDevice(const HostOptions& o);

/// One run's engine and app, built as the executable builds them: the app's launch
/// configuration for the device, the letterboxed content, every event line printed on
/// `out` (flushed a line at a time), the log sink writing `log` events, the app started,
/// then the lifecycle event Start. The destructor dispatches Exit, stops the app, then
/// frees the engine. `window` (an SDL_Window*) makes a windowed run; null a headless one.
class HostSession {
public:
    HostSession(const HostOptions& o, const HostApp& app, std::ostream& out, void* window = nullptr);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;
    Engine& engine() { return *engine_; }

private:
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<void> app_;
};

/// The documents folder of a run: --documents, else the app's per-user data folder.
std::string hostDocuments(const HostOptions& o, const HostApp& app);

/// The whole executable: parses `args` (without the program name) and runs. Returns the
/// exit status: a script's (0, 1, 2), 2 for a bad option (message on `err`), else 0.
int runHost(const std::vector<std::string>& args, const HostApp& app, std::ostream& out, std::ostream& err);
int runHost(int argc, char** argv, const HostApp& app, std::ostream& out, std::ostream& err);

}  // namespace eng
