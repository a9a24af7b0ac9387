// The dress-up screen's toolbar, the slide of the wardrobe panel, the fades of the toolbar
// and the taps that switch between them.
#include <utility>

#include "app/screens/dressup/dressup_screen.h"
#include "app/utils/buttons.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr double kButtonSize = BUTTON_SIZE_160;
constexpr double kEdge = BUTTON_EDGE_MARGIN;
constexpr double kToolbarFadeMs = 400;
constexpr double kPanelInMs = 1000, kPanelOutMs = 750;
constexpr double kBackdropInMs = 1000, kBackdropOutMs = 500;
constexpr double kBackButtonFadeMs = 300;
constexpr double kPhotoDelayMs = 10;

constexpr const char* kHome = "home_button";
constexpr const char* kOk = "scene_button";
constexpr const char* kReplay = "open_menu_button";
constexpr const char* kFriends = "freundinnen_button";
constexpr const char* kChest = "additional_button";
constexpr const char* kPhoto = "photo_button";

}  // namespace

eng::ImagePtr DressUpScreen::newToolbarButton(const std::string& id, const std::string& picture, double x, bool shown) {
    auto b = newButton160(display(), buttonGroup_.get(), picture, id, x, CORNER_BUTTON_CENTRE);
    if (!b) return nullptr;
    b->visible = shown;
    b->onTap = [this](const eng::TapEvent& e) { return onToolbarTap(e); };
    // A press on a button is not a touch of the snapshot or a sticker beneath it.
    b->onTouch = [](const eng::TouchEvent&) { return true; };
    return b;
}

void DressUpScreen::buildToolbar() {
    const double w = kButtonSize, cx = app.centerX();
    const double homeX = w / 2 + kEdge;
    toolbar_.home = newToolbarButton(kHome, "images/back_button.png", homeX, true);
    toolbar_.replay = newToolbarButton(kReplay, "images/replay_button_160.png", homeX + w / 2 + w / 2 + kEdge, true);
    toolbar_.friendsOff =
        newToolbarButton(kFriends, "images/model_button_freundinnen_off.png", cx - w / 2 - kEdge, true);
    toolbar_.friendsOn = newToolbarButton(kFriends, "images/model_button_freundinnen.png", cx - w / 2 - kEdge, false);
    toolbar_.chestOff = newToolbarButton(kChest, "images/button_schatztruhe_lila_off.png", cx + w / 2 + kEdge, true);
    toolbar_.chestOn = newToolbarButton(kChest, "images/button_schatztruhe_lila_on.png", cx + w / 2 + kEdge, false);
    toolbar_.photo = newToolbarButton(kPhoto, "images/camera_button.png", app.cWidth() - w / 2 - kEdge, true);
}

void DressUpScreen::setToolbarVisible(bool visible) {
    if (!buttonGroup_) return;
    // One fade at a time: a new one starts from its own opening value.
    app.engine.tweens.cancel(toolbarFade_);
    eng::TweenProps fade;
    fade.time = kToolbarFadeMs;
    if (visible) {
        buttonGroup_->alpha = 0;
        buttonGroup_->visible = true;
        fade.alpha = 1;
        fade.easing = eng::Easing::InQuad;
    } else {
        buttonGroup_->alpha = 1;
        fade.alpha = 0;
        fade.easing = eng::Easing::OutQuad;
        fade.onComplete = [group = std::weak_ptr<eng::Group>(buttonGroup_)] {
            if (auto g = group.lock()) g->visible = false;
        };
    }
    toolbarFade_ = app.engine.tweens.to(buttonGroup_, std::move(fade));
}

void DressUpScreen::setWardrobeVisible(bool open) {
    isWardrobeOpen_ = open;
    if (!wardrobe_) return;
    auto& tweens = app.engine.tweens;
    const WardrobeGeometry& geo = wardrobe_->geometry();
    eng::TweenProps slide, backdrop, back;
    slide.easing = open ? eng::Easing::OutQuad : eng::Easing::InQuad;
    slide.x = open ? geo.openX : geo.restX;
    slide.time = open ? kPanelInMs : kPanelOutMs;
    backdrop.alpha = open ? 1 : 0;
    backdrop.time = open ? kBackdropInMs : kBackdropOutMs;
    back.alpha = open ? 1 : 0;
    back.time = kBackButtonFadeMs;
    if (open) {
        // The back button appears once the panel has arrived.
        slide.onComplete = [&tweens, button = std::weak_ptr<eng::Image>(wardrobe_->backButton()), back] {
            if (auto b = button.lock()) tweens.to(b, back);
        };
    } else if (wardrobe_->backButton()) {
        tweens.to(wardrobe_->backButton(), back);
    }
    tweens.to(wardrobe_->panelGroup(), std::move(slide));
    tweens.to(wardrobe_->backdrop(), std::move(backdrop));
    if (open) {
        // The scene is whitened and out of reach; the figure stands above it in full colour.
        wardrobeLayer_->toFront();
        if (figureFrame_) figureFrame_->toFront();
        if (hotspot_) hotspot_->toFront();
    } else if (buttonGroup_) {
        buttonGroup_->toFront();
    }
}

bool DressUpScreen::onBackgroundTap() {
    if (!isWardrobeOpen_ && buttonGroup_) setToolbarVisible(!buttonGroup_->visible);
    return true;
}

void DressUpScreen::showStickerPair(bool friendsOn) {
    const std::pair<const eng::ImagePtr*, bool> shown[] = {{&toolbar_.friendsOn, friendsOn},
                                                           {&toolbar_.friendsOff, !friendsOn},
                                                           {&toolbar_.chestOn, !friendsOn},
                                                           {&toolbar_.chestOff, friendsOn}};
    for (const auto& [button, visible] : shown)
        if (*button) (*button)->visible = visible;
}

void DressUpScreen::onPhotoTap() {
    track(after(kPhotoDelayMs, [this] { saveScreen(); }));
    app.play(app.sounds.cameraAudio);
}

bool DressUpScreen::onToolbarTap(const eng::TapEvent& e) {
    if (!e.target || leaving_) return true;
    const std::string id = e.target->id;  // a copy: the action may remove the button
    if (id == kPhoto) {
        onPhotoTap();  // the camera has its own sound
        return true;
    }
    if (id == kHome) {
        leaveToScenePicker();
    } else if (id == kOk) {
        if (okArmed_) finishFigure();
    } else if (id == kReplay) {
        reopenWardrobe();
    } else if (id == kFriends || id == kChest) {
        showStickerPair(id == kFriends);
        openStickerShelf(id);
    }
    app.playButtonAudio();
    return true;
}

}  // namespace app
