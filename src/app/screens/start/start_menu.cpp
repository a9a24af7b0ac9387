#include "app/screens/start/start_menu.h"

#include <algorithm>

#include "app/family/cubbies.h"
#include "app/family/cubby_choice.h"
#include "app/ui/buttons.h"
#include "app/ui/image_helper.h"
#include "app/ui/sparkle.h"
#include "app/ui/tween_props.h"
#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"

namespace app {
namespace {

constexpr const char* kBackgroundPath = "images/game_tidewisp/scenes/scene13.jpg";
constexpr double kBackgroundWidth = 1536, kBackgroundHeight = 899;
constexpr const char* kGameButtonPath = "images/tidewisp_button_256.png";
constexpr double kGameButtonSize = 256, kGameButtonScaleC = 1.6, kGameButtonRotation = 10;
constexpr const char* kMenuButtonPath = "images/menu_button.png";
constexpr double kMenuButtonSize = 125;
constexpr const char* kPanelPath = "images/game_tidewisp/bg.jpg";
constexpr double kPanelWidthU = 600, kInfoButtonU = 225;
// Three tiles one above the other, 25 u apart, around the content centre.
constexpr double kTileStepU = 250;
constexpr double kTileMargin = 8;  // content units kept free above and below the column
constexpr double kSideMenuDelayMs = 150, kSlideMs = 400;
constexpr double kPulseGrowth = 1.1, kPulseGrowMs = 750, kPulseShrinkMs = 1000;
constexpr double kCalmAlpha = 0.8, kCalmHalfMs = 1500;

constexpr const char* kGameButton = "game_button";
constexpr const char* kMenuButton = "menu_button";
constexpr const char* kPanel = "menu_panel";
constexpr const char* kImpressumButton = "impressum_button";
constexpr const char* kDatenschutzButton = "datenschutz_button";
constexpr const char* kElternButton = "eltern_button";
constexpr const char* kMenusPackage = "menus";

/// An info page opened from the side menu, and its German voice-over.
struct InfoTarget {
    const char* button;
    const char* screen;
    eng::SoundPtr SharedSounds::*voiceOver;
};
constexpr InfoTarget kInfoTargets[] = {
    {kImpressumButton, "impressum", &SharedSounds::impressumAudio},
    {kDatenschutzButton, "datenschutz", &SharedSounds::datenschutzAudio},
};

/// The unit of the tiles: the screen's unit, smaller where the column of three would not
/// fit the visible height (the widest phones, whose background unit follows the width).
double tileUnit(double u, double visibleHeight) {
    const double column = 2 * kTileStepU + kInfoButtonU;
    return std::min(u, (visibleHeight - 2 * kTileMargin) / column);
}

}  // namespace

void StartMenuScreen::create(const eng::Value&) {
    auto bg = display().newImageRect(&view(), kBackgroundPath, kBackgroundWidth, kBackgroundHeight);
    c_ = ImageHelper::getBackgroundScaleFactor(app.device, bg.get());
    u_ = c_ * app.device.iphoneXScale;
    if (bg) {
        bg->xScale = bg->yScale = c_;
        bg->x = app.centerX();
        bg->y = app.centerY();
    }
    restScale_ = kGameButtonScaleC * c_;
    gameButton_ = display().newImageRect(&view(), kGameButtonPath, kGameButtonSize, kGameButtonSize);
    if (gameButton_) {
        gameButton_->id = kGameButton;
        gameButton_->xScale = gameButton_->yScale = restScale_;
        gameButton_->x = app.centerX();
        gameButton_->y = app.centerY();
        gameButton_->rotation = kGameButtonRotation;
        gameButton_->onTap = [this](const eng::TapEvent&) { return onMenuTap(kGameButton); };
    }
    menuRoot_ = display().newGroup(&view());
    menuRoot_->visible = false;
    buildCubbies();
}

void StartMenuScreen::buildCubbies() {
    for (const eng::NodePtr& n : {eng::NodePtr(cubbyPicker_), eng::NodePtr(chosenCubby_)})
        if (n) n->removeSelf();
    cubbyPicker_.reset();
    chosenCubby_.reset();
    const bool choosing = app.cubbies->on() && !app.cubbies->chosen();
    if (gameButton_) gameButton_->visible = !choosing;
    if (!app.cubbies->on()) return;
    if (choosing) {
        cubbyPicker_ = newCubbyPicker(app, &view(), guard(), [this](const std::string& symbol) {
            app.cubbies->choose(symbol);
            buildCubbies();
        });
    } else {
        chosenCubby_ = newChosenCubby(app, &view(), CORNER_BUTTON_CENTRE, CORNER_BUTTON_CENTRE, guard(), [this] {
            app.cubbies->forget();
            buildCubbies();
        });
    }
    menuRoot_->toFront();
}

void StartMenuScreen::show(eng::Phase phase) {
    if (phase != eng::Phase::Did) return;
    showTimer_ = after(kSideMenuDelayMs, [this] {
        showTimer_.reset();
        buildSideMenu();
        menuRoot_->visible = true;
        startPulse();
    });
}

void StartMenuScreen::hide(eng::Phase phase) {
    if (phase != eng::Phase::Will) return;
    // Stops the pulse and any sliding of the panel where they stand.
    app.engine.tweens.cancelAll();
    if (showTimer_) app.engine.scheduler.cancel(*showTimer_);
    showTimer_.reset();
    stopWaiting();
}

void StartMenuScreen::buildSideMenu() {
    if (sideMenuBuilt_) return;
    sideMenuBuilt_ = true;
    sideMenu_ = display().newGroup(menuRoot_.get());
    sideMenu_->id = "side_menu";
    const double margin = 10 / app.device.iphoneXScale;
    const double half = kMenuButtonSize * MENU_BUTTON_SCALE / 2;
    if (auto menu = display().newImageRect(sideMenu_.get(), kMenuButtonPath, kMenuButtonSize, kMenuButtonSize)) {
        menu->id = kMenuButton;
        menu->xScale = menu->yScale = MENU_BUTTON_SCALE;
        menu->x = app.cWidth() - half - margin;
        menu->y = half + margin;
        menu->onTap = [this](const eng::TapEvent&) { return onMenuTap(kMenuButton); };
    }
    // Stretched over the content height; its left edge lies 1 unit beyond the right edge.
    // Wider by the right letterbox strip, so that the open panel reaches the visible edge.
    const double strip = (app.actualCWidth() - app.cWidth()) / 2;
    const double width = kPanelWidthU * u_ + strip;
    if (auto panel = display().newImageRect(sideMenu_.get(), kPanelPath, width, app.cHeight())) {
        panel->id = kPanel;
        panel->x = app.cWidth() + width / 2 + 1;
        panelParts_.push_back(panel);
        panel->y = app.centerY();
        panel->onTap = [this](const eng::TapEvent&) { return onMenuTap(kPanel); };
    }
    // The tiles' words are drawn into their pictures: German ones on a German interface,
    // the English ones ("…_en.png") on any other.
    const std::string words = app.device.language.starts_with("de") ? "" : "_en";
    const std::string impressum = "images/eltern/button/button_impressum_lila",
                      datenschutz = "images/eltern/button/button_datensch_lila";
    buildInfoButton((impressum + "_off" + words + ".png").c_str(), (impressum + "_on" + words + ".png").c_str(),
                    app.centerY() - kTileStepU * tileUnit(u_, app.actualCHeight()), kImpressumButton);
    buildInfoButton((datenschutz + "_off" + words + ".png").c_str(), (datenschutz + "_on" + words + ".png").c_str(),
                    app.centerY(), kDatenschutzButton);
    // The way into the grown-ups' corner: a picture only, behind the parental gate.
    buildInfoButton("images/eltern/button/button_eltern_lila_off.png", "images/eltern/button/button_eltern_lila_on.png",
                    app.centerY() + kTileStepU * tileUnit(u_, app.actualCHeight()), kElternButton);
    for (const auto& part : panelParts_) part->visible = false;
    menuRoot_->toFront();
}

void StartMenuScreen::buildInfoButton(const char* normal, const char* pressed, double y, const char* id) {
    const double size = kInfoButtonU * tileUnit(u_, app.actualCHeight());
    auto button = eng::newButton(app.engine, sideMenu_.get(), normal, pressed, size, size);
    if (!button) return;
    button->id = id;
    button->x = app.cWidth() + kPanelWidthU * u_ / 2 + 1;
    button->y = y;
    button->onRelease = [this, id] { onMenuTap(id); };
    panelParts_.push_back(button);
}

void StartMenuScreen::startPulse() {
    if (!gameButton_) return;
    if (app.calm) {
        // Calm mode: the button breathes in light instead of in size.
        gentleFade(app.engine, gameButton_, kCalmAlpha, 1, kCalmHalfMs);
        return;
    }
    const double target = gameButton_->xScale * kPulseGrowth;
    auto shrink = [this, alive = guard()] {
        if (alive.expired()) return;
        app.engine.tweens.to(gameButton_, scaleTo(restScale_, kPulseShrinkMs, 0, eng::Easing::InQuad, [this, alive] {
                                 if (alive.expired()) return;
                                 pulseDelayMs_ = 0;
                                 startPulse();
                             }));
    };
    app.engine.tweens.to(gameButton_, scaleTo(target, kPulseGrowMs, pulseDelayMs_, eng::Easing::OutQuad, shrink));
}

void StartMenuScreen::toggleSideMenu() {
    if (!sideMenu_) return;
    // The flag alone decides: a tap mid-slide turns the panel back from where it is.
    app.engine.tweens.cancel(slide_);
    const double panelWidth = kPanelWidthU * u_;
    if (!menuOpen_) {
        for (const auto& part : panelParts_) part->visible = true;
        slide_ = app.engine.tweens.to(sideMenu_, xTo(-panelWidth, kSlideMs, 0, eng::Easing::InQuad));
        menuOpen_ = true;
        menuRoot_->toFront();
    } else {
        // +1, not 0: the menu button comes to rest one unit right of where it started.
        auto close = xTo(1, kSlideMs, 0, eng::Easing::OutQuad);
        close.onComplete = [this, alive = guard()] {
            if (alive.expired() || menuOpen_) return;
            for (const auto& part : panelParts_) part->visible = false;
        };
        slide_ = app.engine.tweens.to(sideMenu_, std::move(close));
        menuOpen_ = false;
    }
}

bool StartMenuScreen::onMenuTap(const std::string& id) {
    if (id == kMenuButton) {
        toggleSideMenu();
        app.playButtonAudio(1.0);
        return true;
    }
    if (id == kPanel) return true;  // the panel swallows its taps
    // A button already waiting opens its screen; another tap asks for no second one.
    if (!waitingFor_.empty()) return true;
    if (!app.engine.packs.ready(kMenusPackage)) {
        waitForMenus(id);
        app.playButtonAudio(1.0);
        return true;
    }
    goOn(id, true);
    return true;
}

void StartMenuScreen::goOn(const std::string& id, bool click) {
    if (id == kGameButton) {
        app.switchTo("home_game_tidewisp", "slideUp");
        if (click) app.playButtonAudio(1.0);
    }
    if (id == kElternButton) {
        // Like the info pages, the start menu stays loaded behind the gate.
        app.switchTo("parental_gate", "crossFade", {}, std::nullopt);
        if (click) app.playButtonAudio(1.0);
    }
    for (const InfoTarget& t : kInfoTargets) {
        if (id != t.button) continue;
        // The start menu stays loaded behind the page, with its state.
        app.switchTo(t.screen, "crossFade", {}, std::nullopt);
        if (app.device.language == "de") app.play(app.sounds.*t.voiceOver, 0.5);
        if (click) app.playButtonAudio(1.0);
    }
}

void StartMenuScreen::waitForMenus(const std::string& id) {
    // The child is about to leave the start: the menus come before the other packages.
    app.engine.packs.want(kMenusPackage);
    waitingFor_ = id;
    if (id == kGameButton) {
        if (gameButton_) waitRing_.emplace(display(), &view(), gameButton_->x, gameButton_->y, restScale_);
    } else if (const auto tile = std::find_if(panelParts_.begin(), panelParts_.end(),
                                              [&](const eng::NodePtr& part) { return part->id == id; });
               tile != panelParts_.end()) {
        // On a tile of the side menu: it slides and hides with the panel.
        waitRing_.emplace(display(), sideMenu_.get(), (*tile)->x, (*tile)->y, tileUnit(u_, app.actualCHeight()));
        panelParts_.push_back(waitRing_->group());
    }
    if (waitRing_) waitRing_->light(app.engine.packs.share(kMenusPackage));
    packageListener_ = app.engine.scheduler.addFrameListener([this] { followMenus(); }, guard());
}

void StartMenuScreen::followMenus() {
    const double share = app.engine.packs.share(kMenusPackage);
    if (share < 1) {
        if (waitRing_) waitRing_->light(share);
        return;
    }
    const std::string id = waitingFor_;
    stopWaiting();
    goOn(id, false);
}

void StartMenuScreen::stopWaiting() {
    if (packageListener_ != 0) app.engine.scheduler.removeFrameListener(packageListener_);
    packageListener_ = 0;
    if (waitRing_) {
        std::erase(panelParts_, waitRing_->group());
        waitRing_->remove();
        waitRing_.reset();
    }
    waitingFor_.clear();
}

}  // namespace app
