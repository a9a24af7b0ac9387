#include "app/screens/gallery/picture_view.h"

#include "app/keep/photo_record_moves.h"
#include "app/photos/photo_bin.h"
#include "app/photos/photo_files.h"
#include "app/screens/dressup/keep/keeper.h"
#include "app/screens/gallery/gallery_thumbnails.h"
#include "app/ui/buttons.h"
#include "app/ui/image_helper.h"

namespace app {
namespace {

constexpr const char* BACKGROUND = "images/game/select_scene_bg.jpg";
constexpr double BACKGROUND_WIDTH = 1280, BACKGROUND_HEIGHT = 1480;
constexpr const char* TRASH_BUTTON = "images/trash_160.png";
constexpr const char* BACK_BUTTON = "images/back_button.png";
constexpr const char* PLAY_ON_BUTTON = "images/play_on_button.png";
constexpr double BUTTON_FADE = 500;
constexpr double DELETE_DELAY = 50;

constexpr int YES_BUTTON = 1;

void coverScreen(const App& app, eng::Node& image) {
    image.xScale = image.yScale = ImageHelper::getBackgroundScaleFactor(app.device, &image);
    image.x = app.device.cWidth / 2;
    image.y = app.device.cHeight / 2;
}

}  // namespace

void PictureViewScreen::create(const eng::Value& params) {
    path_ = params.get("path").asString();
    if (auto bg = display().newImageRect(&view(), BACKGROUND, BACKGROUND_WIDTH, BACKGROUND_HEIGHT)) {
        coverScreen(app, *bg);
        bg->onTap = [this](const eng::TapEvent& e) { return onTap(e); };
    }
    // Only a picture of the photo folder is shown; the path comes from outside this screen.
    const auto name = PhotoFiles::photoName(path_);
    if (name && inspectPhoto(app.engine.documents, *name)) {
        photo_ = display().newImage(&view(), path_, {.base = eng::BaseDir::Documents, .cache = false});
        if (photo_) coverScreen(app, *photo_);
    }
    trashButton_ = addButton(TRASH_BUTTON, "trash_button", app.cWidth() - BUTTON_SIZE_160 / 2 - BUTTON_EDGE_MARGIN);
    backButton_ = addButton(BACK_BUTTON, "back_button", CORNER_BUTTON_CENTRE);
    // A photo that kept its arrangement can be played on; older photos cannot.
    if (photo_)
        if (const auto arrangement = playableArrangement(app, *name)) {
            playOnRecord_ = app::playOnRecord(*arrangement, *name);
            playOnScreen_ = arrangement->screen;
            playOnButton_ = addButton(PLAY_ON_BUTTON, "play_on_button", app.cWidth() / 2);
        }
}

eng::ImagePtr PictureViewScreen::addButton(const char* picture, const char* id, double centreX) {
    auto button = newButton160(display(), &view(), picture, id, centreX, CORNER_BUTTON_CENTRE);
    if (!button) return nullptr;
    button->onTap = [this](const eng::TapEvent& e) { return onTap(e); };
    return button;
}

void PictureViewScreen::show(eng::Phase phase) {
    if (phase == eng::Phase::Will) leaving_ = false;  // shown again before its removal
}

void PictureViewScreen::hide(eng::Phase phase) {
    if (phase != eng::Phase::Will) return;
    leaving_ = true;
    app.engine.tweens.cancelAll();
}

bool PictureViewScreen::onTap(const eng::TapEvent& e) {
    const std::string id = e.target ? e.target->id : std::string();
    if (id == "back_button")
        goBack();
    else if (id == "trash_button")
        confirmDeletion();
    else if (id == "play_on_button")
        playOn();
    else
        toggleButtons();
    return true;
}

void PictureViewScreen::toggleButtons() {
    // A tap during a fade repeats it: the flag only changes when a fade completes.
    const bool showing = !buttonsShown_;
    const eng::Guard alive = guard();
    for (const eng::ImagePtr& button : {backButton_, trashButton_, playOnButton_}) {
        if (!button) continue;
        app.engine.tweens.to(button, {.alpha = showing ? 1.0 : 0.0,
                                      .time = BUTTON_FADE,
                                      .easing = showing ? eng::Easing::InQuad : eng::Easing::OutQuad,
                                      .onComplete = [this, alive, showing] {
                                          if (!alive.expired()) buttonsShown_ = showing;
                                      }});
    }
}

void PictureViewScreen::confirmDeletion() {
    const eng::Guard alive = guard();
    const PictureViewTexts& t = texts();
    app.engine.alerts.show(t.title, t.askMessage, {t.yes, t.no}, [this, alive](int pressed) {
        if (alive.expired() || pressed != YES_BUTTON) return;
        if (photo_) {
            // Off the screen and its pixels freed now; a second attempt finds it gone already.
            photo_->removeSelf();
            photo_.reset();
        }
        after(DELETE_DELAY, [this] { deletePhoto(); });
    });
}

void PictureViewScreen::deletePhoto() {
    // Into the bin, where a parent can restore it for a while.
    std::string binName;
    if (!PhotoBin::moveToBin(app.engine.documents, path_, app.engine.wallClock.epochSeconds(), &binName)) {
        const PictureViewTexts& t = texts();
        app.engine.alerts.show(t.title, t.failedMessage, {t.ok}, [](int) {});
        return;
    }
    if (const auto name = PhotoFiles::photoName(path_)) {
        ThumbnailCache::forget(app.engine.documents, *name);
        PhotoRecordMoves::toBin(app, *name, binName);
    }
    if (leaving_) return;
    // Not loaded beforehand: the gallery is built afresh, without the deleted photo.
    app.engine.screens.gotoScreen("gallery", "crossFade", PAGE_TRANSITION_TIME);
    app.engine.screens.removePreviousAfter(PAGE_TRANSITION_TIME);
}

const PictureViewTexts& PictureViewScreen::texts() const { return pictureViewTexts(app.device.language); }

void PictureViewScreen::playOn() {
    if (leaving_ || playOnScreen_.empty()) return;
    // The photo stays as it is; the dress-up screen is staged afresh from its arrangement.
    app.switchTo(playOnScreen_, "slideLeft", playOnRecord_, PAGE_TRANSITION_TIME);
}

void PictureViewScreen::goBack() {
    if (leaving_) return;
    app.switchTo("gallery", "slideRight", {}, PAGE_TRANSITION_TIME);
}

}  // namespace app
