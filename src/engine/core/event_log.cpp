#include "engine/core/event_log.h"

#include <cmath>
#include <string>

#include "engine/core/clock.h"

namespace eng {

void EventLog::emit(const std::string& text) {
    // Frame times are sums of 1000/fps; a hair of tolerance keeps 99.99999999 from
    // printing as 99 when the frame is really the one at 100 ms.
    long long ms = static_cast<long long>(std::floor(clock_.now() + 1e-6));
    std::string line = std::to_string(ms) + " " + text;
    if (listener_) listener_(line);
    if (keep_) lines_.push_back(std::move(line));
}

}  // namespace eng
