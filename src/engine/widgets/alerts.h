#pragma once
// Alerts: a question with one or two answers, shown as the engine's own confirmation
// dialog in every host (window, browser, headless), so that scripts and tests see it in
// the tree and tap it like anything else. Event: alert "<title>" "<message>" "<b1>" ["<b2>"].
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/widgets/confirm_dialog.h"

namespace eng {

class EventLog;

class Alerts {
public:
    /// `services` and `events` outlive the alerts.
    Alerts(const DialogServices& services, EventLog& events);
    ~Alerts();
    Alerts(const Alerts&) = delete;
    Alerts& operator=(const Alerts&) = delete;

    using Callback = std::function<void(int buttonIndex)>;  ///< from 1

    /// The dialog's look; the app sets it at start-up. Used by the alerts shown after.
    AlertStyle style;

    /// Opens the dialog on top of everything: button 1 is the tick, the last (the second)
    /// the cross; no labels make one "OK", labels past the second are dropped. Fingers that
    /// are down are cancelled. An alert still open is closed first, without its callback.
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              Callback cb);
    bool open() const { return dialog_ != nullptr; }
    /// Presses button n (from 1) of the open alert: fingers still down are cancelled, the
    /// dialog goes, then the callback runs (it may open the next alert). False when none is
    /// open or n is out of range.
    bool press(int n);
    /// Enter presses the first button, Escape the last. False when no alert is open.
    bool keyPressed(Key key);
    /// The open dialog's root group, or null.
    GroupPtr dialog() const { return dialog_ ? dialog_->root() : nullptr; }

private:
    DialogServices services_;
    EventLog& events_;
    std::unique_ptr<ConfirmDialog> dialog_;
    int buttons_ = 0;
    Callback cb_;
};

}  // namespace eng
