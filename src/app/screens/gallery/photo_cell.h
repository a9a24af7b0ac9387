#pragma once
// The picture of a photo cell: the photo at its natural size (what its header declares),
// scaled to the cell, its pixels still to come. The gallery's grid and the parents' corner
// (its photos and its bin) build their cells' pictures by it, so a photo names the same
// file and keeps the same size wherever it is listed.
#include <string>

#include "engine/display/node.h"
#include "engine/system/system.h"

namespace app {

/// The picture file `relPath` of the documents folder, `width` × `height` pixels, shown at
/// `scale`; not yet in any group and without pixels (the caller loads them at the size shown).
eng::ImagePtr newPhotoPicture(const eng::Documents& docs, const std::string& relPath, int width, int height,
                              double scale);

}  // namespace app
