/*
 * Runs a world's home screen: a day and a night background, pulsing figures that lead to their
 * selection screens, and a row of small buttons. Creation lays everything out from one scale
 * measured on the day picture, so the backgrounds come first. Showing starts a per-frame check of
 * the hour, then the pulses and the music; hiding stops the check, the tweens and the pair timer.
 * Figures and row buttons share one tap handler, which goes by the id of the node tapped.
 */
#include "app/screens/world_home.h"

#include "app/family/cubbies.h"
#include "app/family/cubby_choice.h"
#include "app/ui/buttons.h"
#include "app/ui/image_helper.h"
#include "app/ui/tween_props.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr const char* kFolder = "images/tidewisp_home/";
constexpr const char* kDayPath = "images/tidewisp_home/bg_tag.jpg";
constexpr const char* kNightPath = "images/tidewisp_home/bg_nacht.jpg";
constexpr double kBackgroundWidth = 1536, kBackgroundHeight = 899;
constexpr int kNightFromHour = 17;
constexpr double kDayNightDelayMs = 200, kDayNightFadeMs = 750;
constexpr double kAlternationMs = 300000, kSwapMs = 750;
constexpr double kKindScaleK = 0.7;
// Leaves the middle 68 % of the width and of the height to touch.
constexpr double kKindHitInset = 0.16;  // of a figure's width and height, on each side
constexpr double kPulseGrowth = 1.25, kPulseGrowMs = 750, kPulseShrinkMs = 1000;

constexpr const char* kBack = "back_button";
constexpr const char* kAudio = "audio";
constexpr const char* kGallery = "gallery";

/// Where a kind image's centre lies on one axis: against the start (size/2 + offset·k),
/// from the content centre (centre + offset·k), against the end (extent − size/2 +
/// offset·k), or at the centre of the pair's A image.
enum class Anchor { Start, Centre, End, AsPartner };
// A B row must come after its A row with no other A between, as only the latest A is remembered.
// The einhorn B has anchors of its own: the two pictures differ in height (364 and 392), and
// Anchor::End puts both lower edges 80·k above the bottom, where a shared centre would not.
enum class Pair { None, A, B };

// Width and height are the picture's size before scaling; kx and ky are multiplied by k_, not by
// the figures' smaller rest_.
struct KindRow {
    const char* file;
    double width, height;
    const char* id;
    double startAlpha;
    double firstDelayMs;  // milliseconds: the pulses start practically together
    Anchor ax;
    double kx;
    Anchor ay;
    double ky;
    Pair pair;
};

// In drawing order.
constexpr KindRow kKindRows[] = {
    {"elfen_s3_06.png", 364, 368, "meerjungfrauen", 1, 0, Anchor::End, -200, Anchor::Centre, -150, Pair::A},
    {"elfen_s3_07.png", 364, 367, "meerjungfrauen", 0, 0, Anchor::AsPartner, 0, Anchor::AsPartner, 0, Pair::B},
    {"elfen_s3_05.png", 356, 396, "elfen", 1, 1, Anchor::Start, 140, Anchor::Centre, -80, Pair::A},
    {"elfen_s3_01.png", 359, 378, "elfen", 0, 1, Anchor::AsPartner, 0, Anchor::AsPartner, 0, Pair::B},
    {"elfen_s3_03.png", 431, 364, "einhorn", 1, 1.5, Anchor::Centre, -250, Anchor::End, -80, Pair::A},
    {"elfen_s3_04.png", 470, 392, "einhorn", 0, 1.5, Anchor::Centre, -250, Anchor::End, -80, Pair::B},
    {"elfen_s3_02.png", 363, 436, "hippo", 1, 2, Anchor::Centre, 200, Anchor::End, -70, Pair::None},
};

struct KindTarget {
    const char* id;
    const char* screen;
};
// The ids must match those in kKindRows. Both pictures of a pair carry the same id, so either one
// leads to the same screen.
constexpr KindTarget kKindTargets[] = {
    {"meerjungfrauen", "select_meerjungfrau"},
    {"elfen", "select_elfe"},
    {"einhorn", "select_einhorn"},
    {"hippo", "select_hippo"},
};

// `size` is the shown size. With k = 1 the first figure is 364 · 0.7 = 254.8 wide; on a content
// width of 1000, Anchor::End with offset -200 gives 1000 - 127.4 - 200 = 672.6. AsPartner rows are
// placed by the caller and do not come here.
double place(Anchor a, double size, double extent, double k, double offset) {
    switch (a) {
        case Anchor::Start: return size / 2 + offset * k;
        case Anchor::End: return extent - size / 2 + offset * k;
        default: return extent / 2 + offset * k;
    }
}

}  // namespace

WorldHomeScreen::WorldHomeScreen(App& a) : AppScreen(a) { app.engine.display.background = {0, 0, 0, 1}; }

