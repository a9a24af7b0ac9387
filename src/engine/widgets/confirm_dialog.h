#pragma once
// The confirmation dialog the engine draws itself: a veil over the whole visible screen
// that takes every touch and tap, a rounded panel with a title and a message, and large
// picture buttons — a tick for the first button and a cross for the last.
//
// Ids in the tree: "alert" (the root group, on top of the stage), "alert_veil",
// "alert_box" (what stands on the veil, around the content's centre), "alert_panel", "alert_title", "alert_message", "alert_yes" (the tick) and, with two
// buttons, "alert_no" (the cross).
#include <functional>
#include <string>

#include "engine/core/scheduler.h"
#include "engine/display/node.h"

namespace eng {

class Clock;
class Display;
class Input;

/// What a dialog uses of the engine; all of it outlives the dialog.
struct DialogServices {
    Display& display;
    Input& input;
    Scheduler& scheduler;
    const Clock& clock;
};

/// How the dialog looks. Pictures are asset paths loaded at an explicit content size
/// (with the "@2x"/"@4x" rule); an empty or missing picture is drawn from shapes in the
/// colours below instead, so the dialog works without any app pictures.
struct AlertStyle {
    std::string panelPicture;  ///< stretched over the panel
    std::string yesPicture;    ///< the tick (first button)
    std::string noPicture;     ///< the cross (last button)
    std::string font;          ///< font file under the assets folder; empty: the fallback font
    Color veil{0.16f, 0.10f, 0.28f, 0.5f};
    Color panel{1, 1, 1, 1};
    Color panelEdge{0.55f, 0.40f, 0.78f, 1};
    Color title{0.45f, 0.30f, 0.68f, 1};
    Color message{0.20f, 0.18f, 0.42f, 1};
    Color yes{0.46f, 0.78f, 0.52f, 1};  ///< disc of the drawn tick
    Color no{0.88f, 0.46f, 0.68f, 1};   ///< disc of the drawn cross
};

/// What one dialog shows. `buttons` is 1 (the tick alone) or 2 (tick and cross).
struct DialogContent {
    std::string title, message;
    int buttons = 2;
};

/// One open dialog. It builds its objects on top of the stage, comes up over 180 ms (a
/// frame listener, not a tween: screens cancel every tween when they hide), and removes
/// its objects when it goes; it never closes itself: a tap on a button calls `onAnswer` with the button's
/// number (1 the tick, 2 the cross), and the owner decides what happens next.
class ConfirmDialog {
public:
    ConfirmDialog(const DialogServices& services, const AlertStyle& style, const DialogContent& content,
                  std::function<void(int button)> onAnswer);
    ~ConfirmDialog();
    ConfirmDialog(const ConfirmDialog&) = delete;
    ConfirmDialog& operator=(const ConfirmDialog&) = delete;

    const GroupPtr& root() const { return root_; }

private:
    void buildVeil();
    void buildTexts();
    void buildPanel();
    void buildButton(int number, double x);
    double buttonsTop() const;
    void appear();

    Display& display_;
    Input& input_;
    Scheduler& scheduler_;
    const Clock& clock_;
    const AlertStyle style_;
    const DialogContent content_;
    std::function<void(int)> onAnswer_;
    GroupPtr root_, box_;
    RectPtr veil_;
    double panelHeight_ = 0;
    ListenerId appearing_ = 0;
};

}  // namespace eng
