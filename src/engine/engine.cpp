#include "engine/engine.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

std::unique_ptr<AudioBackend> makeAudioBackend(const EngineConfig& c, const Clock& clock) {
    if (c.headless) return makeRecordingBackend(clock);
    // No sound device is not an error: the run goes on silently, still tracking channels.
    if (auto mixer = makeMixerBackend(c.audioFrequency)) return mixer;
    std::fputs("no sound device: playing without sound\n", stderr);
    return makeRecordingBackend(clock);
}

std::unique_ptr<Renderer> makeRendererFor(const EngineConfig& c) {
    if (c.headless || !c.window) return makeSoftwareRenderer(c.metrics);
    return makeWindowRenderer(c.window, c.metrics);
}

}  // namespace

Engine::Engine(const EngineConfig& config)
    : config_(config),
      clock(config_.headless),
      events(clock),
      scheduler(clock),
      display(config_.metrics, textures, config_.assetsDir, config_.documentsDir),
      input(display, clock),
      tweens(clock, scheduler),
      documents(config_.documentsDir),
      wallClock(clock, config_.wallClockStart),
      alerts({display, input, scheduler, clock}, events),
      audio(std::make_unique<Audio>(makeAudioBackend(config_, clock), events, config_.assetsDir)),
      renderer(makeRendererFor(config_)),
      pictureExport(newPicturesFolderExport(config_.app.exportFolderName)),
      background(config_.headless),
      screens(*this) {
    if (config_.fps <= 0) config_.fps = 30;
    random.seed(config_.seed);
}

Engine::~Engine() {
    // Screens first: their destroy handlers may still use every other subsystem.
    screens.clear();
    scheduler.clear();
    tweens.cancelAll();
}

void Engine::runFrame(double ms) {
    double t = std::max(ms, clock.frameTime());  // the clock never runs backwards
    double dt = t - clock.frameTime();
    clock.setFrameTime(t);
    background.finish();
    physics.step(dt);
    scheduler.runDue(t);
    tweens.step(t);
    scheduler.runFrameListeners();
}

void Engine::changeScreen(const ContentMetrics& metrics, const DeviceInfo& device) {
    config_.metrics = metrics;
    config_.device = device;
    display.setMetrics(metrics);
    if (renderer) renderer->setMetrics(metrics);
    if (onScreenChange) onScreenChange();
}

bool Engine::keyPressed(Key key) { return alerts.keyPressed(key); }

void Engine::advance(double ms) {
    if (!(ms > 0)) return;
    const double start = clock.frameTime();
    const double target = start + ms;
    // Frame times are computed from the start, not summed, so long waits do not drift.
    for (long k = 1;; ++k) {
        double t = std::min(start + k * frameMs(), target);
        runFrame(t);
        if (t >= target) break;
    }
}

}  // namespace eng
