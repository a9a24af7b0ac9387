// The windowed run: SDL events become touches and lifecycle events in one place, with one
// coordinate conversion from the window to content units; the desktop loop is below.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "engine/host/host_window.h"
#include "engine/host/single_instance.h"
#include "engine/engine.h"
#include "engine/system/quiet_stderr.h"

namespace eng {
namespace {

// The window of a run without --screen, when the desktop has room for it.
constexpr int kWindowLong = 1024, kWindowShort = 768;  // without a monitor's shape

// The keys the engine knows, by their SDL names.
std::optional<Key> engineKey(int k) {
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        default: return std::nullopt;
    }
}

SDL_Rect usableDesktop() {
    SDL_Rect r{0, 0, kWindowLong, kWindowShort};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) r = {0, 0, kWindowLong, kWindowShort};
    return r;
}

// Room kept for the window's frame and title bar: a window manager places the frame around
// the window, and the usable area does not know how tall the title bar will be.
constexpr int kFrameRoomW = 16, kFrameRoomH = 56;
// For this many frames after opening, the window is kept on the desktop (its frame and
// the window manager's placement come a little after the window itself).
constexpr int kPlacementFrames = 45;

// `w` × `h` scaled down (never up) to fit the desktop with its frame, keeping its shape.
void fitDesktop(const SDL_Rect& desk, int& w, int& h) {
    const double roomW = std::max(1, desk.w - kFrameRoomW), roomH = std::max(1, desk.h - kFrameRoomH);
    const double fit = std::min({1.0, roomW / w, roomH / h});
    if (fit >= 1) return;
    w = std::max(1, int(w * fit));
    h = std::max(1, int(h * fit));
}

// The window manager places the window where it likes (and the frame's size is known
// only once it is shown): moved back where the window and its frame lie on the usable
// area of its display.
void keepOnDesktop(SDL_Window* window) {
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    SDL_Rect desk;
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &desk) != 0) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    const int nx = std::max(desk.x + left, std::min(x, desk.x + desk.w - right - w));
    const int ny = std::max(desk.y + top, std::min(y, desk.y + desk.h - bottom - h));
    if (nx != x || ny != y) SDL_SetWindowPosition(window, nx, ny);
}

// SDL falls back to a driver without a screen when there is no display; a window there
// would be a program nobody sees. Asked for by name (SDL_VIDEODRIVER), it is meant.
bool hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_GetNumVideoDisplays() < 1) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && name == asked;
}

// The window's icon, from the app's own picture; none or a missing one leaves the default.
void setWindowIcon(SDL_Window* window, Engine& e) {
    const std::string& icon = e.config().app.iconPath;
    if (icon.empty()) return;
    TextureCache decoder;
    if (const TexturePtr picture = decoder.load(e.config().assetsDir + "/" + icon, false);
        picture && picture->surface())
        SDL_SetWindowIcon(window, picture->surface());
}

}  // namespace

ScreenShape deviceScreenFor(int windowW, int windowH, const AppLaunch& launch) {
    // The app lays out landscape screens: a tall window shows the narrowest shape across.
    double w = std::max(1, windowW), h = std::max(1, windowH);
    if (w / h > launch.widestShape)
        w = h * launch.widestShape;
    else if (w / h < launch.narrowestShape)
        h = w / launch.narrowestShape;
    return {std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h)))};
}

WindowRun::WindowRun(SDL_Window* window, Engine& engine, KeyRules keys)
    : window_(window), e_(engine), keys_(keys), mouse_(engine.input) {}

WindowRun::~WindowRun() = default;

bool WindowRun::frame(double nowMs) {
    for (SDL_Event ev; running_ && SDL_PollEvent(&ev);) handle(ev);
    if (!running_) return false;
    settleShape();
    e_.runFrame(nowMs);
    if (e_.renderer && frameNeeded()) {
        e_.renderer->drawFrame(e_.display, e_.clock.now());
        e_.renderer->present();
    }
    return true;
}

bool WindowRun::frameNeeded() { return !suspended_ && watch_.changed(e_.display, e_.clock.now()); }

void WindowRun::handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: running_ = false; break;
        case SDL_APP_WILLENTERBACKGROUND: suspend(); break;
        case SDL_APP_DIDENTERFOREGROUND: resume(); break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resizedAtMs_ = std::max<uint64_t>(1, SDL_GetTicks64());
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN) suspend();
            if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN) resume();
            // What the window showed is gone or no longer fits it: drawn again.
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN)
                forgetShown();
            break;
        case SDL_KEYDOWN:
            // A held key repeats: one press answers a dialog, the repeats must not
            // answer the next one or quit.
            if (!ev.key.repeat) key(ev.key.keysym.sym);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: mouseButton(ev.button); break;
        case SDL_MOUSEMOTION:
            // Touchscreens also send mouse events; their fingers are handled below.
            if (ev.motion.which != SDL_TOUCH_MOUSEID) mouse_.moved(fromWindow(ev.motion.x, ev.motion.y));
            break;
        case SDL_MOUSEWHEEL: mouseWheel(ev.wheel); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(ev.tfinger); break;
        default:
            if (raiseEvent_ && ev.type == raiseEvent_) raise();
            break;
    }
}

