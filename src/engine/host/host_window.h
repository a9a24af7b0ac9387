#pragma once
// The windowed run (internal to the host).
#include <iosfwd>

#include "engine/host/host.h"

namespace eng {

/// Opens the window, runs the app in it until the user quits; returns the exit status.
int runWindowed(const HostOptions& o, const HostApp& app, std::ostream& out, std::ostream& err);

}  // namespace eng
