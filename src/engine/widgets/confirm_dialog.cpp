#include "engine/widgets/confirm_dialog.h"

#include <algorithm>
#include <memory>

#include "engine/core/clock.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/widgets/dialog_shapes.h"

namespace eng {
namespace {

// Sizes in content units; every display profile is at least 300 units high and 480 wide.
struct DialogLayout {
    double panelWidth, panelHeight, corner, edge;
    double padding;  // inside the panel, around the texts and the buttons
    double titleSize;
    double buttonSize, buttonGap;
    double pressedScale;  // a button shrinks a little while a finger is on it
};
constexpr DialogLayout kLayout{320, 210, 22, 3, 16, 22, 68, 44, 0.9};
// The message takes the largest of these sizes at which it fits above the buttons.
constexpr double kMessageSizes[] = {17, 15, 13, 11};
// Coming up: the veil darkens while the panel grows from a little smaller, with a soft
// overshoot. It catches touches from the first moment on.
constexpr double kAppearMs = 180;
constexpr double kAppearFromScale = 0.8;

bool swallow(const TouchEvent&) { return true; }
bool swallowTap(const TapEvent&) { return true; }

}  // namespace

ConfirmDialog::ConfirmDialog(const DialogServices& services, const AlertStyle& style, const DialogContent& content,
                             std::function<void(int)> onAnswer)
    : display_(services.display),
      input_(services.input),
      scheduler_(services.scheduler),
      clock_(services.clock),
      style_(style),
      content_(content),
      onAnswer_(std::move(onAnswer)) {
    root_ = display_.newGroup(nullptr);
    root_->id = "alert";
    // Above every screen and above whatever is put on the stage while it is open.
    display_.stage().keepOnTop(root_);
    buildVeil();
    // Everything else is laid out around the centre of the content, the box's origin.
    box_ = display_.newGroup(root_.get());
    box_->id = "alert_box";
    box_->x = display_.centerX();
    box_->y = display_.centerY();
    buildTexts();
    buildPanel();
    const double half = (kLayout.buttonSize + kLayout.buttonGap) / 2;
    if (content_.buttons <= 1) {
        buildButton(1, 0);
    } else {
        buildButton(1, -half);
        buildButton(2, half);
    }
    appear();
}

ConfirmDialog::~ConfirmDialog() {
    scheduler_.removeFrameListener(appearing_);
    root_->removeSelf();
}

void ConfirmDialog::appear() {
    const double start = clock_.now();
    auto step = [this, start] {
        const double t = std::clamp((clock_.now() - start) / kAppearMs, 0.0, 1.0);
        box_->xScale = box_->yScale = kAppearFromScale + (1 - kAppearFromScale) * ease(Easing::OutBack, t);
        veil_->fill.a = style_.veil.a * static_cast<float>(ease(Easing::OutQuad, t));
        if (t >= 1) scheduler_.removeFrameListener(appearing_);
    };
    step();
    appearing_ = scheduler_.addFrameListener(step, root_->lifeToken());
}

// The whole visible screen, letterbox strips included: nothing beneath takes a touch.
void ConfirmDialog::buildVeil() {
    const ContentMetrics& m = display_.metrics();
    RectPtr veil = display_.newRect(root_.get(), m.screenOriginX + m.actualWidth / 2,
                                    m.screenOriginY + m.actualHeight / 2, m.actualWidth, m.actualHeight);
    veil->id = "alert_veil";
    veil->fill = style_.veil;
    veil->onTouch = swallow;
    veil->onTap = swallowTap;
    veil_ = veil;
}

// The title on top, the message beneath it at the largest size that fits the panel; a
// message too long even at the smallest size makes the panel taller.
void ConfirmDialog::buildTexts() {
    const double width = kLayout.panelWidth - 3 * kLayout.padding;
    TextPtr title = display_.newText(box_.get(), content_.title, 0, 0, width, 0, style_.font, kLayout.titleSize);
    title->id = "alert_title";
    title->color = style_.title;
    // Room for the message: the panel less its paddings, the title and the buttons.
    const double fixed = 3 * kLayout.padding + title->height + kLayout.padding / 2 + kLayout.buttonSize;
    TextPtr message;
    for (double size : kMessageSizes) {
        if (message) message->removeSelf();
        message = display_.newText(box_.get(), content_.message, 0, 0, width, 0, style_.font, size);
        if (message->height <= kLayout.panelHeight - fixed) break;
    }
    message->id = "alert_message";
    message->color = style_.message;
    const double tallest = display_.metrics().actualHeight - 2 * kLayout.padding;
    panelHeight_ = std::min(std::max(kLayout.panelHeight, fixed + message->height), tallest);

    const double top = -panelHeight_ / 2 + kLayout.padding;
    title->y = top + title->height / 2;
    const double roomTop = top + title->height + kLayout.padding / 2;
    message->y = (roomTop + buttonsTop() - kLayout.padding / 2) / 2;
}

double ConfirmDialog::buttonsTop() const { return panelHeight_ / 2 - kLayout.padding - kLayout.buttonSize; }

// Beneath the texts.
void ConfirmDialog::buildPanel() {
    const double w = kLayout.panelWidth, h = panelHeight_;
    NodePtr panel;
    if (!style_.panelPicture.empty()) panel = display_.newImageRect(box_.get(), style_.panelPicture, w, h);
    if (!panel) {
        GroupPtr drawn = display_.newGroup(box_.get());
        const double e = kLayout.edge;
        addRoundedRect(display_, *drawn, w, h, kLayout.corner, style_.panelEdge);
        addRoundedRect(display_, *drawn, w - 2 * e, h - 2 * e, kLayout.corner - e, style_.panel);
        panel = drawn;
    }
    panel->id = "alert_panel";
    box_->insertAt(0, panel);
}

void ConfirmDialog::buildButton(int number, double x) {
    const bool tick = number == 1;
    GroupPtr button = display_.newGroup(box_.get());
    button->id = tick ? "alert_yes" : "alert_no";
    button->x = x;
    button->y = buttonsTop() + kLayout.buttonSize / 2;
    const std::string& path = tick ? style_.yesPicture : style_.noPicture;
    const double size = kLayout.buttonSize;
    ImagePtr picture;
    if (!path.empty()) picture = display_.newImageRect(button.get(), path, size, size);
    if (!picture && tick) addTickBadge(display_, *button, size, style_.yes);
    if (!picture && !tick) addCrossBadge(display_, *button, size, style_.no);

    // The handlers belong to the button and never outlive it. They hold no pointer to the
    // dialog: answering may free it while they run.
    Group* self = button.get();
    Input& input = input_;
    // Only a finger that came down on the button may answer with its tap: the tap of a
    // finger that was lifted to open the dialog arrives after it and lands here too.
    auto touchedHere = std::make_shared<bool>(false);
    button->onTouch = [self, &input, touchedHere](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) {
            *touchedHere = true;
            // Held without counting as a drag, so that lifting the finger here still taps.
            input.setFocus(e.target, e.id, false);
        } else if (e.phase != TouchPhase::Moved) {
            input.setFocus(nullptr, e.id);
        }
        const bool held = e.phase == TouchPhase::Began ||
                          (e.phase == TouchPhase::Moved && self->contentBounds().contains({e.x, e.y}));
        self->xScale = self->yScale = held ? kLayout.pressedScale : 1;
        return true;
    };
    // A tap answers, not the lifted finger: the tap that follows a lift would otherwise
    // reach what lies beneath the dialog once it has gone.
    button->onTap = [answer = onAnswer_, number, touchedHere](const TapEvent&) {
        if (!*touchedHere) return true;
        *touchedHere = false;
        if (answer) answer(number);
        return true;
    };
}

}  // namespace eng
