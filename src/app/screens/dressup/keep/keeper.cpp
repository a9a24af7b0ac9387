/*
 * Carries outfits and photo arrangements between the live screen and the database as JSON text.
 * Outfits go through the keeper's own store under the figure's name, arrangements through a
 * PhotoRecords made for each call, under the photo's name. What is read back is parsed first and
 * then checked against the app's tables, so a caller gets either a value that passed both steps or
 * nullopt.
 */
#include "app/screens/dressup/keep/keeper.h"

#include <algorithm>
#include <utility>

#include "app/family/cubbies.h"
#include "app/photos/photo_files.h"
#include "app/screens/dressup/dressup_layout.h"
#include "app/screens/dressup/staging/stickers.h"

namespace app {

// The outfit owner is asked for once, here, and is the empty string when the app has no cubbies.
// `kind` is held by reference and must outlive the keeper.
OutfitKeeper::OutfitKeeper(App& app, const data::Kind& kind, std::string figure)
    : kind_(kind),
      figure_(std::move(figure)),
      store_(app.database.get(), app.cubbies ? app.cubbies->outfitOwner() : std::string()) {}

std::optional<KeptOutfit> OutfitKeeper::entering(const eng::Value& named) const {
    if (!named.isNull()) {
        // A named outfit that fails either test does not end the search: control falls through to
        // the kept one.
        if (auto outfit = outfitFromValue(named); outfit && outfitFitsKind(*outfit, kind_)) return outfit;
    }
    if (figure_.empty()) return std::nullopt;
    const auto text = store_.load(figure_);
    if (!text) return std::nullopt;
    auto outfit = outfitFromJson(*text);
    if (!outfit || !outfitFitsKind(*outfit, kind_)) return std::nullopt;
    return outfit;
}

void OutfitKeeper::keep(const KeptOutfit& outfit) {
    if (!figure_.empty()) store_.save(figure_, outfitToJson(outfit));
}

PhotoArrangement arrangementOf(const std::string& screen, const DressUpRecord& record, const KeptOutfit& outfit,
                               const eng::Group& view, const eng::Group& snapshotGroup) {
    PhotoArrangement a;
    a.screen = screen;
    a.figure = record.backRecord();
    if (record.sceneIndex) a.figure.set("sceneIndex", *record.sceneIndex);
    a.figure.set("isUnderwater", record.isUnderwater);
    a.outfit = outfit;
    a.snapshotGroup = {snapshotGroup.x, snapshotGroup.y, snapshotGroup.xScale, snapshotGroup.yScale,
                       snapshotGroup.rotation};
    const int snapshotIndex = view.indexOf(&snapshotGroup);
    for (size_t i = 0; i < view.numChildren(); ++i) {
        const auto* group = dynamic_cast<const eng::Group*>(view.child(i).get());
        if (!group || group->removed()) continue;
        const auto sticker = StickerShelf::describe(*group);
        if (!sticker) continue;
        // The count tells how many entries at the front of `stickers` lie beneath the figure. With
        // the snapshot at child 4 and stickers at 2, 3 and 6, it ends at 2 of three.
        if (static_cast<int>(i) < snapshotIndex) ++a.stickersBelowSnapshot;
        a.stickers.push_back(*sticker);
    }
    return a;
}

void keepArrangement(App& app, const std::string& photoPath, const PhotoArrangement& a) {
    const auto name = PhotoFiles::photoName(photoPath);
    if (!name) return;
    PhotoRecords(app.database.get()).save(*name, arrangementToJson(a));
}

namespace {

// The kind and the layout must be found before anything else, as the later checks dereference
// both.
bool arrangementKnown(const PhotoArrangement& a) {
    const data::Kind* kind = data::kindByScreen(a.screen);
    const DressUpLayout* layout = dressUpLayout(a.screen);
    if (!kind || !layout) return false;
    const DressUpRecord figure = readDressUpRecord(a.figure, layout->alwaysLand);
    const bool knownFigure =
        figure.character && figure.path && figure.type && figure.sceneIndex &&
        std::find(kind->variants.begin(), kind->variants.end(), *figure.character) != kind->variants.end();
    return knownFigure && outfitFitsKind(a.outfit, *kind) && stickersKnown(a.stickers);
}

}  // namespace

std::optional<PhotoArrangement> playableArrangement(App& app, const std::string& photoName) {
    const auto text = PhotoRecords(app.database.get()).load(PhotoRecords::Place::Photos, photoName);
    if (!text) return std::nullopt;
    auto a = arrangementFromJson(*text);
    if (!a || !arrangementKnown(*a)) return std::nullopt;
    return a;
}

eng::Value playOnRecord(const PhotoArrangement& a, const std::string& photoName) {
    // Only the figure record travels; the outfit and the stickers are found again through the
    // photo's name, with which playableArrangement loads them.
    eng::Value record = a.figure;
    record.set(kPlayOnKey, photoName);
    return record;
}

}  // namespace app
