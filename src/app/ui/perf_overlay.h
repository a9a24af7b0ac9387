#pragma once

namespace app {
class App;
/// Test mode: a small frame-rate and memory read-out above everything.
void showPerformanceOverlay(App& app);
}  // namespace app
