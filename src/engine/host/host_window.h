#pragma once
// The windowed runs (internal to the hosts): SDL events become touches and lifecycle
// events in one place, with one coordinate conversion from the window to content units.
// The desktop loop and the browser's main loop both drive a WindowRun a frame at a time.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>

#include "engine/display/geometry.h"
#include "engine/host/host.h"
#include "engine/input/mouse.h"
#include "engine/render/frame_watch.h"

union SDL_Event;
struct SDL_Window;
struct SDL_MouseButtonEvent;
struct SDL_MouseWheelEvent;
struct SDL_TouchFingerEvent;

namespace eng {

class Engine;

/// A device screen in pixels, landscape.
struct ScreenShape {
    int longSide = 0, shortSide = 0;
};
/// The device screen a window of `windowW` × `windowH` pixels shows: all of it when its
/// shape lies within the app's shapes, else the largest of the nearest shape (with bars).
ScreenShape deviceScreenFor(int windowW, int windowH, const AppLaunch& launch);

/// Opens the window, runs the app in it until the user quits; returns the exit status.
int runWindowed(const HostOptions& o, const HostApp& app, std::ostream& out, std::ostream& err);

/// What keys do that differ between hosts.
struct KeyRules {
    /// Escape asks in the app's dialog whether to quit (a browser page is never quit by a key).
    bool escapeQuits = false;
};

/// One windowed run's input and frames. `window` and `engine` outlive it.
class WindowRun {
public:
    WindowRun(SDL_Window* window, Engine& engine, KeyRules keys);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    /// Handles the waiting events, runs the frame at clock time `nowMs` and draws it
    /// when a frame is needed; false once the user has quit (nothing is run then).
    bool frame(double nowMs);
    /// Whether to draw and present now: the window shows (not suspended) and its picture
    /// would change, or was lost. A screen at rest draws nothing.
    bool frameNeeded();
    /// The lifecycle's suspend and resume, with the sound held meanwhile, each with a
    /// `lifecycle applicationSuspend|applicationResume` event line; repeats do nothing.
    void suspend();
    void resume();
    bool suspended() const { return suspended_; }
    /// The SDL event type that asks for the window to come forward (another start).
    void setRaiseEvent(uint32_t type) { raiseEvent_ = type; }
    /// From now on the device screen takes the window's shape once a resize or a switch
    /// to full screen has settled, within the app's shapes (`configure` gives them and
    /// the content size of each screen).
    void followWindowShape(std::function<AppLaunch(const DeviceInfo&)> configure) { configure_ = std::move(configure); }

private:
    void handle(const SDL_Event& ev);
    void key(int keycode);
    void askToQuit();
    void raise();
    /// What the window shows is lost: the next frame is drawn and shown whole.
    void forgetShown();
    void settleShape();
    void mouseButton(const SDL_MouseButtonEvent& b);
    void mouseWheel(const SDL_MouseWheelEvent& w);
    void finger(const SDL_TouchFingerEvent& f);
    int freeFingerId() const;
    bool sdlMapsToDevice() const;
    Point devicePixelToContent(double px, double py) const;
    Point fromWindow(double x, double y) const;
    Point fromNormalised(double x, double y) const;

    SDL_Window* window_;
    Engine& e_;
    KeyRules keys_;
    bool running_ = true;
    bool suspended_ = false;
    uint32_t raiseEvent_ = 0;
    std::function<AppLaunch(const DeviceInfo&)> configure_;
    uint64_t resizedAtMs_ = 0;  ///< SDL ticks of the last resize not yet taken; 0: none
    Mouse mouse_;
    std::map<int64_t, int> fingers_;  ///< SDL's finger id → the engine's
    FrameWatch watch_;                ///< what the window shows now
};

}  // namespace eng
