#pragma once
// The executable's command line (the options every tool and test relies on).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// The largest screen side in pixels: beyond every device, and the off-screen picture of
/// a larger one would take gigabytes.
constexpr int kMaxScreenSide = 8192;

struct HostOptions {
    std::string device = "Desktop";
    int screenShort = 0, screenLong = 0;  ///< pixels; 0 when not given
    std::string lang;                     ///< empty: the system's
    std::string platform;                 ///< empty: SDL's
    bool touch = false;
    bool mouseDots = false;  ///< resting touch dots for several fingers
    std::string documents;   ///< empty: the per-user data folder
    std::string assets;      ///< empty: the build's
    bool headless = false;   ///< also set by --script
    std::string script;
    std::optional<int64_t> clockStart;  ///< epoch seconds of --clock
    std::optional<uint64_t> seed;
    bool events = false;   ///< event lines in a windowed run too
    bool help = false;     ///< --help or -h
    bool version = false;  ///< --version
};

/// Parses the arguments after the program name. False, with a message naming the
/// offending option in `error`, for an unknown option or a bad or missing value.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);

/// The --help text of `program`.
std::string hostUsage(const std::string& program);

}  // namespace eng
