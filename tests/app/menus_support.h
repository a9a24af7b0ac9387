#pragma once
// Shared readings of the menu screen tests: the script's failed expectations and the
// button clicks heard.
#include <string>

#include "harness.h"

namespace menus_test {

/// The failed expectations of the script run so far, a line each: the message of a
/// failed run assertion.
inline std::string failures(apptest::AppHarness& h) {
    std::string out;
    for (const auto& line : h.events("expect-failed")) out += line + "\n";
    return out;
}

/// How many button clicks have played.
inline size_t clicks(apptest::AppHarness& h) {
    size_t n = 0;
    for (const auto& s : h.eventTexts("sound")) n += s.find("holz_klick") != std::string::npos;
    return n;
}

}  // namespace menus_test
