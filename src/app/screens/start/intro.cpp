#include "app/screens/start/intro.h"

#include <cstdio>
#include <utility>

#include "app/screens/start/skip_tap.h"
#include "app/ui/image_helper.h"
#include "engine/engine.h"

namespace app {

namespace {

constexpr const char* LOGO_SOUND = "quillbeam_intro/audiologo.mp3";
constexpr const char* WINK_SOUND = "quillbeam_intro/augenzwinkern.mp3";
// Full-screen frames are one-off pictures: the cache must never collect all 124.
constexpr eng::LoadOptions kFrameLoad{.cache = false};

}  // namespace

std::string IntroScreen::framePath(int frame) {
    char path[32];
    std::snprintf(path, sizeof path, "quillbeam_intro/b%03d.png", frame);
    return path;
}

IntroScreen::IntroScreen(App& a) : AppScreen(a) {
    logoSound_ = app.engine.audio->loadSound(LOGO_SOUND);
    winkSound_ = app.engine.audio->loadSound(WINK_SOUND);
    // The placeholder waits outside the tree until create puts it into the view (which
    // the screen manager makes only after loading the module).
    shown_ = display().newImage(nullptr, framePath(1), kFrameLoad);
    if (shown_) display().stage().detach(shown_.get());
    firstStepTimer_ = after(kFirstStepMs, [this] { step(); });
    aheadTask_ = app.engine.scheduler.addIdleTask([this] { return decodeAhead(); }, guard());
}

void IntroScreen::create(const eng::Value&) {
    if (shown_ && !shown_->parent() && !shown_->removed()) view().insert(shown_);
    newSkipTap(app, view(), [this] { skip(); });
}

void IntroScreen::skip() {
    if (!app.state.playIntroAnimation) return;  // already on its way to the title
    app.state.playIntroAnimation = false;
    cancelTimers();
    dropAhead();
    fadeOutAndStop(app, {logoChannel_, winkChannel_});
    app.switchTo("select_game", "crossFade");
}

void IntroScreen::step() {
    if (!app.state.playIntroAnimation) return;
    ++counter_;
    if (counter_ > kFrameCount) {
        // The last step: no further step is scheduled, so only one switch is ever asked for.
        app.state.playIntroAnimation = false;
        dropAhead();
        app.switchTo("landing_page", "crossFade");
        return;
    }
    showFrame(counter_);
    nextStepTimer_ = after(kStepMs, [this] { step(); });
    if (counter_ == kLogoSoundStep) logoChannel_ = app.play(logoSound_);
    if (counter_ == kWinkSoundStep) winkChannel_ = app.play(winkSound_);
}

void IntroScreen::showFrame(int frame) {
    removeShownFrame();  // first: a frame decoded here is never held beside the one it follows
    // Above every screen, at full strength: the start-up cross-fade fades only the
    // placeholder, not the frames.
    if (aheadFrame_ == frame && ahead_) {
        shown_ = display().newImageOf(nullptr, framePath(frame), std::move(ahead_));
        dropAhead();
    } else {
        shown_ = display().newImage(nullptr, framePath(frame), kFrameLoad);
    }
    if (!shown_) return;
    const double cover = ImageHelper::getBackgroundScaleFactor(app.device, shown_.get());
    shown_->xScale = shown_->yScale = cover;
    shown_->x = app.centerX();
    shown_->y = app.centerY();
}

bool IntroScreen::decodeAhead() {
    const int next = counter_ + 1;
    if (!app.state.playIntroAnimation || next > kFrameCount || aheadFrame_ == next) return false;
    // Frame 1 is the placeholder's picture.
    ahead_ = next == 1 && shown_ ? shown_->texture : display().loadTexture(framePath(next), kFrameLoad);
    aheadFrame_ = next;  // also when unreadable: the step then tries it once more itself
    return true;
}

void IntroScreen::dropAhead() {
    ahead_.reset();
    aheadFrame_ = 0;
}

void IntroScreen::removeShownFrame() {
    if (shown_) shown_->removeSelf();
    shown_.reset();
}

void IntroScreen::cancelTimers() {
    app.engine.scheduler.cancel(firstStepTimer_);
    app.engine.scheduler.cancel(nextStepTimer_);
}

void IntroScreen::hide(eng::Phase phase) {
    if (phase != eng::Phase::Will) return;
    removeShownFrame();
    cancelTimers();
    dropAhead();
}

void IntroScreen::destroy() {
    // Frames live on the stage, not in the view: they would outlast the screen.
    removeShownFrame();
    cancelTimers();
    dropAhead();
    app.engine.scheduler.removeIdleTask(aheadTask_);
}

}  // namespace app
