/*
 * Draws a wardrobe item either in figure coordinates or in the pixels of its own picture. The
 * picture route only sets up a transform and then calls the same drawing as the figure route, so
 * both show the same shapes. An item that neither the person nor the horse routine accepts ends in
 * an exception.
 */
#include "characters/items.h"

#include <stdexcept>

#include "characters/paint.h"

namespace assetgen::characters {

using namespace app::data;

void drawItem(cairo_t* cr, const FigureAnatomy& figure, const ItemFit& fit) {
    paint::Saved saved(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (detail::drawPersonItem(cr, figure, fit) || detail::drawHorseItem(cr, figure, fit)) return;
    throw std::logic_error("no drawing for " + fit.path);
}

void drawItemPicture(cairo_t* cr, const ItemFit& fit) {
    const Kind* kind = kindByType(fit.type);
    const FigureAnatomy& figure = anatomyOf(kind->variants.front());
    const ItemPicture picture = itemPicture(fit);
    const Placement& p = picture.placement;
    paint::Saved saved(cr);
    // The inverse of wearing: picture centre ← target, unturned, unscaled.
    cairo_translate(cr, picture.width / 2.0, picture.height / 2.0);
    cairo_scale(cr, 1 / picture.scale, 1 / picture.scale);
    cairo_rotate(cr, -p.rotation * 3.14159265358979323846 / 180);
    // Cairo applies the transform set last to the points first, so these calls read from the
    // bottom up: the target moves to the origin, is turned back, scaled and centred. With scale 2
    // and no rotation, a point 40 right of the target lands 20 right of the picture's centre.
    cairo_translate(cr, -(figure.width / 2 + p.dx), -(figure.height / 2 + p.dy));
    drawItem(cr, figure, fit);
}

namespace detail {

// A path that is not in the category's list gives 0, the same as the first entry.
int styleIndex(const ItemFit& fit) {
    const Kind* kind = kindByType(fit.type);
    const auto& list = kind->catalog.at(fit.category);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == fit.path) return static_cast<int>(i);
    return 0;
}

}  // namespace detail

}  // namespace assetgen::characters
