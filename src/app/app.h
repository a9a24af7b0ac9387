#pragma once
// The app's entry points for the host: the launch configuration chosen from the device,
// and the start-up sequence on a running engine.
#include <memory>

#include "engine/engine.h"

namespace app {

struct LaunchConfig {
    double contentWidth = 480, contentHeight = 320;   ///< landscape content size
    double fps = 30;
    int audioFrequency = 22050;
};

/// The display profile for a device (model name and pixel size).
LaunchConfig configure(const eng::DeviceInfo& device);

class App;
/// Runs the start-up sequence and returns the app, which lives as long as the engine.
std::unique_ptr<App> start(eng::Engine& engine);
/// Frees the app (before the engine goes).
void stop(std::unique_ptr<App>& app);

}  // namespace app
