/*
 * Lists the photos of the bin as rows with a picture, a date and two buttons, or shows one line of
 * text when there are none. The constructor builds the rows, which register their pictures in
 * pictures_, and then starts it. Restoring and erasing both end in removeRow(), which forgets the
 * thumbnail and has takeRowAway() run after the current event. rows_ is kept in display order,
 * since takeRowAway() moves up whatever follows the row it removes.
 */
#include "app/screens/parents/corner_bin.h"

#include <algorithm>

#include "app/app.h"
#include "app/keep/photo_record_moves.h"
#include "app/screens/parents/corner_widgets.h"
#include "app/screens/parents/parents_texts.h"

namespace app {
namespace {

constexpr double kRowHeight = 78, kPictureWidth = 88, kPictureHeight = 66, kNoteHeight = 24;

}  // namespace

// pictures_ is initialised from area_ and cache_, so those two must stay declared before it.
CornerBin::CornerBin(const CornerArea& area) : area_(area), cache_(area.app.engine, ThumbnailPlace::Bin) {
    App& app = area_.app;
    const auto entries = PhotoBin::list(app.engine.documents);
    const double listHeight = area_.height - kNoteHeight;
    if (entries.empty()) {
        cornerText(app, &area_.root, parentsText(app.device.language, ParentsText::BinEmpty), area_.centreX(),
                   area_.top + listHeight / 2, area_.width * 0.9, 15);
        return;
    }
    auto scroller = cornerScroller(app, &area_.root, "corner_bin", area_.centreX(), area_.top + listHeight / 2,
                                   area_.width, listHeight);
    // Rows are placed by their centres: 39, 117, 195 and so on.
    for (size_t i = 0; i < entries.size(); ++i)
        buildRow(scroller->content(), entries[i], kRowHeight / 2 + double(i) * kRowHeight, kRowHeight);
    // Has to follow the loop, because building the rows is what registers the keys to be kept.
    cache_.prune(pictures_.keys());  // thumbnails of photos that left the bin
    pictures_.start(scroller, guard());
    cornerText(app, &area_.root, parentsText(app.device.language, ParentsText::BinNote), area_.centreX(),
               area_.top + listHeight + kNoteHeight / 2, area_.width, 10);
}

void CornerBin::buildRow(eng::Group& content, const PhotoBin::Entry& entry, double rowY, double rowHeight) {
    App& app = area_.app;
    Row row{entry.binName, app.display().newGroup(&content)};
    row.group->y = rowY;
    eng::Group* group = row.group.get();
    constexpr double y = 0;  // in the row's group
    auto band = app.display().newRect(group, area_.width / 2, y, area_.width - 8, rowHeight - 8);
    band->fill = {1, 1, 1, 0.55};
    band->id = "bin_entry";
    band->fields["name"] = entry.binName;
    // A photo that cannot be inspected still gets its row, date and buttons; its picture slot then
    // stays SIZE_MAX.
    if (auto photo = inspectPicture(app.engine.documents, ThumbnailPlace::Bin, entry.binName)) {
        photoCell(app, group, pictures_, ThumbnailPlace::Bin, *photo, 8 + kPictureWidth / 2, y, kPictureWidth,
                  kPictureHeight, &row.picture);
        // photoCell() was given y = 0 within the row's group, so the slot still has to be moved to
        // where the row lies.
        pictures_.shift(row.picture, rowY);  // the slot's span in the scroller's content
    }
    const double textLeft = 16 + kPictureWidth, textWidth = area_.width - textLeft - 8;
    const double textX = textLeft + textWidth / 2;
    auto date = cornerText(app, group,
                           fillIn(parentsText(app.device.language, ParentsText::DeletedOn),
                                  dateText(app.device.language, entry.deletedAt)),
                           textX, y - 20, textWidth, 12);
    if (date) date->id = "bin_date";
    // The two buttons share the text column with 6 units between them. In an area 400 wide the
    // column is 288 wide around 248, so each button is 120 wide and they stand at 185 and 311.
    const double buttonWidth = std::min(120.0, textWidth / 2 - 4);
    const std::string name = entry.binName;
    cornerButton(app, group, parentsText(app.device.language, ParentsText::Restore), "bin_restore",
                 textX - buttonWidth / 2 - 3, y + 14, buttonWidth, [this, name, alive = guard()] {
                     if (!alive.expired()) restore(name);
                 });
    cornerButton(app, group, parentsText(app.device.language, ParentsText::DeleteForGood), "bin_delete",
                 textX + buttonWidth / 2 + 3, y + 14, buttonWidth, [this, name] {
                     // After this touch's own tap event, which would land on the dialog.
                     area_.app.engine.scheduler.performWithDelay(
                         0, [this, name] { confirmErase(name); }, 1, guard());
                 });
    rows_.push_back(std::move(row));
}

void CornerBin::restore(const std::string& binName) {
    // The records follow once the file is back and its new path is known. On failure the row
    // stays, so the grown-up can try again.
    if (auto path = PhotoBin::restore(area_.app.engine.documents, binName)) {
        PhotoRecordMoves::fromBin(area_.app, binName, *path);
        area_.app.log("restored " + *path);
        removeRow(binName);
    } else {
        cornerNotice(area_.app, parentsText(area_.app.device.language, ParentsText::NotRestored));
    }
}

void CornerBin::confirmErase(const std::string& binName) {
    App& app = area_.app;
    app.engine.alerts.show(parentsText(app.device.language, ParentsText::EraseTitle),
                           parentsText(app.device.language, ParentsText::EraseMessage),
                           {parentsText(app.device.language, ParentsText::DeleteAllYes),
                            parentsText(app.device.language, ParentsText::DeleteAllNo)},
                           [this, binName, alive = guard()](int pressed) {
                               // The answer counts the buttons from 1, so 1 is DeleteAllYes and
                               // anything else leaves the photo in the bin. The guard is tested
                               // first, since the section may be gone by the time the dialog is
                               // answered.
                               if (alive.expired() || pressed != 1) return;
                               if (PhotoBin::erase(area_.app.engine.documents, binName)) {
                                   PhotoRecordMoves::erased(area_.app, binName);
                                   removeRow(binName);
                               } else {
                                   cornerNotice(area_.app,
                                                parentsText(area_.app.device.language, ParentsText::NotErased));
                               }
                           });
}

void CornerBin::removeRow(const std::string& binName) {
    ThumbnailCache::forget(area_.app.engine.documents, ThumbnailPlace::Bin, binName);
    // After the current event: the row's own button is still handling it.
    area_.app.engine.scheduler.performWithDelay(
        0, [this, binName] { takeRowAway(binName); }, 1, guard());
}

void CornerBin::takeRowAway(const std::string& binName) {
    const auto at = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.binName == binName; });
    // A second request for the same row, as after two quick taps, finds nothing and ends here.
    if (at == rows_.end()) return;
    if (rows_.size() == 1) {
        // No member is touched after this call, since it replaces the section.
        area_.rebuild();  // the bin is empty now, and says so
        return;
    }
    at->group->removeSelf();
    pictures_.drop(at->picture);
    // Taking away the first of three rows moves the others from 117 and 195 to 39 and 117. Their
    // picture slots move along, so that pictures_ keeps matching the places where the rows are
    // seen.
    for (auto below = at + 1; below != rows_.end(); ++below) {
        below->group->y -= kRowHeight;
        if (below->picture != SIZE_MAX) pictures_.shift(below->picture, -kRowHeight);
    }
    // Comes last, because erasing invalidates the iterators used above.
    rows_.erase(at);
}

}  // namespace app
