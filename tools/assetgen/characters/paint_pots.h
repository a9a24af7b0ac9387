#pragma once
// The paint pots of the wardrobe's colour category and the wardrobe items' fabric masks.
#include "manifest.h"

namespace assetgen::characters {

/// One picture a pot: twelve colours, "as drawn", four patterns.
void addPaintPots(Manifest& m);
/// One grey mask an item, at the item picture's size: white where its fabric is.
void addFabricMasks(Manifest& m);

}  // namespace assetgen::characters
