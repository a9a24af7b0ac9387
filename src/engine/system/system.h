#pragma once
// Device information, the documents folder, lifecycle events, native alerts and the local
// wall clock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Clock;
class EventLog;

struct DeviceInfo {
    std::string model = "Desktop";
    int pixelWidth = 0, pixelHeight = 0;   ///< short side, long side
    std::string platform = "Linux";
    std::string language = "en";           ///< interface language ("de", "en_US", ...)
    std::string locale = "en";             ///< locale setting
    bool isDevice = false;                 ///< runs as on a touch device (--touch)
    std::string environment() const { return isDevice ? "device" : "simulator"; }
};

/// The documents folder: every path is relative to its base.
class Documents {
public:
    explicit Documents(std::string base) : base_(std::move(base)) {}
    const std::string& base() const { return base_; }
    std::string path(const std::string& rel) const;
    /// Makes sure the base folder exists and is usable ("enter" it); false if not.
    bool enter() const;
    /// Creates a folder (not its parents); true when it exists afterwards.
    bool makeDir(const std::string& rel) const;
    /// Entry names except "." and "..", in the order the system returns them.
    std::vector<std::string> list(const std::string& rel) const;
    /// The file can be opened for reading (closed again at once).
    bool canRead(const std::string& rel) const;
    bool remove(const std::string& rel) const;
private:
    std::string base_;
};

struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t epochSeconds = 0;
};

/// Local wall clock: the start time (from --clock or the system) plus the engine clock.
class WallClock {
public:
    WallClock(const Clock& clock, int64_t startEpochSeconds) : clock_(clock), start_(startEpochSeconds) {}
    LocalTime now() const;
    int64_t epochSeconds() const;
private:
    const Clock& clock_;
    int64_t start_;
};
/// Parses "YYYY-MM-DD HH:MM:SS" as local time; false if malformed.
bool parseLocalTime(const std::string& text, int64_t& epochSeconds);

enum class Lifecycle { Start, Suspend, Resume, Exit };
const char* lifecycleName(Lifecycle l);   ///< "applicationStart", ...

/// Native alerts. Windowed: an SDL message box. Headless: the alert stays open until the
/// script presses a button (`alert N`). Event: alert "<title>" "<message>" "<b1>" ["<b2>"].
class Alerts {
public:
    Alerts(EventLog& events, bool headless) : events_(events), headless_(headless) {}
    using Callback = std::function<void(int buttonIndex)>;   ///< from 1
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              Callback cb);
    bool open() const { return pending_; }
    /// Presses button n (from 1) of the open alert; false when none is open or n is out of range.
    bool press(int n);
    /// Set by the host for windowed runs (an SDL_Window*), so message boxes have a parent.
    void* window = nullptr;
private:
    EventLog& events_;
    bool headless_;
    bool pending_ = false;
    size_t buttons_ = 0;
    Callback cb_;
};

class Lifecycles {
public:
    using Handler = std::function<void(Lifecycle)>;
    void addListener(Handler h) { handlers_.push_back(std::move(h)); }
    void dispatch(Lifecycle l) { auto hs = handlers_; for (auto& h : hs) h(l); }
    void clear() { handlers_.clear(); }
private:
    std::vector<Handler> handlers_;
};

}  // namespace eng
