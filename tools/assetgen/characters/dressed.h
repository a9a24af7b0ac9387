#pragma once
// Figures wearing items exactly as the dress-up screen puts them on: each item picture
// placed by its rule for the figure (and its copies by theirs), in the kind's layering.
#include <cairo.h>

#include <string>
#include <vector>

#include "app/data/tables/figure_anatomy.h"
#include "app/data/tables/wardrobe_fit.h"
#include "characters/figures.h"

namespace assetgen::characters {

/// Draws an item and its copies on `figure` (figure pixels) as its rule places them there.
void wearItem(cairo_t* cr, const app::data::FigureAnatomy& figure, const app::data::ItemFit& fit);

/// Draws the figure in `look` wearing the catalog items `paths` (figure pixels): items
/// worn behind the figure first, the others in the kind's layering order.
void drawDressed(cairo_t* cr, const app::data::FigureAnatomy& figure, const Look& look,
                 const std::vector<std::string>& paths);

/// The same, fitted into a w × h box at its centre (mirrored left-right when asked).
void drawDressedInto(cairo_t* cr, const app::data::FigureAnatomy& figure, const Look& look,
                     const std::vector<std::string>& paths, double x, double y, double w, double h,
                     bool mirrored = false);

}  // namespace assetgen::characters
