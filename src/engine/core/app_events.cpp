#include "engine/core/app_events.h"

#include <algorithm>

namespace eng {

AppEvents::HandlerId AppEvents::addListener(const std::string& name, Handler h) {
    HandlerId id = next_++;
    entries_.push_back({id, name, std::move(h)});
    return id;
}

void AppEvents::removeListener(HandlerId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void AppEvents::dispatch(const AppEvent& e) {
    // Handlers may add or remove listeners (their own included): work on a copy, and skip
    // any that were removed by an earlier handler of the same dispatch.
    std::vector<Entry> snapshot;
    for (const auto& entry : entries_)
        if (entry.name == e.name) snapshot.push_back(entry);
    for (auto& entry : snapshot) {
        bool stillListening =
            std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == entry.id; });
        if (stillListening && entry.h) entry.h(e);
    }
}

}  // namespace eng
