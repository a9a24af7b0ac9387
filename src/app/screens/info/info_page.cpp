/*
 * Shows a page made of one tall picture in a vertical scroller, with a background and a home
 * button. makeInfoPage() finds the row for the screen's name in a fixed table and hands it to the
 * screen, and create() builds the three parts from it. A tap on the home button leads to the start
 * menu.
 */
#include "app/screens/info/info_page.h"

#include <vector>

#include "app/ui/image_helper.h"
#include "engine/engine.h"
#include "engine/widgets/scroll_view.h"

namespace app {
namespace {

constexpr const char* kBackgroundPath = "images/game_tidewisp/bg.jpg";
constexpr double kBackgroundSize = 1280;
constexpr const char* kHomeButton = "home_button";

// The imprint is the same picture in every language.
const std::vector<InfoPageRow> kPages = {
    {"impressum", "images/eltern/eltern_impressum_inhalt.png", 1190, "images/eltern/eltern_impressum_inhalt.png", 1190,
     0},
    {"datenschutz", "images/eltern/datenschutz.png", 3704, "images/eltern/datenschutz_en.png", 6802, 20},
};

}  // namespace

const InfoPageRow* infoPageRow(const std::string& screen) {
    for (const auto& p : kPages)
        if (p.screen == screen) return &p;
    return nullptr;
}

void InfoPageScreen::create(const eng::Value&) {
    buildBackground();
    buildContent();
    buildHomeButton();
}

void InfoPageScreen::hide(eng::Phase phase) {
    // Cancels the tweens of the whole engine, not just those of this page, so it must not run in
    // another phase.
    if (phase == eng::Phase::Will) app.engine.tweens.cancelAll();
}

void InfoPageScreen::buildBackground() {
    auto bg = display().newImageRect(&view(), kBackgroundPath, kBackgroundSize, kBackgroundSize);
    if (!bg) return;
    bg->xScale = bg->yScale = ImageHelper::getBackgroundScaleFactor(app.device, bg.get());
    bg->x = app.centerX();
    bg->y = app.centerY();
}

void InfoPageScreen::buildContent() {
    eng::ScrollViewOptions o;
    o.id = row_.screen + "_scroller";
    o.x = app.cWidth() / 2;
    o.y = app.cHeight() / 2;
    o.width = 0.75 * app.cWidth();
    o.height = app.cHeight();
    o.horizontalScrollDisabled = true;
    o.friction = 0.975;
    o.isBounceEnabled = true;
    o.hideScrollBar = false;
    o.backgroundColor = PARENTS_PAGE_SCROLL_VIEW_BG_COLOR;
    o.topPadding = row_.topPadding;
    o.bottomPadding = 0;
    auto scroller = eng::newScrollView(app.engine, &view(), o);

    const bool german = app.device.language == "de";
    // Picture and height are chosen by the same test because the files differ in height:
    // datenschutz is 3704 in German and 6802 in any other language.
    const std::string& path = german ? row_.germanPicture : row_.otherPicture;
    const double height = german ? row_.germanHeight : row_.otherHeight;
    auto picture = display().newImageRect(&scroller->content(), path, INFO_PICTURE_WIDTH, height);
    if (!picture) return;
    // Fits the picture to the width of the view. At a scale of 0.5 the 3704 picture is 1852 tall,
    // so its centre goes to 926.
    const double scale = o.width / INFO_PICTURE_WIDTH;
    picture->id = "info_picture";
    picture->xScale = picture->yScale = scale;
    picture->x = o.width / 2;         // centred across the view
    picture->y = height * scale / 2;  // its top edge at the top of the scrolled content
}

void InfoPageScreen::buildHomeButton() {
    auto home = display().newImageRect(&view(), HOME_BUTTON_PATH, HOME_BUTTON_WIDTH, HOME_BUTTON_HEIGHT);
    if (!home) return;
    home->id = kHomeButton;
    home->xScale = home->yScale = HOME_BUTTON_SCALE;
    // Positions name the centre, so half the scaled size is added to leave a margin of 10 at the
    // left and the top.
    home->x = 10 + HOME_BUTTON_WIDTH * HOME_BUTTON_SCALE / 2;
    home->y = 10 + HOME_BUTTON_HEIGHT * HOME_BUTTON_SCALE / 2;
    home->onTap = [this](const eng::TapEvent&) { return onHomeTap(); };
}

bool InfoPageScreen::onHomeTap() {
    app.playButtonAudio();
    // The start menu is still loaded behind the page; the page goes at once, so the menu
    // fades in over the stage background.
    app.switchTo("select_game", "crossFade", {}, 0);
    return true;
}

std::unique_ptr<eng::Screen> makeInfoPage(App& app, const std::string& screen) {
    const InfoPageRow* row = infoPageRow(screen);
    // A name outside the table gives no screen.
    if (!row) return nullptr;
    return std::make_unique<InfoPageScreen>(app, *row);
}

}  // namespace app
