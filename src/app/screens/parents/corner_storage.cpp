/*
 * Counts the gallery's photos and their bytes, and offers to move them all to the bin. The
 * constructor draws the totals and, if there is a photo, a button that leads to a confirmation
 * dialog. On a yes, thumbnails are forgotten, the photos and their records are moved, and the
 * folder is counted again to report what stayed. The section is then rebuilt, which draws fresh
 * totals.
 */
#include "app/screens/parents/corner_storage.h"

#include "app/app.h"
#include "app/keep/photo_record_moves.h"
#include "app/photos/photo_bin.h"
#include "app/screens/gallery/gallery_thumbnails.h"
#include "app/screens/parents/corner_widgets.h"
#include "app/screens/parents/parents_texts.h"

namespace app {
namespace {

// The answer that goes ahead with the deletion; any other value leaves everything as it is.
constexpr int kDeleteButton = 1;

struct Usage {
    int photos = 0;
    long long bytes = 0;
};

// A name that inspectPhoto() gives no result for adds neither to the count nor to the bytes.
Usage usage(const eng::Documents& docs) {
    Usage u;
    for (const std::string& name : docs.list(PHOTO_FOLDER))
        if (auto p = inspectPhoto(docs, name)) {
            ++u.photos;
            u.bytes += p->bytes;
        }
    return u;
}

}  // namespace

CornerStorage::CornerStorage(const CornerArea& area) : area_(area) {
    App& app = area_.app;
    const Usage u = usage(app.engine.documents);
    const double x = area_.centreX(), y = area_.top + area_.height * 0.3;
    const std::string count =
        u.photos == 1 ? parentsText(app.device.language, ParentsText::PhotoCountOne)
                      : fillIn(parentsText(app.device.language, ParentsText::PhotoCount), std::to_string(u.photos));
    if (auto t = cornerText(app, &area_.root, count, x, y, area_.width, 24)) t->id = "storage_count";
    if (auto t = cornerText(
            app, &area_.root,
            fillIn(parentsText(app.device.language, ParentsText::SpaceTaken), spaceText(app.device.language, u.bytes)),
            x, y + 38, area_.width, 15))
        t->id = "storage_space";
    // With no photos there is nothing to delete, so the button is left out.
    if (u.photos == 0) return;
    // The button takes 70% of the width up to 190: an area 240 wide gives 168.
    cornerButton(app, &area_.root, parentsText(app.device.language, ParentsText::DeleteAll), "delete_all", x, y + 100,
                 std::min(190.0, area_.width * 0.7), [this] {
                     // After this touch's own tap event, which would otherwise land on the
                     // dialog's answer beneath the finger.
                     area_.app.engine.scheduler.performWithDelay(
                         0, [this] { confirmDeleteAll(); }, 1, guard());
                 });
}

void CornerStorage::confirmDeleteAll() {
    App& app = area_.app;
    app.engine.alerts.show(parentsText(app.device.language, ParentsText::DeleteAllTitle),
                           parentsText(app.device.language, ParentsText::DeleteAllMessage),
                           {parentsText(app.device.language, ParentsText::DeleteAllYes),
                            parentsText(app.device.language, ParentsText::DeleteAllNo)},
                           [this, alive = guard()](int pressed) {
                               // The dialog can be answered after the section is gone, so the
                               // guard is tested before area_ is read.
                               if (alive.expired() || pressed != kDeleteButton) return;
                               const auto& docs = area_.app.engine.documents;
                               // This has to run before the move: the names come from the photo
                               // folder, which no longer lists a photo once it is in the bin.
                               for (const std::string& name : docs.list(PHOTO_FOLDER))
                                   ThumbnailCache::forget(docs, name);
                               // The callback gets the photo's old name and its name in the bin,
                               // so its records can follow it.
                               PhotoBin::moveAllToBin(docs, area_.app.engine.wallClock.epochSeconds(),
                                                      [this](const std::string& photo, const std::string& bin) {
                                                          PhotoRecordMoves::toBin(area_.app, photo, bin);
                                                      });
                               // What is still there after the moves is what was not deleted.
                               const int left = usage(docs).photos;
                               // The notice gives the number still in the folder: with 1 left it
                               // uses the singular text, with 3 the text with the number filled
                               // in.
                               if (left > 0) {
                                   const std::string& language = area_.app.device.language;
                                   cornerNotice(area_.app,
                                                left == 1 ? parentsText(language, ParentsText::NotDeletedOne)
                                                          : fillIn(parentsText(language, ParentsText::NotDeletedMany),
                                                                   std::to_string(left)));
                               }
                               // Last, because the rebuild replaces this section; it waits until
                               // the current event is over, so this callback still runs on a
                               // living object.
                               area_.rebuild();
                           });
}

}  // namespace app
