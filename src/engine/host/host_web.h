#pragma once
// The browser run (internal to the hosts; built with Emscripten only).
#include <iosfwd>

#include "engine/host/host.h"

namespace eng {

/// Opens the page's canvas as the window and hands the frames to the browser's main
/// loop; returns at once (the page goes on running the app) with 0, or 1 on failure.
int runWeb(const HostOptions& o, const HostApp& app, std::ostream& out, std::ostream& err);

}  // namespace eng
