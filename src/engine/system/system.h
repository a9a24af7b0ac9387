#pragma once
// Device information, the documents folder, lifecycle events and the local wall clock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Clock;

struct DeviceInfo {
    std::string model = "Desktop";
    int pixelWidth = 0, pixelHeight = 0;  ///< short side, long side
    std::string platform = "Linux";
    std::string language = "en";  ///< interface language ("de", "en_US", ...)
    std::string locale = "en";    ///< locale setting
    bool isDevice = false;        ///< runs as on a touch device (--touch)
    /// Outside device mode: a mouse click leaves a resting touch dot, so that one mouse can
    /// stand in for several fingers (--mouse-dots). Off: the mouse is one finger.
    bool mouseDots = false;
    std::string environment() const { return isDevice ? "device" : "simulator"; }
};

/// The documents folder: every path is relative to its base. Below the base nothing is
/// followed: a symbolic link (to a file or a folder) at any step of a path, or a file
/// where a folder belongs, makes the operation fail and is itself left untouched, so that
/// a link planted in the folder never leads the app to read, write or delete elsewhere.
class Documents {
public:
    explicit Documents(std::string base) : base_(std::move(base)) {}
    const std::string& base() const { return base_; }
    std::string path(const std::string& rel) const;
    /// Makes sure the base folder exists and is usable ("enter" it); false if not.
    bool enter() const;
    /// Creates a folder (not its parents); true when it is a real folder afterwards.
    bool makeDir(const std::string& rel) const;
    /// `rel` ("" for the base) is a folder reached through real folders only.
    bool isFolder(const std::string& rel) const;
    /// The folder `rel` opened (read-only, as an fd the caller closes) through real folders
    /// only; -1 when a step is missing, a link or no folder.
    int openFolder(const std::string& rel) const;
    /// Entry names except "." and "..", in the order the system returns them; none when
    /// the folder is reached only through a link.
    std::vector<std::string> list(const std::string& rel) const;
    /// A regular file (no link, pipe or device) that can be opened for reading.
    bool canRead(const std::string& rel) const;
    /// `rel` may be written in place: its folders are real folders and the entry is
    /// missing or a regular file.
    bool canWrite(const std::string& rel) const;
    /// Deletes the regular file `rel`; links, folders and anything else stay.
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
    /// Moves the clock by `seconds` (either way), as a person setting the device's time
    /// would; the engine clock runs on unchanged. For headless runs and tests.
    void shift(int64_t seconds) { start_ += seconds; }

private:
    const Clock& clock_;
    int64_t start_;
};
/// Parses "YYYY-MM-DD HH:MM:SS" as local time; false if malformed.
bool parseLocalTime(const std::string& text, int64_t& epochSeconds);

enum class Lifecycle { Start, Suspend, Resume, Exit };
const char* lifecycleName(Lifecycle l);  ///< "applicationStart", ...

class Lifecycles {
public:
    using Handler = std::function<void(Lifecycle)>;
    void addListener(Handler h) { handlers_.push_back(std::move(h)); }
    void dispatch(Lifecycle l) {
        auto hs = handlers_;
        for (auto& h : hs) h(l);
    }
    void clear() { handlers_.clear(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace eng
