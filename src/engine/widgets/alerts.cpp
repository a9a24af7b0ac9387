#include "engine/widgets/alerts.h"

#include "engine/core/event_log.h"

namespace eng {
namespace {

// Picture buttons: a tick and a cross, so at most two answers.
constexpr size_t kMaxButtons = 2;

// One event a line: quotes, backslashes and line breaks inside the texts are escaped.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace

Alerts::Alerts(const DialogServices& services, EventLog& events) : services_(services), events_(events) {}

Alerts::~Alerts() = default;

void Alerts::show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                  Callback cb) {
    std::vector<std::string> labels = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
    if (labels.size() > kMaxButtons) labels.resize(kMaxButtons);
    std::string line = "alert " + quoted(title) + " " + quoted(message);
    for (const auto& b : labels) line += " " + quoted(b);
    events_.emit(line);

    // A finger held on something beneath would go on dragging it under the dialog.
    services_.input.cancelAllTouches();
    dialog_.reset();
    buttons_ = int(labels.size());
    cb_ = std::move(cb);
    dialog_ = std::make_unique<ConfirmDialog>(services_, style, DialogContent{title, message, buttons_},
                                              [this](int n) { press(n); });
}

bool Alerts::press(int n) {
    if (!dialog_ || n < 1 || n > buttons_) return false;
    // Other fingers on the dialog end with it: lifted later, they would tap what lay beneath.
    services_.input.cancelAllTouches();
    dialog_.reset();
    // Moved out first: the callback may open the next alert.
    Callback cb = std::move(cb_);
    cb_ = nullptr;
    if (cb) cb(n);
    return true;
}

bool Alerts::keyPressed(Key key) {
    if (!dialog_) return false;
    switch (key) {
        case Key::Enter: return press(1);
        case Key::Escape: return press(buttons_);
    }
    return false;
}

}  // namespace eng