void WorldHomeScreen::create(const eng::Value&) {
    day_ = buildBackground(kDayPath, "bg_tag");
    night_ = buildBackground(kNightPath, "bg_nacht");
    // The day picture's cover scale, measured before it was scaled.
    const double cover = day_ ? day_->xScale : 1;
    // Has to be set before the figures are built: their sizes, offsets and pulse all derive from
    // k_ and rest_. Without a day picture the cover scale counts as 1.
    k_ = cover * app.device.iphoneXScale;
    rest_ = kKindScaleK * k_;
    buildKindImages();
    buildButtons();
    // The time counts from create, not from show.
    alternation_ = after(
        kAlternationMs, [this] { alternatePairs(); }, 0);
}

eng::ImagePtr WorldHomeScreen::buildBackground(const char* path, const char* id) {
    auto bg = display().newImageRect(&view(), path, kBackgroundWidth, kBackgroundHeight);
    if (!bg) return nullptr;
    bg->id = id;
    bg->xScale = bg->yScale = ImageHelper::getBackgroundScaleFactor(app.device, bg.get());
    bg->x = app.centerX();
    bg->y = app.centerY();
    // Clear as well as hidden: the alpha is where the first fade-in starts, the flag tells
    // updateDayNight that it has not begun.
    bg->alpha = 0;
    bg->visible = false;  // updateDayNight shows the one the hour wants
    return bg;
}

void WorldHomeScreen::buildKindImages() {
    eng::Point partner;
    eng::ImagePtr partnerImage;
    for (const KindRow& r : kKindRows) {
        const double w = r.width * rest_, h = r.height * rest_;
        // Worked out before the picture is loaded, so a B figure finds its place even when its A
        // picture is missing.
        eng::Point centre = r.ax == Anchor::AsPartner ? partner
                                                      : eng::Point{place(r.ax, w, app.cWidth(), k_, r.kx),
                                                                   place(r.ay, h, app.cHeight(), k_, r.ky)};
        auto image = display().newImageRect(&view(), std::string(kFolder) + r.file, r.width, r.height);
        if (r.pair == Pair::A) {
            partner = centre;
            partnerImage = image;
        }
        // Entered even if one picture is null; alternatePairs passes over such a pair.
        if (r.pair == Pair::B) pairs_.emplace_back(partnerImage, image);
        if (!image) continue;
        image->id = r.id;
        image->xScale = image->yScale = rest_;
        image->x = centre.x;
        image->y = centre.y;
        image->alpha = r.startAlpha;
        image->onTap = [this](const eng::TapEvent& e) { return onHomeTap(e); };
        // The figures stand close and their pictures' empty corners overlap, the more so
        // as they pulse: each takes touches on its middle only, so no finger gets a
        // neighbour.
        const double insetX = kKindHitInset * w, insetY = kKindHitInset * h;
        // Taken from the shown size at rest: with k_ = 1 a 364-wide picture shows 254.8 wide,
        // gives up 40.8 on each side and keeps 173.3.
        image->hitMargins = {-insetX, -insetY, -insetX, -insetY};
        // Both pictures of a pair go in with equal delays, so the unseen one pulses in step and a
        // swap shows no jump in size.
        kinds_.push_back({image, r.firstDelayMs});
    }
}

eng::ImagePtr WorldHomeScreen::buildButton(const char* path, double size, double scale, double x, const char* id) {
    auto button = newSquareButton(display(), &view(), path, id, x, CORNER_BUTTON_CENTRE, size, scale);
    if (!button) return nullptr;
    button->onTap = [this](const eng::TapEvent& e) { return onHomeTap(e); };
    return button;
}

void WorldHomeScreen::buildButtons() {
    // One row of 40-unit buttons, 10 units from the top and left edges and apart.
    buildButton("images/back_button.png", 160, BUTTON_SCALE_160, 30, kBack);
    // Two pictures in one place with one id: just one is visible at a time, and a tap on either
    // toggles the music.
    musicOn_ = buildButton("images/sound_button_aktiv_160.png", 160, BUTTON_SCALE_160, 80, kAudio);
    musicOff_ = buildButton("images/sound_button_inaktiv_160.png", 160, BUTTON_SCALE_160, 80, kAudio);
    const bool enabled = app.music.bgMusicElfenEnabled;
    if (musicOn_) musicOn_->visible = enabled;
    if (musicOff_) musicOff_->visible = !enabled;
    // Twice the picture size at half the scale, so it shows as large as its neighbours.
    buildButton("images/gallerie.png", 320, BUTTON_SCALE_160 / 2, 130, kGallery);
    // With cubbies on, the child's symbol in the other corner leads back to choosing.
    newChosenCubby(app, &view(), app.cWidth() - CORNER_BUTTON_CENTRE, CORNER_BUTTON_CENTRE, guard(), [this] {
        // Forgotten before the switch, because the start menu offers the symbols only while none
        // is chosen.
        app.cubbies->forget();
        app.stopBackgroundMusicElfen();
        app.switchTo("select_game", "slideDown", {}, PAGE_TRANSITION_TIME + 100);
    });
}

void WorldHomeScreen::show(eng::Phase phase) {
    if (phase == eng::Phase::Will) {
        // Starts in the Will phase, so the background that fits the hour can fade in while the
        // screen is still arriving; pulses and music wait for the next phase.
        dayNight_ = app.engine.scheduler.addFrameListener([this] { updateDayNight(); }, guard());
        return;
    }
    for (const KindImage& k : kinds_) startPulse(k.image, k.firstDelayMs);
    if (app.music.bgMusicElfenEnabled) app.startBackgroundMusicElfen();
}

