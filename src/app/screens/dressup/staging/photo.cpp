#include "app/screens/dressup/staging/photo.h"

#include <memory>
#include <string>
#include <utility>

#include "app/screens/gallery/gallery.h"
#include "app/ui/buttons.h"
#include "app/photos/file_helper.h"
#include "app/photos/photo_files.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr double PRESS_DELAY = 10;
constexpr double CAPTURE_DELAY = 200;
constexpr double BUSY_FADE = 500;
constexpr const char* BUSY_TEXT = ". . .";
constexpr double BUSY_BOX_WIDTH = 200, BUSY_BOX_HEIGHT = 80, BUSY_TEXT_HEIGHT = 20, BUSY_TEXT_SIZE = 16;

constexpr double PREVIEW_MARGIN = 110;  // content height − this = the photo's shown height
constexpr double PREVIEW_BORDER = 2;
constexpr double PREVIEW_BUTTON_GAP = 10;
constexpr double PREVIEW_FADE_DELAY = 50, PREVIEW_FADE = 450;
constexpr const char* OK_BUTTON = "images/ok_button.png";
constexpr const char* GALLERY_BUTTON = "images/gallerie.png";
constexpr const char* PHOTO_NOT_KEPT = "images/photo_not_kept.png";
constexpr double NOT_KEPT_SIZE = 120, NOT_KEPT_SHOWN = 2200, NOT_KEPT_FADE = 400;

constexpr eng::Color WHITE{1, 1, 1, 1};

bool swallowTouch(const eng::TouchEvent&) { return true; }
bool swallowTap(const eng::TapEvent&) { return true; }

// Veils cover the whole visible area, letterbox strips included.
eng::RectPtr newVeil(App& app, eng::Group* parent, double w, double h) {
    auto veil = app.display().newRect(parent, app.centerX(), app.centerY(), w, h);
    veil->fill = MASK_COLOR;
    veil->onTouch = swallowTouch;
    veil->onTap = swallowTap;
    return veil;
}

// Removes `overlay` once `owner` is no longer the screen shown: a modal veil must never
// outlive the screen it belongs to.
void removeWithScreen(App& app, const eng::Screen* owner, const eng::Guard& alive, const eng::GroupPtr& overlay) {
    eng::Engine& engine = app.engine;
    auto listener = std::make_shared<eng::ListenerId>(0);
    *listener =
        engine.scheduler.addFrameListener([&engine, owner, alive, weak = std::weak_ptr<eng::Group>(overlay), listener] {
            auto o = weak.lock();
            const bool ownerShown = !alive.expired() && engine.screens.currentScreen() == owner;
            if (o && !o->removed() && ownerShown) return;
            if (o) o->removeSelf();
            engine.scheduler.removeFrameListener(*listener);
        });
}

/// The busy overlay with `text`, on top of the whole display.
eng::GroupPtr showBusyOverlay(App& app, const std::string& text) {
    auto overlay = app.display().newGroup(nullptr);
    overlay->id = "busy_overlay";
    newVeil(app, overlay.get(), app.actualCWidth() + 2, app.actualCHeight() + 2);
    auto box = app.display().newRect(overlay.get(), app.centerX(), app.centerY(), BUSY_BOX_WIDTH, BUSY_BOX_HEIGHT);
    box->fill = COLOR_PINKY;
    auto label = app.display().newText(overlay.get(), text, app.centerX(), app.centerY(), 0.9 * BUSY_BOX_WIDTH,
                                       BUSY_TEXT_HEIGHT, app.appFont, BUSY_TEXT_SIZE);
    if (label) {
        label->color = WHITE;
        label->align = eng::TextAlign::Center;
    }
    return overlay;
}

eng::ImagePtr newPreviewButton(App& app, eng::Group* parent, const char* picture, const char* id, double x, double y) {
    return newButton160(app.display(), parent, picture, id, x, y);
}

