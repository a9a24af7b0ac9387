/*
 * Turns the command-line arguments into a HostOptions record and supplies the matching help text.
 * Two lookup tables drive the parsing: one maps flags to bool members, the other maps options that
 * take a value to small functions that check the text and store it. The parser walks the arguments
 * once, from left to right, trying the flag table before the value table, and stops at the first
 * argument it cannot accept. The help text is written by hand, apart from the tables, so a new
 * option has to be added in both places.
 */
#include "engine/host/host_options.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "engine/system/system.h"

namespace eng {
namespace {

// The limit of 18 digits keeps every accepted number within 64 bits, so the conversion of a seed
// cannot overflow. Signs, spaces and the empty string are refused.
bool allDigits(const std::string& s) {
    return !s.empty() && s.size() <= 18 &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "WxH" in either order; the short side becomes the width.
bool parseScreen(const std::string& v, HostOptions& o) {
    // Only the first x splits the text: "1024x768x2" leaves "768x2" as the second part, which
    // fails the digit check.
    const size_t x = v.find_first_of("xX");
    if (x == std::string::npos) return false;
    const std::string a = v.substr(0, x), b = v.substr(x + 1);
    // At most six digits a side, so std::stoi cannot throw for a number out of range before the
    // limits are checked.
    if (!allDigits(a) || !allDigits(b) || a.size() > 6 || b.size() > 6) return false;
    const int w = std::stoi(a), h = std::stoi(b);
    if (w <= 0 || h <= 0 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
    // Both sides are stored only after every check has passed; "1024x768" and "768x1024" both give
    // short 768 and long 1024.
    o.screenShort = std::min(w, h);
    o.screenLong = std::max(w, h);
    return true;
}

// Stores the value even when it is empty and then reports failure, so a refused option leaves its
// field cleared.
bool nonEmpty(const std::string& v, std::string& into) {
    into = v;
    return !v.empty();
}

using ValueOption = std::function<bool(const std::string&, HostOptions&)>;

const std::map<std::string, ValueOption>& valueOptions() {
    static const std::map<std::string, ValueOption> table = {
        {"--device", [](const std::string& v, HostOptions& o) { return nonEmpty(v, o.device); }},
        {"--screen", parseScreen},
        {"--lang", [](const std::string& v, HostOptions& o) { return nonEmpty(v, o.lang); }},
        {"--platform", [](const std::string& v, HostOptions& o) { return nonEmpty(v, o.platform); }},
        {"--documents", [](const std::string& v, HostOptions& o) { return nonEmpty(v, o.documents); }},
        {"--assets", [](const std::string& v, HostOptions& o) { return nonEmpty(v, o.assets); }},
        {"--script",
         [](const std::string& v, HostOptions& o) {
             o.headless = true;
             return nonEmpty(v, o.script);
         }},
        {"--clock",
         [](const std::string& v, HostOptions& o) {
             int64_t t = 0;
             if (!parseLocalTime(v, t)) return false;
             // Set only after a successful parse, so the optional stays empty when the time is
             // bad.
             o.clockStart = t;
             return true;
         }},
        {"--seed",
         [](const std::string& v, HostOptions& o) {
             // Checked first because std::stoull would itself accept a minus sign and wrap the
             // number around.
             if (!allDigits(v)) return false;
             o.seed = std::stoull(v);
             return true;
         }},
    };
    return table;
}

// Pointers to members let the parser set any flag with one statement; two spellings can share a
// field, as -h and --help do.
const std::map<std::string, bool HostOptions::*>& flagOptions() {
    static const std::map<std::string, bool HostOptions::*> table = {
        {"--touch", &HostOptions::touch},       {"--mouse-dots", &HostOptions::mouseDots},
        {"--headless", &HostOptions::headless}, {"--events", &HostOptions::events},
        {"--help", &HostOptions::help},         {"-h", &HostOptions::help},
        {"--version", &HostOptions::version}};
    return table;
}

}  // namespace

// Options accepted before a failure stay stored in `o`. When a value option is repeated, the last
// one wins.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--documents=/a=b" gives the value "/a=b". A
        // single-dash argument is never split.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        // A flag written with a value, such as "--touch=1", is not taken here; it is missing from
        // the value table too and ends as an unknown option.
        if (const auto flag = flagOptions().find(name); flag != flagOptions().end() && !inlineValue) {
            o.*(flag->second) = true;
            continue;
        }
        const auto opt = valueOptions().find(name);
        if (opt == valueOptions().end()) {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            // Advancing `i` keeps the loop from reading the value as an option. It is taken as it
            // stands, even when it begins with dashes.
            value = args[++i];
        }
        if (!opt->second(value, o)) {
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): the one error message
            error = "bad value '" + value + "' for " + name;
            if (name == "--screen") error += " (each side 1 to " + std::to_string(kMaxScreenSide) + " pixels)";
            return false;
        }
    }
    return true;
}

std::string hostUsage(const std::string& program) {
    static constexpr const char* kOptions =
        "  --device MODEL        device model name (default \"Desktop\")\n"
        "  --screen WxH          screen size in pixels; either order, the short side is the width\n"
        "                        (default: the window's size)\n"
        "  --lang CODE           interface language, e.g. de or en_US (default: the system's)\n"
        "  --platform NAME       platform name (default: SDL's, e.g. \"Linux\")\n"
        "  --touch               run as on a touch device; default: desktop with a mouse\n"
        "  --mouse-dots          a click leaves a resting finger, so one mouse can pinch and turn\n"
        "                        with several (the wheel and the right button do that without)\n"
        "  --documents DIR       the documents folder (default: the per-user data folder of the app)\n"
        "  --assets DIR          the folder with images/, audio/ and the intro frames (default: the build's)\n"
        "  --headless            no window and no sound device, virtual clock\n"
        "  --script FILE         run the script (implies --headless), then exit\n"
        "  --events              print the event lines in a windowed run too (headless runs always do)\n"
        "  --clock \"YYYY-MM-DD HH:MM:SS\"   local wall-clock time at start (default: now)\n"
        "  --seed N              seed of the random source (default: the clock's seconds)\n"
        "  --version             the program's name and version\n"
        "  -h, --help            this text\n";
    return "usage: " + program + " [options]\n" + kOptions;
}

}  // namespace eng