void WorldHomeScreen::hide(eng::Phase phase) {
    if (phase != eng::Phase::Will) return;
    // Left running, the listener could start a new cross-fade after the tweens below are
    // cancelled.
    if (dayNight_) app.engine.scheduler.removeFrameListener(*dayNight_);
    dayNight_.reset();
    app.engine.tweens.cancelAll();
    if (alternation_) app.engine.scheduler.cancel(*alternation_);
    alternation_.reset();
}

// Runs on each frame. Hours from 17 up count as night, so after midnight the day picture is wanted
// again. If the wanted picture is missing, the other stays as it is.
void WorldHomeScreen::updateDayNight() {
    const bool night = app.engine.wallClock.now().hour >= kNightFromHour;
    const eng::ImagePtr& wanted = night ? night_ : day_;
    const eng::ImagePtr& other = night ? day_ : night_;
    // Acts only when the wanted picture is hidden: one cross-fade per change of hour.
    if (wanted && !wanted->visible) crossFade(wanted, other);
}

void WorldHomeScreen::crossFade(const eng::ImagePtr& in, const eng::ImagePtr& out) {
    // Set at once, not when the fade ends: updateDayNight would otherwise start another fade on
    // every frame of the 950 ms (200 delay + 750 fade). The outgoing picture is hidden only at the
    // end, which makes it ready for the next change.
    in->visible = true;
    app.engine.tweens.to(in, alphaTo(1, kDayNightFadeMs, kDayNightDelayMs));
    if (!out) return;
    std::weak_ptr<eng::Image> faded = out;
    app.engine.tweens.to(out, alphaTo(0, kDayNightFadeMs, kDayNightDelayMs, eng::Easing::Linear, [faded] {
                             if (auto o = faded.lock()) o->visible = false;
                         }));
}

// Grows, shrinks, then calls itself without delay, one round taking 1750 ms. With k_ = 1 the scale
// goes from 0.7 to 0.875 and back. The shrink aims at rest_ rather than at a remembered scale, so
// rounding cannot add up over many rounds.
void WorldHomeScreen::startPulse(const eng::ImagePtr& image, double delayMs) {
    if (!image || app.calm) return;  // calm mode: the figures stand still
    const double target = image->xScale * kPulseGrowth;
    std::weak_ptr<eng::Image> weak = image;
    // The guard is tested before any member is used, as the callback may outlive the screen; the
    // weak pointer keeps it from holding the image alive.
    auto shrink = [this, weak, alive = guard()] {
        auto img = weak.lock();
        if (!img || alive.expired()) return;
        app.engine.tweens.to(img, scaleTo(rest_, kPulseShrinkMs, 0, eng::Easing::InQuad, [this, weak, alive] {
                                 if (!alive.expired()) startPulse(weak.lock(), 0);
                             }));
    };
    app.engine.tweens.to(image, scaleTo(target, kPulseGrowMs, delayMs, eng::Easing::OutQuad, shrink));
}

void WorldHomeScreen::alternatePairs() {
    for (auto& [a, b] : pairs_) {
        if (!a || !b) continue;
        // A's alpha is the only record of whose turn it is. On the first run A stands at 1, so it
        // fades out and B fades in. A swap takes 750 ms and has long settled when the five minutes
        // are up again.
        const bool showA = a->alpha < 1;
        app.engine.tweens.to(a, alphaTo(showA ? 1 : 0, kSwapMs));
        app.engine.tweens.to(b, alphaTo(showA ? 0 : 1, kSwapMs));
    }
}

void WorldHomeScreen::toggleMusic() {
    const bool turnOff = musicOn_ && musicOn_->visible;
    if (musicOn_) musicOn_->visible = !turnOff;
    if (musicOff_) musicOff_->visible = turnOff;
    // Kept in the app, not in the screen: buildButtons and show read it when the world is next
    // opened.
    app.music.bgMusicElfenEnabled = !turnOff;
    if (turnOff)
        app.stopBackgroundMusicElfen();
    else
        app.startBackgroundMusicElfen();
}

bool WorldHomeScreen::onHomeTap(const eng::TapEvent& e) {
    const std::string id = e.target ? e.target->id : "";
    if (id == kBack) {
        // Of the ways out handled here, only this one stops the music; the gallery and the figures
        // leave it as it is.
        app.stopBackgroundMusicElfen();
        app.switchTo("select_game", "slideDown", {}, PAGE_TRANSITION_TIME + 100);
    } else if (id == kAudio) {
        toggleMusic();
    } else if (id == kGallery) {
        app.state.selectedGalleryGame = "meer";
        app.switchTo("gallery", "slideLeft");
    } else {
        for (const KindTarget& t : kKindTargets)
            if (id == t.id) app.switchTo(t.screen, "slideLeft");
    }
    // Reached from every branch, so an id that matches nothing still clicks.
    app.playButtonAudio(1.0);
    return true;
}

}  // namespace app
