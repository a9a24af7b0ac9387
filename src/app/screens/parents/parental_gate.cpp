/*
 * Asks for three digits written as words and judges what is typed on the pad. The constructor
 * builds the frame with the close button, then either a waiting text when the gate is locked, or a
 * number, its question and the pad. Each key goes through press() to judge(), which passes, gives
 * up or asks a new number. Tries, failures and the lock live in app_.gate, not in this object, so
 * they outlast it; changes to them are followed by store(). Callbacks check the owner's guard
 * before they touch the gate.
 */
#include "app/screens/parents/parental_gate.h"

#include <algorithm>

#include "app/app.h"
#include "app/screens/parents/parents_texts.h"
#include "app/ui/buttons.h"
#include "app/ui/image_helper.h"
#include "engine/widgets/scroll_view.h"

namespace app {
namespace {

constexpr const char* kBackground = "images/game_tidewisp/bg.jpg";
constexpr double kBackgroundSize = 1280;
constexpr const char* kKey = "images/eltern/gate_key.png";
constexpr const char* kKeyPressed = "images/eltern/gate_key_on.png";
constexpr const char* kClose = "images/close_button.png";
// The pad: three columns of 1–9, and 0 below the middle one, as on a telephone.
constexpr int kPadRows = 4;
constexpr double kKeyGapShare = 0.14;  // of a key's side
constexpr double kShakeMs = 70;
constexpr eng::Color kInk{0.36, 0.24, 0.55, 1};
constexpr eng::Color kSlotFill{1, 1, 1, 0.85};

eng::TextPtr label(App& app, eng::Group* parent, const std::string& s, double x, double y, double w, double size,
                   eng::Color color = kInk) {
    auto t = app.display().newText(parent, s, x, y, w, 0, app.appFont, size);
    if (t) {
        t->color = color;
        t->align = eng::TextAlign::Center;
    }
    return t;
}

}  // namespace

// In the locked case done_ is set but left_ is not: the close button still works and does not
// count as another failed visit. Question and pad are not built then, so wordsText_ and slotRow_
// stay null.
ParentalGate::ParentalGate(App& app, eng::Group& parent, eng::Guard alive, Handlers handlers)
    : app_(app), root_(parent), alive_(std::move(alive)), handlers_(std::move(handlers)) {
    buildFrame();
    if (locked()) {
        done_ = true;
        if (auto t = label(app_, &root_, parentsText(app_.device.language, ParentsText::GateLocked), app_.centerX(),
                           app_.centerY(), app_.cWidth() * 0.7, 22))
            t->id = "gate_locked";
        return;
    }
    // The number must exist before buildQuestion(), which writes its words into the new text.
    newNumber();
    const double half = app_.cWidth() / 2;
    // Puts the question in the left half and the pad in the right. With a width of 480 their
    // centres are at 130 and 348.
    buildQuestion(half * 0.5 + 10);
    buildPad(half * 1.45);
}

// Gives 60 s for the first failure, 120 s for the second, 1920 s for the sixth, and 3600 s from
// the seventh on, where doubling would give 3840. The loop stops at the limit, so a large count
// neither overflows nor takes long.
double ParentalGate::lockMs(int failures) {
    double ms = LOCK_MS;
    for (int i = 1; i < failures && ms < MAX_LOCK_MS; ++i) ms *= 2;
    return std::min(ms, MAX_LOCK_MS);
}

// Wall time in milliseconds: the start in seconds, times 1000, plus the engine clock. Locks are
// kept in this time so that they still mean something after a restart.
int64_t ParentalGate::wallMs() const {
    return app_.engine.config().wallClockStart * 1000 + int64_t(app_.engine.clock.now());
}

int ParentalGate::wrongTries() const { return app_.gate.wrongTries; }

// Not a mere question: it can change and store the lock. An expired lock leaves `failures` as it
// was, so the next failed visit still locks for longer; only a right number clears it.
bool ParentalGate::locked() {
    auto& g = app_.gate;
    if (g.lockMs <= 0) return false;
    const int64_t now = wallMs();
    // The clock was put back. With a lock of 60000 from 1000000 and now = 400000, the lock would
    // last another 660000 ms; restarted from now, it ends at 460000.
    if (now < g.lockedFromMs) {
        g.lockedFromMs = now;
        store();
    }
    return now < g.lockedFromMs + g.lockMs;
}

// Without a database the state lives only in app_.gate and is lost when the app ends.
void ParentalGate::store() {
    if (app_.database) app_.database->saveGateState(app_.gate);
}

// Ends the visit as failed. The tries start again at zero for the next visit, while the failures
// add up. They are raised before lockMs() is asked, so the first failure gives the first step of
// the lock.
void ParentalGate::failVisit() {
    auto& g = app_.gate;
    g.wrongTries = 0;
    ++g.failures;
    g.lockedFromMs = wallMs();
    g.lockMs = int64_t(lockMs(g.failures));
    store();
}

std::string ParentalGate::words() const {
    std::string s;
    for (int d : number_) s += (s.empty() ? "" : ", ") + std::string(digitWord(app_.device.language, d));
    return s;
}

void ParentalGate::buildFrame() {
    if (auto bg = app_.display().newImageRect(&root_, kBackground, kBackgroundSize, kBackgroundSize)) {
        bg->xScale = bg->yScale = ImageHelper::getBackgroundScaleFactor(app_.device, bg.get());
        bg->x = app_.centerX();
        bg->y = app_.centerY();
        bg->id = "gate_background";
        // Taps beside the keys go nowhere: the gate is modal.
        bg->onTap = [](const eng::TapEvent&) { return true; };
        bg->onTouch = [](const eng::TouchEvent&) { return true; };
    }
    auto close = newButton160(app_.display(), &root_, kClose, "gate_close", CORNER_BUTTON_CENTRE, CORNER_BUTTON_CENTRE);
    if (close)
        close->onTap = [this, alive = alive_](const eng::TapEvent&) {
            // left_ makes sure that the owner hears of the end only once, even if the button is
            // tapped again while the screen changes.
            if (alive.expired() || left_) return true;
            // Closing after a wrong try is a failed visit: the next one would ask afresh.
            if (!done_ && app_.gate.wrongTries > 0) failVisit();
            // Set only after the check above, which reads done_ to tell an open question from a
            // finished or locked one.
            done_ = left_ = true;
            app_.playButtonAudio();
            if (handlers_.onGiveUp) handlers_.onGiveUp();
            return true;
        };
}

void ParentalGate::buildQuestion(double x) {
    const double w = app_.cWidth() * 0.46;
    const double top = app_.cHeight() * 0.22;
    label(app_, &root_, parentsText(app_.device.language, ParentsText::GateTitle), x, top, w, 26);
    label(app_, &root_, parentsText(app_.device.language, ParentsText::GatePrompt), x, top + 42, w, 15);
    wordsText_ = label(app_, &root_, words(), x, top + 82, w, 24, {0.85, 0.35, 0.6, 1});
    if (wordsText_) wordsText_->id = "gate_words";
    // The boxes and digits share a group of their own, so that the shake in judge() moves them
    // together.
    slotRow_ = app_.display().newGroup(&root_);
    slotRow_->x = x;
    slotRow_->y = top + 140;
    for (int i = 0; i < DIGITS; ++i) {
        const double sx = (i - 1) * 46.0;
        auto box = app_.display().newRect(slotRow_.get(), sx, 0, 38, 46);
        box->fill = kSlotFill;
        box->stroke = kInk;
        box->strokeWidth = 2;
        slots_[size_t(i)] = label(app_, slotRow_.get(), "", sx, 0, 38, 28);
        if (slots_[size_t(i)]) slots_[size_t(i)]->id = "gate_slot_" + std::to_string(i + 1);
    }
}

void ParentalGate::buildPad(double x) {
    // The key's side is the largest that fits both ways: four rows and three gaps in 0.84 of the
    // height, three columns and two gaps in 0.44 of the width. For 480 × 320 these are 60.8 and
    // 64.4, so the height decides.
    const double side = std::min(app_.cHeight() * 0.84 / (kPadRows + (kPadRows - 1) * kKeyGapShare),
                                 app_.cWidth() * 0.44 / (3 + 2 * kKeyGapShare));
    const double step = side * (1 + kKeyGapShare);
    const double top = app_.centerY() - step * (kPadRows - 1) / 2;
    for (int digit = 0; digit <= 9; ++digit) {
        // The cell counts from the upper left, three to a row: 7 is cell 6, so row 2 and left
        // column; 0 is cell 10, so row 3 and middle column.
        const int cell = digit == 0 ? 10 : digit - 1;  // 0 sits under 8
        // NOLINTNEXTLINE(bugprone-integer-division): the key's row
        const double kx = x + (cell % 3 - 1) * step, ky = top + (cell / 3) * step;
        auto key = eng::newButton(app_.engine, &root_, kKey, kKeyPressed, side, side);
        if (!key) continue;
        key->id = "gate_key_" + std::to_string(digit);
        key->x = kx;
        key->y = ky;
        key->onRelease = [this, digit, alive = alive_] {
            if (!alive.expired()) press(digit);
        };
        label(app_, &root_, std::to_string(digit), kx, ky - side * 0.04, side, side * 0.5, {1, 1, 1, 1});
    }
}

void ParentalGate::newNumber() {
    // Each digit is drawn on its own, so a number may repeat one, such as 7, 7, 1.
    for (int& d : number_) d = int(app_.engine.random.range(0, 9));
    if (wordsText_) wordsText_->text = words();
}

// judge() runs only from here and only with a full row, which its comparison relies on.
void ParentalGate::press(int digit) {
    if (done_ || int(entered_.size()) >= DIGITS) return;
    app_.playButtonAudio();
    entered_.push_back(digit);
    showEntered();
    if (int(entered_.size()) == DIGITS) judge();
}

void ParentalGate::showEntered() {
    for (int i = 0; i < DIGITS; ++i)
        if (slots_[size_t(i)])
            slots_[size_t(i)]->text = i < int(entered_.size()) ? std::to_string(entered_[size_t(i)]) : "";
}

void ParentalGate::judge() {
    const bool right = std::equal(entered_.begin(), entered_.end(), number_.begin());
    if (right) {
        // Both flags are set before the handler runs, so a key or the close button does nothing
        // more during the change of screens.
        done_ = left_ = true;
        app_.gate = {};
        store();
        if (handlers_.onPass) handlers_.onPass();
        return;
    }
    if (++app_.gate.wrongTries >= TRIES) {
        done_ = left_ = true;
        failVisit();
        if (handlers_.onGiveUp) handlers_.onGiveUp();
        return;
    }
    // A wrong try: stored at once (a restart keeps it), the row shakes, empties and a
    // new number is asked.
    store();
    // Typing may go on at once. The slots keep the wrong digits until the shake ends or a key is
    // pressed; showEntered() draws from entered_, so a digit typed during the shake is not wiped
    // out.
    entered_.clear();
    newNumber();
    const double x = slotRow_->x;
    eng::TweenProps left;
    left.x = x - 8;
    left.time = kShakeMs;
    left.onComplete = [this, x, alive = alive_] {
        if (alive.expired()) return;
        eng::TweenProps back;
        back.x = x;
        back.time = kShakeMs;
        back.easing = eng::Easing::OutQuad;
        back.onComplete = [this, alive] {
            if (!alive.expired()) showEntered();
        };
        app_.engine.tweens.to(slotRow_, back);
    };
    app_.engine.tweens.to(slotRow_, left);
}

}  // namespace app
