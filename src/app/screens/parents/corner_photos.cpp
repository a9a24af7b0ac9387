/*
 * Shows the gallery's photos in a scrolling grid where taps choose them, with buttons to choose
 * all and to keep the chosen ones outside. One index stands for a photo in photos_, marks_ and
 * chosen_, so photos_ must keep its order once the grid is built. keepOutside() hands the whole
 * choice to pictureExport in one call or, where that keeps one picture at a time, sets up
 * keeping_. keepSome() then works through the names, over several frames if need be, and
 * keepDone() reports the result and clears keeping_.
 */
#include "app/screens/parents/corner_photos.h"

#include <algorithm>
#include <chrono>

#include "app/app.h"
#include "app/photos/photo_files.h"
#include "app/screens/parents/corner_widgets.h"
#include "app/screens/parents/parents_texts.h"
#include "app/ui/buttons.h"

namespace app {
namespace {

constexpr int kColumns = 3;
constexpr double kGap = 8, kCellAspect = 0.75, kBarHeight = 58;
constexpr const char* kMark = "images/ok_button.png";
// Keeping photos outside takes at most this much of a frame, and this many photos; the
// rest waits for the next frame, so the bar moves and the stop button can be reached.
constexpr int kKeepMsPerFrame = 15, kKeepPhotosPerFrame = 8;
constexpr double kProgressHeight = 10;

// Names that inspectPhoto() gives nothing for are left out, so they get no cell and cannot be
// chosen.
std::vector<PhotoInfo> galleryPhotos(const eng::Documents& docs) {
    std::vector<PhotoInfo> out;
    for (const std::string& name : docs.list(PHOTO_FOLDER))
        if (auto p = inspectPhoto(docs, name)) out.push_back(std::move(*p));
    // Newest first: the names are capture times.
    std::sort(out.begin(), out.end(), [](const PhotoInfo& a, const PhotoInfo& b) { return a.name > b.name; });
    return out;
}

}  // namespace

CornerPhotos::CornerPhotos(const CornerArea& area) : area_(area), cache_(area.app.engine) {
    photos_ = galleryPhotos(area_.app.engine.documents);
    const double gridHeight = area_.height - kBarHeight;
    if (photos_.empty())
        cornerText(area_.app, &area_.root, parentsText(area_.app.device.language, ParentsText::NoPhotos),
                   area_.centreX(), area_.top + gridHeight / 2, area_.width, 16);
    else
        buildGrid(gridHeight);
    // Built for an empty gallery too, but then it holds just the message line.
    buildBar(area_.top + gridHeight + kBarHeight / 2);
}

void CornerPhotos::buildGrid(double height) {
    App& app = area_.app;
    auto scroller =
        cornerScroller(app, &area_.root, "corner_photos", area_.centreX(), area_.top + height / 2, area_.width, height);
    // Three columns need four gaps. An area 332 wide gives cells of 100 by 75, with the column
    // centres at 58, 166 and 274.
    const double w = (area_.width - (kColumns + 1) * kGap) / kColumns, h = w * kCellAspect;
    for (size_t i = 0; i < photos_.size(); ++i) {
        const double x = kGap + w / 2 + double(i % kColumns) * (w + kGap);
        // NOLINTNEXTLINE(bugprone-integer-division): the cell's row
        const double y = h / 2 + double(i / kColumns) * (h + kGap);
        auto cell = photoCell(app, &scroller->content(), pictures_, ThumbnailPlace::Gallery, photos_[i], x, y, w, h);
        // The cell's back takes the taps; the picture above it has no handler of its own.
        if (auto back = cell->children().front()) {
            back->id = "corner_photo";
            back->fields["path"] = PhotoFiles::photoPath(photos_[i].name);
            back->onTap = [this, i, alive = guard()](const eng::TapEvent&) {
                if (!alive.expired()) toggle(i);
                return true;
            };
        }
        auto mark = newSquareButton(app.display(), cell.get(), kMark, "photo_check", w / 2 - 12, -h / 2 + 12,
                                    BUTTON_PICTURE_160, 0.15);
        if (mark) mark->visible = false;
        // Added even when the button could not be made, so that marks_[i] goes on belonging to
        // photos_[i].
        marks_.push_back(mark);
    }
    pictures_.start(scroller, guard());
}

void CornerPhotos::buildBar(double y) {
    App& app = area_.app;
    const double buttonWidth = std::min(170.0, area_.width * 0.46);
    if (!photos_.empty()) {
        auto all =
            cornerButton(app, &area_.root, parentsText(app.device.language, ParentsText::SelectAll), "select_all",
                         area_.left + buttonWidth / 2 + 4, y - 8, buttonWidth * 0.8, [this, alive = guard()] {
                             if (!alive.expired()) selectAll();
                         });
        // The label is taken to be the last child that cornerButton() adds. The cast does not
        // check this, so a change to the button's build-up must be followed here.
        selectAllLabel_ = std::static_pointer_cast<eng::Text>(all->children().back());
        cornerButton(app, &area_.root, parentsText(app.device.language, ParentsText::KeepOutside), "keep_outside",
                     area_.left + area_.width - buttonWidth / 2 - 4, y - 8, buttonWidth, [this, alive = guard()] {
                         if (!alive.expired()) keepOutside();
                     });
    }
    message_ = cornerText(app, &area_.root, "", area_.centreX(), y + 18, area_.width, 10, CORNER_PINK);
    if (message_) message_->id = "keep_message";
}

void CornerPhotos::toggle(size_t index) {
    // erase() returns 0 when the photo was not chosen, and then it is added; so each tap flips the
    // choice.
    if (!chosen_.erase(index)) chosen_.insert(index);
    if (index < marks_.size() && marks_[index]) marks_[index]->visible = chosen_.count(index) > 0;
    area_.app.playButtonAudio();
}

void CornerPhotos::selectAll() {
    // Everything chosen already: the same button chooses none.
    const bool all = chosen_.size() < photos_.size();
    chosen_.clear();
    for (size_t i = 0; all && i < photos_.size(); ++i) chosen_.insert(i);
    for (size_t i = 0; i < marks_.size(); ++i)
        if (marks_[i]) marks_[i]->visible = all;
    if (selectAllLabel_)
        selectAllLabel_->text =
            parentsText(area_.app.device.language, all ? ParentsText::SelectNone : ParentsText::SelectAll);
}

void CornerPhotos::keepOutside() {
    if (keeping_) return;  // one keep at a time
    if (chosen_.empty()) {
        say(parentsText(area_.app.device.language, ParentsText::NothingSelected));
        return;
    }
    if (area_.app.engine.pictureExport->keepsOneAtATime()) {
        keeping_ = std::make_unique<Keeping>();
        // The names are copied, so taps on the grid during the keeping do not change what is kept.
        for (size_t i : chosen_) keeping_->names.push_back(photos_[i].name);
        // Called before keepSome(), which may get through the whole list and clear keeping_ before
        // it returns.
        showProgress();
        keepSome();
        return;
    }
    std::vector<eng::KeptPicture> pictures;
    // A photo that cannot be read is passed over, and the others are still kept.
    for (size_t i : chosen_)
        if (auto bytes = PhotoFiles::readPhoto(area_.app.engine.documents, photos_[i].name))
            pictures.push_back({photos_[i].name, std::move(*bytes)});
    area_.app.engine.pictureExport->keep(pictures, [this, alive = guard()](const eng::KeepResult& r) {
        if (alive.expired()) return;
        say(keptMessage(area_.app.device.language, r.kept, r.place));
        area_.app.log("kept " + std::to_string(r.kept) + " photos");
    });
}

// Keeps photos one after another until the list ends, the stop button was pressed, this frame's
// share is used up or an answer has to be waited for. In the last two cases it returns and is
// called again later, going on from next.
void CornerPhotos::keepSome() {
    Keeping& k = *keeping_;
    const auto start = std::chrono::steady_clock::now();
    int thisFrame = 0;
    while (!k.stopped && k.next < k.names.size()) {
        const std::string name = k.names[k.next];
        auto bytes = PhotoFiles::readPhoto(area_.app.engine.documents, name);
        if (!bytes) {
            ++k.next;  // gone meanwhile: nothing to keep
            continue;
        }
        // The two flags tell apart an answer given within keep() and one given later. Within
        // keep(), inside is still set, so the callback just clears waiting and the loop goes on.
        // Later, inside is false, and the callback has to call keepSome() itself.
        k.waiting = k.inside = true;
        std::vector<eng::KeptPicture> one;
        one.push_back({name, std::move(*bytes)});
        area_.app.engine.pictureExport->keep(one, [this, alive = guard()](const eng::KeepResult& r) {
            if (alive.expired() || !keeping_) return;
            Keeping& now = *keeping_;
            now.kept += r.kept;
            // An answer without a place does not wipe out the one named by an earlier photo.
            if (!r.place.empty()) now.place = r.place;
            // Moves on whether or not the photo was kept, so one that fails is not tried again and
            // again.
            ++now.next;
            now.waiting = false;
            if (!now.inside) keepSome();  // answered in a later frame: go on from here
        });
        // k is still valid here: an answer within keep() does not reach keepDone(), which clears
        // keeping_.
        k.inside = false;
        if (k.waiting) return;  // the answer comes later
        // The limits are tested after a photo is done, so each turn gets at least one done,
        // however long it takes.
        if (++thisFrame >= kKeepPhotosPerFrame ||
            std::chrono::steady_clock::now() - start > std::chrono::milliseconds(kKeepMsPerFrame)) {
            showProgress();
            // The next frame (a zero delay would run within this one).
            area_.app.engine.scheduler.performWithDelay(
                area_.app.engine.frameMs(), [this] { keepSome(); }, 1, guard());
            return;
        }
    }
    // Reached at the end of the list and after a stop alike; the message then counts what was kept
    // up to that point.
    keepDone();
}

void CornerPhotos::keepDone() {
    if (keeping_->bar) keeping_->bar->removeSelf();
    const int kept = keeping_->kept;
    say(keptMessage(area_.app.device.language, kept, keeping_->place));
    area_.app.log("kept " + std::to_string(kept) + " photos");
    // Cleared last, because the lines above still read from it. From here on keepOutside() can
    // start again.
    keeping_.reset();
}

void CornerPhotos::showProgress() {
    Keeping& k = *keeping_;
    App& app = area_.app;
    // The bar takes the place of the message line, or of the area's lower edge if that line could
    // not be made.
    const double width = area_.width * 0.6, y = message_ ? message_->y : area_.top + area_.height - 10;
    // The bar is built on the first call; later calls just set the width of its fill.
    if (!k.bar) {
        k.bar = app.display().newGroup(&area_.root);
        k.bar->id = "keep_progress";
        k.bar->x = area_.left + width / 2 + 8;
        k.bar->y = y;
        auto track = app.display().newRect(k.bar.get(), 0, 0, width, kProgressHeight);
        track->fill = {1, 1, 1, 0.8};
        track->stroke = CORNER_INK;
        track->strokeWidth = 1;
        k.fill = app.display().newRect(k.bar.get(), -width / 2, 0, 0, kProgressHeight);
        k.fill->fill = CORNER_PINK;
        k.fill->id = "keep_progress_fill";
        cornerButton(app, k.bar.get(), parentsText(app.device.language, ParentsText::KeepStop), "keep_stop",
                     width / 2 + 50, 0, 80, [this, alive = guard()] {
                         // Just sets a flag, which keepSome() tests before the next photo. A photo
                         // already handed over is still finished and counted.
                         if (!alive.expired() && keeping_) keeping_->stopped = true;
                     });
    }
    // The fill grows from the bar's left end.
    const double share = k.names.empty() ? 1 : double(k.next) / double(k.names.size());
    k.fill->width = width * share;
    // Rectangles are placed by their centre, so the fill moves as it widens. With a bar of 200 and
    // 5 of 20 photos done it is 50 wide at -75, reaching from -100 to -50.
    k.fill->x = -width / 2 + k.fill->width / 2;
    // The bar covers this line, so its text is emptied until keepDone() writes the result there.
    if (message_) message_->text.clear();
}

void CornerPhotos::say(const std::string& text) {
    if (message_) message_->text = text;
}

}  // namespace app