void WindowRun::key(int k) {
    if (const std::optional<Key> neutral = engineKey(k); neutral && e_.keyPressed(*neutral)) return;
    if (k == SDLK_ESCAPE && keys_.escapeQuits) askToQuit();
    if (k == SDLK_F11) {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

// A stray key of a child must not end the play: Escape asks first, in the app's dialog
// and the device's language (Escape again says no, Enter yes).
void WindowRun::askToQuit() {
    const HostTexts t = e_.config().app.textsFor(e_.config().device.language);
    e_.alerts.show(t.quitTitle, t.quitMessage, {t.quitYes, t.quitNo}, [this](int pressed) {
        if (pressed == 1) running_ = false;
    });
}

// A window being dragged to size sends many sizes: the screen is laid out anew once the
// size has held this long.
constexpr uint64_t kShapeSettleMs = 250;

void WindowRun::settleShape() {
    if (!configure_ || !resizedAtMs_ || SDL_GetTicks64() - resizedAtMs_ < kShapeSettleMs) return;
    // A screen holding what it cannot carry over keeps its layout (with bars) until the
    // child has moved on; asked again a little later.
    if (!e_.screens.currentRebuildable()) {
        resizedAtMs_ = std::max<uint64_t>(1, SDL_GetTicks64());
        return;
    }
    resizedAtMs_ = 0;
    int w = 0, h = 0;
    if (SDL_Renderer* r = SDL_GetRenderer(window_); !r || SDL_GetRendererOutputSize(r, &w, &h) != 0)
        SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;
    DeviceInfo device = e_.config().device;
    const ScreenShape shape = deviceScreenFor(w, h, configure_(device));
    if (shape.longSide == device.pixelHeight && shape.shortSide == device.pixelWidth) return;
    device.pixelWidth = shape.shortSide;
    device.pixelHeight = shape.longSide;
    const AppLaunch launch = configure_(device);
    e_.changeScreen(letterbox(launch.contentWidth, launch.contentHeight, device.pixelHeight, device.pixelWidth),
                    device);
}

// Another start on the same data folder: this window, restored if minimised, in front.
void WindowRun::raise() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

void WindowRun::forgetShown() {
    watch_.forget();
    if (e_.renderer) e_.renderer->forgetShown();
}

void WindowRun::suspend() {
    if (suspended_) return;
    suspended_ = true;
    e_.audio->setPaused(true);
    e_.events.emit(std::string("lifecycle ") + lifecycleName(Lifecycle::Suspend));
    e_.lifecycle.dispatch(Lifecycle::Suspend);
}

void WindowRun::resume() {
    if (!suspended_) return;
    suspended_ = false;
    forgetShown();
    e_.audio->setPaused(false);
    e_.events.emit(std::string("lifecycle ") + lifecycleName(Lifecycle::Resume));
    e_.lifecycle.dispatch(Lifecycle::Resume);
}

void WindowRun::mouseButton(const SDL_MouseButtonEvent& b) {
    if (b.which == SDL_TOUCH_MOUSEID) return;
    MouseButton button = MouseButton::Left;
    if (b.button == SDL_BUTTON_RIGHT)
        button = MouseButton::Right;
    else if (b.button == SDL_BUTTON_MIDDLE)
        button = MouseButton::Middle;
    else if (b.button != SDL_BUTTON_LEFT)
        return;
    const Point p = fromWindow(b.x, b.y);
    if (b.type == SDL_MOUSEBUTTONDOWN)
        mouse_.pressed(button, p);
    else
        mouse_.released(button, p);
}

void WindowRun::mouseWheel(const SDL_MouseWheelEvent& w) {
    if (w.which == SDL_TOUCH_MOUSEID) return;
    double dx = w.preciseX, dy = w.preciseY;
    if (w.direction == SDL_MOUSEWHEEL_FLIPPED) {
        dx = -dx;
        dy = -dy;
    }
    const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    mouse_.wheel(fromWindow(w.mouseX, w.mouseY), dx, dy, shift);
}

void WindowRun::finger(const SDL_TouchFingerEvent& f) {
    const Point p = fromNormalised(f.x, f.y);
    if (f.type == SDL_FINGERDOWN) {
        const int id = freeFingerId();
        fingers_[f.fingerId] = id;
        e_.input.touchBegan(id, p.x, p.y);
        return;
    }
    const auto it = fingers_.find(f.fingerId);
    if (it == fingers_.end()) return;
    if (f.type == SDL_FINGERMOTION) {
        e_.input.touchMoved(it->second, p.x, p.y);
    } else {
        e_.input.touchEnded(it->second, p.x, p.y);
        fingers_.erase(it);
    }
}

// SDL's finger ids are large and arbitrary; the engine's are small, from 1 (0 is the mouse).
int WindowRun::freeFingerId() const {
    for (int id = 1;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) return id;
}

// SDL maps mouse positions onto the renderer's logical size (the device screen) by
// itself; only without one do we undo the fit of the device screen into the window.
bool WindowRun::sdlMapsToDevice() const {
    SDL_Renderer* r = SDL_GetRenderer(window_);
    int lw = 0, lh = 0;
    if (r) SDL_RenderGetLogicalSize(r, &lw, &lh);
    return lw > 0;
}

Point WindowRun::devicePixelToContent(double px, double py) const {
    const ContentMetrics& m = e_.display.metrics();
    return {m.screenOriginX + px / m.pixelsPerUnit, m.screenOriginY + py / m.pixelsPerUnit};
}

Point WindowRun::fromWindow(double x, double y) const {
    if (sdlMapsToDevice()) return devicePixelToContent(x, y);
    const ContentMetrics& m = e_.display.metrics();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const double s = std::min(double(ww) / m.pixelWidth, double(wh) / m.pixelHeight);
    const double ox = (ww - m.pixelWidth * s) / 2, oy = (wh - m.pixelHeight * s) / 2;
    return devicePixelToContent((x - ox) / s, (y - oy) / s);
}

// Finger positions come normalised to 0..1: over the device screen when SDL maps them
// to the logical size, else over the window.
Point WindowRun::fromNormalised(double x, double y) const {
    const ContentMetrics& m = e_.display.metrics();
    if (sdlMapsToDevice()) return devicePixelToContent(x * m.pixelWidth, y * m.pixelHeight);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return fromWindow(x * ww, y * wh);
}

int runWindowed(const HostOptions& o, const HostApp& app, std::ostream& out, std::ostream& err) {
    // The click that brings the window to the front is also a tap: a child does not
    // click twice.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    bool opened = false;
    {
        QuietStderr quiet;  // the display libraries SDL tries explain their failures at length
        opened = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 && hasDisplay();
    }
    if (!opened) {
        err << app.description.name << ": no display to open a window on (--headless runs without one)\n";
        SDL_Quit();
        return 1;
    }
#if !defined(__EMSCRIPTEN__)
    // One window per data folder: a second start brings the first one forward and ends.
    const std::string documents = hostDocuments(o, app);
    const Uint32 raiseEvent = SDL_RegisterEvents(1);
    std::unique_ptr<SingleInstance> instance = SingleInstance::claim(documents, app.description.name, [raiseEvent] {
        SDL_Event ev{};
        ev.type = raiseEvent;
        SDL_PushEvent(&ev);
    });
    if (!instance) {
        const bool answered = askRunningInstance(documents, app.description.name);
        err << app.description.name << ": already running on " << documents
            << (answered ? "; its window is brought forward\n" : "\n");
        SDL_Quit();
        return 0;
    }
#endif
    const SDL_Rect desk = usableDesktop();
    HostOptions withScreen = o;
    if (!o.screenShort) {
        // The window's pixel size is the device screen, of the monitor's shape.
        int w = kWindowLong, h = kWindowShort;
        SDL_DisplayMode mode{};
        if (app.configure && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            const ScreenShape shape = deviceScreenFor(mode.w, mode.h, app.configure(hostDevice(o)));
            w = kWindowLong;
            h = std::max(1, int(std::lround(double(kWindowLong) * shape.shortSide / shape.longSide)));
        }
        fitDesktop(desk, w, h);
        withScreen.screenLong = std::max(w, h);
        withScreen.screenShort = std::min(w, h);
    }
    int w = withScreen.screenLong, h = withScreen.screenShort;
    fitDesktop(desk, w, h);
    SDL_Window* window = SDL_CreateWindow(app.description.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          w, h, SDL_WINDOW_RESIZABLE);
    if (!window) {
        err << app.description.name << ": cannot open a window: " << SDL_GetError() << "\n";
#if !defined(__EMSCRIPTEN__)
        instance.reset();  // its listener posts SDL events: it goes first
#endif
        SDL_Quit();
        return 1;
    }
    if (app.configure) {
        const AppLaunch launch = app.configure(hostDevice(withScreen));
        if (launch.minimumWindowWidth > 0 && launch.minimumWindowHeight > 0)
            SDL_SetWindowMinimumSize(window, launch.minimumWindowWidth, launch.minimumWindowHeight);
    }
    {
        // Event lines are for tools: a window prints them only when asked to.
        std::ostream quiet(nullptr);
        HostSession session(withScreen, app, o.events ? out : quiet, window);
        setWindowIcon(window, session.engine());
        WindowRun run(window, session.engine(), {.escapeQuits = true});
#if !defined(__EMSCRIPTEN__)
        run.setRaiseEvent(raiseEvent);
#endif
        if (app.configure) run.followWindowShape(app.configure);
        const Uint64 start = SDL_GetTicks64();
        for (int frames = 0;; ++frames) {
            const Uint64 frameStart = SDL_GetTicks64();
            if (!run.frame(double(frameStart - start))) break;
            if (frames < kPlacementFrames) keepOnDesktop(window);
            const Uint64 spent = SDL_GetTicks64() - frameStart;
            const double frame = session.engine().frameMs();
            if (spent < frame) SDL_Delay(Uint32(frame - double(spent)));
        }
    }  // app and engine go before their window
#if !defined(__EMSCRIPTEN__)
    instance.reset();
#endif
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace eng
