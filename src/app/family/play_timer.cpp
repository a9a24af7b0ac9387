#include "app/family/play_timer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/app.h"
#include "app/screens/parents/parental_gate.h"
#include "app/ui/buttons.h"
#include "app/ui/image_helper.h"

namespace app {
namespace {

constexpr const char* kSleepPicture = "images/family/sleep_night.jpg";
constexpr double kSleepPictureW = 1536, kSleepPictureH = 899;
constexpr const char* kSunPath = "images/family/sunset_sun.png";
constexpr double kSunPictureSize = 64, kSunSize = 60;
constexpr const char* kGateButtonPath = "images/eltern/button/button_eltern_lila_off.png";
constexpr double kGateButtonPictureSize = 225, kGateButtonSize = 34;

// The screens of grown-ups: no play is counted there.
constexpr const char* kGrownUpScreens[] = {"parental_gate", "parents_corner", "impressum", "datenschutz"};

constexpr double kMaxFrameMs = 1000;  // a stall or a pause is no play
constexpr double kSaveEveryMs = 5000;
// Falling asleep: the light dims and the music fades, then the picture comes.
constexpr double kDimMs = 2500, kPictureDelayMs = 2000, kPictureMs = 2000, kRestartPictureMs = 800;
constexpr double kVeilAlpha = 0.7;
constexpr eng::Color kVeil{0.07, 0.06, 0.2, 1};
// The setting sun: it sinks this far over the last minute as the light turns warm.
constexpr double kSunSinkUnits = 46, kSunFadeInMs = 3000, kGlowAlpha = 0.16;
constexpr eng::Color kGlow{1, 0.62, 0.4, 1};

double ease(double t) { return t * t * (3 - 2 * t); }
double progress(double sinceMs, double nowMs, double lengthMs) {
    return std::clamp((nowMs - sinceMs) / lengthMs, 0.0, 1.0);
}

}  // namespace

PlayTimer::PlayTimer(App& app) : app_(app) {
    const eng::LocalTime now = app_.engine.wallClock.now();
    if (auto stored = app_.database->loadPlayTimer()) settings_ = *stored;
    if (auto stored = app_.database->loadPlayTimerState())
        state_ = PlayRules::afterBreak(*stored, settings_, now);
    else
        state_ = PlayRules::freshCount(now);
    lastMs_ = app_.engine.clock.now();
    app_.engine.scheduler.addFrameListener([this] { frame(); }, life_);
    if (state_.asleep) fallAsleep(false);
}

PlayTimer::~PlayTimer() {
    gate_.reset();
    for (auto* g : {&sunset_, &sleep_})
        if (*g) (*g)->removeSelf();
}

void PlayTimer::setSettings(const PlayRules::Settings& s) {
    settings_ = s;
    app_.database->savePlayTimer(s);
    state_ = PlayRules::freshCount(app_.engine.wallClock.now());
    sleepDue_ = false;
    hideSunset();
    save();
}

double PlayTimer::leftMs() const {
    if (state_.asleep || settings_.minutes <= 0) return 0;
    return std::max(0.0, PlayRules::limitMs(settings_) - state_.playedMs);
}

bool PlayTimer::counting() const {
    if (settings_.minutes <= 0 || state_.asleep || app_.state.suspended) return false;
    const std::string screen = app_.engine.screens.current();
    return std::none_of(std::begin(kGrownUpScreens), std::end(kGrownUpScreens),
                        [&](const char* s) { return screen == s; });
}

void PlayTimer::frame() {
    const double nowMs = app_.engine.clock.now();
    const double delta = std::max(0.0, nowMs - lastMs_);
    lastMs_ = nowMs;
    // Kept up to date while the timer is on, so that a restart knows how long the app was
    // away (a break as long as the rest ends a turn).
    if (settings_.minutes > 0 || state_.asleep) unsavedMs_ += delta;
    if (state_.asleep)
        countRest(delta);
    else if (counting())
        countPlay(std::min(delta, kMaxFrameMs));
    if (unsavedMs_ >= kSaveEveryMs) save();
    animate();
}

void PlayTimer::countPlay(double deltaMs) {
    const eng::LocalTime now = app_.engine.wallClock.now();
    // A later day begins a day's count afresh; an earlier one (a clock set back) does not.
    if (!settings_.perTurn && PlayRules::dayOf(now) > state_.day) {
        state_ = PlayRules::freshCount(now);
        hideSunset();
        save();
    }
    if (!sleepDue_) state_.playedMs += deltaMs;
    const double left = leftMs();
    if (left <= PlayRules::WARNING_MS && !sunset_) showSunset();
    if (left <= 0) sleepDue_ = true;
    // The gesture in hand finishes first: the world sleeps once every finger is up.
    if (sleepDue_ && app_.engine.input.activeTouches() == 0) fallAsleep(true);
}

void PlayTimer::countRest(double deltaMs) {
    state_.restLeftMs -= deltaMs;
    if (state_.restLeftMs <= 0) wake();
}

void PlayTimer::save() {
    unsavedMs_ = 0;
    state_.checkedAt = app_.engine.wallClock.epochSeconds();
    app_.database->savePlayTimerState(state_);
}

void PlayTimer::fallAsleep(bool gently) {
    sleepDue_ = false;
    hideSunset();
    if (!state_.asleep) {
        state_.asleep = true;
        state_.restLeftMs = PlayRules::restMs(settings_, app_.engine.wallClock.now());
        save();
    }
    app_.log("play timer: asleep");
    const double nowMs = app_.engine.clock.now();
    // Started at once when the app starts asleep: the picture comes without the dimming.
    asleepSince_ = gently ? nowMs : nowMs - kDimMs - kPictureDelayMs - kPictureMs + kRestartPictureMs;
    musicWasPlaying_ = app_.music.bgMusicElfenIsPlaying;
    if (!gently) app_.stopBackgroundMusicElfen();

    auto& display = app_.display();
    sleep_ = display.newGroup(nullptr);
    sleep_->id = "sleep_overlay";
    veil_ = display.newRect(sleep_.get(), app_.centerX(), app_.centerY(), app_.actualCWidth() + 2,
                            app_.actualCHeight() + 2);
    veil_->id = "sleep_veil";
    veil_->fill = kVeil;
    veil_->alpha = 0;
    // Play stops: no tap or touch reaches the world beneath.
    veil_->onTap = [](const eng::TapEvent&) { return true; };
    veil_->onTouch = [](const eng::TouchEvent&) { return true; };
    picture_ = display.newImageRect(sleep_.get(), kSleepPicture, kSleepPictureW, kSleepPictureH);
    if (picture_) {
        picture_->id = "sleep_picture";
        picture_->xScale = picture_->yScale = ImageHelper::getBackgroundScaleFactor(app_.device, picture_.get());
        picture_->x = app_.centerX();
        picture_->y = app_.centerY();
        picture_->alpha = 0;
    }
    // The grown-ups' way out: small, in the corner, and behind the parental gate.
    auto button = newSquareButton(display, sleep_.get(), kGateButtonPath, "sleep_gate_button",
                                  app_.cWidth() - kGateButtonSize / 2 - BUTTON_EDGE_MARGIN,
                                  kGateButtonSize / 2 + BUTTON_EDGE_MARGIN, kGateButtonPictureSize,
                                  kGateButtonSize / kGateButtonPictureSize);
    if (button)
        button->onTap = [this, alive = std::weak_ptr<const int>(life_)](const eng::TapEvent&) {
            if (!alive.expired()) openGate();
            return true;
        };
    animate();
}

void PlayTimer::wake() {
    app_.log("play timer: awake");
    state_ = PlayRules::freshCount(app_.engine.wallClock.now());
    save();
    closeGate();
    if (sleep_) sleep_->removeSelf();
    sleep_.reset();
    veil_.reset();
    picture_.reset();
    asleepSince_ = -1;
    if (musicWasPlaying_ && app_.music.bgMusicElfenEnabled) app_.startBackgroundMusicElfen();
    musicWasPlaying_ = false;
}

void PlayTimer::showSunset() {
    auto& display = app_.display();
    sunset_ = display.newGroup(nullptr);
    sunset_->id = "sunset_sign";
    // Neither of them takes a tap: play goes on under the evening light.
    glow_ = display.newRect(sunset_.get(), app_.centerX(), app_.centerY(), app_.actualCWidth() + 2,
                            app_.actualCHeight() + 2);
    glow_->fill = kGlow;
    glow_->alpha = 0;
    sun_ = display.newImageRect(sunset_.get(), kSunPath, kSunPictureSize, kSunPictureSize);
    if (sun_) {
        sun_->id = "sunset_sun";
        sun_->xScale = sun_->yScale = kSunSize / kSunPictureSize;
        sun_->x = app_.cWidth() - kSunSize * 1.6;
        sun_->alpha = 0;
    }
    // Counted from where the minute stands, so a warning that starts late is further on.
    sunsetSince_ = app_.engine.clock.now() - std::max(0.0, PlayRules::WARNING_MS - leftMs());
    animate();
}

void PlayTimer::hideSunset() {
    if (sunset_) sunset_->removeSelf();
    sunset_.reset();
    sun_.reset();
    glow_.reset();
    sunsetSince_ = -1;
}

void PlayTimer::animate() {
    const double nowMs = app_.engine.clock.now();
    if (sunset_) {
        sunset_->toFront();
        const double t = progress(sunsetSince_, nowMs, PlayRules::WARNING_MS);
        if (glow_) glow_->alpha = kGlowAlpha * ease(t);
        if (sun_) {
            sun_->alpha = progress(sunsetSince_, nowMs, kSunFadeInMs);
            sun_->y = kSunSize * 0.8 + kSunSinkUnits * ease(t);
        }
    }
    if (sleep_) {
        sleep_->toFront();
        const double dim = progress(asleepSince_, nowMs, kDimMs);
        if (veil_) veil_->alpha = kVeilAlpha * ease(dim);
        if (picture_) picture_->alpha = ease(progress(asleepSince_ + kPictureDelayMs, nowMs, kPictureMs));
        // The music fades with the light and stops when it is dark.
        if (app_.music.bgMusicElfenIsPlaying && app_.music.bgMusicChannelElfen > 0) {
            const int channel = app_.music.bgMusicChannelElfen;
            if (dim < 1) {
                app_.engine.audio->setVolume(channel, 1 - dim);
            } else {
                app_.stopBackgroundMusicElfen();
                app_.engine.audio->setVolume(channel, 1);  // the channel's next sound at full volume
            }
        }
    }
}

void PlayTimer::openGate() {
    if (gate_ || !sleep_) return;
    gateRoot_ = app_.display().newGroup(sleep_.get());
    gateRoot_->id = "sleep_gate";
    gate_ = std::make_unique<ParentalGate>(app_, *gateRoot_, life_,
                                           ParentalGate::Handlers{[this] {
                                                                      // After the gate's own event: the gate goes with the sleep.
                                                                      app_.engine.scheduler.performWithDelay(
                                                                          0, [this] { wake(); }, 1, life_);
                                                                  },
                                                                  [this] {
                                                                      app_.engine.scheduler.performWithDelay(
                                                                          0, [this] { closeGate(); }, 1, life_);
                                                                  }});
}

void PlayTimer::closeGate() {
    gate_.reset();
    if (gateRoot_) gateRoot_->removeSelf();
    gateRoot_.reset();
}

}  // namespace app
