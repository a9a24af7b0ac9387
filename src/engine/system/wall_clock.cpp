// The local wall clock and the names of lifecycle events.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/core/clock.h"
#include "engine/system/system.h"

namespace eng {

// Whole seconds only: with a start of 100 and the engine clock at 2999 ms this gives 102. Both the
// calendar fields and the epoch value of now() come from this one sum.
int64_t WallClock::epochSeconds() const { return start_ + int64_t(std::floor(clock_.now() / 1000.0)); }

LocalTime WallClock::now() const {
    LocalTime t;
    t.epochSeconds = epochSeconds();
    const time_t secs = time_t(t.epochSeconds);
    struct tm tm {};
    // On failure the calendar fields keep their 1970 defaults while epochSeconds is already set.
    if (!localtime_r(&secs, &tm)) return t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    return t;
}

bool parseLocalTime(const std::string& text, int64_t& epochSeconds) {
    static const std::string shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size()) return false;
    // The shape is checked character by character because sscanf alone would accept signs, blanks
    // and shorter numbers. It also rules out negative fields, so the hour, minute and second need
    // only an upper bound below.
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
    int y, mo, d, h, mi, s;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
    struct tm tm {};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;  // let the system decide whether summer time applies
    const time_t t = std::mktime(&tm);
    // mktime rolls 31 April over into May: such a date does not exist.
    if (t == time_t(-1) || tm.tm_mday != d || tm.tm_mon != mo - 1) return false;
    // Written only on success, so a failed parse leaves the caller's value as it was.
    epochSeconds = int64_t(t);
    return true;
}

const char* lifecycleName(Lifecycle l) {
    static const char* const names[] = {"applicationStart", "applicationSuspend", "applicationResume",
                                        "applicationExit"};
    // Indexed by the enum's value: the names must stay in the declaration order of Lifecycle.
    return names[static_cast<int>(l)];
}

}  // namespace eng
