#pragma once
// The log sink. The app writes its log lines here; the host turns them into `log` events.
// An app may replace the sink by one that drops everything.
#include <functional>
#include <string>

namespace eng {

class Log {
public:
    using Sink = std::function<void(const std::string&)>;
    void write(const std::string& line) const {
        if (sink_) sink_(line);
    }
    void setSink(Sink s) { sink_ = std::move(s); }
    void silence() { sink_ = nullptr; }
    bool silenced() const { return !sink_; }

private:
    Sink sink_;
};

}  // namespace eng
