/*
 * Keeps handlers in the order they were added and calls those whose name equals the dispatched
 * event's, synchronously.
 */
#pragma once
// App-wide named events with a target ("pinchZoomItemTouchBegan" with the touched group).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

struct AppEvent {
    std::string name;
    std::shared_ptr<Node> target;
};

class AppEvents {
public:
    using Handler = std::function<void(const AppEvent&)>;
    using HandlerId = uint64_t;
    HandlerId addListener(const std::string& name, Handler h);
    void removeListener(HandlerId id);
    // A handler added during a dispatch first hears the next one.
    void dispatch(const AppEvent& e);

private:
    struct Entry {
        HandlerId id;
        std::string name;
        Handler h;
    };
    std::vector<Entry> entries_;
    // Ids are not reused, so dispatch can tell a removed handler by its id.
    HandlerId next_ = 1;
};

}  // namespace eng
