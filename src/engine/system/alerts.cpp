// Native alerts. A windowed run shows SDL's message box, which blocks until a button is
// pressed; a headless run keeps the alert open until the script presses a button.
#include <SDL.h>

#include "engine/core/event_log.h"
#include "engine/system/system.h"

namespace eng {
namespace {

// One event a line: quotes, backslashes and line breaks inside the texts are escaped.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

// The pressed button (from 1), or 0 when no box could be shown.
int showMessageBox(void* window, const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons) {
    std::vector<SDL_MessageBoxButtonData> data(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        data[i].buttonid = int(i) + 1;
        data[i].text = buttons[i].c_str();
        data[i].flags = 0;
    }
    data.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    data.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = static_cast<SDL_Window*>(window);
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = int(data.size());
    box.buttons = data.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return 0;
    // Closing the box without a button counts as the escape button.
    return pressed >= 1 ? pressed : int(buttons.size());
}

}  // namespace

void Alerts::show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                  Callback cb) {
    const std::vector<std::string> labels = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
    std::string line = "alert " + quoted(title) + " " + quoted(message);
    for (const auto& b : labels) line += " " + quoted(b);
    events_.emit(line);
    pending_ = true;
    buttons_ = labels.size();
    cb_ = std::move(cb);
    if (headless_) return;
    // Without a box (no display) the alert stays open like a headless one.
    if (const int pressed = showMessageBox(window, title, message, labels)) press(pressed);
}

bool Alerts::press(int n) {
    if (!pending_ || n < 1 || size_t(n) > buttons_) return false;
    pending_ = false;
    // Moved out first: the callback may open the next alert.
    Callback cb = std::move(cb_);
    cb_ = nullptr;
    if (cb) cb(n);
    return true;
}

}  // namespace eng