/// The preview of the photo at `path` (relative to the documents folder), on top of the
/// whole display, showing `picture` (the photo read back from its file) or, without it,
/// what the file holds now; nothing when there is no such file.
void showPhotoPreview(App& app, const eng::Screen& screen, const std::string& path, const eng::TexturePtr& picture) {
    if (path.empty() || !FileHelper::fileExists(app.engine.documents, path)) return;
    auto preview = app.display().newGroup(nullptr);
    preview->id = "photo_preview";
    preview->alpha = 0;
    newVeil(app, preview.get(), app.actualCWidth(), app.actualCHeight());
    auto frame = app.display().newRect(preview.get(), app.centerX(), app.centerY(), 0, 0);
    frame->fill = COLOR_PINKY;
    auto photo = picture
                     ? app.display().newImageOf(preview.get(), path, picture)
                     : app.display().newImage(preview.get(), path, {.base = eng::BaseDir::Documents, .cache = false});
    if (photo) {
        photo->xScale = photo->yScale = (app.cHeight() - PREVIEW_MARGIN) / photo->height;
        photo->x = app.centerX();
        photo->y = app.centerY();
        frame->width = photo->width * photo->xScale + 2 * PREVIEW_BORDER;
        frame->height = photo->height * photo->yScale + 2 * PREVIEW_BORDER;
        // The gallery will show this photo: its thumbnail from the pixels decoded here, made
        // off the UI thread (the picture let go here, where it was drawn).
        if (const auto name = PhotoFiles::photoName(path))
            app.engine.background.run(galleryThumbnailWork(app, *name, photo->texture), [picture = photo->texture] {});
    }
    const double shownHeight = photo ? photo->height * photo->yScale : 0;
    const double buttonWidth = BUTTON_SIZE_160;
    const double buttonY = app.centerY() + shownHeight / 2 + buttonWidth / 2 + PREVIEW_BUTTON_GAP;
    auto ok =
        newPreviewButton(app, preview.get(), OK_BUTTON, "preview_ok_button", app.centerX() - buttonWidth, buttonY);
    auto gallery = newPreviewButton(app, preview.get(), GALLERY_BUTTON, "preview_gallery_button",
                                    app.centerX() + buttonWidth, buttonY);
    removeWithScreen(app, &screen, screen.guard(), preview);
    app.engine.tweens.to(
        preview, {.alpha = 1, .time = PREVIEW_FADE, .delay = PREVIEW_FADE_DELAY, .easing = eng::Easing::InQuad});

    // Both buttons fade the preview out first; a second tap meanwhile changes nothing.
    auto closing = std::make_shared<bool>(false);
    const eng::Guard alive = screen.guard();
    auto close = [&app, alive, closing, weak = std::weak_ptr<eng::Group>(preview)](bool toGallery) {
        auto p = weak.lock();
        if (*closing || !p) return;
        *closing = true;
        app.engine.tweens.to(p, {.alpha = 0,
                                 .time = PREVIEW_FADE,
                                 .delay = PREVIEW_FADE_DELAY,
                                 .easing = eng::Easing::OutQuad,
                                 .onComplete = [&app, alive, weak, toGallery] {
                                     if (auto done = weak.lock()) {
                                         done->visible = false;
                                         done->removeSelf();
                                     }
                                     if (alive.expired()) return;
                                     app.playButtonAudio();
                                     if (toGallery) app.switchTo("gallery", "slideLeft");
                                 }});
    };
    if (ok)
        ok->onTap = [close](const eng::TapEvent&) {
            close(false);
            return true;
        };
    if (gallery)
        gallery->onTap = [close](const eng::TapEvent&) {
            close(true);
            return true;
        };
}

// A photo counts as taken once it is kept (in a browser that takes a moment). The gallery
// shows what is kept, even when the child has left the screen: a refused photo is deleted
// whatever became of the screen (one left in the folder would be carried by every later
// write-back); `then` follows only while `alive` lasts.
void keepPhoto(eng::Engine& engine, const eng::Documents& documents, const std::string& path, eng::Guard alive,
               std::function<void(bool kept)> then) {
    engine.storage.keep([documents, path, alive = std::move(alive), then = std::move(then)](bool kept) {
        if (!kept) PhotoFiles::deletePhoto(documents, path);
        if (alive.expired() || !then) return;
        then(kept);
    });
}

}  // namespace

