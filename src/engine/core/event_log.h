#pragma once
// The automation event stream: one line per event, "<ms> <kind> <args...>".
// Subsystems report what they do here (screen switches, sounds, alerts, captures...);
// the host prints the lines on standard output and tests read them back.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Clock;

class EventLog {
public:
    explicit EventLog(const Clock& clock) : clock_(clock) {}
    /// Records "<now as whole ms> <text>".
    void emit(const std::string& text);
    /// Every line so far, in order (none while they are not kept).
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    /// Called for every new line (the host prints it).
    void setListener(std::function<void(const std::string&)> l) { listener_ = std::move(l); }
    /// Whether new lines are kept for `lines()` (they are unless told otherwise). A host
    /// that prints them keeps none: over hours of play they would grow without end.
    void keepLines(bool keep) { keep_ = keep; }

private:
    const Clock& clock_;
    std::vector<std::string> lines_;
    bool keep_ = true;
    std::function<void(const std::string&)> listener_;
};

}  // namespace eng
