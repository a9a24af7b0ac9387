/*
 * Builds the toolbar's row of buttons inside one group and fades that group in and out. build()
 * makes the buttons through newButton(), which passes their taps to the one handler given at
 * construction. Friends and chest are two pictures each at the same spot, and showStickerPair()
 * picks which of the two is visible. setVisible() changes the group alone, so the buttons keep
 * their own visible flags through a fade.
 */
#include "app/screens/dressup/staging/toolbar.h"

#include <utility>

#include "app/ui/buttons.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr double kButtonSize = BUTTON_SIZE_160;
constexpr double kEdge = BUTTON_EDGE_MARGIN;
constexpr double kFadeMs = 400;

}  // namespace

StagingToolbar::StagingToolbar(App& app, std::function<bool(const eng::TapEvent&)> onTap)
    : app_(app), onTap_(std::move(onTap)), group_(std::make_shared<eng::Group>()) {
    group_->visible = false;
}

// Gives null when newButton160() does; the member then stays null, which showStickerPair() allows
// for. The tap handler captures `this`, so the toolbar must outlive its buttons' taps.
eng::ImagePtr StagingToolbar::newButton(const char* id, const char* picture, double x, bool shown) {
    auto b = newButton160(app_.engine.display, group_.get(), picture, id, x, CORNER_BUTTON_CENTRE);
    if (!b) return nullptr;
    b->visible = shown;
    b->onTap = [this](const eng::TapEvent& e) { return onTap_(e); };
    // A press on a button is not a touch of the snapshot or a sticker beneath it.
    b->onTouch = [](const eng::TouchEvent&) { return true; };
    return b;
}

void StagingToolbar::build() {
    const double w = kButtonSize, cx = app_.centerX();
    const double homeX = w / 2 + kEdge;
    home_ = newButton(kHome, "images/back_button.png", homeX, true);
    replay_ = newButton(kReplay, "images/replay_button_160.png", homeX + w / 2 + w / 2 + kEdge, true);
    friendsOff_ = newButton(kFriends, "images/model_button_freundinnen_off.png", cx - w / 2 - kEdge, true);
    friendsOn_ = newButton(kFriends, "images/model_button_freundinnen.png", cx - w / 2 - kEdge, false);
    chestOff_ = newButton(kChest, "images/button_schatztruhe_lila_off.png", cx + w / 2 + kEdge, true);
    chestOn_ = newButton(kChest, "images/button_schatztruhe_lila_on.png", cx + w / 2 + kEdge, false);
    photo_ = newButton(kPhoto, "images/camera_button.png", app_.cWidth() - w / 2 - kEdge, true);
}

// Showing sets the visible flag before the fade, or the fade in could not be seen; hiding clears
// it when the fade is done. Until then toggle() still reads the toolbar as shown.
void StagingToolbar::setVisible(bool visible) {
    // One fade at a time: a new one starts from its own opening value.
    app_.engine.tweens.cancel(fade_);
    eng::TweenProps fade;
    fade.time = kFadeMs;
    if (visible) {
        group_->alpha = 0;
        group_->visible = true;
        fade.alpha = 1;
        fade.easing = eng::Easing::InQuad;
    } else {
        group_->alpha = 1;
        fade.alpha = 0;
        fade.easing = eng::Easing::OutQuad;
        fade.onComplete = [group = std::weak_ptr<eng::Group>(group_)] {
            if (auto g = group.lock()) g->visible = false;
        };
    }
    fade_ = app_.engine.tweens.to(group_, std::move(fade));
}

void StagingToolbar::showStickerPair(bool friendsOn) {
    // The table points at the members, so no shared pointer is copied.
    const std::pair<const eng::ImagePtr*, bool> shown[] = {
        {&friendsOn_, friendsOn}, {&friendsOff_, !friendsOn}, {&chestOn_, !friendsOn}, {&chestOff_, friendsOn}};
    for (const auto& [button, visible] : shown)
        if (*button) (*button)->visible = visible;
}

}  // namespace app