Camera::Camera(App& app, eng::Screen& screen, eng::GroupPtr toolbar,
               std::function<void(double ms, std::function<void()> fn)> later,
               std::function<void(const std::string& path)> kept)
    : app_(app), screen_(screen), toolbar_(std::move(toolbar)), later_(std::move(later)), kept_(std::move(kept)) {}

void Camera::showNotKept(const char* picturePath, const char* id) {
    auto sign = app_.display().newGroup(nullptr);
    sign->id = id;
    auto picture = app_.display().newImageRect(sign.get(), picturePath, NOT_KEPT_SIZE, NOT_KEPT_SIZE);
    if (picture) {
        picture->x = app_.centerX();
        picture->y = app_.centerY();
    }
    sign->alpha = 0;
    removeWithScreen(app_, &screen_, screen_.guard(), sign);
    app_.engine.tweens.to(sign, {.alpha = 1, .time = NOT_KEPT_FADE, .easing = eng::Easing::OutQuad});
    app_.engine.tweens.to(sign, {.alpha = 0,
                                 .time = NOT_KEPT_FADE,
                                 .delay = NOT_KEPT_SHOWN,
                                 .easing = eng::Easing::InQuad,
                                 .onComplete = [weak = std::weak_ptr<eng::Group>(sign)] {
                                     if (auto s = weak.lock()) s->removeSelf();
                                 }});
}

void Camera::press() {
    later_(PRESS_DELAY, [this] { takePhoto(); });
    app_.play(app_.sounds.cameraAudio);
}

void Camera::takePhoto() {
    // The toolbar (and the sticker shelf in it) is part of the view: out of the photo.
    if (toolbar_) toolbar_->visible = false;
    eng::GroupPtr busy = showBusyOverlay(app_, BUSY_TEXT);
    removeWithScreen(app_, &screen_, screen_.guard(), busy);
    // A timer of the UI loop, so that the overlay is on the screen before the capture runs.
    later_(CAPTURE_DELAY, [this, busy] {
        const int64_t second = app_.engine.wallClock.epochSeconds();
        // The view is captured now; the photo is encoded and written off the UI thread, the
        // busy overlay up meanwhile.
        PhotoFiles::writePhotoInBackground(
            app_.engine, screen_.view(), second,
            [this, busy, &engine = app_.engine, documents = app_.engine.documents, alive = screen_.guard()](
                const std::optional<std::string>& photo, const eng::TexturePtr& picture) {
                if (!alive.expired()) return photoWritten(busy, documents, photo, picture);
                // The child has left the screen meanwhile: the photo is kept all the same, unseen.
                if (photo) keepPhoto(engine, documents, *photo, {}, {});
            });
    });
}

void Camera::photoWritten(const eng::GroupPtr& busy, const eng::Documents& documents,
                          const std::optional<std::string>& photo, const eng::TexturePtr& picture) {
    app_.engine.tweens.to(busy, {.alpha = 0,
                                 .time = BUSY_FADE,
                                 .easing = eng::Easing::OutQuad,
                                 .onComplete = [weak = std::weak_ptr<eng::Group>(busy)] {
                                     if (auto b = weak.lock()) b->removeSelf();
                                 }});
    if (toolbar_) toolbar_->visible = true;  // it lies under the preview
    // No file, no preview: the overlay fades, the toolbar returns and a sign says so.
    if (!photo) return showNotKept(PHOTO_NOT_KEPT, "photo_not_kept");
    keepPhoto(app_.engine, documents, *photo, screen_.guard(), [this, path = *photo, picture](bool kept) {
        if (!kept) return showNotKept(PHOTO_NOT_KEPT, "photo_not_kept");
        if (kept_) kept_(path);
        showPhotoPreview(app_, screen_, path, picture);
    });
}

}  // namespace app
