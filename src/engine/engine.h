#pragma once
// The engine: every subsystem of one run, wired together. Tests create many engines in
// one process; nothing is global.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/background.h"
#include "engine/core/clock.h"
#include "engine/core/event_log.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/screens/screen_manager.h"
#include "engine/system/app_description.h"
#include "engine/system/asset_packs.h"
#include "engine/system/picture_export.h"
#include "engine/system/storage.h"
#include "engine/system/system.h"
#include "engine/tween/tween.h"
#include "engine/widgets/alerts.h"

namespace eng {

struct EngineConfig {
    bool headless = true;  ///< virtual clock, software renderer, recording audio
    ContentMetrics metrics;
    double fps = 30;
    int audioFrequency = 22050;
    std::string assetsDir;
    std::string documentsDir;
    DeviceInfo device;
    int64_t wallClockStart = 0;  ///< epoch seconds of the local wall clock at start
    uint64_t seed = 0;
    void* window = nullptr;  ///< SDL_Window* for windowed runs
    AppDescription app;      ///< the app's names, folders and the host's words for it
};

class Engine {
    EngineConfig config_;  // first: the subsystems below are built from it

public:
    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }

    Clock clock;
    EventLog events;
    Log log;
    Scheduler scheduler;
    Random random;
    TextureCache textures;
    Display display;
    Input input;
    Tweens tweens;
    Physics physics;
    Documents documents;
    Storage storage;
    /// Which packages of pictures and sounds are there (a browser fetches them in turn).
    AssetPacks packs;
    WallClock wallClock;
    Alerts alerts;
    Lifecycles lifecycle;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Renderer> renderer;
    /// Where pictures kept outside the app go: the app's folder among the user's pictures
    /// unless the host sets another.
    std::unique_ptr<PictureExport> pictureExport;
    /// Work off the UI thread (a photo's encoding); waited for before the rest goes.
    Background background;
    ScreenManager screens;  // last: screens are destroyed before the rest

    double frameMs() const { return 1000.0 / config_.fps; }
    /// One frame at clock time `ms`: the ends of finished background work, physics step
    /// and collisions, due timers and tween completions in due-time order, tween steps,
    /// frame listeners. Drawing is separate.
    void runFrame(double ms);
    /// Virtual clock: advances by `ms`, frame by frame (the last frame lands exactly).
    void advance(double ms);
    /// A key went down. An open alert takes it first (Enter and Escape answer it); true
    /// when something took the key, so the host leaves it alone.
    bool keyPressed(Key key);

    /// The screen took another size (a window resized or made full screen), as a device
    /// turned: the display and the renderer take `metrics`, the configuration `device`,
    /// then `onScreenChange` lays the app out anew.
    void changeScreen(const ContentMetrics& metrics, const DeviceInfo& device);
    /// Set by the app: what it does when the screen changed size.
    std::function<void()> onScreenChange;
};

}  // namespace eng
