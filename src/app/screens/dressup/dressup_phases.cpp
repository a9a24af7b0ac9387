// The taps of the toolbar, the OK button and the scene, and the switch between the
// phases: OK hands the dressed figure from the wardrobe to the staging part, replay hands
// it back.
#include "app/screens/dressup/dressup_screen.h"

#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kOk = "scene_button";
constexpr const char* kStartAgain = "start_again_button";

}  // namespace

void DressUpScreen::setWardrobeVisible(bool open) {
    if (!wardrobe_) return;
    // A screen opened from a photo builds its wardrobe when the child first goes dressing.
    if (open && !wardrobe_->panel())
        startWardrobe();
    else
        wardrobe_->slide(open);
    if (!open && wardrobe_->panel() && toolbar_) toolbar_->raise();
}

void DressUpScreen::setToolbarVisible(bool visible) {
    if (toolbar_) toolbar_->setVisible(visible);
}

bool DressUpScreen::onBackgroundTap() {
    if (wardrobe_ && !wardrobe_->isOpen() && toolbar_) toolbar_->toggle();
    return true;
}

bool DressUpScreen::onToolbarTap(const eng::TapEvent& e) {
    if (!e.target || leaving_) return true;
    const std::string id = e.target->id;  // a copy: the action may remove the button
    if (id == StagingToolbar::kPhoto) {
        staging_->pressCamera();  // the camera has its own sound
        return true;
    }
    if (id == StagingToolbar::kHome) {
        leaveToScenePicker();
    } else if (id == kOk) {
        const Phase before = phase_;
        if (okArmed_) finishFigure();
        if (phase_ != before) undoSteps_->finished();
    } else if (id == StagingToolbar::kReplay) {
        const Phase before = phase_;
        reopenWardrobe();
        if (phase_ != before) undoSteps_->replayed();
    } else if (id == UndoButtons::kId) {
        if (history_.empty() || (phase_ != Phase::Dressing && phase_ != Phase::Staging)) return true;
        undo();
    } else if (id == kStartAgain) {
        startAgain();
    } else if (id == StagingToolbar::kFriends || id == StagingToolbar::kChest) {
        toolbar_->showStickerPair(id == StagingToolbar::kFriends);
        staging_->openShelf(id);
    }
    app.playButtonAudio();
    return true;
}

void DressUpScreen::finishFigure() {
    if (!built_ || !scene_.figureFrame || !staging_) return;
    // Only from the dressing phase: while a return is on its way the frame is hidden and
    // the old snapshot still lies on the scene.
    if (phase_ != Phase::Dressing) return;
    okArmed_ = false;
    if (!staging_->takeSnapshot(wardrobe_->wornItems(), layout_.heightFraction * app.cHeight())) {
        okArmed_ = true;  // nothing to stage: the dressing goes on
        return;
    }
    phase_ = Phase::Finishing;
    scene_.figureFrame->visible = false;
    setWardrobeVisible(false);
    staging_->flySnapshotIn([this] {
        if (phase_ != Phase::Finishing) return;
        phase_ = Phase::Staging;
        setToolbarVisible(true);
    });
}

void DressUpScreen::reopenWardrobe() {
    if (!staging_) return;
    // Replay counts once: a second tap while the snapshot flies home does nothing.
    if ((phase_ != Phase::Finishing && phase_ != Phase::Staging) || !staging_->snapshot()) return;
    staging_->stopSnapshot();
    phase_ = Phase::Returning;
    okArmed_ = true;
    setWardrobeVisible(true);
    staging_->flySnapshotHome([this] { endReturn(); });
}

void DressUpScreen::endReturn() {
    setToolbarVisible(false);
    staging_->dropSnapshot();
    if (scene_.figureFrame) scene_.figureFrame->visible = true;
    wardrobe_->showWorn();
    phase_ = Phase::Dressing;
}

}  // namespace app
