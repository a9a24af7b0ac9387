#pragma once
// The outfit a figure keeps between visits, and the arrangement a photo keeps so that the
// child can play on from it: plain values, written to and read from JSON text (stored by
// database/kept_outfits.h). Each worn item is a record of its own with the keys "item"
// (its picture), "slot", "order" (its place in the outfit), "colour" and "pattern" (its
// paint; a record without them is as drawn); keys a reader does not know
// are passed over, so that items can carry more without a new table. Text that does not
// read as such a record counts as no record at all.
#include <optional>
#include <string>
#include <vector>

#include "app/data/tables/kinds.h"
#include "engine/core/value.h"

namespace app {

/// One worn item (or copy) of an outfit.
struct KeptItem {
    std::string item;  ///< its picture, as listed in the kind's catalog
    std::string slot;  ///< the outfit slot it fills
    int order = 0;     ///< its place among the outfit's items (the kind's slot order)
    /// Its paint, ids of data/tables/paint_pots.h: 0 and 0 as drawn. Ids the app does not
    /// have read as as drawn.
    int colour = 0;
    int pattern = 0;
    bool operator==(const KeptItem&) const = default;
};
using KeptOutfit = std::vector<KeptItem>;

eng::Value outfitToValue(const KeptOutfit& outfit);
/// The outfit of a JSON array of item records, in their order; nullopt when it is not one.
std::optional<KeptOutfit> outfitFromValue(const eng::Value& v);
std::string outfitToJson(const KeptOutfit& outfit);
std::optional<KeptOutfit> outfitFromJson(const std::string& text);
/// True when every item names a slot of `kind` and a picture of the catalog of the
/// category that owns that slot, and no slot is named twice.
bool outfitFitsKind(const KeptOutfit& outfit, const data::Kind& kind);

/// Position, scale and rotation (degrees) of a display object.
struct Placing {
    double x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0;
    bool operator==(const Placing&) const = default;
};

/// A free sticker as photographed: its picture and where its picture lies in its group,
/// and where the gestures had put the group.
struct PlacedSticker {
    std::string picture;
    Placing image;
    Placing group;
    bool operator==(const PlacedSticker&) const = default;
};

/// Everything a photo shows that the child arranged.
struct PhotoArrangement {
    std::string screen;  ///< the dress-up screen, e.g. "game_elfen"
    /// The figure and the scene as the screen parameter record names them: `char`, `path`,
    /// `type`, `sceneIndex`, `isUnderwater`.
    eng::Value figure;
    KeptOutfit outfit;
    Placing snapshotGroup;  ///< the snapshot's group, moved, zoomed and turned
    /// How many stickers lie below the snapshot's group.
    int stickersBelowSnapshot = 0;
    std::vector<PlacedSticker> stickers;  ///< bottom to top
};

std::string arrangementToJson(const PhotoArrangement& a);
std::optional<PhotoArrangement> arrangementFromJson(const std::string& text);
/// True when every sticker is one of the app's sticker pictures.
bool stickersKnown(const std::vector<PlacedSticker>& stickers);

}  // namespace app
