#pragma once
// The sticker shelves' pictures: friends, things and animals of every kind.
#include <string>

#include "manifest.h"

namespace assetgen::characters {

/// Every sticker named in the kinds' sticker lists, once each.
void addStickers(Manifest& m);

/// Draws the sticker of a file name (e.g. "elfen_011.png") into w × h; false when unknown.
bool drawSticker(cairo_t* cr, const std::string& name, double w, double h);

/// A sticker's picture size; the landing's animals share their drawing at their own sizes.
struct StickerSize {
    double width, height;
};
StickerSize stickerSize(const std::string& name);

}  // namespace assetgen::characters
