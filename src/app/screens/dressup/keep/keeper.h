#pragma once
// What the dress-up screen keeps for the child: the figure's outfit, written at every
// change and put on again (at once, without flights or sounds) when the figure is entered
// again, in any scene and after a restart; and each photo's arrangement, so that the child
// can play on from the photo. The staging arrangement itself is not kept between visits.
//
// An outfit or an arrangement that cannot be read, or that names something the app does
// not have, counts as none and stays where it is; a database that cannot be written keeps
// nothing, and the play goes on.
#include <optional>
#include <string>

#include "app/app.h"
#include "app/database/kept_outfits.h"
#include "app/data/tables/kinds.h"
#include "app/keep/kept_outfit.h"
#include "app/screens/dressup/dressup_record.h"
#include "engine/display/node.h"

namespace app {

/// The record key that names an outfit to open dressed in (a list of item records, as
/// kept); and the one that names a photo to play on from (its file name).
constexpr const char* kOutfitKey = "outfit";
constexpr const char* kPlayOnKey = "playOn";

class OutfitKeeper {
public:
    /// The outfits of `kind`'s figure `figure` (the `char` id; empty: nothing is kept).
    OutfitKeeper(App& app, const data::Kind& kind, std::string figure);

    /// The outfit to enter in: `named` (the record's outfit key) when it names one that
    /// fits the kind, else the kept one; nullopt for none.
    std::optional<KeptOutfit> entering(const eng::Value& named) const;
    /// Keeps `outfit` as the figure's.
    void keep(const KeptOutfit& outfit);

private:
    const data::Kind& kind_;
    std::string figure_;
    KeptOutfits store_;
};

/// The scene of a dress-up screen as a photo shows it: the figure record, the outfit, the
/// snapshot's group and the free stickers among the children of `view`.
PhotoArrangement arrangementOf(const std::string& screen, const DressUpRecord& record, const KeptOutfit& outfit,
                               const eng::Group& view, const eng::Group& snapshotGroup);
/// Keeps `a` for the photo at `photoPath` (relative to the documents folder).
void keepArrangement(App& app, const std::string& photoPath, const PhotoArrangement& a);
/// The arrangement of photo `photoName` that can be played on: nullopt when it has none,
/// when it cannot be read, or when it names a screen, figure, scene, item or sticker the
/// app does not have.
std::optional<PhotoArrangement> playableArrangement(App& app, const std::string& photoName);
/// The screen parameter record that opens `a`'s dress-up screen played on from `photoName`.
eng::Value playOnRecord(const PhotoArrangement& a, const std::string& photoName);

}  // namespace app
