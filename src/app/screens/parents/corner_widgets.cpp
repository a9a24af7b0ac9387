/*
 * Builds the small display parts that the sections of the corner share: labels, pill buttons,
 * photo cells, a scroller and two ways of saying that something failed. Each function makes its
 * nodes under the parent it is given, at coordinates relative to that parent, and hands back a
 * pointer or leaves the node to remove itself. No state is kept here. A photo cell is built in two
 * steps, first the frame and an empty picture, then the picture's entry in the caller's
 * CornerPictures, which fills it later.
 */
#include "app/screens/parents/corner_widgets.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/photos/photo_bin.h"
#include "app/photos/photo_files.h"
#include "app/screens/gallery/gallery_thumbnails.h"
#include "app/screens/gallery/photo_cell.h"
#include "app/screens/parents/corner_pictures.h"
#include "app/screens/parents/parents_texts.h"
#include "engine/engine.h"
#include "engine/image/picture_shrink.h"

namespace app {
namespace {

constexpr const char* kPill = "images/eltern/pill_button.png";
constexpr const char* kPillOn = "images/eltern/pill_button_on.png";
constexpr double kPillAspect = 4;  // 480 × 120
constexpr eng::Color kCellBack{1, 1, 1, 0.7};
// A bold letter of the app font is about this share of its size wide.
constexpr double kLetterWidth = 0.62;
// The sign that something was not kept: the camera's size and timing.
constexpr double kSignSize = 120, kSignShownMs = 2200, kSignFadeMs = 400;

/// A cell centred at (x, y): its group, the pale w × h back and the clip its picture goes into.
struct CellFrame {
    eng::GroupPtr group;
    std::shared_ptr<eng::Container> clip;
};
// The back and the clip sit at the group's own origin, so moving the group moves the whole cell.
// The back is made before the clip, so the picture lies over it.
CellFrame newCellFrame(App& app, eng::Group* parent, double x, double y, double w, double h) {
    CellFrame cell{app.display().newGroup(parent), nullptr};
    cell.group->x = x;
    cell.group->y = y;
    auto back = app.display().newRect(cell.group.get(), 0, 0, w, h);
    back->fill = kCellBack;
    cell.clip = app.display().newContainer(cell.group.get(), w, h);
    return cell;
}

// Counts characters, not bytes, since umlauts take two bytes in UTF-8: "Für" has four bytes but
// counts as 3. Counted by bytes, German labels would be shrunk more than they need.
size_t letters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;  // UTF-8 lead bytes only
    return n;
}

}  // namespace

void notKeptSign(App& app, eng::Group* parent, const char* picture, const std::string& id, double x, double y) {
    auto sign = app.display().newImageRect(parent, picture, kSignSize, kSignSize);
    if (!sign) return;
    sign->id = id;
    sign->x = x;
    sign->y = y;
    sign->alpha = 0;
    app.engine.tweens.to(sign, {.alpha = 1, .time = kSignFadeMs, .easing = eng::Easing::OutQuad});
    // Both tweens are started now; the delay keeps the second one waiting. The sign fades in until
    // 400 ms, stands until 2200 ms and is gone at 2600 ms.
    app.engine.tweens.to(sign, {.alpha = 0,
                                .time = kSignFadeMs,
                                .delay = kSignShownMs,
                                .easing = eng::Easing::InQuad,
                                .onComplete = [weak = std::weak_ptr<eng::Image>(sign)] {
                                    // The callback holds only a weak pointer, so it does not keep
                                    // the sign alive itself and does nothing when the sign was
                                    // freed earlier with its parent.
                                    if (auto s = weak.lock()) s->removeSelf();
                                }});
}

// The message is shown as it comes, so the caller passes it already in the app's language; only
// the title and the button are looked up here.
void cornerNotice(App& app, const std::string& message) {
    const std::string& language = app.device.language;
    app.engine.alerts.show(parentsText(language, ParentsText::NoticeTitle), message,
                           {parentsText(language, ParentsText::NoticeOk)}, nullptr);
}

// May return null when the text could not be made, so a caller that wants to set an id checks the
// result first.
eng::TextPtr cornerText(App& app, eng::Group* parent, const std::string& text, double x, double y, double width,
                        double size, eng::Color color) {
    auto t = app.display().newText(parent, text, x, y, width, 0, app.appFont, size);
    if (!t) return t;
    t->color = color;
    t->align = eng::TextAlign::Center;
    return t;
}

// The id goes on the button inside, not on the returned group. The group comes back even when the
// button image could not be made; the label is then still drawn.
eng::GroupPtr cornerButton(App& app, eng::Group* parent, const std::string& text, const std::string& id, double x,
                           double y, double width, std::function<void()> onRelease, bool selected) {
    auto group = app.display().newGroup(parent);
    group->x = x;
    group->y = y;
    const double height = width / kPillAspect;
    auto button = eng::newButton(app.engine, group.get(), selected ? kPillOn : kPill, kPillOn, width, height);
    if (button) {
        button->id = id;
        // The handler is wrapped so that each release plays the button sound first. The app is
        // captured by reference and must outlive the button.
        button->onRelease = [&app, fn = std::move(onRelease)] {
            app.playButtonAudio();
            if (fn) fn();
        };
    }
    // Smaller letters for a long label, so it stays on one line.
    const double size =
        std::min(height * 0.36, width * 0.86 / (kLetterWidth * double(std::max<size_t>(1, letters(text)))));
    // The size is 0.36 of the height until the label gets too long for 0.86 of the width. For a
    // width of 200 that is 18 for 10 letters (the width would allow 27.7), but 13.9 for 20
    // letters. The change comes at 16 letters, whatever the width.
    cornerText(app, group.get(), text, 0, -height * 0.04, width * 0.9, size, {1, 1, 1, 1});
    return group;
}

eng::GroupPtr photoCell(App& app, eng::Group* parent, CornerPictures& pictures, ThumbnailPlace place,
                        const PhotoInfo& photo, double x, double y, double w, double h, size_t* slot) {
    const CellFrame cell = newCellFrame(app, parent, x, y, w, h);
    const FittedPicture fit = fitInCell(photo.width, photo.height, w, h, app.engine.display.metrics().pixelsPerUnit);
    // Any place other than the gallery is read from the bin's folder.
    const std::string rel = place == ThumbnailPlace::Gallery ? PhotoFiles::photoPath(photo.name)
                                                             : std::string(PhotoBin::BIN_FOLDER) + "/" + photo.name;
    auto picture = newPhotoPicture(app.engine.documents, rel, photo.width, photo.height, fit.scale);
    cell.clip->insert(picture);
    // Registers the picture with the cell's upper and lower edge in the scroller's content: a cell
    // at y = 100 with h = 60 spans 70 to 130. So y must be a content coordinate, not one on the
    // screen.
    const size_t at = pictures.add(photo, picture, fit.pixels, y - h / 2, y + h / 2);
    if (slot) *slot = at;
    return cell.group;
}

eng::ScrollViewPtr cornerScroller(App& app, eng::Group* parent, const std::string& id, double x, double y, double w,
                                  double h) {
    eng::ScrollViewOptions o;
    o.id = id;
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    o.horizontalScrollDisabled = true;
    o.friction = 0.975;
    o.backgroundColor = {1, 1, 1, 0};
    o.topPadding = 4;
    o.bottomPadding = 4;
    return eng::newScrollView(app.engine, parent, o);
}

}  // namespace app
